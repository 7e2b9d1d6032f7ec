// The count file: the number of entries the dictionary needs, which sizes the hash
// table. It is recounted only when the dictionary is newer than the count file.
#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <cstdio>

#include "lang/langtable.h"
#include "lang/ichar.h"
#include "tabulon.h"
#include "wordentry.h"

struct stat dstat;
struct stat cstat;

namespace {

// Set when newcount had to fall back to the short name, so the check reads the
// count just written rather than an older file under the long name.
bool countinfat = false;

bool newer(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

void progress(int32_t count) {
    if (!silent && count % 1000 == 0) {
        std::fprintf(stderr, "%d ", count);
        std::fflush(stderr);
    }
}

// Cuts the line at the flag marker or the line end, leaving the word.
void cutword(char* line) {
    char marker = hashheader.flagmarker;
    char* p = line;
    while (*p != 0 && *p != '\n' && *p != marker)
        p++;
    *p = 0;
}

// One pass over the dictionary: every line counts, and each run of lines whose words
// are equal in upper case counts once more when it has two lines or starts mixed.
int32_t countlines(FILE* dict) {
    char lbuf[LINEPIECE + 1];
    ichar words[2][LINEPIECE + 1];
    ichar* word = words[0];
    ichar* prev = words[1];
    prev[0] = 0;
    bool counted = false;
    int32_t count = 0;
    while (std::fgets(lbuf, sizeof lbuf, dict) != nullptr) {
        progress(++count);
        cutword(lbuf);
        strtoichar(hashheader, word, lbuf);
        bool mixed = whatcap(word) == CAP_MIXED;
        upcase(hashheader, word);
        bool once = false;
        if (icharcmp(word, prev) != 0) {
            counted = false;
            once = mixed;
        } else {
            once = !counted;
        }
        if (once) {
            progress(++count);
            counted = true;
        }
        // The current word becomes the previous one; swapping saves the copy.
        ichar* t = prev;
        prev = word;
        word = t;
    }
    return count;
}

void writecount(int32_t count) {
    const char* name = Cfile.c_str();
    FILE* out = std::fopen(name, "w");
    if (out == nullptr) {
        std::fprintf(stderr, "Can't create %s; trying FAT compatible name: %s\r\n", Cfile.c_str(),
                     CfileFAT.c_str());
        out = std::fopen(CfileFAT.c_str(), "w");
        if (out == nullptr) {
            std::fprintf(stderr, "Can't create %s\r\n", CfileFAT.c_str());
            fatalexit(1);
        }
        countinfat = true;
        name = CfileFAT.c_str();
    }
    std::fprintf(out, "%d\n", count);
    closesidefile(out, name);
}

// The count as "%d" reads it: blanks, a sign and digits, whatever follows ignored.
// A number too large for the count is no count at all (0), where scanf would
// have no defined result.
int32_t readcount(FILE* in) {
    int c;
    do
        c = std::getc(in);
    while (c != EOF && std::isspace(c));
    bool negative = c == '-';
    if (c == '-' || c == '+')
        c = std::getc(in);
    int64_t value = 0;
    for (; c != EOF && std::isdigit(c); c = std::getc(in)) {
        value = value * 10 + (c - '0');
        if (value > INT32_MAX)
            return 0;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

FILE* opencount() {
    FILE* in = nullptr;
    if (!countinfat)
        in = std::fopen(Cfile.c_str(), "r");
    if (in == nullptr)
        in = std::fopen(CfileFAT.c_str(), "r");
    if (in == nullptr) {
        std::fprintf(stderr, "No count file\n");
        fatalexit(1);
    }
    return in;
}

}  // namespace

void newcount() {
    if (!silent)
        std::fprintf(stderr, "Counting words in dictionary ...\n");
    FILE* dict = std::fopen(Dfile, "r");
    if (dict == nullptr) {
        std::fprintf(stderr, "Can't open dictionary\n");
        fatalexit(1);
    }
    int32_t count = countlines(dict);
    // A directory opens but cannot be read; a count of its nothing would be wrong.
    bool failed = std::ferror(dict) != 0;
    std::fclose(dict);
    if (failed) {
        std::fprintf(stderr, "Can't read dictionary\n");
        fatalexit(1);
    }
    if (!silent)
        std::fprintf(stderr, "\n%d words\n", count);
    writecount(count);
}

void countfilecheck() {
    countinfat = false;
    if (stat(Dfile, &dstat) != 0) {
        std::fprintf(stderr, "No dictionary (%s)\n", Dfile);
        fatalexit(1);
    }
    if (stat(Cfile.c_str(), &cstat) != 0 || newer(dstat.st_mtim, cstat.st_mtim))
        newcount();
    FILE* in = opencount();
    hashsize = readcount(in);
    std::fclose(in);
    if (hashsize <= 0) {
        std::fprintf(stderr, "Bad count file\n");
        fatalexit(1);
    }
}

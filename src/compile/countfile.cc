#include "compile/countfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>

#include "base/diag.h"
#include "base/file.h"
#include "compile/loader.h"
#include "compile/sidefile.h"
#include "dict/dictline.h"
#include "dict/dictreader.h"
#include "dict/wordscan.h"
#include "lang/bytecase.h"
#include "lang/capclass.h"
#include "lang/ichar.h"

namespace tabulon {

namespace {

bool newer(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// The word of a line in capitals, as codes, and whether it is of mixed case. A
// word of plain bytes is scanned once (dict/wordscan.h); its capitals are then its
// codes, which spares converting it, classifying the codes and upcasing them. The
// word ends at the first line feed or flag marker, where the scan stops.
bool upperword(const LangTable& lang, const ByteCase& bytes, char* lbuf, ichar* word) {
    char upper[INPUTWORDLEN];
    ScannedWord s;
    if (scanword(bytes, lbuf, upper, sizeof upper, &s)) {
        for (std::size_t i = 0; i <= s.len; i++)
            word[i] = static_cast<unsigned char>(upper[i]);
        return s.capclass == CAP_MIXED;
    }
    lbuf[wordend(lbuf, lang.flagmarker) - lbuf] = 0;
    strtoichar(lang, word, lbuf);
    bool mixed = whatcap(lang, word) == CAP_MIXED;
    upcase(lang, word);
    return mixed;
}

// One pass over the dictionary: every line counts, and each run of lines whose words
// are equal in upper case counts once more when it has two lines or starts mixed.
int32_t countlines(std::FILE* dict, const LangTable& lang, bool silent) {
    ByteCase bytes(lang);
    DictReader lines(dict, lang.flagmarker);
    char lbuf[DICTLINEROOM];
    ichar words[2][LINEPIECE + 1];
    ichar* word = words[0];
    ichar* prev = words[1];
    prev[0] = 0;
    bool counted = false;
    int32_t count = 0;
    while (lines.readdictline(lbuf)) {
        progress(silent, ++count);
        bool mixed = upperword(lang, bytes, lbuf, word);
        bool once = false;
        if (icharcmp(word, prev) != 0) {
            counted = false;
            once = mixed;
        } else {
            once = !counted;
        }
        if (once) {
            progress(silent, ++count);
            counted = true;
        }
        // The current word becomes the previous one; swapping saves the copy.
        ichar* t = prev;
        prev = word;
        word = t;
    }
    return count;
}

// The count as "%d" reads it: blanks, a sign and digits, whatever follows ignored.
// A number too large for the count is no count at all (0), where scanf would
// have no defined result.
int32_t readcount(std::FILE* in) {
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

// After a recount that went to the short name, that count is read, not an older
// file under the long name. `opened` receives the name of the file opened.
FilePtr opencount(const SideFileName& names, bool inshortname, std::string* opened) {
    FilePtr in;
    if (!inshortname) {
        in.reset(std::fopen(names.name.c_str(), "r"));
        *opened = names.name;
    }
    if (in == nullptr) {
        in.reset(std::fopen(names.shortname.c_str(), "r"));
        *opened = names.shortname;
    }
    if (in == nullptr)
        fatal("No count file\n");
    return in;
}

}  // namespace

bool newcount(const Options& opts, const LangTable& lang) {
    if (!opts.silent)
        message("Counting words in dictionary ...\n");
    FilePtr dict = opendictionary(opts.dictionary);
    int32_t count = countlines(dict.get(), lang, opts.silent);
    // A directory opens but cannot be read; a count of its nothing would be wrong.
    bool failed = std::ferror(dict.get()) != 0;
    dict.reset();
    if (failed)
        fatal("Can't read dictionary\n");
    if (!opts.silent)
        message("\n%d words\n", count);
    SideFile out(opts.countfile);
    std::fprintf(out.get(), "%d\n", count);
    out.close();
    return out.usedshortname();
}

int rewritecount(const std::string& path, int32_t count) {
    // Written over the old text in place rather than truncated first: the count is
    // only a few bytes, and a file whose write fails keeps a number either way
    // (the count is read as "%d", so an old tail after it is ignored).
    FileDescriptor fd(open(path.c_str(), O_WRONLY));
    if (!fd.valid())
        return errno;
    char text[16];
    int n = std::snprintf(text, sizeof text, "%d\n", count);
    int err = 0;
    if (pwrite(fd.get(), text, static_cast<std::size_t>(n), 0) != n)
        err = errno != 0 ? errno : EIO;
    else if (ftruncate(fd.get(), n) != 0)
        err = errno;
    int closed = fd.close();
    return err != 0 ? err : closed;
}

int32_t countfilecheck(const Options& opts, const LangTable& lang, std::string* countread) {
    struct stat dstat;
    struct stat cstat;
    if (stat(opts.dictionary.c_str(), &dstat) != 0)
        fatal("No dictionary (%s)\n", opts.dictionary.c_str());
    bool inshortname = false;
    if (stat(opts.countfile.name.c_str(), &cstat) != 0 || newer(dstat.st_mtim, cstat.st_mtim))
        inshortname = newcount(opts, lang);
    std::string opened;
    int32_t size = readcount(opencount(opts.countfile, inshortname, &opened).get());
    if (countread != nullptr)
        *countread = opened;
    if (size <= 0)
        fatal("Bad count file\n");
    return size;
}

}  // namespace tabulon

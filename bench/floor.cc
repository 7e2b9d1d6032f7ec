// The floor: the least a build or a combine run can cost when the work is done the
// plain way. The benchmark reports tabulon's times as ratios to this program's,
// measured in the same run on the same dictionary.
//
//   tabulon-floor DICTIONARY HASHFILE   build: a file of the hash file's size
//   tabulon-floor -c N                  combine: standard input to standard output
//
// The plain way: read the lines one by one, hash each word, put a 28-byte record
// in its home slot or at the end of the slot's chain (no merging of any kind),
// move the chained records into free slots, and write the header, the words in
// slot order and the entry table. The combine form loads the same way and prints
// each record's line instead. The hash is the program's own, over bytes with A to
// Z as the upper case of a to z: for ASCII words the home slots are the program's.
// A word's other bytes (UTF-8 letters) count as characters of their own, so on
// such lists the floor does a little less than the program has to.
//
// The table size is the program's count of the dictionary: its lines, plus one for
// every run of lines with the same word (in upper case) that is longer than one
// line or starts with a mixed-case word. In build mode it is kept in
// DICTIONARY.floor.cnt and counted again when that file is older than the
// dictionary, as the program does with its own count file.
#include <sys/stat.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Record {
    int32_t link;  // slot, or pool record (numbered from the table's size up), or -1
    int32_t text;  // offset in `words`; in the file, offset in the string area
    uint32_t mask[4];
    uint8_t used;
    uint8_t pad[3];
};
static_assert(sizeof(Record) == 28, "the file's entry size");

constexpr std::size_t HEADER = 5184;
uint8_t upper[256];
std::string words;         // every word as read, each ended by a 0 byte
std::vector<Record> pool;  // chained records until they are moved into the table
Record* table;
int32_t size;

Record& at(int32_t i) {
    return i < size ? table[i] : pool[i - size];
}

uint32_t hash(const char* s) {
    uint32_t h = 0;
    for (int i = 0; i < 2 && *s; i++)
        h = (h << 16) | upper[static_cast<uint8_t>(*s++)];
    for (; *s; s++)
        h = ((h << 5) | (h >> 27)) ^ upper[static_cast<uint8_t>(*s)];
    return h % static_cast<uint32_t>(size);
}

// Cuts the line end and the flags off `line`; the flags go into `r`.
void readline(char* line, Record* r) {
    *r = Record{-1, static_cast<int32_t>(words.size()), {0, 0, 0, 0}, 1, {0, 0, 0}};
    line[std::strcspn(line, "\n")] = 0;
    if (char* slash = std::strchr(line, '/')) {
        *slash = 0;
        for (const char* f = slash + 1; *f; f++)
            r->mask[(*f & 127) / 32] |= 1u << (*f & 31);
    }
}

void load(FILE* in) {
    table = static_cast<Record*>(std::calloc(size, sizeof(Record)));
    char line[376];
    Record r;
    while (std::fgets(line, sizeof line, in)) {
        readline(line, &r);
        int32_t slot = static_cast<int32_t>(hash(line));
        words.append(line, std::strlen(line) + 1);
        if (!table[slot].used) {
            table[slot] = r;
            continue;
        }
        int32_t last = slot;
        while (at(last).link >= 0)
            last = at(last).link;
        pool.push_back(r);
        at(last).link = size + static_cast<int32_t>(pool.size()) - 1;
    }
}

// Moves every chained record into the next free slot, in chain order.
void compact() {
    int32_t free = 0;
    while (free < size && table[free].used)
        free++;
    for (int32_t i = 0; i < size; i++) {
        for (Record* cur = &table[i]; cur->used && cur->link >= size && free < size;) {
            table[free] = pool[cur->link - size];
            cur->link = free;
            cur = &table[free];
            while (free < size && table[free].used)
                free++;
        }
    }
}

void write(const char* name) {
    FILE* out = std::fopen(name, "wb");
    if (!out) {
        std::perror(name);
        std::exit(1);
    }
    std::vector<uint8_t> header(HEADER);
    std::fwrite(header.data(), 1, HEADER, out);
    int32_t offset = 0;
    for (int32_t i = 0; i < size; i++) {
        Record& r = table[i];
        if (!r.used) {
            r.link = r.text = -1;
            continue;
        }
        const char* w = words.data() + r.text;
        std::size_t n = std::strlen(w) + 1;
        std::fwrite(w, 1, n, out);
        r.text = offset;
        offset += static_cast<int32_t>(n);
    }
    for (; (HEADER + offset) % sizeof(Record); offset++)
        std::fputc(0, out);
    std::fwrite(table, sizeof(Record), size, out);
    std::fclose(out);
}

void printrecords() {
    for (int32_t i = 0; i < size; i++) {
        for (int32_t p = table[i].used ? i : -1; p >= 0; p = at(p).link) {
            const Record& r = at(p);
            std::fputs(words.data() + r.text, stdout);
            bool first = true;
            for (int k = 0; k < 4; k++)
                for (uint32_t bits = r.mask[k]; bits; bits &= bits - 1) {
                    if (first)
                        std::putchar('/');
                    first = false;
                    std::putchar(32 * k + std::countr_zero(bits));
                }
            std::putchar('\n');
        }
    }
}

bool mixedcase(const char* w) {
    bool lower = false, upperlater = false;
    for (const char* p = w; *p; p++) {
        lower = lower || (*p >= 'a' && *p <= 'z');
        upperlater = upperlater || (p > w && *p >= 'A' && *p <= 'Z');
    }
    return lower && upperlater;
}

int32_t count(const char* dict) {
    FILE* in = std::fopen(dict, "r");
    if (!in) {
        std::perror(dict);
        std::exit(1);
    }
    char line[376];
    std::string prev, word;
    int32_t n = 0;
    bool counted = false;
    while (std::fgets(line, sizeof line, in)) {
        n++;
        line[std::strcspn(line, "/\n")] = 0;
        word = line;
        for (char& c : word)
            c = static_cast<char>(upper[static_cast<uint8_t>(c)]);
        if (word != prev) {
            counted = mixedcase(line);
            n += counted;
        } else if (!counted) {
            counted = true;
            n++;
        }
        prev.swap(word);
    }
    std::fclose(in);
    return n;
}

int32_t tablesize(const char* dict) {
    std::string cnt = std::string(dict) + ".floor.cnt";
    struct stat d, c;
    int32_t n = 0;
    if (stat(dict, &d) == 0 && stat(cnt.c_str(), &c) == 0 && d.st_mtime <= c.st_mtime) {
        if (FILE* f = std::fopen(cnt.c_str(), "r")) {
            if (std::fscanf(f, "%d", &n) != 1)
                n = 0;
            std::fclose(f);
        }
    }
    if (n <= 0) {
        n = count(dict);
        if (FILE* f = std::fopen(cnt.c_str(), "w")) {
            std::fprintf(f, "%d\n", n);
            std::fclose(f);
        }
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    for (int c = 0; c < 256; c++)
        upper[c] = static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    bool combine = argc == 3 && std::strcmp(argv[1], "-c") == 0;
    if (argc != 3) {
        std::fprintf(stderr, "usage: tabulon-floor DICTIONARY HASHFILE | tabulon-floor -c N\n");
        return 2;
    }
    size = combine ? std::atoi(argv[2]) : tablesize(argv[1]);
    if (size <= 0) {
        std::fprintf(stderr, "tabulon-floor: no table size\n");
        return 1;
    }
    if (combine) {
        load(stdin);
        printrecords();
        return 0;
    }
    FILE* in = std::fopen(argv[1], "r");
    if (!in) {
        std::perror(argv[1]);
        return 1;
    }
    load(in);
    std::fclose(in);
    compact();
    write(argv[2]);
    return 0;
}

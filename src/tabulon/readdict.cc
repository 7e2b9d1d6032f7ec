// Loading the dictionary into the hash table: each line becomes an entry in its home
// slot, is merged into the group of its word, or is appended to the slot's chain.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "chainindex.h"
#include "lang/langtable.h"
#include "lang/ichar.h"
#include "lang/wordhash.h"
#include "tabulon.h"
#include "wordentry.h"

namespace {

// The input is closed before a fatal end so a test that survives it leaks nothing.
[[noreturn]] void loadfatal(FILE* dict, int combinemode) {
    if (!combinemode)
        std::fclose(dict);
    fatalexit(1);
}

FILE* opendict(int combinemode) {
    if (combinemode)
        return stdin;
    FILE* dict = std::fopen(Dfile, "r");
    if (dict == nullptr) {
        std::fprintf(stderr, "Can't open dictionary\n");
        fatalexit(1);
    }
    return dict;
}

// calloc may promise more than the machine has, and the run would then be killed
// while it fills or writes the table: a table larger than the physical memory
// counts as one that cannot be allocated.
bool fitsinmemory(int32_t slots) {
    long pages = sysconf(_SC_PHYS_PAGES);
    long pagesize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pagesize <= 0)
        return true;
    return static_cast<uint64_t>(slots) * sizeof(wordentry) <=
           static_cast<uint64_t>(pages) * static_cast<uint64_t>(pagesize);
}

// Lines land in random slots, so with small pages nearly every line of a large
// table costs a TLB miss. Where the system offers huge pages, a large table is
// mapped in them instead (mapped memory comes zero-filled).
constexpr std::size_t HUGEPAGE = std::size_t{2} << 20;
void* mappedtable = nullptr;
std::size_t mappedbytes = 0;

#ifdef MADV_HUGEPAGE
// `len` bytes of zero-filled memory that start on a huge page boundary, or null:
// mapped with a huge page to spare, then trimmed at both ends.
void* mapaligned(std::size_t len) {
    void* p = mmap(nullptr, len + HUGEPAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    auto start = reinterpret_cast<std::uintptr_t>(p);
    std::uintptr_t aligned = (start + HUGEPAGE - 1) & ~(HUGEPAGE - 1);
    if (aligned > start)
        munmap(p, aligned - start);
    std::size_t tail = (start + len + HUGEPAGE) - (aligned + len);
    if (tail > 0)
        munmap(reinterpret_cast<void*>(aligned + len), tail);
    return reinterpret_cast<void*>(aligned);
}
#endif

// A table in huge pages, or null when it is small or the system cannot map one.
// Its length is not rounded up to a huge page, so its end takes small pages and
// the table costs no more memory than an ordinary allocation.
wordentry* maptable(std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    if (bytes < HUGEPAGE)
        return nullptr;
    auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::size_t len = (bytes + page - 1) / page * page;
    void* table = mapaligned(len);
    if (table == nullptr)
        return nullptr;
    (void)madvise(table, len, MADV_HUGEPAGE);
    mappedtable = table;
    mappedbytes = len;
    return static_cast<wordentry*>(table);
#else
    (void)bytes;
    return nullptr;
#endif
}

void releasetable() {
    if (hashtbl != mappedtable)
        std::free(hashtbl);
    if (mappedtable != nullptr)
        munmap(mappedtable, mappedbytes);
    hashtbl = nullptr;
    mappedtable = nullptr;
    mappedbytes = 0;
}

// A table without a positive size cannot be allocated (nor hashed into).
void allocatetable(FILE* dict, int combinemode) {
    releasetable();
    if (hashsize > 0 && fitsinmemory(hashsize)) {
        std::size_t slots = static_cast<std::size_t>(hashsize);
        hashtbl = maptable(slots * sizeof(wordentry));
        if (hashtbl == nullptr)
            hashtbl = static_cast<wordentry*>(std::calloc(slots, sizeof(wordentry)));
    }
    if (hashtbl == nullptr) {
        std::fprintf(stderr, "Couldn't allocate hash table\n");
        loadfatal(dict, combinemode);
    }
}

// The head of the group spelled `upper`, walking the chain's heads only. `walked`
// counts the entries passed, to tell when the chain has grown long.
wordentry* findhead(wordentry* p, const char* upper, int* walked) {
    while (p != nullptr) {
        if (p->text != nullptr && std::strcmp(p->text, upper) == 0)
            return p;
        while (p->entryflags & EF_MOREVARIANTS) {
            p = p->link;
            ++*walked;
        }
        p = p->link;
        ++*walked;
    }
    return nullptr;
}

wordentry* chainend(wordentry* p) {
    while (p->link != nullptr)
        p = p->link;
    return p;
}

// Appends a pool copy of `ent` after `last`, the end of a chain.
wordentry* appendentry(wordentry* last, const wordentry* ent, FILE* dict, int combinemode) {
    wordentry* piece = static_cast<wordentry*>(mymalloc(sizeof(wordentry)));
    if (piece == nullptr) {
        std::fprintf(stderr, "\ncouldn't allocate space for collision\n");
        loadfatal(dict, combinemode);
    }
    *piece = *ent;
    piece->link = nullptr;
    last->link = piece;
    return piece;
}

// A mixed-case word never stands alone: it gets a head as soon as it is stored.
void storedmixed(wordentry* stored, FILE* dict, int combinemode) {
    if ((stored->entryflags & EF_CAPMASK) == CAP_MIXED && addvheader(stored) != 0)
        loadfatal(dict, combinemode);
}

// The group of `upper` in the chain at `slot`, found through the chain's index
// when it has one. A long walk gives the chain an index for the lines to come.
wordentry* findgroup(int32_t slot, const char* upper, chainindex** ix) {
    *ix = findchainindex(slot);
    if (*ix != nullptr)
        return indexedhead(*ix, upper);
    int walked = 0;
    wordentry* head = findhead(&hashtbl[slot], upper, &walked);
    if (chainindexlimit >= 0 && walked > chainindexlimit)
        *ix = makechainindex(slot);
    return head;
}

// Places one entry: in its home slot, merged into the group of its word, or
// appended to the slot's chain.
// `upper` is kept from line to line, so a line costs no allocation.
void placeentry(wordentry* ent, std::string* upper, FILE* dict, int combinemode) {
    IcharWord word(hashheader, ent->text);
    ichar* iword = word.codes();
    int32_t slot = wordhash(hashheader, iword, hashsize);
    wordentry* home = &hashtbl[slot];
    if (!(home->entryflags & EF_USED)) {
        *home = *ent;
        storedmixed(home, dict, combinemode);
        return;
    }
    // Upcasing the ichars already converted is chupcase on a copy of the text.
    upcase(hashheader, iword);
    chainindex* ix;
    ichartostr(hashheader, upper, iword);
    wordentry* head = findgroup(slot, upper->c_str(), &ix);
    if (head != nullptr) {
        if (combinecaps(head, ent) < 0)
            loadfatal(dict, combinemode);
        if (ix != nullptr)
            indexupdate(ix, slot, head, false);
        return;
    }
    wordentry* last = ix != nullptr ? indexedlast(ix) : chainend(home);
    wordentry* stored = appendentry(last, ent, dict, combinemode);
    storedmixed(stored, dict, combinemode);
    if (ix != nullptr)
        indexupdate(ix, slot, stored, true);
}

void progress(int count) {
    if (!silent && count % 1000 == 0) {
        std::fprintf(stderr, "%d ", count);
        std::fflush(stderr);
    }
}

// Lines land in random slots, and the slot and then the spelling of its first
// entry are each a cache miss. So lines are read a few ahead: the slot of a line
// two ahead and the first spelling of the next one are fetched while this line is
// handled. The slot guessed from the raw bytes is only a hint; the line is placed
// by the slot computed from its stored entry, as always.
constexpr int READAHEAD = 3;

struct pendingline {
    char text[LINEPIECE + 1];
    bool full = false;
    int32_t slot = 0;
};

int32_t guessslot(const char* line) {
    ichar word[LINEPIECE + 1];
    int n = 0;
    for (; line[n] != 0 && line[n] != '\n' && line[n] != hashheader.flagmarker; n++)
        word[n] = static_cast<unsigned char>(line[n]);
    word[n] = 0;
    return wordhash(hashheader, word, hashsize);
}

// Reads the next line into `p` and starts fetching its slot. Nothing is read
// once the input has ended.
void readahead(pendingline* p, FILE* dict, bool* ended) {
    p->full = !*ended && std::fgets(p->text, sizeof p->text, dict) != nullptr;
    if (!p->full) {
        *ended = true;
        return;
    }
    p->slot = guessslot(p->text);
    __builtin_prefetch(&hashtbl[p->slot]);
}

void prefetchfirstspelling(const pendingline* p) {
    if (p->full && hashtbl[p->slot].text != nullptr)
        __builtin_prefetch(hashtbl[p->slot].text);
}

}  // namespace

void readdict(int combinemode) {
    FILE* dict = opendict(combinemode);
    allocatetable(dict, combinemode);
    chainindexesmade = 0;

    pendingline lines[READAHEAD];
    bool ended = false;
    for (pendingline& p : lines)
        readahead(&p, dict, &ended);
    int count = 0;
    std::string upper;
    for (int cur = 0; lines[cur].full; cur = (cur + 1) % READAHEAD) {
        prefetchfirstspelling(&lines[(cur + 1) % READAHEAD]);
        progress(count);
        count++;
        wordentry ent;
        if (makedent(lines[cur].text, &ent) == 0)
            placeentry(&ent, &upper, dict, combinemode);
        readahead(&lines[cur], dict, &ended);
    }
    // The index is needed no more; releasing it now keeps it out of the peak
    // memory of compaction and writing.
    freechainindexes();
    if (!silent)
        std::fprintf(stderr, "\n");
    // A read error (a directory, a failing disk) must not pass for the end of a
    // shorter dictionary.
    if (std::ferror(dict)) {
        std::fprintf(stderr, "Can't read dictionary\n");
        loadfatal(dict, combinemode);
    }
    if (!combinemode)
        std::fclose(dict);
}

void resetentries() {
    freechainindexes();
    chainindexlimit = CHAININDEXLIMIT;
    chainindexesmade = 0;
    releasetable();
}

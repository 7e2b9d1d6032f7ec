// Loading the dictionary into the hash table: each line becomes an entry in its home
// slot, is merged into the group of its word, or is appended to the slot's chain.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ichar.h"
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

// A table without a positive size cannot be allocated (nor hashed into).
void allocatetable(FILE* dict, int combinemode) {
    std::free(hashtbl);
    hashtbl = nullptr;
    if (hashsize > 0 && fitsinmemory(hashsize))
        hashtbl = static_cast<wordentry*>(std::calloc(static_cast<std::size_t>(hashsize), sizeof(wordentry)));
    if (hashtbl == nullptr) {
        std::fprintf(stderr, "Couldn't allocate hash table\n");
        loadfatal(dict, combinemode);
    }
}

// The head of the group spelled `upper`, walking the chain's heads only.
wordentry* findhead(wordentry* p, const char* upper) {
    while (p != nullptr) {
        if (p->text != nullptr && std::strcmp(p->text, upper) == 0)
            return p;
        while (p->entryflags & EF_MOREVARIANTS)
            p = p->link;
        p = p->link;
    }
    return nullptr;
}

// Appends a pool copy of `ent` at the end of the chain; null when the pool is empty.
wordentry* appendentry(wordentry* home, const wordentry* ent) {
    wordentry* last = home;
    while (last->link != nullptr)
        last = last->link;
    wordentry* piece = static_cast<wordentry*>(mymalloc(sizeof(wordentry)));
    if (piece == nullptr)
        return nullptr;
    *piece = *ent;
    piece->link = nullptr;
    last->link = piece;
    return piece;
}

// Places one entry. Returns the record it was stored in, or null when it was merged
// into an existing group.
wordentry* placeentry(wordentry* ent, FILE* dict, int combinemode) {
    ichar* iword = strtosichar(ent->text, 1);
    wordentry* home = &hashtbl[hash(iword, hashsize)];
    if (!(home->entryflags & EF_USED)) {
        *home = *ent;
        return home;
    }
    // Upcasing the ichars already converted is chupcase on a copy of the text.
    upcase(iword);
    wordentry* head = findhead(home, ichartosstr(iword, 1));
    if (head != nullptr) {
        if (combinecaps(head, ent) < 0)
            loadfatal(dict, combinemode);
        return nullptr;
    }
    wordentry* stored = appendentry(home, ent);
    if (stored == nullptr) {
        std::fprintf(stderr, "\ncouldn't allocate space for collision\n");
        loadfatal(dict, combinemode);
    }
    return stored;
}

void progress(int count) {
    if (!silent && count % 1000 == 0) {
        std::fprintf(stderr, "%d ", count);
        std::fflush(stderr);
    }
}

}  // namespace

void readdict(int combinemode) {
    FILE* dict = opendict(combinemode);
    allocatetable(dict, combinemode);

    char lbuf[LINEPIECE + 1];
    int count = 0;
    while (std::fgets(lbuf, sizeof lbuf, dict) != nullptr) {
        progress(count);
        count++;
        wordentry ent;
        if (makedent(lbuf, &ent) < 0)
            continue;
        wordentry* stored = placeentry(&ent, dict, combinemode);
        if (stored != nullptr && (ent.entryflags & EF_CAPMASK) == CAP_MIXED && addvheader(stored) != 0)
            loadfatal(dict, combinemode);
    }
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
    std::free(hashtbl);
    hashtbl = nullptr;
}

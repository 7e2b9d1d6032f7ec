// Loading the dictionary into the hash table: each line becomes an entry in its home
// slot, is merged into the group of its word, or is appended to the slot's chain.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "chainindex.h"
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

// A table without a positive size cannot be allocated (nor hashed into).
void allocatetable(FILE* dict, int combinemode) {
    std::free(hashtbl);
    hashtbl = nullptr;
    if (hashsize > 0)
        hashtbl = static_cast<wordentry*>(std::calloc(static_cast<std::size_t>(hashsize), sizeof(wordentry)));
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
void placeentry(wordentry* ent, FILE* dict, int combinemode) {
    ichar* iword = strtosichar(ent->text, 1);
    int32_t slot = hash(iword, hashsize);
    wordentry* home = &hashtbl[slot];
    if (!(home->entryflags & EF_USED)) {
        *home = *ent;
        storedmixed(home, dict, combinemode);
        return;
    }
    // Upcasing the ichars already converted is chupcase on a copy of the text.
    upcase(iword);
    chainindex* ix;
    wordentry* head = findgroup(slot, ichartosstr(iword, 1), &ix);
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

}  // namespace

void readdict(int combinemode) {
    FILE* dict = opendict(combinemode);
    allocatetable(dict, combinemode);
    chainindexesmade = 0;

    char lbuf[LINEPIECE + 1];
    int count = 0;
    while (std::fgets(lbuf, sizeof lbuf, dict) != nullptr) {
        progress(count);
        count++;
        wordentry ent;
        if (makedent(lbuf, &ent) < 0)
            continue;
        placeentry(&ent, dict, combinemode);
    }
    // The index is needed no more; releasing it now keeps it out of the peak
    // memory of compaction and writing.
    freechainindexes();
    if (!silent)
        std::fprintf(stderr, "\n");
    if (!combinemode)
        std::fclose(dict);
}

void resetentries() {
    freechainindexes();
    chainindexlimit = CHAININDEXLIMIT;
    chainindexesmade = 0;
    std::free(hashtbl);
    hashtbl = nullptr;
}

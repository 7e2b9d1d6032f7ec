// The statistics file: a histogram of positions along the hash chains as loading
// left them, to judge how well the table spreads the words.
#include <cinttypes>
#include <cstdio>

#include "tabulon.h"
#include "wordentry.h"

namespace {

constexpr int NPOSITIONS = 100;
constexpr int32_t PREFETCHAHEAD = 16;

FILE* createstats(const char** name) {
    *name = Sfile.c_str();
    FILE* out = std::fopen(*name, "w");
    if (out != nullptr)
        return out;
    std::fprintf(stderr, "Can't create %s; trying FAT compatible name: %s\r\n", Sfile.c_str(), SfileFAT.c_str());
    out = std::fopen(SfileFAT.c_str(), "w");
    if (out == nullptr) {
        std::fprintf(stderr, "Can't create %s\r\n", SfileFAT.c_str());
        fatalexit(1);
    }
    *name = SfileFAT.c_str();
    return out;
}

// counts[p - 1] is the number of entries at chain position p; the last counter
// takes every position from 100 on.
void countpositions(int32_t counts[NPOSITIONS]) {
    for (int i = 0; i < NPOSITIONS; i++)
        counts[i] = 0;
    if (hashtbl == nullptr)
        return;
    for (int32_t slot = 0; slot < hashsize; slot++) {
        // The second entries of chains lie scattered in the pool; fetching those
        // of the slots ahead hides most of the wait for them.
        if (slot + PREFETCHAHEAD < hashsize && hashtbl[slot + PREFETCHAHEAD].link != nullptr)
            __builtin_prefetch(hashtbl[slot + PREFETCHAHEAD].link);
        if (!(hashtbl[slot].entryflags & EF_USED))
            continue;
        int pos = 0;
        for (const wordentry* p = &hashtbl[slot]; p != nullptr; p = p->link) {
            counts[pos]++;
            if (pos < NPOSITIONS - 1)
                pos++;
        }
    }
}

// The running sums are kept wide so a huge table cannot overflow them.
void writelines(FILE* out, const int32_t counts[NPOSITIONS]) {
    int64_t entries = 0;
    int64_t weighted = 0;
    for (int j = 1; j <= NPOSITIONS; j++) {
        entries += counts[j - 1];
        weighted += static_cast<int64_t>(j) * counts[j - 1];
        if (entries == 0)
            std::fprintf(out, "%d:\t%d\t0\t0.0\n", j, counts[j - 1]);
        else
            std::fprintf(out, "%d:\t%d\t%" PRId64 "\t%f\n", j, counts[j - 1], entries,
                         static_cast<double>(weighted) / static_cast<double>(entries));
    }
}

}  // namespace

void writestats() {
    const char* name;
    FILE* out = createstats(&name);
    int32_t counts[NPOSITIONS];
    countpositions(counts);
    writelines(out, counts);
    closesidefile(out, name);
}

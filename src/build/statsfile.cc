#include "build/statsfile.h"

#include <cinttypes>
#include <cstdio>

#include "build/sidefile.h"

namespace {

constexpr int NPOSITIONS = 100;

// counts[p - 1] is the number of entries at chain position p; the last counter
// takes every position from 100 on.
void countpositions(const WordTable& table, int32_t counts[NPOSITIONS]) {
    for (int i = 0; i < NPOSITIONS; i++)
        counts[i] = 0;
    const WordEntry* slots = table.slots();
    for (int32_t slot = 0; slot < table.size(); slot++) {
        prefetchahead(table.entries(), slot, Ahead::link);
        if (!(slots[slot].entryflags & EF_USED))
            continue;
        int pos = 0;
        for (const WordEntry* p = &slots[slot]; p != nullptr; p = p->link) {
            counts[pos]++;
            if (pos < NPOSITIONS - 1)
                pos++;
        }
    }
}

// The running sums are kept wide so a huge table cannot overflow them.
void writelines(std::FILE* out, const int32_t counts[NPOSITIONS]) {
    int64_t entries = 0;
    int64_t weighted = 0;
    for (int j = 1; j <= NPOSITIONS; j++) {
        entries += counts[j - 1];
        weighted += static_cast<int64_t>(j) * counts[j - 1];
        // Leading zero counts would otherwise make the mean 0/0.
        if (entries == 0)
            std::fprintf(out, "%d:\t%d\t0\t0.0\n", j, counts[j - 1]);
        else
            std::fprintf(out, "%d:\t%d\t%" PRId64 "\t%f\n", j, counts[j - 1], entries,
                         static_cast<double>(weighted) / static_cast<double>(entries));
    }
}

}  // namespace

void writestats(const WordTable& table, const SideFileName& names) {
    SideFile out(names);
    int32_t counts[NPOSITIONS];
    countpositions(table, counts);
    writelines(out.get(), counts);
    out.close();
}

/*
 * Prints chain position counts as a text histogram with running totals, through a SideFile that
 * checks the writing.
 */
#include "compile/statsfile.h"

#include <cinttypes>
#include <cstdio>

#include "compile/sidefile.h"

namespace tabulon {

namespace {

// The running sums are kept wide so a huge table cannot overflow them.
void writelines(std::FILE* out, const int32_t counts[NPOSITIONS]) {
    int64_t entries = 0;
    int64_t weighted = 0;
    for (int j = 1; j <= NPOSITIONS; j++) {
        entries += counts[j - 1];
        weighted += static_cast<int64_t>(j) * counts[j - 1];
        // Until a position has entries the mean would be 0/0, so 0.0 is printed.
        if (entries == 0)
            std::fprintf(out, "%d:\t%d\t0\t0.0\n", j, counts[j - 1]);
        else
            std::fprintf(out, "%d:\t%d\t%" PRId64 "\t%f\n", j, counts[j - 1], entries,
                         static_cast<double>(weighted) / static_cast<double>(entries));
    }
}

}  // namespace

void writestats(const ChainPositions& positions, const SideFileName& names) {
    SideFile out(names);
    writelines(out.get(), positions.counts);
    out.close();
}

void writestats(const EntryStore& table, const SideFileName& names) {
    writestats(chainpositions(table), names);
}

}  // namespace tabulon

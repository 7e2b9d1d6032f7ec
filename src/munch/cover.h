// Greedy set cover: from candidate sets of items, pick, again and again, the one
// that holds the most items not yet covered. Not always the fewest sets, but
// within a small factor of it, and fast: each set is looked at again only when
// its count may have dropped.
#pragma once

#include <cstdint>
#include <vector>

namespace tabulon {

// The candidates: set k holds items[starts[k] .. starts[k + 1]), item numbers
// below `nitems`. Built by adding sets in order.
struct CandidateSets {
    std::vector<uint32_t> starts{0};
    std::vector<int32_t> items;

    void add(const std::vector<int32_t>& set);
    std::size_t count() const { return starts.size() - 1; }
};

// The sets picked, in the order picked, until every item that some set holds is
// covered. Among sets that cover as many new items, the lower number wins; a set
// whose items the sets picked after it all cover is left out in the end.
std::vector<int32_t> greedycover(const CandidateSets& sets, int32_t nitems);

}  // namespace tabulon

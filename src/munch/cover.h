// Greedy set cover: from candidate sets of items, pick, again and again, the one
// that holds the most items not yet covered. Not always the fewest sets, but
// within a small factor of it, and fast: each set is looked at again only when
// its count may have dropped.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/progress.h"
#include "munch/growarray.h"

namespace tabulon {

// The candidates, set k for item k (a root and the words its line gives), item
// numbers below the number of sets. Most sets of a long list hold their own item
// alone, or nothing: those take no room beside their kind.
class CandidateSets {
public:
    CandidateSets() { starts_.push_back(0); }
    // Adds set number count(), of item `self` and others, with `items`.
    void add(int32_t self, std::span<const int32_t> items);
    std::size_t count() const { return kinds_.size(); }
    std::size_t size(int32_t k) const;
    // Calls f(item) for each item of set k, in the order added.
    template <class F>
    void eachitem(int32_t k, F&& f) const {
        auto i = static_cast<std::size_t>(k);
        if (kinds_[i] == SELF) {
            f(k);
            return;
        }
        for (uint32_t j = starts_[i]; j < starts_[i + 1]; j++)
            f(items_[j]);
    }

private:
    enum Kind : uint8_t { EMPTY, SELF, LISTED };
    GrowArray<uint8_t> kinds_;
    GrowArray<uint32_t> starts_;  // a listed set k: items_[starts_[k] .. starts_[k + 1])
    GrowArray<int32_t> items_;
};

// The sets picked, in the order picked, until every item that some set holds is
// covered. Among sets that cover as many new items, the lower number wins; a set
// whose items the sets picked after it all cover is left out in the end.
// `progress` hears of the items covered.
std::vector<int32_t> greedycover(const CandidateSets& sets, int32_t nitems, const Progress& progress = {});

}  // namespace tabulon

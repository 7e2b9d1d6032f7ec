#include "munch/cover.h"

#include <algorithm>
#include <queue>
#include <utility>

namespace tabulon {

void CandidateSets::add(int32_t self, std::span<const int32_t> items) {
    if (items.empty()) {
        kinds_.push_back(EMPTY);
    } else if (items.size() == 1 && items[0] == self) {
        kinds_.push_back(SELF);
    } else {
        kinds_.push_back(LISTED);
        for (int32_t i : items)
            items_.push_back(i);
    }
    starts_.push_back(static_cast<uint32_t>(items_.size()));
}

std::size_t CandidateSets::size(int32_t k) const {
    auto i = static_cast<std::size_t>(k);
    return kinds_[i] == SELF ? 1 : starts_[i + 1] - starts_[i];
}

namespace {

// How many items of set k are not covered yet.
int32_t uncovered(const CandidateSets& sets, int32_t k, const std::vector<char>& covered) {
    int32_t n = 0;
    sets.eachitem(k, [&](int32_t i) { n += covered[static_cast<std::size_t>(i)] ? 0 : 1; });
    return n;
}

// A set picked early may have all its items covered by sets picked after it:
// from the last picked to the first, each such set is dropped.
std::vector<int32_t> withoutredundant(const CandidateSets& sets, int32_t nitems, const std::vector<int32_t>& picked) {
    std::vector<int32_t> times(static_cast<std::size_t>(nitems), 0);
    for (int32_t k : picked)
        sets.eachitem(k, [&](int32_t i) { times[static_cast<std::size_t>(i)]++; });
    std::vector<char> dropped(picked.size(), 0);
    for (std::size_t p = picked.size(); p-- > 0;) {
        bool all = true;
        sets.eachitem(picked[p], [&](int32_t i) { all = all && times[static_cast<std::size_t>(i)] > 1; });
        if (!all)
            continue;
        dropped[p] = 1;
        sets.eachitem(picked[p], [&](int32_t i) { times[static_cast<std::size_t>(i)]--; });
    }
    std::vector<int32_t> kept;
    for (std::size_t p = 0; p < picked.size(); p++) {
        if (!dropped[p])
            kept.push_back(picked[p]);
    }
    return kept;
}

}  // namespace

std::vector<int32_t> greedycover(const CandidateSets& sets, int32_t nitems, const Progress& progress) {
    // A set's count of new items only ever drops, so a count in the queue is an
    // upper bound: a set whose fresh count still beats every other bound is the best.
    // Sets of one new item come last, in the order of their numbers, whatever their
    // bound was: so only the larger sets go through the queue.
    using entry = std::pair<int32_t, int32_t>;  // (count, -set number)
    std::size_t nlarger = 0;
    for (std::size_t k = 0; k < sets.count(); k++)
        nlarger += sets.size(static_cast<int32_t>(k)) > 1 ? 1 : 0;
    std::vector<entry> larger;
    larger.reserve(nlarger);
    for (std::size_t k = 0; k < sets.count(); k++) {
        auto n = static_cast<int32_t>(sets.size(static_cast<int32_t>(k)));
        if (n > 1)
            larger.push_back({n, -static_cast<int32_t>(k)});
    }
    std::priority_queue<entry> queue(std::less<entry>(), std::move(larger));
    std::vector<char> covered(static_cast<std::size_t>(nitems), 0);
    std::size_t ncovered = 0;
    std::vector<int32_t> picked;
    auto pick = [&](int32_t k) {
        picked.push_back(k);
        sets.eachitem(k, [&](int32_t i) {
            char& c = covered[static_cast<std::size_t>(i)];
            ncovered += c ? 0 : 1;
            c = 1;
        });
        if (progress && picked.size() % 4096 == 0)
            progress(ncovered, static_cast<std::size_t>(nitems));
    };
    while (!queue.empty()) {
        auto [bound, negk] = queue.top();
        queue.pop();
        int32_t k = -negk;
        int32_t fresh = uncovered(sets, k, covered);
        if (fresh < 2)
            continue;
        if (fresh < bound) {
            queue.push({fresh, negk});
            continue;
        }
        pick(k);
    }
    std::priority_queue<entry>().swap(queue);
    for (std::size_t k = 0; k < sets.count(); k++) {
        if (uncovered(sets, static_cast<int32_t>(k), covered) > 0)
            pick(static_cast<int32_t>(k));
    }
    return withoutredundant(sets, nitems, picked);
}

}  // namespace tabulon

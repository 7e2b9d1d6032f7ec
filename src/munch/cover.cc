#include "munch/cover.h"

#include <algorithm>
#include <queue>
#include <utility>

namespace tabulon {

void CandidateSets::add(const std::vector<int32_t>& set) {
    items.insert(items.end(), set.begin(), set.end());
    starts.push_back(static_cast<uint32_t>(items.size()));
}

namespace {

// How many items of set k are not covered yet.
int32_t uncovered(const CandidateSets& sets, int32_t k, const std::vector<char>& covered) {
    int32_t n = 0;
    for (uint32_t i = sets.starts[static_cast<std::size_t>(k)]; i < sets.starts[static_cast<std::size_t>(k) + 1]; i++)
        n += covered[static_cast<std::size_t>(sets.items[i])] ? 0 : 1;
    return n;
}

// A set picked early may have all its items covered by sets picked after it:
// from the last picked to the first, each such set is dropped.
std::vector<int32_t> withoutredundant(const CandidateSets& sets, int32_t nitems, const std::vector<int32_t>& picked) {
    std::vector<int32_t> times(static_cast<std::size_t>(nitems), 0);
    auto items = [&](int32_t k) {
        auto from = sets.items.begin() + sets.starts[static_cast<std::size_t>(k)];
        auto to = sets.items.begin() + sets.starts[static_cast<std::size_t>(k) + 1];
        return std::pair(from, to);
    };
    for (int32_t k : picked) {
        for (auto [i, end] = items(k); i != end; ++i)
            times[static_cast<std::size_t>(*i)]++;
    }
    std::vector<char> dropped(picked.size(), 0);
    for (std::size_t p = picked.size(); p-- > 0;) {
        auto [from, to] = items(picked[p]);
        if (!std::all_of(from, to, [&](int32_t i) { return times[static_cast<std::size_t>(i)] > 1; }))
            continue;
        dropped[p] = 1;
        for (auto i = from; i != to; ++i)
            times[static_cast<std::size_t>(*i)]--;
    }
    std::vector<int32_t> kept;
    for (std::size_t p = 0; p < picked.size(); p++) {
        if (!dropped[p])
            kept.push_back(picked[p]);
    }
    return kept;
}

}  // namespace

std::vector<int32_t> greedycover(const CandidateSets& sets, int32_t nitems) {
    // A set's count of new items only ever drops, so a count in the queue is an
    // upper bound: a set whose fresh count still beats every other bound is the best.
    using entry = std::pair<int32_t, int32_t>;  // (count, -set number)
    std::priority_queue<entry> queue;
    std::vector<char> covered(static_cast<std::size_t>(nitems), 0);
    for (std::size_t k = 0; k < sets.count(); k++) {
        auto n = static_cast<int32_t>(sets.starts[k + 1] - sets.starts[k]);
        if (n > 0)
            queue.push({n, -static_cast<int32_t>(k)});
    }
    std::vector<int32_t> picked;
    while (!queue.empty()) {
        auto [bound, negk] = queue.top();
        queue.pop();
        int32_t k = -negk;
        int32_t fresh = uncovered(sets, k, covered);
        if (fresh == 0)
            continue;
        if (fresh < bound) {
            queue.push({fresh, negk});
            continue;
        }
        picked.push_back(k);
        for (uint32_t i = sets.starts[static_cast<std::size_t>(k)]; i < sets.starts[static_cast<std::size_t>(k) + 1];
             i++)
            covered[static_cast<std::size_t>(sets.items[i])] = 1;
    }
    return withoutredundant(sets, nitems, picked);
}

}  // namespace tabulon

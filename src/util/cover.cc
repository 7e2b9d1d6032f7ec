#include "cover.h"

#include <queue>
#include <utility>

void candidatesets::add(const std::vector<int32_t>& set) {
    items.insert(items.end(), set.begin(), set.end());
    starts.push_back(static_cast<uint32_t>(items.size()));
}

namespace {

int32_t uncovered(const candidatesets& sets, int32_t k, const std::vector<char>& covered) {
    int32_t n = 0;
    for (uint32_t i = sets.starts[static_cast<std::size_t>(k)]; i < sets.starts[static_cast<std::size_t>(k) + 1]; i++)
        n += covered[static_cast<std::size_t>(sets.items[i])] ? 0 : 1;
    return n;
}

}  // namespace

std::vector<int32_t> greedycover(const candidatesets& sets, int32_t nitems) {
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
        for (uint32_t i = sets.starts[static_cast<std::size_t>(k)]; i < sets.starts[static_cast<std::size_t>(k) + 1]; i++)
            covered[static_cast<std::size_t>(sets.items[i])] = 1;
    }
    return picked;
}

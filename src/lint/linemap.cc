/*
 * Records once where each line starts, so that a position is found by binary search, not a rescan.
 */
#include "lint/linemap.h"

#include <algorithm>

namespace tabulon {

LineMap::LineMap(const std::string& text) : starts_{0}, size_(text.size()) {
    for (std::size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\n')
            starts_.push_back(i + 1);
    }
}

TextPosition LineMap::at(std::size_t offset) const {
    auto it = std::upper_bound(starts_.begin(), starts_.end(), offset);
    auto line = static_cast<long>(it - starts_.begin());
    return {line, static_cast<long>(offset - starts_[static_cast<std::size_t>(line - 1)]) + 1};
}

std::size_t LineMap::linestart(long line) const {
    if (line < 1)
        return 0;
    auto k = static_cast<std::size_t>(line - 1);
    return k < starts_.size() ? starts_[k] : size_;
}

}  // namespace tabulon

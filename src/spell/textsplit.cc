/*
 * Turns a line into codes with byte offsets, marks the bytes of UTF-8 characters the language
 * lacks, then gathers words for the callback, in that order because isword() reads both earlier
 * results.
 */
#include "spell/textsplit.h"

#include <algorithm>

namespace tabulon {

void WordSplitter::split(const std::string& line, const std::function<void(const TextWord&)>& each) {
    codes_.clear();
    offsets_.clear();
    const char* s = line.c_str();
    for (std::size_t i = 0; i < line.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        StringCharMatch m{0, -1};
        if (lang_.strcharstart[b])
            m = stringcharlen(lang_, s + i, type_);
        offsets_.push_back(i);
        if (m.len > 0) {
            codes_.push_back(static_cast<ichar>(SET_SIZE + m.index));
            i += static_cast<std::size_t>(m.len);
        } else {
            codes_.push_back(b);
            i++;
        }
    }
    // The extra entry lets a word that runs to the end of the line find its end at offsets_[end].
    offsets_.push_back(line.size());
    std::size_t n = codes_.size();
    foreign_.assign(n, 0);
    for (std::size_t i = 0; utf8letters_ && i < n; i++) {
        ichar c = codes_[i];
        if (c < 0xC2 || c > 0xF4 || lang_.wordchars[c])
            continue;
        std::size_t len = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4, k = 1;
        while (k < len && i + k < n && codes_[i + k] >= 0x80 && codes_[i + k] < 0xC0)
            k++;
        // A sequence cut short stays unmarked: 0xE2 0x80 and then a blank gives k = 2 against len
        // = 3.
        if (k == len) {
            std::fill(foreign_.begin() + static_cast<std::ptrdiff_t>(i),
                      foreign_.begin() + static_cast<std::ptrdiff_t>(i + len), 1);
            i += len - 1;
        }
    }
    for (std::size_t i = 0; i < n;) {
        if (!isword(i)) {
            i++;
            continue;
        }
        std::size_t end = i + 1;
        for (;;) {
            if (end < n && isword(end))
                end++;
            else if (end + 1 < n && lang_.boundarychars[codes_[end]] && isword(end + 1))
                end += 2;
            else
                break;
        }
        // The codes point into codes_, which the next split() overwrites.
        each({codes_.data() + i, end - i, offsets_[i], offsets_[end] - offsets_[i]});
        i = end;
    }
}

}  // namespace tabulon

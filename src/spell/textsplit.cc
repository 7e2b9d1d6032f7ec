#include "spell/textsplit.h"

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
    offsets_.push_back(line.size());
    std::size_t n = codes_.size();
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
        each({codes_.data() + i, end - i, offsets_[i], offsets_[end] - offsets_[i]});
        i = end;
    }
}

}  // namespace tabulon

/*
 * Turns flag fields into flag lists, through the numbered aliases or the file's flag mode, and
 * takes ignored characters out of texts.
 */
#include "import/affixdata.h"

#include <algorithm>

namespace tabulon::hunspell {

bool AffixData::flagfield(std::string_view field, std::vector<Flag>& out) const {
    if (!aliases.empty() && !field.empty() &&
        std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        size_t n = 0;
        for (char c : field) {
            n = n * 10 + static_cast<size_t>(c - '0');
            // Tested after each digit, so a long run of digits cannot overflow n: with 12 aliases,
            // "130" already stops at 13.
            if (n > aliases.size())
                return false;
        }
        if (n == 0)
            return false;
        out = aliases[n - 1];
        withprefixes(out);
        return true;
    }
    if (!parseflags(field, flagmode, out))
        return false;
    withprefixes(out);
    return true;
}

void AffixData::withprefixes(std::vector<Flag>& flags) const {
    // The count is taken before the loop because push_back grows the list; the prefix classes
    // added here need no look of their own.
    size_t n = flags.size();
    for (size_t i = 0; i < n; ++i) {
        if ((flags[i] & prefixbit) == 0 && classes.count(flags[i] | prefixbit))
            flags.push_back(flags[i] | prefixbit);
    }
    normalizeflags(flags);
}

void AffixData::stripignored(ustring& text) const {
    if (ignore.empty())
        return;
    text.erase(std::remove_if(text.begin(), text.end(),
                              [this](char32_t c) { return std::binary_search(ignore.begin(), ignore.end(), c); }),
               text.end());
}

}  // namespace tabulon::hunspell

/*
 * Turns the text of an affix condition into one CharSet per position, then tests words against
 * those sets or intersects them. Parsing sorts each bracket's characters and drops repeats, and
 * both the lookup of a character and the set operations of intersect depend on that order. A set's
 * `any` outranks its other fields, so it is tested first.
 */
#include "import/condition.h"

#include <algorithm>

#include "lang/affixform.h"

namespace tabulon::hunspell {

namespace {

void tidy(ustring& chars) {
    std::sort(chars.begin(), chars.end());
    chars.erase(std::unique(chars.begin(), chars.end()), chars.end());
}

}  // namespace

bool CharSet::allows(char32_t c) const {
    if (any)
        return true;
    // Up to eight characters are scanned in turn; longer sets are searched by halves, which can
    // miss a character if chars is not sorted.
    bool listed =
        chars.size() <= 8 ? chars.find(c) != ustring::npos : std::binary_search(chars.begin(), chars.end(), c);
    return negated ? !listed : listed;
}

bool parsecondition(std::u32string_view text, Condition& out) {
    out.clear();
    // A lone dot leaves out empty, so it asks for zero positions, while ".y" gives two sets.
    if (text == U".")
        return true;
    size_t i = 0;
    while (i < text.size()) {
        CharSet set;
        char32_t c = text[i];
        if (c == U'[') {
            ++i;
            if (i < text.size() && text[i] == U'^') {
                set.negated = true;
                ++i;
            }
            while (i < text.size() && text[i] != U']')
                set.chars.push_back(text[i++]);
            if (i == text.size())
                return false;
            ++i;
            tidy(set.chars);
            // Hunspell lets "[^]" match any character, as "." does; "[]" matches none.
            if (set.negated && set.chars.empty())
                set = CharSet{true, false, {}};
        } else if (c == U'.') {
            set.any = true;
            ++i;
        } else {
            set.chars.push_back(c);
            ++i;
        }
        out.push_back(std::move(set));
    }
    return true;
}

CharSet singlechar(char32_t c) {
    CharSet set;
    set.chars.push_back(c);
    return set;
}

bool intersect(const CharSet& a, const CharSet& b, CharSet& out) {
    // out is cleared before a and b are read, so it must be neither of them.
    out = CharSet();
    if (a.any) {
        out = b;
    } else if (b.any) {
        out = a;
    } else if (!a.negated && !b.negated) {
        std::set_intersection(a.chars.begin(), a.chars.end(), b.chars.begin(), b.chars.end(),
                              std::back_inserter(out.chars));
    } else if (a.negated && b.negated) {
        out.negated = true;
        std::set_union(a.chars.begin(), a.chars.end(), b.chars.begin(), b.chars.end(), std::back_inserter(out.chars));
    } else {
        // The listed characters lose those the negated set bars: [abc] with [^b] leaves [ac], a
        // plain set that may be empty.
        const CharSet& plain = a.negated ? b : a;
        const CharSet& neg = a.negated ? a : b;
        std::set_difference(plain.chars.begin(), plain.chars.end(), neg.chars.begin(), neg.chars.end(),
                            std::back_inserter(out.chars));
    }
    return out.any || out.negated || !out.chars.empty();
}

bool matches(bool prefix, const Condition& cond, std::u32string_view word) {
    return conditionshold(prefix, word.data(), word.size(), cond.size(),
                          [&cond](size_t k, char32_t c) { return cond[k].allows(c); });
}

}  // namespace tabulon::hunspell

/*
 * Sorts decoded texts without repeats, and answers letter and case questions through a C.UTF-8
 * locale object that each CaseMap owns. When newlocale fails, code points from 0x80 on count as no
 * letters and keep their case, apart from the Turkic pairs.
 */
#include "import/unicode.h"

#include <wctype.h>

#include <algorithm>

namespace tabulon::hunspell {

void sortforms(std::vector<ustring>& texts) {
    // unique drops only adjacent repeats, so the sort must come first.
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
}

CaseMap::CaseMap() {
    locale_ = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
}

CaseMap::~CaseMap() {
    if (locale_)
        freelocale(locale_);
}

bool CaseMap::isletter(char32_t c) const {
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!locale_)
        return false;
    return iswalpha_l(static_cast<wint_t>(c), locale_) != 0;
}

char32_t CaseMap::upper(char32_t c) const {
    // The Turkic pairs go before the ASCII branch, which would turn i into I.
    if (turkic_) {
        if (c == U'i')
            return U'\u0130';
        if (c == U'\u0131')
            return U'I';
    }
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? c - 32 : c;
    if (!locale_)
        return c;
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale_));
}

char32_t CaseMap::lower(char32_t c) const {
    if (turkic_) {
        if (c == U'I')
            return U'\u0131';
        if (c == U'\u0130')
            return U'i';
    }
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (!locale_)
        return c;
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale_));
}

}  // namespace tabulon::hunspell

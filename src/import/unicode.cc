#include "import/unicode.h"

#include <wctype.h>

#include <algorithm>

namespace tabulon::hunspell {

void sortforms(std::vector<ustring>& texts) {
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
}

bool decodeutf8(std::string_view bytes, ustring& out) {
    out.clear();
    out.reserve(bytes.size());
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int len = 0;
        char32_t c = 0;
        if ((b & 0xE0) == 0xC0) {
            len = 2;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            c = b & 0x07;
        } else {
            return false;
        }
        if (i + len > n)
            return false;
        for (int k = 1; k < len; ++k) {
            unsigned char t = static_cast<unsigned char>(bytes[i + k]);
            if ((t & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (t & 0x3F);
        }
        static const char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < least[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        out.push_back(c);
        i += len;
    }
    return true;
}

void appendutf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string encodeutf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        appendutf8(out, c);
    return out;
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

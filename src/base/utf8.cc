/*
 * Converts between UTF-8 bytes and code points. sequence checks and decodes one character; the
 * strict decoder and validutf8 stop at the first bad byte, while the lenient decoder keeps that
 * byte as a raw byte code and goes on. appendutf8 writes such a code as a single byte, so broken
 * text can pass through decoding and encoding.
 */
#include "base/utf8.h"

#include <locale.h>
#include <wctype.h>

namespace tabulon {

namespace {

// The length and value of the UTF-8 sequence at bytes[i]; 0 when none is valid there.
int sequence(std::string_view bytes, std::size_t i, char32_t* value) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
        *value = b;
        return 1;
    }
    int len = 0;
    char32_t c = 0;
    // The lead byte's high bits give the length, its low bits the top of the value: C3 A9 starts
    // with 3, and (3 << 6) | 0x29 is 0xE9.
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
        return 0;
    }
    if (i + len > bytes.size())
        return 0;
    for (int k = 1; k < len; ++k) {
        unsigned char t = static_cast<unsigned char>(bytes[i + k]);
        if ((t & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (t & 0x3F);
    }
    // The smallest value that needs each length, by length: C0 80 decodes to 0, below 0x80, so
    // this longer spelling of NUL is refused. So are surrogates and values past 0x10FFFF.
    static const char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    *value = c;
    return len;
}

}  // namespace

bool decodeutf8(std::string_view bytes, std::u32string& out) {
    out.clear();
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        int len = sequence(bytes, i, &c);
        // On failure `out` keeps the characters decoded before the bad byte.
        if (len == 0)
            return false;
        out.push_back(c);
        i += static_cast<std::size_t>(len);
    }
    return true;
}

void decodeutf8lenient(std::string_view bytes, std::u32string& out, std::vector<std::size_t>* offsets) {
    // Sized for the most code points first: this runs on every line of text.
    out.resize(bytes.size());
    if (offsets)
        offsets->resize(bytes.size() + 1);
    // Each step takes at least one byte, so n stays within the sizes set above, and these pointers
    // hold until the final resize.
    char32_t* cp = out.data();
    std::size_t* at = offsets ? offsets->data() : nullptr;
    std::size_t n = 0;
    for (std::size_t i = 0; i < bytes.size(); n++) {
        char32_t c = 0;
        int len = sequence(bytes, i, &c);
        if (len == 0) {
            // Just one byte is given up, and decoding tries again at the next: E2 82 41 gives two
            // raw bytes, then A.
            c = rawbyte(static_cast<unsigned char>(bytes[i]));
            len = 1;
        }
        cp[n] = c;
        if (at)
            at[n] = i;
        i += static_cast<std::size_t>(len);
    }
    out.resize(n);
    // The closing offset lets character k span offsets k to k + 1, the last one too: C3 A9 21
    // gives 0, 2, 3.
    if (offsets) {
        (*offsets)[n] = bytes.size();
        offsets->resize(n + 1);
    }
}

bool validutf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        int len = sequence(bytes, i, &c);
        if (len == 0)
            return false;
        i += static_cast<std::size_t>(len);
    }
    return true;
}

void appendutf8(std::string& out, char32_t c) {
    // Tested first, as codes from 0xDC00 up would otherwise fall to the three-byte branch.
    if (israwbyte(c)) {
        out.push_back(static_cast<char>(c - 0xDC00));
    } else if (c < 0x80) {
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

bool isunicodeletter(char32_t c) {
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (israwbyte(c))
        return false;
    // The combining marks, which the locale does not count as letters.
    if ((c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
        (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F))
        return true;
    // One locale object for the process, made on first use and never freed.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    // A failed newlocale is kept as well and not tried again; beyond ASCII, just the marks above
    // then count as letters.
    if (!utf8)
        return false;
    return iswalpha_l(static_cast<wint_t>(c), utf8) != 0;
}

}  // namespace tabulon

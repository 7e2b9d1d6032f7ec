// Character encodings of dictionary files: UTF-8, or an 8-bit code page read through iconv.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/codepage.h"
#include "import/unicode.h"

namespace tabulon::hunspell {

// One encoding: UTF-8, or a table of the 256 bytes of an 8-bit encoding.
class Charset {
public:
    // Opens the encoding that a Hunspell SET value names; false when iconv does not know it.
    bool open(std::string_view setname);
    // Opens an 8-bit encoding by its iconv name; false when unknown or not ASCII-compatible.
    bool openeightbit(const std::string& iconvname);

    // True for UTF-8.
    bool utf8() const { return utf8_; }
    // The iconv name of the encoding.
    const std::string& name() const { return name_; }
    // Decodes bytes; false when they are not valid in the encoding.
    bool decode(std::string_view bytes, ustring& out) const;
    // True when the 8-bit encoding has a byte for c (always true for UTF-8).
    bool holds(char32_t c) const;
    // The byte of c in an 8-bit encoding; call only when holds(c).
    unsigned char byteof(char32_t c) const;
    // Encodes code points that the encoding holds.
    std::string encode(std::u32string_view text) const;
    // Appends the encoding of code points that the encoding holds to out.
    void append(std::u32string_view text, std::string& out) const;

private:
    bool utf8_ = false;
    std::string name_;
    CodePage page_;
};

// The iconv name of a Hunspell SET value (ISO8859-1, microsoft-cp1251, KOI8-R, ...).
std::string iconvname(std::string_view setname);

// The ASCII-compatible 8-bit encodings tried, in order, when UTF-8 letters must be converted.
const std::vector<std::string>& eightbitcandidates();

}  // namespace tabulon::hunspell

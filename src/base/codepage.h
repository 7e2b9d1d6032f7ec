// Encodings other than UTF-8, through iconv: the 256 bytes of an 8-bit code page
// as code points, and whole texts converted from one encoding into another.
#pragma once

#include <iconv.h>

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tabulon {

// An ASCII-compatible 8-bit encoding, as a table of its bytes.
class CodePage {
public:
    // Opens the encoding of that iconv name; false when iconv does not know it, or
    // when it is not an 8-bit encoding that keeps ASCII as it is.
    bool open(const std::string& iconvname);

    const std::string& name() const { return name_; }
    // Whether byte b stands for a character, and which.
    bool defined(unsigned char b) const { return defined_[b]; }
    char32_t codeof(unsigned char b) const { return tocode_[b]; }
    // Whether the code page has a byte for c, and which (call byteof only then).
    bool holds(char32_t c) const { return c < 0x80 || tobyte_.count(c) != 0; }
    unsigned char byteof(char32_t c) const;

private:
    std::string name_;
    std::array<char32_t, 256> tocode_{};
    std::array<bool, 256> defined_{};
    std::unordered_map<char32_t, unsigned char> tobyte_;
};

// Converts texts from one encoding into another, keeping the converter between
// texts: a text is read line by line.
class Recoder {
public:
    Recoder() = default;
    ~Recoder();
    Recoder(const Recoder&) = delete;
    Recoder& operator=(const Recoder&) = delete;

    // False when iconv cannot convert between the two.
    bool open(const std::string& from, const std::string& to);
    // Converts `in` into *out; false, with what was converted so far, at a byte
    // sequence that is not valid in the source or has no spelling in the target.
    bool convert(std::string_view in, std::string* out);

private:
    iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
};

// Whether iconv knows an encoding of that name.
bool knownencoding(const std::string& name);
// Whether the name is one of the usual spellings of UTF-8 (utf8, UTF-8, utf_8).
bool isutf8name(const std::string& name);

}  // namespace tabulon

// UTF-8 and the letters of Unicode, for every part that reads text written by people.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tabulon {

// Decodes UTF-8 into code points; false when the bytes are not valid UTF-8.
bool decodeutf8(std::string_view bytes, std::u32string& out);

// Decodes UTF-8 into code points, never failing: a byte that begins no valid
// sequence becomes rawbyte(b), so text in another encoding keeps its bytes.
// offsets (when given) receives the byte offset of each code point, and the
// length of the text last.
void decodeutf8lenient(std::string_view bytes, std::u32string& out, std::vector<std::size_t>* offsets);
// The code point that stands for a byte that is not UTF-8 (a lone surrogate,
// which no valid text holds), and the byte back.
constexpr char32_t rawbyte(unsigned char b) {
    return 0xDC00 + b;
}
constexpr bool israwbyte(char32_t c) {
    return c >= 0xDC80 && c <= 0xDCFF;
}

// Appends the UTF-8 spelling of one code point; a rawbyte() appends its byte.
void appendutf8(std::string& out, char32_t c);

// Encodes code points as UTF-8.
std::string encodeutf8(std::u32string_view text);

// True when the bytes are valid UTF-8.
bool validutf8(std::string_view bytes);

// True when c is a letter or a combining mark in Unicode (as the C.UTF-8 locale
// classifies it); ASCII letters without a locale.
bool isunicodeletter(char32_t c);

}  // namespace tabulon

// The words of the affix language as a writer needs them, to write text that the
// lexer reads back as written: the keywords, the bare words it takes as they
// stand, and quoted strings with their escapes.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tabulon {

struct Keyword {
    const char* name;
    int token;  // the lexer's token (affix/affixlexer.h)
};

// The keywords, in the order the lexer searches them.
std::span<const Keyword> affixkeywords();
// The keyword `word` spells, or null.
const Keyword* findkeyword(std::string_view word);

// Whether the lexer reads `bytes`, written as they stand, back as one word: not
// empty, not starting a one-character token, no byte that ends or stops a word,
// starts a quoted string or an escape, and no keyword.
bool plainword(std::string_view bytes);

// Whether a byte means something inside the brackets of a range, and is written
// there after a backslash.
bool rangespecial(unsigned char b);

// How a quoted string writes a control byte: \xNN or \NNN; the lexer reads both.
enum class Escape { hex, octal };
// One byte as an escape.
std::string escapedbyte(unsigned char b, Escape escape);
// `bytes` as a quoted string: a quote or backslash after a backslash, a control
// byte or DEL escaped, every other byte as it is.
std::string quotedstring(std::string_view bytes, Escape escape = Escape::hex);

}  // namespace tabulon

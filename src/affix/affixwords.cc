/*
 * Holds the affix language's keyword table and turns raw bytes into words, escapes or quoted
 * strings. A caller can ask plainword whether bytes may stand bare; it also rejects whatever
 * findkeyword matches. Otherwise quotedstring wraps them, passing control bytes to escapedbyte.
 * The table is constant and no state is kept between calls.
 */
#include "affix/affixwords.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "affix/affixlexer.h"

namespace tabulon {

namespace {

// Names are matched with their case, so TeXchars and texchars need an entry each. Two names may
// share a token, as nroffchars and troffchars do.
const Keyword keywords[] = {
    {"allaffixes", ALLAFFIXES},
    {"altstringchar", ALTSTRINGCHAR},
    {"altstringtype", ALTSTRINGTYPE},
    {"boundarychars", BOUNDARYCHARS},
    {"compoundwords", COMPOUNDWORDS},
    {"defstringtype", DEFSTRINGTYPE},
    {"flag", FLAG},
    {"flagmarker", FLAGMARKER},
    {"nroffchars", NROFFCHARS},
    {"troffchars", NROFFCHARS},
    {"on", ON},
    {"off", OFF},
    {"prefixes", PREFIXES},
    {"stringchar", STRINGCHAR},
    {"suffixes", SUFFIXES},
    {"TeXchars", TEXCHARS},
    {"texchars", TEXCHARS},
    {"wordchars", WORDCHARS},
};

}  // namespace

std::span<const Keyword> affixkeywords() {
    return keywords;
}

const Keyword* findkeyword(std::string_view word) {
    auto it = std::find_if(std::begin(keywords), std::end(keywords), [&](const Keyword& k) { return word == k.name; });
    return it != std::end(keywords) ? it : nullptr;
}

bool plainword(std::string_view bytes) {
    if (bytes.empty() || bytes[0] == '.' || bytes[0] == '*')
        return false;
    for (unsigned char c : bytes) {
        if (c <= 0x20 || c == 0x7F || std::strchr("#,-:>[\"\\", c) != nullptr)
            return false;
    }
    return findkeyword(bytes) == nullptr;
}

bool rangespecial(unsigned char b) {
    // strchr also finds the zero that ends its list, so without the first test byte 0 would count
    // as special.
    return b != 0 && std::strchr("]^-\\", b) != nullptr;
}

std::string escapedbyte(unsigned char b, Escape escape) {
    char buf[8];
    // The width is fixed: byte 10 gives \x0a or \012, at most four characters and the final zero.
    std::snprintf(buf, sizeof buf, escape == Escape::hex ? "\\x%02x" : "\\%03o", b);
    return buf;
}

std::string quotedstring(std::string_view bytes, Escape escape) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c < 0x20 || c == 0x7F) {
            out += escapedbyte(c, escape);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out + "\"";
}

}  // namespace tabulon

// Text split into words: a word is a maximal run of word characters (the file's
// wordchars, string characters among them), where a boundary character counts
// only between two word characters; everything else separates words.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "spell/casing.h"

namespace tabulon {

struct TextWord {
    const ichar* codes;  // the word's codes
    std::size_t n;
    std::size_t offset;  // of its first byte in the line
    std::size_t bytes;   // its length in bytes
};

// Splits lines; keeps its buffers from line to line.
class WordSplitter {
public:
    // Spellings of string characters are read in string type `type`.
    // With `utf8letters`, a character of UTF-8 beyond ASCII that the language does
    // not know counts as a word character too, as it does for checkers that know
    // Unicode (it is never accepted, but it is not taken for a separator).
    WordSplitter(const LangTable& lang, int type, bool utf8letters = false)
        : lang_(lang), type_(type), utf8letters_(utf8letters) {}
    // Calls `each` for every word of `line` (ended by NUL), in order.
    void split(const std::string& line, const std::function<void(const TextWord&)>& each);

private:
    bool isword(std::size_t i) const { return lang_.wordchars[codes_[i]] != 0 || foreign_[i]; }

    const LangTable& lang_;
    int type_;
    bool utf8letters_;
    std::vector<char> foreign_;  // per code: a byte of a UTF-8 character the language lacks
    std::vector<ichar> codes_;
    std::vector<std::size_t> offsets_;  // byte offset of each code, and the line's length
};

}  // namespace tabulon

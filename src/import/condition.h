// Affix conditions: one set of characters per position, as Hunspell writes them ("[^aeiou]y").
#pragma once

#include <string_view>
#include <vector>

#include "import/unicode.h"

namespace tabulon::hunspell {

// The characters allowed at one position of a condition.
struct CharSet {
    bool any = false;      // "." : every character
    bool negated = false;  // "[^...]" : every character but those listed
    ustring chars;         // sorted, without repeats

    // True when c is allowed.
    bool allows(char32_t c) const;
};

// A condition: the positions in reading order.
using Condition = std::vector<CharSet>;

// Parses a Hunspell condition; false when a bracket is not closed.
bool parsecondition(std::u32string_view text, Condition& out);

// A set that allows exactly one character.
CharSet singlechar(char32_t c);

// The characters both sets allow; false when none is allowed by both.
bool intersect(const CharSet& a, const CharSet& b, CharSet& out);

// True when the condition holds at the start (a prefix's) or the end (a suffix's) of word;
// shorter words fail.
bool matches(bool prefix, const Condition& cond, std::u32string_view word);

}  // namespace tabulon::hunspell

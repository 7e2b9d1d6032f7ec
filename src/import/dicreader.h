// Reads a Hunspell dictionary (.dic): a count line, then word/FLAGS lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/affixdata.h"

namespace tabulon::hunspell {

// One dictionary line: a root and its flags.
struct DicEntry {
    ustring word;
    std::vector<Flag> flags;  // sorted, aliases resolved
    bool morph = false;       // morphological fields followed the flags
};

// What the dictionary reader met besides entries.
struct DicStats {
    int lines = 0;  // lines after the count line, blank ones included
    int blank = 0;
    int badencoding = 0;                // lines not valid in the affix file's encoding
    int badflags = 0;                   // lines whose flags could not be read
    int nul = 0;                        // lines holding a NUL byte, at which the compiler would end them
    int noword = 0;                     // lines with flags but no word (a leading slash), or only ignored characters
    int morph = 0;                      // lines with morphological fields
    int trimmed = 0;                    // lines whose word was followed by blanks, which Hunspell keeps in the word
    std::vector<std::string> examples;  // a few of the refused lines, with their numbers
};

// Reads the text of a .dic file into entries.
void readdictionary(std::string_view text, const AffixData& aff, std::vector<DicEntry>& out, DicStats& stats);

}  // namespace tabulon::hunspell

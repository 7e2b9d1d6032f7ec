// Real word lists for the benchmark: the word lists of other spelling checkers
// (Hunspell's .dic files and expansions, Aspell's dumps), turned into a tabulon
// dictionary and the affix file it needs.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

struct convertedlist {
    std::vector<std::string> lines;  // sorted so the lines of one word stand together
    std::string affixfile;           // the bench affix file with the list's string characters
    std::size_t dropped = 0;         // words that are not made of letters and apostrophes
};

// Reads one word a line, optionally followed by "/" and the other checker's flags;
// whatever follows white space is ignored. Each word of letters (ASCII, and the
// Latin letters beyond it, declared as string characters in UTF-8) and apostrophes
// is kept once; each of its flags becomes one of the bench affix file's flag
// letters. Lines are sorted by their word in capitals, as a dictionary must be.
convertedlist convertlist(std::istream& in);

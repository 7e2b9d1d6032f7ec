// Writes the imported dictionary, its lines of one word next to each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/progress.h"
#include "config.h"
#include "import/alphabet.h"
#include "import/converter.h"

namespace tabulon::hunspell {

// What writing the dictionary left out.
struct DictStats {
    long lines = 0;        // lines written
    long duplicates = 0;   // lines dropped as repeats of another line
    long covered = 0;      // lines dropped because another line of their word covers them
    long toolong = 0;      // words of more than maxwordbytes, left out
    long unspellable = 0;  // words with characters that the output cannot spell, left out
    long respelled = 0;    // words that their capitalization class spells otherwise ('Tis as 'tis)
    std::string respelledexamples;
    std::vector<std::string> toolongexamples;
};

// The longest word, in bytes, that a dictionary line may hold.
constexpr size_t maxwordbytes = INPUTWORDLEN - 1;

// True when the line can be written: every character spelled, the word short enough.
bool writable(const OutLine& line, const Alphabet& abc);

// The dictionary text: lines sorted by their spelling in capitals, then as written. The lines
// from position unordered on stand in no particular order, without repeats: the examples of
// stats are taken from them as if they were sorted by word.
std::string writedictionary(std::vector<OutLine>& lines, const Alphabet& abc,
                            const std::map<Flag, unsigned char>& flagbytes, unsigned char marker, DictStats& stats,
                            size_t unordered = SIZE_MAX, const Progress& progress = {});

// A flag marker byte that no word holds: the slash when it is free.
unsigned char chooseflagmarker(const std::vector<OutLine>& lines, const Alphabet& abc);

}  // namespace tabulon::hunspell

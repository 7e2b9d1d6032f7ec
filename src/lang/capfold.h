// What the compiler's merging (dict/merge.cc) makes of the lines of one word, told from
// each line's capitalization class, spelling, flags and keep mark alone: the import and
// lint ask it which lines change nothing, without a language table or an entry store.
#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "config.h"
#include "lang/capclass.h"

namespace tabulon {

// One line of a word, or one member of the group that merging makes.
struct FoldLine {
    CapClass cap = CAP_ANY;
    std::string text;  // the spelling; only a mixed-case one is told apart
    std::bitset<MASKBITS> flags;
    bool keep = false;
};

// The group of one word: its members, and when there are several (or a mixed-case one),
// the head in capitals that carries the flags the members had as they came in.
struct FoldGroup {
    std::vector<FoldLine> members;  // newest first, as merging links them
    bool head = false;
    bool ownline = false;  // the head is a line of the word in capitals itself
    std::bitset<MASKBITS> headflags;
    bool headkeep = false;
};

// The group that merging makes of the lines, in the order the compiler reads them.
FoldGroup foldlines(const std::vector<FoldLine>& lines);

// Whether two groups accept the same words in the same way: alike but for the order of
// their members.
bool samefold(const FoldGroup& a, const FoldGroup& b);

// Per line: whether it can be left out without changing the group, together with the
// lines marked before it. The later of two lines that stand for each other is the one
// left out. Groups of more than `most` lines are left as they are.
std::vector<bool> idlelines(const std::vector<FoldLine>& lines, std::size_t most = 64);

}  // namespace tabulon

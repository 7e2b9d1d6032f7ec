// Combine mode's output: every merged group printed back as dictionary lines, so
// the result can serve as a dictionary again.
#pragma once

#include <cstdio>
#include <span>
#include <vector>

#include "dict/wordentry.h"
#include "lang/ichar.h"
#include "lang/langtable.h"

// Prints entries as dictionary lines on one stream.
class TextOut {
public:
    TextOut(const LangTable& lang, std::FILE* out) : lang_(lang), out_(out) {}

    // toutent: prints the members of the group that `hent` starts, one line each.
    // With `onlykeep`, only those marked to keep; a head in capitals prints nothing.
    void toutent(const WordEntry* hent, bool onlykeep);
    // toutword: prints one line: `word`, then the flag marker and the flag letters of `cent`.
    void toutword(const char* word, const WordEntry* cent);
    // flagout: prints one flag letter, after the marker if the line has none yet.
    void flagout(int flag);

private:
    void toutmember(const WordEntry* h, const WordEntry* p, ichar* w);
    char* putflags(char* p, const WordEntry* cent);

    const LangTable& lang_;
    std::FILE* out_;
    bool hasmarker_ = false;        // the current line has its flag marker
    std::vector<char> spelling_;    // a member's spelling in bytes
};

// combineout: prints every group of the table, slot by slot and along each chain.
void combineout(const LangTable& lang, std::span<const WordEntry> slots, std::FILE* out);

// Reading the dictionary a few lines ahead of the one being placed. Lines land in
// random slots, and the slot and then the spelling of its first entry are each a
// cache miss: the slot of a line two ahead and the first spelling of the next one
// are fetched while a line is handled. The slot guessed from the raw bytes is only
// a hint; a line is placed by the slot computed from its stored entry, as always.
#pragma once

#include <cstdint>
#include <cstdio>

#include "build/wordtable.h"
#include "config.h"
#include "lang/langtable.h"

class ReadAhead {
public:
    ReadAhead(std::FILE* in, const LangTable& lang, const WordTable& table);

    // The next line of at most LINEPIECE bytes, as fgets reads it; null at the end
    // of the input. Valid until the next call, which may change it in place.
    char* next();

private:
    static constexpr int LINES = 3;
    struct Pending {
        char text[LINEPIECE + 1];
        bool full = false;
        int32_t slot = 0;
    };
    void fill(Pending* p);

    std::FILE* in_;
    const LangTable& lang_;
    const WordTable& table_;
    Pending lines_[LINES];
    int current_ = -1;
    bool ended_ = false;
};

// Reading the dictionary a few lines ahead of the one being placed. Lines land in
// random slots, and the slot and then the spelling of its first entry are each a
// cache miss: each line is prepared (dict/dictline.h) as soon as it is read, which
// gives its home slot, and the slot is fetched then; the spelling in the slot and
// the entry its chain goes on to are fetched a few lines before the line's turn. A line whose word was not scanned
// gets its slot guessed from the raw bytes; that slot is only a hint, and such a
// line is placed by the slot computed from its stored entry, as always.
#pragma once

#include <cstdint>
#include <cstdio>

#include "build/wordtable.h"
#include "config.h"
#include "dict/dictline.h"
#include "lang/bytecase.h"
#include "lang/langtable.h"

class ReadAhead {
public:
    ReadAhead(std::FILE* in, const LangTable& lang, const ByteCase& bytes, const WordTable& table);

    // The next line of at most LINEPIECE bytes, as fgets reads it; null at the end
    // of the input. Valid until the next call, which may change it in place;
    // `prepared` is what prepareline found for it, as long.
    char* next(const PreparedLine** prepared);

private:
    // Enough lines to have several slots on their way from memory at once; the
    // spelling of a slot is fetched TEXTAHEAD lines before its line's turn, when
    // the slot itself has arrived.
    static constexpr int LINES = 8;
    static constexpr int TEXTAHEAD = 4;
    struct Pending {
        char text[LINEPIECE + 1];
        bool full = false;
        int32_t slot = 0;
        PreparedLine prepared;
    };
    void fill(Pending* p);

    std::FILE* in_;
    const LangTable& lang_;
    const ByteCase& bytes_;
    const WordTable& table_;
    Pending lines_[LINES];
    int current_ = -1;
    bool ended_ = false;
};

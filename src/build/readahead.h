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
#include "dict/dictline.h"
#include "dict/dictreader.h"
#include "lang/langtable.h"
#include "lang/wordhash.h"

// Its two steps run for every line, so they are inline.
class ReadAhead {
public:
    ReadAhead(std::FILE* in, const LangTable& lang, const WordTable& table)
        : in_(in, lang.flagmarker), lang_(lang), table_(table) {}

    // The next line as readdictline gives it; null at the end of the input. Valid
    // until the next call, which may change it in place.
    char* next() {
        if (current_ < 0) {
            for (Pending& p : lines_)
                fill(&p);
            current_ = 0;
        } else {
            // The line handed out last is done with: its place takes the next one.
            fill(&lines_[current_]);
            current_ = current_ + 1 < LINES ? current_ + 1 : 0;
        }
        Pending& line = lines_[current_];
        if (!line.full)
            return nullptr;
        const Pending& following = lines_[current_ + 1 < LINES ? current_ + 1 : 0];
        if (following.full && table_.slots()[following.slot].text != nullptr)
            __builtin_prefetch(table_.slots()[following.slot].text);
        return line.text;
    }

private:
    static constexpr int LINES = 3;
    struct Pending {
        char text[DICTLINEROOM];
        bool full = false;
        int32_t slot = 0;
    };

    // Reads the next line into `p` and starts fetching its slot. Nothing is read
    // once the input has ended.
    void fill(Pending* p) {
        p->full = !ended_ && in_.readdictline(p->text);
        if (!p->full) {
            ended_ = true;
            return;
        }
        p->slot = bytehash(lang_, p->text, wordend(p->text, lang_.flagmarker), table_.size());
        __builtin_prefetch(&table_.slots()[p->slot]);
    }

    DictReader in_;
    const LangTable& lang_;
    const WordTable& table_;
    Pending lines_[LINES];
    int current_ = -1;
    bool ended_ = false;
};

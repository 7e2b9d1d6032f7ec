// Reading the dictionary a few lines ahead of the one being placed. Lines land in
// random slots, and the slot and then the spelling of its first entry are each a
// cache miss: each line is prepared (dict/dictline.h) as soon as it is read, which
// gives its home slot, and the slot is fetched then; the spelling in the slot and
// the entry its chain goes on to are fetched a few lines before the line's turn.
// A line whose word was not scanned gets its slot guessed from the raw bytes; that
// slot is only a hint, and such a line is placed by the slot computed from its
// stored entry, as always.
#pragma once

#include <cstdint>
#include <cstdio>

#include "config.h"
#include "dict/dictline.h"
#include "dict/dictreader.h"
#include "dict/wordentry.h"
#include "lang/bytecase.h"
#include "lang/langtable.h"
#include "lang/wordhash.h"

namespace tabulon {

// Its two steps run for every line, so they are inline.
class ReadAhead {
public:
    ReadAhead(std::FILE* in, const LangTable& lang, const ByteCase& bytes, const EntryStore& table)
        : in_(in, lang.flagmarker), lang_(lang), bytes_(bytes), table_(table) {}

    // The next line as readdictline gives it; null at the end of the input. Valid
    // until the next call, which may change it in place; `prepared` is what
    // prepareline found for it, as long.
    char* next(const PreparedLine** prepared) {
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
        const Pending& ahead = lines_[(current_ + TEXTAHEAD) % LINES];
        if (ahead.full) {
            // The spelling is compared with the line's word, and the chain goes on
            // at the link when the slot holds another word.
            const EntryStore& store = table_;
            const WordEntry& home = store.slots()[ahead.slot];
            if (home.text != NOTEXT)
                __builtin_prefetch(store.textat(home.text));
            if (home.link != NOLINK)
                __builtin_prefetch(&store.at(home.link));
        }
        *prepared = &line.prepared;
        return line.text;
    }

private:
    // Enough lines to have several slots on their way from memory at once; the
    // spelling of a slot is fetched TEXTAHEAD lines before its line's turn, when
    // the slot itself has arrived.
    static constexpr int LINES = 8;
    static constexpr int TEXTAHEAD = 4;
    struct Pending {
        char text[DICTLINEROOM];
        bool full = false;
        int32_t slot = 0;
        PreparedLine prepared;
    };

    // Reads the next line into `p`, prepares it and starts fetching its slot.
    // Nothing is read once the input has ended.
    void fill(Pending* p) {
        p->full = !ended_ && in_.readdictline(p->text);
        if (!p->full) {
            ended_ = true;
            return;
        }
        prepareline(lang_, bytes_, p->text, &p->prepared);
        p->slot = p->prepared.scanned ? hashslot(p->prepared.hash, table_.size())
                                      : bytehash(lang_, p->text, wordend(p->text, lang_.flagmarker), table_.size());
        __builtin_prefetch(&table_.slots()[p->slot]);
    }

    DictReader in_;
    const LangTable& lang_;
    const ByteCase& bytes_;
    const EntryStore& table_;
    Pending lines_[LINES];
    int current_ = -1;
    bool ended_ = false;
};

}  // namespace tabulon

#include "build/readahead.h"

#include "lang/wordhash.h"

ReadAhead::ReadAhead(std::FILE* in, const LangTable& lang, const ByteCase& bytes, const WordTable& table)
    : in_(in), lang_(lang), bytes_(bytes), table_(table) {}

// Reads the next line into `p`, prepares it and starts fetching its slot. Nothing
// is read once the input has ended.
void ReadAhead::fill(Pending* p) {
    p->full = !ended_ && std::fgets(p->text, sizeof p->text, in_) != nullptr;
    if (!p->full) {
        ended_ = true;
        return;
    }
    prepareline(lang_, bytes_, p->text, &p->prepared);
    if (p->prepared.scanned) {
        p->slot = hashslot(p->prepared.hash, table_.size());
    } else {
        ichar word[LINEPIECE + 1];
        int n = static_cast<int>(wordend(p->text, lang_.flagmarker) - p->text);
        for (int i = 0; i < n; i++)
            word[i] = static_cast<unsigned char>(p->text[i]);
        word[n] = 0;
        p->slot = wordhash(lang_, word, table_.size());
    }
    __builtin_prefetch(&table_.slots()[p->slot]);
}

char* ReadAhead::next(const PreparedLine** prepared) {
    if (current_ < 0) {
        for (Pending& p : lines_)
            fill(&p);
        current_ = 0;
    } else {
        // The line handed out last is done with: its place takes the next one.
        fill(&lines_[current_]);
        current_ = (current_ + 1) % LINES;
    }
    Pending& line = lines_[current_];
    if (!line.full)
        return nullptr;
    const Pending& ahead = lines_[(current_ + TEXTAHEAD) % LINES];
    if (ahead.full) {
        // The spelling is compared with the line's word, and the chain goes on at
        // the link when the slot holds another word.
        const WordEntry& home = table_.slots()[ahead.slot];
        if (home.text != nullptr)
            __builtin_prefetch(home.text);
        if (home.link != nullptr)
            __builtin_prefetch(home.link);
    }
    *prepared = &line.prepared;
    return line.text;
}

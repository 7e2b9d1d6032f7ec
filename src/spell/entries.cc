/*
 * Turns entries and affix masks of a hash file into readable spellings and flag letters. Entries
 * that are not mixed are respelled from the text of their group's first slot.
 */
#include "spell/entries.h"

#include "dict/wordentry.h"
#include "spell/affixing.h"

namespace tabulon {

int entryclass(const HashFile& f, int32_t slot) {
    return f.entry(slot).flags & EF_CAPMASK;
}

Codes entryspelling(const HashFile& f, int32_t slot, int32_t first) {
    int cls = entryclass(f, slot);
    // A mixed entry without a text of its own falls through to the group's spelling.
    if (cls == CAP_MIXED && f.text(slot) != nullptr)
        return codesof(f.lang(), f.text(slot));
    return withclass(f.lang(), codesof(f.lang(), f.text(first)), cls);
}

std::string flagletters(const uint32_t* mask) {
    std::string out;
    for (int b = 0; b < MASKBITS; b++) {
        if (hasflag(mask, b))
            out += static_cast<char>(b);
    }
    return out;
}

std::string dictionaryline(const std::string& word, char marker, const uint32_t* mask) {
    std::string flags = flagletters(mask);
    return flags.empty() ? word : word + marker + flags;
}

}  // namespace tabulon

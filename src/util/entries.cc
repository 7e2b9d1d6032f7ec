/*
 * Turns stored entries of a hash file back into dictionary text: spelling from the entry's class,
 * flag letters from its mask.
 */
#include "entries.h"

#include "affixing.h"
#include "diag.h"
#include "dict/wordentry.h"

int entryclass(const hashfile& f, int32_t slot) {
    return f.entry(slot).flags & EF_CAPMASK;
}

codes entryspelling(const hashfile& f, int32_t slot, int32_t first) {
    int cls = entryclass(f, slot);
    // Only a mixed entry with a text of its own is read from its slot; the others respell the text
    // at `first` in their class.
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

bool loadhashfile(const std::string& path, hashfile* f) {
    std::string err;
    if (f->load(path, &err))
        return true;
    report(path, err);
    return false;
}

#include "dict/combineout.h"

#include <bit>
#include <cstring>

namespace {

// A line is put together here and written with one call: a call per byte costs
// more than the rest of the line's work. Room for a word of the longest line
// piece, the marker, every flag and the newline.
constexpr std::size_t LINEROOM = LINEPIECE + 1 + MASKBITS + 1;

bool ishead(const WordEntry* h, const WordEntry* p) {
    return p == h && (p->entryflags & EF_MOREVARIANTS);
}

}  // namespace

// Appends the marker (once per line) and the flag letters of `cent` at `p`.
char* TextOut::putflags(char* p, const WordEntry* cent) {
    for (int w = 0; w < MASKWORDS; w++) {
        // Skipping empty mask words keeps flagless entries cheap.
        for (uint32_t bits = cent->affixmask[w]; bits != 0; bits &= bits - 1) {
            if (!hasmarker_)
                *p++ = lang_.flagmarker;
            hasmarker_ = true;
            *p++ = static_cast<char>(32 * w + std::countr_zero(bits));
        }
    }
    return p;
}

void TextOut::flagout(int flag) {
    if (!hasmarker_)
        std::putc(static_cast<unsigned char>(lang_.flagmarker), out_);
    hasmarker_ = true;
    std::putc(flag, out_);
}

void TextOut::toutword(const char* word, const WordEntry* cent) {
    hasmarker_ = false;
    std::size_t len = std::strlen(word);
    if (len > static_cast<std::size_t>(LINEPIECE)) {
        // Longer than any dictionary line: written in pieces.
        std::fputs(word, out_);
        for (int w = 0; w < MASKWORDS; w++) {
            for (uint32_t bits = cent->affixmask[w]; bits != 0; bits &= bits - 1)
                flagout(32 * w + std::countr_zero(bits));
        }
        std::putc('\n', out_);
        return;
    }
    char line[LINEROOM];
    std::memcpy(line, word, len);
    char* end = putflags(line + len, cent);
    *end++ = '\n';
    std::fwrite(line, 1, static_cast<std::size_t>(end - line), out_);
}

// Prints member p of the group whose spelling w holds. w is mapped in place, so
// each member starts from the form that the member before it left.
void TextOut::toutmember(const WordEntry* h, const WordEntry* p, ichar* w) {
    switch (p->entryflags & EF_CAPMASK) {
    case CAP_ANY:
        lowcase(lang_, w);
        break;
    case CAP_ALL:
        // A head made for its group stands for no line; one that was a line
        // prints as one, with the flags the head holds.
        if (ishead(h, p) && !(p->entryflags & EF_OWNLINE))
            return;
        upcase(lang_, w);
        break;
    case CAP_INITIAL:
        lowcase(lang_, w);
        if (w[0] != 0)
            w[0] = lang_.uppermap[w[0]];
        break;
    default:  // CAP_MIXED
        toutword(p->text != nullptr ? p->text : "", p);
        return;
    }
    toutword(ichartostr(lang_, &spelling_, w), p);
}

void TextOut::toutent(const WordEntry* hent, bool onlykeep) {
    // The head's spelling, mapped in place from member to member.
    IcharWord head(lang_, hent->text != nullptr ? hent->text : "");
    ichar* w = head.codes();
    for (const WordEntry* p = hent; p != nullptr; p = p->link) {
        if (!onlykeep || (p->entryflags & EF_KEEP))
            toutmember(hent, p, w);
        if (!(p->entryflags & EF_MOREVARIANTS))
            break;
    }
}

void combineout(const LangTable& lang, std::span<const WordEntry> slots, std::FILE* out) {
    TextOut text(lang, out);
    for (std::size_t i = 0; i < slots.size(); i++) {
        prefetchahead(slots, static_cast<int32_t>(i), Ahead::text);
        if (!(slots[i].entryflags & EF_USED))
            continue;
        for (const WordEntry* e = &slots[i]; e != nullptr; e = lastmember(e)->link)
            text.toutent(e, false);
    }
}

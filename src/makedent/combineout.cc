// Combine mode's output: every merged group printed back as dictionary lines, so
// the result can serve as a dictionary again.
#include <bit>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lang/langtable.h"
#include "tabulon.h"
#include "wordentry.h"

namespace {

// Whether the flag marker has been written on the current line.
int hasmarker = 0;
// The head's spelling as ichars, mapped in place from member to member. It grows
// with the longest spelling, so a head of any length fits.
std::vector<ichar> toutbuf(120);
// A member's spelling converted back to bytes.
std::string toutspelling;

// A spelling converts to at most one ichar per byte.
ichar* headspelling(const wordentry* h) {
    const char* text = h->text != nullptr ? h->text : "";
    std::size_t need = std::strlen(text) + 1;
    if (toutbuf.size() < need)
        toutbuf.resize(need);
    strtoichar(hashheader, toutbuf.data(), text);
    return toutbuf.data();
}

// A line is put together here and written with one call: a call per byte costs
// more than the rest of the line's work. Room for a word of the longest line
// piece, the marker, every flag and the newline.
constexpr std::size_t LINEROOM = LINEPIECE + 1 + MASKBITS + 1;

// Appends the marker (once per line) and the flag letters of `cent` at `p`.
char* putflags(char* p, const wordentry* cent) {
    for (int w = 0; w < MASKWORDS; w++) {
        // Skipping empty mask words keeps flagless entries cheap.
        for (uint32_t bits = cent->affixmask[w]; bits != 0; bits &= bits - 1) {
            if (!hasmarker)
                *p++ = hashheader.flagmarker;
            hasmarker = 1;
            *p++ = static_cast<char>(32 * w + std::countr_zero(bits));
        }
    }
    return p;
}

// Visits the spellings of the next slots early: slots are taken in order, but
// their spellings lie scattered in the pool.
constexpr int32_t PREFETCHAHEAD = 16;

void prefetchspelling(int32_t slot) {
    if (slot < hashsize && hashtbl[slot].text != nullptr)
        __builtin_prefetch(hashtbl[slot].text);
}

bool ishead(const wordentry* h, const wordentry* p) {
    return p == h && (p->entryflags & EF_MOREVARIANTS);
}

// Prints member p of the group whose spelling w holds. w is mapped in place, so
// each member starts from the form that the member before it left.
void toutmember(FILE* toutfile, const wordentry* h, const wordentry* p, ichar* w) {
    switch (p->entryflags & EF_CAPMASK) {
    case CAP_ANY:
        lowcase(hashheader, w);
        break;
    case CAP_ALL:
        if (ishead(h, p))
            return;
        upcase(hashheader, w);
        break;
    case CAP_INITIAL:
        lowcase(hashheader, w);
        if (w[0] != 0)
            w[0] = hashheader.uppermap[w[0]];
        break;
    default:  // CAP_MIXED
        toutword(toutfile, p->text != nullptr ? p->text : "", p);
        return;
    }
    ichartostr(hashheader, &toutspelling, w);
    toutword(toutfile, toutspelling.c_str(), p);
}

}  // namespace

void resetcombineout() {
    hasmarker = 0;
    std::vector<ichar>(120).swap(toutbuf);
}

void flagout(FILE* toutfile, int flag) {
    if (!hasmarker)
        std::putc(static_cast<unsigned char>(hashheader.flagmarker), toutfile);
    hasmarker = 1;
    std::putc(flag, toutfile);
}

void toutword(FILE* toutfile, const char* word, const wordentry* cent) {
    hasmarker = 0;
    std::size_t len = std::strlen(word);
    if (len > static_cast<std::size_t>(LINEPIECE)) {
        // Longer than any dictionary line: written in pieces.
        std::fputs(word, toutfile);
        for (int w = 0; w < MASKWORDS; w++) {
            for (uint32_t bits = cent->affixmask[w]; bits != 0; bits &= bits - 1)
                flagout(toutfile, 32 * w + std::countr_zero(bits));
        }
        std::putc('\n', toutfile);
        return;
    }
    char line[LINEROOM];
    std::memcpy(line, word, len);
    char* end = putflags(line + len, cent);
    *end++ = '\n';
    std::fwrite(line, 1, static_cast<std::size_t>(end - line), toutfile);
}

void toutent(FILE* toutfile, wordentry* hent, int onlykeep) {
    ichar* w = headspelling(hent);
    for (const wordentry* p = hent; p != nullptr; p = p->link) {
        if (!onlykeep || (p->entryflags & EF_KEEP))
            toutmember(toutfile, hent, p, w);
        if (!(p->entryflags & EF_MOREVARIANTS))
            break;
    }
}

void combineout() {
    for (int32_t i = 0; i < hashsize; i++) {
        prefetchspelling(i + PREFETCHAHEAD);
        if (!(hashtbl[i].entryflags & EF_USED))
            continue;
        for (wordentry* e = &hashtbl[i]; e != nullptr; e = e->link) {
            toutent(stdout, e, 0);
            while ((e->entryflags & EF_MOREVARIANTS) && e->link != nullptr)
                e = e->link;
        }
    }
}

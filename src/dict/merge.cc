#include "dict/merge.h"

#include <cstring>

#include "lang/ichar.h"

namespace {

uint8_t capclass(const WordEntry* e) {
    return e->entryflags & EF_CAPMASK;
}

bool ishead(const WordEntry* e) {
    return (e->entryflags & (EF_MOREVARIANTS | EF_CAPMASK)) == (EF_MOREVARIANTS | CAP_ALL);
}

bool islonecapall(const WordEntry* e) {
    return (e->entryflags & (EF_MOREVARIANTS | EF_CAPMASK)) == CAP_ALL;
}

// A copy of `text` in fresh pool storage, or null.
char* copytext(Pool* pool, const char* text) {
    std::size_t len = std::strlen(text);
    char* copy = pool->myspelling(static_cast<unsigned int>(len + 1));
    if (copy != nullptr)
        std::memcpy(copy, text, len + 1);
    return copy;
}

bool samespelling(const WordEntry* a, const WordEntry* b) {
    return a->text != nullptr && b->text != nullptr && std::strcmp(a->text, b->text) == 0;
}

// The spelling that `newp` carries when it takes the place of `oldp`. Reusing the
// old storage keeps one spelling per member; it is used only when the new one fits.
void takespelling(WordEntry* newp, const WordEntry* oldp) {
    if (oldp->text != nullptr) {
        if (newp->text != nullptr && std::strlen(oldp->text) >= std::strlen(newp->text)) {
            std::strcpy(oldp->text, newp->text);
            newp->text = oldp->text;
        }
    } else if (capclass(newp) != CAP_MIXED) {
        newp->text = nullptr;
    }
}

// `newp` replaces the member `oldp` in place, taking over what `oldp` had.
void replacemember(const LangTable& lang, Pool* pool, WordEntry* hdrp, WordEntry* oldp, WordEntry* newp) {
    combineaffixes(newp, oldp);
    newp->entryflags |= oldp->entryflags & (EF_KEEP | EF_MOREVARIANTS);
    if (newp->entryflags & EF_KEEP)
        hdrp->entryflags |= EF_KEEP;
    newp->link = oldp->link;
    takespelling(newp, oldp);
    *oldp = *newp;
    // A mixed-case word never stands alone; this is the case where oldp was hdrp.
    if (capclass(newp) == CAP_MIXED && !ishead(hdrp))
        (void)addvheader(lang, pool, hdrp);
}

}  // namespace

int issubset(const WordEntry* ent1, const WordEntry* ent2) {
    for (int i = 0; i < MASKWORDS; i++) {
        if ((ent1->affixmask[i] & ~ent2->affixmask[i]) != 0)
            return 0;
    }
    return 1;
}

void combineaffixes(WordEntry* ent1, const WordEntry* ent2) {
    if (ent1 == ent2)
        return;
    for (int i = 0; i < MASKWORDS; i++)
        ent1->affixmask[i] |= ent2->affixmask[i];
}

int acoversb(const WordEntry* enta, const WordEntry* entb) {
    bool sub = issubset(entb, enta) != 0;
    if ((enta->entryflags ^ entb->entryflags) & EF_KEEP) {
        if (!sub || !(enta->entryflags & EF_KEEP))
            return 0;
    }
    uint8_t ca = capclass(enta);
    uint8_t cb = capclass(entb);
    if (ca == cb)
        return ca != CAP_MIXED || samespelling(enta, entb) ? 1 : 0;
    if (!sub)
        return 0;
    if (cb == CAP_ALL || (ca == CAP_ANY && cb == CAP_INITIAL))
        return 1;
    return 0;
}

int addvheader(const LangTable& lang, Pool* pool, WordEntry* e) {
    WordEntry* v = static_cast<WordEntry*>(pool->mymalloc(sizeof(WordEntry)));
    if (v == nullptr) {
        reportnospace(e->text);
        return -1;
    }
    *v = *e;
    if (capclass(e) == CAP_MIXED) {
        v->text = copytext(pool, e->text);
        if (v->text == nullptr) {
            reportnospace(e->text);
            return -1;
        }
    } else {
        v->text = nullptr;
    }
    if (e->text != nullptr)
        chupcase(lang, e->text);
    e->link = v;
    e->entryflags = static_cast<uint8_t>((e->entryflags & ~EF_CAPMASK) | CAP_ALL | EF_MOREVARIANTS);
    return 0;
}

void forcevheader(const LangTable& lang, Pool* pool, WordEntry* hdrp, WordEntry* oldp, WordEntry* newp) {
    if (islonecapall(hdrp) && ((oldp->entryflags ^ newp->entryflags) & EF_KEEP) == 0) {
        // The line itself serves as the head: it must still be printed.
        hdrp->entryflags |= EF_OWNLINE;
        return;
    }
    if (ishead(hdrp))
        return;
    (void)addvheader(lang, pool, hdrp);
}

int combinetwoentries(const LangTable& lang, Pool* pool, WordEntry* hdrp, WordEntry* oldp, WordEntry* newp) {
    if (acoversb(oldp, newp)) {
        combineaffixes(oldp, newp);
        if (newp->entryflags & EF_KEEP) {
            oldp->entryflags |= EF_KEEP;
            hdrp->entryflags |= EF_KEEP;
        }
        return 1;
    }
    if (acoversb(newp, oldp)) {
        replacemember(lang, pool, hdrp, oldp, newp);
        return 1;
    }
    return 0;
}

int combinecaps(const LangTable& lang, Pool* pool, WordEntry* hdrp, WordEntry* newent) {
    WordEntry* lasttried = hdrp;
    if (ishead(hdrp)) {
        for (WordEntry* p = hdrp->link; p != nullptr; p = p->link) {
            int merged = combinetwoentries(lang, pool, hdrp, p, newent);
            if (merged != 0)
                return merged;
            lasttried = p;
            if (!(p->entryflags & EF_MOREVARIANTS))
                break;
        }
    } else {
        int merged = combinetwoentries(lang, pool, hdrp, hdrp, newent);
        if (merged != 0)
            return merged;
    }
    forcevheader(lang, pool, hdrp, lasttried, newent);

    WordEntry* n = static_cast<WordEntry*>(pool->mymalloc(sizeof(WordEntry)));
    if (n == nullptr) {
        reportnospace(newent->text);
        return -1;
    }
    *n = *newent;
    n->link = hdrp->link;
    hdrp->link = n;
    if (hdrp->entryflags & EF_MOREVARIANTS)
        n->entryflags |= EF_MOREVARIANTS;
    hdrp->entryflags |= EF_MOREVARIANTS;
    combineaffixes(hdrp, newent);
    if (newent->entryflags & EF_KEEP)
        hdrp->entryflags |= EF_KEEP;
    if (capclass(newent) != CAP_MIXED)
        n->text = nullptr;
    return 0;
}

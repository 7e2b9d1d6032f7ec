// Merging the entries of one word into one group: a lone entry, or a head in
// capitals followed by its capitalization variants, newest first.
#include <cstdio>
#include <cstring>

#include "tabulon.h"
#include "wordentry.h"

namespace {

uint8_t capclass(const wordentry* e) {
    return e->entryflags & EF_CAPMASK;
}

// Both parts are needed: a variant that has a successor in its group carries EF_MOREVARIANTS too.
bool ishead(const wordentry* e) {
    return (e->entryflags & (EF_MOREVARIANTS | EF_CAPMASK)) == (EF_MOREVARIANTS | CAP_ALL);
}

bool islonecapall(const wordentry* e) {
    return (e->entryflags & (EF_MOREVARIANTS | EF_CAPMASK)) == CAP_ALL;
}

void nospace(const char* word) {
    std::fprintf(stderr, "\r\ncouldn't allocate space for word '%s'\r\n", word != nullptr ? word : "");
}

// A copy of `text` in fresh pool storage, or null.
char* copytext(const char* text) {
    std::size_t len = std::strlen(text);
    char* copy = static_cast<char*>(mymalloc(static_cast<unsigned int>(len + 1)));
    if (copy != nullptr)
        std::memcpy(copy, text, len + 1);
    return copy;
}

// A missing spelling equals nothing, not even another missing one.
bool samespelling(const wordentry* a, const wordentry* b) {
    return a->text != nullptr && b->text != nullptr && std::strcmp(a->text, b->text) == 0;
}

// The spelling that `newp` carries when it takes the place of `oldp`. Reusing the
// old storage keeps one spelling per member; it is used only when the new one fits.
void takespelling(wordentry* newp, const wordentry* oldp) {
    if (oldp->text != nullptr) {
        if (newp->text != nullptr && std::strlen(oldp->text) >= std::strlen(newp->text)) {
            std::strcpy(oldp->text, newp->text);
            myfree(newp->text);
            newp->text = oldp->text;
        }
    } else if (capclass(newp) != CAP_MIXED) {
        // A member that is not mixed case needs no spelling of its own under a head, since it can
        // be derived from the head's capitals.
        myfree(newp->text);
        newp->text = nullptr;
    }
}

// `newp` replaces the member `oldp` in place, taking over what `oldp` had.
void replacemember(wordentry* hdrp, wordentry* oldp, wordentry* newp) {
    // Everything worth keeping from `oldp` must be in `newp` before the struct copy below
    // overwrites it. The link and EF_MOREVARIANTS go over together, or the group would lose its
    // place in the chain or its end.
    combineaffixes(newp, oldp);
    newp->entryflags |= oldp->entryflags & (EF_KEEP | EF_MOREVARIANTS);
    if (newp->entryflags & EF_KEEP)
        hdrp->entryflags |= EF_KEEP;
    newp->link = oldp->link;
    takespelling(newp, oldp);
    *oldp = *newp;
    // A mixed-case word never stands alone; this is the case where oldp was hdrp.
    if (capclass(newp) == CAP_MIXED && !ishead(hdrp))
        (void)addvheader(hdrp);
}

}  // namespace

int issubset(const wordentry* ent1, const wordentry* ent2) {
    for (int i = 0; i < MASKWORDS; i++) {
        // Looks for a flag of ent1 that ent2 lacks. An entry without flags is a subset of any
        // other.
        if ((ent1->affixmask[i] & ~ent2->affixmask[i]) != 0)
            return 0;
    }
    return 1;
}

void combineaffixes(wordentry* ent1, const wordentry* ent2) {
    if (ent1 == ent2)
        return;
    for (int i = 0; i < MASKWORDS; i++)
        ent1->affixmask[i] |= ent2->affixmask[i];
}

// Whether `enta` can stand for both entries. In one class, differing flags do not matter if
// EF_KEEP agrees, because the caller unites them. Across classes `entb` may bring no new flag: a
// CAP_ANY entry with flags A and B covers a CAP_INITIAL one with A, but not one with C.
int acoversb(const wordentry* enta, const wordentry* entb) {
    bool sub = issubset(entb, enta) != 0;
    // True when just one of the two has EF_KEEP; that one must be `enta`, or the mark would not be
    // covered.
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

// Turns `e` into a head in place, so pointers to it stay valid, and moves its old contents into a
// new variant behind it. If storage runs out, `e` is unchanged and the result is -1.
int addvheader(wordentry* e) {
    wordentry* v = static_cast<wordentry*>(mymalloc(sizeof(wordentry)));
    if (v == nullptr) {
        nospace(e->text);
        return -1;
    }
    *v = *e;
    if (capclass(e) == CAP_MIXED) {
        // The variant needs its own copy because the head's spelling is put in capitals in place
        // below.
        v->text = copytext(e->text);
        if (v->text == nullptr) {
            nospace(e->text);
            myfree(v);
            return -1;
        }
    } else {
        v->text = nullptr;
    }
    if (e->text != nullptr)
        chupcase(hashheader, e->text);
    // The variant was copied before this, so it still has the old link to whatever followed `e`,
    // and lacks the EF_MOREVARIANTS set next, which makes it the group's last member.
    e->link = v;
    e->entryflags = static_cast<uint8_t>((e->entryflags & ~EF_CAPMASK) | CAP_ALL | EF_MOREVARIANTS);
    return 0;
}

void forcevheader(wordentry* hdrp, wordentry* oldp, wordentry* newp) {
    // A lone entry in capitals can serve as the head itself. If EF_KEEP differs it gets a separate
    // head, and so lives on as a variant with its own mark.
    if (islonecapall(hdrp) && ((oldp->entryflags ^ newp->entryflags) & EF_KEEP) == 0)
        return;
    if (ishead(hdrp))
        return;
    (void)addvheader(hdrp);
}

int combine_two_entries(wordentry* hdrp, wordentry* oldp, wordentry* newp) {
    if (acoversb(oldp, newp)) {
        combineaffixes(oldp, newp);
        if (newp->entryflags & EF_KEEP) {
            oldp->entryflags |= EF_KEEP;
            hdrp->entryflags |= EF_KEEP;
        }
        myfree(newp->text);
        return 1;
    }
    if (acoversb(newp, oldp)) {
        replacemember(hdrp, oldp, newp);
        return 1;
    }
    // Neither covers the other: both entries are untouched and `newp` still owns its spelling.
    return 0;
}

// Returns 1 when `newent` was merged into a member, 0 when it became a new variant, -1 without
// storage. After 1 or 0 its spelling has been freed or belongs to the group; after -1 it is still
// the caller's.
int combinecaps(wordentry* hdrp, wordentry* newent) {
    wordentry* lasttried = hdrp;
    if (ishead(hdrp)) {
        for (wordentry* p = hdrp->link; p != nullptr; p = p->link) {
            int merged = combine_two_entries(hdrp, p, newent);
            if (merged != 0)
                return merged;
            lasttried = p;
            // The link of the last variant leads out of the group, so the flag and not a null link
            // ends the walk.
            if (!(p->entryflags & EF_MOREVARIANTS))
                break;
        }
    } else {
        int merged = combine_two_entries(hdrp, hdrp, newent);
        if (merged != 0)
            return merged;
    }
    forcevheader(hdrp, lasttried, newent);

    wordentry* n = static_cast<wordentry*>(mymalloc(sizeof(wordentry)));
    if (n == nullptr) {
        nospace(newent->text);
        return -1;
    }
    *n = *newent;
    n->link = hdrp->link;
    hdrp->link = n;
    // Must look at the head's flag before it is set below. Behind a lone head the flag is still
    // clear, so the new variant is rightly the last; in the other order it would claim a
    // successor.
    if (hdrp->entryflags & EF_MOREVARIANTS)
        n->entryflags |= EF_MOREVARIANTS;
    hdrp->entryflags |= EF_MOREVARIANTS;
    combineaffixes(hdrp, newent);
    if (newent->entryflags & EF_KEEP)
        hdrp->entryflags |= EF_KEEP;
    if (capclass(newent) != CAP_MIXED) {
        myfree(newent->text);
        n->text = nullptr;
    }
    return 0;
}

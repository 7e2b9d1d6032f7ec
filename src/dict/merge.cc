/*
 * Folds a new entry into a group of entries that differ in capitalization, adding a member only
 * when no present one can stand for both. combinecaps tries the members in turn through
 * combinetwoentries, where acoversb decides which of two entries may absorb the other. A group of
 * several starts with a head in capitals, whose spelling serves every member that is not mixed
 * case. EF_MOREVARIANTS marks each record that another member follows; the last member's link
 * leads on to the next group of the chain.
 */
#include "dict/merge.h"

#include <cstring>

#include "lang/ichar.h"

namespace tabulon {

namespace {

uint8_t capclass(const WordEntry* e) {
    return e->entryflags & EF_CAPMASK;
}

// A member in capitals with others after it passes this test too, so it tells a head only when
// asked of a group's first record.
bool ishead(const WordEntry* e) {
    return (e->entryflags & (EF_MOREVARIANTS | EF_CAPMASK)) == (EF_MOREVARIANTS | CAP_ALL);
}

bool islonecapall(const WordEntry* e) {
    return (e->entryflags & (EF_MOREVARIANTS | EF_CAPMASK)) == CAP_ALL;
}

// A copy of the spelling at `text` in fresh storage, or NOTEXT. The store's
// spellings may move when it takes room, so the source is found again after.
uint32_t copytext(EntryStore* store, uint32_t text) {
    std::size_t len = std::strlen(store->textat(text));
    uint32_t copy = store->newspelling(len + 1);
    if (copy != NOTEXT)
        std::memcpy(store->textat(copy), store->textat(text), len + 1);
    return copy;
}

bool samespelling(const EntryStore& store, const WordEntry* a, const WordEntry* b) {
    return a->text != NOTEXT && b->text != NOTEXT && std::strcmp(store.textat(a->text), store.textat(b->text)) == 0;
}

// The spelling that `newp` carries when it takes the place of `oldp`. Reusing the
// old storage keeps one spelling per member; it is used only when the new one fits.
void takespelling(EntryStore* store, WordEntry* newp, const WordEntry* oldp) {
    if (oldp->text != NOTEXT) {
        char* old = store->textat(oldp->text);
        if (newp->text != NOTEXT) {
            const char* text = store->textat(newp->text);
            std::size_t len = std::strlen(text);
            // Equal lengths fit as well, since both strings end in a NUL.
            if (std::strlen(old) >= len) {
                std::memmove(old, text, len + 1);
                newp->text = oldp->text;
            }
        }
    } else if (capclass(newp) != CAP_MIXED) {
        newp->text = NOTEXT;
    }
}

// `newp` replaces the member `oldp` in place, taking over what `oldp` had.
void replacemember(const LangTable& lang, EntryStore* store, uint32_t hdrp, uint32_t oldp, WordEntry* newp) {
    const WordEntry* old = &store->at(oldp);
    combineaffixes(newp, old);
    // EF_MOREVARIANTS belongs to the place in the chain, not to the word: losing it here would cut
    // off the members behind.
    newp->entryflags |= old->entryflags & (EF_KEEP | EF_MOREVARIANTS);
    if (newp->entryflags & EF_KEEP)
        store->at(hdrp).entryflags |= EF_KEEP;
    newp->link = old->link;
    takespelling(store, newp, old);
    store->at(oldp) = *newp;
    // A mixed-case word never stands alone; this is the case where oldp was hdrp.
    if (capclass(newp) == CAP_MIXED && !ishead(&store->at(hdrp)))
        (void)addvheader(lang, store, hdrp);
}

}  // namespace

// Tests each mask word for bits that ent2 lacks: 0101 against 0111 leaves nothing, so it is a
// subset, while 0111 against 0101 leaves 0010.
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

// Whether enta can stand for both entries. When just one is marked to keep, it must be enta, and
// enta must hold all of entb's flags.
int acoversb(const EntryStore& store, const WordEntry* enta, const WordEntry* entb) {
    bool sub = issubset(entb, enta) != 0;
    if ((enta->entryflags ^ entb->entryflags) & EF_KEEP) {
        if (!sub || !(enta->entryflags & EF_KEEP))
            return 0;
    }
    uint8_t ca = capclass(enta);
    uint8_t cb = capclass(entb);
    // Within one class the flags may differ, because the caller joins them: a lower-case word with
    // A and the same with B become one with A and B.
    if (ca == cb)
        return ca != CAP_MIXED || samespelling(store, enta, entb) ? 1 : 0;
    if (!sub)
        return 0;
    // Across classes a lower-case entry also allows the capitalized and all-capitals forms, but
    // not the reverse.
    if (cb == CAP_ALL || (ca == CAP_ANY && cb == CAP_INITIAL))
        return 1;
    return 0;
}

// Turns record e into a head and moves what it was into a new record behind it. The head keeps its
// index, so links that lead to the group stay valid.
int addvheader(const LangTable& lang, EntryStore* store, uint32_t e) {
    uint32_t v = store->newrecord();
    if (v == NOLINK) {
        reportnospace(store->spelling(store->at(e)));
        return -1;
    }
    // Copied before the head changes, so the new record inherits the link onward and the mark for
    // further members.
    store->at(v) = store->at(e);
    if (capclass(&store->at(e)) == CAP_MIXED) {
        uint32_t text = copytext(store, store->at(e).text);
        if (text == NOTEXT) {
            reportnospace(store->spelling(store->at(e)));
            return -1;
        }
        // The head's spelling is put in capitals below, which would destroy the only record of a
        // mixed-case form.
        store->at(v).text = text;
    } else {
        store->at(v).text = NOTEXT;
    }
    WordEntry* head = &store->at(e);
    if (head->text != NOTEXT)
        chupcase(lang, store->textat(head->text));
    head->link = v;
    head->entryflags = static_cast<uint8_t>((head->entryflags & ~EF_CAPMASK) | CAP_ALL | EF_MOREVARIANTS);
    return 0;
}

void forcevheader(const LangTable& lang, EntryStore* store, uint32_t hdrp, uint32_t oldp, const WordEntry* newp) {
    WordEntry* head = &store->at(hdrp);
    // A differing EF_KEEP rules this out: the head collects that mark from its members, so the
    // line could not keep its own value.
    if (islonecapall(head) && ((store->at(oldp).entryflags ^ newp->entryflags) & EF_KEEP) == 0) {
        // The line itself serves as the head: it must still be printed.
        head->entryflags |= EF_OWNLINE;
        return;
    }
    if (ishead(head))
        return;
    (void)addvheader(lang, store, hdrp);
}

int combinetwoentries(const LangTable& lang, EntryStore* store, uint32_t hdrp, uint32_t oldp, WordEntry* newp) {
    WordEntry* old = &store->at(oldp);
    if (acoversb(*store, old, newp)) {
        combineaffixes(old, newp);
        if (newp->entryflags & EF_KEEP) {
            old->entryflags |= EF_KEEP;
            store->at(hdrp).entryflags |= EF_KEEP;
        }
        return 1;
    }
    if (acoversb(*store, newp, old)) {
        replacemember(lang, store, hdrp, oldp, newp);
        return 1;
    }
    return 0;
}

// Returns 1 when merged, 0 when added as a member, -1 without storage. For example, "Word" with C
// meeting a lone "word" with A: neither covers the other, so the chain becomes head, "Word" with
// C, "word" with A.
int combinecaps(const LangTable& lang, EntryStore* store, uint32_t hdrp, WordEntry* newent) {
    uint32_t lasttried = hdrp;
    if (ishead(&store->at(hdrp))) {
        for (uint32_t p = store->at(hdrp).link; p != NOLINK; p = store->at(p).link) {
            int merged = combinetwoentries(lang, store, hdrp, p, newent);
            if (merged != 0)
                return merged;
            lasttried = p;
            // The link alone cannot end the walk, as it may lead into another group.
            if (!(store->at(p).entryflags & EF_MOREVARIANTS))
                break;
        }
    } else {
        int merged = combinetwoentries(lang, store, hdrp, hdrp, newent);
        if (merged != 0)
            return merged;
    }
    forcevheader(lang, store, hdrp, lasttried, newent);

    uint32_t n = store->newrecord();
    if (n == NOLINK) {
        reportnospace(store->spelling(*newent));
        return -1;
    }
    WordEntry* added = &store->at(n);
    WordEntry* head = &store->at(hdrp);
    *added = *newent;
    added->link = head->link;
    head->link = n;
    // Must be read before the head's own mark is set below, or a first member would claim a
    // follower it lacks.
    if (head->entryflags & EF_MOREVARIANTS)
        added->entryflags |= EF_MOREVARIANTS;
    head->entryflags |= EF_MOREVARIANTS;
    combineaffixes(head, newent);
    if (newent->entryflags & EF_KEEP)
        head->entryflags |= EF_KEEP;
    if (capclass(newent) != CAP_MIXED)
        added->text = NOTEXT;
    return 0;
}

}  // namespace tabulon

// Merging the entries of one word into one group: a lone entry, or a head in
// capitals followed by its capitalization variants, newest first. Records and
// spellings that merging adds come from the store of the table. Members of a group
// are named by their record ids, since adding a record may move the records; the
// entry being merged in is one outside the store.
#pragma once

#include <cstdint>

#include "dict/wordentry.h"
#include "lang/langtable.h"

namespace tabulon {

// addvheader: makes lone entry `e` the capitalized head of a group, a copy of `e` its variant.
// -1 when there is no storage (reported); `e` is then unchanged.
int addvheader(const LangTable& lang, EntryStore* store, uint32_t e);
// combinecaps: merges `newent` into the group that `hdrp` starts, into a member or as a variant.
// 1: merged into a member that covers it or that it covers; 0: added; -1: no storage (reported).
int combinecaps(const LangTable& lang, EntryStore* store, uint32_t hdrp, WordEntry* newent);
// forcevheader: gives the group of `hdrp` a head before variant `newp` joins it, if it needs one.
// It needs none when it has one, or is a lone capitalized entry that keeps as `newp` does.
void forcevheader(const LangTable& lang, EntryStore* store, uint32_t hdrp, uint32_t oldp, const WordEntry* newp);
// combinetwoentries: merges `newp` into member `oldp` of `hdrp`'s group if either covers the other.
// 1 when merged, 0 when not.
int combinetwoentries(const LangTable& lang, EntryStore* store, uint32_t hdrp, uint32_t oldp, WordEntry* newp);
// acoversb: whether entry `enta` stands for all `entb` does: flags, keep mark, capitalization.
int acoversb(const EntryStore& store, const WordEntry* enta, const WordEntry* entb);
// issubset: whether every flag of `ent1` is a flag of `ent2`.
int issubset(const WordEntry* ent1, const WordEntry* ent2);
// combineaffixes: gives `ent1` the flags of `ent2` as well.
void combineaffixes(WordEntry* ent1, const WordEntry* ent2);

}  // namespace tabulon

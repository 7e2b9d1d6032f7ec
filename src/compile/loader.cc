#include "compile/loader.h"

#include <unistd.h>

#include <cstring>
#include <vector>

#include "base/diag.h"
#include "compile/readahead.h"
#include "dict/dictline.h"
#include "dict/merge.h"
#include "lang/ichar.h"
#include "lang/wordhash.h"

namespace tabulon {

namespace {

class Loader {
public:
    Loader(const LangTable& lang, EntryStore* table, int chainindexlimit)
        : lang_(lang), table_(table), store_(*table), indexes_(*table, chainindexlimit) {}

    void place(WordEntry* ent, const PreparedLine* prepared);
    int indexesmade() const { return indexes_.made(); }

private:
    void placeat(WordEntry* ent, int32_t slot, const char* upper);
    uint32_t findhead(uint32_t p, const char* upper, int* walked);
    uint32_t findgroup(int32_t slot, const char* upper, ChainIndex** ix);
    uint32_t append(uint32_t last, const WordEntry* ent);
    void storedmixed(uint32_t stored);

    const LangTable& lang_;
    EntryStore* table_;
    EntryStore& store_;
    ChainIndexes indexes_;
    // Kept from line to line, so a line costs no allocation.
    std::vector<char> upper_;
};

// The head of the group spelled `upper`, walking the chain's heads only from
// record `p`; NOLINK when none is. `walked` counts the entries passed, to tell
// when the chain has grown long.
uint32_t Loader::findhead(uint32_t p, const char* upper, int* walked) {
    while (p != NOLINK) {
        const WordEntry* e = &store_.at(p);
        if (e->text != NOTEXT && std::strcmp(store_.textat(e->text), upper) == 0)
            return p;
        p = lastmember(store_, e, walked)->link;
        ++*walked;
    }
    return NOLINK;
}

// The group of `upper` in the chain at `slot`, found through the chain's index
// when it has one. A long walk gives the chain an index for the lines to come.
uint32_t Loader::findgroup(int32_t slot, const char* upper, ChainIndex** ix) {
    *ix = indexes_.find(slot);
    if (*ix != nullptr)
        return ChainIndexes::head(*ix, upper);
    int walked = 0;
    uint32_t head = findhead(EntryStore::slotid(slot), upper, &walked);
    if (indexes_.longwalk(walked))
        *ix = indexes_.make(slot);
    return head;
}

// Appends a store copy of `ent` after record `last`, the end of a chain.
uint32_t Loader::append(uint32_t last, const WordEntry* ent) {
    uint32_t piece = store_.newrecord();
    if (piece == NOLINK)
        fatal("\ncouldn't allocate space for collision\n");
    WordEntry* stored = &store_.at(piece);
    *stored = *ent;
    stored->link = NOLINK;
    store_.at(last).link = piece;
    return piece;
}

// A mixed-case word never stands alone: it gets a head as soon as it is stored.
void Loader::storedmixed(uint32_t stored) {
    if ((store_.at(stored).entryflags & EF_CAPMASK) == CAP_MIXED && addvheader(lang_, &store_, stored) != 0)
        fatalend(1);
}

// Places one entry: in its home slot, merged into the group of its word, or
// appended to the slot's chain. `prepared`, when it scanned the word, holds its
// hash and its capitals, which spares converting the stored spelling twice more.
void Loader::place(WordEntry* ent, const PreparedLine* prepared) {
    if (prepared != nullptr && prepared->scanned) {
        // The scan's capitals are the stored spelling for all but mixed case.
        bool mixed = (ent->entryflags & EF_CAPMASK) == CAP_MIXED;
        placeat(ent, hashslot(prepared->hash, table_->size()), mixed ? prepared->upper : store_.spelling(*ent));
        return;
    }
    IcharWord word(lang_, store_.spelling(*ent));
    ichar* iword = word.codes();
    int32_t slot = wordhash(lang_, iword, table_->size());
    if (!(table_->slots()[slot].entryflags & EF_USED)) {
        placeat(ent, slot, nullptr);
        return;
    }
    // Upcasing the ichars already converted is chupcase on a copy of the text.
    upcase(lang_, iword);
    placeat(ent, slot, ichartostr(lang_, &upper_, iword));
}

// Places `ent` by its home slot and its spelling in capitals, `upper`, which is
// needed only when the home slot is taken. `upper` may lie among the store's
// spellings, which the merge may move; it is not looked at after the merge.
void Loader::placeat(WordEntry* ent, int32_t slot, const char* upper) {
    WordEntry* home = &table_->slots()[slot];
    uint32_t homeid = EntryStore::slotid(slot);
    if (!(home->entryflags & EF_USED)) {
        *home = *ent;
        storedmixed(homeid);
        return;
    }
    ChainIndex* ix;
    uint32_t head = findgroup(slot, upper, &ix);
    if (head != NOLINK) {
        if (combinecaps(lang_, &store_, head, ent) < 0)
            fatalend(1);
        if (ix != nullptr)
            indexes_.update(ix, slot, head, false);
        return;
    }
    uint32_t last = ix != nullptr ? ChainIndexes::last(ix) : homeid;
    while (store_.at(last).link != NOLINK)
        last = store_.at(last).link;
    uint32_t stored = append(last, ent);
    storedmixed(stored);
    if (ix != nullptr)
        indexes_.update(ix, slot, stored, true);
}

}  // namespace

namespace {

// Reserved memory may promise more than the machine has, and the run would then be
// killed while it fills or writes the table: a table larger than the physical
// memory counts as one that cannot be allocated.
bool fitsinmemory(int32_t slots) {
    long pages = sysconf(_SC_PHYS_PAGES);
    long pagesize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pagesize <= 0)
        return true;
    return static_cast<uint64_t>(slots) * sizeof(WordEntry) <=
           static_cast<uint64_t>(pages) * static_cast<uint64_t>(pagesize);
}

}  // namespace

std::unique_ptr<EntryStore> maketable(int32_t size, const StoreLimits& limits) {
    if (size <= 0 || !fitsinmemory(size))
        fatal("Couldn't allocate hash table\n");
    auto table = std::make_unique<EntryStore>(size, limits);
    if (!table->ok())
        fatal("Couldn't allocate hash table\n");
    return table;
}

FilePtr opendictionary(const std::string& path) {
    FilePtr dict(std::fopen(path.c_str(), "r"));
    if (dict == nullptr)
        fatal("Can't open dictionary\n");
    return dict;
}

LoadStats readdict(std::FILE* dict, const LangTable& lang, EntryStore* table, const LoadSettings& settings) {
    LoadStats stats;
    {
        // The chain index is needed only here; releasing it before returning keeps
        // it out of the peak memory of compaction and writing.
        Loader loader(lang, table, settings.chainindexlimit);
        ByteCase bytes(lang);
        ReadAhead lines(dict, lang, bytes, *table);
        int count = 0;
        const PreparedLine* prepared;
        while (char* line = lines.next(&prepared)) {
            progress(settings.silent, count);
            count++;
            WordEntry ent;
            if (!settings.prepare)
                prepared = nullptr;
            if (makedent(lang, table, line, &ent, prepared) == 0)
                loader.place(&ent, prepared);
        }
        stats.chainindexes = loader.indexesmade();
    }
    if (!settings.silent)
        message("\n");
    // A read error (a directory, a failing disk) must not pass for the end of a
    // shorter dictionary.
    if (std::ferror(dict))
        fatal("Can't read dictionary\n");
    return stats;
}

}  // namespace tabulon

// Loading the dictionary into the hash table: each line becomes an entry in its home
// slot, is merged into the group of its word, or is appended to the slot's chain.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "base/file.h"
#include "compile/chainindex.h"
#include "dict/wordentry.h"
#include "lang/langtable.h"

namespace tabulon {

// The dictionary file for reading; ends the run when it cannot be opened.
FilePtr opendictionary(const std::string& path);

// The hash table of `size` free slots, in huge pages when it is large, with its
// store of chained entries and spellings. Ends the run ("Couldn't allocate hash
// table") when the size is not above 0 or the memory cannot be had. `limits` are
// the store's (tests lower them).
std::unique_ptr<EntryStore> maketable(int32_t size, const StoreLimits& limits = {});

struct LoadSettings {
    bool silent = false;                    // no progress output
    int chainindexlimit = CHAININDEXLIMIT;  // see ChainIndexes; negative: plain walk only
    // Lines prepared ahead (dict/dictline.h); false takes every word the plain
    // road, for tests that compare the two.
    bool prepare = true;
};

struct LoadStats {
    int chainindexes = 0;  // chains that were given an index
};

// readdict: loads every line of `dict` into `table`, reporting refused lines and progress.
// Ends the run on a read error or when a merge finds no storage.
LoadStats readdict(std::FILE* dict, const LangTable& lang, EntryStore* table, const LoadSettings& settings);

}  // namespace tabulon

#include "compile/driver.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>

#include "affix/affixfile.h"
#include "base/diag.h"
#include "base/file.h"
#include "compile/chainpositions.h"
#include "compile/compact.h"
#include "compile/countfile.h"
#include "compile/hashwriter.h"
#include "compile/inputguard.h"
#include "compile/loader.h"
#include "compile/statsfile.h"
#include "dict/combineout.h"
#include "dict/wordentry.h"

namespace tabulon {

namespace {

// The merged dictionary is the product of combine mode: losing part of it to a full
// disk or a closed pipe must not end the run as a success.
int finishoutput() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        message("Can't write standard output: %s\r\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

// Loads `dict` as the options and limits say, and tells the caller what loading counted.
void load(std::FILE* dict, const Options& opts, const RunLimits& limits, const LangTable& lang, EntryStore* table,
          LoadStats* stats) {
    LoadStats loaded = readdict(dict, lang, table, {opts.silent, limits.chainindexlimit});
    if (stats != nullptr)
        *stats = loaded;
}

int combine(const Options& opts, const RunLimits& limits, const AffixData& affix, LoadStats* stats) {
    std::unique_ptr<EntryStore> table = maketable(opts.tablesize, limits.store);
    load(stdin, opts, limits, affix.lang, table.get(), stats);
    combineout(affix.lang, *table, stdout);
    return finishoutput();
}

// Loads the dictionary into a fresh table of `size` slots, which takes the place
// of the table before it (gone first, so that the two are never held at once).
void loaddictionary(const Options& opts, const RunLimits& limits, const LangTable& lang, int32_t size,
                    std::unique_ptr<EntryStore>* table, LoadStats* stats) {
    FilePtr dict = opendictionary(opts.dictionary);
    table->reset();
    *table = maketable(size, limits.store);
    load(dict.get(), opts, limits, lang, table->get(), stats);
}

// A count that falls short leaves entries that no free slot can take: the
// dictionary is loaded again into a table that holds every entry, and the count
// file read is corrected.
// `positions` are those of the table as loaded, and become those of the table
// loaded again.
void recovershortcount(const Options& opts, const RunLimits& limits, const LangTable& lang,
                       const std::string& countread, std::unique_ptr<EntryStore>* table, LoadStats* stats,
                       ChainPositions* positions) {
    int64_t shortby = shortfall(*positions, (*table)->size());
    int64_t slots = (*table)->size() + shortby;
    // Past the largest table, compaction reports the overflow as it stands.
    if (shortby == 0 || slots > INT32_MAX)
        return;
    int32_t size = static_cast<int32_t>(slots);
    int err = rewritecount(countread, size);
    if (!opts.silent) {
        message("tabulon: the count file %s was %d short; the table now has %d slots", countread.c_str(),
                static_cast<int>(shortby), size);
        if (err != 0)
            message(", but the count file cannot be rewritten: %s", std::strerror(err));
        message("\n");
    }
    loaddictionary(opts, limits, lang, size, table, stats);
    *positions = chainpositions(**table);
}

int build(const Options& opts, const RunLimits& limits, const AffixData& affix, LoadStats* stats) {
    guardinputs(opts);
    std::string countread;
    int32_t size = countfilecheck(opts, affix.lang, &countread);
    std::unique_ptr<EntryStore> table;
    loaddictionary(opts, limits, affix.lang, size, &table, stats);
    // One walk over the chains tells both whether the table holds every entry and
    // what the statistics file shows.
    ChainPositions positions = chainpositions(*table);
    recovershortcount(opts, limits, affix.lang, countread, &table, stats, &positions);
    writestats(positions, opts.statsfile);
    filltable(table.get());
    writehashfile(opts.hashfile, affix, *table);
    return 0;
}

}  // namespace

int runstages(const Options& opts, const RunLimits& limits, LoadStats* stats) {
    Diagnostics diag;
    AffixData affix;
    if (compileaffixfile(opts.affixfile, &affix, &diag) != AffixStatus::compiled)
        return 1;
    return opts.combine ? combine(opts, limits, affix, stats) : build(opts, limits, affix, stats);
}

int tabulonmain(int argc, char** argv) {
    try {
        Options opts;
        int status = scanargs(argc, argv, &opts);
        if (status >= 0)
            return status;
        return runstages(opts);
    } catch (const FatalEnd& end) {
        std::fflush(stdout);
        return end.status;
    } catch (const std::bad_alloc&) {
        // Memory the storage pool and the parser do not hand out themselves.
        std::fflush(stdout);
        message("Out of memory\n");
        return 1;
    } catch (const std::exception& e) {
        std::fflush(stdout);
        message("%s\n", e.what());
        return 1;
    } catch (...) {
        std::fflush(stdout);
        return 1;
    }
}

}  // namespace tabulon

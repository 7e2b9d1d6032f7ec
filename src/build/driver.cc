#include "build/driver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "affix/affixfile.h"
#include "base/diag.h"
#include "base/file.h"
#include "build/compact.h"
#include "build/countfile.h"
#include "build/hashwriter.h"
#include "build/loader.h"
#include "build/statsfile.h"
#include "build/wordtable.h"
#include "dict/combineout.h"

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

// Loads `dict` as the options say, and tells the caller what loading counted.
void load(std::FILE* dict, const Options& opts, const LangTable& lang, WordTable* table, LoadStats* stats) {
    LoadStats loaded = readdict(dict, lang, table, {opts.silent, opts.chainindexlimit});
    if (stats != nullptr)
        *stats = loaded;
}

int combine(const Options& opts, const AffixData& affix, LoadStats* stats) {
    WordTable table(opts.tablesize);
    load(stdin, opts, affix.lang, &table, stats);
    combineout(affix.lang, table.entries(), stdout);
    return finishoutput();
}

int build(const Options& opts, const AffixData& affix, LoadStats* stats) {
    int32_t size = countfilecheck(opts, affix.lang);
    FilePtr dict = opendictionary(opts.dictionary);
    WordTable table(size);
    load(dict.get(), opts, affix.lang, &table, stats);
    dict.reset();
    writestats(table, opts.statsfile);
    filltable(&table);
    writehashfile(opts.hashfile, affix, table);
    return 0;
}

}  // namespace

int runstages(const Options& opts, LoadStats* stats) {
    Diagnostics diag;
    AffixData affix;
    if (!compileaffixfile(opts.affixfile, &affix, &diag))
        return 1;
    return opts.combine ? combine(opts, affix, stats) : build(opts, affix, stats);
}

int tabulonmain(int argc, char** argv) {
    Options opts;
    int status = scanargs(argc, argv, &opts);
    if (status >= 0)
        return status;
    try {
        return runstages(opts);
    } catch (const FatalEnd& end) {
        std::fflush(stdout);
        return end.status;
    }
}

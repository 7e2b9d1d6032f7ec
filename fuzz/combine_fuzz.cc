// Dictionary loading and combine output on arbitrary dictionary bytes, with a
// fixed affix file. The first two bytes choose the table size, so small tables
// with long chains are reached as well as roomy ones.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "affix/affixfile.h"
#include "base/diag.h"
#include "base/file.h"
#include "compile/loader.h"
#include "dict/combineout.h"
#include "dict/wordentry.h"
#include "fuzzcommon.h"

using namespace tabulon;

namespace {

int32_t tablesize(const uint8_t* data, std::size_t size) {
    if (size < 2)
        return 1;
    return 1 + (data[0] | (data[1] << 8)) % 2048;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzinit();
    std::string aff = scratchfile("lang.aff");
    std::string dict = scratchfile("words.txt");
    putfile(aff, fixedaffix);
    std::size_t skip = size < 2 ? size : 2;
    putfile(dict, std::string(reinterpret_cast<const char*>(data) + skip, size - skip));
    int status = guarded([&] {
        AffixData affix;
        Diagnostics diag;
        if (compileaffixfile(aff, &affix, &diag) != AffixStatus::compiled)
            fuzzfail("the fixed affix file has errors");
        FilePtr in(std::fopen(dict.c_str(), "r"));
        if (in == nullptr)
            fuzzfail("cannot read the dictionary");
        std::unique_ptr<EntryStore> table = maketable(tablesize(data, size));
        readdict(in.get(), affix.lang, table.get(), LoadSettings{true});
        combineout(affix.lang, *table, stdout);
    });
    std::fflush(stdout);
    // Combine mode has no reason to stop early: every line either loads or is skipped.
    if (status >= 0)
        fuzzfail("combine mode ended with status " + std::to_string(status));
    return 0;
}

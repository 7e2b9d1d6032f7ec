// The affix file compiler on arbitrary bytes: it may report errors, but never
// crash, overrun a buffer or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzzcommon.h"
#include "lang/langtable.h"
#include "parse.h"
#include "tabulon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzinit();
    std::string path = scratchfile("lang.aff");
    putfile(path, std::string(reinterpret_cast<const char*>(data), size));
    guarded([&] {
        if (yyopen(path.c_str()) != 0)
            fuzzfail("the affix file could not be opened");
        hashheader = LangTable();
        yyparse();
    });
    return 0;
}

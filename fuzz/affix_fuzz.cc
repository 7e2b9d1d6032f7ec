// The affix file compiler on arbitrary bytes: it may report errors, but never
// crash, overrun a buffer or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "affix/affixfile.h"
#include "base/diag.h"
#include "fuzzcommon.h"

using namespace tabulon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzinit();
    std::string path = scratchfile("lang.aff");
    putfile(path, std::string(reinterpret_cast<const char*>(data), size));
    if (!fileexists(path))
        fuzzfail("the affix file was not written");
    guarded([&] {
        AffixData affix;
        Diagnostics diag;
        compileaffixfile(path, &affix, &diag);
    });
    return 0;
}

// The whole build on arbitrary dictionary bytes with a fixed affix file: the hash
// file it writes must keep every invariant a reader relies on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "buildcheck.h"
#include "fuzzcommon.h"

using namespace tabulon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzinit();
    buildandcheck(fixedaffix, std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}

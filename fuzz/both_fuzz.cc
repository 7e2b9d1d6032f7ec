// The whole build with both inputs fuzzed: the input is an affix file, a line
// "%%dictionary%%", and the dictionary.
#include <cstddef>
#include <cstdint>
#include <string>

#include "buildcheck.h"
#include "fuzzcommon.h"

using namespace tabulon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzinit();
    std::string affix;
    std::string dict;
    splitinput(data, size, &affix, &dict);
    buildandcheck(affix, dict);
    return 0;
}

// lint on any affix file and dictionary: the input is an affix file, a line
// "%%dictionary%%", and the dictionary. Both renderings of the findings are
// made, and the JSON must be valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzzcommon.h"
#include "lint/lintaffix.h"
#include "lint/lintcompiler.h"
#include "lint/lintdict.h"

using namespace tabulon;

namespace {

bool validutf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = b < 0x80                 ? 1
                        : b >= 0xC2 && b <= 0xDF ? 2
                        : b >= 0xE0 && b <= 0xEF ? 3
                        : b >= 0xF0 && b <= 0xF4 ? 4
                                                 : 0;
        if (n == 0 || i + n > s.size())
            return false;
        for (std::size_t k = 1; k < n; k++) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        }
        auto b1 = n > 1 ? static_cast<unsigned char>(s[i + 1]) : 0;
        if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 >= 0xA0) || (b == 0xF0 && b1 < 0x90) ||
            (b == 0xF4 && b1 >= 0x90))
            return false;
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzinit();
    std::string affix, dict;
    splitinput(data, size, &affix, &dict);
    guarded([&] {
        CompiledAffix compiled = compilewithmessages("lang.aff", affix);
        LintLog log({});
        lintaffixfile(0, "lang.aff", affix, compiled, &log);
        lintdictionary(1, dict, compiled, &log);
        std::vector<std::string> names = {"lang.aff", "lang.dict"};
        std::string text = log.text(names);
        if (!validutf8(log.json(names)))
            fuzzfail("lint --json wrote invalid UTF-8");
        if (log.count() > 0 && text.empty())
            fuzzfail("findings but no text");
    });
    return 0;
}

// lint on any affix file and dictionary: the input is an affix file, a line
// "%%dictionary%%", and the dictionary. Both renderings of the findings are
// made, and the JSON must be valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/utf8.h"
#include "fuzzcommon.h"
#include "lint/lintaffix.h"
#include "lint/lintcompiler.h"
#include "lint/lintdict.h"

using namespace tabulon;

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

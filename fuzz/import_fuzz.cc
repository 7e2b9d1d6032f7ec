// The Hunspell import on arbitrary bytes (an affix file and a dictionary split at
// the separator line): it may refuse them, but never crash, overrun a buffer or
// leak, and what it accepts has at least one entry and an affix file that the
// compiler reads without a message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "affix/affixfile.h"
#include "base/diag.h"
#include "fuzzcommon.h"
#include "import/importer.h"

using namespace tabulon;

namespace {

class FirstMessage : public Diagnostics {
public:
    void report(const std::string& file, int line, const char* text) override {
        if (first.empty())
            first = file + " line " + std::to_string(line) + ": " + text;
    }
    std::string first;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzinit();
    std::string aff, dic;
    splitinput(data, size, &aff, &dic);
    hunspell::ImportNames names{"xx.aff", "xx.dic", "out/xx.aff", "out/xx.dict"};
    hunspell::ImportLimits limits;
    limits.maxlines = 20000;  // a short input must not take the fuzzer's time on one run
    hunspell::ImportResult result = hunspell::importhunspell(aff, dic, names, nullptr, limits);
    if (!result.ok) {
        if (result.error.empty())
            fuzzfail("an import failed without a message");
        return 0;
    }
    if (result.dictionary.empty())
        fuzzfail("an import succeeded with an empty dictionary");
    std::string path = scratchfile("xx.aff");
    putfile(path, result.affixfile);
    FirstMessage diag;
    int status = guarded([&] {
        AffixData affix;
        compileaffixfile(path, &affix, &diag);
    });
    if (status >= 0 || !diag.first.empty())
        fuzzfail("the imported affix file does not compile silently: " + diag.first);
    return 0;
}

// munch on any affix file and word list: the input is an affix file, a line
// "%%dictionary%%", and the list, read as tabulon-util munch reads it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dict/dictline.h"
#include "fuzzcommon.h"
#include "lint/affixsource.h"
#include "munch/munch.h"

using namespace tabulon;

namespace {

// Drops every message, because arbitrary affix bytes are expected to cause errors; the result of
// compileaffix() alone decides whether the run goes on.
struct Quiet : Diagnostics {
    void report(const std::string&, int, const char*) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzinit();
    std::string affix, list;
    splitinput(data, size, &affix, &list);
    // The status is ignored: a fatal end is an acceptable outcome for arbitrary input.
    guarded([&] {
        Language l;
        std::string err;
        Quiet quiet;
        if (!compileaffix("lang.aff", affix, &l, &err, &quiet))
            return;
        WordSet words;
        for (std::size_t at = 0; at < list.size();) {
            std::size_t end = list.find('\n', at);
            if (end == std::string::npos)
                end = list.size();
            std::string line = list.substr(at, end - at);
            // Steps over the newline. For "ab\ncd", at goes 0, 3, 6, and 6 is past the size of 5,
            // so a last line without a newline also ends the loop.
            at = end + 1;
            // c_str() is read only up to a NUL, so a line holding one would yield a cut word; the
            // test below drops such lines whole, along with empty words and those over 99 bytes.
            std::string word(line.c_str(), wordend(line.c_str(), l.lang.flagmarker));
            if (line.find('\0') == std::string::npos && !word.empty() && word.size() < INPUTWORDLEN)
                words.add(codesof(l.lang, word));
        }
        Munched m = munch(l, words);
        if (m.lines.size() > static_cast<std::size_t>(words.size()))
            fuzzfail("munch made more lines than there are words");
    });
    return 0;
}

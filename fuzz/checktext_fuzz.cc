// check of a text: any bytes as the text, split into words and each checked
// against a hash file with compound words on, as tabulon-util check -f does.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compile/driver.h"
#include "fuzzcommon.h"
#include "spell/acceptance.h"
#include "spell/textsplit.h"

using namespace tabulon;

namespace {

const char dictionary[] = "sun/S\nflower/DS\nbook\ncase/DS\nParis\nNASA\nMcDonald\ncaf\303\251/S\nre\nun\n";

// The hash file of the fixed affix file, compound words on, built once.
const HashFile& hashfile() {
    static std::unique_ptr<HashFile> f = [] {
        std::string affix = fixedaffix;
        affix.replace(affix.find("compoundwords off"), 17, "compoundwords on");
        putfile(scratchfile("lang.aff"), affix);
        putfile(scratchfile("words.txt"), dictionary);
        std::vector<std::string> args = {"tabulon", "-s", scratchfile("words.txt"), scratchfile("lang.aff"),
                                         scratchfile("out.hash")};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        guarded([&] { tabulonmain(static_cast<int>(args.size()), argv.data()); });
        auto out = std::make_unique<HashFile>();
        std::string err;
        if (!out->loadbytes(getfile(scratchfile("out.hash")), &err))
            fuzzfail("the fixed hash file does not load: " + err);
        return out;
    }();
    return *f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzinit();
    static Checker checker(hashfile());
    std::string text(reinterpret_cast<const char*>(data), size);
    for (int type : {CANONICAL, 1}) {
        WordSplitter splitter(checker.lang(), type);
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find('\n', at);
            if (end == std::string::npos)
                end = text.size();
            std::string line = text.substr(at, end - at);
            at = end + 1;
            splitter.split(line, [&](const TextWord& w) {
                Derivation how;
                bool one = checker.accepts(w.codes, w.n, &how);
                Verdict v = checker.check(Codes(w.codes, w.codes + w.n));
                if (one && !v.accepted)
                    fuzzfail("a word accepted alone is refused whole");
            });
        }
    }
    return 0;
}

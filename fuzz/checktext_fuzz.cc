// check of a text: any bytes as the text, read into words by the tokenizer and
// checked against a hash file with compound words on, as tabulon-util check -f
// and the pipe do. The words must lie in order inside their line, check() must
// refuse exactly the words that words() calls refused, and a line read again
// (its words' verdicts now cached) must get the same verdicts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compile/driver.h"
#include "fuzzcommon.h"
#include "spell/acceptance.h"
#include "spell/tokenizer.h"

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

namespace {

// Each word of `line` and its verdict, as "offset:bytes:accepted;".
std::string verdicts(TextChecker& t, const std::string& line) {
    std::string out;
    std::size_t last = 0;
    t.words(line, [&](const CheckedWord& w) {
        if (w.span.bytes == 0 || w.span.offset < last || w.span.offset + w.span.bytes > line.size())
            fuzzfail("a word out of order or outside its line");
        last = w.span.offset + w.span.bytes;
        for (const TextSpan& p : t.hyphenparts(w)) {
            if (p.offset < w.span.offset || p.offset + p.bytes > last)
                fuzzfail("a hyphen part outside its word");
        }
        out += std::to_string(w.span.offset) + ":" + std::to_string(w.span.bytes) + (w.accepted ? ":1;" : ":0;");
    });
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzinit();
    static Checker checker(hashfile());
    std::string text(reinterpret_cast<const char*>(data), size);
    for (int type : {CANONICAL, 1}) {
        TextChecker t(checker);
        std::string why;
        if (!t.open(type, "", &why))
            fuzzfail("the fixed hash file's words cannot be read: " + why);
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find('\n', at);
            if (end == std::string::npos)
                end = text.size();
            std::string line = text.substr(at, end - at);
            at = end + 1;
            std::string first = verdicts(t, line);
            std::string refused, expected;
            t.check(line, [&](const TextSpan& w) {
                refused += std::to_string(w.offset) + ":" + std::to_string(w.bytes) + ":0;";
            });
            for (std::size_t k = 0; k < first.size();) {
                std::size_t semi = first.find(';', k);
                if (first.compare(semi - 1, 1, "0") == 0)
                    expected += first.substr(k, semi + 1 - k);
                k = semi + 1;
            }
            if (refused != expected)
                fuzzfail("check() and words() disagree on " + line);
            if (verdicts(t, line) != first)
                fuzzfail("a line read again gets other verdicts: " + line);
        }
    }
    return 0;
}

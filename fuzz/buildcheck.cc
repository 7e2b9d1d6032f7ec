#include "buildcheck.h"

#include <set>
#include <string>
#include <vector>

#include "compile/driver.h"
#include "format/coding.h"
#include "fuzzcommon.h"
#include "hashdump.h"
#include "lang/langtable.h"

using namespace tabulon;

namespace {

// What a run may leave in the scratch directory besides its two inputs.
const std::set<std::string> allowednames = {
    "lang.aff", "words.txt", "words.txt.cnt", "words.txt.stat", "out.hash",
};

void checkleftovers(bool built) {
    for (const std::string& name : scratchnames()) {
        if (allowednames.count(name) == 0)
            fuzzfail("the run left the file " + name);
    }
    if (!built && fileexists(scratchfile("out.hash")))
        fuzzfail("a failed run left a hash file");
}

// Words are placed by their stored capitals run through uppermap once more, and
// looked up by the same map: that agrees only when capitals map to themselves.
// A table where a letter's capital has a capital of its own (wordchars pairing
// " " with "A" and "A" with "H") is no case mapping, and its placement is not
// checked here.
bool propercasemap(const LangTable& lang) {
    for (int c = 0; c < NCODES; c++) {
        uint16_t u = lang.uppermap[c];
        if (u < NCODES && lang.uppermap[u] != u)
            return false;
    }
    return true;
}

void checkhashfile() {
    std::string path = scratchfile("out.hash");
    if (!fileexists(path))
        fuzzfail("a successful run wrote no hash file");
    std::string bytes = getfile(path);
    if (bytes.size() < HEADERSIZE)
        fuzzfail("the hash file is shorter than its header");
    // The header is the run's language table.
    LangTable lang;
    decodeheader(&lang, reinterpret_cast<const uint8_t*>(bytes.data()));
    if (!propercasemap(lang))
        return;
    hashdump d = dumphashfile(bytes);
    if (!d.problems.empty())
        fuzzfail("hash file: " + d.problems.front());
}

}  // namespace

void buildandcheck(const std::string& affix, const std::string& dict) {
    clearscratch();
    putfile(scratchfile("lang.aff"), affix);
    putfile(scratchfile("words.txt"), dict);
    std::string d = scratchfile("words.txt");
    std::string a = scratchfile("lang.aff");
    std::string h = scratchfile("out.hash");
    std::vector<std::string> args = {"tabulon", "-s", d, a, h};
    std::vector<char*> argv;
    for (std::string& s : args)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    int status = 1;
    int fatal = guarded([&] { status = tabulonmain(static_cast<int>(args.size()), argv.data()); });
    bool built = fatal < 0 && status == 0;
    checkleftovers(built);
    if (built)
        checkhashfile();
}

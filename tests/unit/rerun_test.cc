// One process that runs the compiler many times (as the fuzz targets and the
// coming tools do) must get the same hash file as a fresh process, whatever the
// run before it did: a run's state lives in its own objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "run.h"

using namespace tabulon;

namespace {

struct Inputs {
    const char* affix;
    const char* dict;
};

const char PLAINAFFIX[] = "wordchars [a-z] [A-Z]\nsuffixes\nflag S:\n  . > S\n";

// Each earlier run leaves different state behind: string types, string characters,
// rules in both sections, a parse error, an overflow in compaction.
const Inputs earlier[] = {
    {"wordchars [a-z] [A-Z]\nstringchar \"\\303\\251\" \"\\303\\211\"\n"
     "altstringtype \"tex\" \"TeX\" \".tex\"\naltstringchar \\\\'e \"\\303\\251\"\n"
     "prefixes\nflag *U:\n  . > UN\nsuffixes\nflag *S:\n  . > S\n",
     "caf\303\251/S\nunder/U\n"},
    {"flagmarker +\ncompoundwords on\nallaffixes on\ndefstringtype \"list\" \".txt\"\n"
     "wordchars [a-z] [A-Z]\nboundarychars [-]\nsuffixes\nflag S:\n  Y > -Y,IES\n",
     "city+S\n"},
    {"wordchars [a-z] [A-Z]\nsuffixes\nflag S\n  . > \n", "cat\n"},  // parse error
    {PLAINAFFIX, "cat\ndog\nemu\nowl\n"},
};

// Runs that succeed, each checked after every earlier run.
const Inputs final[] = {
    {PLAINAFFIX, "cat/S\nCat\nMcDonald\ndog\n"},
    earlier[0],
    earlier[1],
};

class RerunTest : public TabulonTest {
protected:
    // Builds in this process; returns the hash file, or "" when the run failed.
    std::string buildhere(const Inputs& in) {
        dir.write("lang.aff", in.affix);
        dir.write("words.txt", in.dict);
        testing::internal::CaptureStderr();
        int status = runmain({"-s", dir.file("words.txt"), dir.file("lang.aff"), dir.file("out.hash")});
        testing::internal::GetCapturedStderr();
        std::string hash = status == 0 && dir.exists("out.hash") ? dir.read("out.hash") : "";
        for (const char* f : {"out.hash", "words.txt.cnt", "words.txt.stat"})
            std::remove(dir.file(f).c_str());
        return hash;
    }

    TempDir dir;
};

}  // namespace

TEST_F(RerunTest, EveryRunAfterAnotherMatchesAFreshProcess) {
    for (const Inputs& f : final) {
        std::string expected = hashfileof(f.affix, f.dict);
        for (std::size_t i = 0; i < std::size(earlier); i++) {
            buildhere(earlier[i]);
            EXPECT_TRUE(buildhere(f) == expected) << "final run " << (&f - final) << " after earlier run " << i;
        }
    }
}

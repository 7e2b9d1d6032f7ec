// A dictionary whose spellings pass what the store's 32-bit offsets address ends
// the run with a message, in build and combine mode, and leaves no hash file: it
// never wraps into a table that holds other words. The limit is lowered here, as
// four gigabytes of spellings would make a slow test.
#include <cstdio>
#include <string>
#include <vector>

#include "fixture.h"
#include "run.h"

using namespace tabulon;

namespace {

const char affixfile[] =
    "wordchars [a-z] [A-Z]\n"
    "suffixes\n"
    "flag *S:\n"
    "    >   S\n";

// 1,000 lines of words of 6 to 9 bytes, some repeated in other capitals: each
// stored spelling takes its bytes and a NUL, a variant's head a copy of its own.
std::string dictionary() {
    std::string out;
    for (int i = 0; i < 1000; i++) {
        std::string w = "w" + std::to_string(100000 + i * 7);
        out += w + (i % 3 == 0 ? "/S\n" : "\n");
        if (i % 10 == 0)
            out += "W" + w.substr(1) + "\n";
    }
    return out;
}

class StoreLimitsTest : public TabulonTest {
protected:
    void SetUp() override {
        TabulonTest::SetUp();
        dir.write("lang.aff", affixfile);
        dir.write("words", dictionary());
    }

    struct Outcome {
        int status;
        std::string out, err;
    };
    Outcome build(uint64_t spellingbytes) {
        StoreLimits limits;
        limits.spellingbytes = spellingbytes;
        std::remove(dir.file("out.hash").c_str());
        return run({"-s", dir.file("words"), dir.file("lang.aff"), dir.file("out.hash")}, limits);
    }
    Outcome combine(uint64_t spellingbytes) {
        StoreLimits limits;
        limits.spellingbytes = spellingbytes;
        StdinFrom in(dir.file("words"));
        return run({"-s", "-c", "1500", dir.file("lang.aff")}, limits);
    }
    Outcome run(std::vector<std::string> args, const StoreLimits& limits) {
        Outcome o;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        o.status = runwithstorelimits(std::move(args), limits);
        std::fflush(stdout);
        o.out = testing::internal::GetCapturedStdout();
        o.err = testing::internal::GetCapturedStderr();
        return o;
    }

    TempDir dir;
};

const std::string toomany =
    "The spellings of the dictionary take more than 4000 bytes, more than a table can address\n";

}  // namespace

TEST_F(StoreLimitsTest, SpellingsPastTheLimitEndTheRun) {
    Outcome full = build(StoreLimits{}.spellingbytes);
    ASSERT_EQ(full.status, 0) << full.err;
    std::string hashfile = dir.read("out.hash");
    ASSERT_FALSE(hashfile.empty());

    Outcome cut = build(4000);
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.err, toomany);
    EXPECT_FALSE(dir.exists("out.hash"));

    // A limit with room for every spelling changes nothing.
    Outcome roomy = build(100000);
    EXPECT_EQ(roomy.status, 0) << roomy.err;
    EXPECT_EQ(dir.read("out.hash"), hashfile);
}

TEST_F(StoreLimitsTest, CombineModeEndsTheSameWay) {
    Outcome full = combine(StoreLimits{}.spellingbytes);
    ASSERT_EQ(full.status, 0) << full.err;
    ASSERT_FALSE(full.out.empty());
    Outcome cut = combine(4000);
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.err, toomany);
    EXPECT_EQ(combine(100000).out, full.out);
}

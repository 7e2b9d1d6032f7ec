// The benchmark's worst case: a dictionary whose words all share one home slot.
// The binary indexes that chain; what it writes must be what the plain walk along
// the chain gives, which this process computes with the index switched off.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "fixture.h"
#include "gen.h"
#include "lang/ichar.h"
#include "lang/langtable.h"
#include "lang/wordhash.h"
#include "run.h"

using namespace tabulon;

namespace {

constexpr std::size_t WORDS = 5000;

class CollideE2E : public LettersTest {
protected:
    void SetUp() override {
        LettersTest::SetUp();
        words = collidingdict(WORDS, 777);
        std::string dict;
        for (const auto& w : words)
            dict += w + "\n";
        for (const TempDir* d : {&binarydir, &walkdir}) {
            d->write("dict", dict);
            d->write("bench.aff", benchaffixfile());
        }
    }

    // The whole program in this process, on the plain walk.
    int plainwalk(std::vector<std::string> args) { return runwithlimit(std::move(args), -1); }

    std::vector<std::string> words;
    TempDir binarydir, walkdir;
};

}  // namespace

TEST_F(CollideE2E, TheWordsShareOneSlot) {
    // The letters' case pairs are the bench affix file's case map.
    std::set<int> slots;
    for (const auto& w : words)
        slots.insert(wordhash(lang, IcharWord(lang, w.c_str()).codes(), static_cast<int32_t>(WORDS)));
    EXPECT_EQ(slots.size(), 1u);
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), WORDS);
}

TEST_F(CollideE2E, BuildWritesWhatThePlainWalkWrites) {
    RunResult r = runtabulon(binarydir.path(), {"dict", "bench.aff", "out.hash"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string walkdict = walkdir.file("dict");
    ASSERT_EQ(plainwalk({walkdict, walkdir.file("bench.aff"), walkdir.file("out.hash")}), 0);
    EXPECT_EQ(binarydir.read("dict.cnt"), std::to_string(WORDS) + "\n");
    for (const char* name : {"out.hash", "dict.stat", "dict.cnt"})
        EXPECT_TRUE(binarydir.read(name) == walkdir.read(name)) << name;
    // One chain holds every word.
    EXPECT_EQ(binarydir.read("dict.stat").rfind("1:\t1\t1\t"), 0u);
}

TEST_F(CollideE2E, CombinePrintsWhatThePlainWalkPrints) {
    RunOptions in;
    in.input = binarydir.read("dict");
    RunResult r = runtabulon(binarydir.path(), {"-s", "-c", std::to_string(WORDS), "bench.aff"}, in);
    ASSERT_EQ(r.status, 0) << r.err;

    int status = -1;
    std::string out;
    {
        StdinFrom walkin(walkdir.file("dict"));
        testing::internal::CaptureStdout();
        status = plainwalk({"-s", "-c", std::to_string(WORDS), walkdir.file("bench.aff")});
        std::fflush(stdout);
        out = testing::internal::GetCapturedStdout();
    }

    EXPECT_EQ(status, 0);
    EXPECT_EQ(r.out.size(), in.input.size());
    EXPECT_TRUE(r.out == out);
}

// Combine mode prints the flags of every dictionary line: a group head that was a
// line of the dictionary itself (an all-capitals entry that a variant joined) is
// printed as a line of its own, before the variants; a head made for the group
// prints nothing. The hash file stays as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hashdump.h"
#include "run.h"

namespace {

const char AFFIX[] =
    "wordchars [a-z] [A-Z]\nsuffixes\nflag A:\n  . > A\nflag B:\n  . > B\nflag M:\n  . > M\n"
    "flag S:\n  . > S\nflag Y:\n  . > Y\n";

struct Row {
    const char* what;
    const char* dict;
    const char* out;  // combine mode with one slot: groups in the order of the input
};

const Row rows[] = {
    {"an all-capitals line that became the head", "NASA/A\nnasa/B\n", "NASA/AB\nnasa/B\n"},
    {"the same line again becomes a variant", "NASA/A\nnasa/B\nNASA/A\n", "NASA/AB\nNASA/A\nnasa/B\n"},
    {"a mixed-case variant joins the line", "NASA/A\nNaSa/B\n", "NASA/AB\nNaSa/B\n"},
    {"a variant without flags", "NASA/S\nnasa\n", "NASA/S\nnasa\n"},
    {"a lowercase line that covers the capitals takes their place", "NASA\nnasa/B\n", "nasa/B\n"},
    {"a sorted word list", "AARDVARKS/AY\naardvarks/M\nabbey/S\n", "AARDVARKS/AMY\naardvarks/M\nabbey/S\n"},
    {"two words in one chain", "ESA/A\nesa/B\nNASA/S\nnasa/M\n", "ESA/AB\nesa/B\nNASA/MS\nnasa/M\n"},
    {"a head made for two variants prints nothing", "Hello/A\nhello/B\n", "hello/B\nHello/A\n"},
    {"a head made for a mixed-case word prints nothing", "McDonald/S\n", "McDonald/S\n"},
    {"a mixed-case word that replaced an all-capitals line", "NASA/A\nNaSa/AB\n", "NaSa/AB\n"},
    {"a lone all-capitals line", "NASA/A\n", "NASA/A\n"},
    {"an all-capitals line absorbed by a lowercase one", "nasa/A\nNASA\n", "nasa/A\n"},
};

}  // namespace

TEST(CombineHeadE2E, HeadThatWasALinePrintsItsFlags) {
    TempDir dir;
    dir.write("lang.aff", AFFIX);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        RunOptions in;
        in.input = r.dict;
        RunResult result = runtabulon(dir.path(), {"-s", "-c", "1", "lang.aff"}, in);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, r.out);
    }
}

TEST(CombineHeadE2E, HashFileKeepsItsEntryFlags) {
    // What marks a head that was a line stays in memory: every stored status byte
    // keeps the bits a hash file may hold, and heads read as they always did.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TempDir dir;
        dir.write("lang.aff", AFFIX);
        dir.write("words.txt", r.dict);
        RunResult result = runtabulon(dir.path(), {"-s", "words.txt", "lang.aff", "out.hash"});
        ASSERT_EQ(result.status, 0) << result.err;
        hashdump d = dumphashfile(dir.read("out.hash"));
        EXPECT_EQ(d.problems, std::vector<std::string>{});
    }
}

#include "dict/combineout.h"

#include <cstdio>
#include <string>
#include <vector>

#include "fixture.h"
#include "tablebuilder.h"

using namespace tabulon;

class CombineoutTest : public LettersTest {
protected:
    std::string printtable(const std::vector<chaindef>& chains, int size = 3) {
        table = buildtable(size, chains);
        testing::internal::CaptureStdout();
        combineout(lang, *table, stdout);
        std::fflush(stdout);
        return testing::internal::GetCapturedStdout();
    }
    std::unique_ptr<EntryStore> table;
};

// Groups as merging leaves them, each alone in slot 1, and the lines they print.
TEST_F(CombineoutTest, GroupsPrintAsDictionaryLines) {
    struct {
        const char* name;
        group g;
        const char* expected;
    } cases[] = {
        {"lone entry, flags in ascending order behind one marker", lone("HELLO", CAP_ANY, "BA"), "hello/AB\n"},
        {"lone entry without flags", lone("HELLO", CAP_ANY), "hello\n"},
        {"lone initial capital", lone("HELLO", CAP_INITIAL, "S"), "Hello/S\n"},
        {"lone all capitals", lone("NASA", CAP_ALL, "M"), "NASA/M\n"},
        {"variants newest first; the head prints nothing",
         {{"HELLO", CAP_ALL, "AB"}, {nullptr, CAP_ANY, "B"}, {nullptr, CAP_INITIAL, "A"}},
         "hello/B\nHello/A\n"},
        {"mixed case prints its own spelling", {{"MCDONALD", CAP_ALL, ""}, {"McDonald", CAP_MIXED, ""}}, "McDonald\n"},
        // A head that was a dictionary line is marked so by merging; unmarked, it
        // stands for no line.
        {"a head without a line of its own", {{"NASA", CAP_ALL, "AB"}, {nullptr, CAP_ANY, "B"}}, "nasa/B\n"},
        {"an all-capitals variant prints in capitals",
         {{"NASA", CAP_ALL, "AB"}, {nullptr, CAP_ALL, "B"}, {"NaSa", CAP_MIXED, "A"}},
         "NASA/B\nNaSa/A\n"},
        {"empty spelling with flags", lone("", CAP_ALL, "AB"), "/AB\n"},
        {"empty spelling without flags", lone("", CAP_ALL), "\n"},
        {"a flag equal to the marker", lone("WORD", CAP_ANY, "A/"), "word//A\n"},
        {"the lowest and highest flag codes", lone("X", CAP_ANY, std::string("\x7f\x01", 2)), "x/\x01\x7f\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printtable({{1, {c.g}}}), c.expected) << c.name;
}

TEST_F(CombineoutTest, MarkerIsTheLanguageTablesOwn) {
    lang.flagmarker = '+';
    EXPECT_EQ(printtable({{0, {lone("HELLO", CAP_ANY, "AB")}}}), "hello+AB\n");
}

// Groups print in slot order and, within a slot, in chain order; the walk skips
// the variants of a group to reach the next head of the chain.
TEST_F(CombineoutTest, WholeTableInSlotAndChainOrder) {
    group hello = {{"HELLO", CAP_ALL, "AB"}, {nullptr, CAP_ANY, "B"}, {nullptr, CAP_INITIAL, "A"}};
    std::string out =
        printtable({{3, {lone("ZEBRA", CAP_ANY)}}, {1, {lone("CAT", CAP_ANY, "S"), hello, lone("DOG", CAP_ANY)}}}, 5);
    EXPECT_EQ(out, "cat/S\nhello/B\nHello/A\ndog\nzebra\n");
}

TEST_F(CombineoutTest, InitialStringCharacterPrintsItsUppercaseSpelling) {
    // Spellings registered in sorted order: the uppercase one sorts first.
    int upper = appendstringchar(&lang, "\xc3\x89", 0, 1);
    int lower = appendstringchar(&lang, "\xc3\xa9", 1, 0);
    lang.uppermap[lower] = static_cast<ichar>(upper);
    lang.lowermap[upper] = static_cast<ichar>(lower);
    EXPECT_EQ(printtable({{0,
                           {lone("\xc3\x89"
                                 "CLAIR",
                                 CAP_INITIAL, "S")}}}),
              "\xc3\x89"
              "clair/S\n");
    EXPECT_EQ(printtable({{0, {lone("CAF\xc3\x89", CAP_ANY)}}}), "caf\xc3\xa9\n");
}

// w is mapped in place: a member's mapping applies to what the member before it
// left. With the pairs b/A and c/b, lowering "A" once gives b and twice gives c.
TEST_F(CombineoutTest, EachMemberMapsTheFormTheOneBeforeLeft) {
    lang.lowermap[int{'A'}] = 'b';
    lang.lowermap[int{'b'}] = 'c';
    group g = {{"A", CAP_ALL, ""}, {nullptr, CAP_ANY, "X"}, {nullptr, CAP_ANY, "Y"}};
    EXPECT_EQ(printtable({{0, {g}}}), "b/X\nc/Y\n");
}

TEST_F(CombineoutTest, OnlyKeepPrintsKeptMembers) {
    group some = {{"HELLO", CAP_ALL, "AB", true}, {nullptr, CAP_ANY, "B"}, {nullptr, CAP_INITIAL, "A", true}};
    group none = {{"HELLO", CAP_ALL, "AB"}, {nullptr, CAP_ANY, "B"}};
    struct {
        group g;
        const char* expected;
    } cases[] = {{some, "Hello/A\n"}, {none, ""}};
    for (const auto& c : cases) {
        table = buildtable(1, {{0, {c.g}}});
        std::FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        TextOut(lang, *table, f).toutent(&table->slots()[0], true);
        std::rewind(f);
        char buf[64] = {};
        std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
        std::fclose(f);
        EXPECT_EQ(std::string(buf, n), c.expected);
    }
}

// A line longer than any dictionary line is written in pieces, the marker once.
TEST_F(CombineoutTest, LongWordsAndFlagsAfterTheMarker) {
    std::string word(LINEPIECE + 10, 'Q');
    std::string expected(LINEPIECE + 10, 'q');
    EXPECT_EQ(printtable({{0, {lone(word.c_str(), CAP_ANY, "BA")}}}), expected + "/AB\n");
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    EntryStore store;
    TextOut out(lang, store, f);
    WordEntry e{};
    setflags(&e, "Z");
    out.toutword("x", &e);
    out.flagout('Y');
    std::fputc('\n', f);
    out.toutword("w", &e);
    std::rewind(f);
    char buf[64] = {};
    std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    EXPECT_EQ(std::string(buf, n), "x/Z\nY\nw/Z\n");
}

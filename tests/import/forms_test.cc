// The import's work lists: the hash index over an entry's forms, the reusable form list, and
// the dictionary writer's order, repeats and examples, with the spelling test it asks of lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "import/alphabet.h"
#include "import/dictwriter.h"
#include "import/formindex.h"
#include "import/formlist.h"

using namespace tabulon;

using namespace tabulon::hunspell;

namespace {

// Position means the place in the list passed to build. For b, a, b, b, a the index counts 2
// distinct forms and gives 0 for b and 1 for a, so a later repeat never moves a form from its
// first place.
TEST(FormIndex, FindsTheFirstPositionOfEachFormAndCountsThemOnce) {
    struct Case {
        std::vector<ustring> forms;
        size_t distinct;
        std::vector<std::pair<ustring, size_t>> finds;  // word, position (npos: absent)
    };
    // The first case shows that an empty index finds nothing, not even the empty word, and the
    // last that an empty form is found like the others, at 0. The words wor and worksx stop short
    // of a form or run past one, so a match has to cover the whole word.
    const Case cases[] = {
        {{}, 0, {{U"a", FormIndex::npos}, {U"", FormIndex::npos}}},
        {{U"work", U"works", U"rework"},
         3,
         {{U"works", 1}, {U"rework", 2}, {U"wor", FormIndex::npos}, {U"worksx", FormIndex::npos}}},
        {{U"b", U"a", U"b", U"b", U"a"}, 2, {{U"b", 0}, {U"a", 1}, {U"c", FormIndex::npos}}},
        {{U"", U"x"}, 2, {{U"", 0}, {U"x", 1}}},
    };
    FormIndex index;  // one index built again for each case, as the converter does
    for (const Case& c : cases) {
        // A build has to forget the forms of the build before: the second case leaves 3 forms
        // behind, and the third must still count 2, not 5.
        index.build(c.forms);
        EXPECT_EQ(index.distinct(), c.distinct) << c.forms.size();
        for (const auto& [w, at] : c.finds) {
            EXPECT_EQ(index.find(w), at);
            EXPECT_EQ(index.has(w), at != FormIndex::npos);
        }
    }
}

TEST(FormIndex, HoldsManyFormsThatShareTheirBeginning) {
    // The list runs from cantaraa to cantarzz, 26 * 26 = 676 forms that differ in their last two
    // letters only, so a hash or comparison that looked at the beginning alone would mix them up.
    std::vector<ustring> forms;
    for (char32_t a = U'a'; a <= U'z'; ++a) {
        for (char32_t b = U'a'; b <= U'z'; ++b)
            forms.push_back(ustring(U"cantar") + a + b);
    }
    // Place 100 is row 3, column 22, which is cantardw. Its copy lands at 676 and must leave the
    // distinct count at 676.
    forms.push_back(forms[100]);  // a repeat
    FormIndex index;
    index.build(forms);
    EXPECT_EQ(index.distinct(), 26u * 26u);
    // The loop stops before the last element, the repeat, since find gives 100 for it and not its
    // own place.
    for (size_t k = 0; k + 1 < forms.size(); ++k)
        ASSERT_EQ(index.find(forms[k]), k);
    EXPECT_EQ(index.find(U"cantar"), FormIndex::npos);
    EXPECT_EQ(index.find(U"cantarzzz"), FormIndex::npos);
}

// next() hands out a form for the caller to assign, and clear() starts the count again. Whatever
// the list keeps for reuse, size, indexing and iteration may show only the forms taken since the
// last clear, so two must not turn up behind three.
TEST(FormList, KeepsTheFormsOfEachUseApart) {
    FormList list;
    list.next() = U"one";
    list.next() = U"two";
    ASSERT_EQ(list.size(), 2u);
    list.clear();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.begin(), list.end());
    list.next() = U"three";
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], U"three");
    EXPECT_EQ(std::vector<ustring>(list.begin(), list.end()), std::vector<ustring>{U"three"});
}

// An alphabet of the ASCII letters in UTF-8 with the apostrophe, and two control characters
// that sort below every letter.
Alphabet testalphabet() {
    CaseMap cases;
    Charset utf8;
    utf8.open("UTF-8");
    AlphabetInput in;
    in.source = &utf8;
    for (char32_t c = U'a'; c <= U'z'; ++c) {
        in.used.insert(c);
        // In ASCII a capital lies 32 below its small letter: a is 97 and A is 65.
        in.used.insert(c - 32);
    }
    for (char32_t c : {U'\'', U'\x01', U'\x02'})
        in.used.insert(c);
    Alphabet abc;
    std::string why;
    // The function returns a value, so ASSERT_TRUE, which returns nothing on failure, would not
    // compile here. A failed plan is reported and the test goes on.
    EXPECT_TRUE(abc.plan(in, cases, why)) << why;
    return abc;
}

// These are the flags that have a byte in the output. A flag missing here, such as Z in the cases
// below, cannot be written and is left off its line.
const std::map<Flag, unsigned char> testbytes = {{'A', 'A'}, {'B', 'B'}, {'C', 'C'}};

// Runs the writer with the shared alphabet, which is planned once, on the first call. The lines
// come by value, so the caller's lists stay as they were. unordered is the index where the
// unordered part of the lines begins, and the default lies past every index, so that there is no
// such part.
std::string written(std::vector<OutLine> lines, DictStats& stats, size_t unordered = SIZE_MAX) {
    static const Alphabet abc = testalphabet();
    return writedictionary(lines, abc, testbytes, '/', stats, unordered);
}

TEST(Alphabet, SpelledByClassAsSpellingOfSays) {
    const Alphabet abc = testalphabet();
    // The literals with a control character are split because a hex escape takes in every hex
    // digit after it: without the split, \x01 and B would be read as the one character \x1B.
    const ustring words[] = {U"",
                             U"word",
                             U"Word",
                             U"WORD",
                             U"wORD",
                             U"WoRd",
                             U"'tis",
                             U"'Tis",
                             U"'TIS",
                             U"o'Neil",
                             U"O'Neil",
                             U"O'NEIL",
                             U"x",
                             U"X",
                             U"'",
                             U"a\x01"
                             U"B",
                             U"A\x01"
                             U"b"};
    for (const ustring& w : words) {
        CapClass cls = capclassof(w, abc);
        // Rebuilds the word from its class alone: all capitals first, then the spelling of the
        // class, so Word goes through WORD back to Word. A mixed word has no such rule and stands
        // for itself. spelledbyclass must answer true exactly when the rebuilt word equals the
        // given one.
        ustring made = cls == CAP_MIXED ? w : abc.upper(w);
        spellinclass(made, cls, abc);
        EXPECT_EQ(spelledbyclass(w, abc), made == w) << abc.spell(w);
    }
    // Two fixed answers, one of each kind, so that the test does not rest only on two computations
    // agreeing with each other.
    EXPECT_FALSE(spelledbyclass(ustring(U"'Tis"), abc));  // it reads as 'tis
    EXPECT_TRUE(spelledbyclass(ustring(U"Word"), abc));
}

TEST(DictionaryWriter, SortsByCapitalsThenSpellingThenMoreFlagsFirst) {
    struct Case {
        const char* name;
        std::vector<OutLine> lines;
        std::string text;
        // Not every line that goes counts here. In more_flags_first_and_the_bare_word_dropped two
        // of the five lines are missing from the text, yet only one is a duplicate. The next test
        // checks the count of covered lines.
        long duplicates;
    };
    const Case cases[] = {
        {"capitals_before_spelling",
         {{U"bat", {}}, {U"Bat", {'A'}}, {U"BAT", {'B'}}, {U"ant", {}}},
         "ant\nBAT/B\nBat/A\nbat\n",
         0},
        {"a_word_before_its_continuations",
         {{U"abc", {}}, {U"ab", {}}, {U"abd", {}}, {U"a", {}}},
         "a\nab\nabc\nabd\n",
         0},
        {"control_bytes_below_letters",
         {{U"ab", {}},
          {U"a\x02"
           U"b",
           {}},
          {U"a\x01"
           U"b",
           {}},
          {U"a", {}}},
         "a\na\x01"
         "b\na\x02"
         "b\nab\n",
         0},
        // Work/C keeps the lines of work apart from the head; work/A, which work/AB covers, goes.
        {"more_flags_first_and_the_bare_word_dropped",
         {{U"work", {}}, {U"work", {'A'}}, {U"work", {'A', 'B'}}, {U"work", {'B'}}, {U"Work", {'C'}}},
         "Work/C\nwork/B\nwork/AB\n",
         1},
        {"repeats_dropped", {{U"ox", {'C'}}, {U"ox", {'C'}}, {U"ox", {}}, {U"ox", {}}}, "ox/C\n", 3},
        {"flags_without_a_byte_left_off", {{U"cat", {'A', 'Z'}}, {U"cat", {'A'}}}, "cat/A\n", 1},
    };
    for (const Case& c : cases) {
        DictStats stats;
        EXPECT_EQ(written(c.lines, stats), c.text) << c.name;
        EXPECT_EQ(stats.duplicates, c.duplicates) << c.name;
        // stats.lines counts the lines written, not those given: repeats_dropped passes in four,
        // loses three as duplicates and must report 1.
        EXPECT_EQ(stats.lines, static_cast<long>(std::count(c.text.begin(), c.text.end(), '\n'))) << c.name;
    }
}

TEST(DictionaryWriter, LeavesOutTheLinesWhoseWordTheCompilerGetsWithoutThem) {
    struct Case {
        const char* name;
        std::vector<OutLine> lines;
        std::string text;
        long covered;
    };
    // A capitalized line goes only when the flags it has are all on the line that gives its word:
    // Cat/A goes beside cat/AB, while NASA/B stays beside nasa/A, which lacks B. A mixed spelling
    // gives its capitals, so iPod makes IPOD needless, but ipod does not give iPod.
    const Case cases[] = {
        {"capitals_given_by_lower_case", {{U"NASA", {}}, {U"nasa", {'A'}}}, "nasa/A\n", 1},
        {"initial_given_by_lower_case", {{U"Cat", {'A'}}, {U"cat", {'A', 'B'}}}, "cat/AB\n", 1},
        {"capitals_with_a_flag_more_stay", {{U"NASA", {'B'}}, {U"nasa", {'A'}}}, "NASA/B\nnasa/A\n", 0},
        {"fewer_flags_after_more", {{U"Cat", {'C'}}, {U"cat", {'A', 'B'}}, {U"cat", {'A'}}},
         "Cat/C\ncat/AB\n", 1},
        // cat/B comes first and gives the head in capitals its flag, not cat/AB's: without it the
        // capitals would take A with C too.
        {"narrower_first_line_gives_the_head", {{U"Cat", {'C'}}, {U"cat", {'B'}}, {U"cat", {'A', 'B'}}},
         "Cat/C\ncat/B\ncat/AB\n", 0},
        {"mixed_case_stands_for_itself_only", {{U"iPod", {}}, {U"ipod", {'A'}}}, "iPod\nipod/A\n", 0},
        {"mixed_case_gives_capitals", {{U"IPOD", {}}, {U"iPod", {}}}, "iPod\n", 1},
    };
    for (const Case& c : cases) {
        DictStats stats;
        EXPECT_EQ(written(c.lines, stats), c.text) << c.name;
        EXPECT_EQ(stats.covered, c.covered) << c.name;
    }
}

TEST(DictionaryWriter, UnorderedLinesGiveWhatTheSortedLinesGive) {
    // Words that their class spells otherwise ('Tis reads as 'tis) and words of more than 99
    // bytes give examples; from the unordered part they must be the first in word order.
    const ustring longa(100, U'a'), longb(101, U'b'), longc(100, U'c');
    struct Case {
        const char* name;
        std::vector<OutLine> ordered, tail;  // the tail in word order
    };
    // The ordered part supplies none, some or all three of the examples, so the tail has to fill a
    // list that is empty, begun or full. In no_examples the bare word in the tail repeats word/B
    // of the ordered part, so repeats must be found across the two parts too.
    const Case cases[] = {
        {"examples_only_from_the_tail",
         {{U"word", {'A'}}},
         {{U"'Ais", {}}, {U"'Mis", {}}, {U"'Tis", {}}, {U"'Zis", {}}, {longa, {}}, {longb, {}}, {longc, {}}}},
        {"one_example_before_the_tail",
         {{U"'Qis", {}}, {longc, {}}},
         {{U"'Ais", {}}, {U"'Mis", {}}, {U"'Tis", {}}, {longa, {}}, {longb, {}}}},
        {"enough_examples_before_the_tail",
         {{U"'Xis", {}}, {U"'Yis", {}}, {U"'Wis", {}}},
         {{U"'Ais", {}}, {U"'Bis", {}}}},
        {"no_examples", {{U"word", {'B'}}}, {{U"an", {}}, {U"ant", {}}, {U"word", {}}}},
    };
    for (const Case& c : cases) {
        std::vector<OutLine> sorted = c.ordered;
        sorted.insert(sorted.end(), c.tail.begin(), c.tail.end());
        DictStats want;
        // The reference: the same lines with no part declared unordered. Text and statistics of
        // every run below must equal it.
        const std::string text = written(sorted, want);
        std::vector<OutLine> tail = c.tail;
        // The first pass takes the tail in word order. Each later one applies the same
        // rearrangement again, and a fixed rearrangement, repeated, comes back to its start, so
        // the loop ends.
        do {
            std::vector<OutLine> lines = c.ordered;
            lines.insert(lines.end(), tail.begin(), tail.end());
            DictStats got;
            EXPECT_EQ(written(lines, got, c.ordered.size()), text) << c.name;
            EXPECT_EQ(got.respelled, want.respelled) << c.name;
            EXPECT_EQ(got.respelledexamples, want.respelledexamples) << c.name;
            EXPECT_EQ(got.toolong, want.toolong) << c.name;
            EXPECT_EQ(got.toolongexamples, want.toolongexamples) << c.name;
            EXPECT_EQ(got.duplicates, want.duplicates) << c.name;
            EXPECT_EQ(got.lines, want.lines) << c.name;
            // Turn the tail around by one, then swap its first two: every order of a short tail
            // and a sample of a long one.
            std::rotate(tail.begin(), tail.begin() + 1, tail.end());
            if (tail.size() > 1)
                std::swap(tail[0], tail[1]);
        } while (!std::equal(tail.begin(), tail.end(), c.tail.begin(), c.tail.end(),
                             [](const OutLine& a, const OutLine& b) { return a.word == b.word; }) &&
                 tail.size() > 1);
    }
    // The examples of the first case, as the report shows them.
    DictStats stats;
    std::vector<OutLine> lines = cases[0].ordered;
    // The tail goes in backwards, so 'Zis comes first and has to give way. All four words are
    // counted, but the examples stop at three, the first in word order.
    lines.insert(lines.end(), cases[0].tail.rbegin(), cases[0].tail.rend());
    written(lines, stats, cases[0].ordered.size());
    EXPECT_EQ(stats.respelled, 4);
    EXPECT_EQ(stats.respelledexamples, "'Ais, 'Mis, 'Tis");
    EXPECT_EQ(stats.toolong, 3);
    EXPECT_EQ(stats.toolongexamples,
              (std::vector<std::string>{std::string(100, 'a'), std::string(101, 'b'), std::string(100, 'c')}));
}

}  // namespace

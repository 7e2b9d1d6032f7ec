/*
 * Calls the actions behind the affix file's statements directly, without parsing any text, and
 * checks what they leave in the lang table and in affix.stringtypes as well as the messages they
 * print. Arguments are heap strings and sets that the tests hand over and, except after a failed
 * allocation, do not free; a set that an action returns is freed by the test. Order matters in the
 * set-up: suffixes come before the name of their type, and a string character before its
 * alternates. Where cases must not see each other's marks, ranks or types, freshparser starts each
 * one anew.
 */
#include "affix/statements.h"

#include <cstring>
#include <string>
#include <vector>

#include "actionhelpers.h"
#include "fixture.h"

using namespace tabulon;

namespace {
class StatementsTest : public AffixTest {
protected:
    void definetype(const std::string& name, const std::vector<std::string>& suffixes);
    int codeof(const char* spelling) const;
    // defstringtype plus `groups` altstringtype headers, and the string character "ae".
    void typesandae(int groups);
};

// Lists the codes whose entry is nonzero, in ascending order, so that a set can be compared as a
// whole.
std::vector<int> membersof(const uint8_t* set) {
    std::vector<int> v;
    for (int c = 0; c < NCODES; c++) {
        if (set[c])
            v.push_back(c);
    }
    return v;
}

// Defines one type in the order the actions need: the first suffix opens the list, the others
// extend it, and the name closes it. For "tex" with ".tex" and ".ltx" that is firstfilesuffix,
// morefilesuffix, stringtypename.
void StatementsTest::definetype(const std::string& name, const std::vector<std::string>& suffixes) {
    bool first = true;
    for (const std::string& s : suffixes) {
        if (first)
            firstfilesuffix(p, heapstr(s));
        else
            morefilesuffix(p, heapstr(s));
        first = false;
    }
    stringtypename(p, heapstr(name));
}

// Finds the first entry with this spelling, alternates included, or gives -1. Registering another
// string character can move the entry, so callers ask again afterwards.
int StatementsTest::codeof(const char* spelling) const {
    for (int i = 0; i < lang.nstringchars; i++) {
        if (std::strcmp(lang.strchartext[i], spelling) == 0)
            return SET_SIZE + i;
    }
    return -1;
}
}  // namespace

TEST_F(StatementsTest, DotHoldsEveryCode) {
    uint8_t* set = dotset(p);
    // The set covers the codes of string characters too, even though none is registered yet.
    EXPECT_EQ(membersof(set).size(), static_cast<std::size_t>(NCODES));
    std::free(set);
}

TEST_F(StatementsTest, StringAsSetHasExactlyOneMember) {
    // Registered first, so that "ch" in the cases below reads as one character and not as two.
    stringcharstatement(p, heapstr("ch"), nullptr);
    int ch = codeof("ch");
    const std::string sep = startmsg("Single characters must be separated by a blank");
    struct Case {
        std::string text;
        int member;
        std::string message;
    };
    // The set gets the character at the start of the text, and anything left over brings the
    // message: "chx" gives ch, "cx" gives c. Empty text still yields one member, code 0, along
    // with the message. \xe9 must come out as 233, not as a negative char.
    const std::vector<Case> cases = {
        {"a", 'a', ""}, {"ab", 'a', sep}, {"", 0, sep},   {"\xe9", 0xe9, ""},
        {"ch", ch, ""}, {"chx", ch, sep}, {"c", 'c', ""}, {"cx", 'c', sep},
    };
    for (const Case& c : cases) {
        uint8_t* set = nullptr;
        EXPECT_EQ(messagesof([&] { set = stringset(p, heapstr(c.text)); }), c.message) << c.text;
        EXPECT_EQ(membersof(set), std::vector<int>{c.member}) << c.text;
        std::free(set);
    }
}

TEST_F(StatementsTest, TwoSetWordcharsPairsAndRanks) {
    EXPECT_EQ(messagesof([&] { charstatement(p, 0, setof("abc"), setof("ABC")); }), "");
    const char* lower = "abc";
    const char* upper = "ABC";
    for (int i = 0; i < 3; i++) {
        int l = lower[i], u = upper[i];
        SCOPED_TRACE(lower[i]);
        // Within a pair the uppercase is ranked first: A 1, a 2, B 3, b 4, C 5, c 6, which leaves
        // the counter at 7.
        EXPECT_EQ(lang.sortrank[u], 2 * i + 1);
        EXPECT_EQ(lang.sortrank[l], 2 * i + 2);
        EXPECT_EQ(lang.uppermap[l], u);
        EXPECT_EQ(lang.lowermap[u], l);
        EXPECT_EQ(lang.uppermap[u], u);
        EXPECT_EQ(lang.lowermap[l], l);
        EXPECT_EQ(lang.wordchars[l] + lang.wordchars[u], 2);
        // The weights tell the flags apart: 1 is lowercase only, 2 uppercase only.
        EXPECT_EQ(lang.lowerflags[l] + 2 * lang.upperflags[l], 1);
        EXPECT_EQ(lang.lowerflags[u] + 2 * lang.upperflags[u], 2);
        EXPECT_EQ(lang.boundarychars[l] + lang.boundarychars[u], 0);
    }
    EXPECT_EQ(lang.nextsortval, 7);
    // The plus turns the char into an int, so that it can serve as an index without a compiler
    // warning.
    EXPECT_EQ(lang.wordchars[+'d'], 0);
}

TEST_F(StatementsTest, PairingFollowsCodeOrderNotPositions) {
    // A set keeps no order of writing. Its members are met by ascending code, so a and x pair with
    // B and Q.
    charstatement(p, 0, setof("xa"), setof("QB"));
    EXPECT_EQ(lang.uppermap[+'a'], 'B');
    EXPECT_EQ(lang.uppermap[+'x'], 'Q');
    EXPECT_EQ(lang.lowermap[+'Q'], 'x');
}

TEST_F(StatementsTest, UnmatchedCharactersKeepMarksOnly) {
    const std::string unmatched = startmsg("Unmatched charset lengths");
    struct Case {
        const char* lower;
        const char* upper;
        std::string messages;
        int loose;        // the unpaired character
        bool looseupper;  // it sits in the second set
    };
    // One message comes for each character without a partner: "abcd" against "AB" leaves c and d,
    // hence two. The case names the last of them.
    const Case cases[] = {
        {"abc", "AB", unmatched, 'c', false},
        {"ab", "ABC", unmatched, 'C', true},
        {"abcd", "AB", unmatched + unmatched, 'd', false},
        {"a", "ABC", unmatched + unmatched, 'C', true},
    };
    for (const Case& c : cases) {
        freshparser();
        SCOPED_TRACE(std::string(c.lower) + "/" + c.upper);
        EXPECT_EQ(messagesof([&] { charstatement(p, 0, setof(c.lower), setof(c.upper)); }), c.messages);
        EXPECT_EQ(lang.wordchars[c.loose], 1);
        EXPECT_EQ(lang.upperflags[c.loose], c.looseupper ? 1 : 0);
        EXPECT_EQ(lang.lowerflags[c.loose], c.looseupper ? 0 : 1);
        EXPECT_EQ(lang.uppermap[c.loose], c.loose);
        EXPECT_EQ(lang.lowermap[c.loose], c.loose);
        // No rank was given out, so the start value stays: for c, code 99, that is 612.
        EXPECT_EQ(lang.sortrank[c.loose], 513 + c.loose);
        EXPECT_EQ(lang.uppermap[+'a'], 'A');
        // In the case "a"/"ABC" the index 1 reads the terminating zero of "a"; b was never given
        // there and still maps to itself.
        EXPECT_EQ(lang.uppermap[+'b'], c.lower[1] == 'b' ? 'B' : 'b');
    }
}

TEST_F(StatementsTest, OneSetRanksInCodeOrder) {
    charstatement(p, 0, setof("zay"), nullptr);
    EXPECT_EQ(lang.sortrank[+'a'], 1);
    EXPECT_EQ(lang.sortrank[+'y'], 2);
    EXPECT_EQ(lang.sortrank[+'z'], 3);
    // With a single set there is no case information, so neither flag is set.
    EXPECT_EQ(lang.lowerflags[+'a'] + lang.upperflags[+'a'], 0);
    // A later rank wins.
    charstatement(p, 0, setof("a"), nullptr);
    // The counter runs on over statements, so ranking a again gives 4 and replaces its 1.
    EXPECT_EQ(lang.sortrank[+'a'], 4);
    EXPECT_EQ(lang.uppermap[+'a'], 'a');
}

TEST_F(StatementsTest, StringCharactersInSetsAreReportedAndIgnored) {
    stringcharstatement(p, heapstr("ch"), nullptr);
    int ch = codeof("ch");
    struct Case {
        int boundary;
        std::function<uint8_t*()> set1;
        std::function<uint8_t*()> set2;  // null: one-set form
        const char* message;
    };
    const char* wmsg = "wordchars statement may not specify string characters";
    const char* bmsg = "boundarychars statement may not specify string characters";
    // The sets are built by functions because each statement call uses up its own. The message is
    // expected once per statement, even when both sets contain the string character, as in the
    // fourth case.
    const std::vector<Case> cases = {
        {0, [&] { return dotset(p); }, nullptr, wmsg},
        {1, [&] { return dotset(p); }, nullptr, bmsg},
        {0, [&] { return complementof("abc"); }, nullptr, wmsg},
        {0, [&] { return setof("a", {ch}); }, [&] { return setof("A", {ch}); }, wmsg},
        {1, [&] { return setof("a"); }, [&] { return setof("A", {ch}); }, bmsg},
    };
    for (const Case& c : cases) {
        uint8_t* s1 = c.set1();
        uint8_t* s2 = c.set2 ? c.set2() : nullptr;
        EXPECT_EQ(messagesof([&] { charstatement(p, c.boundary, s1, s2); }), startmsg(c.message));
        // The parser is shared by all cases, so this also shows that the growing rank counter
        // never reaches ch, which was registered first.
        EXPECT_EQ(lang.sortrank[ch], 1);  // the string character's own rank
        EXPECT_EQ(lang.boundarychars[ch], 0);
    }
}

TEST_F(StatementsTest, DotWordcharsMarksAndRanksEveryByte) {
    charstatement(p, 0, dotset(p), nullptr);
    for (int c = 0; c < SET_SIZE; c++) {
        ASSERT_EQ(lang.wordchars[c], 1);
        ASSERT_EQ(lang.sortrank[c], c + 1);
    }
    // The first code past the bytes has no rank of its own although the dot contains it; it keeps
    // 513 + 256 = 769.
    EXPECT_EQ(lang.sortrank[SET_SIZE], 513 + SET_SIZE);
}

TEST_F(StatementsTest, ComplementedSetMarksEverythingOutside) {
    charstatement(p, 0, complementof("abc"), nullptr);
    for (int c = 0; c < SET_SIZE; c++)
        ASSERT_EQ(lang.wordchars[c], (c >= 'a' && c <= 'c') ? 0 : 1) << c;
    // Ranks count members, not codes: d has code 100 and would be 101st, but a, b and c are left
    // out, so it gets 98.
    EXPECT_EQ(lang.sortrank[+'d'], 'd' + 1 - 3);
}

TEST_F(StatementsTest, BoundarycharsLeavesWordcharsAlone) {
    charstatement(p, 1, setof("-'"), nullptr);
    charstatement(p, 1, setof("x"), setof("X"));
    for (int c : {'-', '\'', 'x', 'X'}) {
        EXPECT_EQ(lang.boundarychars[c], 1);
        EXPECT_EQ(lang.wordchars[c], 0);
    }
    EXPECT_EQ(lang.uppermap[+'x'], 'X');
    EXPECT_EQ(lang.lowermap[+'X'], 'x');
    EXPECT_EQ(lang.lowerflags[+'x'], 1);
    EXPECT_EQ(lang.upperflags[+'X'], 1);
    // Boundary characters draw on the same rank counter as word characters. The apostrophe (39)
    // comes before the hyphen (45), and the pair from the second statement follows with 3 and 4.
    EXPECT_EQ(lang.sortrank[+'\''], 1);
    EXPECT_EQ(lang.sortrank[+'-'], 2);
    EXPECT_EQ(lang.sortrank[+'X'], 3);
    EXPECT_EQ(lang.sortrank[+'x'], 4);
}

TEST_F(StatementsTest, MarksAreOnlyAdded) {
    charstatement(p, 0, setof("a"), setof("A"));
    charstatement(p, 0, setof("A"), setof("a"));  // the other way round
    // A sum of 2 means both flags are set: the second statement adds its flag and does not clear
    // the one from the first.
    EXPECT_EQ(lang.lowerflags[+'a'] + lang.upperflags[+'a'], 2);
    EXPECT_EQ(lang.lowerflags[+'A'] + lang.upperflags[+'A'], 2);
    EXPECT_EQ(lang.uppermap[+'A'], 'a');
    EXPECT_EQ(lang.lowermap[+'a'], 'A');
}

TEST_F(StatementsTest, StringcharRefusals) {
    struct Case {
        std::string lower;
        const char* upper;
        const char* message;
    };
    // The order of the checks shows here: two texts of unequal length get the length message even
    // when one is empty, while a pair that is equally long but too long, or empty on both sides,
    // gets one message for the pair.
    const Case cases[] = {
        {"abcdefghijk", nullptr, "String character is too long"},
        {"", nullptr, "String character must have nonzero length"},
        {"abcdefghijk", "ABCDEFGHIJK", "String character is too long"},
        {"", "", "String character must have nonzero length"},
        {"ch", "C", "Upper and lower versions of string character must be same length"},
        {"", "C", "Upper and lower versions of string character must be same length"},
    };
    for (const Case& c : cases) {
        // A null pointer stands for the one-string form; an empty string is a given uppercase of
        // length zero.
        char* upper = c.upper ? heapstr(c.upper) : nullptr;
        EXPECT_EQ(messagesof([&] { stringcharstatement(p, heapstr(c.lower), upper); }), startmsg(c.message));
        // A refused pair must not leave one half behind in the table.
        EXPECT_EQ(lang.nstringchars, 0);
    }
    // Ten characters is the longest spelling that is taken.
    stringcharstatement(p, heapstr("abcdefghij"), nullptr);
    EXPECT_EQ(lang.nstringchars, 1);
}

TEST_F(StatementsTest, StringcharPairPointsAtFinalCodes) {
    // Uppercase sorting before its lowercase ("CH" < "ch") and after it ("AX" > "\xe6x",
    // a high first byte being negative).
    const std::pair<const char*, const char*> pairs[] = {{"ch", "CH"}, {"\xe6x", "AX"}, {"b", "B"}};
    for (auto [lower, upper] : pairs)
        stringcharstatement(p, heapstr(lower), heapstr(upper));
    int rank = 1;
    for (auto [lower, upper] : pairs) {
        // Codes are read only after all pairs are in, since later ones move earlier ones. The
        // table ends up as "\xe6x", "AX", "B", "CH", "b", "ch", with codes 256 to 261.
        int l = codeof(lower), u = codeof(upper);
        SCOPED_TRACE(lower);
        EXPECT_EQ(lang.uppermap[l], u);
        EXPECT_EQ(lang.lowermap[u], l);
        EXPECT_EQ(lang.lowerflags[l], 1);
        EXPECT_EQ(lang.upperflags[u], 1);
        EXPECT_EQ(lang.upperflags[l] + lang.lowerflags[u], 0);
        // Ranks still follow the order of the statements: "CH" 1, "ch" 2, "AX" 3, "\xe6x" 4, "B"
        // 5, "b" 6.
        EXPECT_EQ(lang.sortrank[u], rank++);
        EXPECT_EQ(lang.sortrank[l], rank++);
    }
}

TEST_F(StatementsTest, StringcharLimitAndLastSlot) {
    for (int i = 0; i < MAXSTRINGCHARS - 1; i++)
        stringcharstatement(p, heapstr("q" + std::to_string(10 + i)), nullptr);
    // One slot left: the uppercase half is registered, the lowercase half refused.
    EXPECT_EQ(messagesof([&] { stringcharstatement(p, heapstr("zz"), heapstr("ZZ")); }),
              startmsg("Too many string characters"));
    int u = codeof("ZZ");
    ASSERT_GE(u, SET_SIZE);
    EXPECT_EQ(codeof("zz"), -1);
    // Without its lowercase the registered half maps to itself, so no map points at a code that
    // was never filled.
    EXPECT_EQ(lang.lowermap[u], u);
    EXPECT_EQ(lang.upperflags[u], 1);
    EXPECT_EQ(messagesof([&] { stringcharstatement(p, heapstr("y"), nullptr); }),
              startmsg("Too many string characters"));
    EXPECT_EQ(lang.nstringchars, MAXSTRINGCHARS);
}

TEST_F(StatementsTest, TypeHoldsItsNameAndSuffixes) {
    definetype("tex", {".tex", ".ltx", ".sty"});
    ASSERT_EQ(affix.stringtypes.size(), 1u);
    // The count in the lang table has to agree with the length of the list.
    EXPECT_EQ(lang.nstringtypes, 1);
    EXPECT_EQ(affix.stringtypes[0].name, "tex");
    EXPECT_EQ(affix.stringtypes[0].suffixes, (std::vector<std::string>{".tex", ".ltx", ".sty"}));
    // The pending list must be empty once the type has its name, or the next type would inherit
    // these suffixes.
    EXPECT_TRUE(p->pendingtype.suffixes.empty());
}

// Suffixes of any length and number are kept in order; an empty one, which would
// end the list as the hash file stores it, is left out.
TEST_F(StatementsTest, SuffixListTakesEverySuffix) {
    firstfilesuffix(p, heapstr("a"));
    for (int i = 1; i < 10; i++)
        morefilesuffix(p, heapstr(std::string(1, static_cast<char>('a' + i))));
    morefilesuffix(p, heapstr(""));
    morefilesuffix(p, heapstr("k"));
    morefilesuffix(p, heapstr("a-suffix-of-18-byt"));
    stringtypename(p, heapstr("t"));
    // An empty suffix is dropped in first place too, and the list still starts afresh: the second
    // type holds ".u" and nothing of the first.
    firstfilesuffix(p, heapstr(""));
    morefilesuffix(p, heapstr(".u"));
    stringtypename(p, heapstr("u"));
    ASSERT_EQ(affix.stringtypes.size(), 2u);
    EXPECT_EQ(affix.stringtypes[0].suffixes,
              (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "a-suffix-of-18-byt"}));
    EXPECT_EQ(affix.stringtypes[1].suffixes, (std::vector<std::string>{".u"}));
}

TEST_F(StatementsTest, EveryTypeIsKept) {
    for (int i = 0; i < 11; i++) {
        definetype("type" + std::to_string(i), {".x", ".y"});
        EXPECT_EQ(affix.stringtypes.size(), static_cast<std::size_t>(i + 1));
    }
    EXPECT_EQ(lang.nstringtypes, 11);
    // All types are read again at the end, to show that adding later ones left the earlier ones
    // intact.
    for (std::size_t i = 0; i < 11; i++) {
        EXPECT_EQ(affix.stringtypes[i].name, "type" + std::to_string(i));
        EXPECT_EQ(affix.stringtypes[i].suffixes, (std::vector<std::string>{".x", ".y"}));
    }
}

TEST_F(StatementsTest, FindFileType) {
    EXPECT_EQ(findfiletype(affix.stringtypes, "a.tex", false), -1);  // no types at all
    definetype("tex", {".tex", ".ltx"});
    definetype("nroff", {".ms", ".tex"});
    struct Case {
        const char* name;
        int searchnames;
        int expected;
    };
    // Without searchnames the end of the file name is compared with the suffixes, with it the
    // whole text with the type names. Both respect case. The first type wins, so "paper.tex" gives
    // 0 although the second type lists ".tex" as well; "x.ms.y" gives -1 because the suffix is not
    // at the end.
    const Case cases[] = {
        {"paper.tex", 0, 0}, {"paper.TEX", 0, -1}, {"tex", 0, -1},  {".tex", 0, 0}, {"x.ms", 0, 1},   {"x.ltx", 0, 0},
        {"x.ms.y", 0, -1},   {"tex", 1, 0},        {"nroff", 1, 1}, {"TeX", 1, -1}, {"a.tex", 1, -1}, {"", 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findfiletype(affix.stringtypes, c.name, c.searchnames != 0), c.expected)
            << c.name << " " << c.searchnames;
}

// Sets up what an alternate needs: its types and its canonical character. With one group the list
// holds "plain" and "alt0", so the first alternate of "ae" belongs to type 1.
void StatementsTest::typesandae(int groups) {
    definetype("plain", {".txt"});
    for (int i = 0; i < groups; i++)
        definetype("alt" + std::to_string(i), {".a" + std::to_string(i)});
    stringcharstatement(p, heapstr("ae"), nullptr);
}

TEST_F(StatementsTest, AlternateSpellingGetsItsTypeNumber) {
    typesandae(1);
    // "a:" sorts before "ae", so the canonical index moves while registering.
    EXPECT_EQ(messagesof([&] { altstringcharstatement(p, heapstr("a:"), heapstr("ae")); }), "");
    int alt = codeof("a:") - SET_SIZE;
    int canon = codeof("ae") - SET_SIZE;
    EXPECT_EQ(alt, 0);
    EXPECT_EQ(canon, 1);
    // "ae" had index 0 until "a:" went in before it; the link has to name its index after that
    // move, 1.
    EXPECT_EQ(lang.strchardup[alt], canon);
    EXPECT_EQ(lang.strchardupno[alt], 1);
    EXPECT_EQ(lang.strchardup[canon], canon);
    EXPECT_EQ(lang.strchardupno[canon], 0);
    EXPECT_EQ(lang.wordchars[SET_SIZE + alt], 1);
    // A second alternate in the same group.
    EXPECT_EQ(messagesof([&] { altstringcharstatement(p, heapstr("a\""), heapstr("ae")); }),
              startmsg("Alternate string character was already defined"));
    int second = codeof("a\"") - SET_SIZE;
    // The message does not stop the registration: the spelling gets the next number, 2, and links
    // to "ae", which has moved once more to index 2.
    EXPECT_EQ(lang.strchardupno[second], 2);
    EXPECT_EQ(lang.strchardup[second], codeof("ae") - SET_SIZE);
}

TEST_F(StatementsTest, AlternateCountMustMatchTypes) {
    struct Case {
        bool deftype;
        int groups;
        std::string message;
        int dupno;
    };
    const std::string already = startmsg("Alternate string character was already defined");
    // The message stays away when the alternate's number equals the number of types less one. The
    // first case has two types and number 1; the second has three types, so 1 is not 2; the third
    // has one type, so 1 is not 0.
    const Case cases[] = {
        {true, 1, "", 1},
        {true, 2, already, 1},   // the first group gave none
        {false, 1, already, 1},  // no defstringtype
    };
    for (const Case& c : cases) {
        freshparser();
        if (c.deftype)
            definetype("plain", {".txt"});
        for (int i = 0; i < c.groups; i++)
            definetype("alt" + std::to_string(i), {".a" + std::to_string(i)});
        stringcharstatement(p, heapstr("ae"), nullptr);
        EXPECT_EQ(messagesof([&] { altstringcharstatement(p, heapstr("a\xe6"), heapstr("ae")); }), c.message);
        EXPECT_EQ(lang.strchardupno[codeof("a\xe6") - SET_SIZE], c.dupno);
    }
}

TEST_F(StatementsTest, AlternateRefusals) {
    typesandae(1);
    struct Case {
        std::string alt;
        std::string canon;
        const char* message;
    };
    // The alternate is checked before the canonical text, so an empty alternate for the unknown
    // "zz" gets the length message. "a" is only the beginning of "ae" and does not name it.
    const Case cases[] = {
        {"abcdefghijk", "ae", "String character is too long"},
        {"", "ae", "String character must have nonzero length"},
        {"a:", "zz", "No such string character"},
        {"a:", "a", "No such string character"},
        {"a:", "", "No such string character"},
        {"", "zz", "String character must have nonzero length"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messagesof([&] { altstringcharstatement(p, heapstr(c.alt), heapstr(c.canon)); }), startmsg(c.message))
            << c.alt << " " << c.canon;
        // Just "ae" is left: an alternate whose canonical character is missing must not stay in
        // the table.
        EXPECT_EQ(lang.nstringchars, 1);
    }
    // Only the start of the canonical text has to spell a string character.
    altstringcharstatement(p, heapstr("a:"), heapstr("aex"));
    EXPECT_EQ(lang.strchardup[codeof("a:") - SET_SIZE], codeof("ae") - SET_SIZE);
}

TEST_F(StatementsTest, AlternateAtTheLimit) {
    definetype("plain", {".txt"});
    definetype("alt", {".alt"});
    for (int i = 0; i < MAXSTRINGCHARS; i++)
        stringcharstatement(p, heapstr("q" + std::to_string(10 + i)), nullptr);
    // The canonical "q10" exists and the new spelling is valid, so the full table is the one
    // ground for refusal.
    EXPECT_EQ(messagesof([&] { altstringcharstatement(p, heapstr("x"), heapstr("q10")); }),
              startmsg("Too many string characters"));
    EXPECT_EQ(lang.nstringchars, MAXSTRINGCHARS);
}

TEST_F(StatementsTest, OptionStatements) {
    struct Case {
        std::function<void()> action;
        std::string message;
        std::string nroff;
        std::string tex;
        char marker;
    };
    const std::string defnroff = "().\\*";
    const std::string deftex = "()[]{}<>\\$*.%";
    // The nroff list takes exactly 5 characters and the TeX list exactly 13, so counts of one less
    // and one more are tried where they should fail. A refused statement leaves the defaults in
    // place. The actions run only after freshparser and read p at that moment.
    const std::vector<Case> cases = {
        {[&] { nroffstatement(p, heapstr("abcd")); }, startmsg("Incorrect character count in nroffchars statement"),
         defnroff, deftex, '/'},
        {[&] { nroffstatement(p, heapstr("abcdef")); }, startmsg("Incorrect character count in nroffchars statement"),
         defnroff, deftex, '/'},
        {[&] { nroffstatement(p, heapstr("{}!\\@")); }, "", "{}!\\@", deftex, '/'},
        {[&] { texstatement(p, heapstr("abcdefghijkl")); }, startmsg("Incorrect character count in TeXchars statement"),
         defnroff, deftex, '/'},
        {[&] { texstatement(p, heapstr("abcdefghijklm")); }, "", defnroff, "abcdefghijklm", '/'},
        {[&] { flagmarkerstatement(p, heapstr("")); }, startmsg("Flag marker must be single character"), defnroff,
         deftex, '/'},
        {[&] { flagmarkerstatement(p, heapstr("::")); }, startmsg("Flag marker must be single character"), defnroff,
         deftex, '/'},
        {[&] { flagmarkerstatement(p, heapstr(":")); }, "", defnroff, deftex, ':'},
    };
    for (const Case& c : cases) {
        freshparser();
        EXPECT_EQ(messagesof(c.action), c.message);
        // The length is given explicitly, so the comparison does not rely on a zero after the last
        // character.
        EXPECT_EQ(std::string(lang.nroffchars, 5), c.nroff);
        EXPECT_EQ(std::string(lang.texchars, 13), c.tex);
        EXPECT_EQ(lang.flagmarker, c.marker);
        EXPECT_EQ(lang.nocompound, 1);  // the neighbours are not overwritten
    }
}

TEST_F(StatementsTest, LastAcceptedOptionHolds) {
    flagmarkerstatement(p, heapstr(":"));
    EXPECT_EQ(messagesof([&] { flagmarkerstatement(p, heapstr("xy")); }),
              startmsg("Flag marker must be single character"));
    EXPECT_EQ(lang.flagmarker, ':');
    compoundstatement(p, 1);
    // The field has the opposite sense of the statement: switching compounds on clears it.
    EXPECT_EQ(lang.nocompound, 0);
    compoundstatement(p, 0);
    EXPECT_EQ(lang.nocompound, 1);
    allaffixesstatement(p, 1);
    EXPECT_EQ(lang.allaffixesflag, 1);
    allaffixesstatement(p, 0);
    EXPECT_EQ(lang.allaffixesflag, 0);
}

TEST_F(StatementsTest, FailedAllocationEndsTheRun) {
    struct Case {
        const char* what;
        std::function<void(char*)> action;  // gets a heap string it may not free
    };
    const std::vector<Case> cases = {
        {"dot set", [&](char*) { dotset(p); }},
        {"string set", [&](char* s) { stringset(p, s); }},
    };
    for (const Case& c : cases) {
        freshparser();
        // Armed after freshparser, so that the fault sits in the allocator of the parser that the
        // action will use.
        p->alloc.faults.failafter(1);
        char* arg = heapstr(std::string(30, 'x'));
        // No action sets -1, so a 1 further down proves that FatalEnd was thrown.
        int status = -1;
        std::string err = messagesof([&] {
            // Caught inside the function given to messagesof, so that the capture ends normally
            // and returns the text printed before the throw.
            try {
                c.action(arg);
            } catch (const FatalEnd& e) {
                status = e.status;
            }
        });
        EXPECT_EQ(status, 1) << c.what;
        EXPECT_EQ(err, startmsg("Out of memory")) << c.what;
        std::free(arg);  // the action ended before taking it over
    }
}

#include <cstring>
#include <string>
#include <vector>

#include "actionhelpers.h"
#include "affixrule.h"
#include "fixture.h"
#include "lang/langtable.h"
#include "parse.h"
#include "parsealloc.h"

namespace {
class StatementsTest : public TabulonTest {};

std::vector<int> membersof(const uint8_t* set) {
    std::vector<int> v;
    for (int c = 0; c < NCODES; c++) {
        if (set[c])
            v.push_back(c);
    }
    return v;
}

// The suffixes of a list, in order.
std::vector<std::string> suffixesof(const char* list) {
    std::vector<std::string> v;
    for (; *list != 0; list += std::strlen(list) + 1)
        v.push_back(list);
    return v;
}

void definetype(const std::string& name, const std::vector<std::string>& suffixes) {
    bool first = true;
    for (const std::string& s : suffixes) {
        if (first)
            firstfilesuffix(heapstr(s));
        else
            morefilesuffix(heapstr(s));
        first = false;
    }
    stringtypename(heapstr(name));
}

int codeof(const char* spelling) {
    for (int i = 0; i < hashheader.nstringchars; i++) {
        if (std::strcmp(hashheader.strchartext[i], spelling) == 0)
            return SET_SIZE + i;
    }
    return -1;
}
}  // namespace

TEST_F(StatementsTest, DotHoldsEveryCode) {
    uint8_t* set = dotset();
    EXPECT_EQ(membersof(set).size(), static_cast<std::size_t>(NCODES));
    std::free(set);
}

TEST_F(StatementsTest, StringAsSetHasExactlyOneMember) {
    stringcharstatement(heapstr("ch"), nullptr);
    int ch = codeof("ch");
    const std::string sep = startmsg("Single characters must be separated by a blank");
    struct Case {
        std::string text;
        int member;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a", 'a', ""},        {"ab", 'a', sep},   {"", 0, sep},   {"\xe9", 0xe9, ""},
        {"ch", ch, ""},        {"chx", ch, sep},   {"c", 'c', ""}, {"cx", 'c', sep},
    };
    for (const Case& c : cases) {
        uint8_t* set = nullptr;
        EXPECT_EQ(messagesof([&] { set = stringset(heapstr(c.text)); }), c.message) << c.text;
        EXPECT_EQ(membersof(set), std::vector<int>{c.member}) << c.text;
        std::free(set);
    }
}

TEST_F(StatementsTest, TwoSetWordcharsPairsAndRanks) {
    EXPECT_EQ(messagesof([] { charstatement(0, setof("abc"), setof("ABC")); }), "");
    const char* lower = "abc";
    const char* upper = "ABC";
    for (int i = 0; i < 3; i++) {
        int l = lower[i], u = upper[i];
        SCOPED_TRACE(lower[i]);
        EXPECT_EQ(hashheader.sortrank[u], 2 * i + 1);
        EXPECT_EQ(hashheader.sortrank[l], 2 * i + 2);
        EXPECT_EQ(hashheader.uppermap[l], u);
        EXPECT_EQ(hashheader.lowermap[u], l);
        EXPECT_EQ(hashheader.uppermap[u], u);
        EXPECT_EQ(hashheader.lowermap[l], l);
        EXPECT_EQ(hashheader.wordchars[l] + hashheader.wordchars[u], 2);
        EXPECT_EQ(hashheader.lowerflags[l] + 2 * hashheader.upperflags[l], 1);
        EXPECT_EQ(hashheader.lowerflags[u] + 2 * hashheader.upperflags[u], 2);
        EXPECT_EQ(hashheader.boundarychars[l] + hashheader.boundarychars[u], 0);
    }
    EXPECT_EQ(hashheader.nextsortval, 7);
    EXPECT_EQ(hashheader.wordchars[+'d'], 0);
}

TEST_F(StatementsTest, PairingFollowsCodeOrderNotPositions) {
    charstatement(0, setof("xa"), setof("QB"));
    EXPECT_EQ(hashheader.uppermap[+'a'], 'B');
    EXPECT_EQ(hashheader.uppermap[+'x'], 'Q');
    EXPECT_EQ(hashheader.lowermap[+'Q'], 'x');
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
    const Case cases[] = {
        {"abc", "AB", unmatched, 'c', false},
        {"ab", "ABC", unmatched, 'C', true},
        {"abcd", "AB", unmatched + unmatched, 'd', false},
        {"a", "ABC", unmatched + unmatched, 'C', true},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        SCOPED_TRACE(std::string(c.lower) + "/" + c.upper);
        EXPECT_EQ(messagesof([&] { charstatement(0, setof(c.lower), setof(c.upper)); }), c.messages);
        EXPECT_EQ(hashheader.wordchars[c.loose], 1);
        EXPECT_EQ(hashheader.upperflags[c.loose], c.looseupper ? 1 : 0);
        EXPECT_EQ(hashheader.lowerflags[c.loose], c.looseupper ? 0 : 1);
        EXPECT_EQ(hashheader.uppermap[c.loose], c.loose);
        EXPECT_EQ(hashheader.lowermap[c.loose], c.loose);
        EXPECT_EQ(hashheader.sortrank[c.loose], 513 + c.loose);
        EXPECT_EQ(hashheader.uppermap[+'a'], 'A');
        EXPECT_EQ(hashheader.uppermap[+'b'], c.lower[1] == 'b' ? 'B' : 'b');
    }
}

TEST_F(StatementsTest, OneSetRanksInCodeOrder) {
    charstatement(0, setof("zay"), nullptr);
    EXPECT_EQ(hashheader.sortrank[+'a'], 1);
    EXPECT_EQ(hashheader.sortrank[+'y'], 2);
    EXPECT_EQ(hashheader.sortrank[+'z'], 3);
    EXPECT_EQ(hashheader.lowerflags[+'a'] + hashheader.upperflags[+'a'], 0);
    // A later rank wins.
    charstatement(0, setof("a"), nullptr);
    EXPECT_EQ(hashheader.sortrank[+'a'], 4);
    EXPECT_EQ(hashheader.uppermap[+'a'], 'a');
}

TEST_F(StatementsTest, StringCharactersInSetsAreReportedAndIgnored) {
    stringcharstatement(heapstr("ch"), nullptr);
    int ch = codeof("ch");
    struct Case {
        int boundary;
        std::function<uint8_t*()> set1;
        std::function<uint8_t*()> set2;  // null: one-set form
        const char* message;
    };
    const char* wmsg = "wordchars statement may not specify string characters";
    const char* bmsg = "boundarychars statement may not specify string characters";
    const std::vector<Case> cases = {
        {0, [] { return dotset(); }, nullptr, wmsg},
        {1, [] { return dotset(); }, nullptr, bmsg},
        {0, [] { return complementof("abc"); }, nullptr, wmsg},
        {0, [&] { return setof("a", {ch}); }, [&] { return setof("A", {ch}); }, wmsg},
        {1, [] { return setof("a"); }, [&] { return setof("A", {ch}); }, bmsg},
    };
    for (const Case& c : cases) {
        uint8_t* s1 = c.set1();
        uint8_t* s2 = c.set2 ? c.set2() : nullptr;
        EXPECT_EQ(messagesof([&] { charstatement(c.boundary, s1, s2); }), startmsg(c.message));
        EXPECT_EQ(hashheader.sortrank[ch], 1);  // the string character's own rank
        EXPECT_EQ(hashheader.boundarychars[ch], 0);
    }
}

TEST_F(StatementsTest, DotWordcharsMarksAndRanksEveryByte) {
    charstatement(0, dotset(), nullptr);
    for (int c = 0; c < SET_SIZE; c++) {
        ASSERT_EQ(hashheader.wordchars[c], 1);
        ASSERT_EQ(hashheader.sortrank[c], c + 1);
    }
    EXPECT_EQ(hashheader.sortrank[SET_SIZE], 513 + SET_SIZE);
}

TEST_F(StatementsTest, ComplementedSetMarksEverythingOutside) {
    charstatement(0, complementof("abc"), nullptr);
    for (int c = 0; c < SET_SIZE; c++)
        ASSERT_EQ(hashheader.wordchars[c], (c >= 'a' && c <= 'c') ? 0 : 1) << c;
    EXPECT_EQ(hashheader.sortrank[+'d'], 'd' + 1 - 3);
}

TEST_F(StatementsTest, BoundarycharsLeavesWordcharsAlone) {
    charstatement(1, setof("-'"), nullptr);
    charstatement(1, setof("x"), setof("X"));
    for (int c : {'-', '\'', 'x', 'X'}) {
        EXPECT_EQ(hashheader.boundarychars[c], 1);
        EXPECT_EQ(hashheader.wordchars[c], 0);
    }
    EXPECT_EQ(hashheader.uppermap[+'x'], 'X');
    EXPECT_EQ(hashheader.lowermap[+'X'], 'x');
    EXPECT_EQ(hashheader.lowerflags[+'x'], 1);
    EXPECT_EQ(hashheader.upperflags[+'X'], 1);
    EXPECT_EQ(hashheader.sortrank[+'\''], 1);
    EXPECT_EQ(hashheader.sortrank[+'-'], 2);
    EXPECT_EQ(hashheader.sortrank[+'X'], 3);
    EXPECT_EQ(hashheader.sortrank[+'x'], 4);
}

TEST_F(StatementsTest, MarksAreOnlyAdded) {
    charstatement(0, setof("a"), setof("A"));
    charstatement(0, setof("A"), setof("a"));  // the other way round
    EXPECT_EQ(hashheader.lowerflags[+'a'] + hashheader.upperflags[+'a'], 2);
    EXPECT_EQ(hashheader.lowerflags[+'A'] + hashheader.upperflags[+'A'], 2);
    EXPECT_EQ(hashheader.uppermap[+'A'], 'a');
    EXPECT_EQ(hashheader.lowermap[+'a'], 'A');
}

TEST_F(StatementsTest, StringcharRefusals) {
    struct Case {
        std::string lower;
        const char* upper;
        const char* message;
    };
    const Case cases[] = {
        {"abcdefghijk", nullptr, "String character is too long"},
        {"", nullptr, "String character must have nonzero length"},
        {"abcdefghijk", "ABCDEFGHIJK", "String character is too long"},
        {"", "", "String character must have nonzero length"},
        {"ch", "C", "Upper and lower versions of string character must be same length"},
        {"", "C", "Upper and lower versions of string character must be same length"},
    };
    for (const Case& c : cases) {
        char* upper = c.upper ? heapstr(c.upper) : nullptr;
        EXPECT_EQ(messagesof([&] { stringcharstatement(heapstr(c.lower), upper); }),
                  startmsg(c.message));
        EXPECT_EQ(hashheader.nstringchars, 0);
    }
    stringcharstatement(heapstr("abcdefghij"), nullptr);
    EXPECT_EQ(hashheader.nstringchars, 1);
}

TEST_F(StatementsTest, StringcharPairPointsAtFinalCodes) {
    // Uppercase sorting before its lowercase ("CH" < "ch") and after it ("AX" > "\xe6x",
    // a high first byte being negative).
    const std::pair<const char*, const char*> pairs[] = {{"ch", "CH"}, {"\xe6x", "AX"}, {"b", "B"}};
    for (auto [lower, upper] : pairs)
        stringcharstatement(heapstr(lower), heapstr(upper));
    int rank = 1;
    for (auto [lower, upper] : pairs) {
        int l = codeof(lower), u = codeof(upper);
        SCOPED_TRACE(lower);
        EXPECT_EQ(hashheader.uppermap[l], u);
        EXPECT_EQ(hashheader.lowermap[u], l);
        EXPECT_EQ(hashheader.lowerflags[l], 1);
        EXPECT_EQ(hashheader.upperflags[u], 1);
        EXPECT_EQ(hashheader.upperflags[l] + hashheader.lowerflags[u], 0);
        EXPECT_EQ(hashheader.sortrank[u], rank++);
        EXPECT_EQ(hashheader.sortrank[l], rank++);
    }
}

TEST_F(StatementsTest, StringcharLimitAndLastSlot) {
    for (int i = 0; i < MAXSTRINGCHARS - 1; i++)
        stringcharstatement(heapstr("q" + std::to_string(10 + i)), nullptr);
    // One slot left: the uppercase half is registered, the lowercase half refused.
    EXPECT_EQ(messagesof([] { stringcharstatement(heapstr("zz"), heapstr("ZZ")); }),
              startmsg("Too many string characters"));
    int u = codeof("ZZ");
    ASSERT_GE(u, SET_SIZE);
    EXPECT_EQ(codeof("zz"), -1);
    EXPECT_EQ(hashheader.lowermap[u], u);
    EXPECT_EQ(hashheader.upperflags[u], 1);
    EXPECT_EQ(messagesof([] { stringcharstatement(heapstr("y"), nullptr); }),
              startmsg("Too many string characters"));
    EXPECT_EQ(hashheader.nstringchars, MAXSTRINGCHARS);
}

TEST_F(StatementsTest, SuffixListLayout) {
    definetype("tex", {".tex", ".ltx", ".sty"});
    ASSERT_EQ(ctypenum, 1);
    EXPECT_EQ(hashheader.nstringtypes, 1);
    EXPECT_STREQ(chartypes[0].type_name, "tex");
    EXPECT_EQ(std::string(chartypes[0].suffixlist, 16), std::string(".tex\0.ltx\0.sty\0\0", 16));
    EXPECT_EQ(ctypechars, 51);
    EXPECT_EQ(ctypesize, 10);
}

TEST_F(StatementsTest, SuffixListGrowsByTenSuffixesOfItsFirstLength) {
    firstfilesuffix(heapstr("a"));
    EXPECT_EQ(ctypechars, 21);
    for (int i = 1; i < 10; i++)
        morefilesuffix(heapstr(std::string(1, static_cast<char>('a' + i))));
    EXPECT_EQ(ctypechars, 21);  // ten one-byte suffixes and the end fill it exactly
    morefilesuffix(heapstr("k"));
    EXPECT_EQ(ctypechars, 41);
    // 22 bytes used; 18 more and the end would need 42 of the 41.
    morefilesuffix(heapstr("a-suffix-of-18-byt"));
    EXPECT_EQ(ctypechars, 231);
    stringtypename(heapstr("t"));
    EXPECT_EQ(suffixesof(chartypes[0].suffixlist),
              (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k",
                                        "a-suffix-of-18-byt"}));
}

TEST_F(StatementsTest, EleventhTypeGrowsTheArray) {
    for (int i = 0; i < 11; i++) {
        definetype("type" + std::to_string(i), {".x", ".y"});
        EXPECT_EQ(ctypesize, i < 10 ? 10 : 20);
    }
    EXPECT_EQ(hashheader.nstringtypes, 11);
    for (int i = 0; i < 11; i++) {
        EXPECT_EQ(std::string(chartypes[i].type_name), "type" + std::to_string(i));
        EXPECT_EQ(suffixesof(chartypes[i].suffixlist), (std::vector<std::string>{".x", ".y"}));
    }
}

TEST_F(StatementsTest, FindFileType) {
    EXPECT_EQ(findfiletype("a.tex", 0), -1);  // no types at all
    definetype("tex", {".tex", ".ltx"});
    definetype("nroff", {".ms", ".tex"});
    struct Case {
        const char* name;
        int searchnames;
        int expected;
    };
    const Case cases[] = {
        {"paper.tex", 0, 0}, {"paper.TEX", 0, -1}, {"tex", 0, -1},   {".tex", 0, 0},
        {"x.ms", 0, 1},      {"x.ltx", 0, 0},      {"x.ms.y", 0, -1}, {"tex", 1, 0},
        {"nroff", 1, 1},     {"TeX", 1, -1},       {"a.tex", 1, -1},  {"", 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findfiletype(c.name, c.searchnames), c.expected) << c.name << " " << c.searchnames;
}

namespace {
// defstringtype plus `groups` altstringtype headers, and the string character "ae".
void typesandae(int groups) {
    definetype("plain", {".txt"});
    for (int i = 0; i < groups; i++)
        definetype("alt" + std::to_string(i), {".a" + std::to_string(i)});
    stringcharstatement(heapstr("ae"), nullptr);
}
}  // namespace

TEST_F(StatementsTest, AlternateSpellingGetsItsTypeNumber) {
    typesandae(1);
    // "a:" sorts before "ae", so the canonical index moves while registering.
    EXPECT_EQ(messagesof([] { altstringcharstatement(heapstr("a:"), heapstr("ae")); }), "");
    int alt = codeof("a:") - SET_SIZE;
    int canon = codeof("ae") - SET_SIZE;
    EXPECT_EQ(alt, 0);
    EXPECT_EQ(canon, 1);
    EXPECT_EQ(hashheader.strchardup[alt], canon);
    EXPECT_EQ(hashheader.strchardupno[alt], 1);
    EXPECT_EQ(hashheader.strchardup[canon], canon);
    EXPECT_EQ(hashheader.strchardupno[canon], 0);
    EXPECT_EQ(hashheader.wordchars[SET_SIZE + alt], 1);
    // A second alternate in the same group.
    EXPECT_EQ(messagesof([] { altstringcharstatement(heapstr("a\""), heapstr("ae")); }),
              startmsg("Alternate string character was already defined"));
    int second = codeof("a\"") - SET_SIZE;
    EXPECT_EQ(hashheader.strchardupno[second], 2);
    EXPECT_EQ(hashheader.strchardup[second], codeof("ae") - SET_SIZE);
}

TEST_F(StatementsTest, AlternateCountMustMatchTypes) {
    struct Case {
        bool deftype;
        int groups;
        std::string message;
        int dupno;
    };
    const std::string already = startmsg("Alternate string character was already defined");
    const Case cases[] = {
        {true, 1, "", 1},
        {true, 2, already, 1},   // the first group gave none
        {false, 1, already, 1},  // no defstringtype
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        if (c.deftype)
            definetype("plain", {".txt"});
        for (int i = 0; i < c.groups; i++)
            definetype("alt" + std::to_string(i), {".a" + std::to_string(i)});
        stringcharstatement(heapstr("ae"), nullptr);
        EXPECT_EQ(messagesof([] { altstringcharstatement(heapstr("a\xe6"), heapstr("ae")); }),
                  c.message);
        EXPECT_EQ(hashheader.strchardupno[codeof("a\xe6") - SET_SIZE], c.dupno);
    }
}

TEST_F(StatementsTest, AlternateRefusals) {
    typesandae(1);
    struct Case {
        std::string alt;
        std::string canon;
        const char* message;
    };
    const Case cases[] = {
        {"abcdefghijk", "ae", "String character is too long"},
        {"", "ae", "String character must have nonzero length"},
        {"a:", "zz", "No such string character"},
        {"a:", "a", "No such string character"},
        {"a:", "", "No such string character"},
        {"", "zz", "String character must have nonzero length"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messagesof([&] { altstringcharstatement(heapstr(c.alt), heapstr(c.canon)); }),
                  startmsg(c.message))
            << c.alt << " " << c.canon;
        EXPECT_EQ(hashheader.nstringchars, 1);
    }
    // Only the start of the canonical text has to spell a string character.
    altstringcharstatement(heapstr("a:"), heapstr("aex"));
    EXPECT_EQ(hashheader.strchardup[codeof("a:") - SET_SIZE], codeof("ae") - SET_SIZE);
}

TEST_F(StatementsTest, AlternateAtTheLimit) {
    definetype("plain", {".txt"});
    definetype("alt", {".alt"});
    for (int i = 0; i < MAXSTRINGCHARS; i++)
        stringcharstatement(heapstr("q" + std::to_string(10 + i)), nullptr);
    EXPECT_EQ(messagesof([] { altstringcharstatement(heapstr("x"), heapstr("q10")); }),
              startmsg("Too many string characters"));
    EXPECT_EQ(hashheader.nstringchars, MAXSTRINGCHARS);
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
    const std::vector<Case> cases = {
        {[] { nroffstatement(heapstr("abcd")); },
         startmsg("Incorrect character count in nroffchars statement"), defnroff, deftex, '/'},
        {[] { nroffstatement(heapstr("abcdef")); },
         startmsg("Incorrect character count in nroffchars statement"), defnroff, deftex, '/'},
        {[] { nroffstatement(heapstr("{}!\\@")); }, "", "{}!\\@", deftex, '/'},
        {[] { texstatement(heapstr("abcdefghijkl")); },
         startmsg("Incorrect character count in TeXchars statement"), defnroff, deftex, '/'},
        {[] { texstatement(heapstr("abcdefghijklm")); }, "", defnroff, "abcdefghijklm", '/'},
        {[] { flagmarkerstatement(heapstr("")); },
         startmsg("Flag marker must be single character"), defnroff, deftex, '/'},
        {[] { flagmarkerstatement(heapstr("::")); },
         startmsg("Flag marker must be single character"), defnroff, deftex, '/'},
        {[] { flagmarkerstatement(heapstr(":")); }, "", defnroff, deftex, ':'},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        EXPECT_EQ(messagesof(c.action), c.message);
        EXPECT_EQ(std::string(hashheader.nroffchars, 5), c.nroff);
        EXPECT_EQ(std::string(hashheader.texchars, 13), c.tex);
        EXPECT_EQ(hashheader.flagmarker, c.marker);
        EXPECT_EQ(hashheader.nocompound, 1);  // the neighbours are not overwritten
    }
}

TEST_F(StatementsTest, LastAcceptedOptionHolds) {
    flagmarkerstatement(heapstr(":"));
    EXPECT_EQ(messagesof([] { flagmarkerstatement(heapstr("xy")); }),
              startmsg("Flag marker must be single character"));
    EXPECT_EQ(hashheader.flagmarker, ':');
    compoundstatement(1);
    EXPECT_EQ(hashheader.nocompound, 0);
    compoundstatement(0);
    EXPECT_EQ(hashheader.nocompound, 1);
    allaffixesstatement(1);
    EXPECT_EQ(hashheader.allaffixesflag, 1);
    allaffixesstatement(0);
    EXPECT_EQ(hashheader.allaffixesflag, 0);
}

TEST_F(StatementsTest, FailedAllocationEndsTheRun) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        int countdown;
        std::function<void(char*)> action;  // gets a heap string it may not free
    };
    const std::vector<Case> cases = {
        {"dot set", [] {}, 0, [](char*) { dotset(); }},
        {"string set", [] {}, 0, [](char* s) { stringset(s); }},
        {"string type array", [] {}, 0, [](char* s) { firstfilesuffix(s); }},
        {"suffix list", [] {}, 1, [](char* s) { firstfilesuffix(s); }},
        {"longer suffix list", [] { firstfilesuffix(heapstr("a")); }, 0,
         [](char* s) { morefilesuffix(s); }},
        {"grown type array",
         [] {
             for (int i = 0; i < 10; i++)
                 definetype("t", {".t"});
         },
         0, [](char* s) { firstfilesuffix(s); }},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        c.setup();
        setparseallocfailure(c.countdown);
        char* arg = heapstr(std::string(30, 'x'));
        int status = -1;
        std::string err = messagesof([&] {
            try {
                c.action(arg);
            } catch (const FatalExit& e) {
                status = e.status;
            }
        });
        EXPECT_EQ(status, 1) << c.what;
        EXPECT_EQ(err, startmsg("Out of memory")) << c.what;
        std::free(arg);  // the action ended before taking it over
    }
}

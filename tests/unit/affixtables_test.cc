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
class AffixTablesTest : public TabulonTest {};

// A rule line without conditions; null strip or add: that part is absent.
affixrule* makerule(const char* strip, const char* add) {
    ichar* s = strip ? affixstring(heapstr(strip)) : nullptr;
    ichar* a = add ? affixstring(heapstr(add)) : nullptr;
    return finishrule(noconditions(), s, a);
}

void flagdef(const std::string& name, int cross, const std::vector<affixrule*>& rules) {
    for (std::size_t i = 0; i < rules.size(); i++) {
        if (i == 0)
            firstaffixrule(rules[i]);
        else
            moreaffixrule(rules[i]);
    }
    endflagdef(heapstr(name), cross);
}

// Runs the section actions after each flag definition built by `defs`.
void section(const std::vector<std::function<void()>>& defs) {
    for (std::size_t i = 0; i < defs.size(); i++) {
        defs[i]();
        if (i == 0)
            firstflagdef();
        else
            moreflagdef();
    }
}

std::vector<int> withbit(const affixrule* r, int bit) {
    std::vector<int> v;
    for (int c = 0; c < NCODES; c++) {
        if (r->condmasks[c] & (1 << bit))
            v.push_back(c);
    }
    return v;
}

std::string addtext(const affixrule& r) {
    return r.addlen == 0 ? "" : bytesof(r.addstr);
}
}  // namespace

TEST_F(AffixTablesTest, NoConditions) {
    affixrule* r = makerule(nullptr, "s");
    EXPECT_EQ(r->condcount, 0);
    for (int c = 0; c < NCODES; c++)
        ASSERT_EQ(r->condmasks[c], 0);
    firstaffixrule(r);
}

TEST_F(AffixTablesTest, SingleConditions) {
    declarepairs("aeiouy", "AEIOUY");
    int ch = appendstringchar("ch", 1, 0);
    std::vector<int> all;
    for (int c = 0; c < NCODES; c++)
        all.push_back(c);
    std::vector<int> novowels;
    for (int c = 0; c < NCODES; c++) {
        if (c == 0 || c >= SET_SIZE || !std::strchr("aeiouAEIOU", c))
            novowels.push_back(c);
    }
    std::vector<int> bytes;
    for (int c = 1; c < SET_SIZE; c++)
        bytes.push_back(c);
    struct Case {
        const char* what;
        std::function<uint8_t*()> set;
        int complement;
        std::vector<int> accepted;
        int condcount;
    };
    const std::vector<Case> cases = {
        {"dot", [] { return dotset(); }, 0, all, 0},
        {"y", [] { return setof("y"); }, 0, {'Y', 'y'}, 1},
        {"Y", [] { return setof("Y"); }, 0, {'Y'}, 1},
        {"string character", [&] { return setof("", {ch}); }, 0, {ch}, 1},
        {"not a vowel", [] { return complementof("aeiou"); }, 1, novowels, 1},
        {"every code but 0", [] { return complementof(std::string(1, '\0')); }, 1,
         std::vector<int>(all.begin() + 1, all.end()), 1},
        {"bytes 1 to 255", [&] {
             uint8_t* s = setof("");
             for (int c : bytes)
                 s[c] = 1;
             return s;
         }, 0, bytes, 1},
    };
    for (const Case& c : cases) {
        affixrule* r = finishrule(firstcondition(c.set(), c.complement), nullptr, affixstring(heapstr("x")));
        EXPECT_EQ(withbit(r, 0), c.accepted) << c.what;
        EXPECT_EQ(r->condcount, c.condcount) << c.what;
        for (int bit = 1; bit < 8; bit++)
            EXPECT_TRUE(withbit(r, bit).empty()) << c.what;
        std::free(r->addstr);
        std::free(r);
    }
}

TEST_F(AffixTablesTest, AllAcceptingLooksOnlyAtCodesInUse) {
    // Bytes and the one registered string character: no condition at all.
    appendstringchar("ch", 0, 0);
    uint8_t* s = setof("", {SET_SIZE});
    for (int c = 0; c < SET_SIZE; c++)
        s[c] = 1;
    affixrule* r = finishrule(firstcondition(s, 0), nullptr, nullptr);
    EXPECT_EQ(r->condcount, 0);
    std::free(r);
    // Missing the string character: a real condition.
    s = setof("");
    for (int c = 0; c < SET_SIZE; c++)
        s[c] = 1;
    r = finishrule(firstcondition(s, 0), nullptr, nullptr);
    EXPECT_EQ(r->condcount, 1);
    std::free(r);
}

TEST_F(AffixTablesTest, ConditionsTakeOneBitEachInOrder) {
    declarepairs("abc", "ABC");
    affixrule* r = firstcondition(setof("a"), 0);
    r = morecondition(r, complementof("b"), 1);
    r = morecondition(r, setof("c"), 0);
    r = finishrule(r, nullptr, nullptr);
    EXPECT_EQ(r->condcount, 3);
    EXPECT_EQ(withbit(r, 0), (std::vector<int>{'A', 'a'}));
    std::vector<int> notb = withbit(r, 1);
    EXPECT_EQ(notb.size(), static_cast<std::size_t>(NCODES - 2));
    EXPECT_EQ(std::count(notb.begin(), notb.end(), 'b') + std::count(notb.begin(), notb.end(), 'B'), 0);
    EXPECT_EQ(withbit(r, 2), (std::vector<int>{'C', 'c'}));
    std::free(r);
}

TEST_F(AffixTablesTest, NinthConditionMergesIntoTheEighth) {
    declarepairs("abcdefghij", "ABCDEFGHIJ");
    affixrule* r = firstcondition(setof("a"), 0);
    std::string err = messagesof([&] {
        for (char c = 'b'; c <= 'j'; c++)
            r = morecondition(r, setof(std::string(1, c)), 0);
    });
    EXPECT_EQ(err, startmsg("Too many conditions;  8 maximum") + startmsg("Too many conditions;  8 maximum"));
    EXPECT_EQ(r->condcount, 8);
    for (int bit = 0; bit < 7; bit++)
        EXPECT_EQ(withbit(r, bit), (std::vector<int>{'A' + bit, 'a' + bit})) << bit;
    EXPECT_EQ(withbit(r, 7), (std::vector<int>{'H', 'I', 'J', 'h', 'i', 'j'}));
    std::free(r);
}

TEST_F(AffixTablesTest, ComplementedNinthClearsTheEighth) {
    declarepairs("h", "H");
    affixrule* r = firstcondition(setof("a"), 0);
    for (int i = 1; i < 7; i++)
        r = morecondition(r, setof("a"), 0);
    r = morecondition(r, setof("h"), 0);  // the eighth: h and H
    messagesof([&] { r = morecondition(r, complementof("h"), 1); });
    EXPECT_EQ(r->condcount, 8);
    std::vector<int> eighth = withbit(r, 7);
    // Every code is a member of the ninth except h, which the eighth holds; the
    // listed h clears its uppercase form.
    EXPECT_EQ(eighth.size(), static_cast<std::size_t>(NCODES - 1));
    EXPECT_EQ(std::count(eighth.begin(), eighth.end(), 'H'), 0);
    std::free(r);
}

TEST_F(AffixTablesTest, RuleForms) {
    declarepairs("abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    struct Case {
        const char* strip;
        const char* add;
        int striplen;
        int addlen;
        std::string upstrip;
        std::string upadd;
    };
    const Case cases[] = {
        {nullptr, "ing", 0, 3, "", "ING"},
        {"y", "ies", 1, 3, "Y", "IES"},
        {"e", nullptr, 1, 0, "E", ""},
        {nullptr, "", 0, 0, "", ""},
        {"", "s", 0, 1, "", "S"},
        {"MiXed", "\xe9", 5, 1, "MIXED", "\xe9"},
    };
    for (const Case& c : cases) {
        affixrule* r = makerule(c.strip, c.add);
        SCOPED_TRACE(c.add ? c.add : "(none)");
        EXPECT_EQ(r->striplen, c.striplen);
        EXPECT_EQ(r->addlen, c.addlen);
        EXPECT_EQ(c.strip ? bytesof(r->stripstr) : "", c.upstrip);
        EXPECT_EQ(c.add ? bytesof(r->addstr) : "", c.upadd);
        EXPECT_EQ(c.strip == nullptr, r->stripstr == nullptr);
        EXPECT_EQ(c.add == nullptr, r->addstr == nullptr);
        std::free(r->stripstr);
        std::free(r->addstr);
        std::free(r);
    }
}

TEST_F(AffixTablesTest, StringCharactersBecomeOneUppercaseCode) {
    int upper = appendstringchar("SCH", 0, 1);  // sorted: "SCH" < "sch"
    int lower = appendstringchar("sch", 1, 0);
    hashheader.uppermap[lower] = static_cast<ichar>(upper);
    hashheader.lowermap[upper] = static_cast<ichar>(lower);
    declarepairs("e", "E");
    affixrule* r = makerule("sch", "esch");
    EXPECT_EQ(tovec(r->stripstr), codes({upper}));
    EXPECT_EQ(tovec(r->addstr), codes({'E', upper}));
    EXPECT_EQ(r->striplen, 1);
    EXPECT_EQ(r->addlen, 2);
    firstaffixrule(r);
}

TEST_F(AffixTablesTest, LongStringsAreConvertedWhole) {
    std::string text(1000, 'q');
    text += "end";
    ichar* s = affixstring(heapstr(text));
    EXPECT_EQ(icharlen(s), 1003);
    EXPECT_EQ(bytesof(s), text);
    std::free(s);
}

// The lengths are 16-bit: a string that would not fit refuses its rule, counted
// in internal characters, so a string character counts once.
TEST_F(AffixTablesTest, StringsTooLongToStoreRefuseTheRule) {
    appendstringchar("ch", 0, 0);
    const std::string fits(32767, 'q');
    const std::string over(32768, 'q');
    const std::string chars = std::string(32766, 'q') + "ch";  // 32768 bytes, 32767 codes
    struct Case {
        const char* what;
        const std::string* strip;
        const std::string* add;
        bool refused;
    };
    const Case cases[] = {
        {"add that fits", nullptr, &fits, false},
        {"add one too long", nullptr, &over, true},
        {"strip too long, add short", &over, nullptr, true},
        {"strip short, add too long", &fits, &over, true},
        {"string character counts once", &chars, &chars, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ichar* strip = c.strip ? affixstring(heapstr(*c.strip)) : nullptr;
        ichar* add = c.add ? affixstring(heapstr(*c.add)) : nullptr;
        affixrule* r = nullptr;
        std::string err = messagesof([&] { r = finishrule(noconditions(), strip, add); });
        EXPECT_EQ(r == nullptr, c.refused);
        EXPECT_EQ(err, c.refused ? startmsg("Affix string too long") : "");
        if (r == nullptr)
            continue;
        EXPECT_EQ(r->striplen, c.strip ? 32767 : 0);
        EXPECT_EQ(r->addlen, 32767);
        std::free(r->stripstr);
        std::free(r->addstr);
        std::free(r);
    }
}

// A refused rule leaves the rest of its flag definition as it was.
TEST_F(AffixTablesTest, RefusedRuleIsLeftOutOfItsDefinition) {
    const std::string over(40000, 'q');
    auto refused = [&] { return finishrule(noconditions(), nullptr, affixstring(heapstr(over))); };
    std::string err = messagesof([&] {
        section({[&] { flagdef("A", 0, {refused(), makerule(nullptr, "a"), refused()}); },
                 [&] { flagdef("B", 0, {refused()}); },
                 [&] { flagdef("C", 0, {makerule(nullptr, "c")}); }});
        endsuffixes();
    });
    EXPECT_EQ(err, startmsg("Affix string too long") + startmsg("Affix string too long") +
                       startmsg("Affix string too long"));
    ASSERT_EQ(numsflags, 2);
    EXPECT_EQ(sflaglist[0].flagbitno, 'A');
    EXPECT_EQ(addtext(sflaglist[0]), "a");
    EXPECT_EQ(sflaglist[1].flagbitno, 'C');
}

TEST_F(AffixTablesTest, FlagNames) {
    struct Case {
        std::string name;
        int cross;
        int flagbitno;
        std::string message;
    };
    const std::string single = startmsg("Flag marker must be single character");
    const Case cases[] = {
        {"D", 1, 68, ""}, {"D", 0, 68, ""},         {"DE", 0, 68, single},
        {"", 1, 0, single}, {"\xe9", 0, 0xe9, ""},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        std::string err = messagesof([&] {
            section({[&] { flagdef(c.name, c.cross, {makerule(nullptr, "a"), makerule("x", nullptr)}); }});
        });
        endsuffixes();
        EXPECT_EQ(err, c.message) << c.name;
        ASSERT_EQ(numsflags, 2);
        for (int i = 0; i < 2; i++) {
            EXPECT_EQ(sflaglist[i].flagbitno, c.flagbitno) << c.name;
            EXPECT_EQ(sflaglist[i].ruleflags, c.cross) << c.name;
        }
    }
}

TEST_F(AffixTablesTest, SuffixOrder) {
    const char* adds[] = {"ies", "s", "ing", "d", "es", "ed"};
    section({[&] {
        firstaffixrule(makerule("y", nullptr));
        for (const char* a : adds)
            moreaffixrule(makerule(nullptr, a));
        endflagdef(heapstr("S"), 0);
    }});
    endsuffixes();
    ASSERT_EQ(numsflags, 7);
    std::vector<std::string> got;
    for (int i = 0; i < numsflags; i++)
        got.push_back(addtext(sflaglist[i]));
    EXPECT_EQ(got, (std::vector<std::string>{"", "d", "ed", "ing", "s", "es", "ies"}));
    EXPECT_EQ(sflaglist[0].striplen, 1);
    EXPECT_EQ(numpflags, 0);
    EXPECT_EQ(pflaglist, nullptr);
}

TEST_F(AffixTablesTest, PrefixOrder) {
    declarepairs("deinru", "DEINRU");
    section({[] { flagdef("U", 0, {makerule(nullptr, "under"), makerule(nullptr, "un")}); },
             [] { flagdef("R", 1, {makerule(nullptr, "re"), makerule("x", nullptr)}); }});
    endprefixes();
    ASSERT_EQ(numpflags, 4);
    std::vector<std::string> got;
    for (int i = 0; i < numpflags; i++)
        got.push_back(addtext(pflaglist[i]));
    EXPECT_EQ(got, (std::vector<std::string>{"", "RE", "UN", "UNDER"}));
    EXPECT_EQ(pflaglist[0].flagbitno, 'R');
    EXPECT_EQ(pflaglist[1].ruleflags, 1);
    EXPECT_EQ(pflaglist[2].flagbitno, 'U');
}

TEST_F(AffixTablesTest, EqualAddStringsKeepFileOrder) {
    // Twelve rules adding the same string, and rules adding nothing, over several
    // flags: each group stays in the order of the file.
    std::vector<std::function<void()>> defs;
    for (char flag = 'A'; flag <= 'L'; flag++)
        defs.push_back([flag] { flagdef(std::string(1, flag), 0, {makerule(nullptr, "s"), makerule("e", nullptr)}); });
    section(defs);
    endsuffixes();
    ASSERT_EQ(numsflags, 24);
    for (int i = 0; i < 12; i++) {
        EXPECT_EQ(sflaglist[i].addlen, 0);
        EXPECT_EQ(sflaglist[i].flagbitno, 'A' + i);
        EXPECT_EQ(sflaglist[12 + i].addlen, 1);
        EXPECT_EQ(sflaglist[12 + i].flagbitno, 'A' + i);
    }
}

TEST_F(AffixTablesTest, ComparisonsOfAddStrings) {
    struct Case {
        std::vector<ichar> a;
        std::vector<ichar> b;
        int suffix;  // sign of sufcmp
        int prefix;  // sign of precmp
    };
    const Case cases[] = {
        {{}, {}, 0, 0},
        {{}, {'S'}, -1, -1},
        {{'S'}, {}, 1, 1},
        {{'E', 'S'}, {'E', 'S'}, 0, 0},
        {{'S'}, {'E', 'S'}, -1, 1},       // an ending sorts first among suffixes
        {{'E', 'S'}, {'S'}, 1, -1},
        {{'U', 'N'}, {'U', 'N', 'D'}, 1, -1},  // a beginning sorts first among prefixes
        {{'A', 'B'}, {'B', 'A'}, 1, -1},  // suffixes look from the end
        {{300, 'X'}, {'A', 'X'}, 1, 1},   // string characters after bytes
        {{'X', 300}, {'X', 0xe9}, 1, 1},
    };
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case& c : cases) {
        std::vector<ichar> a = c.a, b = c.b;
        a.push_back(0);
        b.push_back(0);
        affixrule ra{}, rb{};
        ra.addstr = a.data();
        ra.addlen = static_cast<int16_t>(c.a.size());
        rb.addstr = b.data();
        rb.addlen = static_cast<int16_t>(c.b.size());
        EXPECT_EQ(sign(sufcmp(&ra, &rb)), c.suffix);
        EXPECT_EQ(sign(precmp(&ra, &rb)), c.prefix);
    }
}

TEST_F(AffixTablesTest, TablesGrowInStepsOfTen) {
    std::vector<std::function<void()>> defs;
    std::vector<int> sizes;
    for (int i = 0; i < 25; i++) {
        defs.push_back([i, &sizes] {
            sizes.push_back(tblsize);
            flagdef(std::string(1, static_cast<char>('A' + i)), 0, {makerule(nullptr, "s")});
        });
    }
    section(defs);
    // Capacity seen at the start of each definition: 0, then 11 from the 2nd,
    // 21 once the 11th was appended, 31 once the 21st was.
    for (int i = 0; i < 25; i++)
        EXPECT_EQ(sizes[i], i == 0 ? 0 : i <= 10 ? 11 : i <= 20 ? 21 : 31) << i;
    EXPECT_EQ(tblsize, 31);
    EXPECT_EQ(tblnum, 25);
    EXPECT_EQ(centsize, 10);
    endsuffixes();
    EXPECT_EQ(numsflags, 25);
    EXPECT_EQ(tblsize, 0);
    for (int i = 1; i < numsflags; i++)
        EXPECT_LT(sflaglist[i - 1].flagbitno, sflaglist[i].flagbitno);

    std::vector<affixrule*> many;
    for (int i = 0; i < 11; i++)
        many.push_back(makerule(nullptr, std::string(1 + i, 'x').c_str()));
    section({[&] { flagdef("P", 0, many); }});
    EXPECT_EQ(centsize, 20);
    EXPECT_EQ(tblsize, 21);
    endprefixes();
    EXPECT_EQ(numpflags, 11);
    EXPECT_EQ(numsflags, 25);  // the other section is untouched
}

TEST_F(AffixTablesTest, AbandonedDefinitionLeavesNothingBehind) {
    section({[] { flagdef("A", 0, {makerule(nullptr, "a")}); },
             [] {
                 // Two rules complete, then recovery gives up on the definition.
                 firstaffixrule(makerule(nullptr, "b"));
                 moreaffixrule(makerule(nullptr, "c"));
                 abandonflagdef();
             },
             [] { flagdef("D", 1, {makerule(nullptr, "d")}); }});
    endsuffixes();
    ASSERT_EQ(numsflags, 2);
    EXPECT_EQ(sflaglist[0].flagbitno, 'A');
    EXPECT_EQ(sflaglist[1].flagbitno, 'D');
    EXPECT_EQ(sflaglist[1].ruleflags, 1);
}

TEST_F(AffixTablesTest, AbandonedFirstDefinitionStillStartsTheTable) {
    section({[] { abandonflagdef(); }, [] { flagdef("A", 0, {makerule(nullptr, "a")}); }});
    EXPECT_EQ(tblsize, 10);
    endprefixes();
    ASSERT_EQ(numpflags, 1);
    EXPECT_EQ(pflaglist[0].flagbitno, 'A');
}

TEST_F(AffixTablesTest, FailedAllocationEndsTheRun) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::function<void()> action;
    };
    static affixrule* held = nullptr;  // a rule handed to the failing action
    const std::vector<Case> cases = {
        {"record", [] {}, [] { noconditions(); }},
        {"record with a condition", [] {}, [] {
             uint8_t* s = setof("a");
             try {
                 firstcondition(s, 0);
             } catch (...) {
                 std::free(s);
                 throw;
             }
         }},
        {"converted string", [] {}, [] {
             char* s = heapstr("abc");
             try {
                 affixstring(s);
             } catch (...) {
                 std::free(s);
                 throw;
             }
         }},
        {"pending rules", [] { held = noconditions(); }, [] { firstaffixrule(held); }},
        {"more pending rules",
         [] {
             firstaffixrule(noconditions());
             for (int i = 1; i < 10; i++)
                 moreaffixrule(noconditions());
             held = noconditions();
         },
         [] { moreaffixrule(held); }},
        {"section table", [] { flagdef("A", 0, {noconditions()}); }, [] { firstflagdef(); }},
        {"grown section table",
         [] {
             flagdef("A", 0, {noconditions()});
             firstflagdef();
             for (int i = 0; i < 10; i++) {
                 flagdef("B", 0, {noconditions()});
                 if (i < 9)
                     moreflagdef();
             }
         },
         [] { moreflagdef(); }},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        held = nullptr;
        c.setup();
        setparseallocfailure(0);
        int status = -1;
        std::string err = messagesof([&] {
            try {
                c.action();
            } catch (const FatalExit& e) {
                status = e.status;
            }
        });
        EXPECT_EQ(status, 1) << c.what;
        EXPECT_EQ(err, startmsg("Out of memory")) << c.what;
        std::free(held);
    }
}

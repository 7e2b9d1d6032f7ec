/*
 * Drives the actions behind the affix grammar directly, in the order a parse would call them.
 * Conditions are gathered into a rule, finishrule gives it its strip and add strings, and the
 * rules of one flag definition wait in p->flagrules until endflagdef marks them with their flag.
 * firstflagdef or moreflagdef then moves them to p->section, which endprefixes or endsuffixes
 * turns into the sorted table in affix. The parser, the language and the tables come from the
 * fixture and are shared with the helpers here. A rule that is not handed on to a definition has
 * to be released with deleterule.
 */
#include "affix/affixtables.h"

#include <cstring>
#include <string>
#include <vector>

#include "actionhelpers.h"
#include "fixture.h"

using namespace tabulon;

namespace {
class AffixTablesTest : public AffixTest {};

// A rule line without conditions; null strip or add: that part is absent.
AffixRule* makerule(AffixParser* p, const char* strip, const char* add) {
    // The heap strings pass to affixstring and the converted ones to finishrule, so nothing is
    // freed here. Null is kept apart from an empty string, which still gets converted.
    ichar* s = strip ? affixstring(p, heapstr(strip)) : nullptr;
    ichar* a = add ? affixstring(p, heapstr(add)) : nullptr;
    return finishrule(p, noconditions(p), s, a);
}

// Makes the calls that a parsed flag definition would: the first rule opens the pending list, the
// others join it, and endflagdef gives them the flag and cross. A rule may be null, as finishrule
// returns for one it refuses.
void FlagDef(AffixParser* p, const std::string& name, int cross, const std::vector<AffixRule*>& rules) {
    for (std::size_t i = 0; i < rules.size(); i++) {
        if (i == 0)
            firstaffixrule(p, rules[i]);
        else
            moreaffixrule(p, rules[i]);
    }
    endflagdef(p, heapstr(name), cross);
}

// Runs the section actions after each flag definition built by `defs`.
void section(AffixParser* p, const std::vector<std::function<void()>>& defs) {
    // The definitions are functions because the pending rules share one list: each definition must
    // be built and moved to the section before the next begins. The first position takes
    // firstflagdef even when its definition was abandoned.
    for (std::size_t i = 0; i < defs.size(); i++) {
        defs[i]();
        if (i == 0)
            firstflagdef(p);
        else
            moreflagdef(p);
    }
}

// The codes that condition number `bit` accepts. They come in rising order, so in the expected
// lists capitals stand before small letters.
std::vector<int> withbit(const AffixRule* r, int bit) {
    std::vector<int> v;
    for (int c = 0; c < NCODES; c++) {
        if (r->condmasks[c] & (1 << bit))
            v.push_back(c);
    }
    return v;
}

std::string addtext(const LangTable& lang, const AffixRule& r) {
    return r.addlen == 0 ? "" : bytesof(lang, r.addstr.get());
}
}  // namespace

TEST_F(AffixTablesTest, NoConditions) {
    AffixRule* r = makerule(p, nullptr, "s");
    EXPECT_EQ(r->condcount, 0);
    for (int c = 0; c < NCODES; c++)
        ASSERT_EQ(r->condmasks[c], 0);
    firstaffixrule(p, r);
}

TEST_F(AffixTablesTest, SingleConditions) {
    declarepairs(&lang, "aeiouy", "AEIOUY");
    int ch = appendstringchar(&lang, "ch", 1, 0);
    std::vector<int> all;
    for (int c = 0; c < NCODES; c++)
        all.push_back(c);
    std::vector<int> novowels;
    for (int c = 0; c < NCODES; c++) {
        // strchr also finds the ending 0 and looks at its argument as a char, so 0 would count as
        // a vowel, and so would code 353, which is 256 + 'a'. Both need their own test.
        if (c == 0 || c >= SET_SIZE || !std::strchr("aeiouAEIOU", c))
            novowels.push_back(c);
    }
    std::vector<int> bytes;
    for (int c = 1; c < SET_SIZE; c++)
        bytes.push_back(c);
    struct Case {
        const char* what;
        // A function, since firstcondition takes over the heap set; each case builds its own when
        // it runs.
        std::function<uint8_t*()> set;
        int complement;
        std::vector<int> accepted;
        int condcount;
    };
    // A small letter in a plain set accepts its capital too, but a capital accepts just itself: y
    // gives Y and y, Y gives Y. The dot sets bit 0 for each code and still leaves condcount at 0,
    // while a set that lacks nothing but code 0 counts as a condition.
    const std::vector<Case> cases = {
        {"dot", [&] { return dotset(p); }, 0, all, 0},
        {"y", [&] { return setof("y"); }, 0, {'Y', 'y'}, 1},
        {"Y", [&] { return setof("Y"); }, 0, {'Y'}, 1},
        {"string character", [&] { return setof("", {ch}); }, 0, {ch}, 1},
        {"not a vowel", [&] { return complementof("aeiou"); }, 1, novowels, 1},
        {"every code but 0", [&] { return complementof(std::string(1, '\0')); }, 1,
         std::vector<int>(all.begin() + 1, all.end()), 1},
        {"bytes 1 to 255",
         [&] {
             uint8_t* s = setof("");
             for (int c : bytes)
                 s[c] = 1;
             return s;
         },
         0, bytes, 1},
    };
    for (const Case& c : cases) {
        AffixRule* r = finishrule(p, firstcondition(p, c.set(), c.complement), nullptr, affixstring(p, heapstr("x")));
        EXPECT_EQ(withbit(r, 0), c.accepted) << c.what;
        EXPECT_EQ(r->condcount, c.condcount) << c.what;
        for (int bit = 1; bit < 8; bit++)
            EXPECT_TRUE(withbit(r, bit).empty()) << c.what;
        deleterule(r);
    }
}

TEST_F(AffixTablesTest, AllAcceptingLooksOnlyAtCodesInUse) {
    // Bytes and the one registered string character: no condition at all.
    appendstringchar(&lang, "ch", 0, 0);
    // SET_SIZE is the code of ch. The codes above it are not in the set, yet it counts as
    // accepting everything because no string character uses them.
    uint8_t* s = setof("", {SET_SIZE});
    for (int c = 0; c < SET_SIZE; c++)
        s[c] = 1;
    AffixRule* r = finishrule(p, firstcondition(p, s, 0), nullptr, nullptr);
    EXPECT_EQ(r->condcount, 0);
    deleterule(r);
    // Missing the string character: a real condition.
    s = setof("");
    for (int c = 0; c < SET_SIZE; c++)
        s[c] = 1;
    r = finishrule(p, firstcondition(p, s, 0), nullptr, nullptr);
    EXPECT_EQ(r->condcount, 1);
    deleterule(r);
}

TEST_F(AffixTablesTest, ConditionsTakeOneBitEachInOrder) {
    declarepairs(&lang, "abc", "ABC");
    AffixRule* r = firstcondition(p, setof("a"), 0);
    r = morecondition(p, r, complementof("b"), 1);
    r = morecondition(p, r, setof("c"), 0);
    r = finishrule(p, r, nullptr, nullptr);
    EXPECT_EQ(r->condcount, 3);
    EXPECT_EQ(withbit(r, 0), (std::vector<int>{'A', 'a'}));
    std::vector<int> notb = withbit(r, 1);
    // The complement of b loses b and its capital, so two codes are missing.
    EXPECT_EQ(notb.size(), static_cast<std::size_t>(NCODES - 2));
    EXPECT_EQ(std::count(notb.begin(), notb.end(), 'b') + std::count(notb.begin(), notb.end(), 'B'), 0);
    EXPECT_EQ(withbit(r, 2), (std::vector<int>{'C', 'c'}));
    deleterule(r);
}

TEST_F(AffixTablesTest, NinthConditionMergesIntoTheEighth) {
    declarepairs(&lang, "abcdefghij", "ABCDEFGHIJ");
    AffixRule* r = firstcondition(p, setof("a"), 0);
    std::string err = messagesof([&] {
        // b to h fill the conditions 2 to 8; i and j are the ninth and tenth, and each prints the
        // message.
        for (char c = 'b'; c <= 'j'; c++)
            r = morecondition(p, r, setof(std::string(1, c)), 0);
    });
    EXPECT_EQ(err, startmsg("Too many conditions;  8 maximum") + startmsg("Too many conditions;  8 maximum"));
    EXPECT_EQ(r->condcount, 8);
    for (int bit = 0; bit < 7; bit++)
        EXPECT_EQ(withbit(r, bit), (std::vector<int>{'A' + bit, 'a' + bit})) << bit;
    // The plain sets of i and j are added to bit 7, so the eighth place accepts what any of the
    // three would.
    EXPECT_EQ(withbit(r, 7), (std::vector<int>{'H', 'I', 'J', 'h', 'i', 'j'}));
    deleterule(r);
}

TEST_F(AffixTablesTest, ComplementedNinthClearsTheEighth) {
    declarepairs(&lang, "h", "H");
    AffixRule* r = firstcondition(p, setof("a"), 0);
    for (int i = 1; i < 7; i++)
        r = morecondition(p, r, setof("a"), 0);
    r = morecondition(p, r, setof("h"), 0);  // the eighth: h and H
    messagesof([&] { r = morecondition(p, r, complementof("h"), 1); });
    EXPECT_EQ(r->condcount, 8);
    std::vector<int> eighth = withbit(r, 7);
    // Every code is a member of the ninth except h, which the eighth holds; the
    // listed h clears its uppercase form.
    EXPECT_EQ(eighth.size(), static_cast<std::size_t>(NCODES - 1));
    EXPECT_EQ(std::count(eighth.begin(), eighth.end(), 'H'), 0);
    deleterule(r);
}

TEST_F(AffixTablesTest, RuleForms) {
    declarepairs(&lang, "abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    struct Case {
        const char* strip;
        const char* add;
        int striplen;
        int addlen;
        std::string upstrip;
        std::string upadd;
    };
    // A null string gives a null pointer and an empty one a pointer that is not null, both with
    // length 0. The byte 0xe9 has no capital declared and stays as it is.
    const Case cases[] = {
        {nullptr, "ing", 0, 3, "", "ING"}, {"y", "ies", 1, 3, "Y", "IES"}, {"e", nullptr, 1, 0, "E", ""},
        {nullptr, "", 0, 0, "", ""},       {"", "s", 0, 1, "", "S"},       {"MiXed", "\xe9", 5, 1, "MIXED", "\xe9"},
    };
    for (const Case& c : cases) {
        AffixRule* r = makerule(p, c.strip, c.add);
        SCOPED_TRACE(c.add ? c.add : "(none)");
        EXPECT_EQ(r->striplen, c.striplen);
        EXPECT_EQ(r->addlen, c.addlen);
        EXPECT_EQ(c.strip ? bytesof(lang, r->stripstr.get()) : "", c.upstrip);
        EXPECT_EQ(c.add ? bytesof(lang, r->addstr.get()) : "", c.upadd);
        EXPECT_EQ(c.strip == nullptr, r->stripstr == nullptr);
        EXPECT_EQ(c.add == nullptr, r->addstr == nullptr);
        deleterule(r);
    }
}

TEST_F(AffixTablesTest, StringCharactersBecomeOneUppercaseCode) {
    int upper = appendstringchar(&lang, "SCH", 0, 1);  // sorted: "SCH" < "sch"
    int lower = appendstringchar(&lang, "sch", 1, 0);
    // No stringchar line is parsed here, so the two forms are tied together by hand; without the
    // maps sch would have no capital form to be stored as.
    lang.uppermap[lower] = static_cast<ichar>(upper);
    lang.lowermap[upper] = static_cast<ichar>(lower);
    declarepairs(&lang, "e", "E");
    AffixRule* r = makerule(p, "sch", "esch");
    EXPECT_EQ(tovec(r->stripstr.get()), codes({upper}));
    EXPECT_EQ(tovec(r->addstr.get()), codes({'E', upper}));
    // Lengths count codes, not bytes: sch is 1 code and esch is 2, for 3 and 4 bytes.
    EXPECT_EQ(r->striplen, 1);
    EXPECT_EQ(r->addlen, 2);
    firstaffixrule(p, r);
}

TEST_F(AffixTablesTest, LongStringsAreConvertedWhole) {
    std::string text(1000, 'q');
    text += "end";
    ichar* s = affixstring(p, heapstr(text));
    EXPECT_EQ(icharlen(s), 1003);
    EXPECT_EQ(bytesof(lang, s), text);
    std::free(s);
}

// The lengths are 16-bit: a string that would not fit refuses its rule, counted
// in internal characters, so a string character counts once.
TEST_F(AffixTablesTest, StringsTooLongToStoreRefuseTheRule) {
    appendstringchar(&lang, "ch", 0, 0);
    // 32767 is the largest value an int16_t holds, so one more code must refuse the rule.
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
        ichar* strip = c.strip ? affixstring(p, heapstr(*c.strip)) : nullptr;
        ichar* add = c.add ? affixstring(p, heapstr(*c.add)) : nullptr;
        AffixRule* r = nullptr;
        std::string err = messagesof([&] { r = finishrule(p, noconditions(p), strip, add); });
        EXPECT_EQ(r == nullptr, c.refused);
        EXPECT_EQ(err, c.refused ? startmsg("Affix string too long") : "");
        if (r == nullptr)
            continue;
        EXPECT_EQ(r->striplen, c.strip ? 32767 : 0);
        EXPECT_EQ(r->addlen, 32767);
        deleterule(r);
    }
}

// A refused rule leaves the rest of its flag definition as it was.
TEST_F(AffixTablesTest, RefusedRuleIsLeftOutOfItsDefinition) {
    const std::string over(40000, 'q');
    auto refused = [&] { return finishrule(p, noconditions(p), nullptr, affixstring(p, heapstr(over))); };
    std::string err = messagesof([&] {
        section(p,
                {[&] {
                     // Refused rules stand first and last, so both firstaffixrule and
                     // moreaffixrule meet a null one. B consists of nothing else and adds no rule
                     // at all.
                     FlagDef(p, "A", 0, {refused(), makerule(p, nullptr, "a"), refused()});
                 },
                 [&] { FlagDef(p, "B", 0, {refused()}); }, [&] { FlagDef(p, "C", 0, {makerule(p, nullptr, "c")}); }});
        endsuffixes(p);
    });
    EXPECT_EQ(
        err, startmsg("Affix string too long") + startmsg("Affix string too long") + startmsg("Affix string too long"));
    ASSERT_EQ(static_cast<int>(affix.suffixes.size()), 2);
    EXPECT_EQ(affix.suffixes[0].flagbitno, 'A');
    EXPECT_EQ(addtext(lang, affix.suffixes[0]), "a");
    EXPECT_EQ(affix.suffixes[1].flagbitno, 'C');
}

TEST_F(AffixTablesTest, FlagNames) {
    struct Case {
        std::string name;
        int cross;
        int flagbitno;
        std::string message;
    };
    const std::string single = startmsg("Flag marker must be single character");
    // The first character is used whatever the length: DE gives D, 68, and an empty name gives its
    // ending 0. The byte 0xe9 must come out as 233, not as the negative value of a signed char.
    const Case cases[] = {
        {"D", 1, 68, ""}, {"D", 0, 68, ""}, {"DE", 0, 68, single}, {"", 1, 0, single}, {"\xe9", 0, 0xe9, ""},
    };
    for (const Case& c : cases) {
        freshparser();
        std::string err = messagesof([&] {
            // Two rules, to show that endflagdef marks the whole definition and not just one of
            // its rules.
            section(p, {[&] { FlagDef(p, c.name, c.cross, {makerule(p, nullptr, "a"), makerule(p, "x", nullptr)}); }});
        });
        endsuffixes(p);
        EXPECT_EQ(err, c.message) << c.name;
        ASSERT_EQ(static_cast<int>(affix.suffixes.size()), 2);
        for (int i = 0; i < 2; i++) {
            EXPECT_EQ(affix.suffixes[i].flagbitno, c.flagbitno) << c.name;
            EXPECT_EQ(affix.suffixes[i].ruleflags, c.cross) << c.name;
        }
    }
}

TEST_F(AffixTablesTest, SuffixOrder) {
    const char* adds[] = {"ies", "s", "ing", "d", "es", "ed"};
    section(p, {[&] {
                firstaffixrule(p, makerule(p, "y", nullptr));
                for (const char* a : adds)
                    moreaffixrule(p, makerule(p, nullptr, a));
                endflagdef(p, heapstr("S"), 0);
            }});
    endsuffixes(p);
    ASSERT_EQ(static_cast<int>(affix.suffixes.size()), 7);
    std::vector<std::string> got;
    for (int i = 0; i < static_cast<int>(affix.suffixes.size()); i++)
        got.push_back(addtext(lang, affix.suffixes[i]));
    // Compared from the last letter: d comes before ed because it is its ending, ing follows by
    // its g, and then s, es and ies, each of them the ending of the next.
    EXPECT_EQ(got, (std::vector<std::string>{"", "d", "ed", "ing", "s", "es", "ies"}));
    EXPECT_EQ(affix.suffixes[0].striplen, 1);
    EXPECT_TRUE(affix.prefixes.empty());
}

TEST_F(AffixTablesTest, PrefixOrder) {
    declarepairs(&lang, "deinru", "DEINRU");
    section(p, {[&] {
                    FlagDef(p, "U", 0, {makerule(p, nullptr, "under"), makerule(p, nullptr, "un")});
                },
                [&] {
                    FlagDef(p, "R", 1, {makerule(p, nullptr, "re"), makerule(p, "x", nullptr)});
                }});
    endprefixes(p);
    ASSERT_EQ(static_cast<int>(affix.prefixes.size()), 4);
    std::vector<std::string> got;
    for (int i = 0; i < static_cast<int>(affix.prefixes.size()); i++)
        got.push_back(addtext(lang, affix.prefixes[i]));
    // The rules of U and R are merged by add string, from the first letter on: UN comes before
    // UNDER because it is its beginning, although the definition has them the other way round.
    EXPECT_EQ(got, (std::vector<std::string>{"", "RE", "UN", "UNDER"}));
    EXPECT_EQ(affix.prefixes[0].flagbitno, 'R');
    EXPECT_EQ(affix.prefixes[1].ruleflags, 1);
    EXPECT_EQ(affix.prefixes[2].flagbitno, 'U');
}

TEST_F(AffixTablesTest, EqualAddStringsKeepFileOrder) {
    // Twelve rules adding the same string, and rules adding nothing, over several
    // flags: each group stays in the order of the file.
    std::vector<std::function<void()>> defs;
    // The flag is captured by value, since the function runs in section after the loop variable is
    // gone.
    for (char flag = 'A'; flag <= 'L'; flag++)
        defs.push_back([&, flag] {
            FlagDef(p, std::string(1, flag), 0, {makerule(p, nullptr, "s"), makerule(p, "e", nullptr)});
        });
    section(p, defs);
    endsuffixes(p);
    ASSERT_EQ(static_cast<int>(affix.suffixes.size()), 24);
    for (int i = 0; i < 12; i++) {
        EXPECT_EQ(affix.suffixes[i].addlen, 0);
        EXPECT_EQ(affix.suffixes[i].flagbitno, 'A' + i);
        EXPECT_EQ(affix.suffixes[12 + i].addlen, 1);
        EXPECT_EQ(affix.suffixes[12 + i].flagbitno, 'A' + i);
    }
}

TEST_F(AffixTablesTest, ComparisonsOfAddStrings) {
    struct Case {
        std::vector<ichar> a;
        std::vector<ichar> b;
        int suffix;  // sign of sufcmp
        int prefix;  // sign of precmp
    };
    // Codes are compared as numbers, from the end for suffixes and from the start for prefixes. UN
    // and UND differ at once from the end, N above D, hence 1; from the start UN runs out first,
    // hence -1.
    const Case cases[] = {
        {{}, {}, 0, 0},
        {{}, {'S'}, -1, -1},
        {{'S'}, {}, 1, 1},
        {{'E', 'S'}, {'E', 'S'}, 0, 0},
        {{'S'}, {'E', 'S'}, -1, 1},  // an ending sorts first among suffixes
        {{'E', 'S'}, {'S'}, 1, -1},
        {{'U', 'N'}, {'U', 'N', 'D'}, 1, -1},  // a beginning sorts first among prefixes
        {{'A', 'B'}, {'B', 'A'}, 1, -1},       // suffixes look from the end
        {{300, 'X'}, {'A', 'X'}, 1, 1},        // string characters after bytes
        {{'X', 300}, {'X', 0xe9}, 1, 1},
    };
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case& c : cases) {
        AffixRule ra, rb;
        // The strings are set by hand because they hold codes such as 300 that no string character
        // declared here has.
        ra.addstr.reset(heapichars(c.a));
        ra.addlen = static_cast<int16_t>(c.a.size());
        rb.addstr.reset(heapichars(c.b));
        rb.addlen = static_cast<int16_t>(c.b.size());
        EXPECT_EQ(sign(sufcmp(&ra, &rb)), c.suffix);
        EXPECT_EQ(sign(precmp(&ra, &rb)), c.prefix);
    }
}

// The tables grow to hold every rule: a section of many definitions, and a
// definition of many rules.
TEST_F(AffixTablesTest, TablesGrowToHoldEveryRule) {
    std::vector<std::function<void()>> defs;
    std::vector<std::size_t> sizes;
    for (int i = 0; i < 25; i++) {
        defs.push_back([&, i] {
            // Taken before the definition is built, so it shows the rules of the definitions that
            // came before.
            sizes.push_back(p->section.size());
            FlagDef(p, std::string(1, static_cast<char>('A' + i)), 0, {makerule(p, nullptr, "s")});
        });
    }
    section(p, defs);
    // The section seen at the start of each definition holds every one before it.
    for (int i = 0; i < 25; i++)
        EXPECT_EQ(sizes[static_cast<std::size_t>(i)], static_cast<std::size_t>(i)) << i;
    EXPECT_EQ(p->section.size(), 25u);
    endsuffixes(p);
    EXPECT_EQ(static_cast<int>(affix.suffixes.size()), 25);
    // endsuffixes takes the rules out of the section, so that the prefixes below start from an
    // empty one.
    EXPECT_TRUE(p->section.empty());
    // Equal add strings keep the order of the file, so the flags must rise from A to Y.
    for (int i = 1; i < static_cast<int>(affix.suffixes.size()); i++)
        EXPECT_LT(affix.suffixes[i - 1].flagbitno, affix.suffixes[i].flagbitno);

    std::vector<AffixRule*> many;
    // The add strings run from x to eleven letters, so that the length tells a rule's place after
    // the sort.
    for (int i = 0; i < 11; i++)
        many.push_back(makerule(p, nullptr, std::string(1 + i, 'x').c_str()));
    section(p, {[&] {
                FlagDef(p, "P", 0, many);
                // Looked at inside the definition, since the section action that follows moves the
                // pending rules out.
                EXPECT_EQ(p->flagrules.size(), 11u);
            }});
    EXPECT_EQ(p->section.size(), 11u);
    endprefixes(p);
    EXPECT_EQ(static_cast<int>(affix.prefixes.size()), 11);
    for (int i = 0; i < 11; i++)
        EXPECT_EQ(affix.prefixes[static_cast<std::size_t>(i)].addlen, i + 1);
    EXPECT_EQ(static_cast<int>(affix.suffixes.size()), 25);  // the other section is untouched
}

TEST_F(AffixTablesTest, AbandonedDefinitionLeavesNothingBehind) {
    section(p, {[&] { FlagDef(p, "A", 0, {makerule(p, nullptr, "a")}); },
                [&] {
                    // Two rules complete, then recovery gives up on the definition.
                    firstaffixrule(p, makerule(p, nullptr, "b"));
                    moreaffixrule(p, makerule(p, nullptr, "c"));
                    // moreflagdef still runs after this and must find no pending rules to add.
                    abandonflagdef(p);
                },
                [&] { FlagDef(p, "D", 1, {makerule(p, nullptr, "d")}); }});
    endsuffixes(p);
    ASSERT_EQ(static_cast<int>(affix.suffixes.size()), 2);
    EXPECT_EQ(affix.suffixes[0].flagbitno, 'A');
    EXPECT_EQ(affix.suffixes[1].flagbitno, 'D');
    EXPECT_EQ(affix.suffixes[1].ruleflags, 1);
}

TEST_F(AffixTablesTest, AbandonedFirstDefinitionStillStartsTheTable) {
    // firstflagdef runs with nothing pending, and the moreflagdef after it must have a table to
    // add to.
    section(p, {[&] { abandonflagdef(p); }, [&] { FlagDef(p, "A", 0, {makerule(p, nullptr, "a")}); }});
    EXPECT_EQ(p->section.size(), 1u);
    endprefixes(p);
    ASSERT_EQ(static_cast<int>(affix.prefixes.size()), 1);
    EXPECT_EQ(affix.prefixes[0].flagbitno, 'A');
}

TEST_F(AffixTablesTest, FailedAllocationEndsTheRun) {
    // setup runs while memory can still be had; the next request, which action makes, then fails
    // and must end the run with status 1 and one message.
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::function<void()> action;
    };
    // An action that fails does not take the rule, so the pointer is kept here for the test to
    // delete; it is null in the cases that hand over none.
    static AffixRule* held = nullptr;  // a rule handed to the failing action
    const std::vector<Case> cases = {
        {"record", [&] {}, [&] { noconditions(p); }},
        {"record with a condition", [&] {},
         [&] {
             uint8_t* s = setof("a");
             // The set changes hands when the call succeeds, so a call that throws leaves it to be
             // freed here.
             try {
                 firstcondition(p, s, 0);
             } catch (...) {
                 std::free(s);
                 throw;
             }
         }},
        {"converted string", [&] {},
         [&] {
             char* s = heapstr("abc");
             try {
                 affixstring(p, s);
             } catch (...) {
                 std::free(s);
                 throw;
             }
         }},
        {"pending rules", [&] { held = noconditions(p); }, [&] { firstaffixrule(p, held); }},
        {"more pending rules",
         [&] {
             firstaffixrule(p, noconditions(p));
             // Fills the list to its capacity, or the next rule would fit without a request and
             // nothing would fail.
             while (p->flagrules.size() < p->flagrules.capacity())
                 moreaffixrule(p, noconditions(p));
             held = noconditions(p);
         },
         [&] { moreaffixrule(p, held); }},
        {"section table", [&] { FlagDef(p, "A", 0, {noconditions(p)}); }, [&] { firstflagdef(p); }},
        {"grown section table",
         [&] {
             FlagDef(p, "A", 0, {noconditions(p)});
             firstflagdef(p);
             // Fills the section in the same way; the definition after the loop stays pending,
             // ready for the moreflagdef that fails.
             while (p->section.size() < p->section.capacity()) {
                 FlagDef(p, "B", 0, {noconditions(p)});
                 moreflagdef(p);
             }
             FlagDef(p, "B", 0, {noconditions(p)});
         },
         [&] { moreflagdef(p); }},
    };
    for (const Case& c : cases) {
        freshparser();
        // The rule of the case before is deleted already; a pointer left over would be deleted
        // again.
        held = nullptr;
        c.setup();
        p->alloc.faults.failafter(1);
        // Stays at -1 when the action returns, which tells that apart from a run ended with a
        // status.
        int status = -1;
        std::string err = messagesof([&] {
            try {
                c.action();
            } catch (const FatalEnd& e) {
                status = e.status;
            }
        });
        EXPECT_EQ(status, 1) << c.what;
        EXPECT_EQ(err, startmsg("Out of memory")) << c.what;
        deleterule(held);
    }
}

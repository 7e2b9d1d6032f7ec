// Whole affix files through the lexer, the grammar and the actions.
#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "fixture.h"
#include "run.h"

using namespace tabulon;

namespace {
class AffixFileTest : public AffixTest {
protected:
    std::string err;

    // Parses `text` as the affix file; its messages land in `err`.
    int parse(const std::string& text) { return parseaffix(text, &err); }

    // Builds a message as it prints once the fixture's file is open. The number is the line the
    // lexer has reached when the action runs, which can lie past the text that caused the message.
    std::string at(int line, const std::string& msg) const {
        return path + " line " + std::to_string(line) + ": " + msg + "\n";
    }
};

std::string text(const LangTable& lang, const ichar* s, int len) {
    return len == 0 ? "" : bytesof(lang, s);
}

// "FLAG:strip>add" per rule, in table order.
std::vector<std::string> describe(const LangTable& lang, const std::vector<AffixRule>& rules) {
    std::vector<std::string> v;
    for (const AffixRule& r : rules) {
        // A leading * stands for nonzero ruleflags and the number after the slash is condcount:
        // *S:Y>IES/1 is a rule of flag S that strips Y, adds IES and tests one condition.
        v.push_back(std::string(r.ruleflags ? "*" : "") + static_cast<char>(r.flagbitno) + ":" +
                    text(lang, r.stripstr.get(), r.striplen) + ">" + text(lang, r.addstr.get(), r.addlen) + "/" +
                    std::to_string(r.condcount));
    }
    return v;
}
}  // namespace

TEST_F(AffixFileTest, WholeLanguage) {
    const char* aff =
        "# a small language\n"
        "flagmarker \":\"\n"
        "compoundwords on\n"
        "nroffchars {}.\\\\*\n"
        "defstringtype \"nroff\" \".ms\" \".mm\"\n"
        "wordchars [a-z] [A-Z]\n"
        "stringchar sch SCH\n"
        "boundarychars '\n"
        "altstringtype tex \".tex\"\n"
        "altstringchar \\\\ss sch\n"
        "prefixes\n"
        "flag *U:\n"
        "    > un\n"
        "    > under\n"
        "suffixes\n"
        "flag *S:\n"
        "    [^sxy] > s\n"
        "    y > -y,ies\n"
        "    [sx] > es\n"
        "flag D:\n"
        "    e > d\n"
        "    . > -e,-\n"
        "    > sch\n";
    ASSERT_EQ(parse(aff), 0);
    EXPECT_EQ(err, "");
    EXPECT_EQ(lang.flagmarker, ':');
    EXPECT_EQ(lang.nocompound, 0);
    EXPECT_EQ(std::string(lang.nroffchars, 5), "{}.\\*");
    // The 26 pairs take the ranks 1 to 52, with A at the start and z at the end although the file
    // names the small letters first.
    EXPECT_EQ(lang.sortrank[+'A'], 1);
    EXPECT_EQ(lang.sortrank[+'z'], 52);
    EXPECT_EQ(lang.uppermap[+'q'], 'Q');
    EXPECT_EQ(lang.boundarychars[+'\''], 1);
    // SCH (index 1 once \ss and sch are in), sch, and the alternate \ss.
    ASSERT_EQ(lang.nstringchars, 3);
    // The table is sorted by bytes, not by declaration: S is 0x53, the backslash 0x5c and s 0x73.
    // A string character's code is 256 plus its index here, so sch is 258 and its capital form
    // 256.
    EXPECT_STREQ(lang.strchartext[0], "SCH");
    EXPECT_STREQ(lang.strchartext[1], "\\ss");
    EXPECT_STREQ(lang.strchartext[2], "sch");
    EXPECT_EQ(lang.uppermap[258], 256);
    EXPECT_EQ(lang.lowermap[256], 258);
    // The alternate \ss at index 1 points to sch at index 2 and belongs to string type 1, which is
    // tex.
    EXPECT_EQ(lang.strchardup[1], 2);
    EXPECT_EQ(lang.strchardupno[1], 1);
    ASSERT_EQ(lang.nstringtypes, 2);
    ASSERT_EQ(affix.stringtypes.size(), 2u);
    EXPECT_EQ(affix.stringtypes[0].name, "nroff");
    EXPECT_EQ(affix.stringtypes[0].suffixes, (std::vector<std::string>{".ms", ".mm"}));
    EXPECT_EQ(affix.stringtypes[1].name, "tex");
    EXPECT_EQ(affix.stringtypes[1].suffixes, (std::vector<std::string>{".tex"}));
    EXPECT_EQ(describe(lang, affix.prefixes), (std::vector<std::string>{"*U:>UN/0", "*U:>UNDER/0"}));
    // Suffixes are ordered from their last code backwards: the empty string, D, then S, ES and
    // IES, and last SCH, whose single code 256 is above the byte codes. The dot in ". > -e,-"
    // counts as no condition, hence /0.
    EXPECT_EQ(describe(lang, affix.suffixes),
              (std::vector<std::string>{"D:E>/0", "D:>D/1", "*S:>S/1", "*S:>ES/1", "*S:Y>IES/1", "D:>SCH/0"}));
    // The plain-letter condition accepts y and Y; the complemented one everything else.
    const AffixRule& ies = affix.suffixes[4];
    EXPECT_EQ(ies.condmasks[+'y'] & 1, 1);
    EXPECT_EQ(ies.condmasks[+'Y'] & 1, 1);
    EXPECT_EQ(ies.condmasks[+'x'] & 1, 0);
    // The rule for [^sxy]. Its complement turns away the capitals of the listed letters too, so X
    // fails though the file names just x.
    const AffixRule& s = affix.suffixes[2];
    EXPECT_EQ(s.condmasks[+'a'] & 1, 1);
    EXPECT_EQ(s.condmasks[+'X'] & 1, 0);
    EXPECT_EQ(s.condmasks[+'y'] & 1, 0);
    EXPECT_EQ(tovec(affix.suffixes[5].addstr.get()), codes({256}));
}

TEST_F(AffixFileTest, MessagesCarryTheLine) {
    const char* aff =
        "wordchars ab\n"
        "stringchar abcdefghijk\n"
        "suffixes\n"
        "flag DE:\n"
        "    a b c d e f g h i > x\n";
    ASSERT_EQ(parse(aff), 0);
    EXPECT_EQ(err, at(2, "Single characters must be separated by a blank") + at(4, "String character is too long") +
                       at(5, "Too many conditions;  8 maximum") + at(6, "Flag marker must be single character"));
    ASSERT_EQ(affix.suffixes.size(), 1u);
    EXPECT_EQ(affix.suffixes[0].flagbitno, 'D');
    EXPECT_EQ(affix.suffixes[0].condcount, 8);
    // The conditions a to h hold the bits 0 to 7; the ninth, i, has no bit of its own and joins h
    // in bit 7, which is 0x80.
    EXPECT_EQ(affix.suffixes[0].condmasks[+'i'], 0x80);
    EXPECT_EQ(lang.nstringchars, 0);
}

TEST_F(AffixFileTest, AbandonedDefinitionIsDropped) {
    // The extra string starts a new rule; "flag" then is the error, and recovery
    // drops the rules of A that were already complete.
    const char* aff =
        "suffixes\n"
        "flag A:\n"
        "    > a\n"
        "    > b c\n"
        "flag B:\n"
        "    > d\n";
    ASSERT_EQ(parse(aff), 0);
    EXPECT_EQ(err, at(5, "syntax error"));
    EXPECT_EQ(describe(lang, affix.suffixes), (std::vector<std::string>{"B:>d/0"}));
}

// Flag B has no rule when the next section begins. Recovery drops B, keeps the finished A among
// the prefixes and still sends C to the suffixes.
TEST_F(AffixFileTest, RecoveryIntoTheOtherSection) {
    const char* aff =
        "prefixes\n"
        "flag A:\n"
        "    > re\n"
        "flag B:\n"
        "suffixes\n"
        "flag C:\n"
        "    > s\n";
    ASSERT_EQ(parse(aff), 0);
    EXPECT_EQ(err, at(6, "syntax error"));  // "suffixes" ended by its line feed
    EXPECT_EQ(describe(lang, affix.prefixes), (std::vector<std::string>{"A:>re/0"}));
    EXPECT_EQ(describe(lang, affix.suffixes), (std::vector<std::string>{"C:>s/0"}));
}

// The flags are not in alphabetical order, so a sort that compared flags or moved equal strings
// would show. Of the 52 rules the 26 that add nothing come first, then the 26 adding s, both in
// the order of the file.
TEST_F(AffixFileTest, EqualAddStringsKeepFileOrder) {
    std::string aff = "suffixes\n";
    for (char flag : std::string("QWERTYUIOPASDFGHJKLZXCVBNM"))
        aff += std::string("flag ") + flag + ":\n    > s\n    > -x,-\n";
    ASSERT_EQ(parse(aff), 0);
    ASSERT_EQ(affix.suffixes.size(), 52u);
    std::string order;
    for (int i = 0; i < 26; i++) {
        order += static_cast<char>(affix.suffixes[i].flagbitno);
        EXPECT_EQ(affix.suffixes[i].addlen, 0);
        EXPECT_EQ(affix.suffixes[26 + i].flagbitno, affix.suffixes[i].flagbitno);
    }
    EXPECT_EQ(order, "QWERTYUIOPASDFGHJKLZXCVBNM");
}

// The lengths are stored in 16 bits, so 40000 codes are beyond the limit of 32767. Just the two
// long rules are lost: A keeps its rule for s, which sorts after b.
TEST_F(AffixFileTest, RuleWithAStringTooLongIsDropped) {
    const std::string word(40000, 'q');
    std::string aff = "suffixes\nflag A:\n    > -" + word + ",-\n    > s\n    > " + word + "\nflag B: > b\n";
    ASSERT_EQ(parse(aff), 0);
    // Printed when the rule is complete: at its final "-", and after the line feed
    // that ends the long add string.
    EXPECT_EQ(err, at(3, "Affix string too long") + at(6, "Affix string too long"));
    EXPECT_EQ(describe(lang, affix.suffixes), (std::vector<std::string>{"B:>b/0", "A:>s/0"}));
}

TEST_F(AffixFileTest, TotalAffixLengthTakesTheLargestDifferenceOfEachSection) {
    struct Case {
        const char* sections;
        int total;
    };
    // A total is one more than the sum of the largest strip and add difference in the prefixes and
    // in the suffixes. In the last case under gives 5 and -y,ies gives 3 - 1 = 2, so 5 + 2 + 1 =
    // 8.
    const Case cases[] = {
        {"suffixes\nflag S:\n    > s\n", 2},
        {"suffixes\nflag S:\n    > s\n    y > -y,ies\n", 3},
        // A strip string longer than the add string counts as much.
        {"suffixes\nflag S:\n    > -abcd,e\n    > s\n", 4},
        {"prefixes\nflag U: > un\n", 3},
        {"prefixes\nflag U:\n    > un\n    > under\nsuffixes\nflag S:\n    > -y,ies\n", 8},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(parse(std::string("wordchars [a-z]\n") + c.sections), 0) << err;
        EXPECT_EQ(totalaffixlength(affix), c.total) << c.sections;
        freshparser();
    }
}

namespace {
// Collects what the compiler reports instead of printing it.
struct CollectedDiagnostics : Diagnostics {
    void report(const std::string& file, int line, const char* text) override {
        seen.push_back(file + ":" + std::to_string(line) + ": " + text);
    }
    std::vector<std::string> seen;
};

// Its first report runs out of memory, as a container growing inside the
// compiler would.
struct FailingDiagnostics : CollectedDiagnostics {
    void report(const std::string& file, int line, const char* text) override {
        // The flag is set before the throw, so the report of the memory failure itself gets
        // through instead of throwing again.
        if (!failed) {
            failed = true;
            throw std::bad_alloc();
        }
        CollectedDiagnostics::report(file, line, text);
    }
    bool failed = false;
};
}  // namespace

TEST(CompileAffixFileTest, OneCallFillsTheLanguageTypesAndRules) {
    TempDir dir;
    dir.write("lang.aff",
              "defstringtype \"list\" \".txt\"\nwordchars [a-z] [A-Z]\nstringchar ch CH\n"
              "altstringtype \"tex\" \".tex\"\naltstringchar c_h ch\nprefixes\nflag U: > un\n"
              "suffixes\nflag S: > s\nflag D\n");
    AffixData out;
    CollectedDiagnostics diag;
    EXPECT_EQ(compileaffixfile(dir.file("lang.aff"), &out, &diag), AffixStatus::compiled);
    EXPECT_EQ(diag.seen, (std::vector<std::string>{dir.file("lang.aff") + ":11: syntax error"}));
    EXPECT_EQ(out.lang.uppermap[+'a'], 'A');
    EXPECT_EQ(out.lang.nstringchars, 3);
    ASSERT_EQ(out.stringtypes.size(), 2u);
    EXPECT_EQ(out.stringtypes[1].name, "tex");
    EXPECT_EQ(out.prefixes.size(), 1u);
    EXPECT_EQ(out.suffixes.size(), 1u);
}

TEST(CompileAffixFileTest, FailuresItReports) {
    TempDir dir;
    dir.write("bad.aff", "wordchars [a-z]\n");
    AffixData out;
    CollectedDiagnostics diag;
    // A file without an affix section ends in a syntax error that recovery cannot get past, so the
    // compile fails.
    EXPECT_EQ(compileaffixfile(dir.file("bad.aff"), &out, &diag), AffixStatus::failed);
    EXPECT_EQ(diag.seen, (std::vector<std::string>{dir.file("bad.aff") + ":2: syntax error"}));

    AffixData none;
    testing::internal::CaptureStderr();
    // A file that cannot be opened is told on standard error, which CollectedDiagnostics does not
    // write to, so the output is captured.
    EXPECT_EQ(compileaffixfile(dir.file("missing.aff"), &none, &diag), AffixStatus::failed);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Can't open " + dir.file("missing.aff") + "\r\n" + std::strerror(ENOENT) + "\n");
}

// Memory the compiler's containers cannot get ends the compile as a value's would.
TEST(CompileAffixFileTest, ContainersOutOfMemoryEndTheCompile) {
    NoLeakCheck noleakcheck;
    TempDir dir;
    dir.write("lang.aff", "wordchars ab\nsuffixes\nflag S: > s\n");
    AffixData out;
    FailingDiagnostics diag;
    int status =
        fatalstatus([&] { EXPECT_EQ(compileaffixfile(dir.file("lang.aff"), &out, &diag), AffixStatus::outofmemory); });
    EXPECT_EQ(status, -1);
    // The report that threw is lost, so the one message seen is the one for the memory.
    EXPECT_EQ(diag.seen, (std::vector<std::string>{dir.file("lang.aff") + ":2: Out of memory"}));
}

// Memory that a value cannot get, at any request: the compile ends as a status
// with the one message, and nothing is thrown past it.
TEST(CompileAffixFileTest, ValuesOutOfMemoryEndTheCompile) {
    NoLeakCheck noleakcheck;
    TempDir dir;
    dir.write("lang.aff", "stringchar ch CH\nwordchars [a-z] [A-Z]\nsuffixes\nflag S:\n[^y] . > S\n> -Y,IES\n");
    bool compiled = false;
    int outofmemory = 0;
    // Each run fails a later request, until n is past the number the compile makes and it
    // succeeds. The bound of 400 ends the loop if that does not happen.
    for (int n = 1; n < 400 && !compiled; n++) {
        SCOPED_TRACE("request " + std::to_string(n));
        FaultKnob faults;
        faults.failafter(n);
        AffixData out;
        CollectedDiagnostics diag;
        AffixStatus status = AffixStatus::failed;
        EXPECT_EQ(fatalstatus([&] { status = compileaffixfile(dir.file("lang.aff"), &out, &diag, faults); }), -1);
        compiled = status == AffixStatus::compiled;
        if (!compiled) {
            EXPECT_EQ(status, AffixStatus::outofmemory);
            ASSERT_EQ(diag.seen.size(), 1u);
            EXPECT_NE(diag.seen[0].find(": Out of memory"), std::string::npos) << diag.seen[0];
            outofmemory++;
        }
    }
    EXPECT_TRUE(compiled);
    // If the knob reached no request, the first run would compile and the loop would show nothing,
    // so a handful of failures is asked for.
    EXPECT_GT(outofmemory, 5);
}

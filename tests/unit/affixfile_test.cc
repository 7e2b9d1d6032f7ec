// Whole affix files through the lexer, the grammar and the actions.
#include <cstring>
#include <string>
#include <vector>

#include "affixrule.h"
#include "fixture.h"
#include "lang/langtable.h"
#include "parse.h"
#include "run.h"

namespace {
class AffixFileTest : public AffixTest {
protected:
    std::string err;

    // Parses `text` as the affix file; its messages land in `err`.
    int parse(const std::string& text) { return parseaffix(text, &err); }

    std::string at(int line, const std::string& msg) const {
        return path + " line " + std::to_string(line) + ": " + msg + "\n";
    }
};

std::string text(const ichar* s, int len) {
    return len == 0 ? "" : bytesof(s);
}

// "FLAG:strip>add" per rule, in table order.
std::vector<std::string> describe(const affixrule* rules, int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; i++) {
        const affixrule& r = rules[i];
        v.push_back(std::string(r.ruleflags ? "*" : "") + static_cast<char>(r.flagbitno) + ":" +
                    text(r.stripstr, r.striplen) + ">" + text(r.addstr, r.addlen) + "/" +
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
    EXPECT_EQ(hashheader.flagmarker, ':');
    EXPECT_EQ(hashheader.nocompound, 0);
    EXPECT_EQ(std::string(hashheader.nroffchars, 5), "{}.\\*");
    EXPECT_EQ(hashheader.sortrank[+'A'], 1);
    EXPECT_EQ(hashheader.sortrank[+'z'], 52);
    EXPECT_EQ(hashheader.uppermap[+'q'], 'Q');
    EXPECT_EQ(hashheader.boundarychars[+'\''], 1);
    // SCH (index 1 once \ss and sch are in), sch, and the alternate \ss.
    ASSERT_EQ(hashheader.nstringchars, 3);
    EXPECT_STREQ(hashheader.strchartext[0], "SCH");
    EXPECT_STREQ(hashheader.strchartext[1], "\\ss");
    EXPECT_STREQ(hashheader.strchartext[2], "sch");
    EXPECT_EQ(hashheader.uppermap[258], 256);
    EXPECT_EQ(hashheader.lowermap[256], 258);
    EXPECT_EQ(hashheader.strchardup[1], 2);
    EXPECT_EQ(hashheader.strchardupno[1], 1);
    ASSERT_EQ(hashheader.nstringtypes, 2);
    EXPECT_STREQ(chartypes[0].type_name, "nroff");
    EXPECT_EQ(findfiletype("x.tex", 0), 1);
    EXPECT_EQ(findfiletype("x.mm", 0), 0);
    EXPECT_EQ(describe(pflaglist, numpflags), (std::vector<std::string>{"*U:>UN/0", "*U:>UNDER/0"}));
    EXPECT_EQ(describe(sflaglist, numsflags),
              (std::vector<std::string>{"D:E>/0", "D:>D/1", "*S:>S/1", "*S:>ES/1", "*S:Y>IES/1",
                                        "D:>SCH/0"}));
    // The plain-letter condition accepts y and Y; the complemented one everything else.
    const affixrule& ies = sflaglist[4];
    EXPECT_EQ(ies.condmasks[+'y'] & 1, 1);
    EXPECT_EQ(ies.condmasks[+'Y'] & 1, 1);
    EXPECT_EQ(ies.condmasks[+'x'] & 1, 0);
    const affixrule& s = sflaglist[2];
    EXPECT_EQ(s.condmasks[+'a'] & 1, 1);
    EXPECT_EQ(s.condmasks[+'X'] & 1, 0);
    EXPECT_EQ(s.condmasks[+'y'] & 1, 0);
    EXPECT_EQ(tovec(sflaglist[5].addstr), codes({256}));
}

TEST_F(AffixFileTest, MessagesCarryTheLine) {
    const char* aff =
        "wordchars ab\n"
        "stringchar abcdefghijk\n"
        "suffixes\n"
        "flag DE:\n"
        "    a b c d e f g h i > x\n";
    ASSERT_EQ(parse(aff), 0);
    EXPECT_EQ(err, at(2, "Single characters must be separated by a blank") +
                       at(4, "String character is too long") +
                       at(5, "Too many conditions;  8 maximum") +
                       at(6, "Flag marker must be single character"));
    ASSERT_EQ(numsflags, 1);
    EXPECT_EQ(sflaglist[0].flagbitno, 'D');
    EXPECT_EQ(sflaglist[0].condcount, 8);
    EXPECT_EQ(sflaglist[0].condmasks[+'i'], 0x80);
    EXPECT_EQ(hashheader.nstringchars, 0);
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
    EXPECT_EQ(describe(sflaglist, numsflags), (std::vector<std::string>{"B:>d/0"}));
}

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
    EXPECT_EQ(describe(pflaglist, numpflags), (std::vector<std::string>{"A:>re/0"}));
    EXPECT_EQ(describe(sflaglist, numsflags), (std::vector<std::string>{"C:>s/0"}));
}

TEST_F(AffixFileTest, EqualAddStringsKeepFileOrder) {
    std::string aff = "suffixes\n";
    for (char flag : std::string("QWERTYUIOPASDFGHJKLZXCVBNM"))
        aff += std::string("flag ") + flag + ":\n    > s\n    > -x,-\n";
    ASSERT_EQ(parse(aff), 0);
    ASSERT_EQ(numsflags, 52);
    std::string order;
    for (int i = 0; i < 26; i++) {
        order += static_cast<char>(sflaglist[i].flagbitno);
        EXPECT_EQ(sflaglist[i].addlen, 0);
        EXPECT_EQ(sflaglist[26 + i].flagbitno, sflaglist[i].flagbitno);
    }
    EXPECT_EQ(order, "QWERTYUIOPASDFGHJKLZXCVBNM");
}

TEST_F(AffixFileTest, RuleWithAStringTooLongIsDropped) {
    const std::string word(40000, 'q');
    std::string aff = "suffixes\nflag A:\n    > -" + word + ",-\n    > s\n    > " + word + "\nflag B: > b\n";
    ASSERT_EQ(parse(aff), 0);
    // Printed when the rule is complete: at its final "-", and after the line feed
    // that ends the long add string.
    EXPECT_EQ(err, at(3, "Affix string too long") + at(6, "Affix string too long"));
    EXPECT_EQ(describe(sflaglist, numsflags), (std::vector<std::string>{"B:>b/0", "A:>s/0"}));
}

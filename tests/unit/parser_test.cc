#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"

using namespace tabulon;

namespace {

class ParserTest : public AffixTest {
protected:
    // Parses `text` as the affix file; its messages land in `messages`.
    int parse(const std::string& text) {
        int result = parseaffix(text, &messages);
        EXPECT_GE(result, 0);
        return result;
    }

    // The syntax error messages printed, with the file name taken out.
    std::vector<std::string> syntaxerrors() const {
        std::vector<std::string> found;
        std::istringstream lines(messages);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.find("syntax error") == std::string::npos)
                continue;
            EXPECT_EQ(line.compare(0, path.size(), path), 0) << line;
            found.push_back(line.substr(std::min(line.size(), path.size() + 1)));
        }
        return found;
    }

    std::string messages;
};

// The flag letters of a finished table, in table order.
std::string flagsof(const std::vector<AffixRule>& rules) {
    std::string flags;
    for (const AffixRule& r : rules)
        flags.push_back(static_cast<char>(r.flagbitno));
    return flags;
}

std::string sorted(std::string s) {
    std::sort(s.begin(), s.end());
    return s;
}

struct RecoveryCase {
    const char* what;
    const char* text;
    int result;
    std::vector<std::string> errors;  // "line N: syntax error"
    const char* prefixflags;          // flag letters kept, in any order
    const char* suffixflags;
};

const RecoveryCase recoverycases[] = {
    {"empty file", "", 1, {"line 1: syntax error"}, "", ""},
    {"header without tables", "wordchars [a-z]\n", 1, {"line 2: syntax error"}, "", ""},
    {"one suffix rule", "suffixes\nflag S:\n> S\n", 0, {}, "", "S"},
    {"both sections, either order", "suffixes\nflag S:\n> S\nprefixes flag P: > P\n", 0, {}, "P", "S"},
    {"option after character statement",
     "wordchars [a-z]\ncompoundwords on\nsuffixes\nflag S:\n> S\n",
     1,
     {"line 2: syntax error"},
     "",
     ""},
    {"defstringtype after character statement",
     "wordchars [a-z]\ndefstringtype nroff \".n\"\nwordchars [A-Z]\nsuffixes flag S: > S\n",
     1,
     {"line 2: syntax error"},
     "",
     ""},
    {"second defstringtype",
     "defstringtype nroff \".n\"\ndefstringtype tex \".tex\"\nwordchars [a-z]\nsuffixes flag S: > S\n",
     1,
     {"line 2: syntax error"},
     "",
     ""},
    {"defstringtype with no character statement",
     "defstringtype nroff \".n\"\nsuffixes flag S: > S\n",
     1,
     {"line 2: syntax error"},
     "",
     ""},
    {"altstringtype before character statements",
     "altstringtype tex \".tex\"\naltstringchar x y\nwordchars [a-z]\nsuffixes flag S: > S\n",
     1,
     {"line 1: syntax error"},
     "",
     ""},
    {"character statement after altstringtype",
     "wordchars [a-z]\naltstringtype tex \".tex\"\naltstringchar x y\nwordchars [A-Z]\nsuffixes flag S: > S\n",
     1,
     {"line 4: syntax error"},
     "",
     ""},
    {"second prefixes section", "prefixes\nflag P:\n> P\nprefixes flag Q: > Q\n", 1, {"line 4: syntax error"}, "P", ""},
    {"statement after the tables", "suffixes\nflag S:\n> S\nwordchars [a-z]\n", 1, {"line 4: syntax error"}, "", "S"},
    {"flagmarker then prefixes", "flagmarker +\nprefixes flag P: > P\n", 1, {"line 2: syntax error"}, "", ""},
    {"compoundwords then prefixes", "compoundwords on\nprefixes flag P: > P\n", 1, {"line 2: syntax error"}, "", ""},
    // The extra string becomes a condition; "flag" shows the error and is parsed anew.
    {"string too many, then flag", "suffixes\nflag A:\n> A x\nflag B:\n> B\n", 0, {"line 4: syntax error"}, "", "B"},
    {"flag definition without flag keyword",
     "suffixes\nflag A:\n> A\nB: > B\nflag C: > C\n",
     0,
     {"line 4: syntax error"},
     "",
     ""},
    {"two flag names: the rest is lost",
     "prefixes\nflag A B:\n> A\nsuffixes\nflag S:\n> S\n",
     0,
     {"line 2: syntax error"},
     "",
     ""},
    {"definitions before the error stay",
     "prefixes\nflag P: > P\nflag Q R: > Q\nsuffixes flag S: > S\n",
     0,
     {"line 3: syntax error"},
     "P",
     ""},
    {"cut off by the end of input", "suffixes\nflag S:\n> S\nflag T", 0, {"line 4: syntax error"}, "", "S"},
    {"flag definition without rules",
     "prefixes\nflag P:\nsuffixes\nflag S:\n> S\n",
     0,
     {"line 4: syntax error"},
     "",
     "S"},
    {"two commas close the section first", "suffixes\nflag S:\n> -A,B,C\n", 1, {"line 3: syntax error"}, "", "S"},
    {"rules without conditions", "suffixes\nflag S:\n> S\n> -Y,IES\n> -X,-\n", 0, {}, "", "SSS"},
    {"quoted names are strings", "suffixes\nflag \"S\":\n> \"S\"\n", 0, {}, "", "S"},
    {"keyword in quotes is no keyword", "suffixes\n\"flag\" S:\n> S\n", 0, {"line 2: syntax error"}, "", ""},
    // Within three shifted tokens of an error, another one prints nothing.
    {"second error too soon is silent",
     "suffixes\nflag A:\n> A x\nflag B C: > B\nflag D: > D\n",
     0,
     {"line 4: syntax error"},
     "",
     ""},
    {"second error later is reported",
     "suffixes\nflag A:\n> A x\nflag B:\n> B y\nflag C: > C\n",
     0,
     {"line 4: syntax error", "line 6: syntax error"},
     "",
     "C"},
};

TEST_F(ParserTest, RecoveryResults) {
    for (const RecoveryCase& c : recoverycases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parse(c.text), c.result);
        EXPECT_EQ(syntaxerrors(), c.errors) << messages;
        EXPECT_EQ(sorted(flagsof(affix.prefixes)), c.prefixflags);
        EXPECT_EQ(sorted(flagsof(affix.suffixes)), c.suffixflags);
        freshparser();
    }
}

// The messages of actions keep their place among the parser's own.
TEST_F(ParserTest, ActionMessagesAndSyntaxErrorInFileOrder) {
    EXPECT_EQ(parse("suffixes\nflag A:\n> A\nxy: > B\n"), 0);
    EXPECT_EQ(messages,
              path + " line 4: Single characters must be separated by a blank\n" + path + " line 4: syntax error\n");
}

TEST_F(ParserTest, HeaderStatementsReachTheLanguageTable) {
    EXPECT_EQ(parse("nroffchars {}.\\\\*\nflagmarker +\ncompoundwords on\nwordchars [a-c] [A-C]\n"
                    "boundarychars '\nprefixes\nflag *R:\n> RE\nsuffixes\nflag D:\n[^ey] > ED\n"),
              0);
    EXPECT_EQ(messages, "");
    EXPECT_EQ(std::string(lang.nroffchars, 5), "{}.\\*");
    EXPECT_EQ(lang.flagmarker, '+');
    EXPECT_EQ(lang.nocompound, 0);
    EXPECT_EQ(lang.uppermap[int{'b'}], 'B');
    EXPECT_EQ(lang.boundarychars[int{'\''}], 1);
    ASSERT_EQ(affix.prefixes.size(), 1u);
    EXPECT_EQ(affix.prefixes[0].ruleflags, 1);
    ASSERT_EQ(affix.suffixes.size(), 1u);
    EXPECT_EQ(affix.suffixes[0].condcount, 1);
    EXPECT_EQ(affix.suffixes[0].addlen, 2);
}

// A rule line that error recovery leaves behind keeps a defined flag or is gone, and
// everything dropped along the way is released (the sanitizer build checks that).
TEST_F(ParserTest, AbandonedRulesNeverReachTheTableUndefined) {
    EXPECT_EQ(parse("suffixes\nflag A:\n> A\n> B\nflag C D\nflag E: > E\n"), 0);
    for (const AffixRule& r : affix.suffixes)
        EXPECT_TRUE(r.flagbitno == 'A' || r.flagbitno == 'E');
}

// Running out of memory inside any action ends the run; what the parser still
// holds is released once, on the way out and when its objects go. Values already handed to the failing action are its
// own and are lost with the run, so leak checking is off for this test.
TEST_F(ParserTest, OutOfMemoryAnywhereEndsCleanly) {
    NoLeakCheck noleakcheck;
    const std::string text =
        "stringchar ch CH\nwordchars [a-z] [A-Z]\nprefixes\nflag U: > UN\nflag V: [a-ch] > -\"x\",V\n"
        "suffixes\nflag S:\n[^y] . > S\n> -Y,-\nflag T: > T\n[ab] xy: > B\n";
    int ended = 0;
    for (int countdown = 0; countdown < 40; countdown++) {
        freshparser();
        p->alloc.faults.failafter(countdown + 1);
        try {
            parse(text);
        } catch (const FatalEnd& e) {
            messages = testing::internal::GetCapturedStderr();
            EXPECT_EQ(e.status, 1);
            EXPECT_NE(messages.find("Out of memory"), std::string::npos);
            ended++;
        }
    }
    EXPECT_GT(ended, 5);
}

}  // namespace

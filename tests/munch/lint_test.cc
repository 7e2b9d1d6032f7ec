// lint, through the binary: one row per check, each a small fixture and the
// exact finding; then the options, the exit status, and the bundled example.
#include <gtest/gtest.h>

#include "utilrun.h"

namespace {

// An affix file without a mistake: un- and re-, -s (-ies after a consonant and
// y) and -ied, which wants a final y. With the letters, AFFIX ends on line 12.
const std::string RULES =
    std::string("prefixes\n") + PREFIXES_UR + "suffixes\n" + SUFFIXES_S + "flag Y:\n    Y > -Y,IED\n";
const std::string AFFIX = std::string(LETTERS) + RULES;

// One row of the table: the input files as text, and what lint must print for them.
struct lintcase {
    // Becomes the last part of the test's name, so it has to be made of letters, digits or
    // underscores and be unique within its suite.
    std::string name;
    // The whole text of lang.aff, including the letters; nothing is added to it before it is
    // written.
    std::string affix;
    // Because empty means no file, a row cannot stand for a dictionary of zero bytes.
    std::string dictionary;  // empty: lint the affix file alone
    // Compared with the whole of standard output, so the order of several findings and the last
    // line feed count too.
    std::string findings;    // with lang.aff and lang.dict as the file names
};

// Holds no state of its own; it ties the rows to the test body. Both suites below, AffixFile and
// Dictionary, run through it.
class LintChecks : public ::testing::TestWithParam<lintcase> {};

// Runs once per row. The row must be a mistake: the body demands status 1, so input without
// findings belongs in a test of its own, such as CleanFilesGiveNothingAndStatus0.
TEST_P(LintChecks, ReportTheFinding) {
    // A new directory for each row, so that no lang.dict of an earlier row is at hand when a row
    // lints the affix file alone.
    TempDir dir;
    dir.write("lang.aff", GetParam().affix);
    // The bare file name matters: lint repeats the operand as it was given at the head of each
    // finding, and a full path would put the temporary directory into the expected text.
    std::vector<std::string> args{"lint", "lang.aff"};
    if (!GetParam().dictionary.empty()) {
        dir.write("lang.dict", GetParam().dictionary);
        args.push_back("lang.dict");
    }
    RunResult r = runutil(dir.path(), args);
    EXPECT_EQ(r.out, GetParam().findings);
    // Status 1 goes with findings of either severity: the CoveredLine row has a note and no
    // warning, and still ends with 1.
    EXPECT_EQ(r.status, 1);
    // Findings belong on standard output. Anything on standard error would mean that lint met
    // trouble of the kind LintTrouble tests.
    EXPECT_EQ(r.err, "");
}

// Gives gtest the row's name in place of an index. ByteOrderMark and CarriageReturns occur in both
// suites; the suite's prefix, AffixFile or Dictionary, keeps the full test names apart.
std::string name(const ::testing::TestParamInfo<lintcase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    AffixFile, LintChecks,
    ::testing::Values(
        lintcase{"CompilerSyntaxError",
                 std::string(LETTERS) + "suffixes\nflag S:\n    > S\n    > -Y\nflag T:\n    > T\n", "",
                 "lang.aff:6:1: warning: tabulon says \"syntax error\"; tabulon leaves out the rules of line 4 and "
                 "goes on; it still exits 0 [compiler]\n"},
        // Each error cuts off the definition before it, and only that one.
        lintcase{"CompilerTwoSyntaxErrors",
                 std::string(LETTERS) + "suffixes\nflag S:\n    > S\n    > -Y\nflag T:\n    > T\nflag V:\n    > V\n    "
                                        "> -Z\nflag W:\n    > W\n",
                 "",
                 "lang.aff:6:1: warning: tabulon says \"syntax error\"; tabulon leaves out the rules of line 4 and "
                 "goes on; it still exits 0 [compiler]\n"
                 "lang.aff:11:1: warning: tabulon says \"syntax error\"; tabulon leaves out the rules of line 9 and "
                 "goes on; it still exits 0 [compiler]\n"},
        // After an error that closes the section, the rest of the file is skipped.
        lintcase{"CompilerSkipsTheRest",
                 std::string(LETTERS) + "suffixes\nflag S:\n    > S\n    > S T : X\nflag T:\n    > T\n", "",
                 "lang.aff:5:1: warning: tabulon says \"syntax error\"; tabulon leaves out the rules of lines 4, 5 "
                 "and 7 and goes on; it still exits 0 [compiler]\n"},
        lintcase{"CompilerStops", std::string(LETTERS), "",
                 "lang.aff:2:1: warning: tabulon says \"syntax error\"; tabulon stops here and exits 1, without a "
                 "hash file [compiler]\n"},
        lintcase{"CompilerTooManyConditions", std::string(LETTERS) + "suffixes\nflag S:\n    A B C D E F G H I > S\n",
                 "",
                 "lang.aff:4:1: warning: tabulon says \"Too many conditions;  8 maximum\"; tabulon merges the extra "
                 "condition into the eighth and goes on; it still exits 0 [compiler]\n"},
        lintcase{"CompilerLongAffixes",
                 std::string(LETTERS) + "suffixes\nflag S:\n    > S\n    > ABCDEFGHIJKLMNOPQRSTU\n", "",
                 "lang.aff:5:5: warning: tabulon warns when it writes the hash file: \"this language table may exceed "
                 "the maximum total affix length of 20 by up to 2 bytes\"; it still exits 0 [compiler]\n"},
        lintcase{"UnterminatedStringOverTheLineEnd",
                 std::string(LETTERS) + "stringchar \"ĝ\" \"Ĝ\nwordchars \"'\"\n" + RULES, "",
                 "lang.aff:2:17: warning: quoted string runs over the end of the line, up to line 3: is a closing "
                 "quote missing? [unterminated-string]\n"
                 "lang.aff:3:1: warning: tabulon says \"Upper and lower versions of string character must be same "
                 "length\"; tabulon goes on, but stops at a later error and exits 1 [compiler]\n"
                 "lang.aff:4:1: warning: tabulon says \"syntax error\"; tabulon stops here and exits 1, without a "
                 "hash file [compiler]\n"},
        // The string takes in the line end: an add string of S and a line feed.
        lintcase{"UnterminatedStringToTheEnd", AFFIX + "flag M:\n    > \"S\n", "",
                 "lang.aff:14:7: warning: quoted string runs to the end of the file: its closing quote is missing "
                 "[unterminated-string]\n"
                 "lang.aff:14:7: warning: '\\x0A' in this suffix rule of flag M is not a word character, so no word "
                 "holds it [not-word-character]\n"
                 "lang.aff:15:1: warning: tabulon says \"Unexpected EOF in quoted string\"; tabulon goes on; it "
                 "still exits 0 [compiler]\n"},
        lintcase{"DuplicateFlagInOneSection", AFFIX + "flag S:\n    > ES\n", "",
                 "lang.aff:13:1: warning: flag S is defined again (first at line 8); the rules of both go under the "
                 "one letter [duplicate-flag]\n"},
        lintcase{"DuplicateFlagInBothSections", AFFIX + "flag U:\n    > ER\n", "",
                 "lang.aff:13:1: warning: flag U is defined in both sections (in prefixes at line 3): a word with it "
                 "gets the forms of both [duplicate-flag]\n"},
        lintcase{"RuleNeverApplies", AFFIX + "flag Q:\n    Q > -X,Y\n", "",
                 "lang.aff:14:5: warning: this suffix rule of flag Q never applies: no root that ends with its strip "
                 "string satisfies its conditions [rule-never-applies]\n"},
        lintcase{"PrefixRuleNeverApplies", std::string(LETTERS) + "prefixes\nflag P:\n    A B > -BA,X\n", "",
                 "lang.aff:4:5: warning: this prefix rule of flag P never applies: no root that starts with its "
                 "strip string satisfies its conditions [rule-never-applies]\n"},
        lintcase{"EmptyCondition", AFFIX + "flag Q:\n    [^\\001-\\377] > X\n", "",
                 "lang.aff:14:5: warning: condition 1 of this suffix rule of flag Q accepts no character, so the "
                 "rule never applies [empty-condition]\n"},
        lintcase{"DuplicateRule", AFFIX + "flag Q:\n    > X\n    > Q\n    > X\n", "",
                 "lang.aff:16:5: warning: this suffix rule of flag Q is the same as the one at line 14 "
                 "[duplicate-rule]\n"},
        lintcase{"StripEqualsAdd", AFFIX + "flag Q:\n    > -X,X\n", "",
                 "lang.aff:14:5: warning: this suffix rule of flag Q strips and adds the same string: its form is "
                 "the root itself [strip-equals-add]\n"},
        lintcase{"ByteOrderMark", "\xEF\xBB\xBF# Letters\n" + AFFIX, "",
                 "lang.aff:1:1: warning: the file starts with a byte order mark, which tabulon skips but other tools "
                 "may take as part of the first word [byte-order-mark]\n"},
        lintcase{"CarriageReturns", "wordchars [a-z] [A-Z]\r\n" + RULES + "flag M:\r\n    > \"S\r\"\r\n", "",
                 "lang.aff:1:22: warning: carriage return on 3 lines, the first here (DOS line ends?): tabulon "
                 "takes it for a blank, but inside a quoted string it is a character [carriage-return]\n"
                 "lang.aff:14:7: warning: '\\x0D' in this suffix rule of flag M is not a word character, so no word "
                 "holds it [not-word-character]\n"},
        lintcase{"NotWordCharacterInAString", AFFIX + "flag Q:\n    > -Y,I2\n", "",
                 "lang.aff:14:10: warning: '2' in this suffix rule of flag Q is not a word character, so no word "
                 "holds it [not-word-character]\n"},
        lintcase{"NotWordCharactersInACondition", AFFIX + "flag Q:\n    [0-9] Y > X\n", "",
                 "lang.aff:14:5: warning: '0123456789' in this suffix rule of flag Q are not word characters, so no "
                 "word holds them [not-word-character]\n"}),
    name);

INSTANTIATE_TEST_SUITE_P(
    Dictionary, LintChecks,
    ::testing::Values(
        lintcase{"UndefinedFlag", AFFIX, "cat/SQ\n",
                 "lang.dict:1:6: warning: flag Q is not defined in the affix file [undefined-flag]\n"},
        lintcase{"FlagByteAbove127", AFFIX, "cat/S\xC3\n",
                 "lang.dict:1:6: warning: flag byte \\xC3 is above 127, which tabulon ignores [undefined-flag]\n"},
        lintcase{"FlagNeverApplies", AFFIX, "cat/Y\n",
                 "lang.dict:1:5: warning: flag Y never applies to 'cat': no rule of Y has a strip string and "
                 "conditions that it fits [flag-never-applies]\n"},
        lintcase{"LinesApart", AFFIX, "cat/S\ndog\nCat/U\n",
                 "lang.dict:3:1: warning: this line of 'Cat' stands apart from line 1: the count expects the lines "
                 "of one word together, and the table may need more room than it counted [lines-apart]\n"},
        lintcase{"RepeatedLine", AFFIX, "cat/S\ndog\ncat/S\n",
                 "lang.dict:3:1: warning: this line repeats line 1 [repeated-line]\n"},
        lintcase{"EmptyLine", AFFIX, "cat\n\ndog\n",
                 "lang.dict:2:1: warning: empty line: tabulon makes an entry of it, with an empty spelling "
                 "[empty-line]\n"},
        lintcase{"BlankInTheWord", AFFIX, "ice cream\n",
                 "lang.dict:1:4: warning: a blank inside the line, which tabulon takes as part of the word "
                 "[blank-in-line]\n"},
        lintcase{"TabAmongTheFlags", AFFIX, "cat/S\tU\n",
                 "lang.dict:1:6: warning: a tab inside the line, which tabulon takes as a flag letter "
                 "[blank-in-line]\n"},
        lintcase{"CarriageReturns", AFFIX, "cat/S\r\ndog\r\n",
                 "lang.dict:1:6: warning: carriage return on 2 lines, the first here (DOS line ends?): tabulon "
                 "takes one before the line feed as part of the line end, any other as part of the word or as a "
                 "flag letter [carriage-return]\n"},
        lintcase{"ByteOrderMark", AFFIX,
                 "\xEF\xBB\xBF"
                 "cat/S\n",
                 "lang.dict:1:1: warning: the file starts with a byte order mark, which tabulon skips but other "
                 "tools may take as part of the first word [byte-order-mark]\n"},
        lintcase{"NotWordCharacter", AFFIX, "cat/S\nr2d2\n",
                 "lang.dict:2:2: warning: '2' in 'r2d2' is not a word character, so text never holds the word "
                 "whole [not-word-character]\n"},
        // A letter the language lacks shows whole, in UTF-8 whatever the file's
        // encoding; a byte that is no character shows as \xNN.
        lintcase{"NotWordCharacterOfUtf8", AFFIX, "caf\xC3\xA9\n",
                 "lang.dict:1:4: warning: '\xC3\xA9' in 'caf\xC3\xA9' is not a word character, so text never holds "
                 "the word whole [not-word-character]\n"},
        lintcase{"NotWordCharacterOfACodePage",
                 "defstringtype \"ISO-8859-2\" \".txt\"\n" + AFFIX + "flag Z:\n    > \xB1\n",
                 "\xB3\xF3"
                 "d\xBC\n",
                 "lang.aff:15:7: warning: '\xC4\x85' in this suffix rule of flag Z is not a word character, so no "
                 "word holds it [not-word-character]\n"
                 "lang.dict:1:1: warning: '\xC5\x82' in '\xC5\x82\xC3\xB3"
                 "d\xC5\xBA' is not a word character, so "
                 "text never holds the word whole [not-word-character]\n"},
        lintcase{"NotWordCharacterThatIsNoCharacter", AFFIX, "ca\xE9t\n",
                 "lang.dict:1:3: warning: '\\xE9' in 'ca\\xE9t' is not a word character, so text never holds the "
                 "word whole [not-word-character]\n"},
        // A word of letters the language lacks is no piece of a word of text.
        lintcase{"NoWordCharacterAtAll", AFFIX, "\xCE\xB1\xCE\xB2\n",
                 "lang.dict:1:1: warning: '\xCE\xB1' in '\xCE\xB1\xCE\xB2' is not a word character "
                 "[not-word-character]\n"},
        // A hyphen that is no word character joins two words of text, not one.
        lintcase{"NotWordCharacterHyphen", AFFIX, "re-cat\n",
                 "lang.dict:1:3: warning: '-' in 're-cat' is not a word character, so text never holds the word "
                 "whole [not-word-character]\n"},
        lintcase{"LongWord", AFFIX, std::string(100, 'a') + "\n",
                 "lang.dict:1:1: warning: word of 100 bytes: tabulon leaves out words longer than 99 bytes "
                 "[long-word]\n"},
        lintcase{"CoveredLine", AFFIX, "cat/SU\nCat/S\n",
                 "lang.dict:2:1: note: 'Cat/S' adds nothing to line 1 'cat/SU', into which merging folds it "
                 "[covered-line]\n"}),
    name);

// cat/S stands before cat/RS, which covers it, and gives the head in capitals its flags: without
// it the head would take R too, so leaving it out would change the hash file.
TEST(Lint, CoveredLineThatGivesTheCapitalsTheirFlagsIsNotNoted) {
    // One directory serves both runs; the second write replaces the dictionary, and only the order
    // of its last two lines differs.
    TempDir dir;
    dir.write("lang.aff", AFFIX);
    dir.write("lang.dict", "Cat/U\ncat/S\ncat/RS\n");
    RunResult r = runutil(dir.path(), {"lint", "lang.aff", "lang.dict"});
    // An empty output also shows that no other check objects to these three lines, lines-apart
    // among them: Cat and cat are one word, and its lines stand together.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 0);
    // Behind cat/RS it changes nothing.
    dir.write("lang.dict", "Cat/U\ncat/RS\ncat/S\n");
    r = runutil(dir.path(), {"lint", "lang.aff", "lang.dict"});
    EXPECT_EQ(r.out,
              "lang.dict:3:1: note: 'cat/S' adds nothing to line 2 'cat/RS', into which merging folds it "
              "[covered-line]\n");
}

// Fixes the order across checks: the affix file before the dictionary, and within a file by line.
// Findings at one position have a fixed order too, strip-equals-add before duplicate-rule at 15:5.
TEST(Lint, ReportsEveryFindingOfBothFilesInOrder) {
    TempDir dir;
    dir.write("lang.aff", AFFIX + "flag Q:\n    > -X,X\n    > -X,X\n");
    dir.write("lang.dict", "cat/Z\n\ncat/Z\n");
    RunResult r = runutil(dir.path(), {"lint", "lang.aff", "lang.dict"});
    EXPECT_EQ(r.out,
              "lang.aff:14:5: warning: this suffix rule of flag Q strips and adds the same string: its form is the "
              "root itself [strip-equals-add]\n"
              "lang.aff:15:5: warning: this suffix rule of flag Q strips and adds the same string: its form is the "
              "root itself [strip-equals-add]\n"
              "lang.aff:15:5: warning: this suffix rule of flag Q is the same as the one at line 14 "
              "[duplicate-rule]\n"
              "lang.dict:1:5: warning: flag Z is not defined in the affix file [undefined-flag]\n"
              "lang.dict:2:1: warning: empty line: tabulon makes an entry of it, with an empty spelling "
              "[empty-line]\n"
              "lang.dict:3:1: warning: this line repeats line 1 [repeated-line]\n");
    EXPECT_EQ(r.status, 1);
}

// Millions of lines of one mistake would be as many lines of findings: of one
// check in one file, 100, and a note that counts the rest.
TEST(Lint, RepeatedFindingsOfOneCheckAreCounted) {
    TempDir dir;
    dir.write("lang.aff", AFFIX);
    dir.write("lang.dict", std::string(150, '\n') + "cat/Z\n");
    // The limit has to hold in both output forms, so the same files are linted as text and as
    // JSON.
    for (bool json : {false, true}) {
        std::vector<std::string> args = {"lint", "lang.aff", "lang.dict"};
        if (json)
            args.insert(args.begin() + 1, "--json");
        RunResult r = runutil(dir.path(), args);
        std::vector<std::string> out = lines(r.out);
        if (!json) {
            // 100 warnings, the note and the finding for flag Z make 102. This is an ASSERT
            // because the indexes below would run past the end of a shorter vector.
            ASSERT_EQ(out.size(), 102u);
            // Index 99 is the hundredth finding, the last one of this check to be printed in full.
            EXPECT_EQ(out[99],
                      "lang.dict:100:1: warning: empty line: tabulon makes an entry of it, with an empty "
                      "spelling [empty-line]");
            EXPECT_EQ(out[100], "lang.dict:100:1: note: 50 more findings of this check left out [empty-line]");
            // The limit counts per check, not per file: undefined-flag has its own count and is
            // still shown.
            EXPECT_EQ(out[101], "lang.dict:151:5: warning: flag Z is not defined in the affix file [undefined-flag]");
        } else {
            // Looks for one piece of the output instead of comparing all 102 objects. The piece
            // depends on severity, check and text following each other in this order and with this
            // indentation.
            EXPECT_NE(r.out.find("\"severity\": \"note\",\n    \"check\": \"empty-line\",\n    \"text\": \"50 more "
                                 "findings of this check left out\""),
                      std::string::npos)
                << r.out;
        }
        EXPECT_EQ(r.status, 1);
    }
}

// Each line of the dictionary sets off a different check, so what is left in the output shows
// exactly which names were disabled.
TEST(Lint, DisableLeavesOutTheNamedChecks) {
    TempDir dir;
    dir.write("lang.aff", AFFIX);
    dir.write("lang.dict", "cat/Z\n\ncat/Y\n");
    // Covers both spellings of the option, the name as the next argument and after an equals sign,
    // and shows that repeated options add up instead of the last one winning.
    RunResult r =
        runutil(dir.path(), {"lint", "--disable", "undefined-flag", "--disable=empty-line", "lang.aff", "lang.dict"});
    EXPECT_EQ(r.out,
              "lang.dict:3:5: warning: flag Y never applies to 'cat': no rule of Y has a strip string and "
              "conditions that it fits [flag-never-applies]\n");
    EXPECT_EQ(r.status, 1);
    // With the third name disabled too, nothing is left and the status falls to 0: findings left
    // out do not count for the exit status.
    r = runutil(dir.path(), {"lint", "--disable", "undefined-flag", "--disable", "empty-line", "--disable",
                             "flag-never-applies", "lang.aff", "lang.dict"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 0);
}

// The counterpart of the tables above: input close to several checks that must set off none of
// them.
TEST(Lint, CleanFilesGiveNothingAndStatus0) {
    TempDir dir;
    dir.write("lang.aff", AFFIX);
    // City/U stands next to city/SY, so the lines of the word are together, and its U is not among
    // the flags S and Y, so it is not covered. City ends in y, which lets Y apply.
    dir.write("lang.dict", "cat/SU\ncity/SY\nCity/U\n");
    RunResult r = runutil(dir.path(), {"lint", "lang.aff", "lang.dict"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// Guards the example against the checks and the checks against false alarms: a new check that
// reports anything in these two files fails here.
TEST(Lint, TheBundledExampleLintsClean) {
    TempDir dir;
    // The example is copied so that lint can be run in a temporary directory with bare file names,
    // as in the other tests. TABULON_SOURCE_DIR must be defined by the build.
    copytree(std::string(TABULON_SOURCE_DIR) + "/examples", dir.path());
    RunResult r = runutil(dir.path(), {"lint", "english.aff", "english.med"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST(Lint, ReadsTheDictionaryFromStandardInput) {
    TempDir dir;
    dir.write("lang.aff", AFFIX);
    // The last argument is fed to the program as standard input. The operand - then also serves as
    // the file name in the finding.
    RunResult r = runutil(dir.path(), {"lint", "lang.aff", "-"}, "cat/Z\n");
    EXPECT_EQ(r.out, "-:1:5: warning: flag Z is not defined in the affix file [undefined-flag]\n");
    EXPECT_EQ(r.status, 1);
}

// The output is compared as text, not parsed, so the order of the keys, the indentation and the
// commas between objects are all fixed here.
TEST(Lint, JsonGivesEachFindingAsAnObject) {
    TempDir dir;
    dir.write("lang.aff", AFFIX);
    RunResult r = runutil(dir.path(), {"lint", "--json", "lang.aff", "-"}, "cat/Z\n\n");
    EXPECT_EQ(r.out,
              "[\n"
              "  {\n"
              "    \"file\": \"-\",\n"
              "    \"line\": 1,\n"
              "    \"column\": 5,\n"
              "    \"severity\": \"warning\",\n"
              "    \"check\": \"undefined-flag\",\n"
              "    \"text\": \"flag Z is not defined in the affix file\"\n"
              "  },\n"
              "  {\n"
              "    \"file\": \"-\",\n"
              "    \"line\": 2,\n"
              "    \"column\": 1,\n"
              "    \"severity\": \"warning\",\n"
              "    \"check\": \"empty-line\",\n"
              "    \"text\": \"empty line: tabulon makes an entry of it, with an empty spelling\"\n"
              "  }\n"
              "]\n");
    // The choice of output form leaves the exit status as it is for text: 1 with findings, 0
    // without.
    EXPECT_EQ(r.status, 1);
    r = runutil(dir.path(), {"lint", "--json", "lang.aff", "-"}, "cat/S\n");
    // Without findings the output is an empty array, not empty text, so a program that reads it
    // still gets valid JSON.
    EXPECT_EQ(r.out, "[]\n");
    EXPECT_EQ(r.status, 0);
}

// One row of a call that cannot be carried out: the full argument list, with lint itself as the
// first element, and the whole of standard error.
struct troublecase {
    std::vector<std::string> args;
    std::string err;
};

// Apart from LintChecks because its rows expect the opposite: no findings, a message on standard
// error, and status 2.
class LintTrouble : public ::testing::TestWithParam<troublecase> {};

// Status 2 lets a caller tell trouble with the call or its files from findings, which give 1.
TEST_P(LintTrouble, EndsWithStatus2) {
    TempDir dir;
    // Written for all rows, so that those naming lang.aff fail for their own reason and not
    // because the affix file is missing.
    dir.write("lang.aff", AFFIX);
    RunResult r = runutil(dir.path(), GetParam().args);
    // Holds for missing.dict as well, where the affix file is there to be read: nothing is printed
    // before the run fails.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, GetParam().err);
    EXPECT_EQ(r.status, 2);
}

// Mistakes in the command line end with the pointer to --help; files that cannot be used give the
// one message alone. A lone - is refused for the affix file, though it is accepted for the
// dictionary. No name function is given, so gtest numbers these rows, and a row put in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Operands, LintTrouble,
    ::testing::Values(
        troublecase{{"lint"}, "tabulon-util: lint: an affix file is needed\nTry 'tabulon-util lint --help'.\n"},
        troublecase{{"lint", "lang.aff", "a", "b"},
                    "tabulon-util: lint: too many operands\nTry 'tabulon-util lint --help'.\n"},
        troublecase{{"lint", "--disable", "spelling", "lang.aff"},
                    "tabulon-util: lint: no check is named 'spelling'\nTry 'tabulon-util lint --help'.\n"},
        troublecase{{"lint", "missing.aff"}, "tabulon-util: missing.aff: No such file or directory\n"},
        troublecase{{"lint", "lang.aff", "missing.dict"}, "tabulon-util: missing.dict: No such file or directory\n"},
        troublecase{{"lint", "-"}, "tabulon-util: -: the affix file must be a file\n"}));

TEST(Lint, HelpNamesEveryCheck) {
    // Help needs no files, so the current directory will do and no temporary one is made.
    RunResult r = runutil(".", {"lint", "--help"});
    EXPECT_EQ(r.status, 0);
    // This list is kept by hand: a new check has to be added here as well, since a name absent
    // from the list is not looked for. The search wants a line start and two blanks before the
    // name and a blank after it, so a mention in running text or a longer name does not pass for
    // the entry.
    for (const char* check :
         {"compiler", "unterminated-string", "duplicate-flag", "rule-never-applies", "empty-condition",
          "duplicate-rule", "strip-equals-add", "byte-order-mark", "carriage-return", "not-word-character",
          "undefined-flag", "flag-never-applies", "lines-apart", "repeated-line", "empty-line", "blank-in-line",
          "long-word", "covered-line"})
        EXPECT_NE(r.out.find(std::string("\n  ") + check + " "), std::string::npos) << check;
}

}  // namespace

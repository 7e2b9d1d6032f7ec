// The program's command line: help, version, usage errors and their exit
// status, and the examples of the manual page, run as it shows them.
#include <gtest/gtest.h>

#include "utilrun.h"

namespace {

// Runs the tabulon-util binary in scratch directories and checks its exit status, standard output
// and standard error. A table of argument lists covers help, version and failures that end with
// status 2, and a separate test covers words after "--". The manual's examples are cut out of the
// page source, stripped of roff escapes and run through a shell, with the printed lines as
// expected output. A last test reads the page sources alone and checks their cross references.
struct clicase {
    std::vector<std::string> args;
    int status;
    std::string out;  // a line that standard output starts with, or ""
    std::string err;  // standard error exactly
};

class CommandLine : public ::testing::TestWithParam<clicase> {};

TEST_P(CommandLine, AnswersWithItsStatus) {
    TempDir dir;
    // Gives the cases that name text.txt a readable file of the wrong kind; missing.hash is
    // deliberately not created.
    dir.write("text.txt", "not a hash file\n");
    RunResult r = runutil(dir.path(), GetParam().args);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_EQ(r.out.substr(0, GetParam().out.size()), GetParam().out);
    // An empty prefix matches whatever was printed, so the error cases need this check that
    // standard output stayed empty.
    if (GetParam().out.empty()) {
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(r.err, GetParam().err);
}

const std::string TRYDUMP = "Try 'tabulon-util dump --help'.\n";
const std::string TRYCHECK = "Try 'tabulon-util check --help'.\n";

// Operands such as "a", "x" and "y" name no files: the expected usage message shows that the
// arguments are judged before a file is opened. The version cases stop at "tabulon-util " so that
// they do not depend on the number.
INSTANTIATE_TEST_SUITE_P(
    Args, CommandLine,
    ::testing::Values(
        clicase{{"--help"}, 0, "Usage: tabulon-util COMMAND [OPTIONS] ARGS\n", ""},
        clicase{{"--version"}, 0, "tabulon-util ", ""}, clicase{{"dump", "--help"}, 0, "Usage: tabulon-util dump ", ""},
        clicase{{"-V"}, 0, "tabulon-util ", ""}, clicase{{"check", "--help"}, 0, "Usage: tabulon-util check ", ""},
        clicase{{"expand", "--help"}, 0, "Usage: tabulon-util expand ", ""},
        clicase{{}, 2, "", "tabulon-util: usage: a command is needed\nTry 'tabulon-util --help'.\n"},
        clicase{{"munge"}, 2, "", "tabulon-util: munge: no such command\nTry 'tabulon-util --help'.\n"},
        clicase{{"dump"}, 2, "", "tabulon-util: dump: a hash file is needed\n" + TRYDUMP},
        clicase{{"dump", "a", "b"}, 2, "", "tabulon-util: dump: one hash file only\n" + TRYDUMP},
        clicase{{"dump", "--color", "x"}, 2, "", "tabulon-util: dump: unrecognized option '--color'\n" + TRYDUMP},
        clicase{{"check", "-q", "x"}, 2, "", "tabulon-util: check: invalid option -- 'q'\n" + TRYCHECK},
        clicase{{"check", "x", "-f"}, 2, "", "tabulon-util: check: option '-f' requires a value\n" + TRYCHECK},
        clicase{{"check"}, 2, "", "tabulon-util: check: a hash file is needed\n" + TRYCHECK},
        clicase{{"check", "x", "w", "-f", "y"},
                2,
                "",
                "tabulon-util: check: words and -f FILE exclude each other\n" + TRYCHECK},
        clicase{{"expand"},
                2,
                "",
                "tabulon-util: expand: an affix file or a hash file is needed\nTry 'tabulon-util expand --help'.\n"},
        clicase{{"dump", "missing.hash"}, 2, "", "tabulon-util: missing.hash: No such file or directory\n"},
        clicase{{"dump", "text.txt"}, 2, "", "tabulon-util: text.txt: not a tabulon hash file\n"},
        clicase{{"check", "text.txt", "word"}, 2, "", "tabulon-util: text.txt: not a tabulon hash file\n"}));

TEST(CommandLine, WordsAfterDoubleDashAreWords) {
    CompiledLanguage lang(std::string(LETTERS) + "suffixes\nflag S:\n    > S\n", "good\n");
    // Without "--" the word -good would be read as options, as -q is in the table above. One word
    // not found is enough for status 1, though the other is accepted.
    RunResult r = lang.util({"check", "lang.hash", "--", "-good", "good"});
    EXPECT_EQ(r.out, "-good: not found\ngood: accepted, root good\n");
    EXPECT_EQ(r.status, 1);
}

// roff escapes of the manual's examples, back to the characters they print.
std::string unroff(std::string s) {
    // The first pair spells out its type because the element type of the list is deduced from it.
    // "\e" must come last: replaced first, the source "\e-" would become "\-" and then lose its
    // backslash.
    for (auto [from, to] : {std::pair<std::string, std::string>{"\\-", "-"}, {"\\(aq", "'"}, {"\\e", "\\"}}) {
        // The search resumes behind the replacement, so "\ee" ends as "\e" and is not replaced a
        // second time.
        for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
            s.replace(at, from.size(), to);
    }
    return s;
}

TEST(Manual, ExamplesPrintWhatTheManualShows) {
    std::string page = readfile(std::string(TABULON_SOURCE_DIR) + "/doc/tabulon-util.1");
    std::size_t at = page.find(".SH EXAMPLES");
    ASSERT_NE(at, std::string::npos);
    std::size_t begin = page.find(".EX\n", at) + 4;
    std::size_t end = page.find(".EE\n", begin);
    std::vector<std::string> example = lines(unroff(page.substr(begin, end - begin)));
    TempDir dir;
    copytree(std::string(TABULON_SOURCE_DIR) + "/examples", dir.path());
    std::string tabulon = TABULON_BINARY, util = UTIL_BINARY;
    std::string path = tabulon.substr(0, tabulon.rfind('/')) + ":" + util.substr(0, util.rfind('/')) + ":/usr/bin:/bin";
    int commands = 0;
    // The body advances i: once for the command, then over its output lines up to the next "$ ". A
    // command shown without output must print nothing.
    for (std::size_t i = 0; i < example.size();) {
        ASSERT_EQ(example[i].substr(0, 2), "$ ") << example[i];
        std::string command = example[i++].substr(2);
        std::string expected;
        while (i < example.size() && example[i].substr(0, 2) != "$ ")
            expected += example[i++] + "\n";
        // Each command gets a fresh shell, so variables and cd do not carry over, but files do,
        // since the directory is shared. The built binaries' directories come first in PATH.
        RunResult r = runprogram("/bin/sh", dir.path(), {"-c", "PATH=" + path + "; " + command});
        EXPECT_EQ(r.out, expected) << command;
        EXPECT_EQ(r.err, "") << command;
        commands++;
    }
    // Catches examples lost in the extraction, which would otherwise pass unrun; adding one to the
    // page means changing this number.
    EXPECT_EQ(commands, 14);
}

// A reader of any page finds the others: each page's SEE ALSO names every other.
TEST(Manual, EachPageNamesTheOthers) {
    const std::vector<std::pair<std::string, std::string>> pages = {
        {"tabulon", "1"}, {"tabulon-util", "1"}, {"tabulon-affix", "5"}, {"tabulon-dict", "5"}};
    for (const auto& [name, section] : pages) {
        std::string page = unroff(readfile(std::string(TABULON_SOURCE_DIR) + "/doc/" + name + "." + section));
        std::size_t at = page.find("\n.SH SEE ALSO\n");
        if (at == std::string::npos)
            at = page.find("\n.SH \"SEE ALSO\"\n");
        ASSERT_NE(at, std::string::npos) << name;
        // The search starts at at + 1 because the section itself begins with "\n.SH". If no
        // section follows, find gives npos and substr runs to the end of the page.
        std::string seealso = page.substr(at, page.find("\n.SH", at + 1) - at);
        for (const auto& [other, othersection] : pages) {
            if (other == name)
                continue;
            EXPECT_NE(seealso.find(".BR " + other + " (" + othersection + ")"), std::string::npos)
                << name << "(" << section << ") lacks " << other << "(" << othersection << ")";
        }
    }
}

}  // namespace

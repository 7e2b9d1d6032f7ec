// The examples of the munch and lint sections of tabulon-util(1): each command,
// run in a copy of the bundled example, prints what the manual shows.
#include <gtest/gtest.h>

#include "utilrun.h"

namespace {

// `text` as the manual writes it: backslashes, hyphens and quotes escaped.
std::string roff(const std::string& text) {
    // Handling one character at a time keeps the backslashes added here from being escaped again:
    // 'a\n' with its quotes becomes \(aqa\en\(aq.
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else if (c == '\'')
            out += "\\(aq";
        else
            out += c;
    }
    return out;
}

// The command is shell text, so \\n in the C++ literal reaches printf as \n. The output must end
// with its newline, because the page is searched for .EE at the start of the next line.
struct example {
    std::string command;
    std::string output;
};

class ManualExamples : public ::testing::TestWithParam<example> {};

TEST_P(ManualExamples, PrintWhatTheManualShows) {
    TempDir dir;
    copytree(std::string(TABULON_SOURCE_DIR) + "/examples", dir.path());
    std::string util = UTIL_BINARY;
    // The directory of the built binary goes first, so the bare name in the command finds that
    // binary: /b/tabulon-util gives /b:/usr/bin:/bin.
    std::string path = util.substr(0, util.rfind('/')) + ":/usr/bin:/bin";
    RunResult r = runprogram("/bin/sh", dir.path(), {"-c", "PATH=" + path + "; " + GetParam().command});
    EXPECT_EQ(r.out, GetParam().output);
    std::string page = readfile(std::string(TABULON_SOURCE_DIR) + "/doc/tabulon-util.1");
    // Command and output must fill one .EX block without a break, so changing an example's text
    // means changing the page too.
    EXPECT_NE(page.find(".EX\n" + roff("$ " + GetParam().command + "\n" + GetParam().output) + ".EE\n"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    MunchAndLint, ManualExamples,
    ::testing::Values(
        example{"printf 'walk\\nwalks\\nwalked\\nwalking\\nunwalked\\n' | tabulon-util munch english.aff",
                "walk/DGS\nwalked/U\n"},
        example{"printf 'cat/SY\\ndog\\ncat/S\\n' | tabulon-util lint english.aff -",
                "-:1:6: warning: flag Y is not defined in the affix file [undefined-flag]\n"
                "-:3:1: warning: this line of 'cat' stands apart from line 1: the count expects the lines of one "
                "word together, and the table may need more room than it counted [lines-apart]\n"
                "-:3:1: note: 'cat/S' adds nothing to line 1 'cat/SY', into which merging folds it "
                "[covered-line]\n"}));

}  // namespace

// The command line as a user meets it: the real binary in a scratch directory.
#include <gtest/gtest.h>

#include "run.h"

TEST(CmdlineE2E, HelpAndVersionReadNoFile) {
    TempDir dir;
    RunResult help = runtabulon(dir.path(), {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: tabulon", 0), 0u);
    // Combine mode reads the dictionary from standard input, and says so.
    EXPECT_NE(help.out.find("\n       tabulon [-s] -c N [affix-file] < dictionary\n"), std::string::npos);
    EXPECT_EQ(help.err, "");
    RunResult version = runtabulon(dir.path(), {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("tabulon ", 0), 0u);
}

TEST(CmdlineE2E, CombineModeWithoutUsableSize) {
    TempDir dir;
    // The size is missing, zero, negative and another option in turn, and each must give the same
    // message and no output.
    for (auto args : std::vector<std::vector<std::string>>{{"-c"}, {"-c", "0"}, {"-c", "-3", "x.aff"}, {"-c", "-s"}}) {
        RunResult r = runtabulon(dir.path(), args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "tabulon: combine mode needs a table size above 0 (-c N)\n");
        EXPECT_EQ(r.out, "");
    }
}

TEST(CmdlineE2E, CombineOutputThatCannotBeWrittenFails) {
    TempDir dir;
    dir.write("lang.aff", "wordchars [a-z] [A-Z]\nsuffixes\nflag S:\n  . > S\n");
    // Enough lines that the output buffer is flushed before the end as well.
    std::string dict;
    // The lines run from 8 to 12 bytes, 228890 in all.
    for (int i = 0; i < 20000; i++)
        dict += "word" + std::to_string(i) + "/S\n";
    for (const std::string& input : {std::string("cat/S\n"), dict}) {
        RunOptions options;
        options.input = input;
        // On Linux each write to this device fails as if the disk were full. The one-line input
        // meets that only when the output is flushed at the end, the long one already on the way.
        options.stdoutpath = "/dev/full";
        RunResult r = runtabulon(dir.path(), {"-s", "-c", "30000", "lang.aff"}, options);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "Can't write standard output: No space left on device\r\n");
    }
    // With a working output the same affix file and input succeed, so the failures above come from
    // the device.
    RunOptions ok;
    ok.input = "cat/S\n";
    RunResult r = runtabulon(dir.path(), {"-s", "-c", "5", "lang.aff"}, ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "cat/S\n");
}

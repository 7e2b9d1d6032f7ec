// The subcommand: its arguments, its messages and exit statuses, the files it writes, the
// flattening of more flags than fit, and the whole road from Hunspell files to a hash file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "import/importhunspell.h"
#include "importfixture.h"

using namespace tabulon;

using namespace importtest;

namespace {

int runmain(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return importhunspellmain(static_cast<int>(args.size()), argv.data());
}

std::string readfile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Cli, UsageErrorsAndUnreadableFilesGiveStatus2) {
    ScratchDir dir;
    std::string aff = dir.write("xx.aff", "SET UTF-8\n");
    std::string dic = dir.write("xx.dic", "1\nword\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"import-hunspell"}, 2, "tabulon-util: import-hunspell: needs XX.aff XX.dic OUTDIR\n"},
        {{"import-hunspell", aff, dic}, 2, "needs XX.aff XX.dic OUTDIR"},
        {{"import-hunspell", "--bogus", aff, dic, dir.path()}, 2, "unknown option --bogus"},
        {{"import-hunspell", dir.path() + "/none.aff", dic, dir.path() + "/out"},
         2,
         "tabulon-util: " + dir.path() + "/none.aff: No such file or directory\n"},
        {{"import-hunspell", aff, dir.path() + "/none.dic", dir.path() + "/out"},
         2,
         "tabulon-util: " + dir.path() + "/none.dic: No such file or directory\n"},
        {{"import-hunspell", aff, dic, aff}, 2, "not a directory"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        int status = runmain(c.args);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << c.args.size();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(runmain({"import-hunspell", "--help"}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Usage: tabulon-util import-hunspell"), std::string::npos);
}

TEST(Cli, MoreFlagsThanFitAreFlattenedAndTheReportSaysSo) {
    std::string aff = "SET UTF-8\nFLAG num\n", dic = "130\n";
    for (int f = 1; f <= 130; ++f) {
        aff += "SFX " + std::to_string(f) + " Y 1\nSFX " + std::to_string(f) + " 0 x" + std::to_string(f) + " .\n";
        dic += "w" + std::to_string(f) + "/" + std::to_string(f) + "\n";
    }
    ScratchDir dir;
    std::string a = dir.write("many.aff", aff), d = dir.write("many.dic", dic);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = runmain({"import-hunspell", a, d, dir.path() + "/out"});
    std::string err = testing::internal::GetCapturedStderr();
    std::string report = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(err, "");
    EXPECT_NE(
        report.find("  flattened: 8 flags of 130 used (122 fit), the rarest, written out by expansion: 8 entries, "
                    "8 lines added (1, 2, 3, 4, 5, 6, 7, 8)\n"),
        std::string::npos)
        << report;
    std::string dict = readfile(dir.path() + "/out/many.dict");
    std::vector<std::string> got = linesof(dict);
    std::set<std::string> lines(got.begin(), got.end());
    for (int f = 1; f <= 8; ++f) {
        EXPECT_TRUE(lines.count("w" + std::to_string(f)) &&
                    lines.count("w" + std::to_string(f) + "x" + std::to_string(f)))
            << f;
    }
}

TEST(Cli, FlagsOnTheSameLinesShareAByteWhenTooMany) {
    // 130 suffix flags, always two on the same word: 65 bytes hold them.
    std::string aff = "SET UTF-8\nFLAG num\n", dic = "65\n";
    for (int f = 1; f <= 130; ++f) {
        aff += "SFX " + std::to_string(f) + " Y 1\nSFX " + std::to_string(f) + " 0 x" + std::to_string(f) + " .\n";
    }
    for (int w = 1; w <= 65; ++w)
        dic += "w" + std::to_string(w) + "/" + std::to_string(2 * w - 1) + "," + std::to_string(2 * w) + "\n";
    tabulon::hunspell::ImportForms forms;
    auto r = tabulon::hunspell::importhunspell(aff, dic, {"t.aff", "t.dic", "o.aff", "o.dict"}, &forms);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(expandedwords(r), std::set<std::string>(forms.hunspell.begin(), forms.hunspell.end()));
    for (const std::string& line : linesof(r.dictionary))
        EXPECT_EQ(line.size(), line.find('/') + 2) << line;
    // Both flags of a word are defined under its one byte.
    EXPECT_NE(r.affixfile.find("flag *A:    # 1\n    > x1\n"), std::string::npos) << r.affixfile;
    EXPECT_NE(r.affixfile.find("flag *A:    # 2\n    > x2\n"), std::string::npos) << r.affixfile;
    expectbuildsilently(r);
}

TEST(Cli, FlagsMapToBytesOtherThanTheMarkerAndTheLineEnd) {
    std::string aff = "SET UTF-8\nFLAG num\n", dic = "122\n";
    for (int f = 1; f <= 122; ++f) {
        aff += "SFX " + std::to_string(f) + " Y 1\nSFX " + std::to_string(f) + " 0 x .\n";
        dic += "w" + std::to_string(f) + "/" + std::to_string(f) + "\n";
    }
    auto r = importok(aff, dic);
    std::set<unsigned char> bytes;
    for (const std::string& line : linesof(r.dictionary)) {
        size_t slash = line.find('/');
        ASSERT_NE(slash, std::string::npos) << line;
        ASSERT_EQ(line.size(), slash + 2) << line;
        bytes.insert(static_cast<unsigned char>(line[slash + 1]));
    }
    EXPECT_EQ(bytes.size(), 122u);
    for (int b : {0, 10, 13, 47, 32, 9})
        EXPECT_FALSE(bytes.count(static_cast<unsigned char>(b))) << b;
    for (unsigned char b : bytes)
        EXPECT_LT(b, 128);
}

TEST(Cli, WritesBothFilesAndTheCompilerBuildsThemSilently) {
    ScratchDir dir;
    std::string aff =
        dir.write("en.aff",
                  "SET ISO8859-1\nTRY esiarntolcdugmphbyfvkwz\nWORDCHARS '0123456789\n"
                  "PFX A Y 1\nPFX A 0 re .\n"
                  "SFX S Y 4\nSFX S y ies [^aeiou]y\nSFX S 0 s [aeiou]y\nSFX S 0 es [sxzh]\nSFX S 0 s [^sxzhy]\n"
                  "SFX D Y 2\nSFX D 0 d e\nSFX D 0 ed [^e]\n"
                  "SFX M Y 1\nSFX M 0 's .\n");
    std::string dic = dir.write("en.dic", "6\ncity/SM\nwork/ADS\nbake/AD\nNASA/M\nMcDonald/M\ncaf\xe9/S\n");
    std::string out = dir.path() + "/out";
    testing::internal::CaptureStdout();
    int status = runmain({"import-hunspell", aff, dic, out});
    std::string report = testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0);
    EXPECT_NE(report.find("Imported " + aff + " and " + dic), std::string::npos) << report;
    EXPECT_NE(report.find("Flag mapping"), std::string::npos) << report;
    std::string dict = readfile(out + "/en.dict");
    EXPECT_NE(dict.find("NASA's\n"), std::string::npos) << dict;  // tabulon would spell it NASA'S
    EXPECT_NE(dict.find("McDonald/M\n"), std::string::npos) << dict;
    std::string err;
    EXPECT_EQ(run(std::string(TABULON_BINARY) + " -s " + out + "/en.dict " + out + "/en.aff " + out + "/en.hash", err),
              0);
    EXPECT_EQ(err, "");
    struct stat st;
    EXPECT_EQ(stat((out + "/en.hash").c_str(), &st), 0);
    // A second run replaces the files in place.
    testing::internal::CaptureStdout();
    EXPECT_EQ(runmain({"import-hunspell", aff, dic, out}), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(readfile(out + "/en.dict"), dict);
}

}  // namespace

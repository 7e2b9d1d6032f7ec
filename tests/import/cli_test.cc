// The subcommand: its arguments, its messages and exit statuses, the files it writes, the
// flattening of more flags than fit, and the whole road from Hunspell files to a hash file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "importfixture.h"
#include "run.h"
#include "utilrun.h"

using namespace tabulon;

using namespace importtest;

namespace {

TEST(Cli, UsageErrorsAndUnreadableFilesGiveStatus2) {
    TempDir dir;
    dir.write("xx.aff", "SET UTF-8\n");
    dir.write("xx.dic", "1\nword\n");
    std::string aff = dir.file("xx.aff"), dic = dir.file("xx.dic");
    // `message` is looked for inside stderr, so a row may give the full line or just the part that
    // matters.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // The last row passes the affix file as OUTDIR: the path exists but is a regular file, which
    // must be refused like an input that cannot be opened.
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
        RunResult r = runutil(dir.path(), c.args);
        EXPECT_EQ(r.status, c.status) << c.args.size();
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Errors go to stderr alone; stdout must stay empty.
        EXPECT_EQ(r.out, "");
    }
    // Help is asked for without the three operands, which in the first row is an error; here it
    // gives status 0 and the usage text on stdout.
    RunResult help = runutil(dir.path(), {"import-hunspell", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: tabulon-util import-hunspell"), std::string::npos);
}

// Each of the 130 flags has one rule and stands on one word, and 122 fit, so 130 - 122 = 8 have to
// be written out as plain words.
TEST(Cli, MoreFlagsThanFitAreFlattenedAndTheReportSaysSo) {
    std::string aff = "SET UTF-8\nFLAG num\n", dic = "130\n";
    for (int f = 1; f <= 130; ++f) {
        aff += "SFX " + std::to_string(f) + " Y 1\nSFX " + std::to_string(f) + " 0 x" + std::to_string(f) + " .\n";
        dic += "w" + std::to_string(f) + "/" + std::to_string(f) + "\n";
    }
    TempDir dir;
    dir.write("many.aff", aff);
    dir.write("many.dic", dic);
    RunResult r = runutil(dir.path(), {"import-hunspell", dir.file("many.aff"), dir.file("many.dic"), dir.file("out")});
    const std::string& report = r.out;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Each flattened flag touches one entry and adds one form, hence 8 entries and 8 lines. All
    // flags are equally rare here, and the expected list settles the tie: flags 1 to 8 are the
    // ones flattened.
    EXPECT_NE(
        report.find("  flattened: 8 flags of 130 used (122 fit), the rarest, written out by expansion: 8 entries, "
                    "8 lines added (1, 2, 3, 4, 5, 6, 7, 8)\n"),
        std::string::npos)
        << report;
    std::string dict = readfile(dir.path() + "/out/many.dict");
    std::vector<std::string> got = linesof(dict);
    std::set<std::string> lines(got.begin(), got.end());
    // For flag 1 the dictionary must hold both w1, now without a flag, and w1x1, the form its
    // suffix made.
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
    // Word w carries flags 2w - 1 and 2w: w1 has 1 and 2, w65 has 129 and 130. No flag appears on
    // a second word, so each pair can become one byte.
    for (int w = 1; w <= 65; ++w)
        dic += "w" + std::to_string(w) + "/" + std::to_string(2 * w - 1) + "," + std::to_string(2 * w) + "\n";
    tabulon::hunspell::ImportForms forms;
    auto r = tabulon::hunspell::importhunspell(aff, dic, {"t.aff", "t.dic", "o.aff", "o.dict"}, &forms);
    ASSERT_TRUE(r.ok) << r.error;
    // Sharing a byte must neither lose nor add a form: w1 still gives w1, w1x1 and w1x2, and
    // nothing from another pair.
    EXPECT_EQ(expandedwords(r), std::set<std::string>(forms.hunspell.begin(), forms.hunspell.end()));
    // The line must end one byte after the slash: in a line such as w1/A the slash is at index 2
    // and the size is 4.
    for (const std::string& line : linesof(r.dictionary))
        EXPECT_EQ(line.size(), line.find('/') + 2) << line;
    // Both flags of a word are defined under its one byte.
    EXPECT_NE(r.affixfile.find("flag *A:    # 1\n    > x1\n"), std::string::npos) << r.affixfile;
    EXPECT_NE(r.affixfile.find("flag *A:    # 2\n    > x2\n"), std::string::npos) << r.affixfile;
    expectbuildsilently(r);
}

// Uses 122 flags, as many as fit, so that every byte the import is willing to hand out turns up in
// the dictionary.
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
        // These must be ASSERTs: without a slash, `slash + 1` wraps round to 0 and the first
        // letter of the word would be collected as a flag.
        ASSERT_NE(slash, std::string::npos) << line;
        ASSERT_EQ(line.size(), slash + 2) << line;
        bytes.insert(static_cast<unsigned char>(line[slash + 1]));
    }
    // Together with the two checks below this pins the set exactly: 128 values under 128, less the
    // 6 excluded ones, leaves 122.
    EXPECT_EQ(bytes.size(), 122u);
    // NUL, line feed, carriage return, slash, space and tab: bytes that would end or split a
    // dictionary line or be taken for the flag marker.
    for (int b : {0, 10, 13, 47, 32, 9})
        EXPECT_FALSE(bytes.count(static_cast<unsigned char>(b))) << b;
    for (unsigned char b : bytes)
        EXPECT_LT(b, 128);
}

TEST(Cli, WritesBothFilesAndTheCompilerBuildsThemSilently) {
    TempDir dir;
    dir.write("en.aff",
              "SET ISO8859-1\nTRY esiarntolcdugmphbyfvkwz\nWORDCHARS '0123456789\n"
              "PFX A Y 1\nPFX A 0 re .\n"
              "SFX S Y 4\nSFX S y ies [^aeiou]y\nSFX S 0 s [aeiou]y\nSFX S 0 es [sxzh]\nSFX S 0 s [^sxzhy]\n"
              "SFX D Y 2\nSFX D 0 d e\nSFX D 0 ed [^e]\n"
              "SFX M Y 1\nSFX M 0 's .\n");
    // The words reach different rules: city takes y to ies, work takes s and ed, bake takes a bare
    // d. The byte e9 is é in ISO 8859-1, the encoding the affix file declares.
    dir.write("en.dic", "6\ncity/SM\nwork/ADS\nbake/AD\nNASA/M\nMcDonald/M\ncaf\xe9/S\n");
    // The test does not create `out`; the import has to. Writing there also keeps the new en.aff
    // from landing on the Hunspell en.aff of the same name.
    std::string aff = dir.file("en.aff"), dic = dir.file("en.dic"), out = dir.file("out");
    RunResult run = runutil(dir.path(), {"import-hunspell", aff, dic, out});
    const std::string& report = run.out;
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(report.find("Imported " + aff + " and " + dic), std::string::npos) << report;
    EXPECT_NE(report.find("Flag mapping"), std::string::npos) << report;
    std::string dict = readfile(out + "/en.dict");
    EXPECT_NE(dict.find("NASA's\n"), std::string::npos) << dict;  // tabulon would spell it NASA'S
    EXPECT_NE(dict.find("McDonald/M\n"), std::string::npos) << dict;
    // The build runs on the imported files just as they were written, and an empty stderr means
    // that it had nothing to complain about.
    RunResult build = runtabulon(dir.path(), {"-s", out + "/en.dict", out + "/en.aff", out + "/en.hash"});
    EXPECT_EQ(build.status, 0);
    EXPECT_EQ(build.err, "");
    struct stat st;
    EXPECT_EQ(stat((out + "/en.hash").c_str(), &st), 0);
    // A second run replaces the files in place.
    EXPECT_EQ(runutil(dir.path(), {"import-hunspell", aff, dic, out}).status, 0);
    // The same input must give the same dictionary byte for byte, with nothing appended to or left
    // over from the first run.
    EXPECT_EQ(readfile(out + "/en.dict"), dict);
}

}  // namespace

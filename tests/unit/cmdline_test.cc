/*
 * Checks how a command line becomes an Options record: which words are options, which are file
 * names, how the -c number is read, and which side file names follow from the dictionary's. The
 * fixture turns a list of words into a C argument vector, runs scanargs on it and leaves the
 * outcome in opts for the test to compare. The expected result is -1 for an accepted command line,
 * 0 after help or version text, and 1 after a complaint on standard error.
 */
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "compile/options.h"
#include "fixture.h"

using namespace tabulon;

class CmdlineTest : public TabulonTest {
protected:
    // Runs scanargs on the given arguments (after the program name) into fresh
    // options.
    int scan(std::vector<std::string> args) {
        // Without fresh options a value left by the previous row could pass for one that this call
        // had set.
        opts = Options{};
        storage_ = std::move(args);
        storage_.insert(storage_.begin(), "tabulon");
        argv_.clear();
        // The pointers are taken after the insert, because inserting can move the strings and
        // leave earlier pointers stale. They point into a member, so they stay valid until the
        // next scan.
        for (auto& a : storage_)
            argv_.push_back(a.data());
        // As for main, the vector ends with a null pointer that the argument count leaves out.
        argv_.push_back(nullptr);
        return scanargs(static_cast<int>(storage_.size()), argv_.data(), &opts);
    }
    Options opts;

private:
    std::vector<std::string> storage_;
    std::vector<char*> argv_;
};

TEST_F(CmdlineTest, Table) {
    // The first letter decides for -s and -c, so -silent and -cx work too, and the first file name
    // ends the options: in "dict -s" the second word is the affix file. -c takes the next word as
    // its number whatever it looks like, so "-c -s" reads a size of 0 and silent stays off.
    struct Row {
        std::vector<std::string> args;
        int result, combine, silent, tablesize;
        const char *dfile, *lfile, *hfile;
    } rows[] = {
        {{}, -1, 0, 0, 0, "english.med", "english.aff", "engmed.hash"},
        {{"-s", "-c", "500", "lang.aff"}, -1, 1, 1, 500, "english.med", "lang.aff", "engmed.hash"},
        {{"-c", "500"}, -1, 1, 0, 500, "english.med", "english.aff", "engmed.hash"},
        {{"-x", "dict"}, -1, 0, 0, 0, "dict", "english.aff", "engmed.hash"},
        {{"dict", "-s"}, -1, 0, 0, 0, "dict", "-s", "engmed.hash"},
        {{"-silent", "d", "a", "h", "extra"}, -1, 0, 1, 0, "d", "a", "h"},
        {{"-cx", "  42abc", "a.aff", "ignored"}, -1, 1, 0, 42, "english.med", "a.aff", "engmed.hash"},
        {{"-", "-help", "d"}, -1, 0, 0, 0, "d", "english.aff", "engmed.hash"},
        {{"-c", "-7"}, 1, 1, 0, -7, "english.med", "english.aff", "engmed.hash"},
        {{"-c", "-s"}, 1, 1, 0, 0, "english.med", "english.aff", "engmed.hash"},
        {{"-c"}, 1, 1, 0, 0, "english.med", "english.aff", "engmed.hash"},
        {{"-c", "+12", "-c"}, -1, 1, 0, 12, "english.med", "english.aff", "engmed.hash"},
        {{"", "-s"}, -1, 0, 0, 0, "", "-s", "engmed.hash"},
        // Beyond the 32-bit range N stays at its ends rather than wrap round to a
        // small size of the other sign.
        {{"-c", "-4294967295"}, 1, 1, 0, INT32_MIN, "english.med", "english.aff", "engmed.hash"},
        {{"-c", "-99999999999999999999999"}, 1, 1, 0, INT32_MIN, "english.med", "english.aff", "engmed.hash"},
        {{"-c", "4294967297"}, -1, 1, 0, INT32_MAX, "english.med", "english.aff", "engmed.hash"},
        {{"-c", " 2147483647x"}, -1, 1, 0, INT32_MAX, "english.med", "english.aff", "engmed.hash"},
        {{"-c", "-2147483648"}, 1, 1, 0, INT32_MIN, "english.med", "english.aff", "engmed.hash"},
    };
    for (const Row& r : rows) {
        testing::internal::CaptureStderr();
        int result = scan(r.args);
        std::string err = testing::internal::GetCapturedStderr();
        std::string label = testing::PrintToString(r.args);
        EXPECT_EQ(result, r.result) << label;
        EXPECT_EQ(opts.combine, r.combine != 0) << label;
        EXPECT_EQ(opts.silent, r.silent != 0) << label;
        EXPECT_EQ(opts.tablesize, r.tablesize) << label;
        // In combine mode the first file name is the affix file, so dfile is not compared for
        // those rows.
        if (!r.combine) {
            EXPECT_EQ(opts.dictionary, r.dfile) << label;
            EXPECT_EQ(opts.countfile.name, std::string(r.dfile) + ".cnt") << label;
        }
        EXPECT_EQ(opts.affixfile, r.lfile) << label;
        EXPECT_EQ(opts.hashfile, r.hfile) << label;
        // Ignored options and surplus file names must pass without a message; a size of 0 or less
        // is what brings one.
        if (r.result == 1)
            EXPECT_EQ(err, "tabulon: combine mode needs a table size above 0 (-c N)\n") << label;
        else
            EXPECT_EQ(err, "") << label;
    }
}

TEST_F(CmdlineTest, HelpAndVersion) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(scan({"--help", "dict"}), 0);
    std::string help = testing::internal::GetCapturedStdout();
    EXPECT_NE(help.find("-c N"), std::string::npos);
    EXPECT_NE(help.find("english.med"), std::string::npos);
    testing::internal::CaptureStdout();
    EXPECT_EQ(scan({"-s", "--version"}), 0);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("tabulon ", 0), 0u);
    // Only the exact spellings count; --helpme is an ignored option.
    testing::internal::CaptureStdout();
    EXPECT_EQ(scan({"--helpme"}), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(CmdlineTest, SideFileNames) {
    struct Row {
        const char *dict, *cfile, *sfile, *cfat, *sfat;
    } rows[] = {
        {"english.med", "english.med.cnt", "english.med.stat", "english.cnt", "english.st"},
        {"dict.words.txt", "dict.words.txt.cnt", "dict.words.txt.stat", "dict.words.cnt", "dict.words.st"},
        {"words", "words.cnt", "words.stat", "words.cnt", "words.st"},
        {"../words", "../words.cnt", "../words.stat", "..cnt", "..st"},
        {"trailing.", "trailing..cnt", "trailing..stat", "trailing.cnt", "trailing.st"},
    };
    // A full name adds its suffix to the whole dictionary name, while a short one replaces what
    // follows the last dot: dict.words.txt gives dict.words.txt.cnt and dict.words.cnt.
    for (const Row& r : rows) {
        Options o;
        o.dictionary = r.dict;
        derivenames(&o);
        EXPECT_EQ(o.countfile.name, r.cfile);
        EXPECT_EQ(o.statsfile.name, r.sfile);
        EXPECT_EQ(o.countfile.shortname, r.cfat);
        EXPECT_EQ(o.statsfile.shortname, r.sfat);
    }
    Options o;
    // No name may be cut to a fixed length: 3004 characters of dictionary name must give 3008 with
    // .cnt added.
    o.dictionary = std::string(3000, 'd') + ".dic";
    derivenames(&o);
    EXPECT_EQ(o.countfile.name.size(), o.dictionary.size() + 4);
    EXPECT_EQ(o.statsfile.shortname, std::string(3000, 'd') + ".st");
}

// The command line's side of an import: the two files it writes (never an input,
// both or neither, nothing left behind when interrupted, marked as a pair), the
// inputs it refuses, an import that keeps nothing, and a report that cannot be
// printed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run.h"

namespace fs = std::filesystem;

namespace {

// One suffix flag with one unconditional rule: walk/S derives walk and walks.
const char AFF[] = "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n";
const char DIC[] = "3\nwalk/S\ntalk/S\nsky\n";
// Uses the same flag as DIC, so both go with AFF and two imports differ by their words alone.
const char OTHERDIC[] = "2\nrun/S\njump\n";

RunResult runutil(const std::string& cwd, const std::vector<std::string>& args, const RunOptions& options = {}) {
    return runprogram(UTIL_BINARY, cwd, args, options);
}

RunResult import(const std::string& cwd, const std::vector<std::string>& args, const RunOptions& options = {}) {
    std::vector<std::string> all = {"import-hunspell"};
    all.insert(all.end(), args.begin(), args.end());
    return runutil(cwd, all, options);
}

struct Stamp {
    dev_t dev;
    ino_t ino;
};

}  // namespace

// The output files take the base name of the inputs, so xx.aff written into its own folder would
// land on itself. Each row reaches that folder by another spelling, which means that comparing the
// paths as text would not be enough to notice it.
TEST(ImportOutputs, OutputThatIsAnInputIsRefusedHoweverItsFolderIsSpelled) {
    struct Row {
        const char* what;
        std::string cwd;  // relative to the scratch directory
        std::vector<std::string> args;
    };
    TempDir dir;
    std::string abs = fs::canonical(dir.path()).string();
    // In the last row the affix file comes from a, so in/xx.aff is no input there and the refusal
    // rests on in/xx.dict alone. abs is built into the rows, which is why they all share one
    // scratch directory.
    std::vector<Row> rows = {
        {"dot", "in", {"xx.aff", "xx.dic", "."}},
        {"dot slash", "in", {"xx.aff", "xx.dic", "./"}},
        {"the folder by its parent", "in", {"xx.aff", "xx.dic", "../in"}},
        {"an absolute path", "in", {"xx.aff", "xx.dic", abs + "/in"}},
        {"inputs by an absolute path, output by a relative one", "", {abs + "/in/xx.aff", abs + "/in/xx.dic", "in"}},
        {"a symbolic link to the folder", "", {"in/xx.aff", "in/xx.dic", "link"}},
        {"the written dictionary is the dictionary given", "", {"a/xx.aff", "in/xx.dict", "in"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Sets the folders up afresh, so that a row whose import did write something cannot
        // disturb the next. Removing link takes away the link itself, not the folder it leads to.
        fs::remove_all(dir.file("in"));
        fs::remove_all(dir.file("a"));
        fs::remove(dir.file("link"));
        dir.write("in/xx.aff", AFF);
        dir.write("in/xx.dic", DIC);
        dir.write("in/xx.dict", DIC);
        dir.write("a/xx.aff", AFF);
        fs::create_directory_symlink("in", dir.file("link"));
        RunResult result = import(dir.file(r.cwd), r.args);
        EXPECT_EQ(result.status, 2) << result.out;
        EXPECT_NE(result.err.find("would overwrite an input"), std::string::npos) << result.err;
        EXPECT_EQ(dir.read("in/xx.aff"), AFF);
        EXPECT_EQ(dir.read("in/xx.dic"), DIC);
        EXPECT_EQ(dir.read("in/xx.dict"), DIC);
        // The full listing also catches a temporary file left behind by the refused import.
        EXPECT_EQ(filesin(dir.file("in")), (std::vector<std::string>{"xx.aff", "xx.dic", "xx.dict"}));
    }
}

TEST(ImportOutputs, InterruptedImportLeavesTheOldPairOrTheNewOneAndNothingElse) {
    // The first import's files are the old pair; the second, of another
    // dictionary, is interrupted where the row says: its second file's sync (the
    // first file is complete by then) or its first rename.
    struct Row {
        const char* what;
        // A call and its count: "fsync 2" is the second fsync of the run.
        const char* at;
        int sig;
        // False in the rows that speak of named files. SIGKILL cannot be caught, so no cleanup
        // could run after it, and its row is one with unnamed files.
        bool unnamed;
        // Which pair must stand afterwards. A signal during an fsync leaves the old one. From the
        // first rename or the second link on, the new pair has to be completed although the signal
        // has come, since stopping between the two files would leave a mixed pair.
        bool replaced;
    } rows[] = {
        {"SIGKILL while the second file is synced", "fsync 2", SIGKILL, true, false},
        {"SIGINT while the second file is synced", "fsync 2", SIGINT, true, false},
        {"SIGINT while the named second file is synced", "fsync 2", SIGINT, false, false},
        {"SIGTERM while the named first file is synced", "fsync 1", SIGTERM, false, false},
        {"SIGHUP while the named second file is synced", "fsync 2", SIGHUP, false, false},
        {"SIGINT as the first file is renamed", "rename 1", SIGINT, true, true},
        {"SIGTERM as the named first file is renamed", "rename 1", SIGTERM, false, true},
        {"SIGINT as the second file is linked", "linkat 2", SIGINT, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TempDir dir;
        dir.write("xx.aff", AFF);
        dir.write("xx.dic", DIC);
        dir.write("new/xx.aff", AFF);
        dir.write("new/xx.dic", OTHERDIC);
        ASSERT_EQ(import(dir.path(), {"xx.aff", "xx.dic", "out"}).status, 0);
        std::string oldaff = dir.read("out/xx.aff"), olddict = dir.read("out/xx.dict");
        // An undisturbed import of the new inputs into another folder gives the expected contents.
        // The comparison below relies on the files being the same whichever folder they are
        // written to.
        ASSERT_EQ(import(dir.path(), {"new/xx.aff", "new/xx.dic", "newout"}).status, 0);
        std::string newaff = dir.read("newout/xx.aff"), newdict = dir.read("newout/xx.dict");
        // With equal dictionaries the checks below could not tell the old pair from the new.
        ASSERT_NE(olddict, newdict);
        RunOptions options = signalledat(TABULON_CALLLOG_LIBRARY, r.at, r.sig, r.unnamed);
        RunResult result = import(dir.path(), {"new/xx.aff", "new/xx.dic", "out"}, options);
        // The status has the form a shell gives a program ended by a signal: 130 for SIGINT (2),
        // 137 for SIGKILL (9).
        EXPECT_EQ(result.status, 128 + r.sig) << result.err;
        EXPECT_EQ(filesin(dir.file("out")), (std::vector<std::string>{"xx.aff", "xx.dict"}));
        EXPECT_EQ(dir.read("out/xx.dict"), r.replaced ? newdict : olddict);
        EXPECT_EQ(dir.read("out/xx.aff"), r.replaced ? newaff : oldaff);
        // lint would name import-pair if one file came from the old import and the other from the
        // new.
        RunResult lint = runutil(dir.path(), {"lint", "out/xx.aff", "out/xx.dict"});
        EXPECT_EQ(lint.out.find("import-pair"), std::string::npos) << lint.out;
    }
}

// Both imports use the same affix text and differ only in their words, so a mixed pair can be told
// only by the mark that ties an affix file to its dictionary.
TEST(ImportOutputs, LintTellsAnAffixFileBesideTheDictionaryOfAnotherImport) {
    TempDir dir;
    dir.write("a/xx.aff", AFF);
    dir.write("a/xx.dic", DIC);
    dir.write("b/xx.aff", AFF);
    dir.write("b/xx.dic", OTHERDIC);
    ASSERT_EQ(import(dir.path(), {"a/xx.aff", "a/xx.dic", "outa"}).status, 0);
    ASSERT_EQ(import(dir.path(), {"b/xx.aff", "b/xx.dic", "outb"}).status, 0);
    RunResult same = runutil(dir.path(), {"lint", "outa/xx.aff", "outa/xx.dict"});
    EXPECT_EQ(same.out.find("import-pair"), std::string::npos) << same.out;
    RunResult mixed = runutil(dir.path(), {"lint", "outa/xx.aff", "outb/xx.dict"});
    EXPECT_EQ(mixed.status, 1);
    EXPECT_NE(mixed.out.find("[import-pair]"), std::string::npos) << mixed.out;
    RunResult disabled = runutil(dir.path(), {"lint", "--disable", "import-pair", "outa/xx.aff", "outb/xx.dict"});
    EXPECT_EQ(disabled.out.find("import-pair"), std::string::npos) << disabled.out;
    // The mark is a comment: the hash file is the one built without it.
    std::string aff = dir.read("outa/xx.aff"), unmarked;
    // Copies the affix file without its digest line. lines() gives the lines without their ends,
    // so each gets its newline back.
    for (const std::string& line : lines(aff))
        if (line.rfind("# Dictionary digest: ", 0) != 0)
            unmarked += line + "\n";
    // Makes sure that a digest line was really there: otherwise the next check would compare a
    // file with itself.
    ASSERT_NE(unmarked.size(), aff.size());
    EXPECT_TRUE(hashfileof(aff, dir.read("outa/xx.dict")) == hashfileof(unmarked, dir.read("outa/xx.dict")));
}

TEST(ImportOutputs, InputsOfTheWrongKindAreRefusedWithOneMessage) {
    struct Row {
        const char* what;
        std::vector<std::string> args;
        std::string message;
    } rows[] = {
        {"swapped",
         {"xx.dic", "xx.aff", "out"},
         "tabulon-util: xx.dic: a dictionary (a count, then words), and the "
         "other input an affix file: the inputs are swapped"},
        {"a dictionary twice",
         {"xx.dic", "xx.dic", "out"},
         "tabulon-util: xx.dic: a dictionary (a count, then words), "
         "not an affix file\n"},
        {"an affix file twice",
         {"xx.aff", "xx.aff", "out"},
         "tabulon-util: xx.aff: an affix file (directives), not "
         "a dictionary"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TempDir dir;
        // The affix file opens with a comment and the dictionary holds the word SET, which is also
        // a directive, so the kind of a file cannot be told from its first line or from one
        // matching word.
        dir.write("xx.aff", "# a comment first\nSET ISO8859-1\nTRY abc\nSFX S Y 1\nSFX S 0 s .\n");
        dir.write("xx.dic", "2\nwalk/S\nSET\n");
        RunResult result = import(dir.path(), r.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        // rfind from position 0 can match only at the start, so this tests for a prefix: the
        // message may go on after the text in the row.
        EXPECT_EQ(result.err.rfind(r.message, 0), 0u) << result.err;
        EXPECT_EQ(lines(result.err).size(), 1u) << result.err;
        EXPECT_FALSE(dir.exists("out/xx.aff") || dir.exists("out/xx.dict"));
    }
}

TEST(ImportOutputs, ImportThatKeepsNoEntryFailsAndSaysWhy) {
    struct Row {
        const char* what;
        std::string aff, dic;
        // Follows the opening bracket of the message. The closing bracket is not compared, so a
        // row may give only the beginning of the reason.
        std::string why;  // in the message
    } rows[] = {
        {"an empty dictionary", AFF, "", "the dictionary holds no line"},
        {"a count alone", AFF, "0\n", "the dictionary holds no line"},
        {"only flags after a slash", AFF, "2\n/S\n/S\n", "2 lines: 2 without a word"},
        {"numeric flags that are no numbers", "SET UTF-8\nFLAG num\nSFX 1 Y 1\nSFX 1 0 s .\n", "1\nwalk/x,y\n",
         "1 line: 1 with flags that cannot be read; line 2: walk/x,y"},
        {"invalid UTF-8", AFF, "2\nw\xff\xfe\n\xc3\n", "2 lines: 2 not valid in the affix file's encoding"},
        {"blank lines", AFF, "2\n\n  \n", "2 lines: 2 blank"},
    };
    // Bytes ff and fe never occur in UTF-8, and c3 needs a second byte that the newline is not, so
    // both lines of that row are invalid. In every row the import must fail before either output
    // file exists.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TempDir dir;
        dir.write("xx.aff", r.aff);
        dir.write("xx.dic", r.dic);
        RunResult result = import(dir.path(), {"xx.aff", "xx.dic", "out"});
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out.find("Imported"), std::string::npos) << result.out;
        EXPECT_NE(result.err.find("tabulon-util: xx.dic: no entry is left to import (" + r.why), std::string::npos)
            << result.err;
        EXPECT_FALSE(dir.exists("out/xx.aff") || dir.exists("out/xx.dict"));
    }
}

TEST(ImportOutputs, LinesWithoutAWordAreCountedAndAnEscapedSlashIsCarried) {
    TempDir dir;
    dir.write("xx.aff", AFF);
    // The C++ literal writes and\/or into the file, where the backslash makes the slash part of
    // the word and not the start of the flags. The lines /S and / have nothing before the slash
    // and make up the 2 in the report.
    dir.write("xx.dic", "4\nwalk/S\n/S\nand\\/or\n/\n");
    RunResult result = import(dir.path(), {"xx.aff", "xx.dic", "out"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("dictionary lines without a word: 2"), std::string::npos) << result.out;
    RunResult built = runprogram(TABULON_BINARY, dir.path(), {"-s", "out/xx.dict", "out/xx.aff", "out/xx.hash"});
    ASSERT_EQ(built.status, 0) << built.err;
    RunResult words = runutil(dir.path(), {"expand", "out/xx.aff", "out/xx.dict"});
    // The word comes back whole and without its backslash, so the slash has survived both the
    // import and the reading of the written files.
    EXPECT_NE(words.out.find("and/or"), std::string::npos) << words.out;
}

TEST(ImportOutputs, ReportThatCannotBeWrittenGivesStatus2AndAMessage) {
    TempDir dir;
    dir.write("xx.aff", AFF);
    dir.write("xx.dic", DIC);
    RunOptions full;
    // Linux lets /dev/full be opened but fails each write to it with "No space left on device", so
    // the error shows only when the report is really written out.
    full.stdoutpath = "/dev/full";
    RunResult result = import(dir.path(), {"xx.aff", "xx.dic", "out"}, full);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "tabulon-util: standard output: No space left on device\n");
    // Standard output closed: nothing is written, not even into a file that took its number.
    RunResult closed = runprogram(
        "/bin/sh", dir.path(), {"-c", std::string("exec ") + UTIL_BINARY + " import-hunspell xx.aff xx.dic out2 >&-"});
    // exec puts the program in the place of the shell, so this is its own status. With descriptor
    // 1 closed, the next file opened would get that number, as open takes the lowest one free, and
    // the report could end up inside it.
    EXPECT_EQ(closed.status, 2);
    EXPECT_EQ(closed.err, "tabulon-util: standard output: Bad file descriptor\n");
    EXPECT_FALSE(dir.exists("out2/xx.aff"));
}

TEST(ImportOutputs, EmptyBracketsAreCarriedAsHunspellReadsThem) {
    // "[^]" is any character to Hunspell; "[]" none, so its rule never applies.
    TempDir dir;
    dir.write("xx.aff", "SET UTF-8\nSFX S Y 1\nSFX S 0 u [^]\nSFX T Y 1\nSFX T 0 v []\n");
    dir.write("xx.dic", "2\nwalk/S\ntalk/T\n");
    RunResult result = import(dir.path(), {"xx.aff", "xx.dic", "out"});
    ASSERT_EQ(result.status, 0) << result.err;
    RunResult built = runprogram(TABULON_BINARY, dir.path(), {"-s", "out/xx.dict", "out/xx.aff", "out/xx.hash"});
    EXPECT_EQ(built.status, 0);
    EXPECT_EQ(built.err, "");
    RunResult words = runutil(dir.path(), {"expand", "out/xx.aff", "out/xx.dict"});
    // The whole list is compared, so talkv, which the rule with [] would give, must be missing,
    // while walku shows that the rule with [^] did apply.
    EXPECT_EQ(lines(words.out), (std::vector<std::string>{"talk", "walk", "walku"})) << words.out;
}

TEST(ImportOutputs, LinesWithANulByteAreLeftOutAndSaidSoWithStatus1) {
    TempDir dir;
    dir.write("xx.aff", AFF);
    // The length is given because a string built from the literal alone would end at the first
    // NUL. It adds up as 2 + 8 + 7 + 5 = 22 bytes.
    dir.write("xx.dic", std::string("3\nwa\0lk/S\ntalk/S\nsky\0\n", 22));
    RunResult result = import(dir.path(), {"xx.aff", "xx.dic", "out"});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.out.find("dictionary lines with a NUL byte: 2 left out"), std::string::npos) << result.out;
    EXPECT_EQ(dir.read("out/xx.dict").find('\0'), std::string::npos);
    // The line must go as a whole: a reader that stopped at the NUL would leave the stump wa as a
    // word.
    EXPECT_EQ(dir.read("out/xx.dict").find("wa"), std::string::npos);
}

TEST(ImportOutputs, AffixLinesWithANulByteAreNotReadAndTheRestCompiles) {
    // Found by the import's fuzz target: a rule with a NUL byte was written in a
    // form the compiler refuses.
    TempDir dir;
    // Again the length counts the NUL: 10 + 10 + 12 + 13 = 45 bytes. The header announces two
    // rules and only one can be read, so the written affix file must not depend on the announced
    // count.
    dir.write("xx.aff", std::string("SET UTF-8\nSFX S Y 2\nSFX S 0 s .\nSFX S 0 \0o .\n", 45));
    dir.write("xx.dic", DIC);
    RunResult result = import(dir.path(), {"xx.aff", "xx.dic", "out"});
    // Unlike a dictionary line that is left out, which gives status 1, an affix line that is not
    // read leaves the status at 0 and is only reported.
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("affix file lines not read: 1 (line 4: a NUL byte)"), std::string::npos) << result.out;
    RunResult built = runprogram(TABULON_BINARY, dir.path(), {"-s", "out/xx.dict", "out/xx.aff", "out/xx.hash"});
    EXPECT_EQ(built.status, 0);
    EXPECT_EQ(built.err, "");
}

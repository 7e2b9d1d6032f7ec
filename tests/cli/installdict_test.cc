// install-dict, through the binary: where a dictionary goes, under which tag, and
// that what is refused leaves the installed dictionary as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "utilrun.h"

namespace {

// Each test compiles a small language afresh, runs the binary in that language's folder and
// compares what lands in a separate, initially unused data folder with the compiled bytes, so no
// test sees a dictionary that another one installed.
class InstallDict : public ::testing::Test {
protected:
    // A failed assertion here ends the test before its body runs, so no test compares against an
    // empty `good`.
    void SetUp() override {
        ASSERT_EQ(runtabulon(lang.dir().path(), "lang.dict", "lang.aff", "en_TB.hash").status, 0);
        good = lang.dir().read("en_TB.hash");
    }
    // A non-empty `env` replaces the default rather than adding to it, so a case that passes HOME
    // alone would run without the XDG_DATA_HOME given here.
    RunResult install(std::vector<std::string> args, std::vector<std::string> env = {}) {
        RunOptions o;
        o.env = env.empty() ? std::vector<std::string>{"XDG_DATA_HOME=" + data.path()} : env;
        args.insert(args.begin(), "install-dict");
        return runprogram(UTIL_BINARY, lang.dir().path(), args, o);
    }

    CompiledLanguage lang{exampleaffix(), exampledictionary()};
    TempDir data;
    std::string good;
};

TEST_F(InstallDict, PutsTheFileUnderItsTagInTheUsersFolder) {
    RunResult r = install({"en_TB.hash"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "en_TB: installed as " + data.file("tabulon/en_TB.hash") + "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(readfile(data.file("tabulon/en_TB.hash")), good);
    // Readable by every user, as installed data is.
    struct stat st;
    ASSERT_EQ(stat(data.file("tabulon/en_TB.hash").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(filesin(data.file("tabulon")), std::vector<std::string>{"en_TB.hash"});
}

// The three cases write to three different paths, so none can pass on a file that an earlier one
// left. None of the target folders exists beforehand; the command has to create them.
TEST_F(InstallDict, TagFolderAndHomeFallback) {
    TempDir home;
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> env;
        std::string where;
    };
    const std::vector<Case> cases = {
        {{"--tag", "de_TB", "en_TB.hash"}, {}, data.file("tabulon/de_TB.hash")},
        {{"--folder", data.file("sys/share/tabulon"), "en_TB.hash"}, {}, data.file("sys/share/tabulon/en_TB.hash")},
        // A relative XDG_DATA_HOME counts as unset: the folder below HOME.
        {{"en_TB.hash"},
         {"XDG_DATA_HOME=relative", "HOME=" + home.path()},
         home.file(".local/share/tabulon/en_TB.hash")},
    };
    for (const Case& c : cases) {
        RunResult r = install(c.args, c.env);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(readfile(c.where), good) << c.where;
    }
}

TEST_F(InstallDict, RefusedFilesLeaveTheInstalledOneAlone) {
    ASSERT_EQ(install({"en_TB.hash"}).status, 0);
    // One byte short is enough to be refused. The copy keeps the name en_TB.hash in a folder of
    // its own, so its tag would be en_TB and a wrongly accepted file would overwrite the good one.
    lang.dir().write("cut/en_TB.hash", good.substr(0, good.size() - 1));
    struct Case {
        std::vector<std::string> args;
        std::string err;  // the start of the message
    };
    const std::vector<Case> cases = {
        {{"cut/en_TB.hash"}, "tabulon-util: cut/en_TB.hash: damaged: "},
        {{"missing.hash"}, "tabulon-util: missing.hash: No such file or directory"},
        {{"--tag", "../en_TB", "en_TB.hash"}, "tabulon-util: install-dict: '../en_TB' is no tag"},
        {{"--tag", ".hidden", "en_TB.hash"}, "tabulon-util: install-dict: '.hidden' is no tag"},
        {{}, "tabulon-util: install-dict: a hash file is needed"},
        {{"en_TB.hash", "en_TB.hash"}, "tabulon-util: install-dict: one hash file only"},
    };
    for (const Case& c : cases) {
        RunResult r = install(c.args);
        EXPECT_EQ(r.status, 2) << c.err;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the rest of the message is free.
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // Checked once after all the cases, since a single wrong write by any of them would still show
    // here.
    EXPECT_EQ(readfile(data.file("tabulon/en_TB.hash")), good);
    // No temporary file left beside it.
    EXPECT_EQ(filesin(data.file("tabulon")), std::vector<std::string>{"en_TB.hash"});
}

TEST_F(InstallDict, ReplacesAnOlderDictionary) {
    ASSERT_EQ(install({"en_TB.hash"}).status, 0);
    lang.dir().write("small.dict", "walk/DS\n");
    ASSERT_EQ(runtabulon(lang.dir().path(), "small.dict", "lang.aff", "small.hash").status, 0);
    // Without --tag the file name would make the tag small, and the dictionary would land beside
    // the old one instead of replacing it.
    RunResult r = install({"--tag", "en_TB", "small.hash"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readfile(data.file("tabulon/en_TB.hash")), lang.dir().read("small.hash"));
    EXPECT_EQ(filesin(data.file("tabulon")), std::vector<std::string>{"en_TB.hash"});
}

}  // namespace

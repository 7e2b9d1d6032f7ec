// A count that falls short of the entries the dictionary needs: build mode loads
// the dictionary again into a table that holds them all, and the hash file is the
// one a build with the right number in a current count file writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run.h"

namespace fs = std::filesystem;

namespace {

constexpr long BASE = 1700000000;
const char AFFIX[] = "wordchars [a-z] [A-Z]\nsuffixes\nflag A:\n  . > A\nflag B:\n  . > B\n";

// 2n lines: n words with an initial capital and flag A, then the same words in
// lower case with flag B. The count sees 2n lines and no run; each word needs a
// head and two variants, so the table is n short.
std::string apart(int n) {
    std::string first, second;
    for (int i = 0; i < n; i++) {
        std::string w = std::string(1, static_cast<char>('a' + i % 26)) + static_cast<char>('a' + i / 26) + "x";
        first += static_cast<char>(w[0] - 'a' + 'A') + w.substr(1) + "/A\n";
        second += w + "/B\n";
    }
    return first + second;
}

enum class Count { none, current, stale, shortname };

struct Row {
    const char* what;
    std::string dict;
    Count count;
    std::string countcontent;  // for current and stale count files
    bool silent;
    int shortby;
    int slots;
    std::string readname;  // the count file the run reads and rewrites
};

std::vector<Row> rows() {
    return {
        {"lines of one word apart", "Cat/A\ndog\ncat/B\n", Count::none, "", false, 1, 4, "words.txt.cnt"},
        {"the same, silent", "Cat/A\ndog\ncat/B\n", Count::none, "", true, 1, 4, "words.txt.cnt"},
        {"many words apart", apart(60), Count::none, "", true, 60, 180, "words.txt.cnt"},
        {"a count file edited by hand", "cat\ndog\nemu\n", Count::current, "1\n", false, 2, 3, "words.txt.cnt"},
        {"a dictionary restored with an old time", "ant\nbee\ncat\ndog\nemu\nfly\n", Count::current, "4 words\n", true,
         2, 6, "words.txt.cnt"},
        {"a stale count file recounted short", "Cat/A\ndog\ncat/B\n", Count::stale, "9\n", true, 1, 4, "words.txt.cnt"},
        {"the count file under its short name", "Cat/A\ndog\ncat/B\n", Count::shortname, "", true, 1, 4, "words.cnt"},
    };
}

void setup(const TempDir& dir, const Row& r) {
    dir.write("lang.aff", AFFIX);
    dir.write("words.txt", r.dict);
    switch (r.count) {
    case Count::none:
        break;
    case Count::current:
        dir.write("words.txt.cnt", r.countcontent);
        settime(dir.file("words.txt"), BASE);
        settime(dir.file("words.txt.cnt"), BASE + 1);
        break;
    case Count::stale:
        dir.write("words.txt.cnt", r.countcontent);
        settime(dir.file("words.txt.cnt"), BASE);
        settime(dir.file("words.txt"), BASE + 1);
        break;
    case Count::shortname:
        // The long name cannot be created, so the count goes to the short one.
        fs::create_directory(dir.file("words.txt.cnt"));
        settime(dir.file("words.txt.cnt"), BASE);
        settime(dir.file("words.txt"), BASE + 1);
        break;
    }
}

std::vector<std::string> buildargs(bool silent) {
    std::vector<std::string> args = {"words.txt", "lang.aff", "out.hash"};
    if (silent)
        args.insert(args.begin(), "-s");
    return args;
}

std::string shortline(const std::string& countname, int shortby, int slots) {
    return "tabulon: the count file " + countname + " was " + std::to_string(shortby) + " short; the table now has " +
           std::to_string(slots) + " slots\n";
}

// A build of `dict` whose count file holds `slots` and is current.
struct Reference {
    std::string hash, stats;
};
Reference reference(const std::string& dict, int slots) {
    TempDir dir;
    dir.write("lang.aff", AFFIX);
    dir.write("words.txt", dict);
    dir.write("words.txt.cnt", std::to_string(slots) + "\n");
    settime(dir.file("words.txt"), BASE);
    settime(dir.file("words.txt.cnt"), BASE + 1);
    RunResult r = runtabulon(dir.path(), buildargs(true));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return {dir.exists("out.hash") ? dir.read("out.hash") : "(none)", dir.read("words.txt.stat")};
}

}  // namespace

TEST(RecountE2E, ShortCountRecoversWithTheHashFileOfTheRightCount) {
    for (const Row& r : rows()) {
        SCOPED_TRACE(r.what);
        TempDir dir;
        setup(dir, r);
        RunResult result = runtabulon(dir.path(), buildargs(r.silent));
        EXPECT_EQ(result.status, 0);
        std::string line = shortline(r.readname, r.shortby, r.slots);
        if (r.count == Count::shortname) {
            EXPECT_EQ(result.err, "Can't create words.txt.cnt; trying FAT compatible name: words.cnt\r\n");
        } else if (r.silent) {
            EXPECT_EQ(result.err, "");
        } else {
            // The line comes between the two loads of the dictionary.
            std::string counted = r.count == Count::current ? ""
                                                            : "Counting words in dictionary ...\n\n" +
                                                                  std::to_string(r.slots - r.shortby) + " words\n";
            EXPECT_EQ(result.err, counted + "0 \n" + line + "0 \n");
        }
        EXPECT_EQ(dir.read(r.readname), std::to_string(r.slots) + "\n") << "the count file read is rewritten";
        Reference want = reference(r.dict, r.slots);
        ASSERT_TRUE(dir.exists("out.hash"));
        EXPECT_TRUE(dir.read("out.hash") == want.hash) << "the hash file differs from the reference build's";
        EXPECT_EQ(dir.read("words.txt.stat"), want.stats);

        // The next run needs one pass: nothing is counted and nothing falls short.
        // (A count file found only under its short name is recounted on every run.)
        if (r.count == Count::shortname)
            continue;
        RunResult again = runtabulon(dir.path(), buildargs(false));
        EXPECT_EQ(again.status, 0);
        EXPECT_EQ(again.err, "0 \n");
        EXPECT_TRUE(dir.read("out.hash") == want.hash);
    }
}

TEST(RecountE2E, CountFileThatCannotBeRewrittenIsLeftAsItIs) {
    TempDir dir;
    const std::string dict = "cat\ndog\nemu\n";
    dir.write("lang.aff", AFFIX);
    dir.write("words.txt", dict);
    dir.write("words.txt.cnt", "1\n");
    settime(dir.file("words.txt"), BASE);
    settime(dir.file("words.txt.cnt"), BASE + 1);
    // Everyone may write in the directory; nobody may write the count file.
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(dir.file("words.txt.cnt"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    RunOptions options;
    options.unprivileged = true;
    RunResult r = runtabulon(dir.path(), buildargs(false), options);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err,
              "0 \ntabulon: the count file words.txt.cnt was 2 short; the table now has 3 slots, "
              "but the count file cannot be rewritten: Permission denied\n0 \n");
    EXPECT_EQ(dir.read("words.txt.cnt"), "1\n");
    struct stat st;
    ASSERT_EQ(stat(dir.file("words.txt.cnt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, BASE + 1) << "the count file is not touched";
    ASSERT_TRUE(dir.exists("out.hash"));
    EXPECT_TRUE(dir.read("out.hash") == reference(dict, 3).hash);
}

TEST(RecountE2E, FailedWriteAfterRecoveryKeepsTheOldHashFile) {
    // Room for the count and statistics files, not for the hash file.
    TempDir dir;
    dir.write("lang.aff", AFFIX);
    dir.write("words.txt", "Cat/A\ndog\ncat/B\n");
    // It begins with the magic bytes, as a hash file does.
    const std::string old = "\x01\x96 an older hash file\n";
    dir.write("out.hash", old);
    RunOptions limited;
    limited.fsizelimit = 5000;
    RunResult r = runtabulon(dir.path(), buildargs(true), limited);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Can't write out.hash: File too large\r\n");
    EXPECT_EQ(dir.read("out.hash"), old);
    EXPECT_EQ(dir.read("words.txt.cnt"), "4\n");
    EXPECT_EQ(filesin(dir.path()),
              (std::vector<std::string>{"lang.aff", "out.hash", "words.txt", "words.txt.cnt", "words.txt.stat"}));
}

TEST(RecountE2E, CombineModeKeepsTheSizeItIsGiven) {
    // The user chose N: a table too small for the words still prints every one of
    // them (the chains need no slots of their own), and nothing is recounted.
    TempDir dir;
    dir.write("lang.aff", AFFIX);
    struct {
        const char* dict;
        const char* size;
        const char* out;
    } rows[] = {
        {"cat\ndog\nemu\n", "1", "cat\ndog\nemu\n"},
        {"Cat/A\ndog\ncat/B\n", "1", "cat/B\nCat/A\ndog\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dict);
        RunOptions in;
        in.input = row.dict;
        RunResult r = runtabulon(dir.path(), {"-s", "-c", row.size, "lang.aff"}, in);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, row.out);
    }
    EXPECT_EQ(filesin(dir.path()), std::vector<std::string>{"lang.aff"});
}

// The count file and the statistics file as a user meets them, where the case folders
// cannot say enough: modification times, and directories where side files belong.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run.h"

namespace {

constexpr long BASE = 1700000000;  // seconds of the times set on files

const char AFFIX[] = "wordchars [a-z] [A-Z]\nsuffixes\nflag S:\n  . > S\n";
// Three words with three different home slots in a table of three, so the statistics
// show that the final load used three slots.
const char DICTIONARY[] = "cat\nowl\nemu\n";
const char THREESLOTS[] = "1:\t3\t3\t1.000000\n2:\t0\t3\t1.000000\n";
const char RECOUNTED[] = "Counting words in dictionary ...\n\n3 words\n";
// One slot cannot hold three words: the dictionary is loaded again into three.
const char SHORTBYTWO[] = "0 \ntabulon: the count file words.txt.cnt was 2 short; the table now has 3 slots\n0 \n";

class DictE2E : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("lang.aff", AFFIX);
        dir.write("words.txt", DICTIONARY);
    }

    RunResult run() { return runtabulon(dir.path(), {"words.txt", "lang.aff"}); }

    std::string stats(const std::string& name = "words.txt.stat") {
        return dir.exists(name) ? dir.read(name) : "(no file)";
    }

    static bool startswith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

    TempDir dir;
};

}  // namespace

TEST_F(DictE2E, CountFileIsKeptUnlessTheDictionaryIsNewer) {
    struct Row {
        long dictsec;
        bool recount;
    } rows[] = {
        {BASE, false},  // equal times count as current
        {BASE - 1, false},
        {BASE + 1, true},
    };
    for (const Row& r : rows) {
        // The count file promises one slot: a recount makes it three, and a count
        // file kept as it stands falls two short, so the table grows to three.
        dir.write("words.txt.cnt", "1\n");
        settime(dir.file("words.txt.cnt"), BASE);
        settime(dir.file("words.txt"), r.dictsec);
        RunResult result = run();
        SCOPED_TRACE(r.dictsec - BASE);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, r.recount ? std::string(RECOUNTED) + "0 \n" : SHORTBYTWO);
        EXPECT_EQ(dir.read("words.txt.cnt"), "3\n");
        EXPECT_TRUE(startswith(stats(), THREESLOTS)) << stats();
    }
}

TEST_F(DictE2E, CurrentCountFileIsReadAsItStands) {
    struct Row {
        const char* content;
        bool accepted;
    } rows[] = {
        {"  1 slot\n", true},  // blanks before the number and words after it are fine
        {"0\n", false},       {"-4\n", false}, {"", false}, {"many\n", false},
    };
    settime(dir.file("words.txt"), BASE);
    for (const Row& r : rows) {
        dir.write("words.txt.cnt", r.content);
        settime(dir.file("words.txt.cnt"), BASE + 1);
        std::filesystem::remove(dir.file("words.txt.stat"));
        RunResult result = run();
        SCOPED_TRACE(r.content);
        if (r.accepted) {
            // Its one slot is two short of the three the words need.
            EXPECT_EQ(result.status, 0);
            EXPECT_EQ(result.err, SHORTBYTWO);
            EXPECT_TRUE(startswith(stats(), THREESLOTS)) << stats();
            EXPECT_EQ(dir.read("words.txt.cnt"), "3\n");
        } else {
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.err, "Bad count file\n");
            EXPECT_FALSE(dir.exists("words.txt.stat"));
            // A count file that is current and gives no size is never rewritten.
            EXPECT_EQ(dir.read("words.txt.cnt"), r.content);
        }
    }
}

TEST_F(DictE2E, CountFileFallsBackToTheShortName) {
    // A directory has a status, so it is the count file the check looks at, but it
    // cannot be written; being older than the dictionary, it calls for a recount.
    std::filesystem::create_directory(dir.file("words.txt.cnt"));
    settime(dir.file("words.txt.cnt"), BASE);
    settime(dir.file("words.txt"), BASE + 1);
    RunResult result = run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err,
              std::string(RECOUNTED) + "Can't create words.txt.cnt; trying FAT compatible name: words.cnt\r\n0 \n");
    EXPECT_EQ(dir.read("words.cnt"), "3\n");
    // The count just written under the short name sized the table.
    EXPECT_TRUE(startswith(stats(), THREESLOTS)) << stats();

    std::filesystem::remove(dir.file("words.cnt"));
    std::filesystem::remove(dir.file("words.txt.stat"));
    std::filesystem::create_directory(dir.file("words.cnt"));
    result = run();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, std::string(RECOUNTED) +
                              "Can't create words.txt.cnt; trying FAT compatible name: words.cnt\r\n"
                              "Can't create words.cnt\r\n");
    EXPECT_FALSE(dir.exists("words.txt.stat"));
}

TEST_F(DictE2E, AllLinesRefusedUnderAPromisedTable) {
    // The count file promises slots that no line fills: every line is too long.
    std::string longword(100, 'x');
    dir.write("words.txt", longword + "\n" + longword + "/S\n");
    dir.write("words.txt.cnt", "7\n");
    settime(dir.file("words.txt"), BASE);
    settime(dir.file("words.txt.cnt"), BASE + 60);
    RunResult result = run();
    EXPECT_EQ(result.status, 0);
    std::string toobig = "\r\n" + longword + ": word too big\r\n";
    EXPECT_EQ(result.err, "0 " + toobig + toobig + "\n");
    std::string want;
    for (int j = 1; j <= 100; j++)
        want += std::to_string(j) + ":\t0\t0\t0.0\n";
    EXPECT_EQ(stats(), want);
}

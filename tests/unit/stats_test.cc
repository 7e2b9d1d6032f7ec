/*
 * Checks the chain statistics that writestats leaves in a file of exactly 100 lines, one for each
 * position along the hash chains. Line j holds j, the number of entries at that position, the
 * running total and the mean position of the entries so far. Most tests build a bare table with
 * newtable, then shape it with makechain, which needs that table to exist; one loads real words
 * instead. The last test makes the file names unusable to follow the fallback.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "compile/statsfile.h"
#include "fixture.h"
#include "run.h"

using namespace tabulon;

namespace {

class StatsTest : public DictionaryTest {
protected:
    void SetUp() override {
        DictionaryTest::SetUp();
        usedictionary("words.dic");
    }

    // A table of `size` free slots, as loading allocates it.
    void newtable(int32_t size) { table = maketable(size); }

    // Makes slot `slot` used and hangs `length` - 1 records of the store behind it.
    void makechain(int slot, int length) {
        // The chain is followed by record number and looked up anew through at, so nothing here
        // relies on a record's address staying the same across newrecord. A length of 1 uses the
        // slot alone.
        EntryStore& store = *table;
        uint32_t p = EntryStore::slotid(slot);
        store.at(p).entryflags = EF_USED;
        for (int i = 1; i < length; i++) {
            uint32_t next = store.newrecord();
            store.at(p).link = next;
            p = next;
            store.at(p).entryflags = EF_USED;
        }
    }
};

// The mean is passed as text so that its exact printed form is compared.
std::string line(int j, int count, int total, const char* mean) {
    return std::to_string(j) + ":\t" + std::to_string(count) + "\t" + std::to_string(total) + "\t" + mean;
}

}  // namespace

TEST_F(StatsTest, ChainsOfOneTwoAndThree) {
    newtable(6);
    makechain(1, 1);
    makechain(3, 2);
    makechain(4, 3);
    writestats(*table, opts.statsfile);
    std::vector<std::string> got = lines(readfile(opts.statsfile.name));
    ASSERT_EQ(got.size(), 100u);
    EXPECT_EQ(got[0], line(1, 3, 3, "1.000000"));
    EXPECT_EQ(got[1], line(2, 2, 5, "1.400000"));
    EXPECT_EQ(got[2], line(3, 1, 6, "1.666667"));
    // Past the longest chain the count is 0, while total and mean stay at their last values.
    for (int j = 4; j <= 100; j++)
        EXPECT_EQ(got[j - 1], line(j, 0, 6, "1.666667"));
}

TEST_F(StatsTest, EmptyTable) {
    newtable(5);
    writestats(*table, opts.statsfile);
    std::vector<std::string> got = lines(readfile(opts.statsfile.name));
    ASSERT_EQ(got.size(), 100u);
    for (int j = 1; j <= 100; j++)
        EXPECT_EQ(got[j - 1], std::to_string(j) + ":\t0\t0\t0.0");
}

TEST_F(StatsTest, DeepPositionsCountAsTheLast) {
    newtable(3);
    makechain(2, 150);
    writestats(*table, opts.statsfile);
    std::vector<std::string> got = lines(readfile(opts.statsfile.name));
    ASSERT_EQ(got.size(), 100u);
    for (int j = 1; j <= 99; j++) {
        char mean[32];
        std::snprintf(mean, sizeof mean, "%f", (j + 1) / 2.0);  // mean of 1..j
        EXPECT_EQ(got[j - 1], line(j, 1, j, mean));
    }
    // 51 entries at positions 100 to 150, each weighed as 100: (4950 + 5100) / 150.
    EXPECT_EQ(got[99], line(100, 51, 150, "67.000000"));
}

TEST_F(StatsTest, VariantsCountAlongTheChain) {
    settings.silent = true;
    // With one slot, everything shares a chain. Three lines are expected to give four entries, one
    // more for the two capitalizations of hello, with mean (1 + 2 + 3 + 4) / 4 = 2.5.
    load("Hello/A\ndog\nhello/B\n", 1);
    writestats(*table, opts.statsfile);
    std::vector<std::string> got = lines(readfile(opts.statsfile.name));
    ASSERT_EQ(got.size(), 100u);
    EXPECT_EQ(got[3], line(4, 1, 4, "2.500000"));
    EXPECT_EQ(got[4], line(5, 0, 4, "2.500000"));
}

TEST_F(StatsTest, FallsBackToTheShortName) {
    newtable(2);
    makechain(0, 1);
    // A directory under that name makes creating the file fail.
    std::filesystem::create_directory(opts.statsfile.name);
    testing::internal::CaptureStderr();
    writestats(*table, opts.statsfile);
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "Can't create " + opts.statsfile.name + "; trying FAT compatible name: " + opts.statsfile.shortname + "\r\n");
    std::vector<std::string> got = lines(readfile(opts.statsfile.shortname));
    ASSERT_EQ(got.size(), 100u);
    EXPECT_EQ(got[0], line(1, 1, 1, "1.000000"));

    std::filesystem::remove(opts.statsfile.shortname);
    std::filesystem::create_directory(opts.statsfile.shortname);
    // With both names blocked writestats ends the process, so it runs where its exit status can be
    // caught.
    StageEnd end = runcapturingstderr([&] { writestats(*table, opts.statsfile); });
    EXPECT_EQ(end.status, 1);
    EXPECT_EQ(end.err, "Can't create " + opts.statsfile.name + "; trying FAT compatible name: " +
                           opts.statsfile.shortname + "\r\nCan't create " + opts.statsfile.shortname + "\r\n");
}

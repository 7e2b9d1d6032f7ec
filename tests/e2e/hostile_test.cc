// Hostile input and a hostile machine where case folders cannot set the scene:
// file times, symbolic links, a full disk, inputs made at run time. Whatever goes
// wrong, a run never leaves a partial hash file or a temporary file behind, and a
// hash file that was there before a failed run is left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "run.h"

namespace fs = std::filesystem;

namespace {

constexpr long BASE = 1700000000;
const char AFFIX[] = "wordchars [a-z] [A-Z]\nsuffixes\nflag S:\n  . > S\n";
// It begins with the magic bytes, as a hash file does: a file that does not is
// never replaced.
const char OLDHASH[] = "\x01\x96 an older hash file\n";

// A count file that is current, so the run takes its number as it stands.
void currentcount(const TempDir& dir, const std::string& content) {
    dir.write("words.txt.cnt", content);
    settime(dir.file("words.txt"), BASE);
    settime(dir.file("words.txt.cnt"), BASE + 1);
}

std::set<std::string> names(const TempDir& dir) {
    std::vector<std::string> files = filesin(dir.path());
    return {files.begin(), files.end()};
}

struct Row {
    const char* what;
    std::function<void(const TempDir&)> setup;  // after lang.aff, words.txt and out.hash
    std::vector<std::string> args;
    long long fsizelimit;
    int status;
    std::string err;
    std::set<std::string> left;  // every name in the directory afterwards
};

const std::vector<std::string> BUILD = {"-s", "words.txt", "lang.aff", "out.hash"};
const std::set<std::string> INPUTS = {"lang.aff", "words.txt", "out.hash"};

std::set<std::string> with(std::set<std::string> s, std::initializer_list<const char*> more) {
    for (const char* m : more)
        s.insert(m);
    return s;
}

std::vector<Row> rows() {
    auto none = [](const TempDir&) {};
    return {
        {"dangling symbolic link as the dictionary",
         [](const TempDir& d) { fs::create_symlink("nowhere.txt", d.file("gone.txt")); },
         {"-s", "gone.txt", "lang.aff", "out.hash"},
         -1,
         1,
         "No dictionary (gone.txt)\n",
         with(INPUTS, {"gone.txt"})},
        {"directory as the dictionary",
         [](const TempDir& d) { fs::create_directory(d.file("dict")); },
         {"-s", "dict", "lang.aff", "out.hash"},
         -1,
         1,
         "Can't read dictionary\n",
         with(INPUTS, {"dict"})},
        {"directory as the dictionary, with a current count file",
         [](const TempDir& d) {
             fs::create_directory(d.file("dict"));
             d.write("dict.cnt", "5\n");
             settime(d.file("dict"), BASE);
             settime(d.file("dict.cnt"), BASE + 1);
         },
         {"-s", "dict", "lang.aff", "out.hash"},
         -1,
         1,
         "Can't read dictionary\n",
         with(INPUTS, {"dict", "dict.cnt"})},
        {"count file of garbage", [](const TempDir& d) { currentcount(d, "\x01\xfe garbage\n"); }, BUILD, -1, 1,
         "Bad count file\n", with(INPUTS, {"words.txt.cnt"})},
        {"negative count", [](const TempDir& d) { currentcount(d, "-12\n"); }, BUILD, -1, 1, "Bad count file\n",
         with(INPUTS, {"words.txt.cnt"})},
        {"count past the range of the count", [](const TempDir& d) { currentcount(d, "4294967297\n"); }, BUILD, -1, 1,
         "Bad count file\n", with(INPUTS, {"words.txt.cnt"})},
        {"huge count", [](const TempDir& d) { currentcount(d, "2147483647\n"); }, BUILD, -1, 1,
         "Couldn't allocate hash table\n", with(INPUTS, {"words.txt.cnt"})},
        {"hash file in a missing directory",
         none,
         {"-s", "words.txt", "lang.aff", "nodir/out.hash"},
         -1,
         1,
         "Can't create nodir/out.hash\r\n",
         with(INPUTS, {"words.txt.cnt", "words.txt.stat"})},
        {"hash file path is a directory",
         [](const TempDir& d) { fs::create_directory(d.file("hashdir")); },
         {"-s", "words.txt", "lang.aff", "hashdir"},
         -1,
         1,
         "Can't create hashdir\r\n",
         with(INPUTS, {"hashdir", "words.txt.cnt", "words.txt.stat"})},
        {"full disk before the count file", none, BUILD, 0, 1, "Can't write words.txt.cnt: File too large\r\n", INPUTS},
        {"full disk inside the statistics file", none, BUILD, 100, 1, "Can't write words.txt.stat: File too large\r\n",
         with(INPUTS, {"words.txt.cnt"})},
        {"full disk inside the header", none, BUILD, 2000, 1, "Can't write out.hash: File too large\r\n",
         with(INPUTS, {"words.txt.cnt", "words.txt.stat"})},
        {"full disk inside the entry table", none, BUILD, 5200, 1, "Can't write out.hash: File too large\r\n",
         with(INPUTS, {"words.txt.cnt", "words.txt.stat"})},
    };
}

}  // namespace

TEST(HostileE2E, FailuresEndCleanlyAndLeaveNoPartialFile) {
    for (const Row& r : rows()) {
        SCOPED_TRACE(r.what);
        TempDir dir;
        dir.write("lang.aff", AFFIX);
        dir.write("words.txt", "cat\ndog\nemu\n");
        dir.write("out.hash", OLDHASH);
        r.setup(dir);
        RunOptions options;
        options.fsizelimit = r.fsizelimit;
        RunResult result = runtabulon(dir.path(), r.args, options);
        EXPECT_EQ(result.status, r.status);
        // Standard error goes to a file under the same size limit.
        std::size_t visible = r.fsizelimit < 0 ? r.err.size() : static_cast<std::size_t>(r.fsizelimit);
        EXPECT_EQ(result.err, r.err.substr(0, visible));
        EXPECT_EQ(names(dir), r.left);
        EXPECT_EQ(dir.read("out.hash"), OLDHASH);
    }
}

TEST(HostileE2E, FullDiskAtEveryStepOfTheHashFile) {
    // Every limit below the size of the complete file fails the run and keeps the
    // old file; a limit at its size writes it. The statistics file (under 1800 bytes)
    // fits in each limit.
    TempDir probe;
    probe.write("lang.aff", AFFIX);
    probe.write("words.txt", "cat\ndog\nemu\n");
    ASSERT_EQ(runtabulon(probe.path(), BUILD).status, 0);
    long long size = static_cast<long long>(probe.read("out.hash").size());
    for (long long limit : {1800LL, 5183LL, 5184LL, 5300LL, size - 1, size}) {
        SCOPED_TRACE(limit);
        TempDir dir;
        dir.write("lang.aff", AFFIX);
        dir.write("words.txt", "cat\ndog\nemu\n");
        RunResult counted = runtabulon(dir.path(), {"-s", "words.txt", "lang.aff", "first.hash"});
        ASSERT_EQ(counted.status, 0);
        fs::remove(dir.file("first.hash"));
        dir.write("out.hash", OLDHASH);
        RunOptions options;
        options.fsizelimit = limit;
        RunResult result = runtabulon(dir.path(), BUILD, options);
        bool fits = limit >= size;
        EXPECT_EQ(result.status, fits ? 0 : 1);
        EXPECT_EQ(result.err, fits ? "" : "Can't write out.hash: File too large\r\n");
        EXPECT_EQ(dir.read("out.hash"), fits ? probe.read("out.hash") : OLDHASH);
        EXPECT_EQ(names(dir), with(INPUTS, {"words.txt.cnt", "words.txt.stat"}));
    }
}

TEST(HostileE2E, MegabyteLineIsOneRefusedLine) {
    // 1,000,000 letters are one line: refused once, showing the 375 bytes kept.
    const std::size_t n = 1000000;
    TempDir dir;
    dir.write("lang.aff", AFFIX);
    dir.write("words.txt", "cat\n" + std::string(n, 'a') + "\ndog\n");
    RunResult result = runtabulon(dir.path(), BUILD);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "\r\n" + std::string(375, 'a') + ": word too big\r\n");
    EXPECT_EQ(dir.read("words.txt.cnt"), "3\n");
    // Combine mode skips the line the same way: the output is that of the two words.
    RunOptions withline;
    withline.input = dir.read("words.txt");
    RunOptions without;
    without.input = "cat\ndog\n";
    RunResult combined = runtabulon(dir.path(), {"-s", "-c", "10", "lang.aff"}, withline);
    RunResult plain = runtabulon(dir.path(), {"-s", "-c", "10", "lang.aff"}, without);
    EXPECT_EQ(combined.status, 0);
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(combined.out, plain.out);
    EXPECT_NE(plain.out.find("cat\n"), std::string::npos);
}

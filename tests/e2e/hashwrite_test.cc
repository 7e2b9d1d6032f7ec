// A hash file that cannot be written whole must not replace the one there was:
// the real binary under a file size limit, which makes its writes fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run.h"

namespace {

// n different lowercase words of five letters, one per line.
std::string words(int n) {
    std::string out;
    for (int i = 0; i < n; i++) {
        std::string w(5, 'a');
        for (int k = 4, v = i; k >= 0; k--, v /= 26)
            w[static_cast<std::size_t>(k)] = static_cast<char>('a' + v % 26);
        out += w + "\n";
    }
    return out;
}

}  // namespace

// The limit leaves room for the count and statistics files but not for the hash
// file: once for a file that is written in one piece at the end, and once for one
// large enough that a first part is already written when the limit is hit.
TEST(HashWriteE2E, FailedWriteLeavesTheOldHashFile) {
    struct {
        const char* name;
        int words;
        long long limit;
    } cases[] = {
        {"small file", 3, 5000},
        {"after a first block", 45000, 1200000},
    };
    // It begins with the magic bytes, as a hash file does.
    const std::string old = "\x01\x96 the hash file of an earlier build\n";
    for (const auto& c : cases) {
        TempDir dir;
        dir.write("lang.aff", "wordchars [a-z] [A-Z]\nsuffixes\nflag S:\n    >   S\n");
        dir.write("dict", words(c.words));
        dir.write("out.hash", old);
        RunOptions limited;
        limited.fsizelimit = c.limit;
        RunResult r = runtabulon(dir.path(), {"-s", "dict", "lang.aff", "out.hash"}, limited);
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.err, "Can't write out.hash: File too large\r\n") << c.name;
        EXPECT_EQ(dir.read("out.hash"), old) << c.name;
        EXPECT_EQ(filesin(dir.path()),
                  (std::vector<std::string>{"dict", "dict.cnt", "dict.stat", "lang.aff", "out.hash"}))
            << c.name << ": no temporary file is left behind";
        EXPECT_EQ(dir.read("dict.cnt"), std::to_string(c.words) + "\n") << c.name;
    }
}

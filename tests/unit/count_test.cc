#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "compile/countfile.h"
#include "fixture.h"
#include "run.h"

using namespace tabulon;

namespace {

constexpr long BASE = 1700000000;  // seconds of the times set on files

class CountTest : public DictionaryTest {
protected:
    void SetUp() override {
        DictionaryTest::SetUp();
        usedictionary("words.dic");
        opts.silent = true;
    }

    // Counts `content` and returns what the count file holds.
    std::string count(const std::string& content) {
        writefile(dictname, content);
        newcount(opts, lang);
        return readfile(opts.countfile.name);
    }

    // Runs the count file check, its table size in `size`; returns the exit status
    // of a fatal end, or -1.
    int check() {
        return fatalstatus([&] { size = countfilecheck(opts, lang); });
    }

    int32_t size = 0;
};

// The i-th of a series of distinct lowercase words.
std::string word(int i) {
    std::string w;
    for (int k = i; w.size() < 3; k /= 26)
        w += static_cast<char>('a' + k % 26);
    return w;
}

std::string words(int n) {
    std::string s;
    for (int i = 0; i < n; i++)
        s += word(i) + "\n";
    return s;
}

}  // namespace

TEST_F(CountTest, RunsOfTheSameWord) {
    struct Row {
        std::string dict;
        int count;
    } rows[] = {
        {"cat\ndog\n", 2},
        {"cat/S\nCat\n", 3},
        {"cat\nCat\nCAT\n", 4},  // one extra for the whole run
        {"McDonald\n", 2},       // a mixed-case word gets its head
        {"McDonald/S\nmcdonald\n", 3},
        {"McDonald\nMcDonald\n", 3},
        {"McDonald\nmcdonald\nMcDonald\n", 4},
        {"cat\ndog\ncat\n", 3},  // repeats that are not adjacent add nothing
        {"cat\ncat/S\n", 3},     // neither flags nor line end are part of the word
        {"cat\ncat", 3},
        {"cat\r\ncat\n", 3},    // a CR before the line feed belongs to the line end
        {"cat\r\r\ncat\n", 2},  // only the last one does
        {"cat\nCat\ndog\nDOG\n", 6},
        {"", 0},
        {"\n", 2},  // the previous word starts out empty
        {"/A\ncat\n", 3},
        {std::string(400, 'a') + "\n", 1},  // a long line counts once
        {std::string(750, 'a') + "\n" + std::string(750, 'a') + "\n", 3},
    };
    for (const Row& r : rows)
        EXPECT_EQ(count(r.dict), std::to_string(r.count) + "\n") << r.dict.substr(0, 40);
}

TEST_F(CountTest, OtherFlagMarker) {
    lang.flagmarker = '+';
    EXPECT_EQ(count("and/or+S\nand/or\nand\n"), "4\n");
}

TEST_F(CountTest, Progress) {
    struct Row {
        std::string dict;
        std::string err;
    } rows[] = {
        // 999 lines whose last two are equal reach 1000 through the extra count.
        {words(998) + word(997) + "\n", "1000 \n1000 words\n"},
        {words(1000), "1000 \n1000 words\n"},
        {words(999), "\n999 words\n"},
        {words(2001), "1000 2000 \n2001 words\n"},
    };
    opts.silent = false;
    for (const Row& r : rows) {
        testing::internal::CaptureStderr();
        count(r.dict);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Counting words in dictionary ...\n" + r.err);
    }
    opts.silent = true;
    testing::internal::CaptureStderr();
    count(words(1000));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(CountTest, MissingCountFileIsWritten) {
    writefile(dictname, "cat\nCat\n");
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(readfile(opts.countfile.name), "3\n");
}

TEST_F(CountTest, RecountOnlyWhenTheDictionaryIsNewer) {
    struct Row {
        long dsec, dnsec, csec, cnsec;
        bool recount;
    } rows[] = {
        {BASE, 500, BASE, 500, false},                                // equal times count as current
        {BASE + 1, 0, BASE, 0, true},  {BASE, 501, BASE, 500, true},  // the same second, but later
        {BASE, 499, BASE, 500, false}, {BASE - 1, 999999999, BASE, 0, false},
    };
    for (const Row& r : rows) {
        writefile(dictname, "cat\ndog\n");
        writefile(opts.countfile.name, "77\n");
        settime(dictname, r.dsec, r.dnsec);
        settime(opts.countfile.name, r.csec, r.cnsec);
        EXPECT_EQ(check(), -1);
        EXPECT_EQ(size, r.recount ? 2 : 77) << r.dsec << "." << r.dnsec;
        EXPECT_EQ(readfile(opts.countfile.name), r.recount ? "2\n" : "77\n");
    }
}

TEST_F(CountTest, CountFileContents) {
    struct Row {
        std::string content;
        int size;  // 0: refused
    } rows[] = {
        {"12\n", 12}, {"  12 junk\n", 12}, {"12", 12}, {"0\n", 0}, {"-3\n", 0}, {"", 0}, {"abc\n", 0},
    };
    writefile(dictname, "cat\n");
    settime(dictname, BASE, 0);
    for (const Row& r : rows) {
        writefile(opts.countfile.name, r.content);
        settime(opts.countfile.name, BASE, 0);
        testing::internal::CaptureStderr();
        int status = check();
        std::string err = testing::internal::GetCapturedStderr();
        if (r.size > 0) {
            EXPECT_EQ(status, -1) << r.content;
            EXPECT_EQ(size, r.size);
            EXPECT_EQ(err, "");
        } else {
            EXPECT_EQ(status, 1) << r.content;
            EXPECT_EQ(err, "Bad count file\n");
        }
    }
}

TEST_F(CountTest, EmptyDictionaryIsRefused) {
    writefile(dictname, "");
    testing::internal::CaptureStderr();
    EXPECT_EQ(check(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Bad count file\n");
    EXPECT_EQ(readfile(opts.countfile.name), "0\n");
}

TEST_F(CountTest, NoDictionary) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(check(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "No dictionary (" + dictname + ")\n");
    EXPECT_FALSE(std::filesystem::exists(opts.countfile.name));

    opts.silent = false;
    StageEnd end = runcapturingstderr([&] { newcount(opts, lang); });
    EXPECT_EQ(end.status, 1);
    EXPECT_EQ(end.err, "Counting words in dictionary ...\nCan't open dictionary\n");
}

TEST_F(CountTest, ShortNameAloneIsNotConsulted) {
    writefile(dictname, "cat\n");
    writefile(opts.countfile.shortname, "55\n");
    settime(dictname, BASE, 0);
    settime(opts.countfile.shortname, BASE + 10, 0);
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(size, 1);
    EXPECT_EQ(readfile(opts.countfile.name), "1\n");
}

TEST_F(CountTest, FallsBackToTheShortName) {
    // A directory under the long name: it has a status but cannot be written.
    writefile(dictname, "cat\nCat\n");
    std::filesystem::create_directory(opts.countfile.name);
    settime(opts.countfile.name, BASE, 0);
    settime(dictname, BASE + 1, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(check(), -1);
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "Can't create " + opts.countfile.name + "; trying FAT compatible name: " + opts.countfile.shortname + "\r\n");
    // The count just written is the one read.
    EXPECT_EQ(readfile(opts.countfile.shortname), "3\n");
    EXPECT_EQ(size, 3);

    std::filesystem::remove(opts.countfile.shortname);
    std::filesystem::create_directory(opts.countfile.shortname);
    testing::internal::CaptureStderr();
    EXPECT_EQ(check(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can't create " + opts.countfile.name +
                                                          "; trying FAT compatible name: " + opts.countfile.shortname +
                                                          "\r\nCan't create " + opts.countfile.shortname + "\r\n");
}

TEST_F(CountTest, NoCountFileToRead) {
    // A socket under the long name: current by its time, but it cannot be opened.
    writefile(dictname, "cat\n");
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    struct sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(opts.countfile.name.size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, opts.countfile.name.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<struct sockaddr*>(&addr), sizeof addr), 0);
    close(fd);
    settime(dictname, BASE, 0);
    settime(opts.countfile.name, BASE, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(check(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "No count file\n");
}

// A dictionary that fails while it is counted (a directory opens but cannot be
// read) must not be written down as a count of its lines so far.
TEST_F(CountTest, ReadErrorWritesNoCount) {
    std::string name = dir.file("unreadable");
    std::filesystem::create_directory(name);
    opts.dictionary = name;
    derivenames(&opts);
    StageEnd end = runcapturingstderr([&] { newcount(opts, lang); });
    EXPECT_EQ(end.status, 1);
    EXPECT_NE(end.err, "");
    EXPECT_FALSE(std::filesystem::exists(opts.countfile.name));
}

// A count beyond the 32-bit range cannot have been written by newcount; "%d"
// wraps it (4294967297 reads as 1, -4294967295 as 1), so a table far too small
// is used.
TEST_F(CountTest, CountOutOfRangeIsBad) {
    writefile(dictname, "cat\n");
    settime(dictname, BASE, 0);
    for (const char* content : {"4294967297\n", "-4294967295\n", "99999999999999999999\n"}) {
        writefile(opts.countfile.name, content);
        settime(opts.countfile.name, BASE, 0);
        testing::internal::CaptureStderr();
        int status = check();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Bad count file\n") << content;
        EXPECT_EQ(status, 1) << content;
    }
}

// The count file a short count is corrected in: the one the size was read from.
TEST_F(CountTest, CheckTellsWhichCountFileItRead) {
    writefile(dictname, "cat\ndog\n");
    settime(dictname, BASE, 0);
    std::string read;
    EXPECT_EQ(fatalstatus([&] { size = countfilecheck(opts, lang, &read); }), -1);
    EXPECT_EQ(read, opts.countfile.name);
    EXPECT_EQ(size, 2);
    // Current, and read as it stands.
    writefile(opts.countfile.name, "1\n");
    settime(opts.countfile.name, BASE + 1, 0);
    read.clear();
    EXPECT_EQ(fatalstatus([&] { size = countfilecheck(opts, lang, &read); }), -1);
    EXPECT_EQ(read, opts.countfile.name);
    EXPECT_EQ(size, 1);
}

TEST_F(CountTest, RewriteCountReplacesTheWholeText) {
    std::string cnt = opts.countfile.name;
    writefile(cnt, "123456789\n");
    EXPECT_EQ(rewritecount(cnt, 42), 0);
    EXPECT_EQ(readfile(cnt), "42\n");
    writefile(cnt, "7\n");
    EXPECT_EQ(rewritecount(cnt, 1234567), 0);
    EXPECT_EQ(readfile(cnt), "1234567\n");
    // No count file is made where there was none.
    std::string missing = dir.file("missing.cnt");
    EXPECT_EQ(rewritecount(missing, 3), ENOENT);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

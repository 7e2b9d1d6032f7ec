// Dictionary lines as the binary reads them: a line is one line however long,
// a carriage return before the line feed belongs to the line end, and a byte
// order mark at the start of a file is no part of its first line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "run.h"

namespace {

const char AFFIX[] = "wordchars [a-z] [A-Z]\nsuffixes\nflag S:\n  . > S\n";
const std::string BOM = "\xEF\xBB\xBF";

std::string toobig(const std::string& word) {
    return "\r\n" + word + ": word too big\r\n";
}

// Combine mode with a table of one slot: every group in one chain, in the order
// of the input, so the output reads like the dictionary.
RunResult combine(const TempDir& dir, const std::string& dict) {
    RunOptions in;
    in.input = dict;
    return runtabulon(dir.path(), {"-s", "-c", "1", "lang.aff"}, in);
}

struct Build {
    int status;
    std::string err, hash, count, stats;
};

Build build(const std::string& affix, const std::string& dict) {
    TempDir dir;
    dir.write("lang.aff", affix);
    dir.write("words.txt", dict);
    RunResult r = runtabulon(dir.path(), {"-s", "words.txt", "lang.aff", "out.hash"});
    auto get = [&](const char* name) { return dir.exists(name) ? dir.read(name) : std::string("(none)"); };
    return {r.status, r.err, get("out.hash"), get("words.txt.cnt"), get("words.txt.stat")};
}

void expectsamebuild(const Build& got, const Build& want) {
    EXPECT_EQ(got.status, want.status);
    EXPECT_EQ(got.err, want.err);
    EXPECT_EQ(got.count, want.count);
    EXPECT_EQ(got.stats, want.stats);
    EXPECT_TRUE(got.hash == want.hash) << "the hash files differ";
}

class DictLineE2E : public ::testing::Test {
protected:
    void SetUp() override { dir.write("lang.aff", AFFIX); }
    TempDir dir;
};

}  // namespace

TEST_F(DictLineE2E, LongLineIsOneLine) {
    const std::string mega(1000000, 'a');
    // "cat/" and 371 flag letters fill the 375 bytes that are read first.
    const std::string firstpiece = "cat/" + std::string(371, 'A');
    struct Row {
        const char* what;
        std::string dict;
        std::string out;    // combine mode's output
        std::string err;    // its messages
        std::string count;  // build mode's count file
    } rows[] = {
        {"a word of 376 bytes", "cat\n" + std::string(376, 'b') + "\ndog\n", "cat\ndog\n",
         toobig(std::string(375, 'b')), "3\n"},
        {"a word of a million bytes", "cat\n" + mega + "\ndog\n", "cat\ndog\n", toobig(std::string(375, 'a')), "3\n"},
        {"a word of a million bytes with flags", "cat\n" + mega + "/S\ndog\n", "cat\ndog\n",
         toobig(std::string(375, 'a')), "3\n"},
        {"a word of a million bytes on the last line, unended", "cat\n" + mega, "cat\n", toobig(std::string(375, 'a')),
         "2\n"},
        {"a word of 200 bytes is shown whole", std::string(200, 'c') + "/S\n", "", toobig(std::string(200, 'c')),
         "1\n"},
        {"a million flag letters", "cat/" + std::string(1000000, 'S') + "\ndog\n", "cat/S\ndog\n", "", "2\n"},
        {"flag letters past the first 375 bytes", firstpiece + "BZ\n", "cat/ABZ\n", "", "1\n"},
        {"a marker after a letter is skipped across the cut", firstpiece + "/B\n", "cat/AB\n", "", "1\n"},
        {"the marker after the skipped one is a flag", firstpiece + "//B\n", "cat//AB\n", "", "1\n"},
        {"a NUL past the first 375 bytes ends the flags", firstpiece + std::string("B\0Z\n", 4) + "dog\n",
         "cat/AB\ndog\n", "", "2\n"},
        {"a NUL in the word ends the line's text", std::string("ca\0t/S", 6) + std::string(500, 'x') + "\ndog\n",
         "ca\ndog\n", "", "2\n"},
        {"lines of one word around a long line", "cat/S\n" + mega + "\ncat\n", "cat/S\n", toobig(std::string(375, 'a')),
         "3\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        RunResult c = combine(dir, r.dict);
        EXPECT_EQ(c.status, 0);
        EXPECT_EQ(c.out, r.out);
        EXPECT_TRUE(c.err == r.err) << c.err.substr(0, 400);
        Build b = build(AFFIX, r.dict);
        EXPECT_EQ(b.count, r.count);
        EXPECT_TRUE(b.err == r.err) << b.err.substr(0, 400);
    }
}

TEST_F(DictLineE2E, LongLineCountsOnceInTheProgress) {
    // 999 short lines and a long one are 1000 lines: counting and loading each
    // report the thousand once.
    std::string dict;
    for (int i = 0; i < 999; i++)
        dict += "w" + std::to_string(i) + "\n";
    dict += "x/" + std::string(5000, 'S') + "\n";
    TempDir d;
    d.write("lang.aff", AFFIX);
    d.write("words.txt", dict);
    RunResult r = runtabulon(d.path(), {"words.txt", "lang.aff", "out.hash"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "Counting words in dictionary ...\n1000 \n1000 words\n0 \n");
    EXPECT_EQ(d.read("words.txt.cnt"), "1000\n");
}

TEST_F(DictLineE2E, MemoryStaysBoundedHoweverLongALineIs) {
    // The peak memory of a build with a line of 48 MB, once as a word and once as
    // flag letters, stays near that of a build without it. The child's peak counts
    // what it shared with this process before it started the program, so the long
    // line is written in pieces and never held here.
    const std::size_t n = 48u << 20;
    auto peak = [&](const std::string& start, char fill, std::size_t count) {
        TempDir d;
        d.write("lang.aff", AFFIX);
        {
            std::ofstream out(d.file("words.txt"), std::ios::binary);
            out << "cat/S\n" << start;
            const std::string piece(1u << 20, fill);
            for (std::size_t left = count; left > 0; left -= std::min(left, piece.size()))
                out.write(piece.data(), static_cast<std::streamsize>(std::min(left, piece.size())));
            out << "\ndog\n";
        }
        RunResult r = runtabulon(d.path(), {"-s", "words.txt", "lang.aff", "out.hash"});
        EXPECT_EQ(r.status, 0);
        EXPECT_LT(r.err.size(), 1000u);
        return r.maxrsskb;
    };
    long base = peak("emu", 'x', 0);
    long word = peak("", 'a', n);
    long flags = peak("emu/", 'S', n);
    EXPECT_LT(word - base, 16 * 1024) << "peak " << word << " kB against " << base << " kB";
    EXPECT_LT(flags - base, 16 * 1024) << "peak " << flags << " kB against " << base << " kB";
}

TEST_F(DictLineE2E, CarriageReturnBeforeTheLineFeedIsPartOfTheLineEnd) {
    // Each dictionary builds and combines exactly as the same lines with plain
    // line feeds, and without the byte order mark.
    struct Row {
        const char* what;
        std::string dict;
        std::string plain;
    } rows[] = {
        {"CR LF line ends", "bona/AM\r\n\xc4\x89iu\r\ncat\r\n", "bona/AM\n\xc4\x89iu\ncat\n"},
        {"a CR at the very end of the last line", "cat\r\ndog\r", "cat\ndog"},
        {"lines of one word", "Cat/S\r\ncat\r\nCAT\r\ndog\r\n", "Cat/S\ncat\nCAT\ndog\n"},
        {"a mixed-case word", "McDonald/S\r\nmcdonald\r\n", "McDonald/S\nmcdonald\n"},
        {"mixed line ends", "cat/S\r\ndog\nemu/S\r\n", "cat/S\ndog\nemu/S\n"},
        {"a CR LF right after the first 375 bytes", "cat/" + std::string(371, 'S') + "\r\ndog\r\n", "cat/S\ndog\n"},
        {"a CR as the 375th byte, then LF", "cat/" + std::string(370, 'S') + "\r\ndog\r\n", "cat/S\ndog\n"},
        {"an empty line", "cat\r\n\r\ndog\r\n", "cat\n\ndog\n"},
        {"a byte order mark", BOM + "cat/S\ndog\n", "cat/S\ndog\n"},
        {"a byte order mark and CR LF", BOM + "Cat/S\r\ncat\r\n", "Cat/S\ncat\n"},
        {"a byte order mark before an empty line", BOM + "\ncat\n", "\ncat\n"},
        {"a byte order mark before a long line", BOM + "cat/" + std::string(400, 'S') + "\n", "cat/S\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        RunResult got = combine(dir, r.dict);
        RunResult want = combine(dir, r.plain);
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.out, want.out);
        EXPECT_EQ(got.err, want.err);
        expectsamebuild(build(AFFIX, r.dict), build(AFFIX, r.plain));
    }
}

TEST_F(DictLineE2E, OtherBytesStayAsTheyAre) {
    struct Row {
        const char* what;
        std::string dict;
        std::string out;
    } rows[] = {
        {"a CR inside a word", "ca\rt\n", "ca\rt\n"},
        {"a CR before the CR of the line end", "cat\r\r\n", "cat\r\n"},
        {"a CR as a flag letter", "cat/\rS\n", "cat/\rS\n"},
        {"a CR at the start of a line", "cat\n\rdog\n", "cat\n\rdog\n"},
        {"a byte order mark after the first line", "cat\n" + BOM + "dog\n", "cat\n" + BOM + "dog\n"},
        {"a byte order mark twice", BOM + BOM + "dog\n", BOM + "dog\n"},
        {"two bytes of a byte order mark",
         "\xEF\xBB"
         "cat\n",
         "\xEF\xBB"
         "cat\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        RunResult got = combine(dir, r.dict);
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.out, r.out);
        EXPECT_EQ(got.err, "");
    }
}

TEST(AffixFileE2E, ByteOrderMarkIsSkipped) {
    // The affix file with a byte order mark compiles as the one without; its
    // messages carry the same line numbers. Half a mark is read as it stands.
    const std::string dict = "cat/S\nDog\n";
    struct Row {
        const char* what;
        std::string withmark;
        std::string plain;
    } rows[] = {
        {"a sound affix file", BOM + AFFIX, AFFIX},
        {"a mark before a comment", BOM + "# the language\n" + AFFIX, std::string("# the language\n") + AFFIX},
        {"a message on line 2", BOM + "wordchars [a-z] [A-Z]\nwordchars [a-c] [A-D]\nsuffixes\nflag S:\n  . > S\n",
         "wordchars [a-z] [A-Z]\nwordchars [a-c] [A-D]\nsuffixes\nflag S:\n  . > S\n"},
        {"a syntax error after the mark", BOM + "wordchars [a-z] [A-Z]\nsuffixes\nflag S\n  . > S\n",
         "wordchars [a-z] [A-Z]\nsuffixes\nflag S\n  . > S\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        expectsamebuild(build(r.withmark, dict), build(r.plain, dict));
    }
    Build ok = build(BOM + AFFIX, dict);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.err, "");
    Build half = build("\xEF\xBB" + std::string(AFFIX), dict);
    EXPECT_EQ(half.status, 1);
    EXPECT_EQ(half.err, "lang.aff line 1: syntax error\n");
}

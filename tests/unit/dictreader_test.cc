#include "dict/dictreader.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/file.h"
#include "dict/dictline.h"
#include "fixture.h"
#include "run.h"
#include "tablebuilder.h"

using namespace tabulon;

namespace {

class DictReaderTest : public DictionaryTest {
protected:
    void SetUp() override {
        DictionaryTest::SetUp();
        usedictionary("words");
        settings.silent = true;
    }

    // Every line that a fresh reader hands on from `content`, as NUL-terminated text.
    std::vector<std::string> lines(const std::string& content) {
        writefile(dictname, content);
        FilePtr in(std::fopen(dictname.c_str(), "r"));
        EXPECT_NE(in, nullptr);
        DictReader reader(in.get(), lang.flagmarker);
        std::vector<std::string> out;
        char line[DICTLINEROOM];
        while (reader.readdictline(line))
            out.push_back(line);
        return out;
    }

    // The flags of the entry that makedent makes of `line` (which it cuts in place),
    // "refused" when it takes none.
    std::string entryflags(std::string line) {
        WordEntry e;
        if (makedent(lang, &store, line.data(), &e) != 0)
            return "refused";
        return flagsof(e);
    }

    EntryStore store;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(DictReaderTest, LineEndsAreNoPartOfTheLine) {
    struct Row {
        std::string content;
        Lines lines;
    } rows[] = {
        {"cat\ndog\n", {"cat", "dog"}},
        {"cat\ndog", {"cat", "dog"}},
        {"cat\r\ndog\r\n", {"cat", "dog"}},
        // Only the carriage return right before the line feed, or at the very end.
        {"cat\r\r\ndog\r", {"cat\r", "dog"}},
        {"c\rat\n", {"c\rat"}},
        {"\n\r\n", {"", ""}},
        {"", {}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(lines(r.content), r.lines) << r.content;
}

TEST_F(DictReaderTest, ByteOrderMarkIsSkippedAtTheStartOnly) {
    const std::string bom = "\xEF\xBB\xBF";
    EXPECT_EQ(lines(bom + "cat\n" + bom + "dog\n"), (Lines{"cat", bom + "dog"}));
    EXPECT_EQ(lines(bom), Lines{});
    EXPECT_EQ(lines(bom + "\n"), Lines{""});
    // Part of one is no mark.
    EXPECT_EQ(lines("\xEF\xBB"
                    "cat\n"),
              Lines{"\xEF\xBB"
                    "cat"});
}

TEST_F(DictReaderTest, LongWordKeepsItsFirstPieceAndStaysOneLine) {
    std::string word(400, 'a');
    EXPECT_EQ(lines(word + "/S\ndog\n"), (Lines{std::string(LINEPIECE, 'a'), "dog"}));
    // Longer than the reader's buffer, and without a last line feed.
    std::string huge(200000, 'b');
    EXPECT_EQ(lines("cat\n" + huge), (Lines{"cat", std::string(LINEPIECE, 'b')}));
    // A NUL in the kept piece ends its text: the rest cannot matter.
    std::string withnul = "cat" + std::string(1, '\0') + std::string(500, 'S') + "\nemu\n";
    EXPECT_EQ(lines(withnul), (Lines{"cat", "emu"}));
}

TEST_F(DictReaderTest, LongFlagsFieldGivesTheEntryTheWholeLineGives) {
    struct Row {
        const char* what;
        std::string line;
    } rows[] = {
        {"one letter many times", "cat/" + std::string(500, 'S') + "D"},
        {"markers between the letters",
         [] {
             std::string s = "cat/";
             for (int i = 0; i < 300; i++)
                 s += std::string(1, static_cast<char>('A' + i % 26)) + "/";
             return s;
         }()},
        {"the marker as a letter", "cat/" + std::string(600, '/') + "Z"},
        {"past the reader's buffer", "cat/" + std::string(100000, 'T') + "U"},
        {"a NUL after the kept piece", "cat/" + std::string(400, 'S') + std::string(1, '\0') + "XYZ"},
        {"bytes beyond the mask", "cat/" + std::string(400, 'S') + "\xC3\xA9" + "R"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Ended by a line feed, by CR LF, or by the end of the input (as the last line).
        for (std::string after : {"\ndog\n", "\r\ndog\n", "", "\r"}) {
            Lines got = lines(r.line + after);
            ASSERT_EQ(got.size(), after.size() > 1 ? 2u : 1u) << after;
            EXPECT_LE(got[0].size(), static_cast<std::size_t>(LINEPIECE));
            EXPECT_EQ(got.back(), after.size() > 1 ? "dog" : got[0]);
            EXPECT_EQ(entryflags(got[0]), entryflags(r.line));
        }
    }
    // Each letter once: the marker first, where it cannot be taken for a skipped one.
    EXPECT_EQ(lines("cat/" + std::string(400, 'S') + "D//\n"), Lines{"cat//DS"});
}

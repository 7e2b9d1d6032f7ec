#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dict/dictline.h"
#include "dict/merge.h"
#include "fixture.h"
#include "tablebuilder.h"

using namespace tabulon;

namespace {

class MakedentTest : public LettersTest {
protected:
    // Runs makedent on a writable copy of `line`, into a record full of garbage so
    // that every field must be set.
    int parse(const std::string& line, WordEntry* e) {
        std::vector<char> buf(line.begin(), line.end());
        buf.push_back(0);
        std::memset(static_cast<void*>(e), 0xA5, sizeof *e);
        return makedent(lang, store.get(), buf.data(), e);
    }

    std::unique_ptr<EntryStore> store = std::make_unique<EntryStore>();
    const char* text(const WordEntry& e) const { return store->spelling(e); }
};

}  // namespace

TEST_F(MakedentTest, CapitalizationClasses) {
    struct Row {
        const char* word;
        int cap;
    } rows[] = {
        {"", CAP_ALL},           {"hello", CAP_ANY}, {"Hello", CAP_INITIAL}, {"HELLO", CAP_ALL},
        {"McDonald", CAP_MIXED}, {"ABc", CAP_MIXED}, {"iPod", CAP_MIXED},    {"1st", CAP_ANY},
        {"A1", CAP_ALL},         {"42", CAP_ALL},    {"'Tis", CAP_ANY},      {"'TIS", CAP_ALL},
        {"H", CAP_ALL},          {"h", CAP_ANY},     {"Hi-Fi", CAP_MIXED},   {"x-Ray", CAP_MIXED},
        {"O'neil", CAP_INITIAL},
    };
    for (const Row& r : rows)
        EXPECT_EQ(whatcap(lang, IcharWord(lang, r.word).codes()), r.cap) << r.word;
}

TEST_F(MakedentTest, StringCharactersClassifyAsOneLetter) {
    // "ch" is a lower case letter and "CH" its upper case partner.
    int ch = appendstringchar(&lang, "CH", 0, 1);
    int lch = appendstringchar(&lang, "ch", 1, 0);
    lang.uppermap[lch] = static_cast<ichar>(ch);
    lang.lowermap[ch] = static_cast<ichar>(lch);
    struct Row {
        const char* word;
        int cap;
    } rows[] = {{"chat", CAP_ANY}, {"CHat", CAP_INITIAL}, {"CHAT", CAP_ALL}, {"aCH", CAP_MIXED}};
    for (const Row& r : rows)
        EXPECT_EQ(whatcap(lang, IcharWord(lang, r.word).codes()), r.cap) << r.word;

    WordEntry e;
    ASSERT_EQ(parse("chat/A", &e), 0);
    EXPECT_STREQ(text(e), "CHAT");
    EXPECT_EQ(e.entryflags, EF_USED | CAP_ANY);
}

TEST_F(MakedentTest, LinesBecomeEntries) {
    struct Row {
        const char* line;
        const char* text;
        int cap;
        std::string flags;
    } rows[] = {
        {"hello\n", "HELLO", CAP_ANY, ""},
        {"Hello", "HELLO", CAP_INITIAL, ""},
        {"McDonald/AB\n", "McDonald", CAP_MIXED, "AB"},
        {"", "", CAP_ALL, ""},
        {"\n", "", CAP_ALL, ""},
        {"cat/", "CAT", CAP_ANY, ""},
        {"cat/\n", "CAT", CAP_ANY, ""},
        {"cat/A/B", "CAT", CAP_ANY, "AB"},
        {"cat/AB", "CAT", CAP_ANY, "AB"},
        {"cat/BAB\n", "CAT", CAP_ANY, "AB"},
        {"cat//A", "CAT", CAP_ANY, "/A"},   // the byte after the marker is always a flag
        {"cat/A//", "CAT", CAP_ANY, "/A"},  // a marker after a letter is skipped, the next one is not
        {"/AB", "", CAP_ALL, "AB"},
        {"cat/zZ~\x7f", "CAT", CAP_ANY, "Zz~\x7f"},
        {"cat/\x80\xff"
         "A",
         "CAT", CAP_ANY, "A"},              // bytes above 127 set nothing
        {"cat/A\nB", "CAT", CAP_ANY, "A"},  // flags stop at a newline
        {"cat\r\n", "CAT\r", CAP_ANY, ""},  // only the newline itself is removed
        {"a b/X", "A B", CAP_ANY, "X"},
    };
    for (const Row& r : rows) {
        WordEntry e;
        ASSERT_EQ(parse(r.line, &e), 0) << r.line;
        EXPECT_EQ(e.link, NOLINK) << r.line;
        ASSERT_NE(text(e), nullptr) << r.line;
        EXPECT_STREQ(text(e), r.text) << r.line;
        EXPECT_EQ(e.entryflags, EF_USED | r.cap) << r.line;
        EXPECT_EQ(flagsof(e), r.flags) << r.line;
    }
}

TEST_F(MakedentTest, OtherFlagMarker) {
    lang.flagmarker = '+';
    WordEntry e;
    ASSERT_EQ(parse("and/or+A+B\n", &e), 0);
    EXPECT_STREQ(text(e), "AND/OR");
    EXPECT_EQ(flagsof(e), "AB");
}

TEST_F(MakedentTest, LineIsCutInPlace) {
    char line[] = "Cat/AB\n";
    WordEntry e;
    ASSERT_EQ(makedent(lang, store.get(), line, &e), 0);
    // The marker became the word's terminator; the spelling is a copy of its own.
    EXPECT_STREQ(line, "Cat");
    EXPECT_NE(text(e), line);
    EXPECT_STREQ(text(e), "CAT");
    WordEntry f;
    char again[] = "Cat";
    ASSERT_EQ(makedent(lang, store.get(), again, &f), 0);
    EXPECT_NE(f.text, e.text);
}

TEST_F(MakedentTest, WordLengthLimit) {
    appendstringchar(&lang, "ch", 1, 0);
    std::string fifty;
    for (int i = 0; i < 50; i++)
        fifty += "ch";
    struct Row {
        std::string word;
        bool accepted;
    } rows[] = {
        {std::string(99, 'a'), true},
        {std::string(100, 'a'), false},
        {std::string(375, 'a'), false},   // the longest piece the loader passes
        {std::string(2000, 'a'), false},  // longer than any piece
        // 50 string characters of two bytes each: fewer than 100 letters, but 100 bytes.
        {fifty, false},
        {fifty.substr(1), true},
    };
    for (const Row& r : rows) {
        testing::internal::CaptureStderr();
        WordEntry e;
        int result = parse(r.word + "/A\n", &e);
        std::string err = testing::internal::GetCapturedStderr();
        if (r.accepted) {
            EXPECT_EQ(result, 0) << r.word.size();
            EXPECT_EQ(err, "");
            EXPECT_EQ(std::strlen(text(e)), r.word.size());
        } else {
            EXPECT_EQ(result, -1) << r.word.size();
            EXPECT_EQ(err, "\r\n" + r.word + ": word too big\r\n");
        }
    }
}

// The single pass over a line's word against the plain road: for every line and
// every kind of language table, makedent with a prepared line makes the entry that
// makedent alone makes, and the hash and capitals that the scan found are those
// the loader computes from the stored spelling.
#include "dict/wordscan.h"

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "compile/countfile.h"
#include "dict/dictline.h"
#include "dict/wordentry.h"
#include "fixture.h"
#include "lang/bytecase.h"
#include "lang/wordhash.h"
#include "tablebuilder.h"

using namespace tabulon;

namespace {

// Registers `upper` and `lower`, in that order, as string characters that are
// each other's case partners.
void stringcharpair(LangTable* lang, const char* upper, const char* lower) {
    int u = appendstringchar(lang, upper, 0, 1);
    int l = appendstringchar(lang, lower, 1, 0);
    lang->uppermap[l] = static_cast<ichar>(u);
    lang->lowermap[u] = static_cast<ichar>(l);
}

class WordScanTest : public LettersTest {
protected:
    struct Made {
        int result;
        std::string text;  // "(none)" when the entry has no spelling
        uint8_t entryflags;
        std::string flags;
    };

    Made make(const std::string& line, const PreparedLine* prepared) {
        std::vector<char> buf(line.begin(), line.end());
        buf.push_back(0);
        WordEntry e;
        std::memset(static_cast<void*>(&e), 0xA5, sizeof e);
        int result = makedent(lang, &store, buf.data(), &e, prepared);
        if (result != 0)
            return {result, "", 0, ""};
        return {result, e.text != NOTEXT ? store.spelling(e) : "(none)", e.entryflags, flagsof(e)};
    }

    // Checks one line; returns whether the scan took it.
    bool check(const std::string& line) {
        SCOPED_TRACE("line \"" + line + "\"");
        ByteCase bytes(lang);
        PreparedLine p;
        prepareline(lang, bytes, line.c_str(), &p);
        testing::internal::CaptureStderr();
        Made plain = make(line, nullptr);
        std::string plainerr = testing::internal::GetCapturedStderr();
        testing::internal::CaptureStderr();
        Made fast = make(line, &p);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), plainerr);
        EXPECT_EQ(fast.result, plain.result);
        EXPECT_EQ(fast.text, plain.text);
        EXPECT_EQ(fast.entryflags, plain.entryflags);
        EXPECT_EQ(fast.flags, plain.flags);
        if (!p.scanned || plain.result != 0)
            return p.scanned;
        // What the loader computes from the stored spelling: the home slot, and the
        // capitals it compares with the heads of the chain.
        std::vector<ichar> stored = icharsof(lang, plain.text);
        stored.push_back(0);
        for (int32_t size : {1, 7, 1000, 1 << 20, 0x7fffffff})
            EXPECT_EQ(hashslot(p.hash, size), wordhash(lang, stored.data(), size)) << size;
        upcase(lang, stored.data());
        bool mixed = (plain.entryflags & EF_CAPMASK) == CAP_MIXED;
        EXPECT_EQ(bytesof(lang, stored.data()), mixed ? std::string(p.upper) : plain.text);
        return true;
    }

    // Lines of every shape: the examples of makedent's tests and random ones made of
    // the bytes that matter here.
    std::vector<std::string> lines() {
        std::vector<std::string> v = {
            "hello\n",
            "Hello",
            "McDonald/AB\n",
            "",
            "\n",
            "cat/",
            "cat/\n",
            "cat/A/B",
            "cat//A",
            "/AB",
            "cat/A\nB",
            "cat\r\n",
            "ab\ncd",
            "ab\ncd/e\n",
            "a+b\nc",
            "a b/X",
            "HELLO",
            "iPod",
            "ABc",
            "'Tis",
            "x-Ray",
            "O'neil",
            "1st",
            "chat",
            "CHat",
            "aCH",
            "ch",
            "\xc3\xa4pfel",
            "\xc3\x84pfel/A",
            "q",
            "Q/q",
            "abc+d/e",
            std::string(99, 'a'),
            std::string(100, 'a') + "/B",
            std::string(99, 'Z') + "\n",
        };
        const std::string alphabet = "aAbBcChHqQzZ-'/+\n\xc3\xa4\x84\x01\x7f";
        std::mt19937 rng(14);
        for (int i = 0; i < 1500; i++) {
            std::string s;
            int n = static_cast<int>(rng() % 12);
            for (int k = 0; k < n; k++)
                s += alphabet[rng() % alphabet.size()];
            v.push_back(s);
        }
        return v;
    }

    int checkall() {
        int scanned = 0;
        for (const std::string& line : lines())
            scanned += check(line);
        return scanned;
    }

    EntryStore store;
};

}  // namespace

TEST_F(WordScanTest, LettersOnly) {
    // Without string characters nearly every word takes the single pass.
    EXPECT_GT(checkall(), 1300);
    PreparedLine p;
    prepareline(lang, ByteCase(lang), "McDonald/AB\n", &p);
    EXPECT_TRUE(p.scanned);
    EXPECT_EQ(p.capclass, CAP_MIXED);
    EXPECT_STREQ(p.upper, "MCDONALD");
    EXPECT_EQ(p.wordlen, 8u);
    EXPECT_TRUE(p.hasflags);
}

TEST_F(WordScanTest, StringCharacters) {
    // "ch" and UTF-8 letters are string characters: words holding them take the
    // code road, the others the byte scan; nearly all are scanned either way. The
    // spellings are registered in the table's order (bytes compared signed).
    stringcharpair(&lang, "\xc3\x84", "\xc3\xa4");
    stringcharpair(&lang, "CH", "ch");
    EXPECT_GT(checkall(), 1200);
    for (const char* word : {"chat", "\xc3\xa4pfel"}) {
        PreparedLine p;
        prepareline(lang, ByteCase(lang), word, &p);
        EXPECT_TRUE(p.scanned) << word;
    }
    PreparedLine p;
    prepareline(lang, ByteCase(lang), "chAt/X", &p);
    EXPECT_TRUE(p.scanned);
    EXPECT_EQ(p.capclass, CAP_MIXED);
    EXPECT_STREQ(p.upper, "CHAT");
    // A lone first byte of a UTF-8 letter is no string character, and its capital
    // could begin one beside the next capital: such words go the plain road.
    prepareline(lang, ByteCase(lang), "\xc3x", &p);
    EXPECT_FALSE(p.scanned);
}

TEST_F(WordScanTest, StringCharactersThatArePrefixesOfOthers) {
    // With s and ss both registered, the bytes of a capital may be read back as
    // other characters: such capitals go the plain road, and so do the words.
    int cc = appendstringchar(&lang, "C", 0, 1);
    appendstringchar(&lang, "S", 0, 1);
    appendstringchar(&lang, "SS", 0, 1);
    int c = appendstringchar(&lang, "c", 1, 0);
    lang.uppermap[c] = static_cast<ichar>(cc);
    lang.lowermap[cc] = static_cast<ichar>(c);
    EXPECT_GT(checkall(), 300);
    PreparedLine p;
    prepareline(lang, ByteCase(lang), "ass", &p);
    EXPECT_FALSE(p.scanned);
    prepareline(lang, ByteCase(lang), "ac", &p);
    EXPECT_TRUE(p.scanned);
}

TEST_F(WordScanTest, UpperCaseThatIsNotItsOwnUpperCase) {
    // q's upper case is Q, whose upper case is Z: hashing the stored capitals maps
    // them once more, so such words must go the plain road.
    lang.uppermap[static_cast<unsigned char>('Q')] = 'Z';
    EXPECT_GT(checkall(), 500);
    PreparedLine p;
    prepareline(lang, ByteCase(lang), "aq", &p);
    EXPECT_FALSE(p.scanned);
}

TEST_F(WordScanTest, UpperCaseZeroOrAStringCharacter) {
    // An upper case of 0 would end the stored spelling; one that begins a string
    // character would be read back as another character.
    lang.uppermap[static_cast<unsigned char>('b')] = 0;
    appendstringchar(&lang, "Hx", 0, 1);
    EXPECT_GT(checkall(), 500);
    for (const char* word : {"b", "h"}) {
        PreparedLine p;
        prepareline(lang, ByteCase(lang), word, &p);
        EXPECT_FALSE(p.scanned) << word;
    }
}

TEST_F(WordScanTest, OtherFlagMarkers) {
    for (char marker : {'+', '\n', 'a', '\x01', '\0'}) {
        SCOPED_TRACE(std::string("marker ") + std::to_string(marker));
        lang.flagmarker = marker;
        EXPECT_GT(checkall(), 500);
    }
}

namespace {

// The count of a dictionary worked out on the plain road: a line each, and one
// more for each run of lines equal in capitals that is longer than one line or
// starts with a mixed-case word.
int32_t plaincount(const LangTable& lang, const std::vector<std::string>& lines) {
    int32_t count = 0;
    std::vector<ichar> prev{0};
    bool counted = false;
    for (const std::string& line : lines) {
        count++;
        std::string w = line.substr(0, static_cast<std::size_t>(wordend(line.c_str(), lang.flagmarker) - line.c_str()));
        IcharWord word(lang, w.c_str());
        bool mixed = whatcap(lang, word.codes()) == CAP_MIXED;
        upcase(lang, word.codes());
        std::vector<ichar> cur = tovec(word.codes());
        cur.push_back(0);
        if (cur != prev) {
            counted = mixed;
            count += mixed;
        } else if (!counted) {
            counted = true;
            count++;
        }
        prev = cur;
    }
    return count;
}

class WordScanCountTest : public DictionaryTest {
protected:
    void SetUp() override {
        DictionaryTest::SetUp();
        usedictionary("words.dic");
        opts.silent = true;
    }

    // Counts runs of random lines drawn from a few words in several
    // capitalizations, some of them repeated, with newcount and on the plain road.
    void check() {
        const char* words[] = {"hello",        "Hello",        "HELLO", "McDonald", "mcdonald", "chat", "CHAT",
                               "\xc3\xa4pfel", "\xc3\x84PFEL", "x",     "X",        "",         "a-b",  "A-b"};
        std::mt19937 rng(8);
        std::vector<std::string> lines;
        std::string content;
        for (int i = 0; i < 3000; i++) {
            std::string line = words[rng() % (sizeof words / sizeof words[0])];
            if (rng() % 3 == 0)
                line += "/AB";
            lines.push_back(line);
            content += line + "\n";
            if (rng() % 4 == 0) {
                lines.push_back(line);
                content += line + "\n";
            }
        }
        writefile(dictname, content);
        newcount(opts, lang);
        EXPECT_EQ(readfile(opts.countfile.name), std::to_string(plaincount(lang, lines)) + "\n");
    }
};

}  // namespace

TEST_F(WordScanCountTest, LettersOnly) {
    check();
}

TEST_F(WordScanCountTest, StringCharacters) {
    stringcharpair(&lang, "CH", "ch");
    stringcharpair(&lang, "\xc3\x84", "\xc3\xa4");
    check();
}

TEST_F(WordScanTest, StringCharactersOutOfOrder) {
    // A table whose spellings are not in order: the search may miss some of them,
    // and the scan must then miss them alike.
    stringcharpair(&lang, "CH", "ch");
    stringcharpair(&lang, "\xc3\x84", "\xc3\xa4");
    EXPECT_GT(checkall(), 500);
}

namespace {

// Whole dictionaries loaded with lines prepared and without: the tables must be
// the same, slot by slot and along every chain.
class PreparedLoadTest : public DictionaryTest {
protected:
    void SetUp() override {
        DictionaryTest::SetUp();
        usedictionary("words");
        settings.silent = true;
    }

    std::vector<std::string> loadboth(const std::string& content, int32_t size) {
        std::vector<std::string> tables[2];
        for (bool prepare : {false, true}) {
            settings.prepare = prepare;
            load(content, size);
            std::vector<std::string> t = describetable(*table);
            for (int32_t slot = 0; slot < table->size(); slot++) {
                if (table->slots()[slot].entryflags & EF_USED) {
                    for (const std::string& e : describechain(*table, slot))
                        t.push_back(std::to_string(slot) + ": " + e);
                }
            }
            tables[prepare] = t;
        }
        EXPECT_EQ(tables[1], tables[0]);
        return tables[1];
    }

    // Lines of words in every capitalization, repeated, with flags.
    std::string randomdictionary(int lines) {
        const char* stems[] = {"hello", "mcdonald", "nasa", "chat", "\xc3\xa4pfel", "x", "", "a-b", "ss", "o'neil"};
        std::mt19937 rng(99);
        std::string content;
        for (int i = 0; i < lines; i++) {
            std::string w = stems[rng() % (sizeof stems / sizeof stems[0])];
            for (char& c : w) {
                if (rng() % 3 == 0 && c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 'a' + 'A');
            }
            if (rng() % 2)
                w += "/" + std::string(1, static_cast<char>('A' + rng() % 4));
            content += w + "\n";
        }
        return content;
    }
};

}  // namespace

TEST_F(PreparedLoadTest, LettersOnly) {
    for (int32_t size : {1, 7, 101}) {
        auto t = loadboth(randomdictionary(600), size);
        EXPECT_GT(t.size(), static_cast<std::size_t>(size));
    }
}

TEST_F(PreparedLoadTest, StringCharacters) {
    stringcharpair(&lang, "\xc3\x84", "\xc3\xa4");
    appendstringchar(&lang, "SS", 0, 1);
    for (int32_t size : {1, 7, 101})
        loadboth(randomdictionary(600), size);
}

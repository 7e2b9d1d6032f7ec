// libtabulon through its C interface only: opening (and refusing) hash files,
// checking and explaining words as tabulon-util does, the encodings words cross
// in, the description of a dictionary, and checks from several threads at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "run.h"
#include "tabulon/tabulon.h"
#include "tabulon/tabulon.hpp"

namespace {

std::string example(const char* name) {
    return readfile(std::string(TABULON_SOURCE_DIR) + "/examples/" + name);
}

// The bundled English example compiled, as english.hash in a scratch folder.
class ExampleDictionary : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new TempDir;
        dir->write("english.hash", hashfileof(example("english.aff"), example("english.med")));
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override {
        char* err = nullptr;
        d = tabulon_open(path().c_str(), &err);
        ASSERT_NE(d, nullptr) << (err != nullptr ? err : "(no message)");
        EXPECT_EQ(err, nullptr);
    }
    void TearDown() override { tabulon_close(d); }
    static std::string path() { return dir->file("english.hash"); }

    static TempDir* dir;
    tabulon_dict* d = nullptr;
};

TempDir* ExampleDictionary::dir = nullptr;

std::string explained(const tabulon_dict* d, const std::string& word, int* result = nullptr) {
    char* text = nullptr;
    int r = tabulon_explain(d, word.data(), static_cast<ptrdiff_t>(word.size()), &text);
    if (result != nullptr)
        *result = r;
    std::string out = text != nullptr ? text : "(null)";
    tabulon_free(text);
    return out;
}

// Every answer is the one tabulon-util check gives, word for word, and check agrees.
TEST_F(ExampleDictionary, ExplainsAsTabulonUtilCheckDoes) {
    const std::vector<std::string> words = {"city",    "cities",   "City",       "CITIES", "ciTy",      "reenter",
                                            "unhappy", "illegal",  "impossible", "walked", "disagreed", "café",
                                            "cafés",   "CAFÉ",     "cafÉ",       "xyzzy",  "a",         "I",
                                            "don't",   "inactive", "happily"};
    std::vector<std::string> args = {"check", path()};
    args.insert(args.end(), words.begin(), words.end());
    RunResult r = runprogram(UTIL_BINARY, dir->path(), args);
    ASSERT_EQ(r.err, "");
    std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), words.size()) << r.out;
    int accepted = 0;
    for (std::size_t i = 0; i < words.size(); i++) {
        int result = -2;
        std::string text = explained(d, words[i], &result);
        EXPECT_EQ(words[i] + ": " + text, out[i]);
        bool says = text.rfind("accepted", 0) == 0;
        EXPECT_EQ(result, says ? 1 : 0) << words[i];
        EXPECT_EQ(tabulon_check(d, words[i].c_str(), TABULON_NUL), says ? 1 : 0) << words[i];
        accepted += says;
    }
    // The list holds both kinds, or the comparison proves little.
    EXPECT_GT(accepted, 5);
    EXPECT_LT(accepted, static_cast<int>(words.size()) - 2);
    EXPECT_EQ(explained(d, "cities"), "accepted, root city, suffix S (-Y,IES)");
}

TEST_F(ExampleDictionary, LengthBoundsTheWord) {
    const char text[] = "citiesxyz";
    EXPECT_EQ(tabulon_check(d, text, 6), 1);  // cities
    EXPECT_EQ(tabulon_check(d, text, 4), 0);  // citi
    EXPECT_EQ(tabulon_check(d, text, TABULON_NUL), 0);
}

// Words that cannot be checked are refused, each with its reason, never a crash.
TEST_F(ExampleDictionary, WordsThatAreNoWords) {
    struct Case {
        std::string word;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"", "empty word"},
        {std::string("city\0s", 6), "holds a 0 byte"},
        {"caf\xe9", "not valid UTF-8"},           // Latin-1, not UTF-8
        {"\xc3", "not valid UTF-8"},              // a sequence cut short
        {"\xed\xa0\x80", "not valid UTF-8"},      // a surrogate
        {"\xf4\x90\x80\x80", "not valid UTF-8"},  // beyond U+10FFFF
        {"na\xc3\xafve", "not found"},            // spelled in UTF-8, not a letter here
    };
    for (const Case& c : cases) {
        int result = -2;
        EXPECT_EQ(explained(d, c.word, &result), c.why) << c.word;
        EXPECT_EQ(result, 0) << c.word;
        EXPECT_EQ(tabulon_check(d, c.word.data(), static_cast<ptrdiff_t>(c.word.size())), 0) << c.word;
    }
    EXPECT_EQ(tabulon_check(d, nullptr, 0), 0);
    EXPECT_EQ(tabulon_check(nullptr, "city", TABULON_NUL), 0);
    EXPECT_EQ(tabulon_explain(d, "city", TABULON_NUL, nullptr), -1);
}

TEST_F(ExampleDictionary, DescribesItself) {
    EXPECT_STREQ(tabulon_language(d), "english");
    EXPECT_STREQ(tabulon_encoding(d), "UTF-8");
    ASSERT_EQ(tabulon_string_type_count(d), 2u);
    EXPECT_STREQ(tabulon_string_type_name(d, 0), "list");
    EXPECT_STREQ(tabulon_string_type_name(d, 1), "tex");
    EXPECT_EQ(tabulon_string_type_name(d, 2), nullptr);
    std::vector<std::string> suffixes;
    for (const char* const* s = tabulon_string_type_suffixes(d, 1); *s != nullptr; s++)
        suffixes.push_back(*s);
    EXPECT_EQ(suffixes, (std::vector<std::string>{".tex", ".ltx"}));
    EXPECT_EQ(tabulon_string_type_suffixes(d, 2), nullptr);
    EXPECT_STREQ(tabulon_version(), TABULON_VERSION_TEXT);
}

TEST_F(ExampleDictionary, SuggestionListIsEndedAndFreed) {
    char** list = nullptr;
    size_t n = 99;
    ASSERT_EQ(tabulon_suggest(d, "citty", TABULON_NUL, &list, &n), 0);
    ASSERT_NE(list, nullptr);
    ASSERT_GT(n, 0u);
    EXPECT_STREQ(list[0], "city");
    EXPECT_EQ(list[n], nullptr);
    tabulon_free_list(list);
    // An accepted word, an empty one and one the dictionary cannot spell get none.
    for (const char* w : {"cities", "", "\xe2\x82\xac", "\xff"}) {
        ASSERT_EQ(tabulon_suggest(d, w, TABULON_NUL, &list, &n), 0) << w;
        EXPECT_EQ(n, 0u) << w;
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list[0], nullptr);
        tabulon_free_list(list);
    }
    tabulon_free_list(nullptr);
    EXPECT_EQ(tabulon_suggest(d, "citty", TABULON_NUL, nullptr, &n), -1);
}

// One open dictionary read from several threads gives every thread the answers
// that one thread gets, the whole-file check running beside the lookups (run
// under ThreadSanitizer with -DTABULON_TSAN=ON).
TEST_F(ExampleDictionary, ConcurrentChecksAgree) {
    std::vector<std::string> words;
    for (const std::string& line : lines(example("english.med"))) {
        std::string w = line.substr(0, line.find('/'));
        words.push_back(w);
        words.push_back(w + "s");
        words.push_back("un" + w + "ed");
    }
    std::vector<int> expected;
    std::vector<std::string> texts;
    for (const std::string& w : words) {
        expected.push_back(tabulon_check(d, w.c_str(), TABULON_NUL));
        texts.push_back(explained(d, w));
    }
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    // The first suggestions build the roots' index: every thread asks at once.
    auto firstsuggestion = [&](const char* w) {
        char** list = nullptr;
        size_t n = 0;
        std::string first = tabulon_suggest(d, w, TABULON_NUL, &list, &n) == 0 && n > 0 ? list[0] : "";
        tabulon_free_list(list);
        return first;
    };
    for (int t = 0; t < 8; t++) {
        threads.emplace_back([&, t] {
            // Half the threads also check the whole file while the others look up words.
            if (t % 2 == 0 && tabulon_verify(d, nullptr) != 1)
                wrong++;
            if (firstsuggestion("citty") != "city")
                wrong++;
            for (int round = 0; round < 3; round++) {
                for (std::size_t i = static_cast<std::size_t>(t); i < words.size() + t; i++) {
                    std::size_t k = i % words.size();
                    if (tabulon_check(d, words[k].c_str(), TABULON_NUL) != expected[k])
                        wrong++;
                    if (k % 7 == 0 && explained(d, words[k]) != texts[k])
                        wrong++;
                }
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
}

// What tabulon-util refuses, the library refuses with the same message: at
// open when the damage lies before the word table, else at tabulon_verify, the
// damaged dictionary answering lookups meanwhile. The library stays quiet and whole.
TEST(LibraryOpen, RefusesWhatTabulonUtilRefuses) {
    TempDir dir;
    std::string good = hashfileof(example("english.aff"), example("english.med"));
    ASSERT_GT(good.size(), 6000u);
    std::string badmagic = good;
    badmagic[0] = 'X';
    std::string badsize = good;
    badsize[16] ^= 0x40;  // the table size
    struct Case {
        std::string name;
        std::string content;  // "(none)": no file at all
    };
    std::vector<Case> cases = {
        {"missing.hash", "(none)"},
        {"empty.hash", ""},
        {"magic.hash", badmagic},
        {"size.hash", badsize},
        {"header.hash", good.substr(0, 100)},
        {"strings.hash", good.substr(0, 5200)},
        {"table.hash", good.substr(0, good.size() / 2)},
        {"lastbyte.hash", good.substr(0, good.size() - 1)},
        {"longer.hash", good + "x"},
    };
    // Damage in every stretch of the file: each must be refused or read whole.
    for (std::size_t at = 5184; at < good.size(); at += good.size() / 13) {
        std::string damaged = good;
        for (std::size_t k = at; k < at + 8 && k < damaged.size(); k++)
            damaged[k] = '\xff';
        cases.push_back({"damaged" + std::to_string(at) + ".hash", damaged});
    }
    for (const Case& c : cases) {
        if (c.content != "(none)")
            dir.write(c.name, c.content);
        RunResult util = runprogram(UTIL_BINARY, dir.path(), {"check", dir.file(c.name), "city"});
        char* err = reinterpret_cast<char*>(1);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        tabulon_dict* d = tabulon_open(dir.file(c.name).c_str(), &err);
        int accepted = tabulon_check(d, "city", TABULON_NUL);
        std::string explanation = explained(d, "city");
        char* verifyerr = reinterpret_cast<char*>(1);
        int sound = tabulon_verify(d, &verifyerr);
        // The library says nothing itself: the caller shows the message or not.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << c.name;
        if (util.status == 2) {
            ASSERT_EQ(sound, 0) << c.name;
            const char* message = d == nullptr ? err : verifyerr;
            ASSERT_NE(message, nullptr) << c.name;
            EXPECT_EQ("tabulon-util: " + std::string(message) + "\n", util.err) << c.name;
            if (d == nullptr) {
                EXPECT_EQ(accepted, 0) << c.name;
            }
        } else {
            // Damage the reader takes (a flag bit): the same answer as tabulon-util's.
            ASSERT_NE(d, nullptr) << c.name << ": " << util.err;
            EXPECT_EQ(err, nullptr);
            EXPECT_EQ(sound, 1) << c.name;
            EXPECT_EQ(verifyerr, nullptr) << c.name;
            EXPECT_EQ(accepted, 1) << c.name;
            EXPECT_EQ("city: " + explanation + "\n", util.out) << c.name;
        }
        tabulon_free(err);
        tabulon_free(verifyerr);
        tabulon_close(d);
    }
    char* err = nullptr;
    EXPECT_EQ(tabulon_open(nullptr, &err), nullptr);
    EXPECT_NE(err, nullptr);
    tabulon_free(err);
    EXPECT_EQ(tabulon_open("missing.hash", nullptr), nullptr);
    tabulon_close(nullptr);
    EXPECT_EQ(tabulon_verify(nullptr, &err), 0);
    EXPECT_STREQ(err, "no dictionary");
    tabulon_free(err);
    EXPECT_EQ(tabulon_verify(nullptr, nullptr), 0);
}

// A damaged word table opens: the words whose entries are sound are still
// accepted, the damaged one is not, tabulon_verify refuses the file with
// tabulon-util's message every time it is asked, and suggestions are words
// that the file accepts.
TEST(LibraryOpen, DamagedTableOpensAndVerifyRefusesIt) {
    TempDir dir;
    std::string good = hashfileof(example("english.aff"), example("english.med"));
    dir.write("good.hash", good);
    // The first word text is the first group's spelling; pointing its entry's
    // text past the string area damages that one group.
    tabulon::Dictionary sound;
    std::string err;
    ASSERT_TRUE(sound.open(dir.file("good.hash"), &err)) << err;
    EXPECT_TRUE(sound.verify(&err)) << err;
    std::size_t stringsize = static_cast<unsigned char>(good[8]) | static_cast<unsigned char>(good[9]) << 8 |
                             static_cast<unsigned char>(good[10]) << 16;
    std::size_t table = 5184 + stringsize;
    std::size_t lstringsize = static_cast<unsigned char>(good[12]) | static_cast<unsigned char>(good[13]) << 8 |
                              static_cast<unsigned char>(good[14]) << 16;
    std::string bad = good;
    std::size_t slot = 0;
    for (;; slot++) {
        ASSERT_LT(table + 28 * slot + 28, good.size());
        std::size_t e = table + 28 * slot;
        uint32_t text = static_cast<unsigned char>(good[e + 4]) | static_cast<unsigned char>(good[e + 5]) << 8 |
                        static_cast<unsigned char>(good[e + 6]) << 16 | static_cast<uint32_t>(good[e + 7]) << 24;
        if ((good[e + 24] & 1) && text == lstringsize)
            break;
    }
    std::string word = good.c_str() + 5184 + lstringsize;
    for (char& ch : word)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    bad[table + 28 * slot + 7] = 0x7f;
    dir.write("bad.hash", bad);
    RunResult util = runprogram(UTIL_BINARY, dir.path(), {"check", dir.file("bad.hash"), word});
    ASSERT_EQ(util.status, 2);
    ASSERT_TRUE(sound.check(word)) << word;

    char* e = nullptr;
    tabulon_dict* d = tabulon_open(dir.file("bad.hash").c_str(), &e);
    ASSERT_NE(d, nullptr) << e;
    EXPECT_EQ(tabulon_check(d, word.c_str(), TABULON_NUL), 0) << word;
    int others = 0;
    for (const std::string& line : lines(example("english.med"))) {
        std::string w = line.substr(0, line.find('/'));
        if (!w.empty() && w != word)
            others += tabulon_check(d, w.c_str(), TABULON_NUL) == sound.check(w) ? 1 : 0;
    }
    EXPECT_GT(others, 100);
    for (int round = 0; round < 2; round++) {
        EXPECT_EQ(tabulon_verify(d, &e), 0);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ("tabulon-util: " + std::string(e) + "\n", util.err);
        tabulon_free(e);
    }
    // Without the index of roots, suggestions are the edits that lookups accept.
    char** list = nullptr;
    size_t n = 0;
    EXPECT_EQ(tabulon_suggest(d, "citty", TABULON_NUL, &list, &n), 0);
    ASSERT_NE(list, nullptr);
    for (size_t k = 0; k < n; k++)
        EXPECT_EQ(tabulon_check(d, list[k], TABULON_NUL), 1) << list[k];
    EXPECT_EQ(list[n], nullptr);
    tabulon_free_list(list);
    tabulon_close(d);
}

// A dictionary of 8-bit letters: UTF-8 words are converted to its bytes and back,
// and a character it has no byte for is not spelled.
TEST(LibraryEncoding, EightBitDictionaryTakesAndGivesUtf8) {
    TempDir dir;
    dir.write("fr.hash", hashfileof("wordchars [a-z] [A-Z]\nwordchars \xe9 \xc9\nsuffixes\nflag *S:\n    > S\n",
                                    "caf\xe9/S\n\xe9t\xe9\n"));
    char* err = nullptr;
    tabulon_dict* d = tabulon_open(dir.file("fr.hash").c_str(), &err);
    ASSERT_NE(d, nullptr) << err;
    EXPECT_STREQ(tabulon_encoding(d), "ISO-8859-1");
    EXPECT_STREQ(tabulon_language(d), "fr");
    EXPECT_EQ(tabulon_check(d, "café", TABULON_NUL), 1);
    EXPECT_EQ(tabulon_check(d, "CAFÉS", TABULON_NUL), 1);
    EXPECT_EQ(tabulon_check(d, "été", TABULON_NUL), 1);
    EXPECT_EQ(tabulon_check(d, "caf\xe9", TABULON_NUL), 0);  // its own bytes are no UTF-8
    EXPECT_EQ(explained(d, "cafés"), "accepted, root café, suffix S (S)");
    EXPECT_EQ(explained(d, "cafő"), "not spelled with the dictionary's characters");
    EXPECT_EQ(explained(d, "cafè"), "not found");  // è has a byte, and it is no letter here
    tabulon_close(d);
}

// The same letters of ISO-8859-2 in two files: one records its encoding as the name
// of string type 0 (as the import writes it), the other records none and is read
// as ISO-8859-1, byte for character.
TEST(LibraryEncoding, ReadsTheEncodingTheFileRecords) {
    const std::string letters =
        "wordchars [a-z] [A-Z]\nwordchars \xbf \xaf\nwordchars \xf3 \xd3\nwordchars \xb3 \xa3\nwordchars \xe6 \xc6\n"
        "suffixes\nflag *S:\n    > S\n";
    const std::string words = "za\xbf\xf3\xb3\xe6/S\nma\n";
    TempDir dir;
    dir.write("pl.hash", hashfileof("defstringtype \"ISO-8859-2\" \".txt\"\n" + letters, words));
    dir.write("none.hash", hashfileof(letters, words));
    struct Case {
        const char* word;
        const char* recorded;  // the answer of pl.hash
        const char* none;      // that of none.hash
    };
    const std::vector<Case> cases = {
        {"zażółć", "accepted, root zażółć", "not spelled with the dictionary's characters"},
        {"ZAŻÓŁĆS", "accepted, root zażółć, suffix S (S)", "not spelled with the dictionary's characters"},
        {"za¿ó³æ", "not spelled with the dictionary's characters", "accepted, root za¿ó³æ"},
        {"zażółć€", "not spelled with the dictionary's characters", "not spelled with the dictionary's characters"},
        {"zażółč", "not found", "not spelled with the dictionary's characters"},  // č is in the code page
        {"ma", "accepted, root ma", "accepted, root ma"},
    };
    char* err = nullptr;
    tabulon_dict* pl = tabulon_open(dir.file("pl.hash").c_str(), &err);
    ASSERT_NE(pl, nullptr) << err;
    tabulon_dict* none = tabulon_open(dir.file("none.hash").c_str(), &err);
    ASSERT_NE(none, nullptr) << err;
    EXPECT_STREQ(tabulon_encoding(pl), "ISO-8859-2");
    EXPECT_STREQ(tabulon_encoding(none), "ISO-8859-1");
    EXPECT_STREQ(tabulon_string_type_name(pl, 0), "ISO-8859-2");
    for (const Case& c : cases) {
        EXPECT_EQ(explained(pl, c.word), c.recorded) << c.word;
        EXPECT_EQ(explained(none, c.word), c.none) << c.word;
        EXPECT_EQ(tabulon_check(pl, c.word, TABULON_NUL), std::string(c.recorded).rfind("accepted", 0) == 0) << c.word;
    }
    // Suggestions come back in UTF-8 from the code page.
    tabulon::Dictionary d;
    ASSERT_TRUE(d.open(dir.file("pl.hash"), nullptr));
    std::vector<std::string> s = d.suggest("zażółcs");
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s[0], "zażółćs");
    tabulon_close(pl);
    tabulon_close(none);
}

// Debian's Polish dictionary, 8-bit ISO-8859-2, imported and compiled as a user
// would: words typed in UTF-8 are checked and explained as tabulon-util check
// does, and suggestions come back in UTF-8.
TEST(LibraryEncoding, ChecksUtf8WordsAgainstAnImportedPolishDictionary) {
    const std::string aff = "/usr/share/hunspell/pl_PL.aff", dic = "/usr/share/hunspell/pl_PL.dic";
    if (access(aff.c_str(), R_OK) != 0 || access(dic.c_str(), R_OK) != 0)
        GTEST_SKIP() << "hunspell's pl_PL dictionary is not installed";
    TempDir dir;
    RunResult imp = runprogram(UTIL_BINARY, dir.path(), {"import-hunspell", aff, dic, "pl"});
    ASSERT_EQ(imp.status, 0) << imp.err;
    RunResult built = runtabulon(dir.path(), {"-s", dir.file("pl/pl_PL.dict"), dir.file("pl/pl_PL.aff"), "pl_PL.hash"});
    ASSERT_EQ(built.status, 0) << built.err;
    tabulon::Dictionary d;
    std::string err;
    ASSERT_TRUE(d.open(dir.file("pl_PL.hash"), &err)) << err;
    EXPECT_EQ(d.encoding(), "ISO-8859-2");
    const std::vector<std::string> words = {"zażółć", "Zażółć", "ZAŻÓŁĆ", "gęślą", "jaźń", "żółw",
                                            "źdźbło", "zażółc", "gęśla",  "jazn",  "żółw€"};
    std::vector<std::string> args = {"check", dir.file("pl_PL.hash")};
    args.insert(args.end(), words.begin(), words.end());
    RunResult r = runprogram(UTIL_BINARY, dir.path(), args);
    std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), words.size()) << r.out << r.err;
    for (std::size_t i = 0; i < words.size(); i++) {
        bool accepted = false;
        std::string text = d.explain(words[i], &accepted);
        EXPECT_EQ(accepted, i < 7) << words[i] << ": " << text;
        // tabulon-util check calls the last one "not found"; the library says why.
        if (i + 1 < words.size()) {
            EXPECT_EQ(words[i] + ": " + text, out[i]);
        }
    }
    EXPECT_EQ(d.explain(words.back()), "not spelled with the dictionary's characters");
    std::vector<std::string> s = d.suggest("zażółc");
    EXPECT_NE(std::find(s.begin(), s.end(), "zażółć"), s.end()) << (s.empty() ? "(none)" : s[0]);
    s = d.suggest("źdźblo");
    EXPECT_NE(std::find(s.begin(), s.end(), "źdźbło"), s.end()) << (s.empty() ? "(none)" : s[0]);
}

// Words given alone to the library against Debian's en_US imported as a user
// would, beside hunspell on the same word: a word it accepts only as a word of
// text (the other apostrophe, a full stop, hyphenated parts) is accepted here too.
TEST(LibraryWords, AcceptWhatHunspellAcceptsOfOneWord) {
    const std::string aff = "/usr/share/hunspell/en_US.aff", dic = "/usr/share/hunspell/en_US.dic";
    if (access("/usr/bin/hunspell", X_OK) != 0 || access(aff.c_str(), R_OK) != 0 || access(dic.c_str(), R_OK) != 0)
        GTEST_SKIP() << "hunspell or its en_US dictionary is not installed";
    TempDir dir;
    RunResult imp = runprogram(UTIL_BINARY, dir.path(), {"import-hunspell", aff, dic, "en"});
    ASSERT_EQ(imp.status, 0) << imp.err;
    RunResult built = runtabulon(dir.path(), {"-s", dir.file("en/en_US.dict"), dir.file("en/en_US.aff"), "en.hash"});
    ASSERT_EQ(built.status, 0) << built.err;
    tabulon::Dictionary d;
    std::string err;
    ASSERT_TRUE(d.open(dir.file("en.hash"), &err)) << err;
    struct Case {
        const char* word;
        bool accepted;
    };
    const Case cases[] = {
        {"can't", true},    {"can’t", true},    {"CAN’T", true},      {"dog’s", true},      {"house.", true},
        {"house...", true}, {"etc.", true},     {"well-known", true}, {"cat-dog", true},    {"mother-in-law", true},
        {"houze.", false},  {"cat-dgo", false}, {"can’tt", false},    {"Gaztañaga", false},
    };
    for (const Case& c : cases) {
        RunOptions in;
        in.input = std::string(c.word) + "\n";
        RunResult hun = runprogram("/usr/bin/hunspell", dir.path(), {"-d", "/usr/share/hunspell/en_US", "-l"}, in);
        ASSERT_EQ(hun.status, 0) << hun.err;
        EXPECT_EQ(hun.out.empty(), c.accepted) << c.word << ": hunspell refuses " << hun.out;
        bool accepted = false;
        std::string text = d.explain(c.word, &accepted);
        EXPECT_EQ(accepted, c.accepted) << c.word << ": " << text;
        EXPECT_EQ(d.check(c.word), c.accepted) << c.word;
    }
}

std::vector<std::string> folders() {
    std::vector<std::string> out;
    char** list = tabulon_dictionary_folders();
    for (char** p = list; p != nullptr && *p != nullptr; p++)
        out.push_back(*p);
    tabulon_free_list(list);
    return out;
}

// Each test runs in a process of its own, so the environment may be changed here.
TEST(LibraryFolders, FollowTheXdgVariables) {
    struct Case {
        const char* home;
        const char* datahome;  // null: unset
        const char* datadirs;  // null: unset
        std::vector<std::string> folders;
    };
    const std::vector<Case> cases = {
        {"/h", nullptr, nullptr, {"/h/.local/share/tabulon", "/usr/local/share/tabulon", "/usr/share/tabulon"}},
        {"/h", "/d", "/a:/b/", {"/d/tabulon", "/a/tabulon", "/b/tabulon"}},
        // Relative and empty entries count for nothing; an empty list is the default one.
        {"/h", "rel", "x::/a", {"/h/.local/share/tabulon", "/a/tabulon"}},
        {"/h", "", "", {"/h/.local/share/tabulon", "/usr/local/share/tabulon", "/usr/share/tabulon"}},
        {nullptr, nullptr, "/a", {"/a/tabulon"}},
    };
    for (const Case& c : cases) {
        auto set = [](const char* name, const char* value) {
            if (value == nullptr)
                unsetenv(name);
            else
                setenv(name, value, 1);
        };
        set("HOME", c.home);
        set("XDG_DATA_HOME", c.datahome);
        set("XDG_DATA_DIRS", c.datadirs);
        EXPECT_EQ(folders(), c.folders) << (c.datahome != nullptr ? c.datahome : "(unset)") << " "
                                        << (c.datadirs != nullptr ? c.datadirs : "(unset)");
    }
}

TEST(LibraryCxx, DictionaryObjectOpensChecksAndReports) {
    TempDir dir;
    tabulon::Dictionary d;
    std::string err;
    EXPECT_FALSE(d.open(dir.file("none.hash"), &err));
    EXPECT_EQ(err.rfind(dir.file("none.hash") + ": ", 0), 0u) << err;
    dir.write("en.hash", hashfileof(example("english.aff"), example("english.med")));
    ASSERT_TRUE(d.open(dir.file("en.hash"), &err)) << err;
    tabulon::Dictionary moved = std::move(d);
    EXPECT_FALSE(d.isopen());
    EXPECT_TRUE(moved.check("cities"));
    EXPECT_FALSE(moved.check("citys"));
    bool accepted = false;
    EXPECT_EQ(moved.explain("walked", &accepted), "accepted, root walk, suffix D (ED)");
    EXPECT_TRUE(accepted);
    EXPECT_EQ(moved.suggest("citty").at(0), "city");
    EXPECT_EQ(moved.language(), "en");
}

}  // namespace

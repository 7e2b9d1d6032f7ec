// Suggestions: each kind of candidate, the ranking of likely slips, the
// capitalization of what is offered, string characters, bad input, and the
// suggest command and check --suggest.
#include "spell/suggest.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "utilrun.h"

namespace {

using namespace tabulon;

// The apostrophe joins the word characters so that possessives such as Paris's are read as one
// word. The prefix and suffix blocks supply the flags that DICTIONARY hangs on its words, so a
// flag dropped here takes its forms out of the tests below.
const std::string AFFIX =
    texlanguage("wordchars '\n") + "prefixes\n" + PREFIXES_UR + "suffixes\n" + SUFFIXES_S + SUFFIXES_DM;

// A small list on purpose: each word is a possible rival to the others. For "cas" both cab and cad
// are one replacement away, and for "bit" both bib and bot are, so the tests can tell a ranking
// from a mere match. Adding a short word can change which suggestion comes first.
const char DICTIONARY[] =
    "walk/DSU\n"
    "city/SM\n"
    "receive/DS\n"
    "believe/DS\n"
    "accommodate/DS\n"
    "photograph/DS\n"
    "phone/DS\n"
    "Paris/M\n"
    "NASA\n"
    "McDonald/M\n"
    "café/S\n"
    "balloon/S\n"
    "cab\n"
    "cad\n"
    "bib\n"
    "bot\n"
    "lot\n"
    "happy\n"
    "hour\n";

// One compiled language and its suggester for all tests.
class Language {
public:
    // Each object is built from the one before it: compiled files, loaded hash file, checker,
    // suggester. The load is checked with EXPECT because the ASSERT macros return from the
    // function, which a constructor does not allow.
    Language() : compiled_(AFFIX, DICTIONARY) {
        std::string err;
        loaded_ = file_.load(compiled_.hashfile(), &err);
        EXPECT_TRUE(loaded_) << err;
        checker_ = std::make_unique<Checker>(file_);
        suggester_ = std::make_unique<Suggester>(*checker_);
    }
    const CompiledLanguage& compiled() const { return compiled_; }
    const Checker& checker() const { return *checker_; }
    const Suggester& suggester() const { return *suggester_; }
    // The defaults let most tests pass just a word: up to ten suggestions, spelled in the
    // canonical string type.
    std::vector<std::string> suggest(const std::string& w, std::size_t n = 10, int type = CANONICAL) const {
        return suggester_->suggest(w, n, type);
    }

private:
    // Declaration order matters. Members are destroyed in reverse, so the suggester goes before
    // the checker it was made from, and the checker before its hash file.
    CompiledLanguage compiled_;
    HashFile file_;
    bool loaded_ = false;
    std::unique_ptr<Checker> checker_;
    std::unique_ptr<Suggester> suggester_;
};

// Built on the first call and kept until the program ends, so the language is compiled once for
// the whole run. It is handed out const, since the tests share it.
const Language& language() {
    static Language lang;
    return lang;
}

std::string joined(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v)
        out += (out.empty() ? "" : ", ") + s;
    return out;
}

// The kind appears only in failure messages; the test compares nothing but the first suggestion
// for the typed word.
struct firstcase {
    const char* kind;
    const char* typed;
    const char* first;  // the suggestion expected first
};

class FirstSuggestion : public ::testing::TestWithParam<firstcase> {};

// The emptiness check must be an ASSERT, since got[0] is read next. Only the first place is fixed;
// what follows it in the list may change freely.
TEST_P(FirstSuggestion, IsTheWordMeant) {
    const firstcase& c = GetParam();
    std::vector<std::string> got = language().suggest(c.typed);
    ASSERT_FALSE(got.empty()) << c.kind << ": " << c.typed;
    EXPECT_EQ(got[0], c.first) << c.kind << ": " << c.typed << " -> " << joined(got);
}

// Some rows hold only through affixes: "recieved" must lead to received, which the dictionary has
// just as receive with flag D. In the ranking rows several words tie on edits. "bit" becomes bib
// or bot by one replacement, and bot must win because i and o are both vowels.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FirstSuggestion,
    ::testing::Values(
        // Each kind of candidate, found alone.
        firstcase{"letter left out", "wlk", "walk"}, firstcase{"letter doubled", "walkk", "walk"},
        firstcase{"letter too many", "wyalk", "walk"}, firstcase{"letter replaced", "walj", "walk"},
        firstcase{"neighbours swapped", "wlak", "walk"}, firstcase{"missing blank", "citywalk", "city walk"},
        firstcase{"two edits", "acomodate", "accommodate"}, firstcase{"two edits, form", "acomodated", "accommodated"},
        firstcase{"sounds alike", "fotograf", "photograph"},
        firstcase{"sounds alike, form", "fotografs", "photographs"},
        firstcase{"form through a suffix", "recieved", "received"},
        firstcase{"form through a prefix", "unwlak", "unwalk"}, firstcase{"form through -ies", "citeis", "cities"},
        // Ranking: the likely slip first, where edit count alone ties.
        firstcase{"neighbouring key", "cas", "cad"}, firstcase{"vowel for vowel", "bit", "bot"},
        firstcase{"undoubled letter", "balon", "balloon"},
        // Capitalization: as the word implies, a mixed word as the dictionary has it.
        firstcase{"lower", "recieve", "receive"}, firstcase{"initial", "Recieve", "Receive"},
        firstcase{"all capitals", "RECIEVE", "RECEIVE"}, firstcase{"proper noun", "pariss", "Paris"},
        firstcase{"proper noun, form", "pariss's", "Paris's"}, firstcase{"capitals only", "nasaa", "NASA"},
        firstcase{"mixed", "mcdonlad", "McDonald"}, firstcase{"mixed, initial", "Mcdonlad", "McDonald"},
        firstcase{"mixed, capitals", "MCDONLAD", "MCDONALD"}, firstcase{"case alone", "paris", "Paris"},
        // String characters are single letters: an accent put on, and an edit beside one.
        firstcase{"accent left out", "cafe", "café"}, firstcase{"letter after a string character", "caféq", "café"},
        firstcase{"swap with a string character", "cfaé", "café"}));

TEST(Suggest, KeyboardNeighbourOutranksOtherKeys) {
    // s and d are neighbours, s and b are not: cab would come first in any order
    // that does not know the keyboard.
    std::vector<std::string> got = language().suggest("cas");
    // Both of the first two places are read below, so a shorter list has to stop the test here.
    ASSERT_GE(got.size(), 2u) << joined(got);
    EXPECT_EQ(got[0], "cad");
    EXPECT_EQ(got[1], "cab");
    const Suggester& s = language().suggester();
    Codes cas{'C', 'A', 'S'}, cad{'C', 'A', 'D'}, cab{'C', 'A', 'B'};
    // Each pair differs by one replaced letter, so a plain edit count would give 1 and 1 and fail
    // this strict comparison. The distance itself must weigh the keys, not just the sorting of the
    // list.
    EXPECT_LT(s.distance(cas.data(), 3, cad.data(), 3), s.distance(cas.data(), 3, cab.data(), 3));
}

TEST(Suggest, SoundKeyJoinsSpellingsOfOneSound) {
    const Suggester& s = language().suggester();
    // Turns each byte into one letter code, which suits only plain ASCII capitals; a UTF-8 é would
    // become two codes.
    auto key = [&](const char* w) {
        Codes c;
        for (const char* p = w; *p; p++)
            c.push_back(static_cast<ichar>(*p));
        return s.soundkey(c.data(), c.size());
    };
    // PH has to sound like F both at the start and at the end of the word.
    EXPECT_EQ(key("FOTOGRAF"), key("PHOTOGRAPH"));
    EXPECT_EQ(key("KAT"), key("CAT"));
    EXPECT_NE(key("CAT"), key("CUT") + u"S");
    EXPECT_NE(key("BIB"), key("BOT"));
}

// Checks what holds for any suggestion, not which one comes. A typed word that gets an empty list
// passes, so finding the right word is left to FirstSuggestion.
TEST(Suggest, EverySuggestionIsAcceptedOnceAndNotTheWord) {
    const Language& l = language();
    const LangTable& lang = l.checker().lang();
    for (const char* typed : {"wlk", "Wlk", "WLK", "citywalk", "cafe", "caf", "ct", "hapy", "our", "lott", "balon",
                              "recieves", "paris", "nasa", "McDonalds", "unrecieve"}) {
        std::vector<std::string> got = l.suggest(typed);
        std::set<std::string> seen;
        for (const std::string& s : got) {
            EXPECT_NE(s, typed);
            // insert reports false in second when the string is already in the set, which is how a
            // repeat shows.
            EXPECT_TRUE(seen.insert(s).second) << typed << ": " << s << " repeated";
            std::size_t from = 0;
            // A suggestion may be two words, and each must be accepted by itself. For "city walk"
            // the blank is at 4, so "city" is checked, from becomes 5, and then "walk" is checked.
            for (;;) {
                std::size_t blank = s.find(' ', from);
                std::string part = s.substr(from, blank == std::string::npos ? std::string::npos : blank - from);
                EXPECT_TRUE(l.checker().check(codesof(lang, part)).accepted) << typed << ": " << s;
                // The test for the end comes after the check, so the last or only part is checked
                // too.
                if (blank == std::string::npos)
                    break;
                from = blank + 1;
            }
        }
    }
}

// An accepted word gives an empty list, so from this call alone an empty answer does not say
// whether the word was right or nothing was found.
TEST(Suggest, AcceptedWordsGetNone) {
    for (const char* w : {"walk", "Walks", "CITIES", "café", "McDonald"})
        EXPECT_TRUE(language().suggest(w).empty()) << w;
}

// The limit is an upper bound, so fewer is fine. Zero is a valid limit here and yields nothing,
// while the suggest command refuses -n 0.
TEST(Suggest, AtMostN) {
    EXPECT_LE(language().suggest("ct", 2).size(), 2u);
    EXPECT_EQ(language().suggest("ct", 0).size(), 0u);
}

TEST(Suggest, StringTypeInAndOut) {
    // In the tex type é is spelled \'e; an edit beside it must not split it.
    const Language& l = language();
    // The type is passed as its index in the file's list, so it is looked up by name. The -1 stays
    // if no type is called tex, and the ASSERT below then stops the test.
    int tex = -1;
    for (std::size_t i = 0; i < l.checker().file().stringtypes().size(); i++) {
        if (l.checker().file().stringtypes()[i].name == "tex")
            tex = static_cast<int>(i);
    }
    ASSERT_GE(tex, 0);
    // The word typed is caf\'eq, seven characters but five letters, as \'e counts as one. Dropping
    // the q must leave the three characters of é whole.
    std::vector<std::string> got = l.suggest("caf\\'eq", 10, tex);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], "caf\\'e");
    got = l.suggest("cfa\\'e", 10, tex);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], "caf\\'e");
}

TEST(Suggest, BadInputGetsAClearAnswer) {
    const Suggester& s = language().suggester();
    // This overload takes letter codes and returns a note beside the list, which tells a refused
    // word from one that merely has no suggestions.
    EXPECT_EQ(s.suggest(Codes{}, 10).note, SuggestNote::empty);
    Codes huge(10000, 'a');
    SuggestResult r = s.suggest(huge, 10);
    EXPECT_EQ(r.note, SuggestNote::toolong);
    EXPECT_TRUE(r.list.empty());
    // Bytes that are no letters, broken UTF-8, one letter many times: answered,
    // with accepted words only.
    for (std::string w : {std::string("w\xff\xfe"), std::string("caf\xc3"), std::string("\xc3\xa9\xc3"),
                          std::string("wa1k"), std::string(59, 'a'), std::string(60, 'l'), std::string("---")}) {
        // No particular answer is required, and an empty one passes; whatever is offered must be
        // an accepted word.
        std::vector<std::string> got = language().suggest(w);
        for (const std::string& g : got)
            EXPECT_TRUE(language().checker().check(codesof(language().checker().lang(), g)).accepted) << g;
    }
    // at() throws on an empty list, so a missing suggestion fails the test instead of reading past
    // the end.
    EXPECT_EQ(language().suggest("wa1k").at(0), "walk");
}

TEST(Suggest, ThreadsShareOneSuggester) {
    const Language& l = language();
    const std::vector<std::string> words = {"wlk", "recieve", "acomodate", "fotograf", "citywalk", "Mcdonlad"};
    // The answers from a single thread come first and serve as the reference for the threads'
    // answers.
    std::vector<std::vector<std::string>> alone;
    for (const std::string& w : words)
        alone.push_back(l.suggest(w));
    // Sized before the threads start: each thread appends to its own element only, so the outer
    // vector does not move and no lock is needed.
    std::vector<std::vector<std::vector<std::string>>> got(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < got.size(); t++) {
        // The index t is copied, because the loop goes on changing it while the thread runs. The
        // rest is captured by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 5; round++) {
                for (const std::string& w : words)
                    got[t].push_back(l.suggest(w));
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    for (const auto& g : got) {
        // Each thread goes through the six words five times, so its 30 answers repeat in step with
        // the list. Answer 8 belongs to word 8 % 6 = 2, "acomodate".
        for (std::size_t i = 0; i < g.size(); i++)
            EXPECT_EQ(g[i], alone[i % words.size()]);
    }
}

}  // namespace

namespace {

TEST(SuggestCommand, TextJsonAndStatus) {
    const CompiledLanguage& l = language().compiled();
    RunResult r = l.util({"suggest", "-n", "1", "lang.hash", "wlk", "walk", "Recieve"});
    EXPECT_EQ(r.out, "wlk: walk\nwalk: accepted\nRecieve: Receive\n");
    // One word that is not accepted is enough for status 1, even when a suggestion was found for
    // it; the next run, with accepted words only, gives 0.
    EXPECT_EQ(r.status, 1);
    r = l.util({"suggest", "lang.hash", "walk"});
    EXPECT_EQ(r.status, 0);
    // The second word has no suggestions and still a null note: the note gives a reason only when
    // the word itself was refused, as with the empty and the overlong word below.
    r = l.util({"suggest", "--json", "-n", "1", "lang.hash", "wlk", "xqzvjkxqzv"});
    EXPECT_EQ(r.out,
              "[\n  {\n    \"word\": \"wlk\",\n    \"accepted\": false,\n    \"suggestions\": [\n      \"walk\"\n"
              "    ],\n    \"note\": null\n  },\n  {\n    \"word\": \"xqzvjkxqzv\",\n    \"accepted\": false,\n"
              "    \"suggestions\": [],\n    \"note\": null\n  }\n]\n");
    // A limit of zero is a usage error, with status 2 to keep it apart from the 1 for words not
    // accepted.
    r = l.util({"suggest", "-n", "0", "lang.hash", "wlk"});
    EXPECT_EQ(r.status, 2);
    r = l.util({"suggest", "lang.hash", "", std::string(10000, 'w')});
    EXPECT_EQ(r.out, ": no suggestions (empty word)\n" + std::string(10000, 'w') + ": no suggestions (too long)\n");
}

TEST(SuggestCommand, CheckSuggestAddsThemToWordsAndText) {
    const CompiledLanguage& l = language().compiled();
    RunResult r = l.util({"check", "--suggest", "-n", "2", "lang.hash", "wlak", "walks"});
    EXPECT_EQ(r.out, "wlak: not found: walk\nwalks: accepted, root walk, suffix S (S)\n");
    // Without words on the command line, check reads the text from standard input, shown as "-"
    // with line and column. In "a citty walk" the c stands in column 3; walk is accepted and so
    // not listed.
    r = l.util({"check", "--suggest", "-n", "1", "lang.hash"}, "a citty walk\nxqzvjkxqzv\n");
    EXPECT_EQ(r.out, "-:1:1: a: no suggestions\n-:1:3: citty: city\n-:2:1: xqzvjkxqzv: no suggestions\n");
    EXPECT_EQ(r.status, 1);
    // Without --suggest, check prints as before.
    r = l.util({"check", "lang.hash"}, "citty\n");
    EXPECT_EQ(r.out, "-:1:1: citty\n");
}

}  // namespace

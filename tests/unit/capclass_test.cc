// The one capitalization rule: the class of a word by its letters, the same from
// the one-pass facts as from the word, and the spelling a class stands for.
#include "lang/capclass.h"

#include <string>
#include <vector>

#include "fixture.h"

using namespace tabulon;

namespace {

using Word = std::vector<ichar>;

Word codes(const std::string& s) {
    return Word(s.begin(), s.end());
}

// Every word of up to four characters over a lower case letter, its capital and a
// digit: every order in which letters of either case and a non-letter can stand.
std::vector<Word> allwords() {
    std::vector<Word> out{{}};
    for (std::size_t from = 0, len = 0; len < 4; len++) {
        std::size_t to = out.size();
        for (std::size_t i = from; i < to; i++) {
            for (char c : {'a', 'A', '1'}) {
                Word w = out[i];
                w.push_back(static_cast<ichar>(c));
                out.push_back(w);
            }
        }
        from = to;
    }
    return out;
}

class CapClassTest : public LettersTest {
protected:
    TableCases cases{lang};
};

}  // namespace

TEST_F(CapClassTest, TheFactsOfOnePassGiveTheClassOfTheWord) {
    // The compiler's scans gather four facts in one pass and ask capclassfrom: for
    // every word it must be the class that capclassof finds walking the word.
    for (const Word& w : allwords()) {
        bool lower = false, upperafterlower = false, upperafterfirst = false;
        for (std::size_t i = 0; i < w.size(); i++) {
            lower |= cases.islower(w[i]);
            upperafterlower |= cases.isupper(w[i]) && lower;
            upperafterfirst |= cases.isupper(w[i]) && i > 0;
        }
        bool firstupper = !w.empty() && cases.isupper(w[0]);
        EXPECT_EQ(capclassfrom(lower, upperafterlower, firstupper, upperafterfirst), capclassof(w, cases))
            << std::string(w.begin(), w.end());
    }
}

TEST_F(CapClassTest, AWordEndedByZeroHasTheClassOfItsCharacters) {
    for (Word w : allwords()) {
        CapClass cls = capclassof(w, cases);
        w.push_back(0);
        EXPECT_EQ(whatcap(lang, w.data()), cls) << std::string(w.begin(), w.end() - 1);
    }
}

TEST_F(CapClassTest, AClassSpellsTheCapitalsOfAWord) {
    struct Row {
        const char* capitals;
        CapClass cls;
        const char* spelled;
    } rows[] = {
        {"HELLO", CAP_ANY, "hello"},   {"HELLO", CAP_INITIAL, "Hello"},   {"HELLO", CAP_ALL, "HELLO"},
        {"HELLO", CAP_MIXED, "HELLO"}, {"O'NEIL", CAP_INITIAL, "O'neil"}, {"'TIS", CAP_INITIAL, "'tis"},
        {"", CAP_INITIAL, ""},         {"1ST", CAP_ANY, "1st"},
    };
    for (const Row& r : rows) {
        Word w = codes(r.capitals);
        spellinclass(w, r.cls, cases);
        EXPECT_EQ(w, codes(r.spelled)) << r.capitals << " " << int{r.cls};
    }
}

TEST_F(CapClassTest, AWordIsSpelledByItsClassWhenItsCapitalsGiveItBack) {
    // spelledbyclass answers without making the spelling; it must agree with
    // making it, for every word.
    for (const Word& w : allwords()) {
        CapClass cls = capclassof(w, cases);
        Word made = w;
        for (ichar& c : made)
            c = cases.upper(c);
        spellinclass(made, cls, cases);
        bool expected = cls == CAP_ALL || cls == CAP_MIXED || made == w;
        EXPECT_EQ(spelledbyclass(w, cases), expected) << std::string(w.begin(), w.end());
    }
}

TEST_F(CapClassTest, ALetterWithoutAPartnerIsSpelledAsItStands) {
    // A lower case letter that the table pairs with no capital: lowering keeps it,
    // and a word that holds it is still spelled by its class.
    lang.lowerflags[static_cast<unsigned char>('\xDF')] = 1;
    Word w = {'s', 't', 'r', 'a', 0xDF, 'e'};
    EXPECT_EQ(capclassof(w, cases), CAP_ANY);
    EXPECT_TRUE(spelledbyclass(w, cases));
    Word upper = {'S', 'T', 'R', 'A', 0xDF, 'E'};
    spellinclass(upper, CAP_ANY, cases);
    EXPECT_EQ(upper, w);
}

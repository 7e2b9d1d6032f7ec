// Combine output printed as bytes against the same printed as codes: a language
// whose case maps keep every byte a byte prints spellings of such bytes without
// converting them; spoiling that property for one unused byte sends every
// spelling the way of the codes, and the output must not change.
#include <cstdio>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "dict/combineout.h"
#include "fixture.h"
#include "tablebuilder.h"

using namespace tabulon;

namespace {

class CombineBytesTest : public LettersTest {
protected:
    std::string print(const LangTable& l, const EntryStore& t) {
        testing::internal::CaptureStdout();
        combineout(l, t, stdout);
        std::fflush(stdout);
        return testing::internal::GetCapturedStdout();
    }

    // Random groups of random members over the letters, digits and a UTF-8 letter.
    std::vector<chaindef> randomchains(int slots) {
        const std::string alphabet = "aAbBzZ09-'\xc3\xa4";
        const uint8_t caps[] = {CAP_ANY, CAP_ALL, CAP_INITIAL, CAP_MIXED};
        std::mt19937 rng(43);
        std::vector<chaindef> chains;
        for (int s = 0; s < slots; s++) {
            chaindef c{s, {}};
            int groups = 1 + static_cast<int>(rng() % 3);
            for (int g = 0; g < groups; g++) {
                std::string w;
                for (int n = static_cast<int>(rng() % 8); n > 0; n--)
                    w += alphabet[rng() % alphabet.size()];
                texts.push_back(w);
                group gr;
                int members = 1 + static_cast<int>(rng() % 4);
                for (int m = 0; m < members; m++) {
                    uint8_t cap = m == 0 && members > 1 ? uint8_t{CAP_ALL} : caps[rng() % 4];
                    bool own = m == 0 || cap == CAP_MIXED;
                    std::string flags = rng() % 2 ? "" : std::string(1, static_cast<char>('A' + rng() % 26));
                    gr.push_back({own ? texts.back().c_str() : nullptr, cap, flags, rng() % 5 == 0});
                }
                c.groups.push_back(gr);
            }
            chains.push_back(c);
        }
        return chains;
    }

    std::deque<std::string> texts;
};

}  // namespace

TEST_F(CombineBytesTest, BytesPrintAsCodesDo) {
    auto table = buildtable(400, randomchains(400));
    std::string asbytes = print(lang, *table);
    LangTable codesonly = lang;
    codesonly.lowermap[0x7f] = 0;  // no word holds this byte
    EXPECT_EQ(print(codesonly, *table), asbytes);
    EXPECT_GT(asbytes.size(), 4000u);
}

TEST_F(CombineBytesTest, StringCharactersPrintAsCodes) {
    int ae = appendstringchar(&lang, "\xc3\x84", 0, 1);
    int lae = appendstringchar(&lang, "\xc3\xa4", 1, 0);
    lang.uppermap[lae] = static_cast<ichar>(ae);
    lang.lowermap[ae] = static_cast<ichar>(lae);
    auto table = buildtable(400, randomchains(400));
    std::string asbytes = print(lang, *table);
    LangTable codesonly = lang;
    codesonly.lowermap[0x7f] = 0;
    EXPECT_EQ(print(codesonly, *table), asbytes);
    // The string character took its case pair: the lower case letter ä printed
    // for some spelling written with Ä.
    EXPECT_NE(asbytes.find("\xc3\xa4"), std::string::npos);
}

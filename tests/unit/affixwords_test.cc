// The writers' words of the affix language read back by the lexer: every keyword
// is one, a plain word reads as the same string, and a quoted string with either
// escape reads as its bytes.
#include "affix/affixwords.h"

#include <cstdlib>
#include <string>

#include "affix/affixlexer.h"
#include "fixture.h"

using namespace tabulon;

namespace {

class AffixWordsTest : public AffixTest {
protected:
    // The first token of `text`, and the string of a STRING token.
    int first(const std::string& text, std::string* string) {
        EXPECT_TRUE(openaffix(text));
        int token = p->lexer.yylex();
        if (token == STRING) {
            *string = p->lexer.yylval.str;
            std::free(p->lexer.yylval.str);
        }
        return token;
    }
};

}  // namespace

TEST_F(AffixWordsTest, EveryKeywordReadsAsItsToken) {
    for (const Keyword& k : affixkeywords()) {
        std::string s;
        EXPECT_EQ(first(std::string(k.name) + "\n", &s), k.token) << k.name;
        EXPECT_FALSE(plainword(k.name)) << k.name;
    }
    EXPECT_EQ(findkeyword("flagmarkers"), nullptr);
    EXPECT_EQ(findkeyword("Flag"), nullptr);
}

TEST_F(AffixWordsTest, WordsAndQuotedStringsReadBackAsWritten) {
    const std::string samples[] = {
        "abc",  "o'clock",   "\xC3\xA9t\xC3\xA9",
        "flag", "on",        ".ing",
        "*x",   "a-b",       "a,b",
        "a:b",  "a>b",       "a[b]",
        "a#b",  "a\"b",      "a\\b",
        "a b",  "tab\there", "\x01",
        "\x7F", "",          "x.y",
        "x*y",
    };
    for (const std::string& s : samples) {
        std::string got;
        if (plainword(s)) {
            EXPECT_EQ(first(s + "\n", &got), STRING) << s;
            EXPECT_EQ(got, s);
        }
        for (Escape e : {Escape::hex, Escape::octal}) {
            std::string q = quotedstring(s, e);
            got.clear();
            EXPECT_EQ(first(q + "\n", &got), STRING) << q;
            EXPECT_EQ(got, s) << q;
        }
    }
}

TEST_F(AffixWordsTest, QuotedStringsEscapeOnlyWhatTheyMust) {
    struct Row {
        const char* bytes;
        Escape escape;
        const char* quoted;
    } rows[] = {
        {"abc", Escape::hex, "\"abc\""},
        {"a\"b\\c", Escape::octal, "\"a\\\"b\\\\c\""},
        {"\x01\x7F\xE9", Escape::hex, "\"\\x01\\x7f\xE9\""},
        {"\x01\x7F\xE9", Escape::octal, "\"\\001\\177\xE9\""},
        {"a b", Escape::hex, "\"a b\""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(quotedstring(r.bytes, r.escape), r.quoted) << r.bytes;
}

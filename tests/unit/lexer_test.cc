#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "affix/affixlexer.h"
#include "fixture.h"

using namespace tabulon;

namespace {

class LexerTest : public AffixTest {
protected:
    // Puts `text` into a scratch file and opens it as the affix file.
    void open(const std::string& text) { ASSERT_TRUE(openaffix(text)); }

    // One token as text: a keyword or character by its number, "S:" and the text of a
    // STRING, "R" for a range (its members are checked elsewhere), "EOF" for -1.
    std::string describe(int token) {
        if (token == STRING) {
            std::string text = "S:" + std::string(p->lexer.yylval.str);
            std::free(p->lexer.yylval.str);
            return text;
        }
        if (token == RANGE) {
            std::free(p->lexer.yylval.members);
            return "R";
        }
        if (token == -1)
            return "EOF";
        if (token < 256)
            return std::string(1, static_cast<char>(token));
        return std::to_string(token);
    }

    // Every token of `text`, the end of the input last, as `say` tells of each
    // (by default, describe), separated by blanks.
    std::string lexall(const std::string& text, const std::function<std::string(int)>& say = {}) {
        open(text);
        std::string out;
        for (int i = 0; i < 50; i++) {
            int token = p->lexer.yylex();
            if (!out.empty())
                out += ' ';
            out += say ? say(token) : describe(token);
            if (token == -1)
                break;
        }
        return out;
    }

    // Where each token of `text` starts and the offset the lexer has reached after
    // it, as "OFFSET:LINE:COLUMN-NEXT", the end of the input last.
    std::string positions(const std::string& text) {
        return lexall(text, [&](int token) {
            describe(token);
            const TokenStart& at = p->lexer.tokenstart();
            return std::to_string(at.offset) + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + "-" +
                   std::to_string(p->lexer.offset());
        });
    }

    // The members of the one range in `text`, in code order.
    std::vector<int> rangemembers(const std::string& text, int* complement = nullptr) {
        open(text);
        EXPECT_EQ(p->lexer.yylex(), RANGE);
        std::vector<int> found;
        for (int code = 0; code < NCODES; code++) {
            if (p->lexer.yylval.members[code])
                found.push_back(code);
        }
        std::free(p->lexer.yylval.members);
        if (complement != nullptr)
            *complement = p->lexer.yylval.complement;
        return found;
    }

    std::string line(int n, const std::string& msg) const {
        return path + " line " + std::to_string(n) + ": " + msg + "\n";
    }
};

struct TokenCase {
    const char* input;
    const char* tokens;
};

TEST_F(LexerTest, TokenTable) {
    const TokenCase cases[] = {
        {"wordchars", "274 EOF"},
        {"Wordchars WORDCHARS \\wordchars \"wordchars\"", "S:Wordchars S:WORDCHARS S:wordchars S:wordchars EOF"},
        {"allaffixes altstringchar altstringtype boundarychars compoundwords defstringtype",
         "257 258 259 260 261 262 EOF"},
        {"flag flagmarker nroffchars troffchars on off prefixes stringchar suffixes",
         "263 264 265 265 267 266 268 272 270 EOF"},
        {"TeXchars texchars TEXCHARS wordchars", "273 273 S:TEXCHARS 274 EOF"},
        {"\"flag\" fla\\g flag\\", "S:flag S:flag S:flag\\ EOF"},
        {"a-b a.b a*b .b", "S:a - S:b S:a.b S:a*b . S:b EOF"},
        {"*,-.:>", "* , - . : > EOF"},
        {"a,b:c>d#e", "S:a , S:b : S:c > S:d EOF"},
        {"abc#comment\nx", "S:abc S:x EOF"},
        {"# only a comment", "EOF"},
        {"abc[xy]", "S:abc R EOF"},
        {"abc\"de\"", "S:abc\"de\" EOF"},
        {"\"a\\\"b\"", "S:a\"b EOF"},
        {"\"two words\\n\"", "S:two words\n EOF"},
        {"a]b\x01 c", "S:a]b\x01 S:c EOF"},
        {"a\vb \v c", "S:a\vb S:c EOF"},
        {" \t\r\f\v\n", "EOF"},
        {"\\101 \\79 \\1234 \\x41 \\x4g \\q \\\\", "S:A S:\a9 S:S4 S:A S:\x04g S:q S:\\ EOF"},
        {"\\xg \"a\\0b\"", "S: S:a EOF"},
        {"\\b\\f\\n\\r\\t\\v", "S:\b\f\n\r\t\v EOF"},
        {"\\-x \\:y \\#z", "S:-x S::y S:#z EOF"},
    };
    for (const TokenCase& c : cases) {
        EXPECT_EQ(lexall(c.input), c.tokens) << "input: " << c.input;
        freshlexer();
    }
}

TEST_F(LexerTest, EndOfInputRepeats) {
    open("a");
    EXPECT_EQ(describe(p->lexer.yylex()), "S:a");
    EXPECT_EQ(p->lexer.yylex(), -1);
    EXPECT_EQ(p->lexer.yylex(), -1);
}

TEST_F(LexerTest, LongWordIsKeptWhole) {
    std::string word(600, 'w');
    testing::internal::CaptureStderr();
    EXPECT_EQ(lexall(word + " x"), "S:" + word + " S:x EOF");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(LexerTest, LineNumberCountsConsumedLineFeeds) {
    // A word ended by a line feed is returned with the line already advanced; a line
    // feed pushed back after an octal escape is not counted twice.
    open("a\n# note\nb c\n\\1\nd");
    std::vector<int> lines;
    for (int token = p->lexer.yylex(); token != -1; token = p->lexer.yylex()) {
        describe(token);
        lines.push_back(p->lexer.lineno());
    }
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5, 5}));
    EXPECT_EQ(p->lexer.lineno(), 5);
}

TEST_F(LexerTest, TokenStartTable) {
    // A string character that begins with k makes a range probe read on past
    // its end, and push back line feeds that the next token stands before.
    appendstringchar(&lang, "klmnopqrst", 1, 0);
    const TokenCase cases[] = {
        {"wordchars [a-z]\n  flag *A:\n", "0:1:1-10 10:1:11-15 18:2:3-23 23:2:8-24 24:2:9-25 25:2:10-26 27:3:1-27"},
        // A byte order mark is skipped but counted; two bytes of one are not one.
        {"\xEF\xBB\xBF"
         "a # note\n\tb",
         "3:1:4-5 13:2:2-14 14:2:3-14"},
        {"\xEF\xBB"
         "x y",
         "0:1:1-4 4:1:5-5 5:1:6-5"},
        // The line feed after an octal escape is read, pushed back, and read again.
        {"\\1\nd", "0:1:1-3 3:2:1-4 4:2:2-4"},
        {"\"ab\ncd\" e", "0:1:1-7 8:2:5-9 9:2:6-9"},
        {"[k]a\nb c", "0:1:1-3 3:1:4-5 5:2:1-7 7:2:3-8 8:2:4-8"},
        {"[k]a\n\nb", "0:1:1-3 3:1:4-5 6:3:1-7 7:3:2-7"},
        {"", "0:1:1-0"},
    };
    for (const TokenCase& c : cases) {
        EXPECT_EQ(positions(c.input), c.tokens) << "input: " << c.input;
        freshlexer();
    }
}

TEST_F(LexerTest, QuotedStringLimits) {
    std::string full(256, 'q');
    testing::internal::CaptureStderr();
    EXPECT_EQ(lexall("\"" + full + "\" next"), "S:" + full + " S:next EOF");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    freshlexer();

    // The skipped tail holds an escaped quote, which does not end it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(lexall("\"" + full + "xy\\\"z\n\" next"), "S:" + full + " S:next EOF");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line(1, "Quoted string too long, max 256 characters"));
}

TEST_F(LexerTest, QuotedStringCutByEndOfFile) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(lexall("x \"abc\ndef"), "S:x S:abc\ndef EOF");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line(2, "Unexpected EOF in quoted string"));
}

std::vector<int> chars(const std::string& s) {
    std::vector<int> v;
    for (unsigned char c : s)
        v.push_back(c);
    return v;
}

struct RangeCase {
    const char* input;
    std::vector<int> members;
};

TEST_F(LexerTest, RangeTable) {
    const RangeCase cases[] = {
        {"[a-c]", chars("abc")},   {"[-a]", chars("-a")},       {"[a-]", chars("-a")},       {"[]a]", chars("]a")},
        {"[]-a]", chars("]^_`a")}, {"[z-a]", chars("z")},       {"[a-c-e]", chars("-abce")}, {"[\\-]", chars("-")},
        {"[\\]x]", chars("]x")},   {"[\\x41-C]", chars("ABC")}, {"[A-\\x43]", chars("ABC")}, {"[\\^]", chars("^")},
        {"[a", chars("a")},        {"[\\400]", {256}},          {"[\\777a]", chars("a")},    {"[\\777-\\776]", {}},
        {"[]", chars("]")},
    };
    for (const RangeCase& c : cases) {
        int complement = -1;
        EXPECT_EQ(rangemembers(c.input, &complement), c.members) << "input: " << c.input;
        EXPECT_EQ(complement, 0) << "input: " << c.input;
        freshlexer();
    }
}

TEST_F(LexerTest, SpanEndingAboveTheLastCodeIsClipped) {
    std::vector<int> expected;
    for (int code = 0xfe; code < NCODES; code++)
        expected.push_back(code);
    EXPECT_EQ(rangemembers("[\\376-\\777]"), expected);
}

TEST_F(LexerTest, ComplementInvertsAllCodes) {
    int complement = 0;
    std::vector<int> members = rangemembers("[^]a]", &complement);
    EXPECT_EQ(complement, 1);
    ASSERT_EQ(members.size(), static_cast<std::size_t>(NCODES - 2));
    EXPECT_EQ(members.front(), 0);
    EXPECT_EQ(members.back(), NCODES - 1);
    for (int code : members)
        EXPECT_TRUE(code != ']' && code != 'a');
}

TEST_F(LexerTest, RangeFindsStringCharacters) {
    int ch = appendstringchar(&lang, "ch", 1, 0);
    int ten = appendstringchar(&lang, "klmnopqrst", 1, 0);
    EXPECT_EQ(rangemembers("[ach]"), (std::vector<int>{'a', ch}));
    freshlexer();
    // The probe after c fails, and x is read again as a member of its own.
    EXPECT_EQ(rangemembers("[cx]"), chars("cx"));
    freshlexer();
    EXPECT_EQ(rangemembers("[klmnopqrst]"), (std::vector<int>{ten}));
    freshlexer();
    // A string character is neither end of a span.
    EXPECT_EQ(rangemembers("[a-ch]"), (std::vector<int>{'a', 'b', 'c', 'h'}));
    freshlexer();
    EXPECT_EQ(rangemembers("[ch-a]"), (std::vector<int>{'-', 'a', ch}));
    freshlexer();
    // Bytes read in a failed probe come back in their order.
    EXPECT_EQ(rangemembers("[klmnopqrsx]"), chars("klmnopqrsx"));
}

TEST_F(LexerTest, RangeMembersComeFromTheHeap) {
    open("[a][b]");
    ASSERT_EQ(p->lexer.yylex(), RANGE);
    uint8_t* first = p->lexer.yylval.members;
    ASSERT_EQ(p->lexer.yylex(), RANGE);
    EXPECT_NE(first, p->lexer.yylval.members);
    EXPECT_EQ(first[int{'a'}], 1);
    EXPECT_EQ(first[int{'b'}], 0);
    std::free(first);
    std::free(p->lexer.yylval.members);
}

TEST_F(LexerTest, UngrabOverflowDropsTheCharacter) {
    open("");
    testing::internal::CaptureStderr();
    for (int i = 0; i < MAXUNGRAB + 1; i++)
        p->lexer.ungrabchar('a' + i);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line(1, "Internal error:  ungrab buffer overflow"));
    for (int i = MAXUNGRAB - 1; i >= 0; i--)
        EXPECT_EQ(p->lexer.grabchar(), 'a' + i);
    EXPECT_EQ(p->lexer.grabchar(), -1);
}

TEST_F(LexerTest, OpenFailureReportsTheSystemError) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(p->lexer.yyopen("/nonexistent/dir/x.aff"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("Can't open /nonexistent/dir/x.aff\r\n") + std::strerror(ENOENT) + "\n");
    EXPECT_EQ(p->lexer.name(), "/nonexistent/dir/x.aff");
    EXPECT_EQ(p->lexer.input(), stdin);
    // A fresh lexer reads standard input under its own name.
    freshparser();
    EXPECT_EQ(p->lexer.name(), "(stdin)");
    EXPECT_EQ(p->lexer.input(), stdin);
}

TEST_F(LexerTest, ErrorMessageCarriesNameAndLine) {
    open("a\nb\n");
    describe(p->lexer.yylex());
    testing::internal::CaptureStderr();
    p->lexer.yyerror("something");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line(2, "something"));
}

}  // namespace

// pipe: the line protocol, command by command, the personal word list, and the
// answers next to those of hunspell -a and aspell -a where those two agree.
#include <gtest/gtest.h>
#include <unistd.h>

#include "utilrun.h"

namespace {

const std::string AFFIX =
    std::string(LETTERS) + "wordchars '\nprefixes\n" + PREFIXES_UR + "suffixes\n" + SUFFIXES_S + SUFFIXES_DM;
const char DICTIONARY[] = "walk/DSU\ncity/SM\nhello\nworld\nParis\n";

const CompiledLanguage& language() {
    static CompiledLanguage lang(AFFIX, DICTIONARY);
    return lang;
}

// The output after the version line.
std::vector<std::string> answers(const RunResult& r) {
    std::vector<std::string> l = lines(r.out);
    if (!l.empty())
        l.erase(l.begin());
    return l;
}

TEST(Pipe, VersionLineNamesThisProgramOnly) {
    RunResult r = language().util({"pipe", "lang.hash"}, "");
    EXPECT_EQ(r.status, 0);
    ASSERT_FALSE(lines(r.out).empty());
    std::string v = lines(r.out)[0];
    EXPECT_EQ(v.rfind("@(#) tabulon-util ", 0), 0u) << v;
    for (const char* other : {"Ispell", "Aspell", "Hunspell", "really"})
        EXPECT_EQ(v.find(other), std::string::npos) << v;
}

TEST(Pipe, AnswersEachWordThenAnEmptyLine) {
    RunResult r = language().util({"pipe", "lang.hash"}, "hello walks unwalked wrold xqzvjk\n\nParis\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    std::vector<std::string> want = {"*", "+ walk", "+ walk", "& wrold 1 21: world", "# xqzvjk 27", "", "", "*", ""};
    EXPECT_EQ(answers(r), want);
}

TEST(Pipe, OffsetsCountCharactersAndTheCaret) {
    RunResult r = language().util({"pipe", "lang.hash"}, "^wrold\n  h\xc3\xa9llo wrold\n");
    std::vector<std::string> want = {"& wrold 1 1: world", "", "& h\xc3\xa9llo 1 2: hello", "& wrold 1 8: world", ""};
    EXPECT_EQ(answers(r), want);
}

TEST(Pipe, CommandsChangeWhatIsAcceptedAndShown) {
    TempDir dir;
    std::string personal = dir.file("words");
    const CompiledLanguage& l = language();
    RunResult r = runutil(l.dir().path(), {"pipe", "-p", personal, "lang.hash"},
                          "zorblax\n"
                          "*zorblax\n"
                          "zorblax Zorblax ZORBLAX zORBLAX\n"
                          "&Quux\n"
                          "quux QUUX\n"
                          "@Frob\n"
                          "Frob FROB frob\n"
                          "!\n"
                          "hello wrold\n"
                          "%\n"
                          "hello\n"
                          "#\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    std::vector<std::string> want = {
        "# zorblax 0",        "", "*", "*", "*", "# zORBLAX 24", "", "*", "*", "", "*", "*", "# frob 10", "",
        "& wrold 1 6: world", "", "*", ""};
    EXPECT_EQ(answers(r), want);
    // Saved by # through a rename: the words in the order added, no temporary file left.
    EXPECT_EQ(readfile(personal), "zorblax\nquux\n");
    EXPECT_EQ(filesin(dir.path()), std::vector<std::string>{"words"});
    // Read back at the next start.
    r = runutil(l.dir().path(), {"pipe", "-p", personal, "lang.hash"}, "Zorblax quux\n");
    EXPECT_EQ(answers(r), (std::vector<std::string>{"*", "*", ""}));
}

TEST(Pipe, MissingPersonalFileIsAnEmptyList) {
    TempDir dir;
    RunResult r = runutil(language().dir().path(), {"pipe", "-p", dir.file("none"), "lang.hash"}, "hello\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(answers(r), (std::vector<std::string>{"*", ""}));
    EXPECT_FALSE(dir.exists("none"));
}

TEST(Pipe, UnreadableHashFileIsOneMessageBeforeAnything) {
    RunResult r = language().util({"pipe", "missing.hash"}, "hello\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
}

TEST(Pipe, LongLineAndUntidyInput) {
    std::string line;
    for (int i = 0; i < 2000; i++)
        line += "hello wrold ";
    RunResult r = language().util({"pipe", "lang.hash"}, line + "\n\xff\xfe wrold\r\n");
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> a = answers(r);
    ASSERT_EQ(a.size(), 4000u + 1 + 2);
    EXPECT_EQ(a[3999], "& wrold 1 23994: world");
    EXPECT_EQ(a[4001], "& wrold 1 3: world");
}

// A language as an import writes one for a dictionary with abbreviations and
// hyphenated words: the full stop and the hyphen are word characters.
const char TEXTAFFIX[] =
    "wordchars [a-z] [A-Z]\n"
    "wordchars [0-9]\n"
    "wordchars \".\"\n"
    "wordchars \"-\"\n"
    "stringchar \"\xc3\xa9\" \"\xc3\x89\"\n"
    "boundarychars '\n"
    "suffixes\n"
    "flag *S:\n"
    "    > S\n";
const char TEXTDICTIONARY[] =
    "republic/S\netc.\nwell\nknown\nhello\nworld\ncan't\ncaf\xc3\xa9/S\ne-mail\n1st\n2nd\nthe\nsee\nand\nnow\n";

struct PipeCase {
    const char* line;
    std::vector<std::string> answers;  // without the empty line that ends them
};

class PipeText : public ::testing::TestWithParam<PipeCase> {};

// Lines are read as check -f reads text: the answers of each line as the tokenizer
// splits it, offsets in characters of the line.
TEST_P(PipeText, AnswersTheWordsAsCheckingTextReadsThem) {
    static CompiledLanguage lang(TEXTAFFIX, TEXTDICTIONARY);
    RunResult r = lang.util({"pipe", "lang.hash"}, std::string(GetParam().line) + "\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    std::vector<std::string> want = GetParam().answers;
    want.push_back("");
    EXPECT_EQ(answers(r), want) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Lines, PipeText,
                         ::testing::Values(
                             // A sentence-final word without its full stop; an abbreviation keeps its own.
                             PipeCase{"See the republics.", {"*", "*", "+ republic"}},
                             PipeCase{"the wrold. etc. now", {"*", "& wrold 1 4: world", "*", "*"}},
                             // Numbers are no words, an ordinal the dictionary gives is one.
                             PipeCase{"see 2007 and 10.25 or 3,5 wrold", {"*", "*", "# or 19", "& wrold 1 26: world"}},
                             PipeCase{"the 22nd and 3rd", {"*", "*", "*", "# 3rd 13"}},
                             // URLs and e-mail addresses are skipped whole.
                             PipeCase{"see https://www.gnu.org/licenses/ and a@b.org now", {"*", "*", "*"}},
                             // The typographic apostrophe is read as the dictionary's.
                             PipeCase{"can\xe2\x80\x99t", {"*"}},
                             // A hyphenated word is answered piece by piece, as other checkers split it;
                             // accepted whole or by its pieces, each piece is *; empty pieces are dashes.
                             PipeCase{"well-known e-mail", {"*", "*", "*", "*"}},
                             PipeCase{"wrold-known hello--world", {"& wrold 1 0: world", "*", "*", "*"}},
                             // A letter the language lacks keeps its word whole, and counts as one character.
                             PipeCase{"Jos\xc3\xa9 caf\xc3\xa9s W\xc3\xb6rterbuch. wrold",
                                      {"# Jos\xc3\xa9 0", "+ caf\xc3\xa9", "# W\xc3\xb6rterbuch 11",
                                       "& wrold 1 23: world"}}));

// A file that records ISO-8859-2 takes UTF-8 lines by default, and lines in the
// encoding named with --encoding, answering in the same; a letter the code page
// lacks (ñ) keeps its word whole and refused.
TEST(Pipe, ReadsAndAnswersInTheClientsEncoding) {
    const char latin2[] =
        "defstringtype \"ISO-8859-2\" \".txt\"\n"
        "wordchars [a-z] [A-Z]\nwordchars \xbf \xaf\nwordchars \xf3 \xd3\nwordchars \xb3 \xa3\nwordchars \xe6 \xc6\n"
        "suffixes\nflag *S:\n    > S\n";
    CompiledLanguage lang(latin2, "za\xbf\xf3\xb3\xe6/S\n");
    lang.dir().write("none.aff", std::string(latin2).substr(std::string(latin2).find('\n') + 1));
    const std::string utf8 = "za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87", iso = "za\xbf\xf3\xb3\xe6";
    RunResult r = lang.util({"pipe", "lang.hash"}, utf8 + "s. " + "zaz\xc3\xb3\xc5\x82\xc4\x87 x\xc3\xb1\n");
    EXPECT_EQ(answers(r), (std::vector<std::string>{"+ " + utf8, "& zaz\xc3\xb3\xc5\x82\xc4\x87 1 9: " + utf8,
                                                    "# x\xc3\xb1 16", ""}));
    r = lang.util({"pipe", "--encoding", "ISO-8859-2", "lang.hash"},
                  "zaz\xf3\xb3\xe6 " + iso + "\n*\xbf\xbf\n\xbf\xbf\n");
    EXPECT_EQ(answers(r), (std::vector<std::string>{"& zaz\xf3\xb3\xe6 1 0: " + iso, "*", "", "*", ""}));
    // An encoding iconv does not know is named, for a file that records one or not.
    ASSERT_EQ(runtabulon(lang.dir().path(), {"-s", "lang.dict", "none.aff", "none.hash"}).status, 0);
    for (const char* file : {"lang.hash", "none.hash"}) {
        r = lang.util({"pipe", "--encoding", "NO-SUCH", file}, "x\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "tabulon-util: NO-SUCH: an encoding that iconv does not know\n") << file;
    }
}

// The peers, run on the same words: hunspell with its en_US dictionary, aspell
// with its English one, tabulon with en_US imported from hunspell's files.
bool have(const std::string& path) {
    return access(path.c_str(), R_OK | X_OK) == 0 || access(path.c_str(), R_OK) == 0;
}

// Splits an answer into the blocks of the input lines (ended by empty lines).
std::vector<std::vector<std::string>> blocks(const std::vector<std::string>& l) {
    std::vector<std::vector<std::string>> out(1);
    for (const std::string& s : l) {
        if (s.empty())
            out.emplace_back();
        else
            out.back().push_back(s);
    }
    return out;
}

// "& WORD COUNT OFFSET: ..." or "# WORD OFFSET" as WORD and OFFSET; "" otherwise.
std::string wordandoffset(const std::string& a) {
    std::vector<std::string> f;
    std::size_t from = 2;
    if (a.size() < 2 || (a[0] != '&' && a[0] != '#'))
        return "";
    for (;;) {
        std::size_t b = a.find_first_of(" :", from);
        f.push_back(a.substr(from, b == std::string::npos ? std::string::npos : b - from));
        if (b == std::string::npos || a[b] == ':')
            break;
        from = b + 1;
    }
    if (a[0] == '&' && f.size() >= 3)
        return f[0] + " " + f[2];
    if (a[0] == '#' && f.size() == 2)
        return f[0] + " " + f[1];
    return "";
}

TEST(Pipe, AgreesWithHunspellAndAspellWhereTheyAgree) {
    const std::string aff = "/usr/share/hunspell/en_US.aff", dic = "/usr/share/hunspell/en_US.dic";
    if (!have("/usr/bin/hunspell") || !have("/usr/bin/aspell"))
        GTEST_SKIP() << "hunspell or aspell is not installed";
    if (!have(aff) || !have(dic))
        GTEST_SKIP() << "hunspell's en_US dictionary is not installed";
    TempDir dir;
    RunOptions home;
    home.env = {"HOME=" + dir.path(), "LC_ALL=C.UTF-8"};
    RunResult probe = runprogram("/usr/bin/aspell", dir.path(), {"-d", "en_US", "-a"}, [&] {
        RunOptions o = home;
        o.input = "hello\n";
        return o;
    }());
    if (probe.status != 0)
        GTEST_SKIP() << "aspell has no en_US dictionary: " << probe.err;
    RunResult imp = runutil(dir.path(), {"import-hunspell", aff, dic, "en"});
    ASSERT_EQ(imp.status, 0) << imp.err;
    RunResult built = runtabulon(dir.path(), dir.file("en/en_US.dict"), dir.file("en/en_US.aff"), dir.file("en.hash"));
    ASSERT_EQ(built.status, 0) << built.err;

    std::string longline;
    for (int i = 0; i < 40; i++)
        longline += "the quick brown fox jumps over the lazy dgo ";
    std::string session =
        "hello wrold\n"
        "Teh cats walked home.\n"
        "*zorblax\n"
        "zorblax is here\n"
        "@Frobnitz\n"
        "Frobnitz\n"
        "!\n"
        "hello wrold again\n"
        "%\n"
        "^hello wrold\n"
        "  leading blanks  and   gaps wrold\n"
        "l\xc3\xa9on caf\xc3\xa9 na\xc3\xafve r\xc3\xa9sum\xc3\xa9 speling\n" +
        longline + "\n" + "don't can't isnt\n" + "THE CTAS Recieve\n" +
        // Running text: addresses, hyphenated words, the typographic apostrophe, full stops.
        "See https://www.gnu.org/licenses/ and a@b.org now\n"
        "A well-known long-term wrold-known foo-bar plan.\n"
        "I can\xe2\x80\x99t go, it\xe2\x80\x99s o\xe2\x80\x99"
        "clock.\n"
        "The end of the republic. Teh wrold.\n";
    RunOptions in = home;
    in.input = session;
    RunResult hun = runprogram("/usr/bin/hunspell", dir.path(), {"-d", "en_US", "-a"}, in);
    RunResult asp = runprogram("/usr/bin/aspell", dir.path(), {"-d", "en_US", "-a"}, in);
    RunResult ours = runutil(dir.path(), {"pipe", "en.hash"}, session);
    ASSERT_EQ(ours.status, 0) << ours.err;
    auto h = blocks(answers(hun)), a = blocks(answers(asp)), o = blocks(answers(ours));
    ASSERT_EQ(h.size(), a.size());
    ASSERT_EQ(o.size(), h.size());
    int same = 0, alike = 0;
    for (std::size_t b = 0; b < h.size(); b++) {
        if (h[b].size() != a[b].size())
            continue;  // the peers split the line differently
        ASSERT_EQ(o[b].size(), h[b].size()) << "block " << b;
        for (std::size_t i = 0; i < h[b].size(); i++) {
            const std::string& x = h[b][i];
            std::string mine = o[b][i];
            // An affix or a compound is this program's more telling word for "accepted".
            if (mine[0] == '+' || mine == "-")
                mine = "*";
            if (x == a[b][i]) {
                EXPECT_EQ(mine, x) << "block " << b;
                same++;
            } else if (!wordandoffset(x).empty() && wordandoffset(x) == wordandoffset(a[b][i])) {
                EXPECT_EQ(wordandoffset(mine), wordandoffset(x)) << "block " << b << ": " << mine;
                alike++;
            }
        }
    }
    EXPECT_GT(same, 300);
    EXPECT_GT(alike, 40);
}

}  // namespace

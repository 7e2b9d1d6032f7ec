// expand and dump with --encoding: the file's words converted from the encoding it
// records into the one asked for, and its bytes as they stand without it.
#include <gtest/gtest.h>

#include "base/utf8.h"
#include "utilrun.h"

namespace {

// An 8-bit language in ISO-8859-2, which records its encoding as string type 0,
// with góra, whose -ł form needs a letter of the code page beyond ASCII.
const char LATIN2AFFIX[] =
    "defstringtype \"ISO-8859-2\" \".txt\"\n"
    "wordchars [a-z] [A-Z]\n"
    "wordchars \xb3 \xa3\n"
    "wordchars \xf3 \xd3\n"
    "suffixes\n"
    "flag S:\n"
    "    > \xb3\n";
const char LATIN2DICTIONARY[] = "g\xf3ra/S\n";

// A UTF-8 language that records none: ó is a string character.
const char UTF8AFFIX[] =
    "wordchars [a-z] [A-Z]\n"
    "stringchar \"\xc3\xb3\" \"\xc3\x93\"\n"
    "suffixes\n"
    "flag S:\n"
    "    > S\n";
const char UTF8DICTIONARY[] = "g\xc3\xb3ra/S\n";

struct encodingcase {
    const char* name;
    bool latin2;                    // else the UTF-8 language
    std::vector<std::string> args;  // before the file
    const char* out;
    int status;
};

class OutputEncoding : public ::testing::TestWithParam<encodingcase> {};

TEST_P(OutputEncoding, ConvertsTheFilesWords) {
    const encodingcase& c = GetParam();
    static CompiledLanguage latin2(LATIN2AFFIX, LATIN2DICTIONARY);
    static CompiledLanguage utf8(UTF8AFFIX, UTF8DICTIONARY);
    std::vector<std::string> args = c.args;
    args.push_back("lang.hash");
    RunResult r = (c.latin2 ? latin2 : utf8).util(args);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err.empty(), c.status == 0) << r.err;
    if (c.status == 0 && std::string(c.out).find('\xb3') == std::string::npos) {
        EXPECT_TRUE(tabulon::validutf8(r.out));
    }
}

std::string name(const ::testing::TestParamInfo<encodingcase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, OutputEncoding,
    ::testing::Values(
        // Without --encoding the bytes stand as the file holds them.
        encodingcase{"ExpandKeepsTheBytes", true, {"expand"}, "g\xf3ra\ng\xf3ra\xb3\n", 0},
        encodingcase{
            "ExpandIntoUtf8", true, {"expand", "--encoding", "UTF-8"}, "g\xc3\xb3ra\ng\xc3\xb3ra\xc5\x82\n", 0},
        encodingcase{"ExpandDerivationIntoUtf8",
                     true,
                     {"expand", "--derivation", "--encoding", "utf8"},
                     "g\xc3\xb3ra\troot g\xc3\xb3ra\ng\xc3\xb3ra\xc5\x82\troot g\xc3\xb3ra, suffix S (\xc5\x81)\n",
                     0},
        encodingcase{"DumpWordsIntoUtf8", true, {"dump", "--words", "--encoding", "UTF-8"}, "g\xc3\xb3ra/S\n", 0},
        // A file that records no encoding is taken to be in the one asked for.
        encodingcase{"ExpandUtf8AsUtf8", false, {"expand", "--encoding", "UTF-8"}, "g\xc3\xb3ra\ng\xc3\xb3ras\n", 0},
        encodingcase{
            "DumpUnrecordedAsLatin2", false, {"dump", "--words", "--encoding", "ISO-8859-2"}, "g\xc3\xb3ra/S\n", 0},
        // A character the encoding asked for lacks fails, printing none of it.
        encodingcase{"ExpandIntoAscii", true, {"expand", "--encoding", "ASCII"}, "", 2},
        encodingcase{"DumpIntoAscii", true, {"dump", "--words", "--encoding", "ASCII"}, "", 2},
        encodingcase{"UnknownEncoding", true, {"expand", "--encoding", "NO-SUCH-ENCODING"}, "", 2},
        encodingcase{"DumpJsonOnlyInUtf8", true, {"dump", "--json", "--encoding", "ISO-8859-2"}, "", 2}),
    name);

TEST(OutputEncoding, DumpJsonConvertsEveryStringOfTheFile) {
    CompiledLanguage latin2(LATIN2AFFIX, LATIN2DICTIONARY);
    RunResult r = latin2.util({"dump", "--json", "--encoding", "UTF-8", "lang.hash"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(tabulon::validutf8(r.out));
    // The word, its group's spelling, the letters and the rule's add string.
    for (const char* s : {"\"g\xc3\xb3ra\"", "\"G\xc3\x93RA\"", "\"\xc5\x82\"", "\"\xc5\x81\"", "\"ISO-8859-2\""})
        EXPECT_NE(r.out.find(s), std::string::npos) << s;
    // Without it, JSON reads the bytes as Latin-1: valid, but other letters.
    RunResult raw = latin2.util({"dump", "--json", "--words", "lang.hash"});
    EXPECT_NE(raw.out.find("\"g\xc3\xb3ra\""), std::string::npos);
    EXPECT_EQ(raw.out.find("\"\xc5\x82\""), std::string::npos);
}

}  // namespace

// JSON output is valid UTF-8 whatever bytes the input holds: a valid sequence is
// kept, every other byte above 127 becomes the Latin-1 character of its value.
#include <gtest/gtest.h>

#include "base/utf8.h"
#include "utilrun.h"

using tabulon::validutf8;

namespace {

struct bytescase {
    const char* name;
    std::string word;
    std::string json;  // how the word is quoted
};

class JsonBytes : public ::testing::TestWithParam<bytescase> {};

TEST_P(JsonBytes, CheckAndLintWriteValidUtf8) {
    static CompiledLanguage lang(std::string(LETTERS) + "suffixes\nflag S:\n    > S\n", "walk\n");
    const bytescase& c = GetParam();
    RunResult r = lang.util({"check", "--json", "lang.hash", c.word});
    EXPECT_TRUE(validutf8(r.out)) << r.out;
    EXPECT_NE(r.out.find("\"word\": \"" + c.json + "\""), std::string::npos) << r.out;
    lang.dir().write("bytes.dict", "walk\n" + c.word + "\n");
    r = lang.util({"lint", "--json", "lang.aff", "bytes.dict"});
    EXPECT_TRUE(validutf8(r.out)) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Bytes, JsonBytes,
                         ::testing::Values(bytescase{"valid_two_bytes", "caf\xc3\xa9", "caf\xc3\xa9"},
                                           bytescase{"valid_four_bytes", "x\xf0\x9f\x98\x80", "x\xf0\x9f\x98\x80"},
                                           // F5 to FF lead no sequence: each byte stands for itself.
                                           bytescase{"lead_byte_f7", "x\xf7\xab\x92", "x\xc3\xb7\xc2\xab\xc2\x92"},
                                           bytescase{"lead_byte_ff", "\xff\xbf\xbf", "\xc3\xbf\xc2\xbf\xc2\xbf"},
                                           bytescase{"overlong", "\xc0\xaf", "\xc3\x80\xc2\xaf"},
                                           bytescase{"surrogate", "\xed\xa0\x80", "\xc3\xad\xc2\xa0\xc2\x80"},
                                           bytescase{"past_10ffff", "\xf4\x90\x80\x80",
                                                     "\xc3\xb4\xc2\x90\xc2\x80\xc2\x80"},
                                           bytescase{"cut_short", "x\xe2\x82", "x\xc3\xa2\xc2\x82"}),
                         [](const ::testing::TestParamInfo<bytescase>& info) { return info.param.name; });

}  // namespace

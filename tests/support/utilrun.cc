/*
 * Supplies affix text for the tests and runs the two programs on it. CompiledLanguage first builds
 * a hash file with tabulon, then its util method runs tabulon-util in the same directory, where
 * the files can be named without a path.
 */
#include "utilrun.h"

#include <gtest/gtest.h>

const char LETTERS[] = "wordchars [a-z] [A-Z]\n";

// more goes in unchanged, so it must be empty or end with a line feed. The escapes leave two
// backslashes before 'e in the affix text.
std::string texlanguage(const std::string& more) {
    return "defstringtype \"list\" \".txt\"\n"
           "wordchars [a-z] [A-Z]\n"
           "stringchar \"é\" \"É\"\n" +
           more +
           "altstringtype \"tex\" \".tex\"\n"
           "altstringchar \"\\\\'e\" \"é\"\n"
           "altstringchar \"\\\\'E\" \"É\"\n";
}

const char PREFIXES_UR[] =
    "flag *U:\n"
    "    > UN\n"
    "flag R:\n"
    "    > RE\n";

// FLY becomes FLIES and CAT becomes CATS; DAY meets neither condition, as a vowel stands before
// its Y.
const char SUFFIXES_S[] =
    "flag *S:\n"
    "    [^AEIOU] Y > -Y,IES\n"
    "    [^Y] > S\n";

const char SUFFIXES_DM[] =
    "flag *D:\n"
    "    E > D\n"
    "    [^E] > ED\n"
    "flag M:\n"
    "    > 'S\n";

std::string exampleaffix() {
    return readfile(std::string(TABULON_SOURCE_DIR) + "/examples/english.aff");
}

std::string exampledictionary() {
    return readfile(std::string(TABULON_SOURCE_DIR) + "/examples/english.med");
}

RunResult runutil(const std::string& cwd, const std::vector<std::string>& args, const std::string& input) {
    RunOptions o;
    o.input = input;
    return runprogram(UTIL_BINARY, cwd, args, o);
}

RunResult runtabulon(const std::string& cwd, const std::string& dictionary, const std::string& affix,
                     const std::string& hash) {
    return runtabulon(cwd, {"-s", dictionary, affix, hash});
}

CompiledLanguage::CompiledLanguage(const std::string& affix, const std::string& dictionary) {
    dir_.write("lang.aff", affix);
    dir_.write("lang.dict", dictionary);
    RunResult r = runtabulon(dir_.path(), "lang.dict", "lang.aff", "lang.hash");
    EXPECT_EQ(r.status, 0) << r.err;
    // Output on standard error fails the test too, even when the exit status is 0.
    EXPECT_EQ(r.err, "");
}

RunResult CompiledLanguage::util(const std::vector<std::string>& args, const std::string& input) const {
    return runutil(dir_.path(), args, input);
}

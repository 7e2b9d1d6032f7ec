// dump, through the binary: what it prints of a small file, and that its header
// statements and rules, put back into an affix file, compile into the same tables.
#include <gtest/gtest.h>

#include "hashdump.h"
#include "utilrun.h"

namespace {

// Compiles small languages and checks what the dump command prints of the resulting hash file. The
// first tests compare the rules, words, header and statistics parts one at a time, then the whole
// dump against its parts and the JSON form against a full text. The round trip goes further: it
// writes the dumped header and rules to a new affix file, compiles that with the same dictionary
// and compares the two hash files. The plain text tests and one round trip share this affix text.
const std::string SMALL = std::string(LETTERS) + "boundarychars \"-\"\nprefixes\nflag *U:\n    > UN\nsuffixes\n" +
                          SUFFIXES_S + "flag M:\n    > 'S\n";

TEST(Dump, PrintsTheRulesInTheAffixFileLanguage) {
    CompiledLanguage lang(SMALL, "city/SU\n");
    RunResult r = lang.util({"dump", "--rules", "lang.hash"});
    // The text is compared whole, so blank lines and the order of tables, flags and rules count
    // too. The star of "flag *U" must survive and M must not gain one; a rule without conditions
    // prints nothing before its ">".
    EXPECT_EQ(r.out,
              "prefixes\n"
              "\n"
              "flag *U:\n"
              "    > UN\n"
              "\n"
              "suffixes\n"
              "\n"
              "flag *S:\n"
              "    [^Y] > S\n"
              "    [^AEIOU] Y > -Y,IES\n"
              "\n"
              "flag M:\n"
              "    > 'S\n");
    EXPECT_EQ(r.status, 0);
}

TEST(Dump, PrintsGroupsAsDictionaryLinesWithTheirHeadsMarked) {
    CompiledLanguage lang(SMALL, "Hello/S\nhello/U\nMcDonald/M\ncity\nNASA\n");
    RunResult r = lang.util({"dump", "--words", "lang.hash"});
    std::vector<std::string> got = lines(r.out);
    // Sorting keeps the comparison independent of the order in which groups are printed. HELLO/SU
    // joins the flags of Hello/S and hello/U, and McDonald gets a head although it is the one
    // variant of its group, while city and NASA stand without one. Since sorting hides the order
    // inside a group, the unsorted output is searched below.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"HELLO/SU\t(head)", "Hello/S", "MCDONALD/M\t(head)", "McDonald/M", "NASA",
                                             "city", "hello/U"}));
    // A group's members follow its head, the newest variant first.
    std::string out = r.out;
    EXPECT_NE(out.find("HELLO/SU\t(head)\nhello/U\nHello/S\n"), std::string::npos) << out;
}

TEST(Dump, PrintsTheSettingsAndCharactersAsCommentsBeforeTheStatements) {
    CompiledLanguage lang(SMALL, "city\n");
    std::vector<std::string> got = lines(lang.util({"dump", "--header", "lang.hash"}).out);
    // Looks for a whole line at any position, so these checks do not fix the order of the header's
    // lines.
    auto has = [&](const std::string& line) { return std::find(got.begin(), got.end(), line) != got.end(); };
    EXPECT_TRUE(has("#   97 \"a\" upper \"A\" lower \"a\" rank 2 word lower"));
    // The hyphen's rank 53 follows the 52 letters of a-z and A-Z.
    EXPECT_TRUE(has("#   45 \"-\" upper \"-\" lower \"-\" rank 53 boundary"));
    // The doubled backslashes stand for single ones in the output: the dump writes range ends as
    // hex escapes, \x61 to \x7a for a to z and \x41 to \x5a for A to Z.
    EXPECT_TRUE(has("wordchars [\\x61-\\x7a] [\\x41-\\x5a]"));
    EXPECT_TRUE(has("boundarychars \"-\""));
    EXPECT_TRUE(has("flagmarker \"/\""));
}

TEST(Dump, CountsChainLengths) {
    CompiledLanguage lang(SMALL, "city\ncat\ndog\n");
    RunResult r = lang.util({"dump", "--stats", "lang.hash"});
    std::vector<std::string> got = lines(r.out);
    // Stops the test before the indexing below could run past a short output. The fifth line must
    // exist, but its text is not compared, so the chain lengths themselves are not pinned here.
    ASSERT_GE(got.size(), 5u);
    EXPECT_EQ(got[0], "slots 3");
    EXPECT_EQ(got[1], "used 3");
    EXPECT_EQ(got[2], "groups 3");
    // Three lowercase words with different spellings make three groups of one entry, and none of
    // them needs a head.
    EXPECT_EQ(got[3], "heads 0");
}

TEST(Dump, GivesAllPartsWithoutAPartOption) {
    CompiledLanguage lang(SMALL, "city\n");
    std::string all = lang.util({"dump", "lang.hash"}).out;
    std::string parts;
    // The order of this list is the order the full dump must have, with one blank line between
    // parts and none before the first. A new part in the default dump has to be added here at its
    // place.
    for (const char* part : {"--header", "--rules", "--words", "--stats"})
        parts += (parts.empty() ? "" : "\n") + lang.util({"dump", part, "lang.hash"}).out;
    EXPECT_EQ(all, parts);
}

TEST(DumpJson, HasTheDocumentedShape) {
    // Ab leaves no entry of its own beside ab/S, hence one used slot, one group and no head in the
    // expected text. Hello/S and hello/U in the words test stay separate, each having a flag the
    // other lacks.
    CompiledLanguage lang("wordchars [a-b] [A-B]\nsuffixes\nflag *S:\n    A > S\n", "ab/S\nAb\n");
    RunResult r = lang.util({"dump", "--json", "--rules", "--words", "--stats", "lang.hash"});
    // Comparing the whole text pins key order, indentation and the empty list written as []. The
    // star in "flag *S" appears as "cross": true, and a rule that strips nothing has an empty
    // "strip". No header key appears because --header was not asked for. The slot numbers depend
    // on how words are hashed and the table is sized, so a change there alters this text.
    EXPECT_EQ(r.out,
              "{\n"
              "  \"prefixes\": [],\n"
              "  \"suffixes\": [\n"
              "    {\n"
              "      \"flag\": \"S\",\n"
              "      \"cross\": true,\n"
              "      \"conditions\": [\n"
              "        \"A\"\n"
              "      ],\n"
              "      \"strip\": \"\",\n"
              "      \"add\": \"S\"\n"
              "    }\n"
              "  ],\n"
              "  \"groups\": [\n"
              "    {\n"
              "      \"spelling\": \"AB\",\n"
              "      \"entries\": [\n"
              "        {\n"
              "          \"slot\": 2,\n"
              "          \"word\": \"ab\",\n"
              "          \"class\": \"lower\",\n"
              "          \"flags\": \"S\",\n"
              "          \"head\": false\n"
              "        }\n"
              "      ]\n"
              "    }\n"
              "  ],\n"
              "  \"stats\": {\n"
              "    \"slots\": 3,\n"
              "    \"used\": 1,\n"
              "    \"groups\": 1,\n"
              "    \"heads\": 0,\n"
              "    \"chains\": 1,\n"
              "    \"chainlengths\": [\n"
              "      {\n"
              "        \"length\": 1,\n"
              "        \"chains\": 1\n"
              "      }\n"
              "    ]\n"
              "  }\n"
              "}\n");
}

// Header statements and rules that a dump must give back: options away from
// their defaults, a letter ranked twice, string characters alone and paired,
// alternate spellings, boundary characters, 8-bit letters, strings that need
// quotes, rules with equal add strings under two flags (their order must
// survive the stable sort), a strip-only rule, "." conditions, a flag that
// needs quotes.
const char TRICKY[] =
    "nroffchars \"(),\\\\*\"\n"
    "texchars \"()[]{}<>\\\\$*.#\"\n"
    "compoundwords on\n"
    "allaffixes on\n"
    "flagmarker \"#\"\n"
    "defstringtype \"plain\" \".txt\" \".text\"\n"
    "wordchars [a-z] [A-Z]\n"
    "wordchars [a-c]\n"
    "stringchar \"ß\"\n"
    "stringchar \"é\" \"É\"\n"
    "stringchar \"ij\" \"IJ\"\n"
    "boundarychars [-.]\n"
    "wordchars [\\xe0-\\xe2] [\\xc0-\\xc2]\n"
    "wordchars '\n"
    "altstringtype \"tex\" \".tex\" \".ltx\"\n"
    "altstringchar \"\\\\ss\" \"ß\"\n"
    "altstringchar \"\\\\'e\" \"é\"\n"
    "altstringchar \"\\\\'E\" \"É\"\n"
    "prefixes\n"
    "flag *U:\n"
    "    > UN\n"
    "flag Q:\n"
    "    . > \"Q,Q\"\n"
    "flag *V:\n"
    "    [^AEIOU] > -C,DE\n"
    "suffixes\n"
    "flag *S:\n"
    "    [^AEIOU] Y > -Y,IES\n"
    "    [^Y] > S\n"
    "flag T:\n"
    "    > S\n"
    "    . > -E,-\n"
    "    é > \"\"\n"
    "    . Y [ij] > ON\n"
    "flag W:\n"
    "    [\\xe0-\\xe2] > Z\n"
    "    ij > -IJ,Y\n"
    "flag \"-\":\n"
    "    [^-] > \"DASH-\"\n";

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The dictionary must use the flag marker its affix text sets: "city#S" goes with
// flagmarker "#".
struct roundtrip {
    const char* name;
    std::string affix;
    std::string dictionary;
};

class DumpRoundTrip : public ::testing::TestWithParam<roundtrip> {};

TEST_P(DumpRoundTrip, HeaderAndRulesCompileIntoTheSameTables) {
    CompiledLanguage lang(GetParam().affix, GetParam().dictionary);
    RunResult header = lang.util({"dump", "--header", "lang.hash"});
    RunResult rules = lang.util({"dump", "--rules", "lang.hash"});
    ASSERT_EQ(header.status, 0);
    ASSERT_EQ(rules.status, 0);
    // The header goes first because its statements define the characters and the flag marker that
    // the rules and dictionary rely on. The file is put beside lang.dict, so the same dictionary
    // is used again, and the new names leave lang.hash intact for the comparison.
    lang.dir().write("again.aff", header.out + "\n" + rules.out);
    RunResult build = runtabulon(lang.dir().path(), "lang.dict", "again.aff", "again.hash");
    EXPECT_EQ(build.status, 0);
    // A complaint from the compiler fails the test even when the build ends with status 0; the
    // dumped text is shown to find the line it means.
    EXPECT_EQ(build.err, "") << header.out << rules.out;
    // Both files are read through dumphashfile and not through a second run of dump, since two
    // dumps could agree while leaving out the same thing.
    hashdump before = dumphashfile(readfile(lang.hashfile()));
    hashdump after = dumphashfile(readfile(lang.dir().file("again.hash")));
    EXPECT_EQ(after.problems, std::vector<std::string>{});
    EXPECT_EQ(after.text, before.text) << header.out << rules.out;
}

// The last argument turns each case's name into the test's suffix, so a failure shows "tricky" and
// not an index.
INSTANTIATE_TEST_SUITE_P(Languages, DumpRoundTrip,
                         ::testing::Values(roundtrip{"example", exampleaffix(), exampledictionary()},
                                           roundtrip{"tricky", TRICKY, "city#S\ncite#VU\nijs\ncafé#S\nàb#W\n"},
                                           roundtrip{"small", SMALL, "city\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

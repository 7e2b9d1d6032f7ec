// What the import carries over, feature by feature: the dictionary lines it writes, what the
// affix file says, what the report counts; and that the compiler builds every result without a
// message.
#include <gtest/gtest.h>

#include <cctype>

#include "import/unicode.h"
#include "importfixture.h"

using namespace tabulon;

using namespace importtest;

namespace {

// One row of the table that three tests share, so a new row is also compiled and expanded, not
// just matched against texts. The dictionary lines are compared as a whole set: an extra line
// fails like a missing one, while order and repeats go unseen. The two lists of texts are looked
// up as substrings, and an empty list checks nothing.
struct FeatureCase {
    const char* name;
    std::string aff;
    std::string dic;
    std::set<std::string> dict;          // the dictionary lines, exactly
    std::vector<std::string> affhas;     // texts the affix file holds
    std::vector<std::string> reporthas;  // texts the report holds
};

// An ASCII word in capitals.
std::string upper(std::string w) {
    // toupper is defined only for values that fit an unsigned char (or EOF), so the cast is needed
    // for bytes such as \xc3, which are negative where char is signed. In the default "C" locale
    // such bytes come back unchanged, so letters beyond ASCII keep their case.
    for (char& ch : w)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return w;
}

// Expects text to hold each of has and none of hasnot.
void expecttexts(const std::string& text, const std::vector<std::string>& has,
                 const std::vector<std::string>& hasnot = {}) {
    // EXPECT rather than ASSERT, so one run names each text that fails. An empty string in the
    // first list would pass whatever the text is, and one in the second would fail whatever the
    // text is.
    for (const std::string& s : has)
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    for (const std::string& s : hasnot)
        EXPECT_EQ(text.find(s), std::string::npos) << s << "\n" << text;
}

// The table is built on the first call and lives until the program ends, so callers can loop over
// the reference without copying it.
const std::vector<FeatureCase>& featurecases() {
    // In the first row, city ends in t and y, so [^aeiou]y matches, y is stripped and ies added:
    // cities. In day an a stands before the y, so the other rule adds s: days. When adding bytes
    // as \x escapes, note that an escape takes in as many hex digits as follow it; a letter from a
    // to f right after one needs a split literal.
    static const std::vector<FeatureCase> cases = {
        {"strip_and_conditions",
         "SET UTF-8\nSFX S Y 2\nSFX S y ies [^aeiou]y\nSFX S 0 s [aeiou]y\n",
         "2\ncity/S\nday/S\n",
         {"city/S", "day/S"},
         {"flag *S:", "[^aeiou] y > -y,ies", "[aeiou] y > s", "wordchars [a-z] [A-Z]"},
         {"rules: 2 of 2 (2 suffixes)", "S -> S: suffix *, 2 of 2 rules, 2 lines"}},
        {"prefix_without_cross_product",
         "SET UTF-8\nPFX P N 1\nPFX P 0 re .\n",
         "1\ndo/P\n",
         {"do/P"},
         {"prefixes", "flag P:", "> re"},
         {"P -> P: prefix, 1 of 1 rule, 1 line"}},
        {"condition_longer_than_strip",
         "SET UTF-8\nSFX G Y 1\nSFX G e ing [^e]e\n",
         "2\nbake/G\nfree/G\n",
         // G never applies to free (its condition wants no e before the e), so it is left off.
         {"bake/G", "free"},
         {"[^e] e > -e,ing"},
         {}},
        {"continuation_becomes_a_line",
         "SET UTF-8\nSFX A Y 1\nSFX A 0 s/B .\nSFX B Y 1\nSFX B 0 x .\n",
         "1\nwork/A\n",
         {"work/A", "works/B"},
         {"flag *A:", "flag *B:"},
         {"1 root with its flags, 1 affixed form with continuation flags"}},
        {"one_flag_for_a_prefix_and_a_suffix",
         "SET UTF-8\nPFX K Y 1\nPFX K 0 re .\nSFX K Y 1\nSFX K 0 ai [^u]\nSFX L Y 1\nSFX L 0 s .\nPFX M N 1\nPFX M 0 "
         "un .\n",
         "2\ncircul/K\ndo/LM\n",
         {"circul/K", "do/LM"},
         {"prefixes\n\nflag *K:    # K\n    > re\n", "suffixes\n\nflag *K:    # K\n    [^u] > ai\n"},
         {"K -> K: prefix *", "K -> K: suffix *"}},
        {"prefix_on_two_suffixes",
         "SET UTF-8\nPFX P Y 1\nPFX P 0 re .\nSFX A Y 1\nSFX A 0 s/BC .\nSFX B Y 1\nSFX B 0 x .\nSFX C N 1\nSFX C 0 y "
         ".\n",
         "1\nwork/AP\n",
         {"work/AP", "works/BCP"},
         {},
         {}},
        {"needaffix_root_is_no_word",
         "SET UTF-8\nNEEDAFFIX X\nSFX A Y 2\nSFX A 0 s .\nSFX A 0 ed .\n",
         "1\nfoo/AX\n",
         {"foos", "fooed"},
         {},
         {"NEEDAFFIX"}},
        {"forbidden_word_left_out",
         "SET UTF-8\nFORBIDDENWORD !\nSFX S Y 1\nSFX S 0 s .\n",
         "3\nbar/S\nbars/!\ncat/S\n",
         {"bar", "cat/S"},
         {},
         {"FORBIDDENWORD: 1 entry left out"}},
        {"circumfix_only_with_both",
         "SET UTF-8\nCIRCUMFIX X\nPFX C Y 1\nPFX C 0 ge/X .\nSFX D Y 2\nSFX D 0 t/X .\nSFX D 0 en .\n",
         "1\nmach/CD\n",
         {"mach/D", "gemacht", "gemach"},  // like Hunspell, the prefix alone too
         {},
         {"rules: 2 CIRCUMFIX"}},
        {"circumfix_with_a_second_suffix",
         "SET UTF-8\nCIRCUMFIX X\nPFX K Y 1\nPFX K 0 ke/X .\nSFX A Y 1\nSFX A 0 an/XL .\nSFX L Y 1\nSFX L 0 lah .\n",
         "1\nbebas/AK\n",
         {"bebas", "kebebas", "kebebasan", "kebebasanlah"},
         {},
         {}},
        {"long_flags_and_aliases",
         "SET UTF-8\nFLAG long\nAF 1\nAF AaBb\nSFX Aa Y 1\nSFX Aa 0 s .\nPFX Bb Y 1\nPFX Bb 0 un .\n",
         "1\ndo/1\n",
         {"do/AB"},
         {"flag *A:    # Aa", "flag *B:    # Bb"},
         {"Aa -> A: suffix *", "Bb -> B: prefix *", "1 AF alias resolved"}},
        {"numeric_flags",
         "SET UTF-8\nFLAG num\nSFX 101 Y 1\nSFX 101 0 s .\nSFX 7 N 1\nSFX 7 0 ly .\n",
         "2\ncat/101\nquick/7,101\n",
         {"cat/A", "quick/AB"},
         {"flag *A:    # 101", "flag B:    # 7"},
         {"101 -> A", "7 -> B"}},
        {"affix_with_capitals_gets_lines",
         "SET UTF-8\nPFX T Y 2\nPFX T 0 l' [aeiou]\nPFX T a l'A a\n",
         "1\namico/T\n",
         {"amico/T", "l'Amico"},
         {"> l'"},
         {"rules: 1 add capitals"}},
        {"case_sensitive_condition",
         "SET UTF-8\nSFX R Y 1\nSFX R 0 s a\n",
         "2\nALPHA/R\nalpha/R\n",
         // R's condition fails on ALPHA; alpha/R gives ALPHA as its capitals, so that line goes.
         {"alpha/R"},
         {},
         {"their forms written as words instead: once (R 1)"}},
        {"eight_bit_stays_eight_bit",
         "SET ISO8859-1\nSFX S Y 1\nSFX S 0 s .\n",
         "1\ncaf\xe9/S\n",
         {"caf\xe9/S"},
         {"wordchars \xe9 \xc9", "# Encoding: ISO-8859-1\n", "\ndefstringtype \"ISO-8859-1\" \".txt\"\nwordchars"},
         {"encoding: ISO8859-1, kept as 8-bit ISO-8859-1", "encoding recorded as string type ISO-8859-1"}},
        {"utf8_letters_become_string_characters",
         "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n",
         "1\ncaf\xc3\xa9/S\n",
         {"caf\xc3\xa9/S"},
         {"stringchar \xc3\xa9 \xc3\x89"},
         {"as 2 string characters in UTF-8"}},
        {"turkic_pairs_convert_to_eight_bit",
         "SET UTF-8\nLANG tr_TR\nSFX S Y 1\nSFX S 0 ler .\n",
         "2\nk\xc4\xb1z/S\n\xc4\xb0stanbul\n",
         {"k\xfdz/S", "\xddstanbul"},
         {"wordchars i \xdd", "wordchars \xfd I", "defstringtype \"ISO-8859-9\" \".txt\""},
         {"converted from UTF-8 to ISO-8859-9, which holds every letter used: in UTF-8 \xc4\xb1 would pair with the "
          "ASCII letter I, and a string character pairs only with another",
          "encoding recorded as string type ISO-8859-9"}},
        // A dictionary's own break points ride on string type 0, which names
        // UTF-8 only for them; the code page's name holds them as well.
        {"own_break_points_are_recorded",
         "SET UTF-8\nBREAK 2\nBREAK -\nBREAK .\n",
         "1\nhaus\n",
         {"haus"},
         {"\ndefstringtype \"UTF-8\" \".txt\" \"break:-/\" \"break:./\"\nwordchars"},
         {"break points: - . (BREAK), recorded as suffixes of string type 0"}},
        {"no_break_points_are_recorded",
         "SET ISO8859-1\nBREAK 0\n",
         "1\nhaus\n",
         {"haus"},
         {"\ndefstringtype \"ISO-8859-1\" \".txt\" \"break:/\"\nwordchars"},
         {"break points: none (BREAK 0)"}},
        {"words_with_a_slash_change_the_marker",
         "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n",
         "2\na\\/b/S\nc/S\n",
         {"a/b|S", "c|S"},
         {"flagmarker \"|\""},
         {"flag marker: |"}},
        {"too_many_conditions_expanded",
         "SET UTF-8\nSFX L Y 1\nSFX L 0 s abcdefghi\n",
         "1\nabcdefghi/L\n",
         {"abcdefghi", "abcdefghis"},
         {},
         {"rules: 1 more than 8 conditions"}},
        {"lines_without_a_word",
         "SET UTF-8\n",
         "4\n/ a comment, as Hunspell reads it\n\tanother\n\nword\n",
         {"word"},
         {},
         {"dictionary: 1 entry -> 1 line"}},
        {"wordchars_are_word_characters",
         "SET UTF-8\nWORDCHARS 0123456789\n",
         "1\nword\n",
         {"word"},
         {"wordchars [0-9]\n"},
         {"WORDCHARS: 0 1 2 3 4 5 6 7 8 9"}},
        {"respelled_by_class_and_no_rules",
         "SET UTF-8\n",
         "2\n'Tis\nword\n",
         {"'Tis", "word"},
         {"suffixes", "# No dictionary line carries this flag"},
         {"capitalization class stands for another spelling: 1 ('Tis)"}},
        {"not_used_and_not_carried_are_counted",
         "SET UTF-8\nTRY abc\nREP 2\nREP a b\nREP c d\nKEY qwe\nICONV 1\nICONV a b\nCOMPOUNDFLAG Z\nONLYINCOMPOUND O\n"
         "SFX S Y 1\nSFX S 0 s . is:plural\n",
         "3\nfoo/SZ po:noun\nbar/O\nbaz\tst:baz\n",
         {"baz", "foo/ABSZ"},
         {"compoundwords on", "\"compound begin=Z middle=A end=B min=3\""},
         {"suggestion data: KEY (1 line), REP (3 lines), TRY (1 line)", "input and output conversion: ICONV (2 lines)",
          "morphology: fields on 2 dictionary lines and 1 rule",
          "ONLYINCOMPOUND: 1 entry left out (no compound flag lets it stand in a compound)",
          "compounding: compound words on, each part of at least 3 characters"}},
    };
    return cases;
}

// Matches the three outputs of one import against its row: the dictionary as an exact set, the
// affix file and the report by the texts they must hold. Words derived from those lines are
// compared in LinesDeriveTheWordsOfTheEntries, so a row here needs no word list.
TEST(Features, CarriedAsTheTableSays) {
    for (const FeatureCase& c : featurecases()) {
        SCOPED_TRACE(c.name);
        auto r = importok(c.aff, c.dic);
        EXPECT_EQ(dictset(r), c.dict) << r.dictionary;
        expecttexts(r.affixfile, c.affhas);
        expecttexts(r.report, c.reporthas);
    }
}

// Pins the wording of the report: singular and plural forms, and that a part with nothing to count
// is absent instead of showing a zero. The " 0 " in the unwanted texts has a blank on both sides,
// so a count such as 10 does not trip it.
TEST(Features, ReportCountsReadAsCountsAndEmptyPartsAreLeftOut) {
    struct ReportCase {
        const char* name;
        std::string aff, dic;
        // The wanted texts are sought in the full report, the unwanted ones in the report without
        // its quoted rules.
        std::vector<std::string> has, hasnot;
    };
    // In single_forms, 2 entries give 4 lines: mach/D and cat with their flags, and gemacht and
    // gemach as single forms, both from mach. In the last row 1 + 7 + 1 = 9 rules are read and one
    // is carried: R strips and adds nothing, and Q is on no dictionary line. Five of Q's seven
    // rules are quoted, hence "and 2 more". The quotes count lines from the top of the affix text,
    // headers included, so inserting a line there shifts the expected numbers.
    const ReportCase cases[] = {
        {"one_of_each",
         "SET UTF-8\nPFX P Y 1\nPFX P 0 re .\nSFX S Y 1\nSFX S 0 s/T .\nSFX T Y 1\nSFX T 0 x .\n",
         "1\nwork/PS\n",
         {"rules: 3 of 3 (1 prefix, 2 suffixes)\n",
          "dictionary: 1 entry -> 2 lines: 1 root with its flags, 1 affixed form with continuation flags; every entry "
          "proven by "
          "its rules alone\n",
          "S -> S: suffix *, 1 of 1 rule, 1 line\n", "T -> T: suffix *, 1 of 1 rule, 1 line\n"},
         {" 0 ", "1 roots", "1 lines", "Not used:", "string character", "repeats dropped"}},
        {"single_forms",
         "SET UTF-8\nCIRCUMFIX X\nPFX C Y 1\nPFX C 0 ge/X .\nSFX D Y 2\nSFX D 0 t/X .\nSFX D 0 en .\n",
         "2\nmach/CD\ncat\n",
         {"dictionary: 2 entries -> 4 lines: 2 roots with their flags, 2 single forms from 1 entry; 1 entry proven by "
          "its rules "
          "alone, the others by their forms\n"},
         {" 0 ", "repeat"}},
        {"repeats",
         "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n",
         "3\ncat/S\ncat/S\ndog\n",
         {"dictionary: 3 entries -> 2 lines: 3 roots with their flags, 1 repeat dropped; every entry proven by its "
          "rules alone\n"},
         {" 0 "}},
        {"no_flags",
         "SET UTF-8\nBREAK 0\nTRY ab\n",
         "1\nword\n",
         {"  flags: none on the lines\n", "\nNot used:\n  suggestion data: TRY (1 line)\n",
          "Not carried:\n  nothing\n"},
         {"rules:", "Flag mapping", " 0 "}},
        {"string_characters",
         "SET UTF-8\n",
         "1\ncaf\xc3\xa9\n",
         {"letters beyond ASCII as 2 string characters in UTF-8\n"},
         {"Not used:"}},
        {"rules_not_carried_are_named",
         "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\nSFX Q Y 7\nSFX Q 0 a .\nSFX Q 0 b . po:x\nSFX Q 0 c .\nSFX Q 0 d .\n"
         "SFX Q 0 e .\nSFX Q 0 f .\nSFX Q 0 g .\nSFX R Y 1\nSFX R 0 0 .\n",
         "1\ncat/SR\n",
         {"rules: 1 of 9 (1 suffix)\n",
          "  rules: 1 strip and add nothing (flag R)\n    line 13: SFX R 0 0 .\n",
          "  rules: 7 whose flag is on no dictionary line (flag Q)\n    line 5: SFX Q 0 a .\n"
          "    line 6: SFX Q 0 b .\n    line 7: SFX Q 0 c .\n    line 8: SFX Q 0 d .\n    line 9: SFX Q 0 e .\n"
          "    and 2 more\n"},
         {"po:x"}},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = importok(c.aff, c.dic);
        expecttexts(r.report, c.has);
        // The rules quoted as Hunspell wrote them hold its "0" for an empty string.
        std::string counts;
        // Rebuilds the report without the quoted rules. A rule such as "SFX R 0 0 ." would
        // otherwise match the unwanted " 0 " although it is no count.
        for (const std::string& l : linesof(r.report)) {
            // rfind with position 0 can match at the start of the string and nowhere else, which
            // makes this a test for the prefix.
            if (l.rfind("    line ", 0) != 0)
                counts += l + "\n";
        }
        // Just the unwanted texts are checked here; the wanted ones include quoted rules, which
        // this shortened text no longer has.
        expecttexts(counts, {}, c.hasnot);
    }
}

TEST(Features, LinesOfOneWordDeriveNoMoreTogetherThanApart) {
    // The compiler gives the lines of one word one entry with all their flags; a prefix on one
    // line and a suffix on another would then combine.
    struct SameWordCase {
        const char* name;
        std::string aff, dic;
        // The exact words expected; a cross product that comes from joining lines would show up as
        // an extra word.
        std::set<std::string> words;
        const char* report;  // "" when the lines join as they are
    };
    // In the first row W gives the bare cat with L as a continuation, and cats without it. If cat
    // carried W and L together, the prefix would combine with the suffix as well and add l'cats,
    // which is why that word is absent from the expected set. Joining cat/L and cat/S in the
    // second row would do the same. Two suffix flags without continuations do not combine, so the
    // third row may join and the report stays silent.
    const SameWordCase cases[] = {
        {"prefix_only_on_the_bare_form",
         "SET UTF-8\nPFX L Y 1\nPFX L 0 l' .\nSFX W Y 2\nSFX W 0 0/L .\nSFX W 0 s .\n",
         "1\ncat/W\n",
         {"cat", "cats", "l'cat"},
         "lines of one word, which the compiler joins: 1 word whose flags would derive more together than apart, 1 "
         "single form "
         "written as lines instead"},
        {"two_entries_of_one_word_that_hunspell_keeps_apart",
         "SET UTF-8\nPFX L Y 1\nPFX L 0 l' .\nSFX S Y 1\nSFX S 0 s .\n",
         "2\ncat/L\ncat/S\n",
         {"cat", "cats", "l'cat"},
         "lines of one word, which the compiler joins: 1 word"},
        {"suffixes_alone_join",
         "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\nSFX D Y 1\nSFX D 0 ed .\n",
         "2\nwalk/S\nwalk/D\n",
         {"walk", "walks", "walked"},
         ""},
    };
    for (const SameWordCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = importok(c.aff, c.dic);
        // Both helpers must give exactly the same set, so an unwanted l'cats fails here just as a
        // lost word does.
        EXPECT_EQ(hashwords(r), c.words) << r.dictionary;
        EXPECT_EQ(expandedwords(r), c.words) << r.dictionary;
        // Tests the first character, so "" means that no such line is expected. The other branch
        // then looks for the common beginning of the message, to catch it whatever counts it would
        // carry.
        if (*c.report) {
            EXPECT_NE(r.report.find(c.report), std::string::npos) << r.report;
        } else {
            EXPECT_EQ(r.report.find("lines of one word"), std::string::npos) << r.report;
        }
    }
}

// Checks the limit from both sides: one form too many must fail with the full message, and the
// exact number must pass and still derive the right words.
TEST(Features, KeepingOneWordsLinesApartStaysWithinTheLineLimit) {
    // cat/L + cat/S, ca/L + ca/T and c/L + c/U: each word keeps the prefix line's flags, and the
    // other line's forms become lines: cats three times, which counts once, and seven more of c.
    const std::string aff =
        "SET UTF-8\nPFX L Y 1\nPFX L 0 l' .\nSFX S Y 1\nSFX S 0 s .\nSFX T Y 1\nSFX T 0 ts .\n"
        "SFX U Y 8\nSFX U 0 ats .\nSFX U 0 s .\nSFX U 0 x .\nSFX U 0 y .\nSFX U 0 z .\n"
        "SFX U 0 w .\nSFX U 0 v .\nSFX U 0 q .\n";
    // The form cats arises three ways: cat with S adds s, ca with T adds ts, c with U adds ats.
    // The other seven rules of U give cs, cx, cy, cz, cw, cv and cq, so there are 1 + 7 = 8
    // distinct forms.
    const std::string dic = "6\ncat/L\ncat/S\nca/L\nca/T\nc/L\nc/U\n";
    tabulon::hunspell::ImportLimits limits;
    // One below the 8 distinct forms. Adding or removing a rule of U changes that number, and both
    // limits, the error text and the report text must follow.
    limits.maxlines = 7;
    // The null pointer means no derived forms are asked for; the tests that compare with
    // Hunspell's words pass an ImportForms there instead.
    auto r = tabulon::hunspell::importhunspell(aff, dic, {"t.aff", "t.dic", "o.aff", "o.dict"}, nullptr, limits);
    ASSERT_FALSE(r.ok);
    EXPECT_EQ(
        r.error,
        "cannot be carried: keeping apart the flags of one word's lines, which the compiler would join into cross "
        "products no line derives, writes more than 7 forms as lines of their own");
    // The limit is inclusive: 8 forms pass under a limit of 8. The lines that keep L for cat, ca
    // and c are not counted against it, or the total would be 11.
    limits.maxlines = 8;
    r = tabulon::hunspell::importhunspell(aff, dic, {"t.aff", "t.dic", "o.aff", "o.dict"}, nullptr, limits);
    ASSERT_TRUE(r.ok) << r.error;
    // The prefix appears on the bare words alone: l'c, l'ca and l'cat. Forms such as l'cats or
    // l'cs are missing on purpose, since no single entry carries both the prefix and the suffix.
    const std::set<std::string> words = {"c",  "l'c", "cs", "cx",   "cy",  "cz",    "cw",
                                         "cv", "cq",  "ca", "l'ca", "cat", "l'cat", "cats"};
    EXPECT_EQ(expandedwords(r), words);
    EXPECT_EQ(hashwords(r), words);
    EXPECT_NE(r.report.find("3 words whose flags would derive more together than apart, 8 single forms"),
              std::string::npos)
        << r.report;
}

// Runs the whole table through the compiler, which catches an affix file that holds the expected
// texts but is not accepted as a whole.
TEST(Features, EveryResultBuildsWithoutAMessage) {
    for (const FeatureCase& c : featurecases()) {
        SCOPED_TRACE(c.name);
        expectbuildsilently(importok(c.aff, c.dic));
    }
}

// Compares the two sides as sets after removing two differences that are expected: spellings that
// expand gives by capitalization class, and words in capitals that a lower-case line already
// covers.
TEST(Features, LinesDeriveTheWordsOfTheEntries) {
    // tabulon-util expand gives for the imported files exactly the words that the import finds
    // Hunspell deriving from the entries (the forbidden ones and those left out aside).
    for (const FeatureCase& c : featurecases()) {
        SCOPED_TRACE(c.name);
        tabulon::hunspell::ImportForms forms;
        // The import is called directly because the words it derives from the entries come back
        // through the forms argument, which importok is not given in these tests.
        auto r = tabulon::hunspell::importhunspell(c.aff, c.dic, {"t.aff", "t.dic", "o.aff", "o.dict"}, &forms);
        ASSERT_TRUE(r.ok) << r.error;
        // Copying into sets drops order and repeats, so a word derived by two entries counts once
        // on both sides.
        std::set<std::string> hunspell(forms.hunspell.begin(), forms.hunspell.end()), expanded = expandedwords(r);
        // The looser comparison depends on the report's wording. If that message is reworded, this
        // branch is no longer taken and the 'Tis row compares unequal.
        if (r.report.find("stands for another spelling") != std::string::npos) {
            // expand spells such words by their class ('Tis as 'tis), as the report says.
            auto lower = [](const std::set<std::string>& words) {
                std::set<std::string> out;
                for (std::string w : words) {
                    for (char& ch : w)
                        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                    out.insert(w);
                }
                return out;
            };
            // Both sides must be lowered; lowering one would leave 'Tis facing 'tis.
            hunspell = lower(hunspell);
            expanded = lower(expanded);
        }
        // A word in capitals that another line's word gives in capitals needs no line of its own.
        std::set<std::string> capitals;
        // Holds the capitals of each word that expand gives, as the lookup for the words dropped
        // below.
        for (const std::string& w : expanded)
            capitals.insert(upper(w));
        // Erasing invalidates the iterator, so the loop continues from the one erase returns and
        // advances by itself only when the word stays.
        for (auto it = hunspell.begin(); it != hunspell.end();) {
            // A word goes only if it is in capitals, expand does not list it, and some expanded
            // word gives it in capitals. With ALPHA/R and alpha/R, Hunspell derives ALPHA, alpha
            // and alphas, while the written line alpha/R expands to alpha and alphas. ALPHA meets
            // the three conditions and is dropped, so the sets agree.
            bool given = *it == upper(*it) && !expanded.count(*it) && capitals.count(*it);
            it = given ? hunspell.erase(it) : std::next(it);
        }
        EXPECT_EQ(expanded, hunspell) << r.dictionary;
        // Two empty sets would compare equal above, so this makes sure that the row compared
        // something.
        EXPECT_FALSE(hunspell.empty());
    }
}

TEST(Features, DictionaryLinesOfOneWordStandTogether) {
    // No line of cat stands for another: each is written.
    auto r = importok("SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n", "4\nCat/S\ndog\ncat\ncAT\n");
    // The lines are read in file order here, because the set from dictset would hide the grouping
    // under test.
    auto lines = linesof(r.dictionary);
    // Must stop the test on failure, since lines[3] and the loop below index into the vector.
    ASSERT_EQ(lines.size(), 4u);
    // cAT, Cat and cat sort together, before DOG.
    EXPECT_EQ(lines[3], "dog");
    // The order among the three spellings is left open; what matters is that they come before dog
    // with nothing in between.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(lines[i] == "cAT" || lines[i] == "Cat/S" || lines[i] == "cat") << lines[i];
}

TEST(Features, MoreThanAHundredStringCharactersConvertToAnEightBitEncoding) {
    // Every non-ASCII character of Windows-1252 but the euro sign: 122 string characters would be
    // needed, and Windows-1252 holds them all.
    std::string dic = "200\n";
    // Counts the words as they are added: 95 from the loop below and 7 from the next one make 102.
    // The 200 on the dictionary's first line does not match this, and the import is expected to
    // succeed all the same.
    int n = 0;
    for (char32_t c = 0xA1; c <= 0xFF; ++c) {
        dic += "a" + tabulon::hunspell::encodeutf8(std::u32string(1, c)) + "\n";
        ++n;
    }
    // Windows-1252 places these seven in the range 0x80 to 0x9F, where its bytes differ from the
    // Unicode code points. They therefore test a real conversion, while the letters from 0xA1 to
    // 0xFF keep their numbers.
    for (char32_t c : std::u32string(U"\u0152\u0153\u0160\u0161\u017D\u017E\u0178")) {
        dic += "b" + tabulon::hunspell::encodeutf8(std::u32string(1, c)) + "\n";
        ++n;
    }
    tabulon::hunspell::ImportForms forms;
    auto r = tabulon::hunspell::importhunspell("SET UTF-8\n", dic, {"t.aff", "t.dic", "o.aff", "o.dict"}, &forms);
    ASSERT_TRUE(r.ok) << r.error;
    // The sentence is checked in two pieces, here and below, so that the number of string
    // characters between them is not pinned.
    EXPECT_NE(r.report.find("converted from UTF-8 to CP1252, which holds every letter used: in UTF-8 its letters "
                            "beyond ASCII and their partners would need"),
              std::string::npos)
        << r.report;
    EXPECT_NE(r.report.find("string characters, more than the 100 a language may have\n"), std::string::npos)
        << r.report;
    auto lines = dictset(r);
    // Each of the 102 words must keep a line of its own; a letter that was lost or mapped onto
    // another would make the set smaller.
    EXPECT_EQ(lines.size(), static_cast<size_t>(n));
    // The expected bytes are those of Windows-1252: é keeps its code point 0xE9, while œ (U+0153)
    // becomes 0x9C and Ÿ (U+0178) becomes 0x9F.
    EXPECT_TRUE(lines.count("a\xe9"));  // é
    EXPECT_TRUE(lines.count("b\x9c"));  // œ
    EXPECT_TRUE(lines.count("b\x9f"));  // Ÿ
    EXPECT_NE(r.affixfile.find("wordchars \x9c \x8c"), std::string::npos) << "œ pairs with Œ";
    EXPECT_EQ(expandedwords(r), std::set<std::string>(forms.hunspell.begin(), forms.hunspell.end()));
    expectbuildsilently(r);
}

// P and S together add 12 + 12 = 24 letters, over the 20, while P with T adds 13 and fits. One of
// the two long rules has to go, and its form must still be a word.
TEST(Features, RulesLongerThanTheTotalAffixLengthAreLeftOut) {
    // A prefix and a suffix of 12 letters each pass the compiler's total of 20.
    auto r = importok(
        "SET UTF-8\nPFX P Y 1\nPFX P 0 abcdefghijkl .\nSFX S Y 1\nSFX S 0 mnopqrstuvwx .\nSFX T Y 1\nSFX T 0 s .\n",
        "1\nroot/PST\n");
    EXPECT_NE(r.report.find("longer than the total affix length"), std::string::npos) << r.report;
    auto lines = dictset(r);
    // The form of the rule left out is a line of its own, with the affixes of the other kind that
    // combine with it.
    EXPECT_TRUE(lines.count("rootmnopqrstuvwx/P") || lines.count("abcdefghijklroot/ST")) << r.dictionary;
    // One line for root with its remaining flags and one for the written form.
    EXPECT_EQ(lines.size(), 2u) << r.dictionary;
    expectbuildsilently(r);
}

// Follows break points through the whole chain: import, build of the hash file, and check of a
// text. Reading the affix file alone would not show that the checker applies them.
TEST(Features, BreakPointsReachTheChecker) {
    // The words hunspell -l refuses of the text with each affix file: its own
    // break points, BREAK 0, none given; where a hyphen joins parts hunspell names
    // the refused part (hausx), tabulon the whole word.
    const struct {
        const char* name;
        const char* aff;
        const char* refused;
    } cases[] = {
        {"own", "SET UTF-8\nWORDCHARS -.\nBREAK 2\nBREAK -\nBREAK .\n", "-haus\nhausx-tuer\n"},
        {"none", "SET UTF-8\nBREAK 0\n", "hausx\n"},
        {"default", "SET UTF-8\n", "hausx-tuer\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = importok(c.aff, "2\nhaus\ntuer\n");
        TempDir dir;
        dir.write("t.aff", r.affixfile);
        dir.write("t.dict", r.dictionary);
        // The check below needs t.hash, so a failed build ends the test here. Both programs run in
        // the temporary directory, which is why plain file names are enough.
        ASSERT_EQ(runprogram(TABULON_BINARY, dir.path(), {"-s", "t.dict", "t.aff", "t.hash"}).status, 0);
        RunOptions text;
        text.input = "haus-tuer haus.tuer -haus hausx-tuer\n";
        RunResult check = runprogram(UTIL_BINARY, dir.path(), {"check", "t.hash"}, text);
        std::string words;
        // Takes what follows the last blank of each output line as the refused word. On a line
        // without a blank, rfind returns npos, and adding 1 wraps to 0, so the whole line is
        // taken.
        for (const std::string& l : lines(check.out))
            words += l.substr(l.rfind(' ') + 1) + "\n";
        EXPECT_EQ(words, c.refused) << check.out << check.err;
    }
}

}  // namespace

TEST(Features, RulesThatTabulonReadsAlikeAreWrittenOnce) {
    // Hunspell's two rules differ in their morphology only, which tabulon does not carry.
    auto r = importok("SET UTF-8\nSFX S Y 3\nSFX S 0 s . po:a\nSFX S 0 s . po:b\nSFX S 0 es .\n", "1\ncat/S\n");
    // The line break in the search text ends the match after s, so a rule that adds a longer text
    // beginning with s would not count as this one.
    std::size_t first = r.affixfile.find("> s\n");
    // Must stop the test on failure: with first at npos, first + 1 would wrap to 0 and the next
    // search would start from the beginning again.
    ASSERT_NE(first, std::string::npos) << r.affixfile;
    EXPECT_EQ(r.affixfile.find("> s\n", first + 1), std::string::npos) << r.affixfile;
    EXPECT_NE(r.affixfile.find("> es\n"), std::string::npos) << r.affixfile;
    // The repeat still counts as carried, 3 of 3, although two rules are written, because the
    // written one derives the same word.
    expecttexts(r.report, {"rules: 3 of 3 (3 suffixes); 1 repeat of another rule of the flag not written\n"});
    EXPECT_EQ(expandedwords(r), (std::set<std::string>{"cat", "cats", "cates"}));
}

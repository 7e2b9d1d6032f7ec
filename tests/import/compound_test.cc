// Hunspell's compounding through the import: small fixtures imported, built and checked by
// tabulon-util, each verdict the one that Hunspell 1.7 gives on the same fixture (checked with
// `hunspell -l` when written); the record of the compound letters; the report's line.
#include <gtest/gtest.h>

#include <set>

#include "importfixture.h"
#include "lang/compoundrecord.h"
#include "utilrun.h"

using namespace tabulon;
using namespace importtest;

namespace {

// The import built in a scratch directory, for tabulon-util to run on.
class Built {
public:
    explicit Built(const tabulon::hunspell::ImportResult& r) {
        dir_.write("t.aff", r.affixfile);
        dir_.write("t.dict", r.dictionary);
        RunResult run = runprogram(TABULON_BINARY, dir_.path(), {"-s", "t.dict", "t.aff", "t.hash"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "") << r.affixfile;
    }
    // The words among `words` that check refuses.
    std::set<std::string> refused(const std::vector<std::string>& words) const {
        std::vector<std::string> args = {"check", "t.hash", "--"};
        args.insert(args.end(), words.begin(), words.end());
        RunResult run = runutil(dir_.path(), args);
        std::set<std::string> out;
        for (const std::string& line : lines(run.out)) {
            std::size_t at = line.find(": not found");
            if (at != std::string::npos)
                out.insert(line.substr(0, at));
        }
        return out;
    }
    RunResult util(const std::vector<std::string>& args) const { return runutil(dir_.path(), args); }

private:
    TempDir dir_;
};

struct CompoundCase {
    const char* name;
    std::string aff, dic;
    std::vector<std::string> accepted, refused;
};

const CompoundCase compoundcases[] = {
    {"compoundflag_and_compoundmin",
     "SET UTF-8\nCOMPOUNDFLAG X\nCOMPOUNDMIN 3\nSFX S Y 1\nSFX S 0 s .\nPFX U Y 1\nPFX U 0 un .\n",
     "5\nfoot/XSU\nball/XS\ngo/X\nroom/S\nnet/XS\n",
     // A suffix on the last part, a prefix on the first, three parts.
     {"football", "footballs", "ballfoot", "footballfoot", "room", "unfootball", "netball", "footnet"},
     // A suffix on the first part, a prefix on the last, a part without the flag, a part of 2.
     {"footsball", "footunball", "footroom", "roomfoot", "gofoot", "footgo"}},
    {"begin_middle_end_linking_form_onlyincompound",
     "SET UTF-8\nCOMPOUNDBEGIN B\nCOMPOUNDMIDDLE M\nCOMPOUNDEND E\nONLYINCOMPOUND O\nCOMPOUNDPERMITFLAG P\n"
     "COMPOUNDMIN 2\nSFX L Y 1\nSFX L 0 s/BOP .\nSFX N Y 1\nSFX N 0 en .\n",
     "4\narbeit/LN\nzimmer/BEN\nhaus/BME\ntür/OE\n",
     {"arbeitszimmer", "zimmerhaus", "hauszimmer", "haustür", "arbeit", "zimmerhauszimmer", "arbeitshaustür",
      "hauszimmeren"},
     // "arbeits" and "tür" stand only inside compounds; "zimmer" may not stand in the middle.
     {"arbeitzimmer", "tür", "arbeits", "türhaus", "zimmerzimmerzimmer", "zimmerenhaus", "hausarbeits", "zimmertüren"}},
    {"onlyincompound_beside_the_word_in_another_case",
     "SET UTF-8\nCOMPOUNDBEGIN B\nCOMPOUNDEND E\nONLYINCOMPOUND O\nSFX N Y 1\nSFX N 0 en .\n",
     "3\nZimmer/N\nzimmer/OE\nHaus/B\n",
     // The noun stays a word though a compound-only line of it in lower case joins its group.
     {"Hauszimmer", "Zimmer", "ZIMMER", "Zimmeren"},
     // A part with capitals takes an entry of its own class only, as Hunspell looks it up.
     {"zimmer", "Hauszimmeren", "Zimmerhaus", "hauszimmer", "HausZimmer", "HausZimmeren"}},
    {"onlyincompound_root_beside_the_same_word",
     "SET UTF-8\nWORDCHARS -\nCOMPOUNDBEGIN B\nCOMPOUNDEND E\nONLYINCOMPOUND O\nSFX S Y 1\nSFX S 0 s .\n"
     "SFX A Y 1\nSFX A 0 e .\n",
     "5\ngehorsam/A\ngehorsam/SOE\nHaus/B\n-zimmer\n-Zimmer/OE\n",
     // The word does not take the compound-only line's suffix; a hyphened part keeps its capital.
     {"gehorsam", "gehorsame", "Hausgehorsam", "Hausgehorsams", "Haus-Zimmer", "-zimmer", "Haus"},
     {"gehorsams"}},
    {"eight_bit_dictionary_and_utf8_words",
     "SET ISO8859-1\nCOMPOUNDFLAG z\nCOMPOUNDMIN 4\n",
     "3\nfjell/z\nl\xf8pe/z\nis/z\n",
     {"fjellløpe", "løpefjell", "løpe", "fjellløpefjell"},
     {"isfjell", "fjellis"}},
};

TEST(Compounds, ImportedFixturesJudgeAsHunspell) {
    for (const CompoundCase& c : compoundcases) {
        SCOPED_TRACE(c.name);
        auto r = importok(c.aff, c.dic);
        EXPECT_NE(r.affixfile.find("compoundwords on"), std::string::npos) << r.affixfile;
        Built b(r);
        std::vector<std::string> all = c.accepted;
        all.insert(all.end(), c.refused.begin(), c.refused.end());
        EXPECT_EQ(b.refused(all), std::set<std::string>(c.refused.begin(), c.refused.end())) << r.dictionary;
        // The compound letters have no rules, and lint knows them from the record.
        RunResult lint = b.util({"lint", "t.aff", "t.dict"});
        EXPECT_EQ(lint.status, 0) << lint.out;
        EXPECT_EQ(lint.out, "");
    }
}

TEST(Compounds, PartsOnlyAreNoWordsOfExpand) {
    auto r = importok(compoundcases[1].aff, compoundcases[1].dic);
    Built b(r);
    RunResult run = b.util({"expand", "t.hash"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> got = lines(run.out);
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()),
              (std::set<std::string>{"arbeit", "arbeiten", "haus", "zimmer", "zimmeren"}));
}

TEST(Compounds, ReportSaysWhatIsCarriedAndWhatWidened) {
    struct ReportCase {
        const char* name;
        std::string aff, dic;
        std::vector<std::string> has;
    };
    const ReportCase cases[] = {
        {"carried",
         compoundcases[1].aff,
         compoundcases[1].dic,
         {"compounding: compound words on, each part of at least 2 characters where its Hunspell flags let it "
          "stand (4 lines that may be parts, 2 linking forms and ONLYINCOMPOUND roots as parts only); wider than "
          "Hunspell's: a word's lines of one capitalization join into one entry",
          "defstringtype \"UTF-8\" \".txt\" \"compound begin=B middle=M end=E only=O min=2\""}},
        {"narrowing_directives_not_checked",
         "SET ISO8859-1\nCOMPOUNDFLAG Z\nCHECKCOMPOUNDDUP\nCOMPOUNDWORDMAX 2\n",
         "2\nfoo/Z\nbar/Z\n",
         {"each part of at least 3 characters", "not checked: CHECKCOMPOUNDDUP, COMPOUNDWORDMAX",
          "defstringtype \"ISO-8859-1\" \".txt\" \"compound begin=Z middle=A end=B min=3\""}},
        {"widening_directives_not_carried",
         "SET UTF-8\nCOMPOUNDFLAG Z\nCHECKCOMPOUNDTRIPLE\nSIMPLIFIEDTRIPLE\nCOMPOUNDRULE 1\nCOMPOUNDRULE ZZ\n",
         "2\nfoo/Z\nbar/Z\n",
         {"not checked: CHECKCOMPOUNDTRIPLE\n",
          "compounding: COMPOUNDRULE, SIMPLIFIEDTRIPLE (the compounds that only they allow are refused)"}},
        {"compoundrule_only",
         "SET UTF-8\nCOMPOUNDRULE 1\nCOMPOUNDRULE AB\n",
         "2\nfoo/A\nbar/B\n",
         {"compoundwords off",
          "compounding: only COMPOUNDRULE, whose patterns tabulon's compound words do not follow"}},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = importok(c.aff, c.dic);
        for (const std::string& s : c.has)
            EXPECT_NE((r.report + r.affixfile).find(s), std::string::npos) << s << "\n" << r.report << r.affixfile;
    }
}

TEST(CompoundRecord, ReadsBackWhatItWritesAndNothingElse) {
    CompoundRecord r;
    r.begin = '=';
    r.end = 'z';
    r.only = '|';
    r.keep = 'K';
    r.minpart = 4;
    std::string text = compoundrecordtext(r);
    EXPECT_EQ(text, "compound begin== end=z only=| keep=K min=4");
    CompoundRecord back;
    ASSERT_TRUE(findcompoundrecord({{"UTF-8", {".txt", text}}}, &back));
    EXPECT_EQ(back.begin, '=');
    EXPECT_EQ(back.middle, 0);
    EXPECT_EQ(back.end, 'z');
    EXPECT_EQ(back.only, '|');
    EXPECT_EQ(back.keep, 'K');
    EXPECT_TRUE(compoundletter(back, 'K'));
    EXPECT_FALSE(compoundletter(back, 'x'));
    EXPECT_FALSE(compoundletter(back, 0));  // the middle has no letter
    EXPECT_EQ(back.minpart, 4);
    // Only string type 0 holds it, and only whole.
    const std::vector<StringType> none[] = {
        {},
        {{"UTF-8", {".txt"}}, {"other", {text}}},
        {{"UTF-8", {"compound begin=xy min=2"}}},
        {{"UTF-8", {"compound begin=x min=0"}}},
        {{"UTF-8", {"compound begin=x wide=y"}}},
        {{"UTF-8", {"compounds begin=x"}}},
    };
    for (const auto& types : none)
        EXPECT_FALSE(findcompoundrecord(types, &back)) << (types.empty() ? "" : types[0].suffixes[0]);
}

}  // namespace

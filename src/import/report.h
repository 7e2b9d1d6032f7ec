// The report of an import: what was carried over, what could not be and what was not used.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "import/affixmodel.h"
#include "import/affwriter.h"
#include "import/alphabet.h"
#include "import/compounding.h"
#include "import/converter.h"
#include "import/dicreader.h"
#include "import/dictwriter.h"
#include "import/flatten.h"
#include "import/sameword.h"

namespace tabulon::hunspell {

// Everything the report speaks of.
struct ImportFacts {
    std::string affpath, dicpath, outaff, outdict;
    std::string_view afftext;  // the Hunspell affix file, whose rule lines the report quotes
    const AffixData* aff = nullptr;
    const Alphabet* abc = nullptr;
    const AffixModel* model = nullptr;
    DicStats dic;
    ConvertStats conv;
    DictStats dict;
    std::map<Flag, unsigned char> flagbytes;
    std::map<Flag, long> flaglines;  // lines that carry each mapped flag
    unsigned char flagmarker = '/';
    bool compoundwords = false;
    std::string compoundwhy;  // why compounding is not carried, when it is not
    CompoundStats compound;
    std::vector<std::string> compoundwidening;   // directives that narrow Hunspell's compounds, not carried
    std::vector<std::string> compoundnarrowing;  // directives that widen them, not carried
    int compoundmin = 0;
    FlattenFacts flattened;
    SameWordStats sameword;
    AffixWriteStats affixwrite;
    long forbiddencaps = 0;  // forbidden words that tabulon accepts as a capitalization of a line's word
    std::string forbiddencapsexamples;
    std::vector<ustring> breaks;  // the BREAK patterns carried
};

// The report as text, for standard output.
std::string formatreport(const ImportFacts& facts);

// The name of a reason why a rule is not carried.
std::string uncarriedname(Uncarried why);

}  // namespace tabulon::hunspell

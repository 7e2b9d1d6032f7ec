/*
 * Decides whether a stored affix rule applies to a root, and builds the form it makes. The fit
 * tests compare the strip string before they look at the conditions, so a rule whose strip string
 * differs is dropped early. formof tests nothing itself, so the rules given to it must already fit
 * the root. RuleIndex sorts pointers to the rules into lists by flag, by cross product and by the
 * edge code of the added string.
 */
#include "spell/affixing.h"

#include <algorithm>
#include <span>

#include "dict/wordentry.h"
#include "lang/affixform.h"

namespace tabulon {

namespace {

// A test of the rule's conditions for conditionshold.
struct ConditionTest {
    const StoredRule& r;
    // The masks are indexed by code, one bit per condition: a code whose mask is binary 101
    // satisfies conditions 0 and 2 but not 1.
    bool operator()(std::size_t k, ichar c) const { return (r.condmasks[c] >> k) & 1; }
};

// A null rule counts as one that adds nothing, so formof needs no separate case for a missing
// prefix or suffix.
std::span<const ichar> addof(const StoredRule* r) {
    return r != nullptr ? std::span<const ichar>(r->add) : std::span<const ichar>();
}

std::size_t stripof(const StoredRule* r) {
    return r != nullptr ? r->strip.size() : 0;
}

}  // namespace

bool suffixconditions(const StoredRule& r, const ichar* upper, std::size_t n) {
    return conditionshold(false, upper, n, static_cast<std::size_t>(r.condcount), ConditionTest{r});
}

bool prefixconditions(const StoredRule& r, const ichar* upper, std::size_t n) {
    return conditionshold(true, upper, n, static_cast<std::size_t>(r.condcount), ConditionTest{r});
}

bool suffixfits(const StoredRule& r, const ichar* upper, std::size_t n) {
    std::size_t s = r.strip.size();
    // leavesroot has to come first: with a strip string longer than the root, upper + n - s would
    // point before the word. For n = 5 and s = 2 the comparison starts at index 3.
    return leavesroot(n, s) && std::equal(r.strip.begin(), r.strip.end(), upper + n - s) &&
           suffixconditions(r, upper, n);
}

bool prefixfits(const StoredRule& r, const ichar* upper, std::size_t n) {
    std::size_t s = r.strip.size();
    return leavesroot(n, s) && std::equal(r.strip.begin(), r.strip.end(), upper) && prefixconditions(r, upper, n);
}

Codes formof(const LangTable& lang, const Codes& root, int cls, const StoredRule* prefix, const StoredRule* suffix) {
    Codes w;
    affixform<ichar>(TableCases{lang}, static_cast<CapClass>(cls), root, addof(prefix), stripof(prefix), addof(suffix),
                     stripof(suffix), w);
    return w;
}

bool hasflag(const uint32_t* mask, int flag) {
    // The range test guards the read of the mask. Flag 37 is bit 5 of word 1.
    return flag < MASKBITS && ((mask[flag / 32] >> (flag % 32)) & 1);
}

// Each list keeps the order of its table. The pointers go to the vectors' own elements, so a table
// that grows afterwards would leave them dangling.
RuleIndex::RuleIndex(const std::vector<StoredRule>& prefixes, const std::vector<StoredRule>& suffixes)
    : suffixbyend(NCODES), prefixbystart(NCODES) {
    for (const StoredRule& r : prefixes) {
        prefixbyflag[r.flag].push_back(&r);
        if (r.cross)
            crossprefixes.push_back(&r);
        prefixbystart[r.add.empty() ? 0 : r.add.front()].push_back(&r);
    }
    for (const StoredRule& r : suffixes) {
        suffixbyflag[r.flag].push_back(&r);
        if (r.cross)
            crosssuffixes.push_back(&r);
        suffixbyend[r.add.empty() ? 0 : r.add.back()].push_back(&r);
    }
}

}  // namespace tabulon

/*
 * Puts the result of a word check into one line of English. verdicttext chooses the wording from
 * the shape of the verdict; for each root it reports, it hands the spelling from rootspelling to
 * describe, which adds the rules used.
 */
#include "render/derivationtext.h"

#include "render/affixtext.h"
#include "spell/entries.h"

namespace tabulon {

std::string describe(const LangTable& lang, const std::string& root, const StoredRule* prefix,
                     const StoredRule* suffix) {
    std::string out = "root " + root;
    if (prefix != nullptr)
        out += ", prefix " + flagname(prefix->flag) + " (" + ruletext(lang, *prefix) + ")";
    if (suffix != nullptr)
        out += ", suffix " + flagname(suffix->flag) + " (" + ruletext(lang, *suffix) + ")";
    return out;
}

std::string rootspelling(const HashFile& f, const Derivation& d) {
    return bytesof(f.lang(), entryspelling(f, d.entry, d.group));
}

std::string verdicttext(const HashFile& f, const Verdict& v) {
    if (!v.accepted)
        return "not found";
    // The entry is still the default -1 here, so this case must be taken before the next one,
    // which would look that entry up.
    if (v.parts.empty() && v.how.entry < 0)
        return "accepted as a word of text";
    if (v.parts.empty())
        return "accepted, " + describe(f.lang(), rootspelling(f, v.how), v.how.prefix, v.how.suffix);
    std::string out = "accepted, compound";
    for (std::size_t i = 0; i < v.parts.size(); i++) {
        const Verdict::Part& p = v.parts[i];
        // Two parts a and b without rules give "accepted, compound a (root a) + b (root b)".
        out += std::string(i == 0 ? " " : " + ") + bytesof(f.lang(), p.word) + " (" +
               describe(f.lang(), rootspelling(f, p.how), p.how.prefix, p.how.suffix) + ")";
    }
    return out;
}

}  // namespace tabulon

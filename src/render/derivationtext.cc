#include "render/derivationtext.h"

#include "render/affixtext.h"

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

}  // namespace tabulon

// How a form comes from its root, in words: "root city, suffix S (-Y,IES)".
#pragma once

#include <string>

#include "spell/acceptance.h"
#include "spell/language.h"

namespace tabulon {

std::string describe(const LangTable& lang, const std::string& root, const StoredRule* prefix,
                     const StoredRule* suffix);
// The spelling of the root that `d` found, in the file's canonical bytes.
std::string rootspelling(const HashFile& f, const Derivation& d);
// A verdict in words, as check prints it after "WORD: ": "not found",
// "accepted, root ...", "accepted, compound PART (root ...) + ..." or "accepted as
// a word of text" (a verdict with no entry: Speller).
std::string verdicttext(const HashFile& f, const Verdict& v);

}  // namespace tabulon

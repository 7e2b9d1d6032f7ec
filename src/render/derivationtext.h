// How a form comes from its root, in words: "root city, suffix S (-Y,IES)".
#pragma once

#include <string>

#include "spell/language.h"

namespace tabulon {

std::string describe(const LangTable& lang, const std::string& root, const StoredRule* prefix,
                     const StoredRule* suffix);

}  // namespace tabulon

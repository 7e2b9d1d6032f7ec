// How a form comes from its root, in words: "root city, suffix S (-Y,IES)".
#pragma once

#include <string>

#include "spell/language.h"

namespace tabulon {

std::string describe(const LangTable& lang, const std::string& root, const storedrule* prefix,
                     const storedrule* suffix);

}  // namespace tabulon

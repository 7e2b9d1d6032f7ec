// The affix file language, written back from compiled tables: strings, character
// sets, rules with their flag definitions, and the header statements that give a
// language table. Compiling what these print gives the same tables again.
#pragma once

#include <string>

#include "affix/affixwords.h"
#include "spell/casing.h"
#include "spell/language.h"

namespace tabulon {

// A single character (a byte or a string character) as a character set.
std::string charsetword(const LangTable& lang, int code);
// `w` as a strip or add string: a plain word where the lexer reads it back as the
// same string, otherwise quoted.
std::string affixword(const LangTable& lang, const Codes& w);
// A flag letter as the affix file writes its name.
std::string flagname(unsigned flag);
// A rule's right-hand side: "ADD", "-STRIP,ADD", "-STRIP,-", or "" quoted.
std::string ruletext(const LangTable& lang, const StoredRule& r);
// The character set of condition k of rule `r`.
std::string conditiontext(const LangTable& lang, const StoredRule& r, int k);
// A rule line: its conditions, ">" and its right-hand side.
std::string RuleLine(const LangTable& lang, const StoredRule& r);
// The "prefixes" and "suffixes" sections, flag definitions with "*" where the
// rules combine; the rules in an order that compiles into the same tables.
std::string rulesections(const Language& l);

}  // namespace tabulon

// Code points, UTF-8 and letter case for the Hunspell import.
#pragma once

#include <locale.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/utf8.h"

namespace tabulon::hunspell {

// A text decoded into code points.
using ustring = std::u32string;

// UTF-8 as the rest of tabulon reads and writes it.
using tabulon::appendutf8;
using tabulon::decodeutf8;
using tabulon::encodeutf8;

// Sorts texts and removes repeats.
void sortforms(std::vector<ustring>& texts);

// Letter classification and case mapping by Unicode, through a locale object of its own.
class CaseMap {
public:
    CaseMap();
    ~CaseMap();
    CaseMap(const CaseMap&) = delete;
    CaseMap& operator=(const CaseMap&) = delete;

    // True when c is a letter.
    bool isletter(char32_t c) const;
    // The upper-case partner of c, or c itself.
    char32_t upper(char32_t c) const;
    // The lower-case partner of c, or c itself.
    char32_t lower(char32_t c) const;
    // Uses the Turkic pairs i/İ and ı/I instead of i/I.
    void setturkic(bool on) { turkic_ = on; }

private:
    locale_t locale_ = nullptr;
    bool turkic_ = false;
};

}  // namespace tabulon::hunspell

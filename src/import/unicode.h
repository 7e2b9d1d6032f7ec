// Code points, UTF-8 and letter case for the Hunspell import.
#pragma once

#include <locale.h>

#include <string>
#include <string_view>
#include <vector>

namespace tabulon::hunspell {

// A text decoded into code points.
using ustring = std::u32string;

// Sorts texts and removes repeats.
void sortforms(std::vector<ustring>& texts);

// Decodes UTF-8 into code points; false when the bytes are not valid UTF-8.
bool decodeutf8(std::string_view bytes, ustring& out);

// Appends the UTF-8 spelling of one code point.
void appendutf8(std::string& out, char32_t c);

// Encodes code points as UTF-8.
std::string encodeutf8(std::u32string_view text);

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

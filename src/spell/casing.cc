/*
 * Converts words between text and internal codes, and maps or classifies their capitals through
 * the language's case tables. Codes carries no terminating 0 but the conversion routines work with
 * one, so it is dropped on the way in and added to a copy on the way out. The case maps replace
 * code by code, so a word keeps its length.
 */
#include "spell/casing.h"

#include "lang/capclass.h"

namespace tabulon {

Codes codesof(const LangTable& lang, const std::string& text, int type) {
    std::vector<ichar> out;
    strtoichar(lang, &out, text.c_str(), type);
    out.pop_back();  // the terminating 0
    return out;
}

std::string bytesof(const LangTable& lang, const Codes& w, int type) {
    Codes z = w;
    z.push_back(0);
    std::string out;
    ichartostr(lang, &out, z.data(), type);
    return out;
}

int capclass(const LangTable& lang, const ichar* w, std::size_t n) {
    return capclassof(w, w + n, TableCases{lang});
}

bool hasupper(const LangTable& lang, const ichar* w, std::size_t n) {
    for (std::size_t k = 0; k < n; k++) {
        if (lang.upperflags[w[k]])
            return true;
    }
    return false;
}

Codes uppercased(const LangTable& lang, Codes w) {
    for (ichar& c : w)
        c = lang.uppermap[c];
    return w;
}

Codes lowercased(const LangTable& lang, Codes w) {
    for (ichar& c : w)
        c = lang.lowermap[c];
    return w;
}

Codes withclass(const LangTable& lang, Codes upper, int cls) {
    spellinclass(upper, static_cast<CapClass>(cls), TableCases{lang});
    return upper;
}

const char* classname(int cls) {
    switch (cls) {
    case CAP_ANY:
        return "lower";
    case CAP_INITIAL:
        return "initial";
    case CAP_ALL:
        return "all";
    // Any value besides the three above lands here, so an unknown number also reads as mixed.
    default:
        return "mixed";
    }
}

}  // namespace tabulon

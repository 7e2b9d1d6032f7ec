#include "spell/casing.h"

#include <algorithm>

#include "dict/dictline.h"
#include "dict/wordentry.h"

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
    // whatcap wants the word ended by 0; most words fit on the stack.
    ichar local[INPUTWORDLEN + 1];
    std::vector<ichar> heap;
    ichar* z = local;
    if (n > INPUTWORDLEN) {
        heap.resize(n + 1);
        z = heap.data();
    }
    std::copy(w, w + n, z);
    z[n] = 0;
    return whatcap(lang, z);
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
    if (cls == CAP_ALL || cls == CAP_MIXED)
        return upper;
    Codes out = lowercased(lang, std::move(upper));
    if (cls == CAP_INITIAL && !out.empty())
        out[0] = lang.uppermap[out[0]];
    return out;
}

const char* classname(int cls) {
    switch (cls) {
    case CAP_ANY:
        return "lower";
    case CAP_INITIAL:
        return "initial";
    case CAP_ALL:
        return "all";
    default:
        return "mixed";
    }
}

}  // namespace tabulon

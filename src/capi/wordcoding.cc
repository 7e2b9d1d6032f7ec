#include "capi/wordcoding.h"

#include <cstring>

#include "import/unicode.h"

namespace tabulon {

namespace {

std::string latin1toutf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        hunspell::appendutf8(out, static_cast<unsigned char>(c));
    return out;
}

}  // namespace

WordEncoding encodingof(const LangTable& lang) {
    // A byte from 128 on that is a letter or a boundary by itself is an 8-bit letter.
    for (int b = 128; b < 256; b++) {
        if (lang.wordchars[b] || lang.boundarychars[b])
            return WordEncoding::Latin1;
    }
    hunspell::ustring ignored;
    for (int i = 0; i < lang.nstringchars && i < MAXSTRINGCHARS; i++) {
        const char* text = lang.strchartext[i];
        std::size_t n = strnlen(text, sizeof lang.strchartext[i]);
        if (!hunspell::decodeutf8(std::string_view(text, n), ignored))
            return WordEncoding::Latin1;
    }
    return WordEncoding::Utf8;
}

const char* encodingname(WordEncoding e) {
    return e == WordEncoding::Utf8 ? "UTF-8" : "ISO-8859-1";
}

bool todictionary(WordEncoding e, std::string_view utf8, std::string* out) {
    hunspell::ustring chars;
    if (!hunspell::decodeutf8(utf8, chars))
        return false;
    if (e == WordEncoding::Utf8) {
        out->assign(utf8);
        return true;
    }
    out->clear();
    for (char32_t c : chars) {
        if (c > 0xFF)
            return false;
        out->push_back(static_cast<char>(c));
    }
    return true;
}

std::string toutf8(WordEncoding e, std::string_view bytes) {
    hunspell::ustring ignored;
    if (e == WordEncoding::Utf8 && hunspell::decodeutf8(bytes, ignored))
        return std::string(bytes);
    // Bytes that are not UTF-8 still reach the caller as text: each as its Latin-1 character.
    return latin1toutf8(bytes);
}

}  // namespace tabulon

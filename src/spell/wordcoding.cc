/*
 * Carries words from UTF-8 through code points and the file's bytes to codes, and bytes back to
 * UTF-8. A successful open() has to come first: it fixes the language, string type and encoding,
 * then finds which apostrophes the language can use, and the later conversions read that state.
 */
#include "spell/wordcoding.h"

#include "base/utf8.h"

namespace tabulon {

namespace {

bool isapostrophe(char32_t c) {
    return c == U'\'' || c == U'\u2019' || c == U'\u02BC';
}

}  // namespace

bool WordCoding::open(const LangTable& lang, int type, const std::string& encoding, std::string* why) {
    lang_ = &lang;
    type_ = type;
    codepage_ = false;
    if (!encoding.empty() && !isutf8name(encoding)) {
        if (!page_.open(encoding)) {
            *why = "'" + encoding + "' is neither UTF-8 nor an 8-bit encoding that iconv knows";
            return false;
        }
        codepage_ = true;
    }
    // The apostrophes the file can join letters with, as one code each.
    for (int k = 0; k < 2; k++) {
        // spell() depends on the encoding chosen above, so this loop has to come after it.
        std::string b;
        apostrophes_[k] = 0;
        if (spell(k == 0 ? U'\'' : U'\u2019', &b)) {
            Codes w = codesof(lang, b, type_);
            // An apostrophe that takes several codes, or whose code is neither a word nor a
            // boundary character, stays 0.
            if (w.size() == 1 && (lang.wordchars[w[0]] || lang.boundarychars[w[0]]))
                apostrophes_[k] = w[0];
        }
    }
    return true;
}

char32_t WordCoding::otherapostrophe(char32_t c) const {
    if (!isapostrophe(c) || (c == U'\'' && apostrophes_[0]) || (c == U'\u2019' && apostrophes_[1]))
        return c;
    // With only U+2019 usable, ' turns into U+2019; with both usable, U+02BC turns into '; with
    // neither, c is unchanged.
    return apostrophes_[0] ? U'\'' : apostrophes_[1] ? U'\u2019' : c;
}

bool WordCoding::spellother(char32_t c, std::string* out) const {
    if (israwbyte(c)) {
        out->push_back(static_cast<char>(c - 0xDC00));
        return true;
    }
    if (!codepage_) {
        appendutf8(*out, c);
        return true;
    }
    if (!page_.holds(c))
        return false;
    out->push_back(static_cast<char>(page_.byteof(c)));
    return true;
}

bool WordCoding::wordcodes(std::string_view word, Codes* out) const {
    std::u32string cps;
    decodeutf8lenient(word, cps, nullptr);
    std::string bytes;
    for (char32_t c : cps) {
        // Failure leaves *out as it was, since codes are made only once the whole word is spelled.
        if (!spell(apostrophe(c), &bytes))
            return false;
    }
    *out = codesof(*lang_, bytes, type_);
    return true;
}

std::string WordCoding::readable(std::string_view bytes) const {
    if (!codepage_)
        return std::string(bytes);
    std::string out;
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        appendutf8(out, page_.defined(b) ? page_.codeof(b) : rawbyte(b));
    }
    return out;
}

std::string validutf8text(std::string_view text) {
    if (validutf8(text))
        return std::string(text);
    std::u32string cps;
    decodeutf8lenient(text, cps, nullptr);
    for (char32_t& c : cps) {
        // A lone byte E9 is decoded as U+DCE9 and becomes U+00E9 here.
        if (israwbyte(c))
            c -= 0xDC00;
    }
    return encodeutf8(cps);
}

std::string WordCoding::utf8text(std::string_view bytes) const {
    return validutf8text(readable(bytes));
}

}  // namespace tabulon

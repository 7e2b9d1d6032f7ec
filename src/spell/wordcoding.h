// Words between UTF-8 and a hash file's bytes: the one place where text as people
// write it meets the encoding the file's words are spelled in, UTF-8 or an 8-bit
// code page, and where the two apostrophes (' and U+2019) meet.
#pragma once

#include <string>
#include <string_view>

#include "base/codepage.h"
#include "spell/casing.h"

namespace tabulon {

// `text` as valid UTF-8: a byte that begins no UTF-8 sequence is read as its
// ISO-8859-1 character.
std::string validutf8text(std::string_view text);

class WordCoding {
public:
    // Spells words of `lang` (which must outlive this) in `encoding`: UTF-8 (or
    // empty: the file's bytes as they stand) or an 8-bit code page iconv knows;
    // string characters in the spellings of string type `type`. False, with *why,
    // when the encoding is neither.
    bool open(const LangTable& lang, int type, const std::string& encoding, std::string* why);

    int type() const { return type_; }
    // Whether the file's words are bytes of a code page (else UTF-8).
    bool codepage() const { return codepage_; }

    // Appends the file's bytes for code point c (a rawbyte() as that byte); false
    // when the file's encoding has none.
    bool spell(char32_t c, std::string* out) const {
        // Text is mostly ASCII, which UTF-8 spells as it stands.
        if (c < 0x80 && !codepage_) {
            out->push_back(static_cast<char>(c));
            return true;
        }
        return spellother(c, out);
    }
    // An apostrophe that the file cannot join letters with, read as the one it can;
    // any other code point as it is.
    char32_t apostrophe(char32_t c) const { return c == U'\'' || c >= U'\u02BC' ? otherapostrophe(c) : c; }
    // The code of ' (k = 0) or of U+2019 (k = 1) as a letter or boundary of the file, 0 for none.
    ichar apostrophecode(int k) const { return apostrophes_[k]; }

    // The codes of one word written in UTF-8 (a byte that is not UTF-8 taken as the
    // file's, as it stands), its apostrophes as the file writes them; false when the
    // file's encoding cannot spell one of its characters.
    bool wordcodes(std::string_view word, Codes* out) const;
    // Bytes in the file's encoding (a root, an affix) as UTF-8; a byte that stands
    // for no character stays as it is.
    std::string readable(std::string_view bytes) const;
    // The same, always valid UTF-8: such a byte is read as its ISO-8859-1 character.
    std::string utf8text(std::string_view bytes) const;

private:
    bool spellother(char32_t c, std::string* out) const;
    char32_t otherapostrophe(char32_t c) const;

    const LangTable* lang_ = nullptr;
    int type_ = CANONICAL;
    bool codepage_ = false;
    CodePage page_;
    ichar apostrophes_[2] = {0, 0};
};

}  // namespace tabulon

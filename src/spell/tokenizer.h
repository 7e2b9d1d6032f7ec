// Words of running text as a reader sees them, and whether a hash file accepts
// them: one set of rules for every way text is checked.
//
// Text is UTF-8 (text in another encoding is converted first). A word is a run of
// letters: the hash file's word characters and every other Unicode letter, so a
// word with a letter the language does not know is refused whole. A hyphen or a
// boundary character joins the letters on both sides of it; an apostrophe the file
// lacks is read as the one it has (' or U+2019). Numbers (with the ordinal
// endings the file gives), URLs, e-mail addresses and file paths are no words.
// A word is accepted as it stands (with either apostrophe), else without a full
// stop after it, else
// without hyphens at its ends, else when the parts between its hyphens are.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/codepage.h"
#include "spell/acceptance.h"
#include "spell/casing.h"
#include "spell/wordcache.h"
#include "spell/wordcoding.h"

namespace tabulon {

// The encoding a hash file records for its words: the name of its string type 0
// when that names UTF-8 or an 8-bit code page iconv knows; empty when none.
std::string recordedencoding(const HashFile& f);

// Text as UTF-8, read in an encoding iconv knows (UTF-8 when none is named).
class TextInput {
public:
    // False when iconv does not know the encoding.
    bool open(const std::string& encoding);
    // Converts a line or a word; false when `in` is not valid in the encoding, with
    // what was read in *out.
    bool read(const std::string& in, std::string* out);
    // The column, from 1 in bytes of the text as read, of byte `offset` of a line
    // that read() gave.
    std::size_t column(const std::string& line, std::size_t offset);

private:
    bool utf8_ = true;
    Recoder recoder_, back_;
};

// A word of a line: where it stands, in bytes of the line.
struct TextSpan {
    std::size_t offset;
    std::size_t bytes;
};

// A word of a line with its verdict; `first` and `end` are for hyphenparts().
struct CheckedWord {
    TextSpan span;  // without the full stop after it and the hyphens around it
    bool accepted;
    std::size_t first, end;
};

class TextChecker {
public:
    explicit TextChecker(const Checker& checker) : checker_(checker), lang_(checker.lang()) {}
    // The language of the checked file.
    const LangTable& lang() const { return lang_; }
    TextChecker(const TextChecker&) = delete;
    TextChecker& operator=(const TextChecker&) = delete;

    // Reads string characters in the spellings of string type `type` and spells
    // words in `encoding`, the hash file's: UTF-8 or an 8-bit code page. False,
    // with *why, when the encoding is neither.
    bool open(int type, const std::string& encoding, std::string* why);

    // The words of `line` (UTF-8) that are not accepted, in order, each without
    // the full stop after it.
    void check(std::string_view line, const std::function<void(const TextSpan&)>& refused);
    // Every word of `line` (UTF-8), accepted or not, in order.
    void words(std::string_view line, const std::function<void(const CheckedWord&)>& each);
    // Whether `word` (UTF-8), given alone, is accepted as a word of text is: it
    // reads as one word, perhaps with full stops after it, that the rules above
    // accept. A number or an address is no word.
    bool acceptsword(std::string_view word);
    // The pieces between the hyphens of a word that words() gives, in its call.
    std::vector<TextSpan> hyphenparts(const CheckedWord& w) const;
    // Words accepted besides the file's, asked before it (and never remembered,
    // so the answer may change between lines); null for none.
    void alsoaccept(std::function<bool(const ichar*, std::size_t)> accepts) { also_ = std::move(accepts); }

    // The codes of one word written in UTF-8, its apostrophes as the hash file
    // writes them; false when the file's encoding cannot spell one of its characters.
    bool wordcodes(std::string_view word, Codes* out) const;
    // Bytes in the hash file's encoding (a root, an affix) as UTF-8.
    std::string readable(std::string_view bytes) const;

private:
    enum Kind : uint8_t { SEPARATOR, WORDCHAR, FOREIGN, JOINER, HYPHEN };
    struct Token {
        std::size_t first, end;  // codes
    };

    // Fills the codes of a line and their kinds.
    void read(std::string_view line);
    // Calls `each` for every token of the line read.
    void tokens(const std::function<void(const Token&)>& each) const;
    // Marks the code points of URLs, e-mail addresses and paths.
    void markskipped();
    // The code point a code starts with.
    char32_t cpof(std::size_t k) const { return cps_[codecp_[k]]; }
    bool isstop(std::size_t k) const { return cpof(k) == U'.'; }
    bool ishyphen(std::size_t k) const;
    bool hasletter(const Token& t) const;
    bool isnumber(const Token& t) const;
    // Whether the token is a number with an ordinal ending the file accepts.
    bool ordinal(const Token& t);
    // The token without full stops after it and hyphens around it.
    Token trimmed(const Token& t) const;
    // Whether the token is a word to check (no number, not only marks), trimmed in *r.
    bool isword(const Token& t, Token* r) const;
    TextSpan span(const Token& t) const;
    // Whether the n codes at w are accepted, through the cache.
    bool known(const ichar* w, std::size_t n);
    // Whether codes [first, end) are accepted as one word, or through the rules above.
    bool whole(std::size_t first, std::size_t end);
    bool accepts(std::size_t first, std::size_t end);

    const Checker& checker_;
    const LangTable& lang_;
    WordCoding coding_;
    WordCache cache_;
    std::function<bool(const ichar*, std::size_t)> also_;

    // The line read: its code points, their byte offsets (and the length last),
    // whether each is skipped; the hash file's bytes and the code point of each;
    // the codes, the code point each starts with and each one's kind.
    std::u32string cps_;
    std::vector<std::size_t> offsets_;
    std::vector<char> skipped_;
    std::vector<char> foreign_;  // no spelling in the file's encoding
    std::string bytes_;
    std::vector<std::size_t> bytecp_;
    std::vector<ichar> codes_;
    std::vector<std::size_t> codecp_;
    std::vector<std::size_t> codeend_;  // one past the code's last code point
    std::vector<Kind> kinds_;
};

}  // namespace tabulon

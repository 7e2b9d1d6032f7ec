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
// stop after it, else at its break points: the file's own (see BREAKMARK) or
// Hunspell's default ones, without hyphens at its ends, else when the parts
// between its hyphens are.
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
// The same of the string types of a compiled affix file.
std::string recordedencoding(const std::vector<StringType>& types);

// Text as UTF-8, read in an encoding iconv knows (UTF-8 when none is named).
class TextInput {
public:
    // False when iconv does not know the encoding.
    bool open(const std::string& encoding);
    // Converts a line or a word; false when `in` is not valid in the encoding, with
    // what was read in *out.
    bool read(const std::string& in, std::string* out);
    // The same in place, for reading line after line.
    bool read(std::string* line);
    // The column, from 1 in bytes of the text as read, of byte `offset` of a line
    // that read() gave.
    std::size_t column(const std::string& line, std::size_t offset);

private:
    bool utf8_ = true;
    Recoder recoder_, back_;
    std::string converted_;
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

// How a hash file's language reads a line of text into codes and words, without
// judging them: what the checker below and lint's look at a dictionary word share.
class TextReader {
public:
    explicit TextReader(const LangTable& lang) : lang_(lang) {}
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;
    // The language of the file.
    const LangTable& lang() const { return lang_; }

    // Reads string characters in the spellings of string type `type` and spells
    // words in `encoding`, the hash file's: UTF-8 or an 8-bit code page. False,
    // with *why, when the encoding is neither.
    bool open(int type, const std::string& encoding, std::string* why);

    // The codes of one word written in UTF-8, its apostrophes as the hash file
    // writes them; false when the file's encoding cannot spell one of its characters.
    bool wordcodes(std::string_view word, Codes* out) const;
    // Bytes in the hash file's encoding (a root, an affix) as UTF-8; a byte that
    // stands for no character stays as it is.
    std::string readable(std::string_view bytes) const;

    // A character of a word as the file spells it, and where it stands in the
    // word's bytes.
    struct SpelledChar {
        std::size_t offset, bytes;
        // Whether text holds it inside a word that can be the file's word: a word
        // character, or a boundary character between two.
        bool held;
    };
    // The characters of `word`, a word in the file's own bytes (a dictionary's
    // line), read as text is read but with its apostrophes as they stand; returns
    // how many words with a word character text reads in it.
    std::size_t spelledword(std::string_view word, std::vector<SpelledChar>* out);

protected:
    enum Kind : uint8_t { SEPARATOR, WORDCHAR, FOREIGN, JOINER, HYPHEN };
    struct Token {
        std::size_t first, end;  // codes
    };

    // Fills the codes of a line (UTF-8) and their kinds; `text` reads an
    // apostrophe the file lacks as the one it has.
    void read(std::string_view line, bool text = true);
    // Calls `each` for every token of the line read (a template, defined where
    // it is used, so that the call is no indirect one a token).
    template <class Each>
    void tokens(const Each& each) const;
    // Marks the code points of URLs, e-mail addresses and paths.
    void markskipped();
    // The code point a code starts with.
    char32_t cpof(std::size_t k) const { return cps_[codecp_[k]]; }

    const LangTable& lang_;
    WordCoding coding_;
    // Whether a hyphen that is no word character joins the letters around it into
    // one word, else it separates words.
    bool hyphenjoins_ = true;

    // The line read: its code points, their byte offsets (and the length last),
    // whether each is skipped; the hash file's bytes and the code point of each;
    // the codes, the code point each starts with and each one's kind.
    std::u32string cps_;
    std::vector<std::size_t> offsets_;
    std::vector<char> skipped_;  // these two and bytecp_ may hold more than the line
    std::vector<char> foreign_;  // no spelling in the file's encoding
    std::string bytes_;          // null-terminated; longer than the line's bytes
    std::vector<std::size_t> bytecp_;
    std::vector<ichar> codes_;
    std::vector<std::size_t> codecp_;
    std::vector<std::size_t> codeend_;  // one past the code's last code point
    std::vector<Kind> kinds_;
};

class TextChecker : public TextReader {
public:
    explicit TextChecker(const Checker& checker) : TextReader(checker.lang()), checker_(checker) {}

    // As the reader's; the break points come from the file too.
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

private:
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

    // A break point: its text, and whether it only cuts off a word's start or end.
    struct BreakPattern {
        std::u32string text;
        bool start, end;
    };
    // Reads the file's own break points, or takes the default ones.
    void breakpoints();
    // Whether the pattern stands at code `at`, within `end`.
    bool matches(const BreakPattern& p, std::size_t at, std::size_t end) const;
    // Whether [first, end) is accepted whole or with break points cut off its ends.
    bool stripped(std::size_t first, std::size_t end);

    const Checker& checker_;
    WordCache cache_;
    std::function<bool(const ichar*, std::size_t)> also_;
    std::vector<BreakPattern> breaks_;
    bool trimstart_ = true, trimend_ = true;  // a hyphen at a word's start or end is no part of it
};

}  // namespace tabulon

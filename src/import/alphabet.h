// The characters of the imported language as tabulon sees them: which are letters, their case
// pairs, how each is spelled in the output (a byte, or a string character in UTF-8). As a case
// object of lang/capclass.h it gives the capitalization classes that follow from the pairs.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "import/charset.h"
#include "import/unicode.h"
#include "lang/capclass.h"

namespace tabulon::hunspell {

// What the alphabet needs to know about the source.
struct AlphabetInput {
    std::unordered_set<char32_t> used;        // every character of the words and affix strings
    std::unordered_set<char32_t> inside;      // non-letters seen only between two other characters
    std::unordered_map<char32_t, long> uses;  // entries and rules that hold each character
    ustring wordchars;                        // WORDCHARS
    const Charset* source = nullptr;          // the encoding of the Hunspell files
};

class Alphabet {
public:
    // Plans the output characters. False, with a reason, when no plan holds every character.
    bool plan(const AlphabetInput& in, const CaseMap& cases, std::string& why);

    // True when characters beyond ASCII are spelled as string characters in UTF-8.
    bool stringchars() const { return stringchars_; }
    // The output encoding (UTF-8 for string characters).
    const Charset& output() const { return output_; }
    // True when the output encoding differs from the source's.
    bool converted() const { return converted_; }
    // When UTF-8 letters were converted to an 8-bit encoding: why string
    // characters would not hold them.
    const std::string& codepagereason() const { return codepagewhy_; }

    // The letter pairs (lower, upper) declared, in output order.
    const std::vector<std::pair<char32_t, char32_t>>& pairs() const { return pairs_; }
    // Letters without a partner in the output.
    const ustring& unpaired() const { return unpaired_; }
    // Non-letters that are word characters.
    const ustring& others() const { return others_; }
    // Non-letters that are boundary characters.
    const ustring& boundaries() const { return boundaries_; }
    // Characters that the output cannot hold: the words with them are left out.
    const ustring& dropped() const { return dropped_; }
    // Letters whose Unicode partner could not be declared as their partner, with the reason.
    const std::vector<std::string>& lostpairs() const { return lostpairs_; }

    // True when the output can spell c.
    bool holds(char32_t c) const {
        if (c < fastknown_.size())
            return fastknown_[c] != 0;
        return known_.count(c) != 0;
    }
    // The output bytes of a text.
    std::string spell(std::u32string_view text) const;
    // The output bytes of one character.
    std::string spell(char32_t c) const;
    // Appends the output bytes of a text to out.
    void spell(std::u32string_view text, std::string& out) const { output_.append(text, out); }

    // The declared upper-case partner of c, or c. Inline, as the capitalization classes ask it
    // for every letter of every line.
    char32_t upper(char32_t c) const {
        if (c < 0x10000)
            return fastup_.empty() || !fastup_[c] ? c : fastup_[c];
        auto it = up_.find(c);
        return it == up_.end() ? c : it->second;
    }
    // The declared lower-case partner of c, or c.
    char32_t lower(char32_t c) const {
        if (c < 0x10000)
            return fastdown_.empty() || !fastdown_[c] ? c : fastdown_[c];
        auto it = down_.find(c);
        return it == down_.end() ? c : it->second;
    }
    // The text through upper().
    ustring upper(std::u32string_view text) const;
    // The text through lower().
    ustring lower(std::u32string_view text) const;
    // A letter with an upper-case partner is lower case; one with a lower-case partner upper
    // case: the letters the compiler pairs.
    bool islower(char32_t c) const { return upper(c) != c; }
    bool isupper(char32_t c) const { return lower(c) != c; }

private:
    // Declares l and u as lower and upper case partners.
    void addpair(char32_t l, char32_t u);

    bool stringchars_ = false;
    bool converted_ = false;
    std::string codepagewhy_;
    Charset output_;
    std::vector<std::pair<char32_t, char32_t>> pairs_;
    ustring unpaired_, others_, boundaries_, dropped_;
    std::vector<std::string> lostpairs_;
    std::unordered_set<char32_t> known_;
    // known_ for the first 65536 code points, once planned: asked for every letter of every line.
    std::vector<char> fastknown_;
    std::unordered_map<char32_t, char32_t> up_, down_;
    // The same maps for the first 65536 code points, 0 where c maps to itself.
    std::vector<char32_t> fastup_, fastdown_;
};

}  // namespace tabulon::hunspell

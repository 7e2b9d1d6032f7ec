// A hash file opened for checking words, as every front end checks with one: the
// library's dictionaries and tabulon-util's check, suggest and pipe. It holds the
// encoding the file's words are spelled in, the file's checker and its suggester,
// and reads words in UTF-8 through WordCoding both ways: a word that the file's
// encoding cannot spell is not accepted. A word that is not accepted as it stands
// is read as a word of text is (tokenizer.h): with the other apostrophe, without
// a full stop after it, in parts at its hyphens.
//
// Everything but open() is const and may run from several threads at once.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "format/hashreader.h"
#include "spell/acceptance.h"
#include "spell/suggest.h"
#include "spell/tokenizer.h"
#include "spell/wordcoding.h"

namespace tabulon {

// The encoding a file that records none most likely has: UTF-8 when every letter
// beyond ASCII is a string character spelled in UTF-8, otherwise ISO-8859-1, which
// gives every byte a character.
std::string guessedencoding(const LangTable& lang);

class Speller {
public:
    // `file` is loaded, and stays so while the speller lives.
    explicit Speller(const HashFile& file) : file_(file), checker_(file) {}
    Speller(const Speller&) = delete;
    Speller& operator=(const Speller&) = delete;

    // Spells words in the encoding the file records (tokenizer.h), or in
    // `unrecorded` when it records none (empty: UTF-8 with the file's bytes as they
    // stand). False, with *why, when that is neither UTF-8 nor an 8-bit code page.
    bool open(const std::string& unrecorded, std::string* why);

    const HashFile& file() const { return file_; }
    const Checker& checker() const { return checker_; }
    const LangTable& lang() const { return file_.lang(); }
    // The encoding of the file's words: the recorded one, else the one open() was
    // given ("" for bytes as they stand).
    const std::string& encoding() const { return encoding_; }
    bool recorded() const { return recorded_; }
    // How words are spelled in string type `type` (CANONICAL, or an index of the
    // file's string types).
    const WordCoding& coding(int type = CANONICAL) const;

    // The verdict on one word in UTF-8, read in string type `type`; *spelled (when
    // given) is false when the file's encoding cannot spell it, and the word is
    // then not accepted. A word accepted only by the rules of a word of text
    // gets a verdict with no derivation (its entry is -1).
    Verdict check(std::string_view word, int type = CANONICAL, bool* spelled = nullptr) const;
    // At most `n` suggestions for a word in UTF-8 that is not accepted, best first,
    // in UTF-8 and in the spellings of `type`; none for a word the encoding cannot
    // spell. *note (when given) says why an empty or too long word got none.
    std::vector<std::string> suggest(std::string_view word, std::size_t n, int type = CANONICAL,
                                     SuggestNote* note = nullptr) const;
    // The suggester: the first call indexes the file's roots (a fraction of a
    // second on a large file), once for all threads.
    const Suggester& suggester() const;

private:
    // Whether a word is accepted as a word of text, through a TextChecker lent
    // for the call: each holds a cache and buffers too dear to make per word.
    bool acceptsastext(std::string_view word, int type) const;

    const HashFile& file_;
    Checker checker_;
    std::string encoding_;
    bool recorded_ = false;
    std::vector<WordCoding> codings_;  // CANONICAL first, then the other string types
    mutable std::once_flag suggesteronce_;
    mutable std::unique_ptr<Suggester> suggester_;
    mutable std::mutex textmutex_;
    mutable std::vector<std::pair<int, std::unique_ptr<TextChecker>>> idletext_;  // by string type
};

}  // namespace tabulon

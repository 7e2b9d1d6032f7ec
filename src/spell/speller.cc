/*
 * Checks words in UTF-8 against one hash file and suggests others. open() must succeed first,
 * because it sets the encoding and fills the codings that the other calls look up. A word goes
 * through the coding of its string type into codes, then to the checker or the suggester, and
 * suggestions come back through the same coding. The const methods share two members filled on
 * demand: the suggester, built once, and a pool of idle text checkers under a mutex.
 */
#include "spell/speller.h"

#include <cstring>

#include "base/utf8.h"
#include "spell/tokenizer.h"

namespace tabulon {

std::string guessedencoding(const LangTable& lang) {
    // A byte from 128 on that is a letter or a boundary by itself is an 8-bit letter.
    for (int b = 128; b < 256; b++) {
        if (lang.wordchars[b] || lang.boundarychars[b])
            return "ISO-8859-1";
    }
    for (int i = 0; i < lang.nstringchars && i < MAXSTRINGCHARS; i++) {
        const char* text = lang.strchartext[i];
        // strnlen stops at the size of the field, so a text that fills it without a terminating 0
        // is not read past its end.
        if (!validutf8(std::string_view(text, strnlen(text, sizeof lang.strchartext[i]))))
            return "ISO-8859-1";
    }
    return "UTF-8";
}

bool Speller::open(const std::string& unrecorded, std::string* why) {
    encoding_ = recordedencoding(file_);
    recorded_ = !encoding_.empty();
    if (!recorded_)
        encoding_ = unrecorded;
    codings_.clear();
    // A file that lists no string types still gets one coding, which coding() needs for its
    // fallback.
    std::size_t types = file_.stringtypes().empty() ? 1 : file_.stringtypes().size();
    for (std::size_t t = 0; t < types; t++) {
        codings_.emplace_back();
        if (!codings_.back().open(file_.lang(), static_cast<int>(t), encoding_, why))
            return false;
    }
    return true;
}

const WordCoding& Speller::coding(int type) const {
    // The cast turns a negative type into a huge index, so it falls back to CANONICAL just as a
    // type past the end does.
    auto t = static_cast<std::size_t>(type);
    return t < codings_.size() ? codings_[t] : codings_[CANONICAL];
}

Verdict Speller::check(std::string_view word, int type, bool* spelled) const {
    Codes codes;
    bool ok = coding(type).wordcodes(word, &codes);
    if (spelled != nullptr)
        *spelled = ok;
    if (!ok)
        return Verdict();
    Verdict v = checker_.check(codes);
    if (!v.accepted && acceptsastext(word, type))
        v.accepted = true;
    return v;
}

bool Speller::acceptsastext(std::string_view word, int type) const {
    // Uses the type of the coding found, so that a type that fell back shares the pooled checkers
    // of the coding it fell back to.
    type = coding(type).type();
    std::unique_ptr<TextChecker> t;
    {
        // The lock covers only taking a checker out of the pool. The check itself runs unlocked,
        // on a checker that no other thread can reach meanwhile, and two calls at once for one
        // type use two checkers.
        std::lock_guard<std::mutex> lock(textmutex_);
        for (std::size_t i = 0; i < idletext_.size(); i++) {
            if (idletext_[i].first == type) {
                t = std::move(idletext_[i].second);
                idletext_.erase(idletext_.begin() + static_cast<long>(i));
                break;
            }
        }
    }
    if (!t) {
        t = std::make_unique<TextChecker>(checker_);
        std::string why;
        // open() took this encoding already, so this cannot fail.
        if (!t->open(type, encoding_, &why))
            return false;
    }
    bool accepted = t->acceptsword(word);
    std::lock_guard<std::mutex> lock(textmutex_);
    idletext_.emplace_back(type, std::move(t));
    return accepted;
}

std::vector<std::string> Speller::suggest(std::string_view word, std::size_t n, int type, SuggestNote* note) const {
    const WordCoding& c = coding(type);
    SuggestResult r;
    Codes codes;
    if (c.wordcodes(word, &codes))
        r = suggester().suggest(codes, n);
    else if (word.empty())
        r.note = SuggestNote::empty;
    if (note != nullptr)
        *note = r.note;
    std::vector<std::string> out;
    for (const Suggestion& s : r.list)
        out.push_back(c.readable(bytesof(lang(), s.word, c.type())));
    return out;
}

const Suggester& Speller::suggester() const {
    // Threads that arrive during the first call wait here until the suggester is built, so the
    // pointer below is set for each of them.
    std::call_once(suggesteronce_, [&] { suggester_ = std::make_unique<Suggester>(checker_); });
    return *suggester_;
}

}  // namespace tabulon

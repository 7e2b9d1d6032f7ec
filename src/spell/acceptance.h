// Whether a word is accepted by a hash file, and how: directly, through a suffix
// rule, a prefix rule, both (cross product), or, with compound words on, as parts
// that are each accepted so. A file that records its compound letters
// (lang/compoundrecord.h) takes a part only where its entry allows that place.
#pragma once

#include <vector>

#include "format/hashreader.h"
#include "lang/compoundrecord.h"
#include "spell/affixing.h"

namespace tabulon {

// How one word was found: the root's entry and the rules used (null when none).
struct Derivation {
    int32_t entry = -1;
    int32_t group = -1;  // first slot of the root's group
    const StoredRule* prefix = nullptr;
    const StoredRule* suffix = nullptr;
};

struct Verdict {
    bool accepted = false;
    Derivation how;  // when accepted as one word
    struct Part {
        Codes word;
        Derivation how;
    };
    std::vector<Part> parts;  // when accepted as a compound word
};

class Checker {
public:
    explicit Checker(const HashFile& file);
    Checker(const Checker&) = delete;
    Checker& operator=(const Checker&) = delete;

    // The verdict on `w`, a word as codes (in any string type's spelling, already
    // read into codes).
    Verdict check(const Codes& w) const;
    // Whether `w` (n codes) is accepted as one word (no compound); fills *how.
    bool accepts(const ichar* w, std::size_t n, Derivation* how) const;

    const HashFile& file() const { return file_; }
    const LangTable& lang() const { return file_.lang(); }

private:
    // Where a word being tried stands: alone, or as a part of a compound; a part with
    // capitals in a word that is not all capitals takes only an entry of its own class.
    enum class Where { word, begin, middle, end };
    struct Place {
        Where where = Where::word;
        bool exactcase = false;
    };

    bool accepts(const ichar* w, std::size_t n, Place place, Derivation* how) const;
    // Whether entry `slot` may stand at `place`.
    bool placed(int32_t slot, Place place) const;
    // Whether the word's capitalization, class `cls`, is one that entry `slot`
    // allows for the form through `p` and `s`.
    bool allows(int32_t slot, const ichar* w, std::size_t n, int cls, const StoredRule* p, const StoredRule* s) const;
    // Whether the root `r` (in capitals, ended by 0) has an entry with the flags of
    // `p` and `s` that allows the word; fills *how.
    bool fromroot(const ichar* r, const ichar* w, std::size_t n, int cls, const StoredRule* p, const StoredRule* s,
                  Place place, Derivation* how) const;
    bool throughsuffix(const ichar* u, std::size_t n, const ichar* w, int cls, Place place, Derivation* how) const;
    bool throughprefix(const ichar* u, std::size_t n, const ichar* w, int cls, Place place, Derivation* how) const;
    bool throughboth(const ichar* u, std::size_t n, const ichar* w, int cls, Place place, Derivation* how) const;
    // Splits w[from..n) into parts of minpart_ or more codes, each accepted; false when
    // none works. `failed` remembers the positions from which no split works.
    bool split(const Codes& w, std::size_t from, bool allcaps, std::vector<char>* failed,
               std::vector<Verdict::Part>* parts) const;

    const HashFile& file_;
    RuleIndex rules_;
    std::size_t longestform_ = 0;  // the most codes a word accepted by accepts() can have
    bool controlled_ = false;      // the file records which entries may be compound parts
    CompoundRecord compound_;
};

}  // namespace tabulon

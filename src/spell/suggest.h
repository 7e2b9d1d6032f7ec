// Suggestions for a word that is not accepted: the accepted words that the
// writer most likely meant, best first.
//
// Candidates come from single edits of the word (a letter left out, doubled, one
// too many, replaced, two neighbours swapped, a missing blank), from roots within
// two edits of the word's possible stems (the word with a rule's added letters
// taken off), and from roots that sound like a stem. Each is ranked by a weighted
// edit distance in which the likely slips cost less: neighbouring keys, doubled
// and undoubled letters, vowels for vowels, letters that sound alike.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "spell/acceptance.h"

namespace tabulon {

struct Suggestion {
    Codes word;  // in the capitalization the asked word implies; a blank between two words
    double cost = 0;
};

// Why a word got no suggestions although it may have deserved some.
enum class SuggestNote {
    none,
    empty,    // an empty word
    toolong,  // longer than any word the file can accept
};

struct SuggestResult {
    std::vector<Suggestion> list;  // best first
    SuggestNote note = SuggestNote::none;
};

class Suggester {
public:
    // Indexes the roots of the checker's file; both must outlive it.
    explicit Suggester(const Checker& checker);
    Suggester(const Suggester&) = delete;
    Suggester& operator=(const Suggester&) = delete;

    // At most `n` suggestions for `w`, best first; none for an accepted word.
    // Const and without shared scratch state, so threads may share one Suggester.
    SuggestResult suggest(const Codes& w, std::size_t n) const;
    // The same for a word in the spellings of string type `type`; the suggestions
    // come back in that type.
    std::vector<std::string> suggest(const std::string& word, std::size_t n, int type = CANONICAL,
                                     SuggestNote* note = nullptr) const;

    // The weighted distance between two words in capitals, as ranking uses it.
    double distance(const ichar* a, std::size_t an, const ichar* b, std::size_t bn) const;
    // The sound-alike key of a word in capitals.
    std::u16string soundkey(const ichar* w, std::size_t n) const;

    // Words longer than this (in letters) get no suggestions: none could be meant.
    static constexpr std::size_t LONGEST = 60;

private:
    struct Search;
    struct Node {
        uint32_t firstchild = 0;
        uint32_t children = 0;
        ichar code = 0;
        int32_t group = -1;  // the root ending here, or -1
    };
    void build(std::vector<Codes>& roots, std::vector<int32_t>& groups, std::size_t lo, std::size_t hi,
               std::size_t depth, uint32_t node);
    void withinedits(Search& s, const Codes& stem, int maxedits, const std::function<void(int32_t)>& found) const;
    void stems(const Codes& upper,
               const std::function<void(const Codes&, const StoredRule*, const StoredRule*)>& each) const;
    void fromroot(Search& s, int32_t group, const StoredRule* p, const StoredRule* sfx) const;
    // Hands one candidate in capitals to the checker and, when it is accepted,
    // files the spelling offered and its cost.
    void consider(Search& s, const Codes& cand, double extracost) const;

    const Checker& checker_;
    const LangTable& lang_;
    std::vector<ichar> alphabet_;       // the codes of the roots, in capitals, most frequent first
    std::vector<ichar> base_;           // per code: the plain capital it is a form of, or 0
    std::vector<uint32_t> neighbours_;  // per capital A..Z: bit k for each neighbouring key
    std::vector<Node> trie_;            // the roots in capitals; node 0 is the root
    std::unordered_map<std::u16string, std::vector<int32_t>> bysound_;
    std::vector<const StoredRule*> suffixes_;
    std::vector<const StoredRule*> prefixes_;
};

}  // namespace tabulon

// A hash index over a list of forms, to ask whether a word is one of them without comparing it
// against a sorted list: the forms of one root share most of their letters, so each comparison
// of a binary search walks the whole shared part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "import/unicode.h"

namespace tabulon::hunspell {

class FormIndex {
public:
    // Indexes forms, which must stay unchanged while the index is used; a later call replaces it.
    void build(const std::vector<ustring>& forms);
    // The position of w in the indexed forms (the first, when repeated), or npos.
    size_t find(std::u32string_view w) const;
    // True when w is one of the indexed forms.
    bool has(std::u32string_view w) const { return find(w) != npos; }
    // The number of different forms indexed.
    size_t distinct() const { return distinct_; }

    static constexpr size_t npos = SIZE_MAX;

private:
    // The hash of a form.
    static std::uint64_t hash(std::u32string_view w);

    // One place of the table: a form's position + 1 (0 when free) and more bits of its hash, so
    // that a look-up compares only the forms whose hash matches.
    struct Slot {
        std::uint32_t at = 0;
        std::uint32_t tag = 0;
    };

    const std::vector<ustring>* forms_ = nullptr;
    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t distinct_ = 0;
};

}  // namespace tabulon::hunspell

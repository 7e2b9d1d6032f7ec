// A list of forms that keeps its strings' memory from one use to the next: a word's forms are
// made again for every line, and a fresh string for each costs more than making it.
#pragma once

#include <cstddef>
#include <vector>

#include "import/unicode.h"

namespace tabulon::hunspell {

class FormList {
public:
    // Empties the list; the strings keep their memory for the next forms.
    void clear() { size_ = 0; }
    // A new last form, to be filled in (it holds an old form's letters until then).
    ustring& next() {
        if (size_ == forms_.size())
            forms_.emplace_back();
        return forms_[size_++];
    }
    // The number of forms.
    size_t size() const { return size_; }
    // The form at position i.
    const ustring& operator[](size_t i) const { return forms_[i]; }
    // The forms, first to last.
    const ustring* begin() const { return forms_.data(); }
    const ustring* end() const { return forms_.data() + size_; }

private:
    std::vector<ustring> forms_;
    size_t size_ = 0;
};

}  // namespace tabulon::hunspell

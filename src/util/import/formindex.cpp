/*
 * Finds a form's position in a list through a hash table with linear probing. The table refers to
 * the caller's vector instead of copying it, so the vector must outlive the index and stay
 * unchanged after build.
 */
#include "formindex.h"

namespace tabulonimport {

std::uint64_t FormIndex::hash(std::u32string_view w) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ w.size();
  for (char32_t c : w) h = (h ^ c) * 0xFF51AFD7ED558CCDull;
  return h ^ (h >> 31);
}

void FormIndex::build(const std::vector<ustring>& forms) {
  forms_ = &forms;
  // A power of two lets the mask replace a modulo. At most half the slots fill (9 forms get 32),
  // so every probe reaches an empty one and ends.
  size_t size = 16;
  while (size < 2 * forms.size()) size *= 2;
  slots_.assign(size, 0);
  mask_ = size - 1;
  distinct_ = 0;
  for (size_t i = 0; i < forms.size(); ++i) {
    size_t at = static_cast<size_t>(hash(forms[i])) & mask_;
    for (;;) {
      std::uint32_t s = slots_[at];
      if (s == 0) {
        slots_[at] = static_cast<std::uint32_t>(i + 1);
        ++distinct_;
        break;
      }
      if (forms[s - 1] == forms[i]) break;  // a repeat keeps the first position
      at = (at + 1) & mask_;
    }
  }
}

size_t FormIndex::find(std::u32string_view w) const {
  if (!forms_) return npos;
  size_t at = static_cast<size_t>(hash(w)) & mask_;
  for (;;) {
    std::uint32_t s = slots_[at];
    if (s == 0) return npos;
    if ((*forms_)[s - 1] == w) return s - 1;
    at = (at + 1) & mask_;
  }
}

}  // namespace tabulonimport

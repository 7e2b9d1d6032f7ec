// Writing a file safely: a temporary file beside it, renamed over it once complete.
#pragma once

#include <string>

namespace tabulon::hunspell {

// Writes text to path through a temporary file in the same directory; false (errno set) on
// failure, leaving any earlier file at path as it was.
bool writefilesafely(const std::string& path, const std::string& text);

}  // namespace tabulon::hunspell

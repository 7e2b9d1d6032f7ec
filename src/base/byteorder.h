// The UTF-8 byte order mark: a text input may start with one, and no reader of
// tabulon's inputs takes it as text.
#pragma once

#include <string_view>

namespace tabulon {

inline constexpr std::string_view BYTEORDERMARK = "\xEF\xBB\xBF";

// Whether `bytes` start with the byte order mark.
inline bool startswithbom(std::string_view bytes) {
    return bytes.substr(0, BYTEORDERMARK.size()) == BYTEORDERMARK;
}

}  // namespace tabulon

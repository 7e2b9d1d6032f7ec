// A short digest of a text (64-bit FNV-1a), for telling whether two files were
// written together; no protection against anyone who wants a collision.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tabulon {

inline uint64_t fnv1a64(std::string_view text) {
    uint64_t h = 14695981039346656037ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

// The digest as 16 lowercase hexadecimal digits.
inline std::string digesttext(std::string_view text) {
    static const char HEX[] = "0123456789abcdef";
    uint64_t h = fnv1a64(text);
    std::string out(16, '0');
    for (int i = 15; i >= 0; i--, h >>= 4)
        out[static_cast<std::size_t>(i)] = HEX[h & 15];
    return out;
}

// The comment with which an imported affix file names the digest of the dictionary
// imported with it, up to the digits.
constexpr std::string_view PAIRCOMMENT = "# Dictionary digest: ";

}  // namespace tabulon

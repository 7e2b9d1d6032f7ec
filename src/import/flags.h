// Hunspell flags: the four ways a file spells them, and their names for people.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tabulon::hunspell {

// How a Hunspell file spells its flags (the FLAG directive).
enum class FlagMode { single, longpair, number, utf8 };

// A flag as a number: a byte, two bytes (first << 8 | second), a decimal number or a code point.
using Flag = std::uint32_t;

// Hunspell keeps prefixes and suffixes of one flag apart; the import names a flag's prefix class
// by the flag with this bit added.
constexpr Flag prefixbit = 0x80000000u;

// The flag as the Hunspell file writes it, without prefixbit.
inline Flag original(Flag f) {
    return f & ~prefixbit;
}

// The mode that a FLAG value names; false when the value is not one Hunspell knows.
bool parseflagmode(std::string_view value, FlagMode& mode);

// Splits a field of flags into flags, in file order; false when the field is malformed.
bool parseflags(std::string_view field, FlagMode mode, std::vector<Flag>& out);

// The spelling of one flag as the Hunspell file writes it.
std::string flagname(Flag flag, FlagMode mode);

// Sorts flags and removes repeats.
void normalizeflags(std::vector<Flag>& flags);

// True when the sorted flags hold flag.
bool hasflag(const std::vector<Flag>& sorted, Flag flag);

}  // namespace tabulon::hunspell

// The records that the compiler fills and the hash file stores, kept below both so
// that the file's coding and its reader need no part of the compiler: a string
// type, the status bits of a word entry and the fixed fields of an affix rule.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config.h"
#include "lang/capclass.h"

namespace tabulon {

// A string type: its name and the file suffixes that select it.
struct StringType {
    std::string name;
    std::vector<std::string> suffixes;
};

// A language's own break points (where a word of text splits into words checked
// one by one) ride on string type 0 as file suffixes BREAKMARK + pattern + "/":
// no file name ends in "/", so none selects the type through them. "^" starts a
// pattern that only cuts off the start of a word, "$" ends one for its end; the
// single suffix of an empty pattern means none. Without them, the checker's
// default ones hold.
constexpr std::string_view BREAKMARK = "break:";

// findfiletype: the string type named `name` (searchnames) or the first whose
// suffixes end the file name `name`, as an index into `types`; -1 for none. The
// spelling checker picks a file's type so, and a tool the one a user names.
int findfiletype(const std::vector<StringType>& types, const std::string& name, bool searchnames);

// The status bits of a word entry.
constexpr uint8_t EF_USED = 0x01;
constexpr uint8_t EF_KEEP = 0x02;
constexpr uint8_t EF_CAPMASK = 0x0C;  // the CapClass (lang/capclass.h)
constexpr uint8_t EF_MOREVARIANTS = 0x10;
// In memory only: a group head that was itself a dictionary line (a lone
// all-capitals entry that a variant joined), which combine mode prints as a line
// of its own. The hash file never holds it (see EF_STORED).
constexpr uint8_t EF_OWNLINE = 0x20;
// The status bits a hash file holds.
constexpr uint8_t EF_STORED = EF_USED | EF_KEEP | EF_CAPMASK | EF_MOREVARIANTS;

// The fields of a prefix or suffix rule besides its two strings.
struct RuleFields {
    uint16_t flagbitno = 0;
    int16_t striplen = 0;
    int16_t addlen = 0;
    int16_t condcount = 0;
    uint16_t ruleflags = 0;  // 1 for a cross-product ("*") flag
    uint8_t condmasks[NCODES] = {};
};

}  // namespace tabulon

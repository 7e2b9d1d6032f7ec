// What a Hunspell affix file says, as read: encoding, flags, affix rules and directives.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "import/charset.h"
#include "import/condition.h"
#include "import/flags.h"
#include "import/unicode.h"

namespace tabulon::hunspell {

// One PFX or SFX entry line.
struct HunRule {
    bool prefix = false;
    Flag flag = 0;
    ustring strip;           // removed from the root ("0" is none)
    ustring add;             // added in its place ("0" is none)
    Condition cond;          // matched at the root's start (prefix) or end (suffix)
    std::vector<Flag> cont;  // continuation flags of the affixed form, sorted
    bool morph = false;      // morphological fields follow the condition
    int line = 0;            // line in the affix file
};

// The rules of one affix flag.
struct HunClass {
    bool prefix = false;
    bool cross = false;         // "Y": combines with affixes of the other kind
    std::vector<size_t> rules;  // indexes into AffixData::rules
};

// Flags with a meaning of their own (NEEDAFFIX, FORBIDDENWORD, ...).
struct SpecialFlags {
    std::optional<Flag> needaffix, circumfix, forbidden, keepcase, onlyincompound, nosuggest, substandard, warn,
        forceucase, lemmapresent;
    std::vector<Flag> compound;      // COMPOUNDFLAG, COMPOUNDBEGIN, ... COMPOUNDPERMITFLAG
    // The same flags by their meaning (COMPOUNDFIRST and COMPOUNDLAST are other names
    // of COMPOUNDBEGIN and COMPOUNDEND).
    std::optional<Flag> compoundflag, compoundbegin, compoundmiddle, compoundend, compoundpermit, compoundforbid;
    std::vector<Flag> compoundrule;  // flags named in COMPOUNDRULE patterns
};

// One directive of the affix file that the import does not carry over, with its line count.
struct DirectiveUse {
    std::string keyword;
    int lines = 0;
};

// Everything read from a Hunspell affix file.
struct AffixData {
    std::string setname;  // the SET value, "" when absent
    Charset charset;
    FlagMode flagmode = FlagMode::single;
    std::vector<std::vector<Flag>> aliases;  // AF, numbered from 1
    std::vector<HunRule> rules;
    std::map<Flag, HunClass> classes;
    SpecialFlags special;
    ustring wordchars;  // WORDCHARS
    ustring ignore;     // IGNORE, sorted
    bool ownbreaks = false;       // BREAK given, even as "BREAK 0"
    std::vector<ustring> breaks;  // its patterns, in order
    std::string lang;   // LANG
    bool complexprefixes = false;
    bool fullstrip = false;
    int compoundmin = 3;
    std::map<std::string, int> directives;  // every keyword seen, with its line count
    std::vector<std::string> problems;      // lines that could not be read, with their numbers
    int morphrules = 0;                     // rules with morphological fields

    // The flags of a dictionary or continuation field, aliases resolved; false when malformed.
    bool flagfield(std::string_view field, std::vector<Flag>& out) const;
    // Adds to sorted flags the prefix class (flag | prefixbit) of each flag that has one.
    void withprefixes(std::vector<Flag>& flags) const;
    // Removes the IGNORE characters from a text.
    void stripignored(ustring& text) const;
};

}  // namespace tabulon::hunspell

// The reader of hash files. It checks the whole file before anything is used
// (magic, every size against the file's length, every offset, text and link in
// range, every text ended inside the string area, chains that end), then answers
// what the writer wrote. A file that fails gets one message naming what is wrong.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "config.h"
#include "lang/ichar.h"
#include "lang/langtable.h"
#include "lang/records.h"

namespace tabulon {

class Input;

// One prefix or suffix rule as stored.
struct StoredRule {
    std::vector<ichar> strip;                 // in capitals, no terminator; empty: nothing stripped
    std::vector<ichar> add;                   // in capitals, no terminator; empty: nothing added
    uint16_t flag = 0;                        // the flag letter's byte value
    bool cross = false;                       // defined with "*": combines with the other section
    int condcount = 0;                        // 0 to MAXCONDITIONS
    std::array<uint8_t, NCODES> condmasks{};  // bit k: the code satisfies condition k
};

// One slot of the entry table.
struct StoredEntry {
    int32_t link = -1;  // next slot of the chain, or -1
    int32_t text = -1;  // string offset of the spelling, or -1
    uint32_t affixmask[MASKWORDS] = {};
    uint8_t flags = 0;  // EF_* bits and the capitalization class
};

// A validated hash file, held in memory.
class HashFile {
public:
    // Reads and checks the file at `path`; false with *err set to what is wrong.
    bool load(const std::string& path, std::string* err);
    // The same from an input opened and not yet read: read only as far as the
    // header's sizes say.
    bool load(Input* in, std::string* err);
    // Checks and takes `bytes`, the whole contents of a hash file.
    bool loadbytes(std::string bytes, std::string* err);

    // The language table, the file's header.
    const LangTable& lang() const { return lang_; }
    // The string types in the order of their numbers.
    const std::vector<StringType>& stringtypes() const { return stringtypes_; }
    // The rule tables, in the order the compiler sorted them.
    const std::vector<StoredRule>& suffixes() const { return suffixes_; }
    const std::vector<StoredRule>& prefixes() const { return prefixes_; }

    // The number of slots of the entry table.
    int32_t tablesize() const { return static_cast<int32_t>(entries_.size()); }
    // The entry of slot 0 .. tablesize() - 1.
    const StoredEntry& entry(int32_t slot) const { return entries_[static_cast<std::size_t>(slot)]; }
    // The entry's own spelling, or null when it has none.
    const char* text(int32_t slot) const;
    // The slot of each group's first entry (a head or a lone entry), chain by chain
    // in the order of the chains' first slots.
    const std::vector<int32_t>& groups() const { return groups_; }
    // The slots whose chain starts there (no link leads to them), ascending.
    const std::vector<int32_t>& chainstarts() const { return chainstarts_; }
    // The members of the group that starts at `first`, that slot included.
    std::vector<int32_t> members(int32_t first) const;
    // Whether the entry at `slot` is a head that stands for variants behind it.
    bool ishead(int32_t slot) const;
    // The spelling in capitals that names the group starting at `first`.
    const char* groupspelling(int32_t first) const { return text(first); }

    // The first slot of the group spelled `upper` (a word in capitals, as codes
    // and as canonical bytes), found as the compiler placed it: from the home slot
    // that the hash of `upper` gives, along the chain. -1 when there is none.
    int32_t findgroup(const ichar* upper, const char* upperbytes) const;

    // Size of the file in bytes.
    std::size_t filesize() const { return bytes_.size(); }

private:
    // The checks, in the order they depend on each other; each fills what it read.
    bool check(std::string* err);
    bool checkheader(std::string* err);
    bool checklanguage(std::string* err);
    bool readrules(std::size_t at, int32_t count, const char* kind, std::vector<StoredRule>* out, std::string* err);
    bool readstringtypes(std::string* err);
    bool readentries(std::string* err);
    bool checkchains(std::string* err);
    bool checkgroups(std::string* err);
    bool checklayout(std::string* err);

    std::string bytes_;
    LangTable lang_{};
    std::vector<StringType> stringtypes_;
    std::vector<StoredRule> suffixes_;
    std::vector<StoredRule> prefixes_;
    std::vector<StoredEntry> entries_;
    std::vector<int32_t> groups_;
    std::vector<int32_t> chainstarts_;
    // The groups of each chain in chain order, packed for lookups: the groups of
    // the chain that starts at slot s are chaingroups_[chainbegin_[s] ..
    // chainbegin_[s + 1]), none for a slot where no chain starts. Each holds the
    // first 8 bytes of its spelling, so most lookups never read the string area.
    struct GroupRef {
        uint64_t prefix;  // the spelling's first 8 bytes, padded with zeros
        int32_t first;    // the group's first slot
    };
    std::vector<uint32_t> chainbegin_;
    std::vector<GroupRef> chaingroups_;
    // A Bloom filter over the group spellings, in blocks of one cache line: most
    // lookups that checking makes are of roots that are not there, and the filter
    // answers those without touching the table.
    std::vector<uint64_t> filter_;
    void addtofilter(const char* spelling);
    bool mayhold(const char* spelling) const;
};

// Whether `bytes` begin like a hash file (the magic bytes 01 96).
bool lookslikehashfile(const std::string& bytes);

}  // namespace tabulon

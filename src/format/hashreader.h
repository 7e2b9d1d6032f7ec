// The reader of hash files. A file is mapped (read when it cannot be) and opened
// in one of two ways: whole, checking everything before anything is used (magic,
// every size against the file's length, every offset, text and link in range,
// every text ended inside the string area, chains that end), or lazily, checking
// the header and the small sections at open and each entry, text and link of the
// table where a lookup reads it. A file that fails gets one message naming what
// is wrong; a lazy lookup that meets damage finds nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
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

// A hash file, mapped or held in memory. Every const member may be called from
// several threads at once; loading and opening may not run beside anything else.
class HashFile {
public:
    HashFile();
    ~HashFile();
    HashFile(HashFile&&) noexcept;
    HashFile& operator=(HashFile&&) noexcept;

    // Maps (or reads) and checks the whole file at `path`: open, then verify.
    // False with *err set to what is wrong.
    bool load(const std::string& path, std::string* err);
    // The same from an input opened and not yet read: a regular file is mapped,
    // anything else read only as far as the header's sizes say.
    bool load(Input* in, std::string* err);
    // Checks and takes `bytes`, the whole contents of a hash file.
    bool loadbytes(std::string bytes, std::string* err);

    // Maps (or reads) the file and checks only what lies before the entry table
    // and its sizes: the header, the string types and the rules. The table is
    // checked where lookups read it, so a file whose table is damaged opens and
    // answers "not found" where the damage lies. groups() and chainstarts() need
    // the whole file checked, so their first call does what verify() does.
    bool open(const std::string& path, std::string* err);
    bool open(Input* in, std::string* err);
    // The rest of the whole-file check, once for all threads and calls: the same
    // answer and message every time. After it succeeds, lookups use indexes
    // built on the way.
    bool verify(std::string* err) const;

    // The language table, the file's header.
    const LangTable& lang() const { return lang_; }
    // The string types in the order of their numbers.
    const std::vector<StringType>& stringtypes() const { return stringtypes_; }
    // The rule tables, in the order the compiler sorted them.
    const std::vector<StoredRule>& suffixes() const { return suffixes_; }
    const std::vector<StoredRule>& prefixes() const { return prefixes_; }

    // The number of slots of the entry table.
    int32_t tablesize() const { return lang_.tablesize; }
    // The entry of slot 0 .. tablesize() - 1, decoded as stored (a free slot, or
    // one out of range, as an empty entry). Before verify() only the slots of a
    // group that findgroup() returned are known to be sound.
    StoredEntry entry(int32_t slot) const;
    // The entry's own spelling, or null when it has none (or, unverified, one
    // that does not lie ended inside the word texts).
    const char* text(int32_t slot) const;
    // The slot of each group's first entry (a head or a lone entry), chain by chain
    // in the order of the chains' first slots. Empty when the file fails verify().
    const std::vector<int32_t>& groups() const;
    // The slots whose chain starts there (no link leads to them), ascending.
    // Empty when the file fails verify().
    const std::vector<int32_t>& chainstarts() const;
    // The members of the group that starts at `first`, that slot included; on a
    // damaged chain, those up to the damage.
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
    std::size_t filesize() const { return size_; }

private:
    struct Mapping;
    struct Index;
    // Forgets the file held; then takes a mapping of `in` or its bytes.
    void reset();
    bool take(Input* in, std::string* err);
    // The checks before the entry table, at every open.
    bool checkopen(std::string* err);
    // The checks of the table, in the order they depend on each other; each
    // fills what it read. Called once, by index().
    bool checktable(Index* x, std::string* err) const;
    // The table's indexes, checked and built on first use.
    const Index& index() const;
    bool indexed() const;
    bool checkheader(std::string* err);
    bool checklanguage(std::string* err);
    bool readrules(std::size_t at, int32_t count, const char* kind, std::vector<StoredRule>* out, std::string* err);
    bool readstringtypes(std::string* err);
    bool readentries(Index* x, std::string* err) const;
    bool checkchains(Index* x, std::string* err) const;
    bool checkgroups(Index* x, std::string* err) const;
    bool checklayout(const Index& x, std::string* err) const;
    // findgroup() before verify(): along the chain from the home slot, checking
    // each entry it reads, at most tablesize() steps.
    int32_t walkchain(const ichar* upper, const char* upperbytes) const;
    // 0 when the text at string offset `t` is `key`, 1 when it is another, -1
    // when it does not lie ended inside the word texts as far as it agrees with `key`.
    int comparetext(int32_t t, const char* key) const;
    // The text at string offset `t` of the word texts, or null when it does not
    // lie ended inside them.
    const char* textat(int32_t t) const;

    // The flags, link and text of the entry at `slot` into *e, and where its bytes
    // lie; null, *e left as it is but for the flags, for a free slot or one out of range.
    const uint8_t* entrybytes(int32_t slot, StoredEntry* e) const;
    const uint8_t* data() const;
    // Gives back the mapped pages that lie wholly within bytes [from, to) of the
    // file: they are read again from the system's cache if needed.
    void release(std::size_t from, std::size_t to) const;
    std::string bytes_;             // the file, when it was read
    std::unique_ptr<Mapping> map_;  // the file, when it is mapped
    std::size_t size_ = 0;
    bool opened_ = false;  // the checks before the table passed
    LangTable lang_{};
    std::vector<StringType> stringtypes_;
    std::vector<StoredRule> suffixes_;
    std::vector<StoredRule> prefixes_;
    std::unique_ptr<Index> index_;
};

// Whether `bytes` begin like a hash file (the magic bytes 01 96).
bool lookslikehashfile(const std::string& bytes);

}  // namespace tabulon

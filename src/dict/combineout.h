// Combine mode's output: every merged group printed back as dictionary lines, so
// the result can serve as a dictionary again.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "dict/wordentry.h"
#include "lang/ichar.h"
#include "lang/langtable.h"

namespace tabulon {

// Prints entries as dictionary lines on one stream.
class TextOut {
public:
    // Writes through to `out` at every call; `buffered` keeps the text until it
    // is a large block, or until the object goes, for a caller that writes nothing
    // else to `out` meanwhile: a call into the stream per line costs more than the
    // line's own work. Entries are those of `store`, their spellings and links too.
    TextOut(const LangTable& lang, const EntryStore& store, std::FILE* out, bool buffered = false);
    ~TextOut();
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;

    // toutent: prints the members of the group that `hent` starts, one line each.
    // With `onlykeep`, only those marked to keep; a head in capitals prints nothing.
    void toutent(const WordEntry* hent, bool onlykeep);
    // toutword: prints one line: `word`, then the flag marker and the flag letters of `cent`.
    void toutword(const char* word, const WordEntry* cent);
    // flagout: prints one flag letter, after the marker if the line has none yet.
    void flagout(int flag);

private:
    template <typename Spelling>
    void toutmember(const WordEntry* h, const WordEntry* p, Spelling* w);
    template <typename Spelling>
    void toutmembers(const WordEntry* hent, bool onlykeep, Spelling* w);
    char* putflags(char* p, const WordEntry* cent);
    // A lone entry of bytes, the usual group, printed straight into the buffer:
    // its spelling is mapped as it is copied. False, with nothing printed, when
    // its spelling is not of such bytes or the text is not buffered.
    bool putlone(const WordEntry* e);
    // toutword for a word of `len` bytes.
    void putline(const char* word, std::size_t len, const WordEntry* cent);
    void write(const void* p, std::size_t n);
    void flush();

    const LangTable& lang_;
    const EntryStore& store_;
    std::FILE* out_;
    bool buffered_;
    std::vector<char> pending_;  // room for the buffered text, when buffered
    std::size_t used_ = 0;       // the bytes of it not yet written
    bool hasmarker_ = false;     // the current line has its flag marker
    // When every byte maps to a byte (not 0) in both case maps, a spelling of bytes
    // that begin no string character is mapped and printed as bytes (see
    // ByteSpelling); otherwise as codes.
    bool bytemapped_ = false;
    // The case maps of such bytes as bytes, 0 for every other byte (putlone).
    uint8_t lower8_[SET_SIZE];
    uint8_t upper8_[SET_SIZE];
    std::vector<char> spelling_;  // a member's spelling in bytes
};

// combineout: prints every group of the table, slot by slot and along each chain.
void combineout(const LangTable& lang, const EntryStore& store, std::FILE* out);

}  // namespace tabulon

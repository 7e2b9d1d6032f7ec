#include "compile/hashwriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "base/diag.h"
#include "compile/hashtarget.h"
#include "format/coding.h"

namespace tabulon {

namespace {

// Records are encoded into one buffer that is written in big blocks: a table of
// a million entries must not cost a system call per record. A quarter of a
// megabyte makes the calls few and adds little to the peak memory.
constexpr std::size_t WRITEBUFSIZE = 1 << 18;

// The hash file being written through a buffer, or only measured: a dry run writes
// nothing, so that a file written straight into knows its sizes first.
class HashFile {
public:
    // Writes into `target`; null measures only. `path` is the name the messages show.
    HashFile(const std::string& path, HashTarget* target);
    HashFile(const HashFile&) = delete;
    HashFile& operator=(const HashFile&) = delete;

    bool dry() const { return target_ == nullptr; }
    // Room for n bytes (n at most the buffer size) at the end of the buffer.
    uint8_t* room(std::size_t n);
    void putbytes(const void* data, std::size_t n);
    // Accounts for n bytes of the string area.
    void advance(std::size_t n);
    int32_t offset() const { return offset_; }
    // Writes what is buffered and, unless it went out final at the start,
    // `header` at the start; then the file takes its place.
    void finish(const uint8_t* header);

private:
    void flushbuffer();

    const std::string& path_;
    HashTarget* target_;
    std::vector<uint8_t> buf_;
    std::size_t used_ = 0;
    int32_t offset_ = 0;  // current string offset
};

HashFile::HashFile(const std::string& path, HashTarget* target) : path_(path), target_(target) {
    buf_.resize(WRITEBUFSIZE);
}

void HashFile::flushbuffer() {
    if (!dry() && !target_->file().write(buf_.data(), used_))
        target_->writefailed();
    used_ = 0;
}

uint8_t* HashFile::room(std::size_t n) {
    if (used_ + n > buf_.size())
        flushbuffer();
    uint8_t* p = buf_.data() + used_;
    used_ += n;
    return p;
}

void HashFile::putbytes(const void* data, std::size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    while (n > 0) {
        std::size_t chunk = n < buf_.size() ? n : buf_.size();
        std::memcpy(room(chunk), p, chunk);
        p += chunk;
        n -= chunk;
    }
}

void HashFile::advance(std::size_t n) {
    if (!advanceoffset(&offset_, n))
        fatal("Can't write %s: the string area would exceed %d bytes\r\n", path_.c_str(),
              std::numeric_limits<int32_t>::max());
}

void HashFile::finish(const uint8_t* header) {
    flushbuffer();
    if (!target_->direct() && !target_->file().writeat(header, HEADERSIZE, 0))
        target_->writefailed();
    target_->commit();
}

void putstring(HashFile* f, const char* s) {
    std::size_t n = std::strlen(s) + 1;
    f->putbytes(s, n);
    f->advance(n);
}

// An affix string as len ichars and the terminating 0. Returns its offset.
int32_t putaffixstring(HashFile* f, const ichar* s, int len) {
    int32_t at = f->offset();
    for (int i = 0; i < len; i++)
        put16(f->room(2), s[i]);
    put16(f->room(2), 0);
    f->advance(2 * static_cast<std::size_t>(len) + 2);
    return at;
}

// Writes the strip and add strings of the rules and appends their offsets (0 for
// a missing string) to `offsets`.
void putaffixstrings(HashFile* f, const std::vector<AffixRule>& rules, std::vector<int32_t>* offsets) {
    for (const AffixRule& r : rules) {
        offsets->push_back(r.striplen != 0 ? putaffixstring(f, r.stripstr.get(), r.striplen) : 0);
        offsets->push_back(r.addlen != 0 ? putaffixstring(f, r.addstr.get(), r.addlen) : 0);
    }
}

void putstringtypes(HashFile* f, const std::vector<StringType>& types) {
    for (const StringType& t : types) {
        putstring(f, t.name.c_str());
        for (const std::string& s : t.suffixes)
            putstring(f, s.c_str());
        putstring(f, "");
    }
}

void warnaffixlength(int total) {
    if (total <= MAXAFFIXLEN)
        return;
    message(
        "    Warning:  this language table may exceed the maximum total affix length\n"
        "of %d by up to %d bytes.  You should either increase MAXAFFIXLEN in config.X\n"
        "or shorten your largest affix/strip string difference.  (This is the\n",
        MAXAFFIXLEN, total - MAXAFFIXLEN);
    message(
        "difference between the affix length and the strip length in a given\n"
        "replacement rule, or the affix length if there is no strip string\n"
        "in that rule.)\n");
}

// The text an entry contributes to the string area: free slots have none, and
// variants take their spelling from their head.
const char* storedtext(const EntryStore& store, const WordEntry& e) {
    return (e.entryflags & EF_USED) ? store.spelling(e) : nullptr;
}

// Stands for a length that does not fit in the byte; it is measured again.
constexpr uint8_t LONGTEXT = 255;

// Each length is kept for the entry table, which would otherwise have to visit
// every text a second time. The texts are copied straight into the buffer, and
// the string area is measured once for all of them: were it too large, the run
// ends before the entry table as it would have after the text that crossed the
// limit, and a file that fails is never kept.
void putwordtexts(HashFile* f, const EntryStore& store, std::vector<uint8_t>* sizes) {
    sizes->assign(static_cast<std::size_t>(store.size()), 0);
    uint64_t total = 0;
    for (int32_t i = 0; i < store.size(); i++) {
        prefetchahead(store, i, Ahead::text);
        const char* t = storedtext(store, store.slots()[i]);
        if (t == nullptr)
            continue;
        std::size_t n = std::strlen(t) + 1;
        if (n <= WRITEBUFSIZE)
            std::memcpy(f->room(n), t, n);
        else
            f->putbytes(t, n);
        total += n;
        (*sizes)[static_cast<std::size_t>(i)] = n < LONGTEXT ? static_cast<uint8_t>(n) : LONGTEXT;
    }
    f->advance(total);
}

void putpadding(HashFile* f) {
    std::size_t r = (HEADERSIZE + static_cast<std::size_t>(f->offset())) % ENTRYSIZE;
    if (r == 0)
        return;
    std::size_t n = ENTRYSIZE - r;
    std::memset(f->room(n), 0, n);
    f->advance(n);
}

int32_t slotnumber(const std::string& path, const EntryStore& table, int32_t from, uint32_t link) {
    if (link == NOLINK)
        return NOSLOT;
    if (!table.intable(link))
        fatal("Can't write %s: entry %d links outside the table\r\n", path.c_str(), from);
    return EntryStore::slotof(link);
}

// The entry table. Text offsets are counted again in slot order from the sizes
// kept when the texts were written, so the table needs no second copy.
void putentries(HashFile* f, const std::string& path, const EntryStore& table, int32_t textoffset,
                const std::vector<uint8_t>& sizes) {
    static const uint32_t nomask[MASKWORDS] = {};
    for (int32_t i = 0; i < table.size(); i++) {
        const WordEntry& e = table.slots()[i];
        uint8_t* dst = f->room(ENTRYSIZE);
        if (!(e.entryflags & EF_USED)) {
            encodeentry(dst, NOSLOT, NOSLOT, nomask, 0);
            continue;
        }
        int32_t text = NOSLOT;
        if (const char* t = storedtext(table, e)) {
            uint8_t n = sizes[static_cast<std::size_t>(i)];
            text = textoffset;
            textoffset += n != LONGTEXT ? n : static_cast<int32_t>(std::strlen(t) + 1);
        }
        encodeentry(dst, slotnumber(path, table, i, e.link), text, e.affixmask, e.entryflags & EF_STORED);
    }
}

void putrules(HashFile* f, const std::vector<AffixRule>& rules, const int32_t* offsets) {
    for (std::size_t i = 0; i < rules.size(); i++)
        encoderule(f->room(RULESIZE), rules[i], offsets[2 * i], offsets[2 * i + 1]);
}

// Everything after the header, in order, filling in the header's sizes as they
// become known. The warning about the affix length is the real pass's.
void putsections(HashFile* f, const std::string& path, const AffixData& affix, const EntryStore& table,
                 LangTable* header) {
    std::vector<int32_t> offsets;
    putaffixstrings(f, affix.suffixes, &offsets);
    putaffixstrings(f, affix.prefixes, &offsets);
    header->stringtypestart = f->offset();
    putstringtypes(f, affix.stringtypes);
    header->lstringsize = f->offset();
    if (!f->dry())
        warnaffixlength(totalaffixlength(affix));
    std::vector<uint8_t> textsizes;
    putwordtexts(f, table, &textsizes);
    putpadding(f);

    putentries(f, path, table, header->lstringsize, textsizes);
    putrules(f, affix.suffixes, offsets.data());
    putrules(f, affix.prefixes, offsets.data() + 2 * affix.suffixes.size());

    header->sufftablesize = static_cast<int32_t>(affix.suffixes.size());
    header->preftablesize = static_cast<int32_t>(affix.prefixes.size());
    header->stringsize = f->offset();
}

}  // namespace

void writehashfile(const std::string& path, const AffixData& affix, const EntryStore& table) {
    HashTarget target(path);
    // The header is the language table with the sizes of the file's sections, known
    // only at the end; it is written once now to hold its place and again then. A
    // file written straight into cannot go back: a dry pass measures the sizes
    // first, and the header goes out final.
    LangTable header = affix.lang;
    header.stringsize = 0;
    header.lstringsize = 0;
    header.tablesize = table.size();
    if (target.direct()) {
        HashFile measure(path, nullptr);
        encodeheader(measure.room(HEADERSIZE), header);
        putsections(&measure, path, affix, table, &header);
    }
    HashFile f(path, &target);
    encodeheader(f.room(HEADERSIZE), header);
    putsections(&f, path, affix, table, &header);
    uint8_t encoded[HEADERSIZE];
    encodeheader(encoded, header);
    f.finish(encoded);
}

}  // namespace tabulon

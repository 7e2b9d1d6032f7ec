#include "format/hashreader.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "base/input.h"
#include "format/coding.h"
#include "lang/wordhash.h"

namespace tabulon {

namespace {

bool fail(std::string* err, const std::string& what) {
    *err = "damaged: " + what;
    return false;
}

std::string num(long long v) {
    return std::to_string(v);
}

// Codes in use: the bytes and the registered string characters.
int codesinuse(const LangTable& h) {
    return SET_SIZE + h.nstringchars;
}

constexpr std::size_t FILTERBLOCKWORDS = 8;  // 512 bits, one cache line
constexpr int FILTERPROBES = 3;

// A 64-bit hash of a text (FNV-1a, then a finishing mix so that every bit counts).
uint64_t texthash(const char* text) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (; *text != 0; text++)
        h = (h ^ static_cast<unsigned char>(*text)) * 0x100000001b3ULL;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
}

// The first 8 bytes of a text, the first in the lowest byte, padded with zeros
// after its end.
uint64_t prefixof(const char* text) {
    uint64_t v = 0;
    for (int i = 0; i < 8 && text[i] != 0; i++)
        v |= static_cast<uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    return v;
}

std::string sizemismatch(unsigned long long expect, unsigned long long have) {
    return "the header's sizes give " + num(static_cast<long long>(expect)) + " bytes, the file has " +
           num(static_cast<long long>(have));
}

bool lookslikehashfile(const uint8_t* bytes, std::size_t size) {
    return size >= 2 && get16(bytes) == HASHMAGIC;
}

// The file's size that the header's sizes give; false when the header is of no
// file of this format (its check says why).
bool sizefromheader(const uint8_t* header, std::size_t size, unsigned long long* expect) {
    if (!lookslikehashfile(header, size) || size < HEADERSIZE)
        return false;
    LangTable h{};
    decodeheader(&h, header);
    if (h.magic2 != HASHFORMAT || h.maxstrchars != MAXSTRINGCHARS || h.maxstrchlen != MAXSTRINGCHARLEN)
        return false;
    if (h.stringsize < 0 || h.tablesize < 0 || h.sufftablesize < 0 || h.preftablesize < 0)
        return false;
    // In 64 bits no sum of four 31-bit sizes times a record size can wrap.
    *expect = HEADERSIZE + static_cast<unsigned long long>(h.stringsize) +
              ENTRYSIZE * static_cast<unsigned long long>(h.tablesize) +
              RULESIZE *
                  (static_cast<unsigned long long>(h.sufftablesize) + static_cast<unsigned long long>(h.preftablesize));
    return true;
}

}  // namespace

// The pages of a mapped file; the system shares them between the processes that
// map the same file. A file replaced by renaming a new one over it (as the
// compiler writes) leaves them as they were; one cut short under a mapping
// would not, like any file that is mapped.
struct HashFile::Mapping {
    Mapping(void* a, std::size_t n) : at(a), size(n) {}
    ~Mapping() { ::munmap(at, size); }
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    void* at;
    std::size_t size;
};

// What the whole-file check finds and builds, once: after open the first call
// that needs it runs the check, and every thread sees its one outcome.
struct HashFile::Index {
    std::once_flag once;
    std::atomic<bool> built{false};  // the check passed: lookups may use what follows
    bool ok = false;
    std::string err;
    std::vector<StoredEntry> entries;  // decoded while checking, then dropped
    std::vector<int32_t> groups;
    std::vector<int32_t> chainstarts;
    // The groups of each chain in chain order, packed for lookups: the groups of
    // the chain that starts at slot s are chaingroups[chainbegin[s] ..
    // chainbegin[s + 1]), none for a slot where no chain starts. Each holds the
    // first 8 bytes of its spelling, so most lookups never read the string area.
    struct GroupRef {
        uint64_t prefix;  // the spelling's first 8 bytes, padded with zeros
        int32_t first;    // the group's first slot
    };
    std::vector<uint32_t> chainbegin;
    std::vector<GroupRef> chaingroups;
    // A Bloom filter over the group spellings, in blocks of one cache line: most
    // lookups that checking makes are of roots that are not there, and the filter
    // answers those without touching the table.
    std::vector<uint64_t> filter;
    void addtofilter(const char* spelling);
    bool mayhold(const char* spelling) const;
};

bool lookslikehashfile(const std::string& bytes) {
    return lookslikehashfile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

HashFile::HashFile() : index_(std::make_unique<Index>()) {}
HashFile::~HashFile() = default;
HashFile::HashFile(HashFile&&) noexcept = default;
HashFile& HashFile::operator=(HashFile&&) noexcept = default;

const uint8_t* HashFile::data() const {
    return map_ ? static_cast<const uint8_t*>(map_->at) : reinterpret_cast<const uint8_t*>(bytes_.data());
}

void HashFile::reset() {
    map_.reset();
    bytes_.clear();
    size_ = 0;
    opened_ = false;
    stringtypes_.clear();
    suffixes_.clear();
    prefixes_.clear();
    index_ = std::make_unique<Index>();
}

bool HashFile::load(const std::string& path, std::string* err) {
    Input in;
    return in.open(path, err) && load(&in, err);
}

bool HashFile::load(Input* in, std::string* err) {
    return open(in, err) && verify(err);
}

bool HashFile::open(const std::string& path, std::string* err) {
    Input in;
    return in.open(path, err) && open(&in, err);
}

bool HashFile::open(Input* in, std::string* err) {
    reset();
    if (!take(in, err) || !checkopen(err))
        return false;
    // The rules are decoded now and their records not read again before a
    // whole-file check: their pages need not stay in this process's memory (a
    // large affix file's rules are megabytes). They stay in the system's cache.
    release(
        HEADERSIZE + static_cast<std::size_t>(lang_.stringsize) + ENTRYSIZE * static_cast<std::size_t>(lang_.tablesize),
        size_);
    return true;
}

void HashFile::release(std::size_t from, std::size_t to) const {
    auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    if (!map_ || page == 0)
        return;
    from = (from + page - 1) / page * page;
    to = to == size_ ? to : to / page * page;
    if (from < to)
        ::madvise(static_cast<char*>(map_->at) + from, to - from, MADV_DONTNEED);
}

bool HashFile::loadbytes(std::string bytes, std::string* err) {
    reset();
    bytes_ = std::move(bytes);
    size_ = bytes_.size();
    return checkopen(err) && verify(err);
}

bool HashFile::verify(std::string* err) const {
    const Index& x = index();
    if (!x.ok)
        *err = x.err;
    return x.ok;
}

const HashFile::Index& HashFile::index() const {
    Index& x = *index_;
    std::call_once(x.once, [&] {
        if (map_)
            ::madvise(map_->at, map_->size, MADV_SEQUENTIAL);
        x.ok = opened_ && checktable(&x, &x.err);
        // Lookups follow, through the indexes or along the chains.
        if (map_)
            ::madvise(map_->at, map_->size, MADV_RANDOM);
        if (!opened_)
            x.err = "no hash file is open";
        x.entries = {};
        if (!x.ok) {
            x.groups = {};
            x.chainstarts = {};
            x.chainbegin = {};
            x.chaingroups = {};
            x.filter = {};
        }
        x.built.store(x.ok, std::memory_order_release);
    });
    return x;
}

bool HashFile::indexed() const {
    return index_->built.load(std::memory_order_acquire);
}

const std::vector<int32_t>& HashFile::groups() const {
    return index().groups;
}

const std::vector<int32_t>& HashFile::chainstarts() const {
    return index().chainstarts;
}

bool HashFile::take(Input* in, std::string* err) {
    // Mapped, a file costs only the pages that lookups touch, and those pages
    // are shared. Only from its start: an input that a caller has read from is
    // read on from where it stands.
    int fd = in->descriptor();
    if (in->regular() && in->size() > 0 && ::lseek(fd, 0, SEEK_CUR) == 0) {
        auto size = static_cast<std::size_t>(in->size());
        void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) {
            // Lookups read a few bytes here and there: pages read ahead or
            // mapped around them would only fill memory. The whole-file check
            // asks for the pages in order (index()).
            ::madvise(p, size, MADV_RANDOM);
            map_ = std::make_unique<Mapping>(p, size);
            size_ = size;
            return true;
        }
    }
    // The header first: its magic and sizes say how much more there is to read, so
    // neither a file of something else nor a device without end is read whole.
    std::string& bytes = bytes_;
    if (!in->read(&bytes, HEADERSIZE, err))
        return false;
    size_ = bytes.size();
    unsigned long long expect = 0;
    if (bytes.size() < HEADERSIZE ||
        !sizefromheader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &expect))
        return true;
    if (in->regular()) {
        auto have = static_cast<unsigned long long>(in->size());
        if (have != expect)
            return fail(err, sizemismatch(expect, have));
        bytes.reserve(static_cast<std::size_t>(expect));
    }
    if (!in->read(&bytes, static_cast<std::size_t>(expect - HEADERSIZE), err))
        return false;
    size_ = bytes.size();
    if (bytes.size() == expect && !in->regular()) {
        std::string more;
        if (!in->read(&more, 1, err))
            return false;
        if (!more.empty())
            return fail(err, "the file goes on past the " + num(static_cast<long long>(expect)) +
                                 " bytes that the header's sizes give");
    }
    return true;
}

bool HashFile::checkopen(std::string* err) {
    opened_ = checkheader(err) && checklanguage(err) && readstringtypes(err) &&
              readrules(HEADERSIZE + static_cast<std::size_t>(lang_.stringsize) +
                            ENTRYSIZE * static_cast<std::size_t>(lang_.tablesize),
                        lang_.sufftablesize, "suffix rule", &suffixes_, err) &&
              readrules(HEADERSIZE + static_cast<std::size_t>(lang_.stringsize) +
                            ENTRYSIZE * static_cast<std::size_t>(lang_.tablesize) +
                            RULESIZE * static_cast<std::size_t>(lang_.sufftablesize),
                        lang_.preftablesize, "prefix rule", &prefixes_, err);
    return opened_;
}

bool HashFile::checktable(Index* x, std::string* err) const {
    return readentries(x, err) && checkchains(x, err) && checkgroups(x, err) && checklayout(*x, err);
}

// The magic, the format and the section sizes against the file's length.
bool HashFile::checkheader(std::string* err) {
    if (!lookslikehashfile(data(), size_)) {
        *err = "not a tabulon hash file";
        return false;
    }
    if (size_ < HEADERSIZE)
        return fail(err, "the file has " + num(static_cast<long long>(size_)) + " bytes, less than its header");
    decodeheader(&lang_, data());
    if (lang_.magic2 != HASHFORMAT || lang_.maxstrchars != MAXSTRINGCHARS || lang_.maxstrchlen != MAXSTRINGCHARLEN) {
        *err = "not a tabulon hash file of this format (version " + num(lang_.magic2) + ", " + num(lang_.maxstrchars) +
               " string characters of " + num(lang_.maxstrchlen) + " bytes)";
        return false;
    }
    const LangTable& h = lang_;
    if (h.stringsize < 0 || h.tablesize < 0 || h.sufftablesize < 0 || h.preftablesize < 0)
        return fail(err, "a section size in the header is negative");
    unsigned long long expect = 0;
    sizefromheader(data(), size_, &expect);
    if (expect != size_)
        return fail(err, sizemismatch(expect, size_));
    if (h.stringtypestart < 0 || h.stringtypestart > h.lstringsize || h.lstringsize > h.stringsize)
        return fail(err, "the string area's parts are out of order (string types at " + num(h.stringtypestart) +
                             ", word texts at " + num(h.lstringsize) + ", size " + num(h.stringsize) + ")");
    return true;
}

// The character tables: counts within their capacity, case partners and string
// character numbers that name codes in use, spellings that end in their slots.
bool HashFile::checklanguage(std::string* err) {
    const LangTable& h = lang_;
    if (h.nstringchars < 0 || h.nstringchars > MAXSTRINGCHARS)
        return fail(err, num(h.nstringchars) + " string characters, more than " + num(MAXSTRINGCHARS));
    if (h.nstringtypes < 0 || h.nstringtypes > h.lstringsize - h.stringtypestart)
        return fail(err, num(h.nstringtypes) + " string types do not fit their part of the string area");
    int inuse = codesinuse(h);
    for (int c = 0; c < NCODES; c++) {
        for (const uint16_t* map : {h.lowermap, h.uppermap}) {
            bool inrange = c < inuse ? map[c] < inuse : map[c] == c;
            if (!inrange || (map[c] == 0) != (c == 0))
                return fail(
                    err, "character code " + num(c) + " has the case partner " + num(map[c]) + ", which is not in use");
        }
    }
    for (int i = 0; i < h.nstringchars; i++) {
        std::size_t len = strnlen(h.strchartext[i], MAXSTRINGCHARLEN + 1);
        if (len == 0 || len > MAXSTRINGCHARLEN)
            return fail(err,
                        "string character " + num(i) + " has no spelling of 1 to " + num(MAXSTRINGCHARLEN) + " bytes");
        int dup = h.strchardup[i];
        if (dup < 0 || dup >= h.nstringchars || h.strchardupno[dup] != 0 || h.strchardupno[i] < 0)
            return fail(err, "string character " + num(i) + " stands for " + num(dup) +
                                 ", which is no canonical string character");
    }
    return true;
}

// The names and suffix lists of the string types, each text ended before the
// word texts start.
bool HashFile::readstringtypes(std::string* err) {
    const char* area = reinterpret_cast<const char*>(data()) + HEADERSIZE;
    std::size_t at = static_cast<std::size_t>(lang_.stringtypestart);
    std::size_t end = static_cast<std::size_t>(lang_.lstringsize);
    auto next = [&](std::string* s) {
        const void* nul = at < end ? std::memchr(area + at, 0, end - at) : nullptr;
        if (nul == nullptr)
            return false;
        s->assign(area + at, static_cast<const char*>(nul));
        at += s->size() + 1;
        return true;
    };
    for (int32_t i = 0; i < lang_.nstringtypes; i++) {
        StringType t;
        if (!next(&t.name))
            return fail(err, "the name of string type " + num(i) + " runs past the string types");
        for (std::string suffix;;) {
            if (!next(&suffix))
                return fail(err, "the suffix list of string type " + num(i) + " runs past the string types");
            if (suffix.empty())
                break;
            t.suffixes.push_back(suffix);
        }
        stringtypes_.push_back(std::move(t));
    }
    if (at != end)
        return fail(err, "the string types end at " + num(static_cast<long long>(at)) + ", before the word texts at " +
                             num(lang_.lstringsize));
    return true;
}

// `count` rule records from file offset `at`, with their affix strings.
bool HashFile::readrules(std::size_t at, int32_t count, const char* kind, std::vector<StoredRule>* out,
                         std::string* err) {
    const uint8_t* base = data();
    int inuse = codesinuse(lang_);
    auto readstring = [&](int32_t i, const uint8_t* p, std::size_t offfield, std::size_t lenfield,
                          std::vector<ichar>* s) {
        auto len = static_cast<int16_t>(get16(p + lenfield));
        if (len == 0)
            return true;
        auto off = static_cast<int32_t>(get32(p + offfield));
        std::string what = std::string(kind) + " " + num(i);
        if (len < 0 || off < 0 ||
            static_cast<long long>(off) + 2LL * (len + 1) > static_cast<long long>(lang_.stringtypestart))
            return fail(err, what + " has a string past the affix strings");
        const uint8_t* q = base + HEADERSIZE + off;
        for (int k = 0; k < len; k++) {
            ichar c = get16(q + 2 * k);
            if (c == 0 || c >= inuse)
                return fail(err, what + " has a string with the character code " + num(c) + ", which is not in use");
            s->push_back(c);
        }
        if (get16(q + 2 * len) != 0)
            return fail(err, what + " has a string that is not ended");
        return true;
    };
    for (int32_t i = 0; i < count; i++) {
        const uint8_t* p = base + at + RULESIZE * static_cast<std::size_t>(i);
        StoredRule r;
        r.flag = get16(p + RULE_FLAGBITNO);
        r.cross = get16(p + RULE_RULEFLAGS) != 0;
        r.condcount = static_cast<int16_t>(get16(p + RULE_CONDCOUNT));
        if (r.flag >= SET_SIZE)
            return fail(err, std::string(kind) + " " + num(i) + " has the flag " + num(r.flag) + ", beyond a byte");
        if (r.condcount < 0 || r.condcount > MAXCONDITIONS)
            return fail(err, std::string(kind) + " " + num(i) + " has " + num(r.condcount) + " conditions");
        std::memcpy(r.condmasks.data(), p + RULE_CONDMASKS, NCODES);
        if (!readstring(i, p, RULE_STRIPSTR, RULE_STRIPLEN, &r.strip) ||
            !readstring(i, p, RULE_ADDSTR, RULE_ADDLEN, &r.add))
            return false;
        out->push_back(std::move(r));
        // Decoded, the records read so far need not stay in memory beside their copies.
        if ((i + 1) % 256 == 0)
            release(at, at + RULESIZE * static_cast<std::size_t>(i + 1));
    }
    return true;
}

// Every used entry: a link to a used slot, a text ended inside the word texts.
bool HashFile::readentries(Index* x, std::string* err) const {
    const uint8_t* p = data() + HEADERSIZE + lang_.stringsize;
    auto n = static_cast<std::size_t>(lang_.tablesize);
    std::vector<StoredEntry>& entries = x->entries;
    entries.resize(n);
    for (std::size_t i = 0; i < n; i++, p += ENTRYSIZE) {
        StoredEntry& e = entries[i];
        e.flags = p[ENT_FLAGS];
        if (!(e.flags & EF_USED))
            continue;
        e.link = static_cast<int32_t>(get32(p + ENT_LINK));
        e.text = static_cast<int32_t>(get32(p + ENT_TEXT));
        for (int w = 0; w < MASKWORDS; w++)
            e.affixmask[w] = get32(p + ENT_AFFIXMASK + 4 * w);
        std::string what = "entry " + num(static_cast<long long>(i));
        if (e.link != NOSLOT && (e.link < 0 || e.link >= lang_.tablesize))
            return fail(err, what + " links past the table");
        if (e.text != NOSLOT) {
            if (e.text < lang_.lstringsize || e.text >= lang_.stringsize)
                return fail(err, what + " has its text outside the word texts");
            const char* t = reinterpret_cast<const char*>(data()) + HEADERSIZE + e.text;
            if (std::memchr(t, 0, static_cast<std::size_t>(lang_.stringsize - e.text)) == nullptr)
                return fail(err, what + " has a text that is not ended inside the string area");
        }
        if ((e.flags & EF_MOREVARIANTS) && e.link == NOSLOT)
            return fail(err, what + " announces more variants but has no link");
    }
    for (std::size_t i = 0; i < n; i++) {
        int32_t l = entries[i].link;
        if ((entries[i].flags & EF_USED) && l != NOSLOT && !(entries[l].flags & EF_USED))
            return fail(err, "entry " + num(static_cast<long long>(i)) + " links to the free slot " + num(l));
    }
    return true;
}

// No slot is reached by two links and every chain ends.
bool HashFile::checkchains(Index* x, std::string* err) const {
    const std::vector<StoredEntry>& entries = x->entries;
    std::vector<int32_t> from(entries.size(), NOSLOT);
    for (std::size_t i = 0; i < entries.size(); i++) {
        int32_t l = entries[i].link;
        if (!(entries[i].flags & EF_USED) || l == NOSLOT)
            continue;
        if (from[static_cast<std::size_t>(l)] != NOSLOT)
            return fail(err, "entry " + num(l) + " is linked from entries " + num(from[static_cast<std::size_t>(l)]) +
                                 " and " + num(static_cast<long long>(i)));
        from[static_cast<std::size_t>(l)] = static_cast<int32_t>(i);
    }
    std::vector<bool> seen(entries.size(), false);
    for (std::size_t i = 0; i < entries.size(); i++) {
        if (!(entries[i].flags & EF_USED) || from[i] != NOSLOT)
            continue;
        x->chainstarts.push_back(static_cast<int32_t>(i));
        for (int32_t s = static_cast<int32_t>(i); s != NOSLOT; s = entries[static_cast<std::size_t>(s)].link)
            seen[static_cast<std::size_t>(s)] = true;
    }
    for (std::size_t i = 0; i < entries.size(); i++) {
        if ((entries[i].flags & EF_USED) && !seen[i])
            return fail(err, "entry " + num(static_cast<long long>(i)) + " lies on a chain that never ends");
    }
    return true;
}

// Along each chain, groups: a head (in capitals, with more variants) and its
// variants, or a lone entry. A group's first entry and every mixed-case entry
// hold a spelling of their own.
bool HashFile::checkgroups(Index* x, std::string* err) const {
    const std::vector<StoredEntry>& entries = x->entries;
    auto textof = [&](int32_t slot) {
        return reinterpret_cast<const char*>(data()) + HEADERSIZE + entries[static_cast<std::size_t>(slot)].text;
    };
    x->chainbegin.assign(entries.size() + 1, 0);
    std::size_t next = 0;  // the next chain start, in chainstarts
    for (std::size_t slot = 0; slot < entries.size(); slot++) {
        x->chainbegin[slot] = static_cast<uint32_t>(x->groups.size());
        if (next == x->chainstarts.size() || x->chainstarts[next] != static_cast<int32_t>(slot))
            continue;
        next++;
        for (int32_t s = static_cast<int32_t>(slot); s != NOSLOT;) {
            const StoredEntry& first = entries[static_cast<std::size_t>(s)];
            std::string what = "entry " + num(s);
            if (first.text == NOSLOT)
                return fail(err, what + " begins a group but has no spelling");
            if ((first.flags & EF_MOREVARIANTS) && (first.flags & EF_CAPMASK) != CAP_ALL)
                return fail(err, what + " heads a group but is not in capitals");
            if (!(first.flags & EF_MOREVARIANTS) && (first.flags & EF_CAPMASK) == CAP_MIXED)
                return fail(err, what + " is a mixed-case spelling without a head");
            x->groups.push_back(s);
            x->chaingroups.push_back({prefixof(textof(s)), s});
            int32_t last = s;
            while (entries[static_cast<std::size_t>(last)].flags & EF_MOREVARIANTS) {
                last = entries[static_cast<std::size_t>(last)].link;
                const StoredEntry& v = entries[static_cast<std::size_t>(last)];
                if ((v.flags & EF_CAPMASK) == CAP_MIXED && v.text == NOSLOT)
                    return fail(err, "entry " + num(last) + " is a mixed-case variant without a spelling");
            }
            s = entries[static_cast<std::size_t>(last)].link;
        }
    }
    x->chainbegin[entries.size()] = static_cast<uint32_t>(x->groups.size());
    // About 16 bits a group: one false "maybe" in a few hundred.
    std::size_t blocks = x->groups.size() / FILTERBLOCKWORDS / 4 + 1;
    x->filter.assign(blocks * FILTERBLOCKWORDS, 0);
    for (int32_t g : x->groups)
        x->addtofilter(textof(g));
    return true;
}

// What nothing else reads but the writer always lays out so: the affix strings
// one after another in rule order and nothing else before the string types; the
// word texts in slot order, then zeros up to the entry table; zeros in free slots
// and in the records' padding; and every group spelled in capitals. Damage that the checks before let pass mostly
// breaks one of these.
bool HashFile::checklayout(const Index& x, std::string* err) const {
    const uint8_t* base = data();
    auto textof = [&](int32_t slot) {
        return reinterpret_cast<const char*>(base) + HEADERSIZE + x.entries[static_cast<std::size_t>(slot)].text;
    };
    const LangTable& h = lang_;
    std::size_t rulesat =
        HEADERSIZE + static_cast<std::size_t>(h.stringsize) + ENTRYSIZE * static_cast<std::size_t>(h.tablesize);
    long long at = 0;
    for (int32_t i = 0; i < h.sufftablesize + h.preftablesize; i++) {
        const uint8_t* p = base + rulesat + RULESIZE * static_cast<std::size_t>(i);
        std::string what = i < h.sufftablesize ? "suffix rule " + num(i) : "prefix rule " + num(i - h.sufftablesize);
        for (auto [offfield, lenfield] : {std::pair{RULE_STRIPSTR, RULE_STRIPLEN}, {RULE_ADDSTR, RULE_ADDLEN}}) {
            auto len = static_cast<int16_t>(get16(p + lenfield));
            auto off = static_cast<int32_t>(get32(p + offfield));
            if (off != (len == 0 ? 0 : at))
                return fail(err, what + " has a string at " + num(off) + ", where the writer puts " +
                                     (len == 0 ? std::string("0") : num(at)));
            if (len > 0)
                at += 2LL * (len + 1);
        }
        if (get16(p + RULE_RULEFLAGS) > 1 || p[RULESIZE - 2] != 0 || p[RULESIZE - 1] != 0)
            return fail(err, what + " has bits set that the writer leaves clear");
    }
    if (at != h.stringtypestart)
        return fail(err, "the affix strings end at " + num(at) + ", not where the string types start (" +
                             num(h.stringtypestart) + ")");
    long long next = h.lstringsize;
    const uint8_t* e = base + HEADERSIZE + h.stringsize;
    for (std::size_t i = 0; i < x.entries.size(); i++, e += ENTRYSIZE) {
        const StoredEntry& en = x.entries[i];
        std::string what = "entry " + num(static_cast<long long>(i));
        bool stray = e[ENTRYSIZE - 3] != 0 || e[ENTRYSIZE - 2] != 0 || e[ENTRYSIZE - 1] != 0;
        if (!(en.flags & EF_USED)) {
            for (std::size_t k = ENT_AFFIXMASK; k < ENTRYSIZE; k++)
                stray = stray || e[k] != 0;
            stray = stray || get32(e + ENT_LINK) != 0xFFFFFFFFu || get32(e + ENT_TEXT) != 0xFFFFFFFFu;
        }
        if (stray || (en.flags & ~EF_STORED) != 0)
            return fail(err, what + " has bits set that the writer leaves clear");
        if (en.text == NOSLOT)
            continue;
        if (en.text != next)
            return fail(err, what + " has its text at " + num(en.text) + ", where the writer puts it at " + num(next));
        // An empty dictionary line makes an entry of an empty spelling.
        next += static_cast<long long>(std::strlen(textof(static_cast<int32_t>(i)))) + 1;
    }
    if (h.stringsize - next >= static_cast<long long>(ENTRYSIZE) || (HEADERSIZE + h.stringsize) % ENTRYSIZE != 0)
        return fail(err, "the word texts end at " + num(next) + ", not in the padding before the entry table at " +
                             num(h.stringsize));
    for (long long k = next; k < h.stringsize; k++) {
        if (base[HEADERSIZE + static_cast<std::size_t>(k)] != 0)
            return fail(err, "the padding after the word texts is not zero");
    }
    // A group's home slot is not checked: the compiler hashes a spelling as it read
    // it, which string characters may make other codes than the stored text reads as.
    std::vector<ichar> codes;
    for (int32_t start : x.chainstarts) {
        for (uint32_t k = x.chainbegin[static_cast<std::size_t>(start)];
             k < x.chainbegin[static_cast<std::size_t>(start) + 1]; k++) {
            int32_t g = x.chaingroups[k].first;
            codes.clear();
            strtoichar(h, &codes, textof(g));
            for (ichar c : codes) {
                if (h.uppermap[c] != c)
                    return fail(err, "entry " + num(g) + " begins a group but is not spelled in capitals");
            }
        }
    }
    return true;
}

const uint8_t* HashFile::entrybytes(int32_t slot, StoredEntry* e) const {
    if (!opened_ || slot < 0 || slot >= lang_.tablesize)
        return nullptr;
    const uint8_t* p = data() + HEADERSIZE + lang_.stringsize + ENTRYSIZE * static_cast<std::size_t>(slot);
    e->flags = p[ENT_FLAGS];
    if (!(e->flags & EF_USED))
        return nullptr;
    e->link = static_cast<int32_t>(get32(p + ENT_LINK));
    e->text = static_cast<int32_t>(get32(p + ENT_TEXT));
    return p;
}

StoredEntry HashFile::entry(int32_t slot) const {
    StoredEntry e;
    if (const uint8_t* p = entrybytes(slot, &e)) {
        for (int w = 0; w < MASKWORDS; w++)
            e.affixmask[w] = get32(p + ENT_AFFIXMASK + 4 * w);
    }
    return e;
}

const char* HashFile::textat(int32_t t) const {
    if (t < lang_.lstringsize || t >= lang_.stringsize)
        return nullptr;
    const char* at = reinterpret_cast<const char*>(data()) + HEADERSIZE + t;
    return std::memchr(at, 0, static_cast<std::size_t>(lang_.stringsize - t)) != nullptr ? at : nullptr;
}

const char* HashFile::text(int32_t slot) const {
    int32_t t = entry(slot).text;
    if (t == NOSLOT)
        return nullptr;
    return indexed() ? reinterpret_cast<const char*>(data()) + HEADERSIZE + t : textat(t);
}

std::vector<int32_t> HashFile::members(int32_t first) const {
    std::vector<int32_t> out{first};
    // At most one step a slot: a damaged chain that loops ends here too.
    for (int32_t s = first; entry(s).flags & EF_MOREVARIANTS;) {
        s = entry(s).link;
        if (s < 0 || s >= tablesize() || out.size() > static_cast<std::size_t>(tablesize()))
            break;
        out.push_back(s);
    }
    return out;
}

bool HashFile::ishead(int32_t slot) const {
    uint8_t f = entry(slot).flags;
    return (f & EF_MOREVARIANTS) && (f & EF_CAPMASK) == CAP_ALL;
}

void HashFile::Index::addtofilter(const char* spelling) {
    uint64_t h = texthash(spelling);
    uint64_t* block = &filter[(h % (filter.size() / FILTERBLOCKWORDS)) * FILTERBLOCKWORDS];
    for (int k = 0; k < FILTERPROBES; k++) {
        unsigned bit = (h >> (32 + 9 * k)) & 511;
        block[bit / 64] |= uint64_t{1} << (bit % 64);
    }
}

bool HashFile::Index::mayhold(const char* spelling) const {
    uint64_t h = texthash(spelling);
    const uint64_t* block = &filter[(h % (filter.size() / FILTERBLOCKWORDS)) * FILTERBLOCKWORDS];
    for (int k = 0; k < FILTERPROBES; k++) {
        unsigned bit = (h >> (32 + 9 * k)) & 511;
        if (!(block[bit / 64] & (uint64_t{1} << (bit % 64))))
            return false;
    }
    return true;
}

int HashFile::comparetext(int32_t t, const char* key) const {
    if (t < lang_.lstringsize || t >= lang_.stringsize)
        return -1;
    const char* p = reinterpret_cast<const char*>(data()) + HEADERSIZE + t;
    const char* end = reinterpret_cast<const char*>(data()) + HEADERSIZE + lang_.stringsize;
    for (;; p++, key++) {
        if (p == end)
            return -1;
        if (*p != *key)
            return 1;
        if (*p == 0)
            return 0;
    }
}

int32_t HashFile::walkchain(const ichar* upper, const char* upperbytes) const {
    int32_t n = tablesize();
    if (!opened_ || n <= 0)
        return NOSLOT;
    // The groups along the chain from the home slot, as the whole-file check
    // reads them. Each entry is checked as far as this lookup relies on it: a
    // link is good when it leads to a used slot (one out of range reads as free),
    // and every member of the group found must be sound, as callers read them
    // all. A chain longer than the table loops.
    int32_t s = wordhash(lang_, upper, n);
    for (int32_t steps = 0;;) {
        StoredEntry e;  // its affix mask is not read here
        entrybytes(s, &e);
        if (!(e.flags & EF_USED) || e.text == NOSLOT)
            return NOSLOT;
        int cls = e.flags & EF_CAPMASK;
        if ((e.flags & EF_MOREVARIANTS) ? cls != CAP_ALL : cls == CAP_MIXED)
            return NOSLOT;
        int32_t first = s;
        int differs = comparetext(e.text, upperbytes);
        if (differs < 0)
            return NOSLOT;
        while (e.flags & EF_MOREVARIANTS) {
            if (++steps >= n)
                return NOSLOT;
            s = e.link;
            e = {};
            entrybytes(s, &e);
            if (!(e.flags & EF_USED))
                return NOSLOT;
            bool mixed = (e.flags & EF_CAPMASK) == CAP_MIXED;
            if (!differs && (e.text == NOSLOT ? mixed : textat(e.text) == nullptr))
                return NOSLOT;
        }
        if (!differs)
            return first;
        if (e.link == NOSLOT || ++steps >= n)
            return NOSLOT;
        s = e.link;
    }
}

int32_t HashFile::findgroup(const ichar* upper, const char* upperbytes) const {
    if (!indexed())
        return walkchain(upper, upperbytes);
    const Index& x = *index_;
    if (tablesize() == 0 || !x.mayhold(upperbytes))
        return NOSLOT;
    auto home = static_cast<std::size_t>(wordhash(lang_, upper, tablesize()));
    uint64_t key = prefixof(upperbytes);
    // A spelling that ends within its first 8 bytes is all in the prefix.
    bool whole = (key >> 56) == 0;
    for (uint32_t i = x.chainbegin[home]; i < x.chainbegin[home + 1]; i++) {
        const Index::GroupRef& g = x.chaingroups[i];
        if (g.prefix == key && (whole || std::strcmp(text(g.first) + 8, upperbytes + 8) == 0))
            return g.first;
    }
    return NOSLOT;
}

}  // namespace tabulon

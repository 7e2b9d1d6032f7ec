// The hash file writer. The file is built in a temporary file beside Hfile and
// renamed onto it only when every byte is written, so a failed run never leaves a
// truncated hash file behind nor destroys the one that was there.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "coding.h"
#include "lang/langtable.h"
#include "tabulon.h"

namespace {

// Records are encoded into one buffer that is written in big blocks: a table of
// a million entries must not cost a system call per record. A quarter of a
// megabyte makes the calls few and adds little to the peak memory.
constexpr std::size_t WRITEBUFSIZE = 1 << 18;

struct hashfile {
    std::string tmpname;
    int fd = -1;
    std::vector<uint8_t> buf;
    std::size_t used = 0;
    int32_t offset = 0;     // current string offset
};

[[noreturn]] void giveup(hashfile* f) {
    if (f->fd >= 0)
        close(f->fd);
    unlink(f->tmpname.c_str());
    fatalexit(1);
}

[[noreturn]] void writefailed(hashfile* f, int err) {
    std::fprintf(stderr, "Can't write %s: %s\r\n", Hfile, std::strerror(err));
    giveup(f);
}

void openhashfile(hashfile* f) {
    // A short name in Hfile's directory: Hfile itself may already be as long as a
    // file name can be.
    std::string name(Hfile);
    std::size_t slash = name.rfind('/');
    f->tmpname = (slash == std::string::npos ? std::string() : name.substr(0, slash + 1)) + "tabulon.XXXXXX";
    f->fd = mkstemp(f->tmpname.data());
    if (f->fd < 0) {
        std::fprintf(stderr, "Can't create %s\r\n", Hfile);
        fatalexit(1);
    }
    // mkstemp makes the file private; a hash file gets the usual permissions.
    mode_t mask = umask(0);
    umask(mask);
    (void)fchmod(f->fd, 0666 & ~mask);
    f->buf.resize(WRITEBUFSIZE);
}

bool writeall(int fd, const uint8_t* p, std::size_t n, off_t at) {
    while (n > 0) {
        ssize_t w = at < 0 ? write(fd, p, n) : pwrite(fd, p, n, at);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            if (w == 0)
                errno = ENOSPC;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
        if (at >= 0)
            at += w;
    }
    return true;
}

void flushbuffer(hashfile* f) {
    if (!writeall(f->fd, f->buf.data(), f->used, -1))
        writefailed(f, errno);
    f->used = 0;
}

// Room for n bytes (n at most the buffer size) at the end of the buffer.
uint8_t* room(hashfile* f, std::size_t n) {
    if (f->used + n > f->buf.size())
        flushbuffer(f);
    uint8_t* p = f->buf.data() + f->used;
    f->used += n;
    return p;
}

void putbytes(hashfile* f, const void* data, std::size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    while (n > 0) {
        std::size_t chunk = n < f->buf.size() ? n : f->buf.size();
        std::memcpy(room(f, chunk), p, chunk);
        p += chunk;
        n -= chunk;
    }
}

// Accounts for n bytes of the string area.
void advance(hashfile* f, std::size_t n) {
    if (!advanceoffset(&f->offset, n)) {
        std::fprintf(stderr, "Can't write %s: the string area would exceed %d bytes\r\n", Hfile,
                     std::numeric_limits<int32_t>::max());
        giveup(f);
    }
}

void putstring(hashfile* f, const char* s) {
    std::size_t n = std::strlen(s) + 1;
    putbytes(f, s, n);
    advance(f, n);
}

// An affix string as len ichars and the terminating 0. Returns its offset.
int32_t putaffixstring(hashfile* f, const ichar* s, int len) {
    int32_t at = f->offset;
    for (int i = 0; i < len; i++)
        put16(room(f, 2), s[i]);
    put16(room(f, 2), 0);
    advance(f, 2 * static_cast<std::size_t>(len) + 2);
    return at;
}

// Writes the strip and add strings of n rules, appends their offsets (0 for a
// missing string) to `offsets`, and returns the largest length difference.
int putaffixstrings(hashfile* f, const affixrule* rules, int n, std::vector<int32_t>* offsets) {
    int largest = 0;
    for (int i = 0; i < n; i++) {
        const affixrule& r = rules[i];
        offsets->push_back(r.striplen != 0 ? putaffixstring(f, r.stripstr, r.striplen) : 0);
        offsets->push_back(r.addlen != 0 ? putaffixstring(f, r.addstr, r.addlen) : 0);
        int diff = std::abs(r.addlen - r.striplen);
        if (diff > largest)
            largest = diff;
    }
    return largest;
}

void putstringtypes(hashfile* f) {
    for (int i = 0; i < hashheader.nstringtypes; i++) {
        putstring(f, chartypes[i].type_name);
        for (const char* s = chartypes[i].suffixlist; *s != 0; s += std::strlen(s) + 1)
            putstring(f, s);
        putstring(f, "");
    }
}

void warnaffixlength(int suffixdiff, int prefixdiff) {
    int total = suffixdiff + prefixdiff + 1;
    if (total <= MAXAFFIXLEN)
        return;
    std::fprintf(stderr,
                 "    Warning:  this language table may exceed the maximum total affix length\n"
                 "of %d by up to %d bytes.  You should either increase MAXAFFIXLEN in config.X\n"
                 "or shorten your largest affix/strip string difference.  (This is the\n",
                 MAXAFFIXLEN, total - MAXAFFIXLEN);
    std::fprintf(stderr,
                 "difference between the affix length and the strip length in a given\n"
                 "replacement rule, or the affix length if there is no strip string\n"
                 "in that rule.)\n");
}

// The text an entry contributes to the string area: free slots have none, and
// variants take their spelling from their head.
const char* storedtext(const wordentry& e) {
    return (e.entryflags & EF_USED) ? e.text : nullptr;
}

// Texts lie scattered in the pool while slots are visited in order, so the text
// a few slots ahead is fetched early, and each length is kept for the entry
// table, which would otherwise have to visit every text a second time.
constexpr int32_t PREFETCHAHEAD = 16;
// Stands for a length that does not fit in the byte; it is measured again.
constexpr uint8_t LONGTEXT = 255;

void prefetchtext(int32_t slot) {
    if (slot < hashsize) {
        if (const char* t = storedtext(hashtbl[slot]))
            __builtin_prefetch(t);
    }
}

void putwordtexts(hashfile* f, std::vector<uint8_t>* sizes) {
    sizes->assign(static_cast<std::size_t>(hashsize), 0);
    for (int32_t i = 0; i < hashsize; i++) {
        prefetchtext(i + PREFETCHAHEAD);
        const char* t = storedtext(hashtbl[i]);
        if (t == nullptr)
            continue;
        std::size_t n = std::strlen(t) + 1;
        putbytes(f, t, n);
        advance(f, n);
        (*sizes)[static_cast<std::size_t>(i)] = n < LONGTEXT ? static_cast<uint8_t>(n) : LONGTEXT;
    }
}

void putpadding(hashfile* f) {
    std::size_t r = (HEADERSIZE + static_cast<std::size_t>(f->offset)) % ENTRYSIZE;
    if (r == 0)
        return;
    std::size_t n = ENTRYSIZE - r;
    std::memset(room(f, n), 0, n);
    advance(f, n);
}

int32_t slotnumber(hashfile* f, int32_t from, const wordentry* link) {
    if (link == nullptr)
        return NOSLOT;
    auto a = reinterpret_cast<std::uintptr_t>(link);
    auto base = reinterpret_cast<std::uintptr_t>(hashtbl);
    if (a < base || a >= reinterpret_cast<std::uintptr_t>(hashtbl + hashsize)) {
        std::fprintf(stderr, "Can't write %s: entry %d links outside the table\r\n", Hfile, from);
        giveup(f);
    }
    return static_cast<int32_t>(link - hashtbl);
}

// The entry table. Text offsets are counted again in slot order from the sizes
// kept when the texts were written, so the table needs no second copy.
void putentries(hashfile* f, const std::vector<uint8_t>& sizes) {
    static const uint32_t nomask[MASKWORDS] = {};
    int32_t textoffset = hashheader.lstringsize;
    for (int32_t i = 0; i < hashsize; i++) {
        const wordentry& e = hashtbl[i];
        uint8_t* dst = room(f, ENTRYSIZE);
        if (!(e.entryflags & EF_USED)) {
            encodeentry(dst, NOSLOT, NOSLOT, nomask, 0);
            continue;
        }
        int32_t text = NOSLOT;
        if (const char* t = storedtext(e)) {
            uint8_t n = sizes[static_cast<std::size_t>(i)];
            text = textoffset;
            textoffset += n != LONGTEXT ? n : static_cast<int32_t>(std::strlen(t) + 1);
        }
        encodeentry(dst, slotnumber(f, i, e.link), text, e.affixmask, e.entryflags);
    }
}

void putrules(hashfile* f, const affixrule* rules, int n, const int32_t* offsets) {
    for (int i = 0; i < n; i++)
        encoderule(room(f, RULESIZE), rules[i], offsets[2 * i], offsets[2 * i + 1]);
}

void putheader(hashfile* f) {
    encodeheader(room(f, HEADERSIZE), hashheader);
}

void rewriteheader(hashfile* f) {
    uint8_t header[HEADERSIZE];
    encodeheader(header, hashheader);
    if (!writeall(f->fd, header, HEADERSIZE, 0))
        writefailed(f, errno);
}

void finish(hashfile* f) {
    flushbuffer(f);
    rewriteheader(f);
    int fd = f->fd;
    f->fd = -1;
    if (close(fd) != 0)
        writefailed(f, errno);
    // The file is complete; a name that cannot take it (a directory, no name at
    // all) is a hash file that cannot be created.
    if (std::rename(f->tmpname.c_str(), Hfile) != 0) {
        std::fprintf(stderr, "Can't create %s\r\n", Hfile);
        giveup(f);
    }
}

}  // namespace

void output() {
    hashfile f;
    openhashfile(&f);
    hashheader.stringsize = 0;
    hashheader.lstringsize = 0;
    hashheader.tablesize = hashsize;
    putheader(&f);

    std::vector<int32_t> offsets;
    int suffixdiff = putaffixstrings(&f, sflaglist, numsflags, &offsets);
    int prefixdiff = putaffixstrings(&f, pflaglist, numpflags, &offsets);
    hashheader.stringtypestart = f.offset;
    putstringtypes(&f);
    hashheader.lstringsize = f.offset;
    warnaffixlength(suffixdiff, prefixdiff);
    std::vector<uint8_t> textsizes;
    putwordtexts(&f, &textsizes);
    putpadding(&f);

    putentries(&f, textsizes);
    putrules(&f, sflaglist, numsflags, offsets.data());
    putrules(&f, pflaglist, numpflags, offsets.data() + 2 * numsflags);

    hashheader.sufftablesize = numsflags;
    hashheader.preftablesize = numpflags;
    hashheader.stringsize = f.offset;
    finish(&f);
}

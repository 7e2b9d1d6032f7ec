// Little-endian encoding of the hash file's records.
#include "format/coding.h"

#include <cstddef>
#include <cstring>
#include <limits>

namespace tabulon {

// encoderule zeroes the pad by counting back from RULESIZE, while the masks are placed by
// RULE_CONDMASKS. If the two constants drifted apart, those zeros could land on the last masks;
// this stops the build instead.
static_assert(RULE_CONDMASKS + NCODES + 2 == RULESIZE, "a stored rule ends in two pad bytes");
static_assert(ENT_FLAGS + 4 == ENTRYSIZE, "a stored entry ends in three pad bytes");
static_assert(HDR_PAD2 + 2 == HEADERSIZE, "the header ends in two pad bytes");

// The language table mirrors the header field for field. Each field is still
// encoded on its own, so these checks pin the record's layout, not the bytes.
static_assert(sizeof(LangTable) == HEADERSIZE);
// A field that moves or changes width in LangTable stops the build at its line here. A new field
// needs an offset constant, an assertion, and a line in both an encode and a decode function
// below.
static_assert(offsetof(LangTable, stringsize) == HDR_STRINGSIZE);
static_assert(offsetof(LangTable, lstringsize) == HDR_LSTRINGSIZE);
static_assert(offsetof(LangTable, tablesize) == HDR_TABLESIZE);
static_assert(offsetof(LangTable, sufftablesize) == HDR_SUFFTABLESIZE);
static_assert(offsetof(LangTable, preftablesize) == HDR_PREFTABLESIZE);
static_assert(offsetof(LangTable, nextsortval) == HDR_NEXTSORTVAL);
static_assert(offsetof(LangTable, nstringchars) == HDR_NSTRINGCHARS);
static_assert(offsetof(LangTable, nstringtypes) == HDR_NSTRINGTYPES);
static_assert(offsetof(LangTable, stringtypestart) == HDR_STRINGTYPESTART);
static_assert(offsetof(LangTable, nroffchars) == HDR_NROFFCHARS);
static_assert(offsetof(LangTable, texchars) == HDR_TEXCHARS);
static_assert(offsetof(LangTable, nocompound) == HDR_NOCOMPOUND);
static_assert(offsetof(LangTable, allaffixesflag) == HDR_ALLAFFIXESFLAG);
static_assert(offsetof(LangTable, flagmarker) == HDR_FLAGMARKER);
static_assert(offsetof(LangTable, pad1) == HDR_PAD1);
static_assert(offsetof(LangTable, sortrank) == HDR_SORTRANK);
static_assert(offsetof(LangTable, lowermap) == HDR_LOWERMAP);
static_assert(offsetof(LangTable, uppermap) == HDR_UPPERMAP);
static_assert(offsetof(LangTable, wordchars) == HDR_WORDCHARS);
static_assert(offsetof(LangTable, upperflags) == HDR_UPPERFLAGS);
static_assert(offsetof(LangTable, lowerflags) == HDR_LOWERFLAGS);
static_assert(offsetof(LangTable, boundarychars) == HDR_BOUNDARYCHARS);
static_assert(offsetof(LangTable, strcharstart) == HDR_STRCHARSTART);
static_assert(offsetof(LangTable, strchartext) == HDR_STRCHARTEXT);
static_assert(offsetof(LangTable, strchardup) == HDR_STRCHARDUP);
static_assert(offsetof(LangTable, strchardupno) == HDR_STRCHARDUPNO);
static_assert(offsetof(LangTable, pad2) == HDR_PAD2);

// Shifting the value, rather than copying its memory, gives the same bytes on any host and lets
// dst be unaligned: 0x1234 is stored as 34 12.
void put16(uint8_t* dst, uint16_t v) {
    dst[0] = static_cast<uint8_t>(v);
    dst[1] = static_cast<uint8_t>(v >> 8);
}

// Low byte first, as in put16: 0x12345678 is stored as 78 56 34 12.
void put32(uint8_t* dst, uint32_t v) {
    dst[0] = static_cast<uint8_t>(v);
    dst[1] = static_cast<uint8_t>(v >> 8);
    dst[2] = static_cast<uint8_t>(v >> 16);
    dst[3] = static_cast<uint8_t>(v >> 24);
}

// Both bytes are promoted to int before the shift, so the high byte is not lost: 34 12 gives
// 0x1234.
uint16_t get16(const uint8_t* src) {
    return static_cast<uint16_t>(src[0] | (src[1] << 8));
}

// Each byte is widened to uint32_t before it is shifted. Left as a promoted int, a top byte of
// 0x80 or more would be shifted into the sign bit.
uint32_t get32(const uint8_t* src) {
    return static_cast<uint32_t>(src[0]) | (static_cast<uint32_t>(src[1]) << 8) |
           (static_cast<uint32_t>(src[2]) << 16) | (static_cast<uint32_t>(src[3]) << 24);
}

namespace {

// n counts values, not bytes, so dst must have room for 2 * n bytes.
void put16array(uint8_t* dst, const uint16_t* v, int n) {
    for (int i = 0; i < n; i++)
        put16(dst + 2 * i, v[i]);
}

void get16array(uint16_t* v, const uint8_t* src, int n) {
    for (int i = 0; i < n; i++)
        v[i] = get16(src + 2 * i);
}

// The conversion to unsigned is modulo 2^32, so a negative value keeps its two's complement bits:
// -1 is stored as FF FF FF FF.
void putsigned32(uint8_t* dst, int32_t v) {
    put32(dst, static_cast<uint32_t>(v));
}

// The inverse of putsigned32: a stored value with its top bit set comes back negative, so FE FF FF
// FF gives -2.
int32_t getsigned32(const uint8_t* src) {
    return static_cast<int32_t>(get32(src));
}

// Each value goes to its own named offset, so the order of these lines does not matter. What
// matters is that decodecounts reads the same offset at the same width.
void encodecounts(uint8_t* dst, const LangTable& h) {
    put16(dst + HDR_MAGIC, h.magic);
    put16(dst + HDR_MAGIC2, h.magic2);
    put16(dst + HDR_MAXSTRCHARS, h.maxstrchars);
    put16(dst + HDR_MAXSTRCHLEN, h.maxstrchlen);
    putsigned32(dst + HDR_STRINGSIZE, h.stringsize);
    putsigned32(dst + HDR_LSTRINGSIZE, h.lstringsize);
    putsigned32(dst + HDR_TABLESIZE, h.tablesize);
    putsigned32(dst + HDR_SUFFTABLESIZE, h.sufftablesize);
    putsigned32(dst + HDR_PREFTABLESIZE, h.preftablesize);
    putsigned32(dst + HDR_NEXTSORTVAL, h.nextsortval);
    putsigned32(dst + HDR_NSTRINGCHARS, h.nstringchars);
    putsigned32(dst + HDR_NSTRINGTYPES, h.nstringtypes);
    putsigned32(dst + HDR_STRINGTYPESTART, h.stringtypestart);
}

// The values are handed over as stored, the magic numbers included; comparing them or checking a
// range is left to the caller.
void decodecounts(LangTable* h, const uint8_t* src) {
    h->magic = get16(src + HDR_MAGIC);
    h->magic2 = get16(src + HDR_MAGIC2);
    h->maxstrchars = get16(src + HDR_MAXSTRCHARS);
    h->maxstrchlen = get16(src + HDR_MAXSTRCHLEN);
    h->stringsize = getsigned32(src + HDR_STRINGSIZE);
    h->lstringsize = getsigned32(src + HDR_LSTRINGSIZE);
    h->tablesize = getsigned32(src + HDR_TABLESIZE);
    h->sufftablesize = getsigned32(src + HDR_SUFFTABLESIZE);
    h->preftablesize = getsigned32(src + HDR_PREFTABLESIZE);
    h->nextsortval = getsigned32(src + HDR_NEXTSORTVAL);
    h->nstringchars = getsigned32(src + HDR_NSTRINGCHARS);
    h->nstringtypes = getsigned32(src + HDR_NSTRINGTYPES);
    h->stringtypestart = getsigned32(src + HDR_STRINGTYPESTART);
}

void encodesettings(uint8_t* dst, const LangTable& h) {
    std::memcpy(dst + HDR_NROFFCHARS, h.nroffchars, sizeof h.nroffchars);
    std::memcpy(dst + HDR_TEXCHARS, h.texchars, sizeof h.texchars);
    dst[HDR_NOCOMPOUND] = h.nocompound;
    dst[HDR_ALLAFFIXESFLAG] = h.allaffixesflag;
    // Whether plain char is signed depends on the platform; the cast keeps the bit pattern, and
    // decodesettings casts it back.
    dst[HDR_FLAGMARKER] = static_cast<uint8_t>(h.flagmarker);
    // The pad is written as zero rather than copied from h, so the encoded bytes do not depend on
    // what pad1 holds.
    dst[HDR_PAD1] = 0;
}

void decodesettings(LangTable* h, const uint8_t* src) {
    std::memcpy(h->nroffchars, src + HDR_NROFFCHARS, sizeof h->nroffchars);
    std::memcpy(h->texchars, src + HDR_TEXCHARS, sizeof h->texchars);
    h->nocompound = src[HDR_NOCOMPOUND];
    h->allaffixesflag = src[HDR_ALLAFFIXESFLAG];
    h->flagmarker = static_cast<char>(src[HDR_FLAGMARKER]);
    h->pad1 = 0;
}

// The 16-bit maps go through put16 because their byte order matters. Tables of single bytes have
// no order and are copied whole.
void encodetables(uint8_t* dst, const LangTable& h) {
    put16array(dst + HDR_SORTRANK, h.sortrank, NCODES);
    put16array(dst + HDR_LOWERMAP, h.lowermap, NCODES);
    put16array(dst + HDR_UPPERMAP, h.uppermap, NCODES);
    std::memcpy(dst + HDR_WORDCHARS, h.wordchars, NCODES);
    std::memcpy(dst + HDR_UPPERFLAGS, h.upperflags, NCODES);
    std::memcpy(dst + HDR_LOWERFLAGS, h.lowerflags, NCODES);
    std::memcpy(dst + HDR_BOUNDARYCHARS, h.boundarychars, NCODES);
    // This table has SET_SIZE entries, not the NCODES of the tables before it; copying NCODES
    // would run into the next field.
    std::memcpy(dst + HDR_STRCHARSTART, h.strcharstart, SET_SIZE);
    std::memcpy(dst + HDR_STRCHARTEXT, h.strchartext, sizeof h.strchartext);
    // These entries are signed bytes, so -1 is stored as FF, and the int8_t cast in decodetables
    // makes it -1 again.
    for (int i = 0; i < MAXSTRINGCHARS; i++) {
        dst[HDR_STRCHARDUP + i] = static_cast<uint8_t>(h.strchardup[i]);
        dst[HDR_STRCHARDUPNO + i] = static_cast<uint8_t>(h.strchardupno[i]);
    }
    dst[HDR_PAD2] = dst[HDR_PAD2 + 1] = 0;
}

void decodetables(LangTable* h, const uint8_t* src) {
    get16array(h->sortrank, src + HDR_SORTRANK, NCODES);
    get16array(h->lowermap, src + HDR_LOWERMAP, NCODES);
    get16array(h->uppermap, src + HDR_UPPERMAP, NCODES);
    std::memcpy(h->wordchars, src + HDR_WORDCHARS, NCODES);
    std::memcpy(h->upperflags, src + HDR_UPPERFLAGS, NCODES);
    std::memcpy(h->lowerflags, src + HDR_LOWERFLAGS, NCODES);
    std::memcpy(h->boundarychars, src + HDR_BOUNDARYCHARS, NCODES);
    std::memcpy(h->strcharstart, src + HDR_STRCHARSTART, SET_SIZE);
    std::memcpy(h->strchartext, src + HDR_STRCHARTEXT, sizeof h->strchartext);
    for (int i = 0; i < MAXSTRINGCHARS; i++) {
        h->strchardup[i] = static_cast<int8_t>(src[HDR_STRCHARDUP + i]);
        h->strchardupno[i] = static_cast<int8_t>(src[HDR_STRCHARDUPNO + i]);
    }
    // The stored pad is ignored and cleared, so a decoded table does not carry over whatever bytes
    // were there.
    h->pad2[0] = h->pad2[1] = 0;
}

}  // namespace

// dst must have room for HEADERSIZE bytes. The three steps write separate ranges, pads included,
// so the buffer need not be cleared for them.
void encodeheader(uint8_t* dst, const LangTable& h) {
    encodecounts(dst, h);
    encodesettings(dst, h);
    encodetables(dst, h);
}

// src must hold HEADERSIZE bytes. Each step has to mirror its encoding partner for a table to
// survive the round trip.
void decodeheader(LangTable* h, const uint8_t* src) {
    decodecounts(h, src);
    decodesettings(h, src);
    decodetables(h, src);
}

// link and text are stored as given, so the caller passes them already in the file's form. The
// mask words follow four bytes apart: word 1 goes to ENT_AFFIXMASK + 4.
void encodeentry(uint8_t* dst, int32_t link, int32_t text, const uint32_t* affixmask, uint8_t entryflags) {
    putsigned32(dst + ENT_LINK, link);
    putsigned32(dst + ENT_TEXT, text);
    for (int i = 0; i < MASKWORDS; i++)
        put32(dst + ENT_AFFIXMASK + 4 * i, affixmask[i]);
    dst[ENT_FLAGS] = entryflags;
    // The pad bytes are set explicitly, so equal entries encode to equal bytes even in a reused
    // buffer.
    dst[ENT_FLAGS + 1] = dst[ENT_FLAGS + 2] = dst[ENT_FLAGS + 3] = 0;
}

// The two string positions come from the caller, not from r. The lengths and the condition count
// keep their low 16 bits, so a larger value would be cut: 65536 would be stored as 0.
void encoderule(uint8_t* dst, const RuleFields& r, int32_t stripoffset, int32_t addoffset) {
    putsigned32(dst + RULE_STRIPSTR, stripoffset);
    putsigned32(dst + RULE_ADDSTR, addoffset);
    put16(dst + RULE_FLAGBITNO, r.flagbitno);
    put16(dst + RULE_STRIPLEN, static_cast<uint16_t>(r.striplen));
    put16(dst + RULE_ADDLEN, static_cast<uint16_t>(r.addlen));
    put16(dst + RULE_CONDCOUNT, static_cast<uint16_t>(r.condcount));
    put16(dst + RULE_RULEFLAGS, r.ruleflags);
    std::memcpy(dst + RULE_CONDMASKS, r.condmasks, NCODES);
    dst[RULESIZE - 2] = dst[RULESIZE - 1] = 0;
}

// Moves the offset on by n if the result still fits in an int32_t; otherwise returns false and
// leaves it unchanged. From 2147483640, n = 7 reaches the limit 2147483647 and succeeds, while n =
// 8 fails.
bool advanceoffset(int32_t* offset, std::size_t n) {
    constexpr std::size_t limit = std::numeric_limits<int32_t>::max();
    // The sign is tested first, since a negative offset cast to size_t would become huge and the
    // subtraction would wrap. Comparing n with the room left avoids a sum that could itself
    // overflow, and proves that n fits the cast below.
    if (*offset < 0 || n > limit - static_cast<std::size_t>(*offset))
        return false;
    *offset += static_cast<int32_t>(n);
    return true;
}

}  // namespace tabulon

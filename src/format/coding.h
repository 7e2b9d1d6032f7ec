// Byte layout of the hash file. Every number in it is little-endian (least
// significant byte first) whatever the host is, so records are encoded field by
// field from shifts and never copied out of memory as they lie.
#pragma once

#include <cstddef>
#include <cstdint>

#include "config.h"
#include "lang/langtable.h"
#include "lang/records.h"

namespace tabulon {

// The file: the header (the language table), the string area, the entry table,
// the suffix rules, the prefix rules.
constexpr std::size_t HEADERSIZE = 5184;  // the language table
constexpr std::size_t ENTRYSIZE = 28;     // one stored word entry
constexpr std::size_t RULESIZE = 376;     // one stored affix rule

// Header fields that are more than one byte wide or that the writer sets.
constexpr std::size_t HDR_MAGIC = 0;
constexpr std::size_t HDR_MAGIC2 = 2;
constexpr std::size_t HDR_MAXSTRCHARS = 4;
constexpr std::size_t HDR_MAXSTRCHLEN = 6;
constexpr std::size_t HDR_STRINGSIZE = 8;
constexpr std::size_t HDR_LSTRINGSIZE = 12;
constexpr std::size_t HDR_TABLESIZE = 16;
constexpr std::size_t HDR_SUFFTABLESIZE = 20;
constexpr std::size_t HDR_PREFTABLESIZE = 24;
constexpr std::size_t HDR_NEXTSORTVAL = 28;
constexpr std::size_t HDR_NSTRINGCHARS = 32;
constexpr std::size_t HDR_NSTRINGTYPES = 36;
constexpr std::size_t HDR_STRINGTYPESTART = 40;
constexpr std::size_t HDR_NROFFCHARS = 44;
constexpr std::size_t HDR_TEXCHARS = 49;
constexpr std::size_t HDR_NOCOMPOUND = 62;
constexpr std::size_t HDR_ALLAFFIXESFLAG = 63;
constexpr std::size_t HDR_FLAGMARKER = 64;
constexpr std::size_t HDR_PAD1 = 65;
constexpr std::size_t HDR_SORTRANK = 66;
constexpr std::size_t HDR_LOWERMAP = 778;
constexpr std::size_t HDR_UPPERMAP = 1490;
constexpr std::size_t HDR_WORDCHARS = 2202;
constexpr std::size_t HDR_UPPERFLAGS = 2558;
constexpr std::size_t HDR_LOWERFLAGS = 2914;
constexpr std::size_t HDR_BOUNDARYCHARS = 3270;
constexpr std::size_t HDR_STRCHARSTART = 3626;
constexpr std::size_t HDR_STRCHARTEXT = 3882;
constexpr std::size_t HDR_STRCHARDUP = 4982;
constexpr std::size_t HDR_STRCHARDUPNO = 5082;
constexpr std::size_t HDR_PAD2 = 5182;

// A stored word entry.
constexpr std::size_t ENT_LINK = 0;
constexpr std::size_t ENT_TEXT = 4;
constexpr std::size_t ENT_AFFIXMASK = 8;
constexpr std::size_t ENT_FLAGS = 24;

// A stored affix rule.
constexpr std::size_t RULE_STRIPSTR = 0;
constexpr std::size_t RULE_ADDSTR = 4;
constexpr std::size_t RULE_FLAGBITNO = 8;
constexpr std::size_t RULE_STRIPLEN = 10;
constexpr std::size_t RULE_ADDLEN = 12;
constexpr std::size_t RULE_CONDCOUNT = 14;
constexpr std::size_t RULE_RULEFLAGS = 16;
constexpr std::size_t RULE_CONDMASKS = 18;

// Stored value of a missing link or text.
constexpr int32_t NOSLOT = -1;

void put16(uint8_t* dst, uint16_t v);
void put32(uint8_t* dst, uint32_t v);
uint16_t get16(const uint8_t* src);
uint32_t get32(const uint8_t* src);

// HEADERSIZE bytes; both padding places are written as zero.
void encodeheader(uint8_t* dst, const LangTable& h);
void decodeheader(LangTable* h, const uint8_t* src);

// ENTRYSIZE bytes; link and text are slot number and string offset, or NOSLOT.
void encodeentry(uint8_t* dst, int32_t link, int32_t text, const uint32_t* affixmask, uint8_t entryflags);

// RULESIZE bytes; the two strings are given as string offsets.
void encoderule(uint8_t* dst, const RuleFields& r, int32_t stripoffset, int32_t addoffset);

// Moves a string offset on by n bytes. Offsets and the string area's size are
// stored as signed 32-bit fields, so this fails (returns false, offset unchanged)
// rather than let one wrap.
bool advanceoffset(int32_t* offset, std::size_t n);

}  // namespace tabulon

/*
 * Pins the byte layout of the header, entry and rule records, so that a change of field order,
 * width or byte order shows up as a failed comparison. Most tests fill a buffer with 0xAA, encode
 * a record into it and compare the bytes at literal offsets, so a byte the encoder skips is
 * noticed. One test goes the other way, from bytes through decodeheader and back. The last covers
 * advanceoffset, which adds a length to a signed 32-bit offset and refuses to overflow it.
 */
#include "format/coding.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "dict/wordentry.h"
#include "fixture.h"

using namespace tabulon;

class CodingTest : public TabulonTest {};

TEST_F(CodingTest, FixedWidthNumbersAreLeastSignificantByteFirst) {
    struct {
        uint32_t value;
        uint8_t bytes[4];
    } cases[] = {
        {0x04030201u, {0x01, 0x02, 0x03, 0x04}}, {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF}},
        {0x80000000u, {0x00, 0x00, 0x00, 0x80}}, {0x000000FFu, {0xFF, 0x00, 0x00, 0x00}},
        {0x00010000u, {0x00, 0x00, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        uint8_t buf[4] = {0xAA, 0xAA, 0xAA, 0xAA};
        put32(buf, c.value);
        EXPECT_EQ(0, std::memcmp(buf, c.bytes, 4)) << std::hex << c.value;
        EXPECT_EQ(get32(buf), c.value);
    }
    // The third byte is a guard that must keep its 0xAA.
    uint8_t two[3] = {0xAA, 0xAA, 0xAA};
    put16(two, 0x9601);
    EXPECT_EQ(two[0], 0x01);
    EXPECT_EQ(two[1], 0x96);
    EXPECT_EQ(two[2], 0xAA) << "put16 wrote past its two bytes";
    EXPECT_EQ(get16(two), 0x9601);
}

TEST_F(CodingTest, DefaultHeaderOpensWithMagicAndSizes) {
    std::vector<uint8_t> buf(HEADERSIZE, 0xAA);
    encodeheader(buf.data(), lang);
    const uint8_t start[8] = {0x01, 0x96, 0x0A, 0x00, 0x64, 0x00, 0x0A, 0x00};
    // Four two-byte numbers, low byte first: 0x9601, 10, 100 and 10.
    EXPECT_EQ(0, std::memcmp(buf.data(), start, 8));
    // texchars follows nroffchars directly: neither has a terminator.
    EXPECT_EQ(0, std::memcmp(&buf[44], "().\\*()[]{}<>\\$*.%", 18));
    // The 18 characters above fill bytes 44 to 61, which puts this field at 62.
    EXPECT_EQ(buf[62], 1);  // nocompound
    EXPECT_EQ(buf[64], '/');
    // sortrank[355] = 868, the last entry of the table.
    EXPECT_EQ(get16(&buf[66 + 2 * 355]), 868);
}

// Every field lands at its own offset, in little-endian order, and the padding is
// zero even when the record in memory holds something else there.
TEST_F(CodingTest, HeaderFieldsAtTheirOffsets) {
    // Most values differ from byte to byte, so swapped bytes or neighbouring fields cannot go
    // unnoticed. Several array entries set below are the last of their table, which also checks
    // where the next table begins.
    lang.stringsize = 0x11223344;
    lang.lstringsize = 0x01020304;
    lang.tablesize = -2;
    lang.sufftablesize = 7;
    lang.preftablesize = 0x7f000001;
    lang.nextsortval = 0x10203;
    lang.nstringchars = 99;
    lang.nstringtypes = 3;
    lang.stringtypestart = 0x55;
    lang.allaffixesflag = 1;
    lang.flagmarker = '+';
    lang.pad1 = 0xEE;
    lang.pad2[0] = lang.pad2[1] = 0xEE;
    lang.sortrank[1] = 0xA1B2;
    lang.lowermap[355] = 0x0163;
    lang.uppermap[256] = 0x0101;
    lang.wordchars[300] = 1;
    lang.upperflags[0] = 1;
    lang.lowerflags[355] = 1;
    lang.boundarychars[17] = 1;
    lang.strcharstart[255] = 1;
    lang.strchartext[99][10] = 'z';
    lang.strchardup[5] = -3;
    lang.strchardupno[99] = 4;

    std::vector<uint8_t> buf(HEADERSIZE, 0xAA);
    encodeheader(buf.data(), lang);
    // Offsets into tables are written as start plus element size times index. The texts of string
    // characters take 11 bytes each, so the last byte of number 99 is 3882 + 11 * 99 + 10 = 4981,
    // and the next table starts at 4982. Negative values appear in two's complement: -2 as FE FF
    // FF FF, -3 as FD.
    struct {
        std::size_t offset;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {8, {0x44, 0x33, 0x22, 0x11}},
        {12, {0x04, 0x03, 0x02, 0x01}},
        {16, {0xFE, 0xFF, 0xFF, 0xFF}},
        {20, {0x07, 0, 0, 0}},
        {24, {0x01, 0, 0, 0x7f}},
        {28, {0x03, 0x02, 0x01, 0}},
        {32, {99, 0, 0, 0}},
        {36, {3, 0, 0, 0}},
        {40, {0x55, 0, 0, 0}},
        {62, {1, 1, '+', 0}},
        {66 + 2, {0xB2, 0xA1}},
        {778 + 2 * 355, {0x63, 0x01}},
        {1490 + 2 * 256, {0x01, 0x01}},
        {2202 + 300, {1}},
        {2558, {1}},
        {2914 + 355, {1}},
        {3270 + 17, {1}},
        {3626 + 255, {1}},
        {3882 + 11 * 99 + 10, {'z'}},
        {4982 + 5, {0xFD}},
        {5082 + 99, {4}},
        {5182, {0, 0}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> got(buf.begin() + static_cast<long>(c.offset),
                                 buf.begin() + static_cast<long>(c.offset + c.bytes.size()));
        EXPECT_EQ(got, c.bytes) << "at offset " << c.offset;
    }
}

TEST_F(CodingTest, DecodedHeaderEncodesToTheSameBytes) {
    // A byte pattern in which every field has a value of its own.
    std::vector<uint8_t> bytes(HEADERSIZE);
    for (std::size_t i = 0; i < HEADERSIZE; i++)
        bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    // These are the padding bytes, which the encoder writes as zero; with the pattern left in them
    // the round trip could not match.
    bytes[65] = bytes[5182] = bytes[5183] = 0;
    LangTable h;
    decodeheader(&h, bytes.data());
    std::vector<uint8_t> again(HEADERSIZE);
    encodeheader(again.data(), h);
    EXPECT_EQ(again, bytes);
    // A round trip alone would also succeed if both directions misplaced a field in the same way,
    // so two fields are checked against their offsets. Bytes 16 to 19 hold 73 7A 81 88, which
    // makes tablesize negative and tests its sign as well.
    EXPECT_EQ(h.tablesize, static_cast<int32_t>(get32(&bytes[16])));
    EXPECT_EQ(h.uppermap[10], get16(&bytes[1490 + 20]));
}

TEST_F(CodingTest, EntryLayout) {
    // Flag n is bit n % 32 of word n / 32: bit 8 of word 2 is flag 72, and bit 30 of word 3 is
    // flag 126.
    const uint32_t mask[MASKWORDS] = {0x80000001u, 0, 0x00000100u, 0x40000000u};
    std::vector<uint8_t> buf(ENTRYSIZE, 0xAA);
    encodeentry(buf.data(), 9, -1, mask, EF_USED | CAP_MIXED | EF_MOREVARIANTS);
    const std::vector<uint8_t> expected = {
        0x09, 0,    0,    0,     // link
        0xFF, 0xFF, 0xFF, 0xFF,  // text -1
        0x01, 0,    0,    0x80,  // flags 0 and 31
        0,    0,    0,    0,     //
        0,    0x01, 0,    0,     // flag 72
        0,    0,    0,    0x40,  // flag 126
        0x1D, 0,    0,    0,     // entryflags and padding
    };
    // Comparing whole vectors also fixes ENTRYSIZE at 28: two numbers of 4 bytes, 16 of mask and 4
    // for the flags with their padding.
    EXPECT_EQ(buf, expected);
}

TEST_F(CodingTest, RuleLayout) {
    // The strings are given as offsets; the record's own pointers do not matter.
    AffixRule r;
    // The rule has a real strip string here, yet the first eight bytes must hold the offsets
    // passed to encoderule.
    r.stripstr.reset(static_cast<ichar*>(std::calloc(2, sizeof(ichar))));
    r.flagbitno = 200;
    r.striplen = 1;
    r.addlen = 3;
    r.condcount = 2;
    r.ruleflags = 1;
    r.condmasks[0] = 0x80;
    r.condmasks[int{'Y'}] = 3;
    r.condmasks[355] = 0x01;
    std::vector<uint8_t> buf(RULESIZE, 0xAA);
    encoderule(buf.data(), r, 0x01020304, 10);
    // Two offsets of 4 bytes and five numbers of 2 make 18 bytes. The 356 one-byte masks follow at
    // 18 to 373, then two bytes of padding.
    const std::vector<uint8_t> head = {0x04, 0x03, 0x02, 0x01, 10, 0, 0, 0, 200, 0, 1, 0, 3, 0, 2, 0, 1, 0};
    EXPECT_EQ(std::vector<uint8_t>(buf.begin(), buf.begin() + 18), head);
    EXPECT_EQ(buf[18], 0x80);
    EXPECT_EQ(buf[18 + 'Y'], 3);
    EXPECT_EQ(buf[18 + 355], 1);
    EXPECT_EQ(buf[18 + 1], 0);
    EXPECT_EQ(buf[374], 0);
    EXPECT_EQ(buf[375], 0);
}

TEST_F(CodingTest, OffsetsStopBeforeTheSignedLimit) {
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    // The limit itself can be reached: max - 10 plus 10 fits, plus 11 does not. The length 1 << 40
    // would become 0 if cut to 32 bits and seem to fit, so the check has to use its full width.
    struct {
        int32_t start;
        std::size_t n;
        bool fits;
    } cases[] = {
        {0, 0, true},          {0, 24, true},   {max - 10, 10, true},
        {max - 10, 11, false}, {max, 1, false}, {5, std::size_t{1} << 40, false},
    };
    for (const auto& c : cases) {
        int32_t off = c.start;
        EXPECT_EQ(advanceoffset(&off, c.n), c.fits) << c.start << " + " << c.n;
        // A refused addition must leave the offset as it was.
        EXPECT_EQ(off, c.fits ? static_cast<int32_t>(c.start + static_cast<int64_t>(c.n)) : c.start);
    }
}

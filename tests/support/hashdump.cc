/*
 * Decodes a dictionary hash file held in memory, prints its contents as text and collects
 * separately whatever breaks the rules of the format. The header is decoded first, and the later
 * steps take their sizes, counts and character tables from it. checksizes then sets the offsets of
 * the sections; if it refuses the sizes, only the header is dumped. The entry dump also returns
 * the slots, on which the links and the hash placement of the words are checked last. A broken
 * rule is recorded as a problem and the dump goes on where it can, so one run may report several.
 */
#include "hashdump.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "config.h"
#include "dict/wordentry.h"
#include "format/coding.h"
#include "lang/ichar.h"
#include "lang/langtable.h"
#include "lang/wordhash.h"

using namespace tabulon;

namespace {

// State passed through the dump steps. `data` is borrowed from the caller's bytes, and the three
// offsets mean something only after checksizes has returned true.
struct reader {
    const uint8_t* data;
    std::size_t size;
    LangTable h;
    std::size_t strings;  // file offset of the string area
    std::size_t entries;  // file offset of the entry table
    std::size_t rules;    // file offset of the suffix rules
    std::ostringstream out;
    std::vector<std::string> problems;

    void problem(const std::string& what) { problems.push_back(what); }
    const uint8_t* at(std::size_t off) const { return data + off; }
};

// At least two digits: 10 becomes \x0a.
std::string hex(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02x", v);
    return buf;
}

std::string escaped(const char* s, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; i++) {
        auto c = static_cast<unsigned char>(s[i]);
        // The quote and the backslash go out in hex too, so a quote in the output can only be the
        // closing one. The two UTF-8 bytes of é become \xc3\xa9.
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\')
            out += static_cast<char>(c);
        else
            out += hex(c);
    }
    return out;
}

// Takes a length so that NUL bytes inside a fixed-size field show up as \x00 instead of ending the
// text.
std::string quoted(const char* s, std::size_t n) {
    return "\"" + escaped(s, n) + "\"";
}

std::string quoted(const char* s) {
    return quoted(s, std::strlen(s));
}

// One internal character: a printable byte as itself, another byte in hex, a
// string character as its spelling in braces.
std::string codename(const LangTable& h, int c) {
    if (c < SET_SIZE) {
        // Space, '-' and '{' are printed in hex because CodeSet uses a space between items and '-'
        // for ranges, and braces mark string characters.
        bool plain = c > 0x20 && c < 0x7f && c != '\\' && c != '-' && c != '{' && c != '"';
        return plain ? std::string(1, static_cast<char>(c)) : hex(static_cast<unsigned>(c));
    }
    int i = c - SET_SIZE;
    // A code past the string characters in use has no spelling to show, so its index is printed:
    // SET_SIZE + 5 gives {#5} when there are five or fewer.
    if (i >= h.nstringchars)
        return "{#" + std::to_string(i) + "}";
    // The bound keeps a spelling without a NUL from being read past its field.
    return "{" + escaped(h.strchartext[i], strnlen(h.strchartext[i], MAXSTRINGCHARLEN + 1)) + "}";
}

std::string codestring(const LangTable& h, const ichar* s, int n) {
    std::string out;
    for (int i = 0; i < n; i++)
        out += codename(h, s[i]);
    return "\"" + out + "\"";
}

// The codes for which `member` holds, as runs: "a-z" for three or more in a row.
template <typename F>
std::string CodeSet(const LangTable& h, int ncodes, F member) {
    // Each item starts with its own space, so the result can follow a label directly, and an empty
    // set gives an empty string, which dumprule relies on.
    std::string out;
    for (int c = 0; c < ncodes;) {
        if (!member(c)) {
            c++;
            continue;
        }
        int end = c;
        // A run stops before SET_SIZE, so bytes and string characters never share a range.
        while (end + 1 < ncodes && end + 1 != SET_SIZE && member(end + 1))
            end++;
        out += " " + codename(h, c);
        // With a, b and c set, end - c is 2 and the run prints as a-c. With only a and b it is 1,
        // and they print as two items.
        if (end - c >= 2)
            out += "-" + codename(h, end);
        else if (end > c)
            out += " " + codename(h, end);
        c = end + 1;
    }
    return out;
}

bool checksizes(reader& r) {
    const LangTable& h = r.h;
    // Must come before the conversions to size_t below, where a negative size would turn into a
    // huge one.
    if (h.stringsize < 0 || h.tablesize < 0 || h.sufftablesize < 0 || h.preftablesize < 0) {
        r.problem("negative section size");
        return false;
    }
    std::size_t expect = HEADERSIZE + static_cast<std::size_t>(h.stringsize) +
                         ENTRYSIZE * static_cast<std::size_t>(h.tablesize) +
                         RULESIZE * static_cast<std::size_t>(h.sufftablesize + h.preftablesize);
    // The sizes must account for the file exactly, neither more nor less; the section offsets set
    // below rest on this.
    if (expect != r.size) {
        r.problem("file has " + std::to_string(r.size) + " bytes, the header's sizes give " + std::to_string(expect));
        return false;
    }
    // The string area holds affix strings up to stringtypestart, string types up to lstringsize,
    // and word texts with padding up to stringsize.
    if (h.stringtypestart < 0 || h.stringtypestart > h.lstringsize || h.lstringsize > h.stringsize) {
        r.problem("string area parts out of order: stringtypestart " + std::to_string(h.stringtypestart) +
                  ", lstringsize " + std::to_string(h.lstringsize) + ", stringsize " + std::to_string(h.stringsize));
        return false;
    }
    r.strings = HEADERSIZE;
    r.entries = HEADERSIZE + static_cast<std::size_t>(h.stringsize);
    r.rules = r.entries + ENTRYSIZE * static_cast<std::size_t>(h.tablesize);
    // Reported without giving up, since the entries can still be read at this offset.
    if (r.entries % ENTRYSIZE != 0)
        r.problem("entry table at file offset " + std::to_string(r.entries) + ", not a multiple of 28");
    return true;
}

// Uses nothing beyond the header, so it can run before checksizes and show the very sizes that are
// refused there.
void dumpheader(reader& r) {
    const LangTable& h = r.h;
    char magic[16];
    std::snprintf(magic, sizeof magic, "0x%04x", h.magic);
    r.out << "header magic " << magic << " magic2 " << h.magic2 << " maxstrchars " << h.maxstrchars << " maxstrchlen "
          << h.maxstrchlen << "\n";
    r.out << "sizes stringsize " << h.stringsize << " lstringsize " << h.lstringsize << " tablesize " << h.tablesize
          << " sufftablesize " << h.sufftablesize << " preftablesize " << h.preftablesize << " stringtypestart "
          << h.stringtypestart << "\n";
    r.out << "counts nextsortval " << h.nextsortval << " nstringchars " << h.nstringchars << " nstringtypes "
          << h.nstringtypes << "\n";
    // int{} makes the stream print these fields as numbers rather than characters.
    r.out << "options nroffchars " << quoted(h.nroffchars, sizeof h.nroffchars) << " texchars "
          << quoted(h.texchars, sizeof h.texchars) << " nocompound " << int{h.nocompound} << " allaffixesflag "
          << int{h.allaffixesflag} << " flagmarker " << quoted(&h.flagmarker, 1) << "\n";
    if (r.data[HDR_PAD1] != 0 || r.data[HDR_PAD2] != 0 || r.data[HDR_PAD2 + 1] != 0)
        r.problem("header padding is not zero");
}

void dumpchartables(reader& r) {
    const LangTable& h = r.h;
    r.out << "wordchars" << CodeSet(h, NCODES, [&](int c) { return h.wordchars[c] != 0; }) << "\n";
    r.out << "upperflags" << CodeSet(h, NCODES, [&](int c) { return h.upperflags[c] != 0; }) << "\n";
    r.out << "lowerflags" << CodeSet(h, NCODES, [&](int c) { return h.lowerflags[c] != 0; }) << "\n";
    r.out << "boundarychars" << CodeSet(h, NCODES, [&](int c) { return h.boundarychars[c] != 0; }) << "\n";
    r.out << "strcharstart" << CodeSet(h, SET_SIZE, [&](int c) { return h.strcharstart[c] != 0; }) << "\n";
    r.out << "lowermap";
    for (int c = 0; c < NCODES; c++) {
        // Only codes mapped to something else are listed, so a table that maps each code to itself
        // prints just its label.
        if (h.lowermap[c] != c)
            r.out << " " << codename(h, c) << ">" << codename(h, h.lowermap[c]);
    }
    r.out << "\nuppermap";
    for (int c = 0; c < NCODES; c++) {
        if (h.uppermap[c] != c)
            r.out << " " << codename(h, c) << ">" << codename(h, h.uppermap[c]);
    }
    r.out << "\nsortrank";
    for (int c = 0; c < NCODES; c++) {
        // A rank of 513 plus the code is taken as the normal case and left out: code 97 is listed
        // only when its rank is not 610.
        if (h.sortrank[c] != 513 + c)
            r.out << " " << codename(h, c) << "=" << h.sortrank[c];
    }
    r.out << "\n";
    // nstringchars comes from the file and may exceed the arrays, hence the second bound.
    for (int i = 0; i < h.nstringchars && i < MAXSTRINGCHARS; i++) {
        r.out << "strchar " << i << " " << quoted(h.strchartext[i], strnlen(h.strchartext[i], MAXSTRINGCHARLEN + 1))
              << " dup " << int{h.strchardup[i]} << " dupno " << int{h.strchardupno[i]} << "\n";
    }
}

// A NUL-terminated text at string offset `off`, ending before `limit`.
bool stringat(reader& r, int32_t off, int32_t limit, std::string* s) {
    // On failure `s` keeps its former value. An offset outside 0 to limit - 1 is refused before
    // the bytes are looked at.
    const char* p = reinterpret_cast<const char*>(r.at(r.strings));
    if (off < 0 || off >= limit)
        return false;
    // Searches only up to `limit`: with offset 6 and limit 10, four bytes. A text whose NUL lies
    // further on is refused.
    const void* nul = std::memchr(p + off, 0, static_cast<std::size_t>(limit - off));
    if (nul == nullptr)
        return false;
    s->assign(p + off, static_cast<const char*>(nul));
    return true;
}

void dumpstringtypes(reader& r) {
    // Each type is a name followed by its suffixes and an empty string. A name "tex" with the
    // suffix ".tex" takes 4 + 5 + 1 = 10 bytes, and the next type starts right after them.
    int32_t off = r.h.stringtypestart;
    for (int i = 0; i < r.h.nstringtypes; i++) {
        std::string name;
        if (!stringat(r, off, r.h.lstringsize, &name)) {
            r.problem("string type " + std::to_string(i) + " runs past the string types");
            return;
        }
        off += static_cast<int32_t>(name.size() + 1);
        r.out << "stringtype " << i << " " << quoted(name.c_str()) << " suffixes";
        std::string suffix;
        while (stringat(r, off, r.h.lstringsize, &suffix)) {
            off += static_cast<int32_t>(suffix.size() + 1);
            // The empty string's single byte is already counted in `off`, which now stands at the
            // next type.
            if (suffix.empty())
                break;
            r.out << " " << quoted(suffix.c_str());
        }
        r.out << "\n";
        // A suffix left over here means that reading failed after it, before an empty string
        // closed the list.
        if (!suffix.empty() || off > r.h.lstringsize) {
            r.problem("suffix list of string type " + std::to_string(i) + " is not ended");
            return;
        }
    }
    if (off != r.h.lstringsize)
        r.problem("string types end at " + std::to_string(off) + ", lstringsize is " + std::to_string(r.h.lstringsize));
}

// An affix string of `len` ichars at string offset `off`; checks that it stands
// where the strings written so far end.
std::string affixstring(reader& r, int32_t off, int len, int32_t* next, const std::string& what) {
    // An empty string takes no room in the file: it must have offset 0, and `next` does not move.
    if (len == 0) {
        if (off != 0)
            r.problem(what + ": empty string stored with offset " + std::to_string(off));
        return "\"\"";
    }
    // Two bytes for each ichar and two for the terminating 0: three ichars take 8 bytes.
    std::size_t bytes = 2 * static_cast<std::size_t>(len) + 2;
    // A string must start exactly where the one before it ended, so gaps and overlaps both show.
    // On failure `next` stays put, and later strings may be reported as well.
    if (len < 0 || off != *next ||
        static_cast<std::size_t>(off) + bytes > static_cast<std::size_t>(r.h.stringtypestart)) {
        r.problem(what + ": string at offset " + std::to_string(off) + " of " + std::to_string(len) +
                  " ichars, expected at " + std::to_string(*next));
        return "?";
    }
    *next = off + static_cast<int32_t>(bytes);
    // The terminating 0 is read along with the string so that it can be checked; it is not
    // printed.
    std::vector<ichar> s(static_cast<std::size_t>(len) + 1);
    for (int i = 0; i <= len; i++)
        s[static_cast<std::size_t>(i)] =
            get16(r.at(r.strings + static_cast<std::size_t>(off) + 2 * static_cast<std::size_t>(i)));
    if (s[static_cast<std::size_t>(len)] != 0)
        r.problem(what + ": string not terminated after " + std::to_string(len) + " ichars");
    return codestring(r.h, s.data(), len);
}

void dumprule(reader& r, const char* kind, int i, const uint8_t* p, int32_t* next) {
    std::string what = std::string(kind) + " " + std::to_string(i);
    // Read as signed, so that a negative length is recognized as such in affixstring.
    auto striplen = static_cast<int16_t>(get16(p + RULE_STRIPLEN));
    auto addlen = static_cast<int16_t>(get16(p + RULE_ADDLEN));
    // The strip string must be read before the added one: both move `next`, and the file is
    // expected to hold them in that order.
    std::string strip = affixstring(r, static_cast<int32_t>(get32(p + RULE_STRIPSTR)), striplen, next, what);
    std::string add = affixstring(r, static_cast<int32_t>(get32(p + RULE_ADDSTR)), addlen, next, what);
    unsigned flag = get16(p + RULE_FLAGBITNO);
    std::string flagtext =
        flag < 256 ? quoted(reinterpret_cast<const char*>(&p[RULE_FLAGBITNO]), 1) : std::to_string(flag);
    r.out << what << " flag " << flagtext << " cross " << get16(p + RULE_RULEFLAGS) << " strip " << strip << " add "
          << add << " conds " << static_cast<int16_t>(get16(p + RULE_CONDCOUNT)) << "\n";
    const uint8_t* masks = p + RULE_CONDMASKS;
    // Byte c of the masks has bit k set when code c is in the set of condition k: the value 5 at
    // 'a' puts it in sets 0 and 2. The loop covers all MAXCONDITIONS bits, not just the rule's
    // count, so bits beyond the count are printed too.
    for (int k = 0; k < MAXCONDITIONS; k++) {
        std::string set = CodeSet(r.h, NCODES, [&](int c) { return (masks[c] >> k) & 1; });
        if (!set.empty())
            r.out << "  cond " << k << ":" << set << "\n";
    }
    if (p[RULESIZE - 2] != 0 || p[RULESIZE - 1] != 0)
        r.problem(what + ": padding is not zero");
}

void dumprules(reader& r) {
    // One position runs through both tables, as the strings of the prefixes follow those of the
    // suffixes without a gap.
    int32_t next = 0;
    for (int i = 0; i < r.h.sufftablesize; i++)
        dumprule(r, "suffix", i, r.at(r.rules + RULESIZE * static_cast<std::size_t>(i)), &next);
    std::size_t prefixes = r.rules + RULESIZE * static_cast<std::size_t>(r.h.sufftablesize);
    for (int i = 0; i < r.h.preftablesize; i++)
        dumprule(r, "prefix", i, r.at(prefixes + RULESIZE * static_cast<std::size_t>(i)), &next);
    if (next != r.h.stringtypestart)
        r.problem("affix strings end at " + std::to_string(next) + ", stringtypestart is " +
                  std::to_string(r.h.stringtypestart));
}

// What the link and home checks need to know of an entry. `text` is NOSLOT for a free slot, for an
// entry without a text and for one whose text failed its check; `spelling` is then empty.
struct slotinfo {
    int32_t link;
    int32_t text;
    uint8_t flags;
    std::string spelling;
};

std::string flagletters(const uint8_t* mask) {
    std::string letters;
    for (int b = 0; b < MASKBITS; b++) {
        // The mask is an array of 32-bit words, and bit b stands for the character with code b.
        // 'A' is 65, so it is bit 1 of word 2, at byte offset 8.
        if ((get32(mask + 4 * (b / 32)) >> (b % 32)) & 1)
            letters += static_cast<char>(b);
    }
    return quoted(letters.c_str(), letters.size());
}

const char* classname(uint8_t flags) {
    switch (flags & EF_CAPMASK) {
    case CAP_ANY:
        return "any";
    case CAP_ALL:
        return "all";
    case CAP_INITIAL:
        return "initial";
    default:
        return "mixed";
    }
}

bool isfree(const uint8_t* p) {
    // The bytes not listed are zero, so the comparison also covers the mask and the padding of a
    // free entry.
    static const uint8_t freeentry[ENTRYSIZE] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    return std::memcmp(p, freeentry, ENTRYSIZE) == 0;
}

// Word texts follow each other in slot order from lstringsize, then zero padding.
void checktext(reader& r, int32_t slot, slotinfo* s, int32_t* next) {
    if (s->text == NOSLOT)
        return;
    // `next` starts at lstringsize and moves past each text and its NUL: "cat" at 100 makes 104
    // the only offset accepted for the next one.
    if (s->text != *next || !stringat(r, s->text, r.h.stringsize, &s->spelling)) {
        r.problem("slot " + std::to_string(slot) + ": text offset " + std::to_string(s->text) + ", expected " +
                  std::to_string(*next));
        // The slot is then printed without a word, and checkhomes passes over it.
        s->text = NOSLOT;
        return;
    }
    *next += static_cast<int32_t>(s->spelling.size() + 1);
}

void checkpadding(reader& r, int32_t end) {
    for (int32_t i = end; i < r.h.stringsize; i++) {
        if (*r.at(r.strings + static_cast<std::size_t>(i)) != 0) {
            r.problem("string area padding is not zero at offset " + std::to_string(i));
            // One report is enough; the first nonzero byte tells where to look.
            return;
        }
    }
    // Fewer bytes than one entry always suffice to bring the entry table to a multiple of
    // ENTRYSIZE, so more padding than that is reported.
    if (r.h.stringsize - end >= static_cast<int32_t>(ENTRYSIZE))
        r.problem("string area has " + std::to_string(r.h.stringsize - end) + " bytes of padding");
}

std::vector<slotinfo> dumpentries(reader& r) {
    std::vector<slotinfo> slots(static_cast<std::size_t>(r.h.tablesize));
    int32_t next = r.h.lstringsize;
    for (int32_t i = 0; i < r.h.tablesize; i++) {
        const uint8_t* p = r.at(r.entries + ENTRYSIZE * static_cast<std::size_t>(i));
        slotinfo& s = slots[static_cast<std::size_t>(i)];
        s.flags = p[ENT_FLAGS];
        s.link = static_cast<int32_t>(get32(p + ENT_LINK));
        s.text = static_cast<int32_t>(get32(p + ENT_TEXT));
        if (!(s.flags & EF_USED)) {
            if (!isfree(p))
                r.problem("slot " + std::to_string(i) + ": free slot is not link -1, text -1 and zeros");
            // Whatever a malformed free slot held is dropped here, so the later checks cannot
            // follow it.
            s.link = s.text = NOSLOT;
            continue;
        }
        checktext(r, i, &s, &next);
        r.out << "slot " << i << " " << (s.text == NOSLOT ? "-" : quoted(s.spelling.c_str())) << " "
              << classname(s.flags) << ((s.flags & EF_MOREVARIANTS) ? " more" : "")
              << ((s.flags & EF_KEEP) ? " keep" : "") << " flags " << flagletters(p + ENT_AFFIXMASK) << " link "
              << s.link << "\n";
        // The upper three status bits and the three bytes after them must be zero.
        if ((s.flags & 0xE0) != 0 || p[ENT_FLAGS + 1] != 0 || p[ENT_FLAGS + 2] != 0 || p[ENT_FLAGS + 3] != 0)
            r.problem("slot " + std::to_string(i) + ": unknown status bits or nonzero padding");
    }
    checkpadding(r, next);
    return slots;
}

// Answers for NOSLOT and for links past the end as well, so callers can pass a link as read from
// the file.
bool usedslot(const std::vector<slotinfo>& slots, int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < slots.size() && (slots[static_cast<std::size_t>(i)].flags & EF_USED);
}

// Links lead to used slots, no slot is reached twice, and every chain ends.
void checklinks(reader& r, const std::vector<slotinfo>& slots) {
    // Counts the links that lead to each slot. A used slot with none is the head of a chain.
    std::vector<int> into(slots.size(), 0);
    for (std::size_t i = 0; i < slots.size(); i++) {
        int32_t l = slots[i].link;
        if (l == NOSLOT) {
            if (slots[i].flags & EF_MOREVARIANTS)
                r.problem("slot " + std::to_string(i) + ": more variants announced but no link");
            continue;
        }
        if (!usedslot(slots, l)) {
            r.problem("slot " + std::to_string(i) + ": link " + std::to_string(l) + " is no used slot");
            continue;
        }
        // Each link after the first is reported, so a slot with three links into it appears twice.
        if (++into[static_cast<std::size_t>(l)] > 1)
            r.problem("slot " + std::to_string(l) + " is linked from two entries");
    }
    std::vector<bool> seen(slots.size(), false);
    for (std::size_t i = 0; i < slots.size(); i++) {
        if (!(slots[i].flags & EF_USED) || into[i] != 0)
            continue;
        // Marks what can be reached from a head. Stopping at a slot already seen ends the walk
        // even if the chain runs back into itself.
        for (int32_t p = static_cast<int32_t>(i);
             p != NOSLOT && usedslot(slots, p) && !seen[static_cast<std::size_t>(p)];
             p = slots[static_cast<std::size_t>(p)].link)
            seen[static_cast<std::size_t>(p)] = true;
    }
    for (std::size_t i = 0; i < slots.size(); i++) {
        // What no head reaches is a closed ring: if 4 links to 7 and 7 to 4, both have a link into
        // them and neither is a head. A ring entered from outside is not reported here but above,
        // as its entry slot has two links into it.
        if ((slots[i].flags & EF_USED) && !seen[i])
            r.problem("slot " + std::to_string(i) + " lies on a chain that never ends");
    }
}

// Whether slot `target` lies on the chain that starts at `home`.
bool onchain(const std::vector<slotinfo>& slots, int32_t home, int32_t target) {
    int32_t p = home;
    // A chain without repeats has no more slots than the table, so the step limit ends the walk on
    // a ring. A link to an unused slot ends it as well.
    for (std::size_t steps = 0; p != NOSLOT && p != target && steps < slots.size(); steps++)
        p = usedslot(slots, p) ? slots[static_cast<std::size_t>(p)].link : NOSLOT;
    return p == target;
}

// Every word lies on the chain of its home slot, hashed with the file's own
// language table.
// A head made for a mixed-case word was placed by that word's spelling, and its
// capitals can read as other string characters (iJ is two letters, IJ one), so a
// head also counts as placed when a mixed-case member's spelling leads to it.
void checkhomes(reader& r, const std::vector<slotinfo>& slots) {
    // A table without slots has no home slot to compute.
    if (slots.empty())
        return;
    auto homeof = [&](const std::string& spelling) {
        return wordhash(r.h, IcharWord(r.h, spelling.c_str()).codes(), r.h.tablesize);
    };
    for (std::size_t i = 0; i < slots.size(); i++) {
        if (slots[i].text == NOSLOT)
            continue;
        int32_t target = static_cast<int32_t>(i);
        int32_t home = homeof(slots[i].spelling);
        bool placed = onchain(slots, home, target);
        std::size_t steps = 0;
        // Follows the variants after this entry for as long as each announces another. Say the
        // head in slot 12 hashes to 5, whose chain misses it: it still counts as placed if a
        // mixed-case member hashes to 9 and the chain from 9 reaches 12. The test is for the
        // head's slot, not the member's.
        for (int32_t m = target;
             !placed && (slots[static_cast<std::size_t>(m)].flags & EF_MOREVARIANTS) && steps < slots.size(); steps++) {
            m = slots[static_cast<std::size_t>(m)].link;
            if (!usedslot(slots, m))
                break;
            const slotinfo& member = slots[static_cast<std::size_t>(m)];
            if ((member.flags & EF_CAPMASK) == CAP_MIXED && member.text != NOSLOT)
                placed = onchain(slots, homeof(member.spelling), target);
        }
        if (!placed)
            r.problem("slot " + std::to_string(i) + " " + quoted(slots[i].spelling.c_str()) +
                      " is not on the chain of its home slot " + std::to_string(home));
    }
}

}  // namespace

// The result holds its own strings, so `bytes` is needed only during the call.
hashdump dumphashfile(const std::string& bytes) {
    reader r{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), {}, 0, 0, 0, {}, {}};
    // Must precede decodeheader, which needs the whole header to be present.
    if (r.size < HEADERSIZE)
        return {"", {"file is shorter than the header"}};
    decodeheader(&r.h, r.data);
    dumpheader(r);
    if (checksizes(r)) {
        dumpchartables(r);
        dumpstringtypes(r);
        dumprules(r);
        // Runs before the two checks, which work on the slots it returns, with free slots and bad
        // texts already set to NOSLOT.
        std::vector<slotinfo> slots = dumpentries(r);
        checklinks(r, slots);
        checkhomes(r, slots);
    }
    return {r.out.str(), r.problems};
}

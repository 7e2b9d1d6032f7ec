// The reader refuses every kind of damaged hash file with one message naming
// what is wrong, before it uses any of it: each row damages a sound file one way.
#include <gtest/gtest.h>

#include <functional>

#include "config.h"
#include "dict/wordentry.h"
#include "format/coding.h"
#include "format/hashreader.h"
#include "lang/wordhash.h"
#include "utilrun.h"

using namespace tabulon;

namespace {

// Compiles one small language, keeps the bytes of its hash file, and damages a fresh copy for each
// table row to see that the utility's commands refuse it with the expected message. Offsets for
// the damage come from the loaded sound file, laid out as header, string area, entry table, suffix
// rules, prefix rules. The string area holds affix strings, then string types, then word texts.
// Two further tests take undamaged files: one compares the loaded content with its source, the
// other loads files compiled from odd inputs.
const std::string AFFIX = texlanguage("") + "prefixes\nflag *U:\n    > UN\nsuffixes\n" + SUFFIXES_S;

// "dog" twice: counted twice, stored once, so the table has a free slot.
const char DICTIONARY[] = "Hello/S\nhello/U\nMcDonald\ncafé/S\ncity/S\ndog\ndog\ncat\nbird\nfish\nworm\n";

// A sound file and where its parts are.
struct sound {
    // The untouched bytes that f is loaded from, so an offset or index found through f is valid in
    // any copy of them.
    std::string bytes;
    HashFile f;
    std::size_t entries = 0;  // file offset of the entry table
    std::size_t rules = 0;    // file offset of the suffix rules

    // Slots have a fixed size and count from 0: slot 3 begins 3 * ENTRYSIZE bytes after the start
    // of the table.
    std::size_t entry(int32_t slot) const { return entries + ENTRYSIZE * static_cast<std::size_t>(slot); }
    // The first used slot for which `want` holds.
    int32_t slotwhere(const std::function<bool(int32_t)>& want) const {
        // The search goes up from slot 0 and returns the lowest match. Rows that need a first and
        // a second slot rely on that order.
        for (int32_t i = 0; i < f.tablesize(); i++) {
            if ((f.entry(i).flags & EF_USED) && want(i))
                return i;
        }
        // ADD_FAILURE marks the test as failed but does not stop it, so the row goes on with slot
        // 0 as its target.
        ADD_FAILURE() << "no such slot";
        return 0;
    }
    int32_t freeslot() const {
        for (int32_t i = 0; i < f.tablesize(); i++) {
            if (!(f.entry(i).flags & EF_USED))
                return i;
        }
        // Reached when a change to DICTIONARY fills the table; the rows that damage or link to a
        // free slot need one.
        ADD_FAILURE() << "no free slot";
        return 0;
    }
};

// Compiled and loaded on the first call only; later calls in the same process share the result. It
// is handed out as const because the rows must all start from the same bytes.
const sound& soundfile() {
    static sound s = [] {
        sound out;
        CompiledLanguage lang(AFFIX, DICTIONARY);
        out.bytes = readfile(lang.hashfile());
        std::string err;
        EXPECT_TRUE(out.f.loadbytes(out.bytes, &err)) << err;
        // The string area follows the header directly and the entry table follows the string area.
        // The rules begin after the last slot, used or free.
        out.entries = HEADERSIZE + static_cast<std::size_t>(out.f.lang().stringsize);
        out.rules = out.entries + ENTRYSIZE * static_cast<std::size_t>(out.f.tablesize());
        return out;
    }();
    return s;
}

// Overwrites four bytes in place, so the file keeps its length. There is no bounds check: at + 4
// must not exceed the size of the string.
void set32(std::string* b, std::size_t at, int32_t v) {
    put32(reinterpret_cast<uint8_t*>(b->data() + at), static_cast<uint32_t>(v));
}

void set16(std::string* b, std::size_t at, int v) {
    put16(reinterpret_cast<uint8_t*>(b->data() + at), static_cast<uint16_t>(v));
}

// One way to damage the file. The row both makes the change and builds the message, since many
// messages quote sizes or slots that are known only once the sound file is loaded.
struct damage {
    const char* name;
    // Damages the bytes of the sound file; returns the message expected after
    // "tabulon-util: lang.hash: ".
    std::function<std::string(const sound&, std::string*)> apply;
};

const damage damages[] = {
    {"empty",
     [](const sound&, std::string* b) {
         b->clear();
         return "not a tabulon hash file";
     }},
    {"text",
     [](const sound&, std::string* b) {
         *b = "hello\n";
         return "not a tabulon hash file";
     }},
    {"magic only",
     [](const sound&, std::string* b) {
         // The two bytes left are the file's own first two, so the magic test passes and the
         // length test has to refuse it.
         b->resize(2);
         return "damaged: the file has 2 bytes, less than its header";
     }},
    {"other format",
     [](const sound&, std::string* b) {
         // The message repeats the 11 written here. The magic bytes stay whole, so this row does
         // not give the plain "not a tabulon hash file" and runs with expand too.
         set16(b, HDR_MAGIC2, 11);
         return "not a tabulon hash file of this format (version 11, 100 string characters of 10 bytes)";
     }},
    {"cut short",
     [](const sound& s, std::string* b) {
         // The header is unchanged and still adds up to the old size, one byte more than the file
         // now has.
         b->pop_back();
         return "damaged: the header's sizes give " + std::to_string(s.bytes.size()) + " bytes, the file has " +
                std::to_string(s.bytes.size() - 1);
     }},
    {"negative size",
     [](const sound&, std::string* b) {
         set32(b, HDR_TABLESIZE, -1);
         return "damaged: a section size in the header is negative";
     }},
    {"huge table",
     [](const sound& s, std::string* b) {
         // The largest positive int32_t passes the test for negative sizes. Its entries alone take
         // 28 * 2147483647 = 60129542116 bytes, beyond 32 bits, so both the reader's sum and this
         // one must be made in 64 bits, hence the ULL.
         set32(b, HDR_TABLESIZE, 0x7FFFFFFF);
         return "damaged: the header's sizes give " +
                std::to_string(HEADERSIZE + s.f.lang().stringsize + 28ULL * 0x7FFFFFFF +
                               376ULL * (s.f.suffixes().size() + s.f.prefixes().size())) +
                " bytes, the file has " + std::to_string(s.bytes.size());
     }},
    {"parts out of order",
     [](const sound& s, std::string* b) {
         // The string types must begin no later than the word texts at lstringsize; one byte
         // further is the smallest step out of order.
         set32(b, HDR_STRINGTYPESTART, s.f.lang().lstringsize + 1);
         return "damaged: the string area's parts are out of order (string types at " +
                std::to_string(s.f.lang().lstringsize + 1) + ", word texts at " +
                std::to_string(s.f.lang().lstringsize) + ", size " + std::to_string(s.f.lang().stringsize) + ")";
     }},
    {"too many string characters",
     [](const sound&, std::string* b) {
         // One above the limit of 100 that the message names.
         set32(b, HDR_NSTRINGCHARS, 101);
         return "damaged: 101 string characters, more than 100";
     }},
    {"too many string types",
     [](const sound&, std::string* b) {
         // Below any limit on a 32-bit count, but the string types' part of this small file has no
         // room for 1000 names.
         set32(b, HDR_NSTRINGTYPES, 1000);
         return "damaged: 1000 string types do not fit their part of the string area";
     }},
    {"case partner out of use",
     [](const sound&, std::string* b) {
         // The case maps hold two bytes for each character code, so the partner of 'a' (code 97)
         // lies 194 bytes into the map.
         set16(b, HDR_UPPERMAP + 2 * 'a', 300);
         return "damaged: character code 97 has the case partner 300, which is not in use";
     }},
    {"case partner zero",
     [](const sound&, std::string* b) {
         set16(b, HDR_LOWERMAP + 2 * 'A', 0);
         return "damaged: character code 65 has the case partner 0, which is not in use";
     }},
    {"empty string character",
     [](const sound&, std::string* b) {
         (*b)[HDR_STRCHARTEXT] = 0;
         // With its first byte zero, the spelling of string character 0 has length 0, below the
         // least allowed length of 1.
         return "damaged: string character 0 has no spelling of 1 to 10 bytes";
     }},
    {"string character of no canonical one",
     [](const sound&, std::string* b) {
         (*b)[HDR_STRCHARDUP + 1] = 50;
         // This table has one byte for each string character, so + 1 reaches string character 1.
         return "damaged: string character 1 stands for 50, which is no canonical string character";
     }},
    {"string type not ended",
     [](const sound& s, std::string* b) {
         // Fills the whole part from stringtypestart up to lstringsize, which leaves no zero byte
         // to end even the first name.
         for (int32_t i = s.f.lang().stringtypestart; i < s.f.lang().lstringsize; i++)
             (*b)[HEADERSIZE + static_cast<std::size_t>(i)] = 'x';
         return "damaged: the name of string type 0 runs past the string types";
     }},
    {"suffix list not ended",
     [](const sound& s, std::string* b) {
         (*b)[HEADERSIZE + static_cast<std::size_t>(s.f.lang().lstringsize) - 1] = 'x';
         // The byte just before the word texts is the empty string that closes the last type's
         // suffix list. Without it the list of type 1, the last of the two, has no end.
         return "damaged: the suffix list of string type 1 runs past the string types";
     }},
    {"rule with nine conditions",
     [](const sound& s, std::string* b) {
         set16(b, s.rules + RULE_CONDCOUNT, 9);
         return "damaged: suffix rule 0 has 9 conditions";
     }},
    {"rule with a flag beyond a byte",
     [](const sound& s, std::string* b) {
         // Prefix rules come straight after the suffix rules, so skipping suffixes().size() rules
         // lands on prefix rule 0.
         set16(b, s.rules + RULESIZE * s.f.suffixes().size() + RULE_FLAGBITNO, 300);
         return "damaged: prefix rule 0 has the flag 300, beyond a byte";
     }},
    {"rule string past the affix strings",
     [](const sound& s, std::string* b) {
         // Rule strings are made of two-byte codes, so only one code fits between this offset and
         // the string types. Rule 1 adds IES, which needs three and an end.
         set32(b, s.rules + RULESIZE + RULE_ADDSTR, s.f.lang().stringtypestart - 2);
         return "damaged: suffix rule 1 has a string past the affix strings";
     }},
    {"rule string not ended",
     [](const sound& s, std::string* b) {
         // The field holds an offset into the string area, so HEADERSIZE is added to get a place
         // in the file. Rule 0 adds S, one code of two bytes, which puts its closing zero at add +
         // 2; the X replaces that zero.
         std::size_t add = get32(reinterpret_cast<const uint8_t*>(s.bytes.data() + s.rules + RULE_ADDSTR));
         set16(b, HEADERSIZE + add + 2 * s.f.suffixes()[0].add.size(), 'X');
         return "damaged: suffix rule 0 has a string that is not ended";
     }},
    {"rule string with a code out of use",
     [](const sound& s, std::string* b) {
         std::size_t add = get32(reinterpret_cast<const uint8_t*>(s.bytes.data() + s.rules + RULE_ADDSTR));
         set16(b, HEADERSIZE + add, 300);
         return "damaged: suffix rule 0 has a string with the character code 300, which is not in use";
     }},
    {"link past the table",
     [](const sound& s, std::string* b) {
         // Valid links are -1 or 0 to tablesize - 1, so tablesize is the first number past the
         // table.
         int32_t slot = s.slotwhere([](int32_t) { return true; });
         set32(b, s.entry(slot) + ENT_LINK, s.f.tablesize());
         return "damaged: entry " + std::to_string(slot) + " links past the table";
     }},
    {"link to a free slot",
     [](const sound& s, std::string* b) {
         // An entry with link -1 ends its chain, so linking it onward cuts off no other entry and
         // the free target is the only thing wrong.
         int32_t slot = s.slotwhere([&](int32_t i) { return s.f.entry(i).link == -1; });
         int32_t target = s.freeslot();
         set32(b, s.entry(slot) + ENT_LINK, target);
         return "damaged: entry " + std::to_string(slot) + " links to the free slot " + std::to_string(target);
     }},
    {"text outside the word texts",
     [](const sound& s, std::string* b) {
         int32_t slot = s.slotwhere([&](int32_t i) { return s.f.entry(i).text >= 0; });
         // Offset 0 is inside the string area but among the affix strings; word texts begin at
         // lstringsize.
         set32(b, s.entry(slot) + ENT_TEXT, 0);
         return "damaged: entry " + std::to_string(slot) + " has its text outside the word texts";
     }},
    {"text not ended",
     [](const sound& s, std::string* b) {
         int32_t slot = s.slotwhere([&](int32_t i) { return s.f.entry(i).text >= 0; });
         // The last byte of the string area is the zero that ends the last text. Overwritten and
         // used as the start of a text, it leaves nothing inside the area to end that text.
         int32_t last = s.f.lang().stringsize - 1;
         (*b)[HEADERSIZE + static_cast<std::size_t>(last)] = 'x';
         set32(b, s.entry(slot) + ENT_TEXT, last);
         return "damaged: entry " + std::to_string(slot) + " has a text that is not ended inside the string area";
     }},
    {"more variants and no link",
     [](const sound& s, std::string* b) {
         // The flag says that another variant follows through the link, and -1 says that nothing
         // follows. The old flags are kept so that only this contradiction is new.
         int32_t slot = s.slotwhere([&](int32_t i) { return s.f.entry(i).link == -1; });
         (*b)[s.entry(slot) + ENT_FLAGS] = static_cast<char>(s.f.entry(slot).flags | EF_MOREVARIANTS);
         return "damaged: entry " + std::to_string(slot) + " announces more variants but has no link";
     }},
    {"two links to one entry",
     [](const sound& s, std::string* b) {
         int32_t from = s.slotwhere([&](int32_t i) { return s.f.entry(i).link >= 0; });
         int32_t target = s.f.entry(from).link;
         int32_t other = s.slotwhere([&](int32_t i) { return i != from && s.f.entry(i).link == -1; });
         set32(b, s.entry(other) + ENT_LINK, target);
         // The message names the lower slot first, whichever of the two had the link to begin
         // with.
         int32_t lo = std::min(from, other), hi = std::max(from, other);
         return "damaged: entry " + std::to_string(target) + " is linked from entries " + std::to_string(lo) + " and " +
                std::to_string(hi);
     }},
    {"chain that never ends",
     [](const sound& s, std::string* b) {
         int32_t slot = s.slotwhere([&](int32_t i) { return s.f.entry(i).link == -1; });
         // An entry linked to itself is the shortest loop: a walk along the chain would never meet
         // the -1 that ends it.
         set32(b, s.entry(slot) + ENT_LINK, slot);
         return "damaged: entry " + std::to_string(slot) + " lies on a chain that never ends";
     }},
    {"group without a spelling",
     [](const sound& s, std::string* b) {
         int32_t slot = s.slotwhere([&](int32_t i) { return !s.f.ishead(i) && s.f.entry(i).text >= 0; });
         // -1 is the mark for an entry without a text of its own, which the first entry of a group
         // may not have.
         set32(b, s.entry(slot) + ENT_TEXT, -1);
         return "damaged: entry " + std::to_string(slot) + " begins a group but has no spelling";
     }},
    {"head not in capitals",
     [](const sound& s, std::string* b) {
         // The new flag byte keeps EF_USED and EF_MOREVARIANTS, so the entry still has variants
         // behind it and only its capitalization class is wrong.
         int32_t slot = s.slotwhere([&](int32_t i) { return s.f.ishead(i); });
         (*b)[s.entry(slot) + ENT_FLAGS] = static_cast<char>(EF_USED | EF_MOREVARIANTS | CAP_ANY);
         return "damaged: entry " + std::to_string(slot) + " heads a group but is not in capitals";
     }},
    {"mixed case without a head",
     [](const sound& s, std::string* b) {
         int32_t slot = s.slotwhere([&](int32_t i) {
             return !s.f.ishead(i) && s.f.entry(i).text >= 0 && (s.f.entry(i).flags & EF_CAPMASK) != CAP_MIXED;
         });
         // The flag byte is replaced whole below. Had the entry more variants, that would also
         // drop EF_MOREVARIANTS and make a second kind of damage, so the row checks that it stands
         // alone.
         bool lone = !(s.f.entry(slot).flags & EF_MOREVARIANTS);
         EXPECT_TRUE(lone);
         (*b)[s.entry(slot) + ENT_FLAGS] = static_cast<char>(EF_USED | CAP_MIXED);
         return "damaged: entry " + std::to_string(slot) + " is a mixed-case spelling without a head";
     }},
    {"mixed variant without a spelling",
     [](const sound& s, std::string* b) {
         int32_t slot = s.slotwhere([&](int32_t i) {
             return !s.f.ishead(i) && s.f.entry(i).text >= 0 && (s.f.entry(i).flags & EF_CAPMASK) == CAP_MIXED;
         });
         set32(b, s.entry(slot) + ENT_TEXT, -1);
         return "damaged: entry " + std::to_string(slot) + " is a mixed-case variant without a spelling";
     }},
    {"string types not used up",
     [](const sound& s, std::string* b) {
         set32(b, HDR_NSTRINGTYPES, 1);
         // A string type is stored as its name and its suffixes, each with a zero byte, and one
         // more zero that closes the list: type "tex" with ".tex" takes 4 + 5 + 1 = 10 bytes. The
         // sum here leaves out the closing zero, which the message adds as end + 1.
         std::size_t end = static_cast<std::size_t>(s.f.lang().stringtypestart) + s.f.stringtypes()[0].name.size() + 1;
         for (const std::string& x : s.f.stringtypes()[0].suffixes)
             end += x.size() + 1;
         return "damaged: the string types end at " + std::to_string(end + 1) + ", before the word texts at " +
                std::to_string(s.f.lang().lstringsize);
     }},
    {"texts out of slot order",
     [](const sound& s, std::string* b) {
         // Swaps the text offsets of the first two entries that have a text. Both still point at
         // whole, ended texts, so only the check that texts lie in slot order can notice. It meets
         // the lower slot first and expects that slot's old offset.
         int32_t first = s.slotwhere([&](int32_t i) { return s.f.entry(i).text >= 0; });
         int32_t second = s.slotwhere([&](int32_t i) { return i > first && s.f.entry(i).text >= 0; });
         set32(b, s.entry(first) + ENT_TEXT, s.f.entry(second).text);
         set32(b, s.entry(second) + ENT_TEXT, s.f.entry(first).text);
         return "damaged: entry " + std::to_string(first) + " has its text at " +
                std::to_string(s.f.entry(second).text) + ", where the writer puts it at " +
                std::to_string(s.f.entry(first).text);
     }},
    {"spelling not in capitals",
     [](const sound& s, std::string* b) {
         // text() can return null for an entry, and a std::string must not be built from null,
         // hence the empty string in its place. DOG begins with a one-byte letter, so changing one
         // byte gives "dOG".
         int32_t slot = s.slotwhere([&](int32_t i) { return std::string(s.f.text(i) ? s.f.text(i) : "") == "DOG"; });
         (*b)[HEADERSIZE + static_cast<std::size_t>(s.f.entry(slot).text)] = 'd';
         return "damaged: entry " + std::to_string(slot) + " begins a group but is not spelled in capitals";
     }},
    {"free slot not zero",
     [](const sound& s, std::string* b) {
         // A free slot holds no word, yet its bytes are still checked: one bit in its affix mask
         // is enough to refuse the file.
         int32_t slot = s.freeslot();
         (*b)[s.entry(slot) + ENT_AFFIXMASK] = 1;
         return "damaged: entry " + std::to_string(slot) + " has bits set that the writer leaves clear";
     }},
    {"entry flag the writer never sets",
     [](const sound& s, std::string* b) {
         // The bit is added to the entry's own flags, so everything else about the entry stays
         // valid.
         int32_t slot = s.slotwhere([](int32_t) { return true; });
         (*b)[s.entry(slot) + ENT_FLAGS] = static_cast<char>(s.f.entry(slot).flags | 0x40);
         return "damaged: entry " + std::to_string(slot) + " has bits set that the writer leaves clear";
     }},
    {"rule padding not zero",
     [](const sound& s, std::string* b) {
         (*b)[s.rules + RULESIZE - 1] = 1;
         // The byte changed is the last one of suffix rule 0, just before rule 1 begins.
         return "damaged: suffix rule 0 has bits set that the writer leaves clear";
     }},
    {"rule string out of order",
     [](const sound& s, std::string* b) {
         // Suffix rule 0 adds S, rule 1 strips Y: rule 0 made to add rule 1's Y.
         auto at = [&](std::size_t field) {
             return static_cast<int32_t>(get32(reinterpret_cast<const uint8_t*>(s.bytes.data() + s.rules + field)));
         };
         // The strip field is taken from rule 1, one RULESIZE further on. Y is one code long like
         // S, so the borrowed string fits rule 0 in length and ending, and only its position is
         // wrong.
         int32_t add = at(RULE_ADDSTR), strip = at(RULESIZE + RULE_STRIPSTR);
         set32(b, s.rules + RULE_ADDSTR, strip);
         return "damaged: suffix rule 0 has a string at " + std::to_string(strip) + ", where the writer puts " +
                std::to_string(add);
     }},
};

class Damaged : public ::testing::TestWithParam<damage> {};

TEST_P(Damaged, IsRefusedWithOneMessage) {
    const sound& s = soundfile();
    // The row must change a copy, because the sound file is shared by all tests in the process.
    std::string bytes = s.bytes;
    std::string message = GetParam().apply(s, &bytes);
    TempDir dir;
    dir.write("lang.hash", bytes);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"dump", "lang.hash"}, {"check", "lang.hash", "word"}, {"expand", "lang.hash"}}) {
        // The comparison is with the whole message, so the row for another format, whose message
        // only begins this way, is still run with expand.
        if (args[0] == "expand" && message == "not a tabulon hash file")
            continue;  // without the magic bytes, expand reads an affix file
        RunResult r = runutil(dir.path(), args);
        EXPECT_EQ(r.err, "tabulon-util: lang.hash: " + message + "\n") << args[0];
        // Nothing may be printed before the refusal: a command that wrote part of its answer and
        // then failed would be caught here.
        EXPECT_EQ(r.out, "") << args[0];
        EXPECT_EQ(r.status, 2) << args[0];
    }
}

// googletest allows only letters, digits and underscores in these names, so "magic only" becomes
// magic_only. Names must stay distinct after the change. The cast is needed because isalnum is
// undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Files, Damaged, ::testing::ValuesIn(damages), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(Reader, AnswersWhatTheWriterWrote) {
    const sound& s = soundfile();
    const HashFile& f = s.f;
    // The sizes are asserted, not expected, since the lines after them index into these vectors.
    ASSERT_EQ(f.stringtypes().size(), 2u);
    EXPECT_EQ(f.stringtypes()[1].name, "tex");
    EXPECT_EQ(f.stringtypes()[1].suffixes, std::vector<std::string>{".tex"});
    ASSERT_EQ(f.suffixes().size(), 2u);
    EXPECT_EQ(f.suffixes()[0].add, (std::vector<ichar>{'S'}));  // sorted by add string: S before IES
    EXPECT_EQ(f.suffixes()[1].strip, (std::vector<ichar>{'Y'}));
    EXPECT_EQ(f.suffixes()[1].condcount, 2);
    // The star in "flag *U" of AFFIX is what makes the rule a cross rule.
    EXPECT_TRUE(f.prefixes()[0].cross);
    // Eleven lines, one word in two and one twice: nine groups, two behind a head.
    EXPECT_EQ(f.groups().size(), 9u);
    int heads = 0;
    for (int32_t g : f.groups())
        heads += f.ishead(g) ? 1 : 0;
    // The heads belong to HELLO, spelled both Hello and hello, and to McDonald, whose mixed case
    // needs a head even for a single spelling.
    EXPECT_EQ(heads, 2);
    // findgroup takes the word twice, as zero-ended character codes and as text, both in capitals.
    ichar hello[] = {'H', 'E', 'L', 'L', 'O', 0};
    int32_t g = f.findgroup(hello, "HELLO");
    ASSERT_GE(g, 0);
    EXPECT_STREQ(f.text(g), "HELLO");
    // The head counts as a member, next to Hello and hello.
    EXPECT_EQ(f.members(g).size(), 3u);
    ichar missing[] = {'H', 'E', 'L', 'P', 0};
    EXPECT_EQ(f.findgroup(missing, "HELP"), -1);
}

// Hash files the compiler writes from unusual but valid inputs: an empty line
// (an empty spelling), a line cut at a NUL byte, and a mixed head whose bytes read
// back as a string character (hashed as the compiler read them, not as the text
// reads now). The layout checks must take each as sound.
TEST(Reader, TakesWhatTheCompilerWritesFromOddInputs) {
    const std::string cases = std::string(TABULON_SOURCE_DIR) + "/tests/cases/";
    // A null dictionary means that the case has no word file to read, and the words written out in
    // the loop are used; their second line is the empty one.
    struct Row {
        const char* folder;
        const char* dictionary;
    } rows[] = {
        {"combine-empty-line", nullptr},
        {"hostile-nul-in-dictionary", "words.txt"},
        {"hash-mixed-head-reads-as-string-character", "words"},
    };
    for (const Row& r : rows) {
        // Adds the folder to any failure message below, since the rows share the same lines of
        // code.
        SCOPED_TRACE(r.folder);
        TempDir dir;
        dir.write("lang.aff", readfile(cases + r.folder + "/in/lang.aff"));
        dir.write("words", r.dictionary != nullptr ? readfile(cases + r.folder + "/in/" + r.dictionary)
                                                   : std::string("walk\n\ncat\n"));
        // A failed compile ends the whole test, the remaining rows included, while a failed load
        // below lets the next row run.
        ASSERT_EQ(runtabulon(dir.path(), {"-s", "words", "lang.aff", "out.hash"}).status, 0);
        HashFile f;
        std::string err;
        EXPECT_TRUE(f.load(dir.file("out.hash"), &err)) << err;
    }
}

}  // namespace

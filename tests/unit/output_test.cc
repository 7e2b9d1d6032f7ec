/*
 * Checks the bytes that writehashfile puts on disk for a language table, and how the call ends
 * when the file can't be written. A test fills the fixture's affix rules, string types and word
 * table, calls output(), then compares raw offsets of the file: a 5184-byte header, a padded
 * string area, 28-byte word entries and 376-byte rules, suffixes before prefixes. Tables with
 * chains of several entries go through filltable first, which gives the later entries slots of
 * their own to be linked by. Failure tests capture the message and exit status and then look at
 * what is left in the temporary directory.
 */
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actionhelpers.h"
#include "compile/compact.h"
#include "compile/hashwriter.h"
#include "fixture.h"
#include "format/coding.h"
#include "hashdump.h"
#include "run.h"
#include "tablebuilder.h"

using namespace tabulon;

namespace {

// The range is not checked: from + n must not pass the end of s, so compare the file size first
// where a short file is possible.
std::vector<uint8_t> bytesof(const std::string& s, std::size_t from, std::size_t n) {
    return std::vector<uint8_t>(s.begin() + static_cast<long>(from), s.begin() + static_cast<long>(from + n));
}

// Reads a stored 32-bit field as signed, so that a missing link or text compares as -1.
int32_t field32(const std::string& s, std::size_t at) {
    return static_cast<int32_t>(get32(reinterpret_cast<const uint8_t*>(s.data()) + at));
}

// Runs `write` under a file size limit and ends the process with its status.
[[noreturn]] void withsizelimit(rlim_t limit, const std::function<void()>& write) {
    // The limit holds for the whole process and the hard limit is lowered too, so this must run in
    // a child process, such as the one EXPECT_EXIT starts.
    struct rlimit rl = {limit, limit};
    setrlimit(RLIMIT_FSIZE, &rl);
    // The default action of SIGXFSZ kills the process. Ignored, it lets the write fail with EFBIG,
    // which is the "File too large" the test expects.
    std::signal(SIGXFSZ, SIG_IGN);
    int status = fatalstatus(write);
    // _exit does not flush stdio buffers, so a message still held there would be lost to the
    // parent.
    std::fflush(stderr);
    // A negative status means that write returned without a fatal end. It becomes exit code 0,
    // which a test waiting for code 1 reports as a failure.
    _exit(status < 0 ? 0 : status);
}

// A rule list from rules that own their strings.
template <typename... Rules>
std::vector<AffixRule> rules(Rules&&... r) {
    // An initializer list would copy its elements. Pushing them one by one moves each rule that is
    // passed as an rvalue, and the fold keeps the argument order.
    std::vector<AffixRule> v;
    (v.push_back(std::forward<Rules>(r)), ...);
    return v;
}
}  // namespace

class OutputTest : public TabulonTest {
protected:
    // The default table has one free slot. With no strings at all, its file is 5184 + 24 bytes of
    // padding + 28 bytes.
    void SetUp() override {
        hashname = dir.file("test.hash");
        table = buildtable(1, {});
    }

    // Lengths count characters without a terminator. A test may overwrite them afterwards to make
    // a length disagree with the string behind it.
    AffixRule rule(char flag, const std::string& strip, const std::string& add) {
        AffixRule r;
        r.flagbitno = static_cast<uint8_t>(flag);
        r.stripstr.reset(heapichars(std::vector<ichar>(strip.begin(), strip.end())));
        r.addstr.reset(heapichars(std::vector<ichar>(add.begin(), add.end())));
        r.striplen = static_cast<int16_t>(strip.size());
        r.addlen = static_cast<int16_t>(add.size());
        return r;
    }
    void setrules(std::vector<AffixRule> suffixes, std::vector<AffixRule> prefixes) {
        affix.suffixes = std::move(suffixes);
        affix.prefixes = std::move(prefixes);
    }
    // Appends to the list and keeps the count in lang in step with it. A test that clears the list
    // must reset that count itself.
    void addtype(const std::string& name, const std::vector<std::string>& suffixes) {
        affix.stringtypes.push_back({name, suffixes});
        lang.nstringtypes = static_cast<int32_t>(affix.stringtypes.size());
    }
    void output() { writehashfile(hashname, affix, *table); }
    // Reads the fixed name test.hash, not hashname. A test that points hashname elsewhere has to
    // read its file by that name.
    std::string written() { return dir.read("test.hash"); }

    TempDir dir;
    std::string hashname;
    std::unique_ptr<EntryStore> table;
};

TEST_F(OutputTest, WholeFileLayout) {
    // The rule turns a final Y into IES under one condition. Its mask is indexed by character, so
    // the entry for 'Y' is later looked for at byte 'Y' of the mask area, 18 bytes into the stored
    // rule.
    AffixRule plural = rule('S', "Y", "IES");
    plural.condcount = 1;
    plural.ruleflags = 1;
    plural.condmasks[int{'Y'}] = 1;
    setrules(rules(std::move(plural)), rules(rule('U', "", "UN")));
    addtype("tex", {".tex", ".ltx"});
    // A null text marks a variant without a spelling of its own; it is stored with text offset -1.
    group hello = {{"HELLO", CAP_ALL, "AB"}, {nullptr, CAP_ANY, "B"}, {"HeLLo", CAP_MIXED, "A"}};
    // Both words sit on the chains of their home slots in a table of 4.
    table = buildtable(4, {{0, {lone("CAT", CAP_ANY, "S")}}, {3, {hello}}});
    // Slots 1 and 2 are free, so the two variants behind HELLO move there and the chain becomes 3
    // -> 1 -> 2.
    filltable(table.get());
    output();

    std::string f = written();
    // 5184 + 52 + 112 + 752 = 6100 bytes. A wrong size stops the test here, before the fixed
    // offsets below are read.
    ASSERT_EQ(f.size(), 5184u + 52 + 4 * 28 + 2 * 376);
    struct {
        std::size_t at;
        int32_t value;
    } header[] = {{8, 52}, {12, 33}, {16, 4}, {20, 1}, {24, 1}, {40, 18}};
    for (const auto& h : header)
        EXPECT_EQ(field32(f, h.at), h.value) << "header offset " << h.at;

    // Affix characters take two bytes each and end in a two-byte zero: Y, IES and UN fill 4 + 8 +
    // 6 = 18 bytes, where the string types start. Their 15 bytes bring the total to 33, the first
    // word's offset. The words follow in slot order, so HeLLo in slot 2 (offset 37) comes before
    // HELLO in slot 3 (offset 43). That makes 49 bytes, and 3 more pad the area to 52.
    const std::string strings = std::string("Y\0\0\0", 4) + std::string("I\0E\0S\0\0\0", 8) +
                                std::string("U\0N\0\0\0", 6) + std::string("tex\0.tex\0.ltx\0\0", 15) +
                                std::string("CAT\0HeLLo\0HELLO\0", 16) + std::string(3, '\0');
    EXPECT_EQ(f.substr(5184, 52), strings);

    struct {
        int32_t link, text;
        const char* flags;
        uint8_t status;
    } slots[] = {
        {-1, 33, "S", EF_USED},
        {2, -1, "B", EF_USED | CAP_ANY | EF_MOREVARIANTS},
        {-1, 37, "A", EF_USED | CAP_MIXED},
        {1, 43, "AB", EF_USED | CAP_ALL | EF_MOREVARIANTS},
    };
    // The expected bytes are built from the flag letters, link, text offset and status. Entries
    // start at 5184 + 52 = 5236.
    for (int i = 0; i < 4; i++) {
        WordEntry e{};
        setflags(&e, slots[i].flags);
        std::vector<uint8_t> expected(ENTRYSIZE);
        encodeentry(expected.data(), slots[i].link, slots[i].text, e.affixmask, slots[i].status);
        EXPECT_EQ(bytesof(f, 5236 + 28 * static_cast<std::size_t>(i), 28), expected) << "slot " << i;
    }
    // flagbitno, striplen, addlen, condcount, ruleflags behind the two offsets.
    EXPECT_EQ(bytesof(f, 5348, 18), (std::vector<uint8_t>{0, 0, 0, 0, 4, 0, 0, 0, 'S', 0, 1, 0, 3, 0, 1, 0, 1, 0}));
    EXPECT_EQ(static_cast<uint8_t>(f[5348 + 18 + 'Y']), 1);
    // The prefix rule follows the only suffix rule, at 5348 + 376 = 5724. Its add string UN lies
    // behind Y and IES, at offset 4 + 8 = 12.
    EXPECT_EQ(bytesof(f, 5724, 18), (std::vector<uint8_t>{0, 0, 0, 0, 12, 0, 0, 0, 'U', 0, 0, 0, 2, 0, 0, 0, 0, 0}));

    // Besides the fixed offsets, the file is walked as a whole by the dump helper, which must list
    // no problems.
    hashdump d = dumphashfile(f);
    EXPECT_EQ(d.problems, std::vector<std::string>{}) << d.text;
}

TEST_F(OutputTest, StoredLinksOfAMovedChain) {
    // With seven single words and the head of the C chain in slot 5, only slots 2 and 9 are free.
    // C2 and C3 take them in that order, so the stored links run 5 -> 2 -> 9 -> -1.
    std::vector<chaindef> chains;
    for (int slot : {0, 1, 3, 4, 6, 7, 8})
        chains.push_back({slot, {lone("X", CAP_ANY)}});
    chains.push_back({5, {lone("C1", CAP_ANY), lone("C2", CAP_ANY), lone("C3", CAP_ANY)}});
    table = buildtable(10, chains);
    filltable(table.get());
    output();
    std::string f = written();
    std::size_t entries = 5184 + static_cast<std::size_t>(field32(f, 8));
    struct {
        int slot;
        int32_t link;
    } cases[] = {{5, 2}, {2, 9}, {9, -1}, {0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(field32(f, entries + 28 * static_cast<std::size_t>(c.slot)), c.link) << "slot " << c.slot;
}

TEST_F(OutputTest, FreeSlotsAreStoredAsMinusOnesAndZeros) {
    // Slots 0 and 2 stay free around the word in slot 1. The chain has a single entry, so nothing
    // needs moving before the write.
    table = buildtable(3, {{1, {lone("A", CAP_ALL, "Z")}}});
    output();
    std::string f = written();
    std::size_t entries = 5184 + static_cast<std::size_t>(field32(f, 8));
    std::vector<uint8_t> freeslot(28, 0);
    // The first eight bytes are the link and the text offset, both -1; the other twenty are zero.
    std::fill(freeslot.begin(), freeslot.begin() + 8, 0xFF);
    EXPECT_EQ(bytesof(f, entries, 28), freeslot);
    EXPECT_EQ(bytesof(f, entries + 56, 28), freeslot);
}

// The entry table starts at a multiple of 28 bytes from the start of the file.
TEST_F(OutputTest, StringAreaPadding) {
    // 5184 is 4 more than a multiple of 28, so an empty area needs 24 bytes. A word takes its
    // length plus a zero byte: 24 letters make 25 bytes, which rounds up to 52, while two words of
    // 25 letters make exactly 52 and need no padding.
    struct {
        std::vector<std::string> words;
        int32_t stringsize;
    } cases[] = {
        {{}, 24},                      // empty: all padding
        {{std::string(23, 'A')}, 24},  // 5184 + 24 is a multiple of 28
        {{std::string(24, 'A')}, 52},  // one byte over: 27 more
        {{std::string(25, 'A'), std::string(25, 'B')}, 52},
    };
    for (const auto& c : cases) {
        std::vector<chaindef> chains;
        for (std::size_t i = 0; i < c.words.size(); i++)
            chains.push_back({static_cast<int>(i), {lone(c.words[i].c_str(), CAP_ALL)}});
        table = buildtable(2, chains);
        output();
        std::string f = written();
        std::string label = std::to_string(c.words.size()) + " words";
        EXPECT_EQ(field32(f, 8), c.stringsize) << label;
        // Without affix strings or string types, the length stored at offset 12 is 0: neither
        // words nor padding count towards it.
        EXPECT_EQ(field32(f, 12), 0) << label;
        std::string texts;
        for (const auto& w : c.words)
            texts += w + '\0';
        texts.resize(static_cast<std::size_t>(c.stringsize), '\0');
        EXPECT_EQ(f.substr(5184, static_cast<std::size_t>(c.stringsize)), texts) << label;
        EXPECT_EQ(f.size(), 5184 + static_cast<std::size_t>(c.stringsize) + 2 * 28) << label;
    }
}

TEST_F(OutputTest, StringTypeStartAndLength) {
    // E, ED and RE with their terminators take 4 + 6 + 6 = 16 bytes, and the nroff list takes 6 +
    // 1 = 7, so both together give 23.
    struct {
        const char* name;
        bool withrules, withtypes;
        int32_t stringtypestart, lstringsize;
    } cases[] = {
        {"neither", false, false, 0, 0},
        {"rules only: the types start where the affix strings end", true, false, 16, 16},
        {"types only: no affix strings", false, true, 0, 7},
        {"both", true, true, 16, 23},
    };
    for (const auto& c : cases) {
        setrules(c.withrules ? rules(rule('D', "E", "ED")) : rules(),
                 c.withrules ? rules(rule('R', "", "RE")) : rules());
        // SetUp runs once per test, not once per case, so types added by an earlier case would
        // otherwise still be written.
        affix.stringtypes.clear();
        lang.nstringtypes = 0;
        if (c.withtypes)
            addtype("nroff", {});  // a list without suffixes is one zero byte
        output();
        std::string f = written();
        EXPECT_EQ(field32(f, 40), c.stringtypestart) << c.name;
        EXPECT_EQ(field32(f, 12), c.lstringsize) << c.name;
        if (c.withtypes) {
            EXPECT_EQ(f.substr(5184 + static_cast<std::size_t>(c.stringtypestart), 7), std::string("nroff\0\0", 7))
                << c.name;
        }
    }
}

// A length of 0 means no string, whatever the pointer holds: offset 0, and
// nothing in the string area.
TEST_F(OutputTest, EmptyStripOrAddIsStoredAsOffsetZero) {
    AffixRule both = rule('A', "E", "D");
    AffixRule none = rule('B', "XX", "YY");
    none.striplen = none.addlen = 0;
    AffixRule striponly = rule('C', "Y", "Q");
    striponly.addlen = 0;
    setrules(rules(std::move(both), std::move(none), std::move(striponly)), rules());
    output();
    std::string f = written();
    EXPECT_EQ(field32(f, 40), 12);  // E, D and Y with their terminators
    EXPECT_EQ(f.substr(5184, 12), std::string("E\0\0\0D\0\0\0Y\0\0\0", 12));
    // The rules are the last part of the file, so their start is found from the end. This local
    // hides the rules() helper from here on.
    std::size_t rules = f.size() - 3 * 376;
    // Rule 0 stores strip offset 0 for a real string, E, which comes first in the area. Offset 0
    // alone therefore doesn't tell an empty string; the length does.
    struct {
        int rule;
        int32_t strip, add;
    } cases[] = {{0, 0, 4}, {1, 0, 0}, {2, 8, 0}};
    for (const auto& c : cases) {
        std::size_t at = rules + 376 * static_cast<std::size_t>(c.rule);
        EXPECT_EQ(field32(f, at), c.strip) << "rule " << c.rule;
        EXPECT_EQ(field32(f, at + 4), c.add) << "rule " << c.rule;
    }
}

TEST_F(OutputTest, WarningWhenAffixesMayExceedTheTotalLength) {
    const std::string warning =
        "    Warning:  this language table may exceed the maximum total affix length\n"
        "of 20 by up to %d bytes.  You should either increase MAXAFFIXLEN in config.X\n"
        "or shorten your largest affix/strip string difference.  (This is the\n"
        "difference between the affix length and the strip length in a given\n"
        "replacement rule, or the affix length if there is no strip string\n"
        "in that rule.)\n";
    auto warn = [&](int by) {
        std::string w = warning;
        w.replace(w.find("%d"), 2, std::to_string(by));
        return w;
    };
    // The number in the warning is the largest suffix difference plus the largest prefix
    // difference, less 19. Differences are taken without sign: {15, 0} with {0, 6} gives 15 + 6 -
    // 19 = 2. In the fourth case all the differences are 9, so 18 stays silent.
    struct {
        const char* name;
        std::vector<std::pair<int, int>> suffixes, prefixes;  // (strip, add) lengths
        std::string expected;
    } cases[] = {
        {"sum 19", {{0, 10}}, {{0, 9}}, ""},
        {"sum 20", {{0, 10}}, {{0, 10}}, warn(1)},
        {"a strip longer than the add counts", {{15, 0}}, {{0, 6}}, warn(2)},
        {"the largest difference counts, not the sum", {{0, 9}, {2, 11}, {1, 10}}, {{3, 12}, {0, 9}}, ""},
        {"largest suffix and prefix", {{0, 5}, {1, 15}}, {{0, 8}, {4, 4}}, warn(3)},
    };
    for (const auto& c : cases) {
        std::vector<AffixRule> s, p;
        for (auto [strip, add] : c.suffixes)
            s.push_back(rule('S', std::string(static_cast<std::size_t>(strip), 'X'),
                             std::string(static_cast<std::size_t>(add), 'A')));
        for (auto [strip, add] : c.prefixes)
            p.push_back(rule('P', std::string(static_cast<std::size_t>(strip), 'X'),
                             std::string(static_cast<std::size_t>(add), 'A')));
        setrules(std::move(s), std::move(p));
        testing::internal::CaptureStderr();
        output();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected) << c.name;
        EXPECT_TRUE(dir.exists("test.hash")) << c.name << ": writing goes on after the warning";
    }
}

TEST_F(OutputTest, ReplacesAnExistingFileWithUsualPermissions) {
    dir.write("test.hash", "old contents");
    // The umask belongs to the whole process, so it is fixed for the write and put back before any
    // check. With 022, the usual 0666 becomes 0644.
    mode_t old = umask(022);
    output();
    umask(old);
    struct stat st;
    ASSERT_EQ(stat(hashname.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(written().size(), 5184u + 24 + 28);
    EXPECT_EQ(filesin(dir.path()), std::vector<std::string>{"test.hash"});
}

TEST_F(OutputTest, MissingDirectoryCannotBeCreated) {
    std::string name = dir.file("missing/test.hash");
    hashname = name;
    // The status and the message are captured here instead of ending the test program.
    StageEnd end = runcapturingstderr([&] { output(); });
    EXPECT_EQ(end.err, "Can't create " + name + "\r\n");
    EXPECT_EQ(end.status, 1);
    EXPECT_TRUE(filesin(dir.path()).empty());
}

// A write that fails (here: the file size limit, at the first and at a later
// block) ends the run with one message, removes the temporary file and leaves
// the old hash file as it was.
TEST_F(OutputTest, WriteFailureKeepsTheOldFile) {
    // Both files outgrow their limits: 1000 slots need 5208 + 28000 = 33208 bytes, and 60000 slots
    // need 1685208.
    struct {
        int slots;
        rlim_t limit;
    } cases[] = {
        {1000, 10000},     // the whole file is one block
        {60000, 1200000},  // fails after the first block was written
    };
    for (const auto& c : cases) {
        dir.write("test.hash", "old contents");
        table = buildtable(c.slots, {});
        // The limit is set in the child process only, so the parent can go on writing files for
        // the next case and checking the directory.
        EXPECT_EXIT(withsizelimit(c.limit, [&] { output(); }), testing::ExitedWithCode(1),
                    testing::Eq("Can't write " + hashname + ": File too large\r\n"))
            << c.slots << " slots";
        EXPECT_EQ(dir.read("test.hash"), "old contents");
        EXPECT_EQ(filesin(dir.path()), std::vector<std::string>{"test.hash"});
    }
}

// A name that cannot become the hash file (a directory, or no name at all) is one
// that cannot be created, whatever step finds it out: the message is the one for
// that, and no temporary file stays behind.
TEST_F(OutputTest, NameThatCannotBeTheHashFile) {
    std::filesystem::create_directory(dir.file("adir"));
    std::filesystem::remove(hashname);
    for (std::string name : {dir.file("adir"), std::string()}) {
        hashname = name;
        StageEnd end = runcapturingstderr([&] { output(); });
        EXPECT_EQ(end.err, "Can't create " + name + "\r\n");
        EXPECT_EQ(end.status, 1);
        EXPECT_EQ(filesin(dir.path()), std::vector<std::string>{"adir"});
        // A temporary file could also have been left inside the directory, which the listing of
        // its parent would not show.
        EXPECT_TRUE(std::filesystem::is_empty(dir.file("adir")));
    }
}

// The temporary file must not need a longer name than the hash file itself: a
// name of 255 bytes, the longest a file system takes, is still written.
TEST_F(OutputTest, LongestFileNameIsWritten) {
    std::filesystem::remove(hashname);
    std::string name = dir.file(std::string(255, 'h'));
    hashname = name;
    StageEnd end = runcapturingstderr([&] { output(); });
    EXPECT_EQ(end.err, "");
    // -1 means that output() returned normally, without a fatal end.
    EXPECT_EQ(end.status, -1);
    EXPECT_EQ(filesin(dir.path()), std::vector<std::string>{std::string(255, 'h')});
    EXPECT_EQ(readfile(name).size(), 5184u + 24 + 28);
}

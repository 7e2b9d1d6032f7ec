// The decoder that end-to-end cases rely on must notice a broken file.
#include "hashdump.h"

#include <cstring>
#include <string>
#include <vector>

#include "compile/compact.h"
#include "compile/hashwriter.h"
#include "fixture.h"
#include "format/coding.h"
#include "run.h"
#include "tablebuilder.h"

using namespace tabulon;

// Each damaged case starts from the same sound file, so it differs only in the bytes it patches.
class HashdumpTest : public TabulonTest {
protected:
    // A sound file: CAT and HELLO (a head and two variants) in a table of 4 slots.
    // Its string area is the 16 bytes of the three texts and 8 bytes of padding,
    // so the entry table starts at 5208.
    std::string soundfile() {
        group hello = {{"HELLO", CAP_ALL, "AB"}, {nullptr, CAP_ANY, "B"}, {"HeLLo", CAP_MIXED, "A"}};
        std::unique_ptr<EntryStore> table = buildtable(4, {{0, {lone("CAT", CAP_ANY, "S")}}, {3, {hello}}});
        // Must run before the write: the two variants wait in records behind slot 3, and move here
        // to the free slots 1 and 2, which makes the chain 3, 1, 2.
        filltable(table.get());
        writehashfile(dir.file("sound.hash"), affix, *table);
        return dir.read("sound.hash");
    }
    TempDir dir;
};

namespace {
void set32(std::string& f, std::size_t at, int32_t v) {
    put32(reinterpret_cast<uint8_t*>(f.data()) + at, static_cast<uint32_t>(v));
}
}  // namespace

TEST_F(HashdumpTest, SoundFileHasNoProblems) {
    hashdump d = dumphashfile(soundfile());
    EXPECT_EQ(d.problems, std::vector<std::string>{});
    EXPECT_NE(d.text.find("slot 3 \"HELLO\" all more flags \"AB\" link 1\n"), std::string::npos) << d.text;
}

TEST_F(HashdumpTest, BrokenFilesAreNoticed) {
    // An entry takes 28 bytes, with its link at offset 0 and its text offset at 4, so slot 3
    // starts at 5208 + 84 = 5292. Slot 1 already links to slot 2 before any patch. Turning CAT
    // into CAU changes the hash from 0x08600874 to 0x08600875, so its home among 4 slots becomes 1
    // while the entry stays in slot 0.
    struct {
        const char* name;
        void (*breakit)(std::string&);
        const char* problem;
    } cases[] = {
        {"link past the table", [](std::string& f) { set32(f, 5208 + 28 * 3, 7); }, "link 7 is no used slot"},
        {"chain start linked to itself", [](std::string& f) { set32(f, 5208, 0); }, "never ends"},
        {"two links into one slot", [](std::string& f) { set32(f, 5208 + 28 * 0, 2); }, "linked from two entries"},
        {"text outside the string area", [](std::string& f) { set32(f, 5208 + 4, 1000); }, "text offset 1000"},
        {"word moved off its chain", [](std::string& f) { f[5184 + 2] = 'U'; }, "home slot"},
        {"nonzero padding", [](std::string& f) { f[5184 + 23] = 1; }, "padding"},
        {"truncated", [](std::string& f) { f.resize(f.size() - 1); }, "the header's sizes give"},
        {"free slot not cleared",
         [](std::string& f) {
             // Slot 1 now looks free but still carries its affix mask, and a free slot must hold
             // no leftovers.
             set32(f, 5208 + 28, 0);
             f[5208 + 28 + 24] = 0;
         },
         "free slot"},
    };
    std::string sound = soundfile();
    for (const auto& c : cases) {
        std::string f = sound;
        c.breakit(f);
        hashdump d = dumphashfile(f);
        std::string all;
        for (const auto& p : d.problems)
            all += p + "\n";
        // One patch may raise several problems, so the expected text is looked for among them all.
        EXPECT_NE(all.find(c.problem), std::string::npos) << c.name << ": " << all;
    }
}

#include <fcntl.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/file.h"
#include "compile/loader.h"
#include "fixture.h"
#include "lang/ichar.h"
#include "lang/wordhash.h"
#include "run.h"
#include "tablebuilder.h"

using namespace tabulon;

namespace {

class ReaddictTest : public DictionaryTest {
protected:
    void SetUp() override {
        DictionaryTest::SetUp();
        usedictionary("words");
        settings.silent = true;
    }

    int slotof(const char* upper) const { return wordhash(lang, IcharWord(lang, upper).codes(), table->size()); }

    // The whole chain that starts at a slot.
    std::vector<std::string> chain(int slot) const { return describechain(*table, slot); }

    int usedslots() const {
        int n = 0;
        for (const WordEntry& e : table->entries())
            n += (e.entryflags & EF_USED) != 0;
        return n;
    }

    // Loads standard input into a fresh table of `size` slots.
    void loadstdin(int32_t size) {
        table = maketable(size);
        readdict(stdin, lang, table.get(), settings);
    }
};

using Chain = std::vector<std::string>;

}  // namespace

TEST_F(ReaddictTest, WordsGoToTheirHomeSlots) {
    load("cat\ndog/S\nEmu\nHello/A\nhello/B\nMcDonald\n", 1000);
    struct Row {
        const char* upper;
        Chain chain;
    } rows[] = {
        {"CAT", {"CAT ANY /"}},
        {"DOG", {"DOG ANY /S"}},
        {"EMU", {"EMU INITIAL /"}},
        // Spellings that differ in case share the slot and end in one group.
        {"HELLO", {"HELLO ALL /AB +", "- ANY /B +", "- INITIAL /A"}},
        {"MCDONALD", {"MCDONALD ALL / +", "McDonald MIXED /"}},
    };
    for (const Row& r : rows) {
        for (const Row& other : rows) {
            if (&other != &r) {
                ASSERT_NE(slotof(r.upper), slotof(other.upper)) << "pick words with distinct slots";
            }
        }
        EXPECT_EQ(chain(slotof(r.upper)), r.chain) << r.upper;
    }
    EXPECT_EQ(usedslots(), 5);
}

TEST_F(ReaddictTest, CollisionsChainBehindTheHomeSlot) {
    // One slot: every word collides.
    load("Hello/A\ndog\nhello/B\ndog/X\nemu\nMcDonald\nmcdonald/Z\nHello/A\n", 1);
    Chain want = {
        "HELLO ALL /AB +", "- ANY /B +",        "- INITIAL /A",                      // found again past the variants
        "DOG ANY /X",                                                                // found again past a whole group
        "EMU ANY /",       "MCDONALD ALL /Z +", "- ANY /Z +",   "McDonald MIXED /",  // an overflow entry made a head
    };
    EXPECT_EQ(chain(0), want);
    // Only the first entry is the slot itself; the rest are records after the slots.
    int n = 0;
    for (uint32_t p = EntryStore::slotid(0); p != NOLINK; p = table->at(p).link, n++)
        EXPECT_EQ(table->intable(p), n == 0) << n;
}

TEST_F(ReaddictTest, DifferentWordsInOneSlotStayApart) {
    load("cat\ncat/S\ndog\n", 1);
    EXPECT_EQ(chain(0), (Chain{"CAT ANY /S", "DOG ANY /"}));
}

TEST_F(ReaddictTest, ProgressBeforeEveryThousandthLine) {
    std::string content;
    for (int i = 0; i < 2500; i++) {
        std::string w;
        for (int n = i; w.size() < 3; n /= 26)
            w += static_cast<char>('a' + n % 26);
        content += w + "\n";
    }
    for (bool quiet : {false, true}) {
        settings.silent = quiet;
        testing::internal::CaptureStderr();
        load(content, 4000);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), quiet ? "" : "0 1000 2000 \n");
        int entries = 0;
        for (int i = 0; i < table->size(); i++)
            entries += (table->slots()[i].entryflags & EF_USED) ? static_cast<int>(chain(i).size()) : 0;
        EXPECT_EQ(entries, 2500);
    }
}

TEST_F(ReaddictTest, LongLineIsOneLine) {
    settings.silent = false;
    testing::internal::CaptureStderr();
    load(std::string(400, 'a') + "\nok\n", 100);
    std::string err = testing::internal::GetCapturedStderr();
    // Refused once, showing the 375 bytes kept of it; nothing of it is stored.
    EXPECT_EQ(err, "0 \r\n" + std::string(375, 'a') + ": word too big\r\n\n");
    std::string rest(25, 'A');
    EXPECT_FALSE(table->slots()[slotof(rest.c_str())].entryflags & EF_USED);
    EXPECT_EQ(chain(slotof("OK")).front(), "OK ANY /");
}

TEST_F(ReaddictTest, CombineModeReadsStandardInput) {
    dir.write("in", "Cat\ncat/S\n");
    {
        StdinFrom in(dir.file("in"));
        loadstdin(10);
        // Standard input is left open.
        EXPECT_NE(fcntl(0, F_GETFD), -1);
        EXPECT_FALSE(std::ferror(stdin));
    }
    EXPECT_EQ(chain(slotof("CAT")), (Chain{"CAT ANY /S"}));
    EXPECT_EQ(usedslots(), 1);
}

TEST_F(ReaddictTest, EmptyInputLeavesEverySlotFree) {
    dir.write("in", "");
    StdinFrom in(dir.file("in"));
    settings.silent = false;
    testing::internal::CaptureStderr();
    loadstdin(7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\n");
    for (const WordEntry& e : table->entries()) {
        EXPECT_EQ(e.entryflags, 0);
        EXPECT_EQ(e.link, NOLINK);
        EXPECT_EQ(e.text, NOTEXT);
    }
}

TEST_F(ReaddictTest, FatalEnds) {
    struct Row {
        bool dictexists;
        int32_t size;
        const char* message;
    } rows[] = {
        {false, 10, "Can't open dictionary\n"},
        {true, 0, "Couldn't allocate hash table\n"},
        {true, -5, "Couldn't allocate hash table\n"},
    };
    for (const Row& r : rows) {
        std::remove(dictname.c_str());
        if (r.dictexists)
            dir.write("words", "cat\n");
        // As the driver does it: the dictionary is opened before the table is made.
        StageEnd end = runcapturingstderr([&] {
            FilePtr dict = opendictionary(dictname);
            table = maketable(r.size);
        });
        EXPECT_EQ(end.err, r.message);
        EXPECT_EQ(end.status, 1) << r.message;
    }
}

TEST_F(ReaddictTest, LargeTableStartsEmptyEveryTime) {
    // A table this large is taken in a different way from a small one; it must
    // start zero-filled all the same, also when a second load replaces the first.
    for (const char* content : {"cat\ndog/S\n", "emu\n"}) {
        load(content, 200000);
        int used = 0;
        for (const WordEntry& e : table->entries()) {
            if (e.entryflags & EF_USED) {
                used++;
                continue;
            }
            ASSERT_EQ(e.link, NOLINK);
            ASSERT_EQ(e.text, NOTEXT);
            ASSERT_EQ(e.affixmask[0] | e.affixmask[1] | e.affixmask[2] | e.affixmask[3], 0u);
        }
        EXPECT_EQ(used, content[0] == 'c' ? 2 : 1);
    }
    EXPECT_EQ(chain(slotof("EMU")), (Chain{"EMU ANY /"}));
}

// A dictionary that fails while it is read (here: a directory, which opens but
// cannot be read) must not pass for a short or empty one: loading it would write
// a hash file without its words and end with status 0.
TEST_F(ReaddictTest, ReadErrorEndsTheRun) {
    std::filesystem::create_directory(dir.file("unreadable"));
    std::string name = dir.file("unreadable");
    for (int combinemode : {0, 1}) {
        StageEnd end = runcapturingstderr([&] {
            if (combinemode) {
                StdinFrom in(name);
                loadstdin(10);
            } else {
                FilePtr dict = opendictionary(name);
                table = maketable(10);
                readdict(dict.get(), lang, table.get(), settings);
            }
        });
        EXPECT_EQ(end.status, 1) << "combine mode " << combinemode;
        EXPECT_NE(end.err, "") << "combine mode " << combinemode;
    }
}

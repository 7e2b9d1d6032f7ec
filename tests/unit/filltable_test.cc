#include <string>
#include <vector>

#include "compile/compact.h"
#include "fixture.h"
#include "tablebuilder.h"

using namespace tabulon;

class FilltableTest : public TabulonTest {
protected:
    std::unique_ptr<EntryStore> table;
};

namespace {

// A chain of lone words: the first in the slot, the others behind it in records after the slots.
chaindef words(int slot, std::initializer_list<const char*> texts) {
    chaindef c{slot, {}};
    for (const char* t : texts)
        c.groups.push_back(lone(t, CAP_ANY));
    return c;
}

}  // namespace

TEST_F(FilltableTest, MovesChainsIntoFreeSlotsInChainOrder) {
    struct {
        const char* name;
        int size;
        std::vector<chaindef> chains;
        std::vector<std::string> expected;
    } cases[] = {
        {"every entry in its own slot", 4, {words(0, {"A"}), words(2, {"B"})}, {"A", ".", "B", "."}},
        {"three-entry chain at 5 with free slots 2 and 9",
         10,
         {words(0, {"S0"}), words(1, {"S1"}), words(3, {"S3"}), words(4, {"S4"}), words(5, {"C1", "C2", "C3"}),
          words(6, {"S6"}), words(7, {"S7"}), words(8, {"S8"})},
         {"S0", "S1", "C2>9", "S3", "S4", "C1>2", "S6", "S7", "S8", "C3"}},
        {"free slots are taken in ascending order across chains",
         6,
         {words(1, {"A", "A2"}), words(3, {"B", "B2", "B3"}), words(5, {"E"})},
         {"A2", "A>0", "B2>4", "B>2", "B3", "E"}},
        {"a moved entry may land after its chain's first slot",
         4,
         {words(0, {"A", "A2", "A3"}), words(1, {"B"})},
         {"A>2", "B", "A2>3", "A3"}},
    };
    for (const auto& c : cases) {
        table = buildtable(c.size, c.chains);
        testing::internal::CaptureStderr();
        filltable(table.get());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_EQ(describetable(*table), c.expected) << c.name;
    }
}

TEST_F(FilltableTest, LinksIntoTheTableAreLeftAlone) {
    // Slot 0 already links to slot 3, as a compacted chain would.
    table = buildtable(4, {words(0, {"A"}), words(3, {"A2"}), words(1, {"B", "B2"})});
    table->slots()[0].link = EntryStore::slotid(3);
    filltable(table.get());
    EXPECT_EQ(describetable(*table), (std::vector<std::string>{"A>3", "B>2", "B2", "A2"}));
}

TEST_F(FilltableTest, GroupsKeepTheirShapeWhenMoved) {
    group hello = {
        {"HELLO", CAP_ALL, "AB"},
        {nullptr, CAP_ANY, "B"},
        {"HeLLo", CAP_MIXED, "A", true},
    };
    table = buildtable(3, {{2, {hello}}});
    filltable(table.get());
    EXPECT_EQ(describetable(*table), (std::vector<std::string>{"->1", "HeLLo", "HELLO>0"}));
    EXPECT_EQ(table->slots()[2].entryflags, EF_USED | CAP_ALL | EF_MOREVARIANTS);
    EXPECT_EQ(table->slots()[0].entryflags, EF_USED | CAP_ANY | EF_MOREVARIANTS);
    EXPECT_EQ(table->slots()[0].affixmask[2], 1u << ('B' - 64));
    EXPECT_EQ(table->slots()[1].entryflags, EF_USED | CAP_MIXED | EF_KEEP);
    EXPECT_EQ(table->slots()[1].affixmask[2], 1u << ('A' - 64));
}

// An overflowing table fails the build: a hash file whose chains end in entries
// it does not hold would lose those words without a word of warning. Compaction
// has no quiet form, so the message stands with -s as well (case hash-overflow).
TEST_F(FilltableTest, OverflowCountsEveryEntryLeftOutAndFails) {
    struct {
        const char* name;
        int size;
        std::vector<chaindef> chains;
        const char* message;
    } cases[] = {
        {"one slot, two words", 1, {words(0, {"A", "B"})}, "Hash table overflowed by 1 words\n"},
        {"entries of several chains",
         3,
         {words(0, {"A", "A2", "A3"}), words(1, {"B", "B2", "B3"})},
         "Hash table overflowed by 3 words\n"},
    };
    for (const auto& c : cases) {
        table = buildtable(c.size, c.chains);
        StageEnd end = runcapturingstderr([&] { filltable(table.get()); });
        EXPECT_EQ(end.err, c.message) << c.name;
        EXPECT_EQ(end.status, 1) << c.name;
    }
}

// What compaction would leave out, counted before it runs: the driver loads the
// dictionary again into a table this much larger.
TEST_F(FilltableTest, ShortfallIsWhatNoFreeSlotCanTake) {
    struct {
        const char* name;
        int size;
        std::vector<chaindef> chains;
        int64_t shortfall;
    } cases[] = {
        {"one slot, three words", 1, {words(0, {"A", "B", "C"})}, 2},
        {"chains that fit the free slots", 4, {words(0, {"A", "A2"}), words(2, {"B", "B2"})}, 0},
        {"entries of several chains", 3, {words(0, {"A", "A2", "A3"}), words(1, {"B", "B2", "B3"})}, 3},
        {"an empty table", 5, {}, 0},
    };
    for (const auto& c : cases) {
        table = buildtable(c.size, c.chains);
        EXPECT_EQ(tableshortfall(*table), c.shortfall) << c.name;
    }
    // A group is as many entries as it has members.
    group hello = {{"HELLO", CAP_ALL, "AB"}, {nullptr, CAP_ANY, "B"}, {"HeLLo", CAP_MIXED, "A", true}};
    table = buildtable(2, {{1, {hello}}});
    EXPECT_EQ(tableshortfall(*table), 1);
}

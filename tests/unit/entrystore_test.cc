// The store of a table's records and spellings: 28-byte records named by 32-bit
// ids after the slots, spellings packed byte by byte behind 32-bit offsets, both
// in blocks that grow (and may move) without losing what they hold, one fault
// knob for every request, and limits that end the run rather than wrap.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/growmemory.h"
#include "dict/wordentry.h"
#include "fixture.h"

using namespace tabulon;

TEST(EntryStoreTest, SlotsComeFirstAndFree) {
    EntryStore store(5);
    ASSERT_TRUE(store.ok());
    EXPECT_EQ(store.size(), 5);
    EXPECT_EQ(sizeof(WordEntry), 28u);
    for (int32_t i = 0; i < 5; i++) {
        const WordEntry& e = store.slots()[i];
        EXPECT_EQ(EntryStore::slotid(i), static_cast<uint32_t>(i) + 1);
        EXPECT_EQ(&store.at(EntryStore::slotid(i)), &e);
        EXPECT_EQ(EntryStore::slotof(EntryStore::slotid(i)), i);
        EXPECT_TRUE(store.intable(EntryStore::slotid(i)));
        EXPECT_EQ(e.entryflags, 0);
        EXPECT_EQ(e.link, NOLINK);
        EXPECT_EQ(e.text, NOTEXT);
        EXPECT_EQ(store.linked(e), nullptr);
        EXPECT_EQ(store.spelling(e), nullptr);
    }
    // Records added later follow the slots, zero-filled, and are no slots.
    uint32_t a = store.newrecord();
    uint32_t b = store.newrecord();
    EXPECT_EQ(a, 6u);
    EXPECT_EQ(b, 7u);
    EXPECT_FALSE(store.intable(a));
    EXPECT_FALSE(store.intable(NOLINK));
    EXPECT_EQ(store.idof(&store.at(b)), b);
    EXPECT_EQ(store.at(b).link, NOLINK);
    store.slots()[2].link = a;
    EXPECT_EQ(store.linked(store.slots()[2]), &store.at(a));
}

TEST(EntryStoreTest, SpellingsArePackedByteByByte) {
    EntryStore store;
    uint32_t a = store.newspelling("ab", 3);
    uint32_t b = store.newspelling("xyz", 4);
    uint32_t c = store.newspelling(1);
    EXPECT_NE(a, NOTEXT);
    EXPECT_EQ(b, a + 3);
    EXPECT_EQ(c, b + 4);
    EXPECT_STREQ(store.textat(a), "ab");
    EXPECT_STREQ(store.textat(b), "xyz");
    WordEntry e{};
    e.text = b;
    EXPECT_STREQ(store.spelling(e), "xyz");
}

TEST(EntryStoreTest, GrowingKeepsEveryRecordAndSpelling) {
    for (bool moving : {false, true}) {
        SCOPED_TRACE(moving ? "every growth moves" : "growth as the system does it");
        StoreLimits limits;
        limits.movealways = moving;
        auto store = std::make_unique<EntryStore>(3, limits);
        // Past the room first reserved for both, many times over without the moves.
        int n = moving ? 1000 : 400000;
        std::vector<uint32_t> ids, texts;
        for (int i = 0; i < n; i++) {
            uint32_t id = store->newrecord();
            ASSERT_NE(id, NOLINK);
            std::string word = "w" + std::to_string(i);
            uint32_t text = store->newspelling(word.c_str(), word.size() + 1);
            ASSERT_NE(text, NOTEXT);
            store->at(id).text = text;
            store->at(id).affixmask[i % MASKWORDS] = static_cast<uint32_t>(i);
            ids.push_back(id);
            texts.push_back(text);
        }
        for (int i = 0; i < n; i++) {
            const WordEntry& e = store->at(ids[static_cast<std::size_t>(i)]);
            ASSERT_EQ(e.text, texts[static_cast<std::size_t>(i)]);
            ASSERT_STREQ(store->spelling(e), ("w" + std::to_string(i)).c_str());
            ASSERT_EQ(e.affixmask[i % MASKWORDS], static_cast<uint32_t>(i));
        }
    }
}

TEST(EntryStoreTest, FaultKnobFailsOneRequestOfEither) {
    auto store = std::make_unique<EntryStore>(1);
    store->faults.failafter(3);
    EXPECT_NE(store->newspelling(4), NOTEXT);
    EXPECT_NE(store->newrecord(), NOLINK);
    EXPECT_EQ(store->newspelling(4), NOTEXT);
    // Then the store serves again.
    EXPECT_NE(store->newspelling(100), NOTEXT);
    store->faults.failafter(2);
    EXPECT_NE(store->newspelling(1), NOTEXT);
    EXPECT_EQ(store->newrecord(), NOLINK);
    EXPECT_NE(store->newrecord(), NOLINK);
    store = std::make_unique<EntryStore>(1);
    EXPECT_NE(store->newrecord(), NOLINK);  // a fresh store injects nothing
    store->faults.failafter(2);
    store->faults.failafter(0);
    EXPECT_NE(store->newrecord(), NOLINK);
    EXPECT_NE(store->newspelling(1), NOTEXT);
}

TEST(EntryStoreTest, LimitsEndTheRunInsteadOfWrapping) {
    // 16 bytes of spellings, the one before the first (NOTEXT) included.
    StoreLimits limits;
    limits.spellingbytes = 16;
    limits.records = 4;
    EntryStore store(2, limits);
    EXPECT_EQ(store.newspelling(10), 1u);
    EXPECT_EQ(store.newspelling(5), 11u);  // ends exactly at the limit
    StageEnd end = runcapturingstderr([&] { store.newspelling(1); });
    EXPECT_EQ(end.status, 1);
    EXPECT_EQ(end.err, "The spellings of the dictionary take more than 16 bytes, more than a table can address\n");
    EXPECT_EQ(store.newrecord(), 3u);
    EXPECT_EQ(store.newrecord(), 4u);
    end = runcapturingstderr([&] { store.newrecord(); });
    EXPECT_EQ(end.status, 1);
    EXPECT_EQ(end.err, "The dictionary needs more than 4 records, more than a table can address\n");
    // What the numbers address at most.
    EXPECT_EQ(StoreLimits{}.spellingbytes, uint64_t{1} << 32);
    EXPECT_EQ(StoreLimits{}.records, (uint64_t{1} << 32) - 1);
}

// The index beside long chains must leave everything exactly as the plain walk
// along the chains leaves it: the hash file, the statistics file and the combine
// output, byte for byte.
#include "compile/chainindex.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"
#include "run.h"
#include "tablebuilder.h"

using namespace tabulon;

namespace {

// Letters with case pairs, the apostrophe, and a two-byte string character with
// its capital, so spellings are compared after conversion, not as raw bytes.
const char affixfile[] =
    "wordchars [a-z] [A-Z]\n"
    "wordchars '\n"
    "stringchar \"\xc3\xa9\" \"\xc3\x89\"\n"
    "prefixes\n"
    "flag *U:\n"
    "    >   UN\n"
    "suffixes\n"
    "flag *S:\n"
    "    >   S\n"
    "flag D:\n"
    "    E   >   D\n";

const char* const stems[] = {"cat",  "dog",    "caf\xc3\xa9", "r\xc3\xa9sum\xc3\xa9",
                             "nasa", "mcleod", "emu",         "o'neil",
                             "ab",   "x",      "hello",       "polish",
                             "tide", "wren",   "quay",        "lute",
                             "gnu",  "ibex"};
const char* const flagsets[] = {"", "S", "D", "SD", "U", "US", "S/D"};

std::string capital(std::string w, std::size_t at) {
    if (at < w.size() && w[at] >= 'a' && w[at] <= 'z')
        w[at] = static_cast<char>(w[at] - 'a' + 'A');
    return w;
}

std::string allcaps(std::string w) {
    for (std::size_t i = 0; i < w.size(); i++)
        w = capital(w, i);
    return w;
}

// Every stem in lower case, capitalized, in capitals and in mixed case, each form
// on lines with different flags: what merging turns into heads, variants and
// replacements. Stems are numbered, so each gives several distinct words.
std::vector<std::string> dictlines() {
    std::vector<std::string> lines;
    unsigned n = 0;
    for (int copy = 0; copy < 6; copy++) {
        for (const char* stem : stems) {
            std::string w = std::string(stem) + (copy == 0 ? "" : std::string(static_cast<std::size_t>(copy), 'q'));
            std::string forms[] = {w, capital(w, 0), allcaps(w), capital(capital(w, 0), 2), w};
            for (const std::string& f : forms) {
                if (n++ % 3 == 2)
                    continue;  // not every word has every form
                std::string flags = flagsets[n % 7];
                lines.push_back(flags.empty() ? f : f + "/" + flags);
            }
        }
    }
    lines.push_back("");  // an empty spelling hashes to slot 0
    lines.push_back("/S");
    return lines;
}

// The same lines in a scrambled order, so lines of one word meet groups that are
// no longer the last of their chain.
std::vector<std::string> scrambled(std::vector<std::string> lines) {
    uint32_t r = 12345;
    for (std::size_t i = lines.size(); i > 1; i--) {
        r = r * 1103515245u + 12345u;
        std::swap(lines[i - 1], lines[(r >> 8) % i]);
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

// What one run leaves behind.
struct Outcome {
    int status = -1;
    std::string hashfile, statfile, countfile, out;
    int indexed = 0;

    bool operator==(const Outcome& o) const {
        return status == o.status && hashfile == o.hashfile && statfile == o.statfile && countfile == o.countfile &&
               out == o.out;
    }
};

class ChainIndexTest : public TabulonTest {
protected:
    void SetUp() override {
        TabulonTest::SetUp();
        dir.write("lang.aff", affixfile);
    }

    // Runs the whole program in this process with the given index limit. The
    // index lives only while the dictionary is loaded, so none is left by then.
    Outcome run(int limit, std::vector<std::string> args) {
        Outcome o;
        LoadStats stats;
        testing::internal::CaptureStdout();
        o.status = runwithlimit(std::move(args), limit, &stats);
        std::fflush(stdout);
        o.out = testing::internal::GetCapturedStdout();
        o.indexed = stats.chainindexes;
        return o;
    }

    Outcome build(int limit, const std::string& dict) {
        dir.write("words", dict);
        std::remove(dir.file("words.cnt").c_str());
        Outcome o = run(limit, {"-s", dir.file("words"), dir.file("lang.aff"), dir.file("out.hash")});
        o.hashfile = dir.read("out.hash");
        o.statfile = dir.read("words.stat");
        o.countfile = dir.read("words.cnt");
        return o;
    }

    Outcome combine(int limit, const std::string& dict, int size) {
        dir.write("in", dict);
        StdinFrom in(dir.file("in"));
        return run(limit, {"-s", "-c", std::to_string(size), dir.file("lang.aff")});
    }

    TempDir dir;
};

}  // namespace

TEST_F(ChainIndexTest, BuildGivesTheSameFilesAsThePlainWalk) {
    struct Row {
        const char* label;
        std::vector<std::string> lines;
    } rows[] = {
        {"sorted", dictlines()},
        {"scrambled", scrambled(dictlines())},
    };
    for (const Row& r : rows) {
        std::string dict = joined(r.lines);
        Outcome plain = build(-1, dict);
        ASSERT_EQ(plain.status, 0) << r.label;
        EXPECT_EQ(plain.indexed, 0) << r.label;
        // The table is as large as the count, so its chains stay short: a low
        // limit is what puts them under an index, from the first collision on
        // (0) or after a few lines have walked them.
        for (int limit : {0, 1, 2}) {
            Outcome indexed = build(limit, dict);
            EXPECT_GT(indexed.indexed, 0) << r.label << " limit " << limit;
            EXPECT_TRUE(indexed == plain) << r.label << " limit " << limit;
        }
    }
}

TEST_F(ChainIndexTest, CombineGivesTheSameOutputAsThePlainWalk) {
    // Tiny tables make chains of hundreds of entries, with variants inserted in
    // the middle of them and behind their last entry.
    for (const auto& lines : {dictlines(), scrambled(dictlines())}) {
        std::string dict = joined(lines);
        for (int size : {1, 3, 40}) {
            Outcome plain = combine(-1, dict, size);
            ASSERT_EQ(plain.status, 0);
            ASSERT_NE(plain.out, "");
            for (int limit : {0, 5, CHAININDEXLIMIT}) {
                Outcome indexed = combine(limit, dict, size);
                if (size < 40) {
                    EXPECT_GT(indexed.indexed, 0) << "size " << size << " limit " << limit;
                }
                EXPECT_EQ(indexed.out, plain.out) << "size " << size << " limit " << limit;
                EXPECT_EQ(indexed.status, 0);
            }
        }
    }
}

class ChainIndexRecordsTest : public TabulonTest {
protected:
    std::unique_ptr<EntryStore> table;
};

TEST_F(ChainIndexRecordsTest, FindsHeadsAndTheLastEntry) {
    table = buildtable(
        4, {{2, {lone("CAT", CAP_ANY), {{"HELLO", CAP_ALL, ""}, {nullptr, CAP_ANY, ""}}, lone("DOG", CAP_ALL)}}});
    EntryStore& store = *table;
    ChainIndexes indexes(store, CHAININDEXLIMIT);
    ChainIndex* ix = indexes.make(2);
    ASSERT_NE(ix, nullptr);
    EXPECT_EQ(indexes.find(2), ix);
    EXPECT_EQ(indexes.find(1), nullptr);
    EXPECT_EQ(indexes.made(), 1);
    uint32_t hello = table->slots()[2].link;
    uint32_t dog = store.at(store.at(hello).link).link;
    EXPECT_EQ(ChainIndexes::head(ix, "CAT"), EntryStore::slotid(2));
    EXPECT_EQ(ChainIndexes::head(ix, "HELLO"), hello);
    EXPECT_EQ(ChainIndexes::head(ix, "DOG"), dog);
    // Variants are no heads, and spellings match whole.
    EXPECT_EQ(ChainIndexes::head(ix, "CA"), NOLINK);
    EXPECT_EQ(ChainIndexes::head(ix, "CATS"), NOLINK);
    EXPECT_EQ(ChainIndexes::last(ix), dog);

    // A variant inserted behind the last entry moves the end along.
    uint32_t variant = store.newrecord();
    ASSERT_NE(variant, NOLINK);
    store.at(variant).entryflags = EF_USED;
    store.at(dog).link = variant;
    store.at(dog).entryflags |= EF_MOREVARIANTS;
    indexes.update(ix, 2, dog, false);
    ASSERT_EQ(indexes.find(2), ix);
    EXPECT_EQ(ChainIndexes::last(ix), variant);
}

TEST_F(ChainIndexRecordsTest, WalksOnlyALongChainIntoAnIndex) {
    table = buildtable(1, {});
    for (int limit : {-1, 0, 24}) {
        ChainIndexes indexes(*table, limit);
        EXPECT_FALSE(indexes.longwalk(limit < 0 ? 1000 : limit)) << limit;
        EXPECT_EQ(indexes.longwalk(limit + 1), limit >= 0) << limit;
    }
}

TEST_F(ChainIndexRecordsTest, LeavesToTheWalkWhatItCouldGetWrong) {
    struct Row {
        const char* label;
        std::vector<group> groups;
        bool indexable;
    } rows[] = {
        {"distinct heads", {lone("CAT", CAP_ANY), lone("DOG", CAP_ANY)}, true},
        // The walk finds the first of two heads spelled alike; a map of spellings
        // cannot tell them apart.
        {"two heads spelled alike", {lone("CAT", CAP_ANY), lone("DOG", CAP_ANY), lone("CAT", CAP_ALL)}, false},
    };
    for (const Row& r : rows) {
        table = buildtable(3, {{0, r.groups}});
        ChainIndexes indexes(*table, CHAININDEXLIMIT);
        EXPECT_EQ(indexes.make(0) != nullptr, r.indexable) << r.label;
        EXPECT_EQ(indexes.find(0) != nullptr, r.indexable) << r.label;
        // Once refused, a chain stays with the walk.
        EXPECT_EQ(indexes.make(0) != nullptr, r.indexable) << r.label;
    }

    // A head whose spelling changed under the index, or a new head spelled like an
    // old one, drops the chain's index.
    for (bool appended : {false, true}) {
        table = buildtable(3, {{1, {lone("CAT", CAP_ANY), lone("DOG", CAP_ANY)}}});
        ChainIndexes indexes(*table, CHAININDEXLIMIT);
        ChainIndex* ix = indexes.make(1);
        ASSERT_NE(ix, nullptr);
        EntryStore& store = *table;
        uint32_t dog = table->slots()[1].link;
        if (appended) {
            uint32_t cat = store.newrecord();
            ASSERT_NE(cat, NOLINK);
            store.at(cat) = table->slots()[1];
            store.at(cat).link = NOLINK;
            store.at(dog).link = cat;
            indexes.update(ix, 1, cat, true);
        } else {
            std::strcpy(store.spelling(store.at(dog)), "DIG");
            indexes.update(ix, 1, dog, false);
        }
        EXPECT_EQ(indexes.find(1), nullptr) << appended;
        EXPECT_EQ(indexes.make(1), nullptr) << appended;
    }
}

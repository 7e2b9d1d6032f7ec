// Seeded random damage to a real hash file, the bundled example's: one byte
// replaced or one bit flipped. The format has no checksum, so some damage loads
// (a flag bit of an entry, a letter of a rule's string or of a word, a setting of
// the header), but none that lands where the writer's layout leaves no choice:
// the entries' links, texts and padding, free slots, and the rules' string
// offsets and padding.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "config.h"
#include "dict/wordentry.h"
#include "format/coding.h"
#include "format/hashreader.h"
#include "utilrun.h"

using namespace tabulon;

namespace {

// Everything a reader answers, as one string: two files that give the same one
// read alike.
std::string answers(const HashFile& f) {
    std::string out;
    auto add = [&](long long v) { out += std::to_string(v) + ","; };
    uint8_t header[HEADERSIZE];
    encodeheader(header, f.lang());
    out.append(reinterpret_cast<const char*>(header), HEADERSIZE);
    for (const StringType& t : f.stringtypes()) {
        out += t.name + ";";
        for (const std::string& x : t.suffixes)
            out += x + ";";
    }
    for (const auto* rules : {&f.suffixes(), &f.prefixes()}) {
        for (const StoredRule& r : *rules) {
            add(r.flag);
            add(r.cross);
            add(r.condcount);
            for (ichar c : r.strip)
                add(c);
            out += "/";
            for (ichar c : r.add)
                add(c);
            out.append(reinterpret_cast<const char*>(r.condmasks.data()), r.condmasks.size());
        }
    }
    for (int32_t i = 0; i < f.tablesize(); i++) {
        const StoredEntry& e = f.entry(i);
        add(e.link);
        add(e.flags);
        for (uint32_t w : e.affixmask)
            add(w);
        out += f.text(i) != nullptr ? f.text(i) : "-";
        out += ";";
    }
    return out;
}

TEST(Mutations, NoneWhereTheLayoutLeavesNoChoicePasses) {
    CompiledLanguage lang(exampleaffix(), exampledictionary());
    const std::string sound = readfile(lang.hashfile());
    HashFile f;
    std::string err;
    ASSERT_TRUE(f.loadbytes(sound, &err)) << err;
    const std::string expected = answers(f);
    const LangTable h = f.lang();
    const std::size_t entries = HEADERSIZE + static_cast<std::size_t>(h.stringsize);
    const std::size_t rules = entries + ENTRYSIZE * static_cast<std::size_t>(h.tablesize);

    // Whether the writer's layout fixes the byte at `at` so that any change shows.
    // A word text is not: one capital letter for another may lead to another slot,
    // which the reader cannot tell from a spelling that string characters hash so.
    auto fixed = [&](std::size_t at) {
        if (at >= entries && at < rules) {
            std::size_t slot = (at - entries) / ENTRYSIZE, field = (at - entries) % ENTRYSIZE;
            bool used = f.entry(static_cast<int32_t>(slot)).flags & EF_USED;
            return !used || field < ENT_AFFIXMASK || field > ENT_FLAGS;
        }
        if (at >= rules) {
            std::size_t field = (at - rules) % RULESIZE;
            return field < RULE_FLAGBITNO || field >= RULESIZE - 2;
        }
        return false;
    };

    std::mt19937 random(23);
    const int N = 300;
    int refused = 0, same = 0, different = 0;
    for (int k = 0; k < N; k++) {
        std::string bytes = sound;
        std::size_t at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random);
        auto old = static_cast<uint8_t>(bytes[at]);
        uint8_t now = k % 2 == 0 ? static_cast<uint8_t>(old ^ (1u << (random() % 8)))
                                 : static_cast<uint8_t>(std::uniform_int_distribution<int>(0, 255)(random));
        if (now == old)
            now = static_cast<uint8_t>(old ^ 1);
        bytes[at] = static_cast<char>(now);
        HashFile damaged;
        if (!damaged.loadbytes(bytes, &err)) {
            refused++;
            continue;
        }
        if (answers(damaged) == expected) {
            same++;
            continue;
        }
        different++;
        EXPECT_FALSE(fixed(at)) << "byte " << at << " changed from " << int(old) << " to " << int(now)
                                << " and the file still loads";
    }
    std::printf("of %d damaged files: %d refused, %d read as the sound one, %d read otherwise\n", N, refused, same,
                different);
    EXPECT_EQ(refused + same + different, N);
}

}  // namespace

// A hash file opened without its whole-file check: lookups answer as on the
// checked file, and on a damaged file they answer "not found" where the damage
// lies, never crash or loop (the sanitizer builds run these), while verify()
// gives the message that loading the whole file gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "format/coding.h"
#include "format/hashreader.h"
#include "lang/wordhash.h"
#include "spell/acceptance.h"
#include "spell/casing.h"
#include "utilrun.h"

using namespace tabulon;

namespace {

std::string example(const char* name) {
    return readfile(std::string(TABULON_SOURCE_DIR) + "/examples/" + name);
}

// The bundled English example, compiled once.
const std::string& englishbytes() {
    static const std::string bytes = [] {
        CompiledLanguage lang(example("english.aff"), example("english.med"));
        return readfile(lang.hashfile());
    }();
    return bytes;
}

// The group spelled `upper` (canonical bytes in capitals), as the checker asks.
int32_t find(const HashFile& f, const std::string& upper) {
    Codes c = codesof(f.lang(), upper);
    std::string key = bytesof(f.lang(), c);
    c.push_back(0);
    return f.findgroup(c.data(), key.c_str());
}

// The words the checker is asked about: each dictionary word and some forms
// and misspellings of it.
std::vector<std::string> probes() {
    std::vector<std::string> out;
    for (const std::string& line : lines(example("english.med"))) {
        std::string w = line.substr(0, line.find('/'));
        if (w.empty())
            continue;
        for (const std::string& v : {w, w + "s", w + "ed", "un" + w, w.substr(1), w.substr(0, w.size() - 1), w + w})
            out.push_back(v);
    }
    return out;
}

bool accepted(const Checker& c, const std::string& word) {
    Codes w = codesof(c.lang(), word);
    Derivation how;
    return !w.empty() && c.accepts(w.data(), w.size(), &how);
}

TEST(LazyOpen, AnswersAsTheCheckedFileOnEveryWord) {
    TempDir dir;
    dir.write("english.hash", englishbytes());
    HashFile full, lazy;
    std::string err;
    ASSERT_TRUE(full.load(dir.file("english.hash"), &err)) << err;
    ASSERT_TRUE(lazy.open(dir.file("english.hash"), &err)) << err;
    ASSERT_GT(full.groups().size(), 100u);
    for (int32_t g : full.groups()) {
        std::string s = full.text(g);
        EXPECT_EQ(find(lazy, s), g) << s;
        for (const std::string& v : {s + "S", "X" + s, s.substr(1), s.substr(0, s.size() / 2), s + s})
            EXPECT_EQ(find(lazy, v), find(full, v)) << v;
        EXPECT_EQ(lazy.members(g), full.members(g)) << s;
    }
    Checker fullcheck(full), lazycheck(lazy);
    int yes = 0;
    for (const std::string& w : probes()) {
        bool a = accepted(fullcheck, w);
        EXPECT_EQ(accepted(lazycheck, w), a) << w;
        yes += a ? 1 : 0;
    }
    EXPECT_GT(yes, 100);
    // The lookups above needed no whole-file check; asking for one still gives it.
    EXPECT_TRUE(lazy.verify(&err)) << err;
    EXPECT_EQ(lazy.groups(), full.groups());
    EXPECT_EQ(lazy.chainstarts(), full.chainstarts());
}

// Opened from a pipe, the file is read rather than mapped, and answers the same.
TEST(LazyOpen, ReadsWhatCannotBeMapped) {
    TempDir dir;
    dir.write("english.hash", englishbytes());
    HashFile mapped;
    std::string err;
    ASSERT_TRUE(mapped.open(dir.file("english.hash"), &err)) << err;
    ASSERT_EQ(system(("mkfifo " + dir.file("pipe")).c_str()), 0);
    std::string command = "cat " + dir.file("english.hash") + " > " + dir.file("pipe") + " &";
    ASSERT_EQ(system(command.c_str()), 0);
    HashFile piped;
    ASSERT_TRUE(piped.open(dir.file("pipe"), &err)) << err;
    EXPECT_EQ(piped.filesize(), englishbytes().size());
    for (const char* w : {"CITY", "CAT", "NOWORD", "APPLE"})
        EXPECT_EQ(find(piped, w), find(mapped, w)) << w;
}

// A sound file and where its parts lie, to damage it.
struct Layout {
    HashFile f;
    std::size_t entries = 0;  // file offset of the entry table
    std::size_t entry(int32_t slot) const { return entries + ENTRYSIZE * static_cast<std::size_t>(slot); }
    // The first slot, in slot order, for which `want` holds.
    int32_t slotwhere(const std::function<bool(int32_t)>& want) const {
        for (int32_t i = 0; i < f.tablesize(); i++) {
            if (want(i))
                return i;
        }
        ADD_FAILURE() << "no such slot";
        return 0;
    }
    // The last slot of the chain that `slot` lies on.
    int32_t chainend(int32_t slot) const {
        while (f.entry(slot).link != NOSLOT)
            slot = f.entry(slot).link;
        return slot;
    }
    // A word in capitals that the file does not hold and that hashes to `home`.
    std::string absentat(int32_t home) const {
        for (std::string w = "A"; w.size() < 5;) {
            Codes c = codesof(f.lang(), w);
            c.push_back(0);
            if (wordhash(f.lang(), c.data(), f.tablesize()) == home && find(f, w) == NOSLOT)
                return w;
            // The next word: A, B, ..., Z, AA, AB, ...
            std::size_t i = w.size();
            while (i > 0 && w[i - 1] == 'Z')
                w[--i] = 'A';
            if (i == 0)
                w.insert(w.begin(), 'A');
            else
                w[i - 1]++;
        }
        ADD_FAILURE() << "no absent word hashes to " << home;
        return "";
    }
};

void set32(std::string* b, std::size_t at, int32_t v) {
    put32(reinterpret_cast<uint8_t*>(b->data() + at), static_cast<uint32_t>(v));
}

struct Damage {
    const char* name;
    // Damages the bytes; returns the spellings (in capitals) that a lookup must
    // no longer find. Empty: the open itself must fail.
    std::function<std::vector<std::string>(const Layout&, std::string*)> apply;
};

const Damage damages[] = {
    {"table cut short",
     [](const Layout& l, std::string* b) {
         b->resize(l.entry(l.f.tablesize() / 2));
         return std::vector<std::string>{};
     }},
    {"text past the end of the string area",
     [](const Layout& l, std::string* b) {
         int32_t g = find(l.f, "CITY");
         set32(b, l.entry(g) + ENT_TEXT, l.f.lang().stringsize + 1000);
         return std::vector<std::string>{"CITY"};
     }},
    {"text past the end of the file",
     [](const Layout& l, std::string* b) {
         int32_t g = find(l.f, "CITY");
         set32(b, l.entry(g) + ENT_TEXT, 0x7ffffff0);
         return std::vector<std::string>{"CITY"};
     }},
    {"text among the string types",
     [](const Layout& l, std::string* b) {
         int32_t g = find(l.f, "CITY");
         set32(b, l.entry(g) + ENT_TEXT, l.f.lang().stringtypestart);
         return std::vector<std::string>{"CITY"};
     }},
    {"link past the table",
     [](const Layout& l, std::string* b) {
         int32_t g = l.slotwhere([&](int32_t i) { return l.f.ishead(i); });
         set32(b, l.entry(g) + ENT_LINK, l.f.tablesize() + 7);
         return std::vector<std::string>{l.f.text(g)};
     }},
    {"negative link",
     [](const Layout& l, std::string* b) {
         int32_t g = l.slotwhere([&](int32_t i) { return l.f.ishead(i); });
         set32(b, l.entry(g) + ENT_LINK, -5);
         return std::vector<std::string>{l.f.text(g)};
     }},
    {"link to a free slot",
     [](const Layout& l, std::string* b) {
         int32_t g = l.slotwhere([&](int32_t i) { return l.f.ishead(i); });
         int32_t free = l.slotwhere([&](int32_t i) { return !(l.f.entry(i).flags & EF_USED); });
         set32(b, l.entry(g) + ENT_LINK, free);
         return std::vector<std::string>{l.f.text(g)};
     }},
    {"group that loops",
     [](const Layout& l, std::string* b) {
         // The head's last variant announces more and leads back to the head.
         int32_t g = l.slotwhere([&](int32_t i) { return l.f.ishead(i); });
         int32_t last = l.f.members(g).back();
         set32(b, l.entry(last) + ENT_LINK, g);
         (*b)[l.entry(last) + ENT_FLAGS] = static_cast<char>(l.f.entry(last).flags | EF_MOREVARIANTS);
         return std::vector<std::string>{l.f.text(g)};
     }},
    {"chain that loops",
     [](const Layout& l, std::string* b) {
         // The end of a chain leads back to its start: a word that hashes there
         // and is not on it would be looked for for ever.
         int32_t start = l.slotwhere([&](int32_t i) {
             if (!(l.f.entry(i).flags & EF_USED) || l.f.text(i) == nullptr)
                 return false;
             Codes c = codesof(l.f.lang(), l.f.text(i));
             c.push_back(0);
             return wordhash(l.f.lang(), c.data(), l.f.tablesize()) == i;
         });
         set32(b, l.entry(l.chainend(start)) + ENT_LINK, start);
         return std::vector<std::string>{l.absentat(start)};
     }},
    {"group without a spelling",
     [](const Layout& l, std::string* b) {
         int32_t g = find(l.f, "CITY");
         set32(b, l.entry(g) + ENT_TEXT, -1);
         return std::vector<std::string>{"CITY"};
     }},
};

class LazyDamaged : public ::testing::TestWithParam<Damage> {};

TEST_P(LazyDamaged, LookupsFindNothingThereAndVerifyGivesTheLoadMessage) {
    Layout l;
    std::string err;
    ASSERT_TRUE(l.f.loadbytes(englishbytes(), &err)) << err;
    l.entries = HEADERSIZE + static_cast<std::size_t>(l.f.lang().stringsize);
    std::string bytes = englishbytes();
    std::vector<std::string> lost = GetParam().apply(l, &bytes);

    std::string loaderr;
    HashFile whole;
    ASSERT_FALSE(whole.loadbytes(bytes, &loaderr));
    ASSERT_NE(loaderr, "");
    TempDir dir;
    dir.write("lang.hash", bytes);
    HashFile lazy;
    if (lost.empty()) {
        EXPECT_FALSE(lazy.open(dir.file("lang.hash"), &err));
        EXPECT_EQ(err, loaderr);
        return;
    }
    ASSERT_TRUE(lazy.open(dir.file("lang.hash"), &err)) << err;
    for (const std::string& w : lost)
        EXPECT_EQ(find(lazy, w), NOSLOT) << w;
    // Every other lookup and every entry read ends, whatever it answers.
    Checker check(lazy);
    for (const std::string& w : probes())
        accepted(check, w);
    for (int32_t i = -1; i <= lazy.tablesize(); i++) {
        lazy.members(i);
        lazy.ishead(i);
        // A text handed out is ended inside the file.
        if (const char* t = lazy.text(i)) {
            EXPECT_LT(std::strlen(t), bytes.size());
        }
    }
    EXPECT_FALSE(lazy.verify(&err));
    EXPECT_EQ(err, loaderr);
    // The answer holds: a second call, and the indexes, agree with it.
    err.clear();
    EXPECT_FALSE(lazy.verify(&err));
    EXPECT_EQ(err, loaderr);
    EXPECT_TRUE(lazy.groups().empty());
    for (const std::string& w : lost)
        EXPECT_EQ(find(lazy, w), NOSLOT) << w;
}

INSTANTIATE_TEST_SUITE_P(Files, LazyDamaged, ::testing::ValuesIn(damages), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

}  // namespace

#include "dict/merge.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "dict/dictline.h"
#include "lang/capfold.h"
#include "fixture.h"
#include "tablebuilder.h"

using namespace tabulon;

namespace {

std::string sortedletters(const std::string& s) {
    std::set<char> letters(s.begin(), s.end());
    return std::string(letters.begin(), letters.end());
}

// One member of a group as the tests expect it. `text` null: no spelling of its own.
struct Member {
    const char* text;
    int cap;
    std::string flags;
    bool keep = false;
};

bool operator==(const Member& a, const Member& b) {
    bool sametext = a.text == nullptr ? b.text == nullptr : b.text != nullptr && std::strcmp(a.text, b.text) == 0;
    return sametext && a.cap == b.cap && a.flags == b.flags && a.keep == b.keep;
}

void PrintTo(const Member& m, std::ostream* os) {
    static const char* caps[] = {"ANY", "ALL", "INITIAL", "MIXED"};
    *os << "{" << (m.text ? m.text : "(none)") << " " << caps[m.cap >> 2] << " /" << m.flags << (m.keep ? " keep" : "")
        << "}";
}

// The lines of one word and the group that merging them gives.
struct GroupCase {
    std::vector<std::string> lines;
    std::vector<Member> group;
};

class MergeTest : public LettersTest {
protected:
    // The group under test stands in slot 0 of a store of two slots, the next head
    // of its chain in slot 1. Every growth of the store moves it, so that a pointer
    // kept across one would be caught.
    void SetUp() override {
        LettersTest::SetUp();
        freshstore();
    }
    void freshstore() {
        StoreLimits moving;
        moving.movealways = true;
        store = std::make_unique<EntryStore>(2, moving);
        nexthead().entryflags = EF_USED;
    }
    static constexpr uint32_t FIRST = 1;  // the ids of slots 0 and 1
    static constexpr uint32_t NEXTHEAD = 2;
    WordEntry& first() { return store->at(FIRST); }
    WordEntry& nexthead() { return store->at(NEXTHEAD); }

    // An entry as makedent makes it; a leading '!' gives it EF_KEEP.
    WordEntry entry(const std::string& line) {
        bool keep = !line.empty() && line[0] == '!';
        std::vector<char> buf(line.begin() + (keep ? 1 : 0), line.end());
        buf.push_back(0);
        WordEntry e;
        EXPECT_EQ(makedent(lang, store.get(), buf.data(), &e), 0) << line;
        if (keep)
            e.entryflags |= EF_KEEP;
        return e;
    }

    // Loads the lines of one word the way the table loader does: the first line
    // is stored (with a head at once when it is mixed case), the others are handed
    // to combinecaps. The group stands in a chain before `nexthead`.
    void load(const std::vector<std::string>& lines) {
        first() = entry(lines[0]);
        first().link = NEXTHEAD;
        if ((first().entryflags & EF_CAPMASK) == CAP_MIXED) {
            ASSERT_EQ(addvheader(lang, store.get(), FIRST), 0);
        }
        for (std::size_t i = 1; i < lines.size(); i++) {
            WordEntry e = entry(lines[i]);
            ASSERT_GE(combinecaps(lang, store.get(), FIRST, &e), 0) << lines[i];
        }
    }

    // The members of the group, head first, after checking its links: every member
    // but the last has EF_MOREVARIANTS, the last leads on to the next head, and no
    // two members share spelling storage.
    std::vector<Member> members() {
        std::vector<Member> out;
        std::set<uint32_t> storage;
        const WordEntry* p = &first();
        for (;;) {
            EXPECT_TRUE(p->entryflags & EF_USED);
            const char* text = store->spelling(*p);
            out.push_back({text, p->entryflags & EF_CAPMASK, flagsof(*p), (p->entryflags & EF_KEEP) != 0});
            if (text != nullptr) {
                EXPECT_TRUE(storage.insert(p->text).second) << "shared spelling " << text;
            }
            if (!(p->entryflags & EF_MOREVARIANTS))
                break;
            p = store->linked(*p);
        }
        EXPECT_EQ(p->link, NEXTHEAD);
        EXPECT_EQ(nexthead().link, NOLINK);
        return out;
    }

    // Loads each case's lines afresh and compares the group with the expected one.
    void checkgroups(const std::vector<GroupCase>& cases) {
        for (const GroupCase& c : cases) {
            SCOPED_TRACE(testing::PrintToString(c.lines));
            freshstore();
            load(c.lines);
            EXPECT_EQ(members(), c.group);
        }
    }

    std::unique_ptr<EntryStore> store;
};

}  // namespace

TEST_F(MergeTest, GroupsOfOneWord) {
    const std::vector<GroupCase> cases = {
        {{"hello/A", "hello/B"}, {{"HELLO", CAP_ANY, "AB"}}},
        {{"hello/AB", "Hello/A"}, {{"HELLO", CAP_ANY, "AB"}}},
        {{"Hello/A", "hello/A"}, {{"HELLO", CAP_ANY, "A"}}},
        {{"Hello/A", "hello/B"}, {{"HELLO", CAP_ALL, "AB"}, {nullptr, CAP_ANY, "B"}, {nullptr, CAP_INITIAL, "A"}}},
        {{"Hello/AB", "hello/A"}, {{"HELLO", CAP_ALL, "AB"}, {nullptr, CAP_ANY, "A"}, {nullptr, CAP_INITIAL, "AB"}}},
        {{"NASA/A", "nasa/B"}, {{"NASA", CAP_ALL, "AB"}, {nullptr, CAP_ANY, "B"}}},
        {{"NASA/A", "nasa/B", "NASA/A"}, {{"NASA", CAP_ALL, "AB"}, {nullptr, CAP_ALL, "A"}, {nullptr, CAP_ANY, "B"}}},
        {{"nasa/A", "NASA"}, {{"NASA", CAP_ANY, "A"}}},
        {{"McDonald"}, {{"MCDONALD", CAP_ALL, ""}, {"McDonald", CAP_MIXED, ""}}},
        {{"McDonald/A", "McDonald/B"}, {{"MCDONALD", CAP_ALL, "A"}, {"McDonald", CAP_MIXED, "AB"}}},
        {{"McDonald", "MCDONALD"}, {{"MCDONALD", CAP_ALL, ""}, {"McDonald", CAP_MIXED, ""}}},
        {{"NaSa/A", "NASA/B", "NaSa/AB"},
         {{"NASA", CAP_ALL, "AB"}, {"NaSa", CAP_MIXED, "AB"}, {"NaSa", CAP_MIXED, "A"}}},
        // A repeated line changes nothing.
        {{"Hello/A", "Hello/A"}, {{"HELLO", CAP_INITIAL, "A"}}},
        {{"Hello/A", "hello/B", "hello/B"},
         {{"HELLO", CAP_ALL, "AB"}, {nullptr, CAP_ANY, "B"}, {nullptr, CAP_INITIAL, "A"}}},
        {{"McDonald/A", "McDonald/A"}, {{"MCDONALD", CAP_ALL, "A"}, {"McDonald", CAP_MIXED, "A"}}},
        // A mixed-case line that takes the place of a lone entry makes the head at once.
        {{"NASA/A", "NaSa/AB"}, {{"NASA", CAP_ALL, "AB"}, {"NaSa", CAP_MIXED, "AB"}}},
        // The newest variant that fits absorbs the line: only it grows, not the head.
        {{"Hello/A", "hello/B", "Hello/C"},
         {{"HELLO", CAP_ALL, "AB"}, {nullptr, CAP_ANY, "B"}, {nullptr, CAP_INITIAL, "AC"}}},
        {{"Hello/A", "hello/B", "Hello"},
         {{"HELLO", CAP_ALL, "AB"}, {nullptr, CAP_ANY, "B"}, {nullptr, CAP_INITIAL, "A"}}},
        // A new variant goes right after the head, and the head gains its flags.
        {{"Hello/A", "hello/B", "HELLO/C"},
         {{"HELLO", CAP_ALL, "ABC"}, {nullptr, CAP_ALL, "C"}, {nullptr, CAP_ANY, "B"}, {nullptr, CAP_INITIAL, "A"}}},
        {{"iPod/A", "IPod/B", "ipod/C"},
         {{"IPOD", CAP_ALL, "ABC"}, {nullptr, CAP_ANY, "C"}, {"IPod", CAP_MIXED, "B"}, {"iPod", CAP_MIXED, "A"}}},
    };
    checkgroups(cases);
}

TEST_F(MergeTest, KeepMarks) {
    const std::vector<GroupCase> cases = {
        // The lone capitals entry cannot serve as head when the marks disagree.
        {{"NASA/A", "!nasa/B"},
         {{"NASA", CAP_ALL, "AB", true}, {nullptr, CAP_ANY, "B", true}, {nullptr, CAP_ALL, "A", false}}},
        {{"hello/A", "!hello/A"}, {{"HELLO", CAP_ANY, "A", true}}},
        {{"!hello/AB", "hello/A"}, {{"HELLO", CAP_ANY, "AB", true}}},
        // An entry without the mark covers nothing that has it, and the reverse
        // needs the flags to fit.
        {{"!hello/A", "hello/AB"},
         {{"HELLO", CAP_ALL, "AB", true}, {nullptr, CAP_ANY, "AB", false}, {nullptr, CAP_ANY, "A", true}}},
        {{"Hello/A", "hello/B", "!hello/B"},
         {{"HELLO", CAP_ALL, "AB", true}, {nullptr, CAP_ANY, "B", true}, {nullptr, CAP_INITIAL, "A", false}}},
    };
    checkgroups(cases);
}

TEST_F(MergeTest, AbsorbedEntryMarksMemberAndHead) {
    load({"Hello/A", "hello/B"});
    uint32_t variant = first().link;
    store->at(variant).entryflags |= EF_KEEP;
    WordEntry e = entry("!hello/B");
    EXPECT_EQ(combinetwoentries(lang, store.get(), FIRST, variant, &e), 1);
    EXPECT_TRUE(store->at(variant).entryflags & EF_KEEP);
    EXPECT_TRUE(first().entryflags & EF_KEEP);
    EXPECT_EQ(flagsof(first()), "AB");
}

TEST_F(MergeTest, Coverage) {
    // Rows a's class, columns b's class: c covers, s covers if a's flags include b's,
    // n never, m when the spellings are equal.
    const char* table[4] = {"cssn", "ncnn", "nscn", "nsnm"};
    const int caps[4] = {CAP_ANY, CAP_ALL, CAP_INITIAL, CAP_MIXED};
    uint32_t same1 = store->newspelling("McDonald", 9), same2 = store->newspelling("McDonald", 9);
    uint32_t other = store->newspelling("MCDonald", 9);
    for (int i = 0; i < 4; i++) {
        for (int j = 0; j < 4; j++) {
            char rule = table[i][j];
            for (bool sub : {true, false}) {
                for (bool equal : {true, false}) {
                    WordEntry a{}, b{};
                    a.entryflags = static_cast<uint8_t>(EF_USED | caps[i]);
                    b.entryflags = static_cast<uint8_t>(EF_USED | caps[j]);
                    setflags(&a, sub ? "AB" : "A");
                    setflags(&b, sub ? "A" : "B");
                    a.text = same1;
                    b.text = equal ? same2 : other;
                    int want = rule == 'c' || (rule == 's' && sub) || (rule == 'm' && equal);
                    EXPECT_EQ(acoversb(*store, &a, &b), want) << i << "," << j << " sub " << sub << " equal " << equal;

                    // The mark: an entry without it never covers one with it; one with
                    // it covers one without only when the flags fit.
                    a.entryflags |= EF_KEEP;
                    EXPECT_EQ(acoversb(*store, &a, &b), sub ? want : 0) << i << "," << j << " a keeps";
                    b.entryflags |= EF_KEEP;
                    EXPECT_EQ(acoversb(*store, &a, &b), want) << i << "," << j << " both keep";
                    a.entryflags &= static_cast<uint8_t>(~EF_KEEP);
                    EXPECT_EQ(acoversb(*store, &a, &b), 0) << i << "," << j << " b keeps";
                }
            }
        }
    }
}

TEST_F(MergeTest, FlagSets) {
    struct Row {
        std::string a, b;
        int asubsetb;
    } rows[] = {
        {"", "", 1},
        {"", "Az", 1},
        {"A", "", 0},
        {"Az", "zA", 1},
        {"Az", "A", 0},
        // One letter in each word of the mask.
        {"\x01!Az", "\x01!Az", 1},
        {"\x01", "!Az", 0},
        {"!", "\x01Az", 0},
        {"z", "\x01!A", 0},
    };
    for (const Row& r : rows) {
        WordEntry a{}, b{};
        setflags(&a, r.a);
        setflags(&b, r.b);
        EXPECT_EQ(issubset(&a, &b), r.asubsetb) << r.a << " in " << r.b;
        combineaffixes(&a, &b);
        EXPECT_EQ(flagsof(a), sortedletters(r.a + r.b));
        EXPECT_EQ(flagsof(b), sortedletters(r.b));
    }
    WordEntry self{};
    setflags(&self, "AB");
    combineaffixes(&self, &self);
    EXPECT_EQ(flagsof(self), "AB");
}

TEST_F(MergeTest, HeaderTakesOverThePlaceInTheChain) {
    // A lone initial-capital entry in a chain, marked to keep.
    first() = entry("Hello/AB");
    first().entryflags |= EF_KEEP;
    first().link = NEXTHEAD;
    uint32_t spelling = first().text;
    ASSERT_EQ(addvheader(lang, store.get(), FIRST), 0);
    ASSERT_EQ(members(), (std::vector<Member>{{"HELLO", CAP_ALL, "AB", true}, {nullptr, CAP_INITIAL, "AB", true}}));
    // The head keeps the spelling storage; the variant holds none.
    EXPECT_EQ(first().text, spelling);
}

namespace {

// The letters' cases, for the class of a test line.
struct AsciiCases {
    bool isupper(char c) const { return c >= 'A' && c <= 'Z'; }
    bool islower(char c) const { return c >= 'a' && c <= 'z'; }
};

// A line as the fold model reads it: "!" for the keep mark, the word, "/" and flags.
FoldLine foldline(const std::string& line) {
    FoldLine out;
    std::string text = line;
    if (!text.empty() && text[0] == '!') {
        out.keep = true;
        text.erase(0, 1);
    }
    std::size_t slash = text.find('/');
    if (slash != std::string::npos) {
        for (char f : text.substr(slash + 1))
            out.flags.set(static_cast<unsigned char>(f));
        text.resize(slash);
    }
    out.text = text;
    out.cap = capclassof(text, AsciiCases{});
    return out;
}

std::string letters(const std::bitset<MASKBITS>& flags) {
    std::string out;
    for (std::size_t f = 0; f < flags.size(); f++) {
        if (flags[f])
            out.push_back(static_cast<char>(f));
    }
    return out;
}

std::string upper(std::string w) {
    for (char& c : w)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return w;
}

}  // namespace

// The model that the import and lint ask which lines change nothing must make of every
// short sequence of lines the group that merging makes, member by member and in order.
TEST_F(MergeTest, FoldModelMakesTheGroupThatMergingMakes) {
    const std::vector<std::string> pool = {"hello",   "Hello/A", "HELLO/B", "hello/AB", "Hello/AB",
                                           "HeLLo/A", "HELLO",   "hello/B", "!hello/A", "!HELLO/A"};
    std::vector<std::vector<std::string>> groups;
    for (const std::string& a : pool) {
        groups.push_back({a});
        for (const std::string& b : pool) {
            groups.push_back({a, b});
            for (const std::string& c : pool)
                groups.push_back({a, b, c});
        }
    }
    for (const auto& lines : groups) {
        SCOPED_TRACE(testing::PrintToString(lines));
        // A store that stays in place: the moving one's copies would cost seconds here.
        store = std::make_unique<EntryStore>(2);
        nexthead().entryflags = EF_USED;
        load(lines);
        std::vector<FoldLine> fold;
        for (const std::string& l : lines)
            fold.push_back(foldline(l));
        FoldGroup g = foldlines(fold);
        std::vector<std::string> texts;  // the storage of the expected members' spellings
        texts.reserve(g.members.size() + 1);
        std::vector<Member> expected;
        texts.push_back(upper(fold[0].text));
        if (g.head)
            expected.push_back({texts.back().c_str(), CAP_ALL, letters(g.headflags), g.headkeep});
        for (const FoldLine& m : g.members) {
            const char* text = nullptr;
            if (!g.head) {
                text = texts.back().c_str();
            } else if (m.cap == CAP_MIXED) {
                texts.push_back(m.text);
                text = texts.back().c_str();
            }
            expected.push_back({text, m.cap, letters(m.flags), m.keep});
        }
        EXPECT_EQ(members(), expected);
    }
}

TEST(FoldModel, IdleLinesChangeNothingOfTheGroup) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<bool> idle;
    };
    const Case cases[] = {
        {{"hello"}, {false}},
        {{"HELLO", "hello/A"}, {true, false}},
        {{"Hello/A", "hello/AB"}, {true, false}},
        {{"hello/A", "hello/A"}, {false, true}},  // of two alike, the later goes
        {{"HELLO/B", "hello/A"}, {false, false}},
        // hello/B gives the head its flags: without it the head would take A as well.
        {{"Hello/C", "hello/B", "hello/AB"}, {false, false, false}},
        {{"Hello/C", "hello/AB", "hello/B"}, {false, false, true}},
        {{"HeLLo", "hello"}, {false, false}},
        {{"HELLO", "HeLLo"}, {true, false}},
        {{"!hello/A", "hello/A"}, {false, true}},
        {{"hello/A", "!hello/A"}, {true, false}},
    };
    for (const Case& c : cases) {
        std::vector<FoldLine> fold;
        for (const std::string& l : c.lines)
            fold.push_back(foldline(l));
        EXPECT_EQ(idlelines(fold), c.idle) << testing::PrintToString(c.lines);
    }
}

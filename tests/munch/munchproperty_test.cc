// munch's property: expanding what munch prints gives back exactly the list it
// was given, on lists made by expanding a dictionary: seeded random languages
// (with a string character, strip strings, conditions, cross products and roots
// of every class over few letters, so that forms and roots run into each other)
// and the bundled example. And munch needs no more lines than that dictionary.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "utilrun.h"

namespace {

std::set<std::string> wordsof(const std::string& text) {
    std::vector<std::string> all = lines(text);
    return std::set<std::string>(all.begin(), all.end());
}

std::string joined(const std::set<std::string>& words) {
    std::string out;
    for (const std::string& w : words)
        out += w + "\n";
    return out;
}

// The capitals of a word of the generated languages' letters: a to f and é.
std::string capitals(const std::string& w) {
    std::string out;
    for (std::size_t i = 0; i < w.size(); i++) {
        if (w.compare(i, 2, "é") == 0) {
            out += "É";
            i++;
        } else {
            out += w[i] >= 'a' && w[i] <= 'f' ? static_cast<char>(w[i] - 'a' + 'A') : w[i];
        }
    }
    return out;
}

// Whether the lines of each word (equal in capitals, before the flag marker)
// stand next to each other.
bool wordstogether(const std::vector<std::string>& dictionary) {
    std::set<std::string> done;
    std::string current;
    for (const std::string& line : dictionary) {
        std::string key = capitals(line.substr(0, line.find('/')));
        if (key == current)
            continue;
        if (!done.insert(key).second)
            return false;
        current = key;
    }
    return true;
}

struct source {
    std::string affix;
    std::string dictionary;
};

source randomlanguage(unsigned seed) {
    std::mt19937 rng(seed);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const std::vector<std::string> letters = {"a", "b", "c", "d", "e", "f", "é"};
    auto letter = [&]() { return letters[static_cast<std::size_t>(below(static_cast<int>(letters.size())))]; };
    auto word = [&](int n) {
        std::string w;
        for (int k = 0; k < n; k++)
            w += letter();
        return w;
    };
    source s;
    s.affix = "wordchars [a-f] [A-F]\nstringchar \"é\" \"É\"\n";
    for (const char* section : {"prefixes", "suffixes"}) {
        s.affix += std::string(section) + "\n";
        const std::string flags = std::string(section) == "prefixes" ? "PQR" : "STUVW";
        for (char flag : flags) {
            s.affix += std::string("flag ") + (below(2) == 0 ? "*" : "") + flag + ":\n";
            for (int r = below(3) + 1; r > 0; r--) {
                std::string line = "    ";
                for (int k = below(3); k > 0; k--)
                    line += below(3) == 0 ? "[^" + capitals(letter()) + "] " : "[" + capitals(word(3)) + "] ";
                line += "> ";
                if (below(3) == 0)
                    line += "-" + capitals(letter()) + ",";
                s.affix += line + capitals(word(below(2) + 1)) + "\n";
            }
        }
    }
    std::set<std::string> seen;
    for (int i = 0; i < 120; i++) {
        std::string w = word(below(4) + 1);
        int kind = below(10);
        if (kind == 7)
            w = capitals(w.substr(0, 1)) + w.substr(1);
        else if (kind == 8)
            w = capitals(w);
        else if (kind == 9 && w.size() > 1 && w[1] != '\xc3')
            w = w.substr(0, 1) + capitals(w.substr(1, 1)) + w.substr(2);
        std::string flags;
        for (char f : std::string("PQRSTUVW")) {
            if (below(3) == 0)
                flags += f;
        }
        std::string line = flags.empty() ? w : w + "/" + flags;
        if (seen.insert(line).second)
            s.dictionary += line + "\n";
    }
    return s;
}

// Expands the source, munches the list, expands munch's dictionary; returns the
// number of lines munch printed.
std::size_t roundtrip(const source& s) {
    TempDir dir;
    dir.write("lang.aff", s.affix);
    dir.write("source.dict", s.dictionary);
    RunResult expanded = runutil(dir.path(), {"expand", "lang.aff", "source.dict"});
    EXPECT_EQ(expanded.status, 0) << expanded.err;
    std::set<std::string> list = wordsof(expanded.out);
    dir.write("list.txt", joined(list));
    RunResult Munched = runutil(dir.path(), {"munch", "lang.aff", "list.txt"});
    EXPECT_EQ(Munched.status, 0);
    EXPECT_EQ(Munched.err, "");
    dir.write("munched.dict", Munched.out);
    RunResult back = runutil(dir.path(), {"expand", "lang.aff", "munched.dict"});
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(joined(wordsof(back.out)), joined(list)) << "munched:\n" << Munched.out;
    std::vector<std::string> dictionary = lines(Munched.out);
    EXPECT_TRUE(wordstogether(dictionary)) << Munched.out;
    return dictionary.size();
}

class MunchProperty : public ::testing::TestWithParam<unsigned> {};

TEST_P(MunchProperty, ExpandOfMunchIsTheList) {
    source s = randomlanguage(GetParam());
    std::size_t Munched = roundtrip(s);
    EXPECT_LE(Munched, lines(s.dictionary).size()) << s.affix << s.dictionary;
}

INSTANTIATE_TEST_SUITE_P(Seeds, MunchProperty, ::testing::Range(1u, 13u));

TEST(MunchProperty, OnTheBundledExampleWithNoMoreLinesThanItsDictionary) {
    source s{exampleaffix(), exampledictionary()};
    EXPECT_LE(roundtrip(s), lines(s.dictionary).size());
}

}  // namespace

// The bundled example language, compiled by the real binary: the hash file it
// gives must be sound, and the merged dictionary that combine mode prints must
// compile again into a file that holds the same words.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hashdump.h"
#include "run.h"

namespace {

const std::string EXAMPLES = std::string(TABULON_SOURCE_DIR) + "/examples/";

// The spellings that a decoded hash file stores, split into the group spellings
// (all capitals, one per word) and the mixed-case spellings of variants.
struct spellings {
    std::set<std::string> groups;
    std::set<std::string> mixed;
};

spellings storedspellings(const std::string& dumptext) {
    spellings s;
    std::size_t at = 0;
    while ((at = dumptext.find("\nslot ", at)) != std::string::npos) {
        std::size_t end = dumptext.find('\n', at + 1);
        std::string line = dumptext.substr(at + 1, end - at - 1);
        at = end;
        // "slot N" and then the text in quotes, or "-" for a variant without one.
        std::size_t open = line.find(' ', 5) + 1;
        if (line[open] != '"')
            continue;
        std::size_t close = line.find('"', open + 1);
        std::string text = line.substr(open + 1, close - open - 1);
        bool mixed = line.compare(close + 1, 7, " mixed ") == 0;
        (mixed ? s.mixed : s.groups).insert(text);
    }
    return s;
}

// A text as the decoded file quotes it: other than printable ASCII, the quote
// and the backslash, bytes are written as \xNN.
std::string dumpquoted(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    return out;
}

// The words of a dictionary, each in capitals as its group spelling holds it.
// The example's letters are a to z and the string characters e and E with an
// acute accent, spelled in UTF-8 (C3 A9 and C3 89).
std::set<std::string> distinctwords(const std::string& dictionary) {
    std::set<std::string> words;
    std::istringstream in(dictionary);
    for (std::string line; std::getline(in, line);) {
        std::string word = line.substr(0, line.find('/'));
        for (char& c : word) {
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        }
        for (std::size_t e = word.find("\xc3\xa9"); e != std::string::npos; e = word.find("\xc3\xa9", e))
            word[e + 1] = '\x89';
        words.insert(dumpquoted(word));
    }
    return words;
}

int countlines(const std::string& s) {
    int n = 0;
    for (char c : s)
        n += c == '\n';
    return n;
}

// Builds `dict` with the example affix file in `dir` and decodes the result.
hashdump buildandcheck(const TempDir& dir, const std::string& dict, const std::string& hashname) {
    RunResult r = runtabulon(dir.path(), {"-s", dict, "english.aff", hashname});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    if (!dir.exists(hashname))
        return {"", {"no hash file " + hashname}};
    return dumphashfile(dir.read(hashname));
}

}  // namespace

TEST(ExampleE2E, CompilesIntoASoundHashFile) {
    TempDir dir;
    dir.write("english.aff", readfile(EXAMPLES + "english.aff"));
    dir.write("english.med", readfile(EXAMPLES + "english.med"));
    hashdump d = buildandcheck(dir, "english.med", "english.hash");
    EXPECT_EQ(d.problems, std::vector<std::string>{});

    // The count file sizes the table, and every word of the dictionary, whatever
    // its capitalization, has exactly one group spelling in it.
    int count = std::stoi(dir.read("english.med.cnt"));
    EXPECT_NE(d.text.find("tablesize " + std::to_string(count) + " "), std::string::npos);
    spellings s = storedspellings(d.text);
    EXPECT_EQ(s.groups, distinctwords(readfile(EXAMPLES + "english.med")));
    EXPECT_FALSE(s.mixed.empty());
}

TEST(ExampleE2E, CombinedDictionaryCompilesAgain) {
    TempDir dir;
    dir.write("english.aff", readfile(EXAMPLES + "english.aff"));
    std::string dictionary = readfile(EXAMPLES + "english.med");
    dir.write("english.med", dictionary);

    RunOptions in;
    in.input = dictionary;
    RunResult combined = runtabulon(dir.path(), {"-s", "-c", "1000", "english.aff"}, in);
    ASSERT_EQ(combined.status, 0) << combined.err;
    EXPECT_EQ(combined.err, "");
    // Merging joins lines of one word and never makes lines of its own.
    EXPECT_GT(countlines(combined.out), 0);
    EXPECT_LE(countlines(combined.out), countlines(dictionary));

    dir.write("merged.med", combined.out);
    hashdump original = buildandcheck(dir, "english.med", "english.hash");
    hashdump merged = buildandcheck(dir, "merged.med", "merged.hash");
    EXPECT_EQ(merged.problems, std::vector<std::string>{});

    // The lines themselves need not come back: merged.med has US/M before us, so
    // there US/M becomes the head of its word, and a head is never printed. But
    // every word keeps its group, and every mixed-case spelling its variant.
    spellings before = storedspellings(original.text);
    spellings after = storedspellings(merged.text);
    EXPECT_EQ(after.groups, before.groups);
    EXPECT_EQ(after.mixed, before.mixed);
}

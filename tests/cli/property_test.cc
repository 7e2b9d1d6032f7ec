// check and expand agree, both ways: every form that expand prints is accepted by
// check on the compiled file, and check accepts a word (a form, a near miss of one,
// a random word) exactly when it is an expanded form in a capitalization its entry
// allows. On the bundled example and on seeded generated languages with string
// characters.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "utilrun.h"

namespace {

// The test's own model of the letters: a to z, and the string characters é, ø
// and ij with their capitals. Other bytes (the apostrophe) have no case.
const std::vector<std::pair<std::string, std::string>> STRINGCHARS = {{"é", "É"}, {"ø", "Ø"}, {"ij", "IJ"}};

std::vector<std::string> tokens(const std::string& w) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < w.size();) {
        std::string t = w.substr(i, 1);
        for (const auto& [lo, up] : STRINGCHARS) {
            for (const std::string& s : {lo, up}) {
                if (w.compare(i, s.size(), s) == 0)
                    t = s;
            }
        }
        out.push_back(t);
        i += t.size();
    }
    return out;
}

bool islower(const std::string& t) {
    if (t.size() == 1)
        return t[0] >= 'a' && t[0] <= 'z';
    return std::any_of(STRINGCHARS.begin(), STRINGCHARS.end(), [&](const auto& p) { return p.first == t; });
}

bool isupper(const std::string& t) {
    if (t.size() == 1)
        return t[0] >= 'A' && t[0] <= 'Z';
    return std::any_of(STRINGCHARS.begin(), STRINGCHARS.end(), [&](const auto& p) { return p.second == t; });
}

std::string upper(const std::string& t) {
    if (t.size() == 1)
        return islower(t) ? std::string(1, static_cast<char>(t[0] - 'a' + 'A')) : t;
    for (const auto& [lo, up] : STRINGCHARS) {
        if (t == lo)
            return up;
    }
    return t;
}

enum cls { lower, initial, all, mixed };

// The capitalization class, as the compiler classifies a dictionary word.
cls classof(const std::vector<std::string>& w) {
    std::size_t i = 0;
    while (i < w.size() && !islower(w[i]))
        i++;
    if (i == w.size())
        return all;
    for (std::size_t k = i; k < w.size(); k++) {
        if (isupper(w[k]))
            return mixed;
    }
    if (!isupper(w[0]))
        return lower;
    for (std::size_t k = 1; k < w.size(); k++) {
        if (isupper(w[k]))
            return mixed;
    }
    return initial;
}

std::string join(const std::vector<std::string>& w) {
    std::string out;
    for (const std::string& t : w)
        out += t;
    return out;
}

std::string uppercase(const std::vector<std::string>& w) {
    std::string out;
    for (const std::string& t : w)
        out += upper(t);
    return out;
}

// A form in every capitalization that its entry allows: forms take their root's
// capitalization, so the form's own class is its entry's.
void addallowed(const std::string& form, std::set<std::string>* allowed) {
    std::vector<std::string> w = tokens(form);
    allowed->insert(form);
    cls c = classof(w);
    if (c != all)
        allowed->insert(uppercase(w));
    if (c == lower && !w.empty()) {
        std::vector<std::string> init = w;
        init[0] = upper(init[0]);
        allowed->insert(join(init));
    }
}

// The words of `words` (one per line) that check does not accept.
std::set<std::string> rejected(const CompiledLanguage& lang, const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words)
        text += w + "\n";
    RunResult r = lang.util({"check", "lang.hash"}, text);
    EXPECT_NE(r.status, 2) << r.err;
    std::set<std::string> out;
    for (const std::string& line : lines(r.out)) {
        // "-:LINE:COLUMN: WORD"
        std::size_t at = line.find(": ");
        out.insert(line.substr(at + 2));
        EXPECT_EQ(line.substr(line.find(':', 2), 4), ":1: ") << "a word split in two: " << line;
    }
    return out;
}

// The letters a to z and A to Z, and the given string characters with capitals.
std::vector<std::string> alphabet(std::size_t stringchars) {
    std::vector<std::string> a;
    for (char c = 'a'; c <= 'z'; c++)
        a.push_back(std::string(1, c));
    for (char c = 'A'; c <= 'Z'; c++)
        a.push_back(std::string(1, c));
    for (std::size_t i = 0; i < stringchars; i++) {
        a.push_back(STRINGCHARS[i].first);
        a.push_back(STRINGCHARS[i].second);
    }
    return a;
}

// Near misses of a form: one letter changed, added, removed, or two swapped.
std::vector<std::string> nearmisses(const std::string& form, const std::vector<std::string>& letters,
                                    std::mt19937* rng) {
    std::vector<std::string> w = tokens(form);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(*rng); };
    const std::string& letter = letters[pick(letters.size())];
    std::vector<std::string> out;
    std::vector<std::string> changed = w, added = w, removed = w, swapped = w;
    changed[pick(w.size())] = letter;
    added.insert(added.begin() + static_cast<std::ptrdiff_t>(pick(w.size() + 1)), letter);
    removed.erase(removed.begin() + static_cast<std::ptrdiff_t>(pick(w.size())));
    if (w.size() >= 2)
        std::swap(swapped[0], swapped[1 + pick(w.size() - 1)]);
    for (const auto& v : {changed, added, removed, swapped}) {
        if (!v.empty())
            out.push_back(join(v));
    }
    // Capitalizations an entry may not allow.
    std::vector<std::string> flipped = w;
    std::size_t k = pick(w.size());
    flipped[k] = islower(w[k]) ? upper(w[k]) : w[k];
    out.push_back(join(flipped));
    return out;
}

// Both directions on one language whose letters are `letters`.
void agree(const CompiledLanguage& lang, const std::vector<std::string>& letters, std::mt19937* rng) {
    RunResult expanded = lang.util({"expand", "lang.hash"});
    ASSERT_EQ(expanded.status, 0) << expanded.err;
    std::set<std::string> allowed;
    std::vector<std::string> forms = lines(expanded.out);
    for (const std::string& f : forms)
        addallowed(f, &allowed);
    // Every form, from the compiled groups and from the dictionary's own lines, in
    // every capitalization its entry allows, is accepted.
    std::vector<std::string> fromlines = lines(lang.util({"expand", "lang.aff", "lang.dict"}).out);
    std::vector<std::string> all(allowed.begin(), allowed.end());
    all.insert(all.end(), fromlines.begin(), fromlines.end());
    EXPECT_EQ(rejected(lang, all), std::set<std::string>{});
    // Near misses and random words: accepted exactly when allowed.
    std::vector<std::string> candidates;
    for (std::size_t i = 0; i < forms.size(); i++) {
        if (i % 3 == 0 || forms.size() < 400) {
            std::vector<std::string> m = nearmisses(forms[i], letters, rng);
            candidates.insert(candidates.end(), m.begin(), m.end());
        }
    }
    for (int i = 0; i < 300; i++) {
        std::string w;
        int n = std::uniform_int_distribution<int>(2, 7)(*rng);
        for (int k = 0; k < n; k++)
            w += letters[std::uniform_int_distribution<std::size_t>(0, 25)(*rng)];
        candidates.push_back(w);
    }
    std::set<std::string> no = rejected(lang, candidates);
    int accepted = 0, refused = 0;
    for (const std::string& w : candidates) {
        bool isallowed = allowed.count(w) != 0;
        EXPECT_EQ(no.count(w) == 0, isallowed) << w << (isallowed ? " is an allowed form" : " is no allowed form");
        (isallowed ? accepted : refused)++;
    }
    // The near misses must test both answers.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
}

TEST(CheckExpandAgree, OnTheBundledExample) {
    CompiledLanguage lang(exampleaffix(), exampledictionary());
    std::mt19937 rng(12);
    agree(lang, alphabet(1), &rng);
}

// A random language: the letters and string characters of the model, prefix and
// suffix rules with random conditions and strip strings, some defined with "*",
// and roots of every class, some spelled twice so that groups get heads.
struct generated {
    std::string affix;
    std::string dictionary;
};

generated generate(unsigned seed) {
    std::mt19937 rng(seed);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    auto lowerletter = [&]() {
        int i = below(29);
        return i < 26 ? std::string(1, static_cast<char>('a' + i))
                      : STRINGCHARS[static_cast<std::size_t>(i - 26)].first;
    };
    generated g;
    g.affix = "wordchars [a-z] [A-Z]\n";
    for (const auto& [lo, up] : STRINGCHARS)
        g.affix += "stringchar \"" + lo + "\" \"" + up + "\"\n";
    // A letter for a condition or a string, in capitals as the rules hold them.
    auto rulestring = [&](int n) {
        std::string s;
        for (int k = 0; k < n; k++)
            s += uppercase(tokens(lowerletter()));
        return s;
    };
    auto condition = [&]() {
        switch (below(4)) {
        case 0:
            return std::string(".");
        case 1:
            return "[^" + rulestring(1) + rulestring(1) + "]";
        default:
            return "[" + rulestring(1) + rulestring(1) + rulestring(1) + "]";
        }
    };
    const std::string prefixflags = "ABC", suffixflags = "DEFGH";
    for (const std::string& section : {std::string("prefixes"), std::string("suffixes")}) {
        g.affix += section + "\n";
        bool suffix = section == "suffixes";
        for (char flag : suffix ? suffixflags : prefixflags) {
            g.affix += std::string("flag ") + (below(3) > 0 ? "*" : "") + flag + ":\n";
            for (int r = below(3) + 1; r > 0; r--) {
                int conds = below(3);
                std::string line = "    ";
                std::string strip = below(3) == 0 ? rulestring(1) : "";
                for (int k = 0; k < conds; k++)
                    line += condition() + " ";
                line += "> ";
                if (!strip.empty())
                    line += "-" + strip + ",";
                line += rulestring(below(3) + 1) + "\n";
                g.affix += line;
            }
        }
    }
    for (int i = 0; i < 150; i++) {
        std::vector<std::string> w;
        for (int n = below(5) + 2; n > 0; n--)
            w.push_back(lowerletter());
        int kind = below(10);
        if (kind == 7)
            w[0] = upper(w[0]);
        else if (kind == 8)
            for (std::string& t : w)
                t = upper(t);
        else if (kind == 9)
            w[1] = upper(w[1]);
        std::string flags;
        for (char f : prefixflags + suffixflags) {
            if (below(3) == 0)
                flags += f;
        }
        std::string line = join(w) + (flags.empty() ? "" : "/" + flags);
        g.dictionary += line + "\n";
        // The same word again in another capitalization, with other flags.
        if (below(6) == 0) {
            std::vector<std::string> again = w;
            again[0] = upper(again[0]);
            g.dictionary += join(again) + "/" + std::string(1, suffixflags[static_cast<std::size_t>(below(5))]) + "\n";
        }
    }
    return g;
}

class CheckExpandAgreeGenerated : public ::testing::TestWithParam<unsigned> {};

TEST_P(CheckExpandAgreeGenerated, OnASeededLanguage) {
    generated g = generate(GetParam());
    CompiledLanguage lang(g.affix, g.dictionary);
    std::mt19937 rng(GetParam() * 7 + 1);
    agree(lang, alphabet(STRINGCHARS.size()), &rng);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CheckExpandAgreeGenerated, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace

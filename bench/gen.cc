#include "gen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "lang/ichar.h"
#include "lang/langtable.h"
#include "lang/wordhash.h"

namespace tabulon {

namespace {

// splitmix64: small, fast and the same on every host.
struct Rng {
    uint64_t s;
    uint64_t next() {
        uint64_t z = (s += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    unsigned below(unsigned n) { return static_cast<unsigned>(next() % n); }
};

const char* const onsets[] = {"b",  "c",  "d",  "f",  "g",  "h",  "j",   "k",  "l",  "m",  "n",  "p",
                              "r",  "s",  "t",  "v",  "w",  "z",  "br",  "ch", "cl", "cr", "dr", "fl",
                              "gr", "pl", "pr", "sh", "sl", "st", "str", "th", "tr", "qu", ""};
const char* const vowels[] = {"a", "e", "i", "o", "u", "ea", "ou", "ai", "ee", "oo", "y", "io"};
const char* const codas[] = {"", "", "n", "r", "s", "t", "l", "m", "nd", "st", "ck", "ng", "rt", "ss", "x"};
const char suffixflags[] = "DGJMNRSTVXYZ";
const char prefixflags[] = "ACEIKU";

// One of `n` forms, drawn by weight: `weights` holds n cumulative percentages.
unsigned pick(Rng& rng, const unsigned* weights, unsigned n) {
    unsigned r = rng.below(100);
    for (unsigned i = 0; i + 1 < n; i++)
        if (r < weights[i])
            return i;
    return n - 1;
}

std::string randomword(Rng& rng) {
    std::string w;
    unsigned syllables = 1 + rng.below(4);
    for (unsigned i = 0; i < syllables; i++) {
        w += onsets[rng.below(sizeof onsets / sizeof *onsets)];
        w += vowels[rng.below(sizeof vowels / sizeof *vowels)];
        w += codas[rng.below(sizeof codas / sizeof *codas)];
    }
    if (w.size() > 40)
        w.resize(40);
    return w;
}

std::string randomflags(Rng& rng) {
    std::string f;
    if (rng.below(10) < 4)
        return f;
    unsigned n = 1 + rng.below(4);
    for (unsigned i = 0; i < n; i++) {
        if (rng.below(5) == 0)
            f += prefixflags[rng.below(sizeof prefixflags - 1)];
        else
            f += suffixflags[rng.below(sizeof suffixflags - 1)];
    }
    std::sort(f.begin(), f.end());
    f.erase(std::unique(f.begin(), f.end()), f.end());
    return f;
}

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string capitalized(std::string s) {
    s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

// First and third letter in capitals, like a name of the McLeod kind.
std::string mixedcase(std::string s) {
    s = capitalized(s);
    s[2] = static_cast<char>(s[2] - 'a' + 'A');
    return s;
}

std::string line(const std::string& word, const std::string& flags) {
    return flags.empty() ? word : word + "/" + flags;
}

// `lines` dictionary lines of fresh random words of three letters or more,
// sorted case-insensitively with each word's lines in the order they were made.
// `forms(rng, word, key, add)` makes the lines of one word (key: the word in
// capitals) by calling add(spelling) for each, which gives it random flags.
template <class Forms>
std::vector<std::string> wordlines(std::size_t lines, uint64_t seed, Forms forms) {
    Rng rng{seed};
    struct Item {
        std::string key, text;
    };
    std::vector<Item> items;
    items.reserve(lines + 5);
    std::unordered_set<std::string> seen;
    while (items.size() < lines) {
        std::string w = randomword(rng);
        if (w.size() < 3 || !seen.insert(w).second)
            continue;
        std::string key = upper(w);
        auto add = [&](const std::string& spelling) { items.push_back({key, line(spelling, randomflags(rng))}); };
        forms(rng, w, key, add);
    }
    items.resize(lines);
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
    std::vector<std::string> out;
    out.reserve(lines);
    for (auto& it : items)
        out.push_back(std::move(it.text));
    return out;
}

// The steps of the program's hash function, to carry it on from a stem (at least
// two letters) one letter at a time.
uint32_t hashstep(const LangTable& lang, uint32_t h, char c) {
    return ((h << 5) | (h >> 27)) ^ lang.uppermap[static_cast<unsigned char>(c)];
}

uint32_t hashstate(const LangTable& lang, const std::string& stem) {
    uint32_t h = (static_cast<uint32_t>(lang.uppermap[static_cast<unsigned char>(stem[0])]) << 16) |
                 lang.uppermap[static_cast<unsigned char>(stem[1])];
    for (std::size_t i = 2; i < stem.size(); i++)
        h = hashstep(lang, h, stem[i]);
    return h;
}

}  // namespace

const char benchflags[] = "ACEIKUDGJMNRSTVXYZ";

LangTable benchcasemap() {
    LangTable lang;
    for (int c = 'a'; c <= 'z'; c++) {
        lang.uppermap[c] = static_cast<uint16_t>(c - 'a' + 'A');
        lang.lowermap[c - 'a' + 'A'] = static_cast<uint16_t>(c);
    }
    return lang;
}

int programslot(const LangTable& lang, const std::string& word, int size) {
    return wordhash(lang, IcharWord(lang, word.c_str()).codes(), size);
}

std::string benchaffixfile() {
    return benchaffixfile("");
}

std::string benchaffixfile(const std::string& characters) {
    return "# Affix file for the benchmark dictionaries.\n"
           "wordchars [a-z] [A-Z]\n"
           "wordchars '\n" +
           characters +
           "\n"
           "prefixes\n"
           "flag *A:\n"
           "    .       >   RE\n"
           "flag *C:\n"
           "    .       >   DE\n"
           "flag E:\n"
           "    .       >   DIS\n"
           "flag *I:\n"
           "    .       >   IN\n"
           "flag *K:\n"
           "    .       >   PRO\n"
           "flag *U:\n"
           "    .       >   UN\n"
           "\n"
           "suffixes\n"
           "flag V:\n"
           "    E       >   -E,IVE\n"
           "    [^E]    >   IVE\n"
           "flag *N:\n"
           "    E       >   -E,ION\n"
           "    Y       >   -Y,ICATION\n"
           "    [^EY]   >   EN\n"
           "flag *X:\n"
           "    E       >   -E,IONS\n"
           "    [^EY]   >   ENS\n"
           "flag *D:\n"
           "    E       >   D\n"
           "    [^AEIOU]Y > -Y,IED\n"
           "    [^EY]   >   ED\n"
           "flag T:\n"
           "    E       >   ST\n"
           "    [^EY]   >   EST\n"
           "flag *R:\n"
           "    E       >   R\n"
           "    [^EY]   >   ER\n"
           "flag *Z:\n"
           "    E       >   RS\n"
           "    [^EY]   >   ERS\n"
           "flag *G:\n"
           "    E       >   -E,ING\n"
           "    [^E]    >   ING\n"
           "flag *J:\n"
           "    E       >   -E,INGS\n"
           "    [^E]    >   INGS\n"
           "flag *Y:\n"
           "    .       >   LY\n"
           "flag *M:\n"
           "    .       >   'S\n"
           "flag *S:\n"
           "    [^AEIOU]Y > -Y,IES\n"
           "    [SXZH]  >   ES\n"
           "    [^SXZHY] >  S\n";
}

std::vector<std::string> realisticdict(std::size_t lines, uint64_t seed) {
    return wordlines(lines, seed, [](Rng& rng, const std::string& w, const std::string& key, auto add) {
        // How a word stands in a real list: mostly lower case, a share of names,
        // a few acronyms and mixed-case names.
        unsigned form = rng.below(100);
        std::string first = form < 85 ? w : form < 96 ? capitalized(w) : form < 98 ? key : mixedcase(w);
        add(first);
        // A few words come again on the next line: in another capitalization, or
        // spelled alike with other flags, which is what merging has to do.
        unsigned again = rng.below(1000);
        if (again < 15)
            add(capitalized(w));
        else if (again < 20)
            add(key);
        else if (again < 25)
            add(mixedcase(w));
        else if (again < 40)
            add(first);
    });
}

std::vector<std::string> variantsdict(std::size_t lines, uint64_t seed) {
    return wordlines(lines, seed, [](Rng& rng, const std::string& w, const std::string& key, auto add) {
        // Cumulative shares: how many lines a word has, and which form a further line takes.
        static const unsigned runlength[] = {35, 65, 85, 95, 100};
        static const unsigned forms[] = {30, 55, 75, 90, 100};
        unsigned n = 1 + pick(rng, runlength, 5);
        std::string first = rng.below(4) == 0 ? capitalized(w) : w;
        add(first);
        for (unsigned i = 1; i < n; i++) {
            switch (pick(rng, forms, 5)) {
            case 0:
                add(first);
                break;
            case 1:
                add(capitalized(w));
                break;
            case 2:
                add(key);
                break;
            case 3:
                add(mixedcase(w));
                break;
            default:
                add(w);
                break;
            }
        }
    });
}

std::vector<std::string> collidingdict(std::size_t lines, uint64_t seed) {
    const LangTable lang = benchcasemap();
    Rng rng{seed};
    std::unordered_set<std::string> seen;
    std::vector<std::string> out;
    const int size = static_cast<int>(lines);
    int target = -1;
    // About one word in `lines` lands in the target slot, so candidates must be
    // cheap: a random stem and every two-letter ending, the hash carried on from
    // the stem. Each word kept is checked with the program's own hash.
    while (out.size() < lines) {
        std::string stem;
        unsigned len = 4 + rng.below(6);
        for (unsigned i = 0; i < len; i++)
            stem += static_cast<char>('a' + rng.below(26));
        uint32_t h = hashstate(lang, stem);
        for (char x = 'a'; x <= 'z' && out.size() < lines; x++) {
            uint32_t hx = hashstep(lang, h, x);
            for (char y = 'a'; y <= 'z' && out.size() < lines; y++) {
                int slot = static_cast<int>(hashstep(lang, hx, y) % static_cast<uint32_t>(size));
                if (target < 0)
                    target = slot;
                if (slot != target)
                    continue;
                std::string w = stem + x + y;
                if (programslot(lang, w, size) != target) {
                    std::fprintf(stderr, "collidingdict: %s does not hash to %d\n", w.c_str(), target);
                    std::abort();
                }
                if (seen.insert(w).second)
                    out.push_back(w);
            }
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace tabulon

/*
 * Rewrites a word list into sorted dictionary lines and gathers the letters beyond ASCII on the
 * way. convertlist cuts each line into word and flags and has letters decode the word to code
 * points. These serve twice: capitals makes the sort key from them, and the set of used letters
 * becomes the declarations placed in the affix file. latinletter holds the case pairs behind
 * decoding, keys and declarations, so the three agree on what a letter is.
 */
#include "convert.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <unordered_set>

#include "gen.h"

using namespace tabulon;

namespace {

// The case partner of a Latin letter beyond ASCII, for the Latin-1 and Latin
// Extended-A blocks that European word lists use. False for anything else; a
// letter without a partner (ß) is its own.
bool latinletter(uint32_t cp, uint32_t* partner, bool* isupper) {
    *isupper = false;
    *partner = cp;
    // In Latin-1 the pairs lie 0x20 apart, so é (0xE9) gives É (0xC9). The multiplication and
    // division signs sit inside these ranges and must fall through to the false at the end.
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) {
        *isupper = true;
        *partner = cp + 0x20;
    } else if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) {
        *partner = cp - 0x20;
    } else if (cp == 0xFF) {
        *partner = 0x178;
    } else if (cp == 0x178) {
        *isupper = true;
        *partner = 0xFF;
    } else if ((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177)) {
        *isupper = cp % 2 == 0;
        *partner = *isupper ? cp + 1 : cp - 1;
    } else if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) {
        *isupper = cp % 2 == 1;
        *partner = *isupper ? cp + 1 : cp - 1;
    } else if (cp != 0xDF && cp != 0x138 && cp != 0x149 && cp != 0x17F) {
        return false;
    }
    return true;
}

std::string utf8(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// The word's letters, or an empty vector when it is not a word of this benchmark.
// Only two-byte UTF-8 sequences can be Latin letters here.
std::vector<uint32_t> letters(const std::string& w) {
    std::vector<uint32_t> out;
    for (std::size_t i = 0; i < w.size(); i++) {
        auto c = static_cast<unsigned char>(w[i]);
        uint32_t partner;
        bool up;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'') {
            out.push_back(c);
        } else if ((c & 0xE0) == 0xC0 && i + 1 < w.size() && (static_cast<unsigned char>(w[i + 1]) & 0xC0) == 0x80) {
            // The increment consumes the second byte, so the loop goes on after the pair. An
            // overlong form of an ASCII character decodes to a value below 0x80, which latinletter
            // refuses.
            uint32_t cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(w[++i]) & 0x3Fu);
            if (!latinletter(cp, &partner, &up))
                return {};
            out.push_back(cp);
        } else {
            return {};
        }
    }
    return out;
}

// Capitals and letters that are their own partner stay as they are, so Straße and straße both give
// STRAßE.
std::string capitals(const std::vector<uint32_t>& word) {
    std::string s;
    for (uint32_t cp : word) {
        uint32_t partner;
        bool up;
        if (cp >= 'a' && cp <= 'z')
            s += static_cast<char>(cp - 'a' + 'A');
        else if (cp < 0x80)
            s += static_cast<char>(cp);
        else
            s += utf8(latinletter(cp, &partner, &up) && !up ? partner : cp);
    }
    return s;
}

// The other checker's flags, each byte one of the bench flag letters.
std::string mapflags(const std::string& flags) {
    std::string out;
    std::size_t n = std::strlen(benchflags);
    // Different flags can meet in one of the 18 bench letters: a (97) and s (115) both leave 7 and
    // give G, which is why repeats are removed after sorting.
    for (unsigned char c : flags)
        out += benchflags[c % n];
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The string character statements for the letters beyond ASCII that the list uses.
std::string stringchars(const std::set<uint32_t>& used) {
    std::string out;
    std::unordered_set<uint32_t> done;
    for (uint32_t cp : used) {
        uint32_t partner;
        bool up;
        latinletter(cp, &partner, &up);
        // Ä comes before ä in the ordered set and marks both, so a pair met in both cases yields
        // one statement.
        if (!done.insert(cp).second)
            continue;
        done.insert(partner);
        if (partner == cp)
            out += "stringchar \"" + utf8(cp) + "\"\n";
        else
            out += "stringchar \"" + utf8(up ? partner : cp) + "\" \"" + utf8(up ? cp : partner) + "\"\n";
    }
    return out;
}

}  // namespace

convertedlist convertlist(std::istream& in) {
    convertedlist out;
    struct Item {
        std::string key, text;
    };
    std::vector<Item> items;
    std::unordered_set<std::string> seen;
    std::set<uint32_t> used;
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find_first_of(" \t\r"));
        std::size_t slash = line.find('/');
        std::string word = line.substr(0, slash);
        std::vector<uint32_t> ls = letters(word);
        if (ls.empty() || word.size() > 99) {
            // An empty line is not counted, nor is one that starts with white space, as the cut
            // above empties it.
            out.dropped += !line.empty();
            continue;
        }
        std::string flags = slash == std::string::npos ? "" : mapflags(line.substr(slash + 1));
        std::string text = flags.empty() ? word : word + "/" + flags;
        // Compares the finished text: one word with two different mapped flag sets stays as two
        // lines, while flags that map alike make a duplicate.
        if (!seen.insert(text).second)
            continue;
        for (uint32_t cp : ls)
            if (cp >= 0x80)
                used.insert(cp);
        items.push_back({capitals(ls), std::move(text)});
    }
    // Being stable, the sort leaves lines with equal keys in input order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
    for (auto& it : items)
        out.lines.push_back(std::move(it.text));
    out.affixfile = benchaffixfile(stringchars(used));
    return out;
}

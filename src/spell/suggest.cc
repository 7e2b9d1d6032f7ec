#include "spell/suggest.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_set>

#include "dict/wordentry.h"
#include "spell/entries.h"

namespace tabulon {

namespace {

// Bounds of the work for one word, so that every word is answered in time: the
// candidates handed to the checker and the nodes of the roots' trie visited.
constexpr std::size_t MAXCHECKS = 40000;
constexpr std::size_t MAXVISITS = 300000;
// Stems tried in the search of roots, and roots taken from one sound-alike key.
constexpr std::size_t MAXSTEMS = 48;
// Stems searched within two edits: the word itself and those that take off the
// longest added letters, which tell most about the root.
constexpr std::size_t MAXSEARCHED = 8;
constexpr std::size_t MAXSOUNDALIKE = 400;
// Below this cost a candidate is a likely slip, and the wider search is not needed.
constexpr double LIKELY = 0.7;

using Key = std::u16string;

Key keyof(const ichar* w, std::size_t n) {
    return Key(reinterpret_cast<const char16_t*>(w), n);
}

bool isvowel(ichar b) {
    return b == 'A' || b == 'E' || b == 'I' || b == 'O' || b == 'U' || b == 'Y';
}

// Pairs of letters that stand for the same sound often enough to be mixed up.
bool soundalike(ichar a, ichar b) {
    static const char* const pairs[] = {"CK", "CS", "KQ", "SZ", "GJ", "FV", "MN", "DT", "CQ", "XS"};
    for (const char* p : pairs) {
        if ((a == p[0] && b == p[1]) || (a == p[1] && b == p[0]))
            return true;
    }
    return false;
}

// The plain capital that a Latin-1 letter from U+00C0 to U+00FF is a form of.
char latinbase(unsigned cp) {
    static const char table[] = "AAAAAAACEEEEIIIIDNOOOOO OUUUUYTSAAAAAAACEEEEIIIIDNOOOOO OUUUUYTY";
    if (cp < 0xC0 || cp > 0xFF)
        return 0;
    char c = table[cp - 0xC0];
    return c == ' ' ? 0 : c;
}

// The code point of a UTF-8 text of one character, or 0.
unsigned utf8point(const char* s) {
    auto b = reinterpret_cast<const unsigned char*>(s);
    if (b[0] < 0x80)
        return b[1] == 0 ? b[0] : 0;
    if ((b[0] & 0xE0) == 0xC0 && (b[1] & 0xC0) == 0x80 && b[2] == 0)
        return ((b[0] & 0x1Fu) << 6) | (b[1] & 0x3Fu);
    return 0;
}

}  // namespace

struct Suggester::Search {
    Codes word;   // as asked
    Codes upper;  // in capitals
    int cls = CAP_ANY;
    Key sound;
    std::unordered_set<Key> tried;              // candidates in capitals
    std::unordered_map<Key, Suggestion> found;  // by the spelling offered
    std::size_t checks = 0;
    std::size_t visits = 0;
    double best = 1e9;
};

Suggester::Suggester(const Checker& checker)
    : checker_(checker), lang_(checker.lang()), base_(NCODES, 0), neighbours_(26, 0) {
    const HashFile& f = checker.file();
    // Plain letters and the accented letters (a byte, or a string character spelled
    // as one UTF-8 character) that are forms of them.
    for (int c = 1; c < NCODES; c++) {
        ichar u = lang_.uppermap[c];
        unsigned cp = 0;
        if (u < 128)
            cp = u;
        else if (u >= SET_SIZE && u - SET_SIZE < MAXSTRINGCHARS)
            cp = utf8point(lang_.strchartext[u - SET_SIZE]);
        else if (!lang_.strcharstart[u] && lang_.wordchars[u])
            cp = u;  // a letter of an 8-bit character set, read as Latin-1
        if (cp >= 'A' && cp <= 'Z')
            base_[static_cast<std::size_t>(c)] = static_cast<ichar>(cp);
        else if (cp >= 'a' && cp <= 'z')
            base_[static_cast<std::size_t>(c)] = static_cast<ichar>(cp - 'a' + 'A');
        else if (char b = latinbase(cp); b != 0)
            base_[static_cast<std::size_t>(c)] = static_cast<ichar>(b);
    }
    // Neighbouring keys of a QWERTY keyboard: beside on the row, and the two keys
    // touching it on the rows above and below (the rows are staggered).
    static const char* const rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    auto link = [&](char a, char b) {
        neighbours_[static_cast<std::size_t>(a - 'A')] |= 1u << (b - 'A');
        neighbours_[static_cast<std::size_t>(b - 'A')] |= 1u << (a - 'A');
    };
    for (int r = 0; r < 3; r++) {
        std::size_t len = std::strlen(rows[r]);
        for (std::size_t i = 0; i < len; i++) {
            if (i + 1 < len)
                link(rows[r][i], rows[r][i + 1]);
            if (r < 2) {
                std::size_t below = std::strlen(rows[r + 1]);
                if (i < below)
                    link(rows[r][i], rows[r + 1][i]);
                if (i >= 1 && i - 1 < below)
                    link(rows[r][i], rows[r + 1][i - 1]);
            }
        }
    }

    std::vector<Codes> roots;
    std::vector<int32_t> groups;
    std::vector<std::size_t> seen(NCODES, 0);
    roots.reserve(f.groups().size());
    groups.reserve(f.groups().size());
    std::size_t letters = 0;
    for (int32_t g : f.groups()) {
        Codes u = uppercased(lang_, codesof(lang_, f.groupspelling(g)));
        if (u.empty() || u.size() > LONGEST)
            continue;
        for (ichar c : u)
            seen[c]++;
        bysound_[soundkey(u.data(), u.size())].push_back(g);
        letters += u.size();
        roots.push_back(std::move(u));
        groups.push_back(g);
    }
    for (int c = 1; c < NCODES; c++) {
        if (seen[static_cast<std::size_t>(c)] > 0)
            alphabet_.push_back(static_cast<ichar>(c));
    }
    std::stable_sort(alphabet_.begin(), alphabet_.end(), [&](ichar a, ichar b) { return seen[a] > seen[b]; });

    std::vector<std::size_t> order(roots.size());
    for (std::size_t i = 0; i < order.size(); i++)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return roots[a] < roots[b]; });
    std::vector<Codes> sorted;
    std::vector<int32_t> sortedgroups;
    sorted.reserve(order.size());
    for (std::size_t i : order) {
        sorted.push_back(std::move(roots[i]));
        sortedgroups.push_back(groups[i]);
    }
    trie_.reserve(letters + 1);  // no more nodes than letters, and the root
    trie_.emplace_back();
    build(sorted, sortedgroups, 0, sorted.size(), 0, 0);

    for (const StoredRule& r : f.suffixes())
        suffixes_.push_back(&r);
    for (const StoredRule& r : f.prefixes())
        prefixes_.push_back(&r);
}

void Suggester::build(std::vector<Codes>& roots, std::vector<int32_t>& groups, std::size_t lo, std::size_t hi,
                      std::size_t depth, uint32_t node) {
    if (lo < hi && roots[lo].size() == depth) {
        trie_[node].group = groups[lo];
        lo++;
    }
    // The children of a node lie side by side; a first pass counts them.
    std::size_t count = 0;
    for (std::size_t i = lo; i < hi; i++) {
        if (i == lo || roots[i][depth] != roots[i - 1][depth])
            count++;
    }
    if (count == 0)
        return;
    auto first = static_cast<uint32_t>(trie_.size());
    trie_[node].firstchild = first;
    trie_[node].children = static_cast<uint32_t>(count);
    trie_.resize(trie_.size() + count);
    std::size_t child = first;
    for (std::size_t i = lo; i < hi;) {
        std::size_t j = i + 1;
        while (j < hi && roots[j][depth] == roots[i][depth])
            j++;
        trie_[child].code = roots[i][depth];
        build(roots, groups, i, j, depth + 1, static_cast<uint32_t>(child));
        child++;
        i = j;
    }
}

Key Suggester::soundkey(const ichar* w, std::size_t n) const {
    Key out;
    auto letter = [&](std::size_t i) -> ichar { return i < n ? (base_[w[i]] != 0 ? base_[w[i]] : w[i]) : 0; };
    auto put = [&](char16_t c) {
        if (out.empty() || out.back() != c)
            out.push_back(c);
    };
    for (std::size_t i = 0; i < n; i++) {
        ichar c = letter(i), next = letter(i + 1);
        if (c >= 'A' && c <= 'Z' && isvowel(c)) {
            if (i == 0)
                put(u'A');
            else if (!out.empty() && out.back() != u'A')
                out.push_back(u'.');  // a vowel between two sounds keeps them apart
            continue;
        }
        switch (c) {
        case 'P':
            if (next == 'H') {
                put(u'F');
                i++;
            } else {
                put(u'P');
            }
            break;
        case 'C':
            put(next == 'E' || next == 'I' || next == 'Y' ? u'S' : u'K');
            break;
        case 'G':
            put(next == 'E' || next == 'I' || next == 'Y' ? u'J' : u'K');
            break;
        case 'Q':
        case 'K':
            put(u'K');
            break;
        case 'X':
            put(u'K');
            put(u'S');
            break;
        case 'Z':
            put(u'S');
            break;
        case 'V':
            put(u'F');
            break;
        case 'D':
            put(u'T');
            break;
        case 'H':
        case 'W':
            if (i == 0)
                put(static_cast<char16_t>(c));
            break;
        default:
            put(static_cast<char16_t>(c));
        }
    }
    // The separators only keep repeated sounds apart; they are not sounds.
    Key key;
    for (std::size_t i = 0; i < out.size(); i++) {
        if (out[i] != u'.' && (key.empty() || out[i] != key.back() || (i > 0 && out[i - 1] == u'.')))
            key.push_back(out[i]);
    }
    return key;
}

double Suggester::distance(const ichar* a, std::size_t an, const ichar* b, std::size_t bn) const {
    auto plain = [&](ichar c) { return base_[c]; };
    auto near = [&](ichar x, ichar y) {
        ichar px = plain(x), py = plain(y);
        return x < 128 && y < 128 && px != 0 && py != 0 && ((neighbours_[px - 'A'] >> (py - 'A')) & 1);
    };
    auto replace = [&](ichar x, ichar y) {
        if (x == y)
            return 0.0;
        ichar px = plain(x), py = plain(y);
        if (px != 0 && px == py)
            return 0.3;  // an accent left out or put on
        if (near(x, y))
            return 0.55;
        if (px != 0 && py != 0 && (isvowel(px) && isvowel(py)))
            return 0.6;
        if (px != 0 && py != 0 && soundalike(px, py))
            return 0.6;
        return 1.0;
    };
    // A letter of `a` that `b` lacks: cheap when doubled or beside a key next to it.
    auto extra = [&](std::size_t i) {
        ichar c = a[i];
        bool before = i > 0, after = i + 1 < an;
        if ((before && a[i - 1] == c) || (after && a[i + 1] == c))
            return 0.5;
        if ((before && near(a[i - 1], c)) || (after && near(a[i + 1], c)))
            return 0.7;
        return 0.9;
    };
    // A letter of `b` that `a` lacks: cheap when it is one of a double.
    auto missing = [&](std::size_t j) {
        ichar c = b[j];
        if ((j > 0 && b[j - 1] == c) || (j + 1 < bn && b[j + 1] == c))
            return 0.55;
        return 0.85;
    };
    constexpr double FIRST = 0.25;  // people seldom get the first letter wrong
    std::vector<double> d((an + 1) * (bn + 1));
    auto at = [&](std::size_t i, std::size_t j) -> double& { return d[i * (bn + 1) + j]; };
    at(0, 0) = 0;
    for (std::size_t i = 1; i <= an; i++)
        at(i, 0) = at(i - 1, 0) + extra(i - 1) + (i == 1 ? FIRST : 0);
    for (std::size_t j = 1; j <= bn; j++)
        at(0, j) = at(0, j - 1) + missing(j - 1) + (j == 1 ? FIRST : 0);
    for (std::size_t i = 1; i <= an; i++) {
        for (std::size_t j = 1; j <= bn; j++) {
            double first = i == 1 || j == 1 ? FIRST : 0;
            double v = at(i - 1, j - 1) + replace(a[i - 1], b[j - 1]);
            if (a[i - 1] != b[j - 1])
                v += i == 1 && j == 1 ? FIRST : 0;
            v = std::min(v, at(i - 1, j) + extra(i - 1) + (i == 1 ? first : 0));
            v = std::min(v, at(i, j - 1) + missing(j - 1) + (j == 1 ? first : 0));
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1] && a[i - 1] != a[i - 2])
                v = std::min(v, at(i - 2, j - 2) + 0.6);
            at(i, j) = v;
        }
    }
    return at(an, bn);
}

namespace {

// The spelling that a user's class implies for a dictionary form: capitals for a
// word in capitals, an initial capital for a lower case form of a capitalized word.
Codes incase(const LangTable& lang, Codes form, int asked) {
    int have = capclass(lang, form);
    if (asked == CAP_ALL)
        return uppercased(lang, std::move(form));
    if (asked == CAP_INITIAL && have == CAP_ANY && !form.empty())
        form[0] = lang.uppermap[form[0]];
    return form;
}

}  // namespace

void Suggester::fromroot(Search& s, int32_t group, const StoredRule* p, const StoredRule* sfx) const {
    Codes root = uppercased(lang_, codesof(lang_, checker_.file().groupspelling(group)));
    if (sfx != nullptr) {
        if (!suffixfits(*sfx, root.data(), root.size()))
            return;
        root.resize(root.size() - sfx->strip.size());
        root.insert(root.end(), sfx->add.begin(), sfx->add.end());
    }
    if (p != nullptr) {
        if (!prefixfits(*p, root.data(), root.size()))
            return;
        root.erase(root.begin(), root.begin() + static_cast<std::ptrdiff_t>(p->strip.size()));
        root.insert(root.begin(), p->add.begin(), p->add.end());
    }
    consider(s, root, 0);
}

void Suggester::stems(const Codes& u,
                      const std::function<void(const Codes&, const StoredRule*, const StoredRule*)>& each) const {
    each(u, nullptr, nullptr);
    std::size_t n = u.size();
    for (const StoredRule* r : suffixes_) {
        std::size_t a = r->add.size();
        if (n <= a || !std::equal(r->add.begin(), r->add.end(), u.end() - static_cast<std::ptrdiff_t>(a)))
            continue;
        Codes stem(u.begin(), u.end() - static_cast<std::ptrdiff_t>(a));
        stem.insert(stem.end(), r->strip.begin(), r->strip.end());
        each(stem, nullptr, r);
    }
    for (const StoredRule* r : prefixes_) {
        std::size_t a = r->add.size();
        if (n <= a || !std::equal(r->add.begin(), r->add.end(), u.begin()))
            continue;
        Codes stem(r->strip.begin(), r->strip.end());
        stem.insert(stem.end(), u.begin() + static_cast<std::ptrdiff_t>(a), u.end());
        each(stem, r, nullptr);
    }
}

void Suggester::withinedits(Search& s, const Codes& stem, int maxedits,
                            const std::function<void(int32_t)>& found) const {
    std::size_t m = stem.size();
    // rows[d]: the edit distances between the trie path of length d and each
    // prefix of the stem (optimal string alignment, so a swap is one edit).
    std::vector<std::vector<int>> rows(LONGEST + 2, std::vector<int>(m + 1));
    for (std::size_t j = 0; j <= m; j++)
        rows[0][j] = static_cast<int>(j);
    std::vector<ichar> path(LONGEST + 2);
    auto walk = [&](auto& self, uint32_t node, std::size_t d) -> void {
        const Node& nd = trie_[node];
        for (uint32_t k = 0; k < nd.children; k++) {
            if (s.visits++ >= MAXVISITS || d + 1 > LONGEST)
                return;
            uint32_t child = nd.firstchild + k;
            ichar c = trie_[child].code;
            path[d] = c;
            const std::vector<int>& prev = rows[d];
            std::vector<int>& cur = rows[d + 1];
            // Only the band of stem prefixes within maxedits of the path's length
            // can stay within reach; the cells beside it are out of reach.
            const int far = maxedits + 1;
            auto band = static_cast<std::size_t>(maxedits);
            std::size_t lo = d + 1 > band ? d + 1 - band : 1, hi = std::min(m, d + 1 + band);
            cur[0] = static_cast<int>(d + 1);
            if (lo > 1)
                cur[lo - 1] = far;
            if (hi < m)
                cur[hi + 1] = far;
            int low = cur[0];
            for (std::size_t j = lo; j <= hi; j++) {
                int v = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (stem[j - 1] != c ? 1 : 0)});
                if (d >= 1 && j >= 2 && stem[j - 1] == path[d - 1] && stem[j - 2] == c)
                    v = std::min(v, rows[d - 1][j - 2] + 1);
                cur[j] = v;
                low = std::min(low, v);
            }
            if (trie_[child].group >= 0 && lo <= m && m <= hi && cur[m] <= maxedits)
                found(trie_[child].group);
            if (low <= maxedits)
                self(self, child, d + 1);
        }
    };
    walk(walk, 0, 0);
}

void Suggester::consider(Search& s, const Codes& cand, double extracost) const {
    if (cand.empty() || s.checks >= MAXCHECKS)
        return;
    if (!s.tried.insert(keyof(cand.data(), cand.size())).second)
        return;
    s.checks++;
    const LangTable& lang = checker_.lang();
    const HashFile& f = checker_.file();
    Derivation how;
    if (!checker_.accepts(cand.data(), cand.size(), &how))
        return;
    // The dictionary's own spelling: lower case when the word may be, else the
    // form that the entry found makes.
    Codes form = lowercased(lang, cand);
    Derivation lower;
    if (!checker_.accepts(form.data(), form.size(), &lower))
        form = formof(lang, entryspelling(f, how.entry, how.group), entryclass(f, how.entry), how.prefix, how.suffix);
    Codes offered = incase(lang, form, s.cls);
    if (offered != form && !checker_.accepts(offered.data(), offered.size(), &lower))
        offered = form;
    if (offered == s.word)
        return;
    double cost = distance(s.upper.data(), s.upper.size(), cand.data(), cand.size()) + extracost;
    // A spelling in other capitals than the word implies costs a little.
    if (offered != incase(lang, lowercased(lang, cand), s.cls))
        cost += 0.1;
    // A word that sounds the same is likely meant even when spelled far from it.
    if (soundkey(cand.data(), cand.size()) == s.sound)
        cost = std::min(cost - 0.25, 0.8 + 0.25 * cost);
    Key k = keyof(offered.data(), offered.size());
    auto it = s.found.find(k);
    if (it == s.found.end())
        s.found.emplace(k, Suggestion{offered, cost});
    else if (cost < it->second.cost)
        it->second.cost = cost;
    s.best = std::min(s.best, cost);
}

SuggestResult Suggester::suggest(const Codes& w, std::size_t n) const {
    SuggestResult out;
    if (w.empty()) {
        out.note = SuggestNote::empty;
        return out;
    }
    if (w.size() > LONGEST) {
        out.note = SuggestNote::toolong;
        return out;
    }
    if (n == 0 || checker_.check(w).accepted)
        return out;
    Search s;
    s.word = w;
    s.upper = uppercased(lang_, w);
    s.cls = capclass(lang_, w);
    s.sound = soundkey(s.upper.data(), s.upper.size());
    const Codes& u = s.upper;
    std::size_t len = u.size();

    // The word in other capitals (paris -> Paris), then the single edits.
    consider(s, u, 0);
    Codes c;
    for (std::size_t i = 0; i < len; i++) {
        c = u;
        c.erase(c.begin() + static_cast<std::ptrdiff_t>(i));
        consider(s, c, 0);
    }
    for (std::size_t i = 0; i + 1 < len; i++) {
        if (u[i] == u[i + 1])
            continue;
        c = u;
        std::swap(c[i], c[i + 1]);
        consider(s, c, 0);
    }
    for (std::size_t i = 0; i < len; i++) {
        c = u;
        for (ichar a : alphabet_) {
            if (a == u[i])
                continue;
            c[i] = a;
            consider(s, c, 0);
        }
    }
    for (std::size_t i = 0; i <= len; i++) {
        c = u;
        c.insert(c.begin() + static_cast<std::ptrdiff_t>(i), 0);
        for (ichar a : alphabet_) {
            c[i] = a;
            consider(s, c, 0);
        }
    }
    // A missing blank: two accepted words.
    for (std::size_t i = 1; i < len; i++) {
        Derivation h1, h2;
        if (!checker_.accepts(w.data(), i, &h1) && !checker_.accepts(u.data(), i, &h1))
            continue;
        if (!checker_.accepts(w.data() + i, len - i, &h2) && !checker_.accepts(u.data() + i, len - i, &h2))
            continue;
        // Each part in the capitals it was typed in when it is accepted so, else
        // in the dictionary's spelling the checker found, which costs more. One
        // word read as two is a likely slip for long parts, less so for short ones.
        double cost = 0.75;
        auto part = [&](const ichar* p, std::size_t pn, const Derivation& h) {
            cost += pn == 1 ? 0.9 : pn == 2 ? 0.6 : 0;
            Derivation d;
            if (checker_.accepts(p, pn, &d))
                return Codes(p, p + pn);
            cost += 0.5;
            const HashFile& f = checker_.file();
            return formof(lang_, entryspelling(f, h.entry, h.group), entryclass(f, h.entry), h.prefix, h.suffix);
        };
        Codes two = part(w.data(), i, h1);
        two.push_back(' ');
        Codes second = part(w.data() + i, len - i, h2);
        two.insert(two.end(), second.begin(), second.end());
        Key k = keyof(two.data(), two.size());
        if (s.found.find(k) == s.found.end())
            s.found.emplace(k, Suggestion{two, cost});
    }

    // Roots that sound like a stem, and, when no single edit was a likely slip,
    // roots within two edits of a stem; each through the rule the stem stands for.
    std::map<Codes, std::vector<std::pair<const StoredRule*, const StoredRule*>>> bystem;
    stems(u, [&](const Codes& stem, const StoredRule* p, const StoredRule* sfx) {
        if (!stem.empty() && (bystem.size() < MAXSTEMS || bystem.count(stem) > 0))
            bystem[stem].emplace_back(p, sfx);
    });
    for (const auto& [stem, rules] : bystem) {
        auto it = bysound_.find(soundkey(stem.data(), stem.size()));
        if (it == bysound_.end())
            continue;
        std::size_t taken = 0;
        for (int32_t g : it->second) {
            if (taken++ >= MAXSOUNDALIKE)
                break;
            for (const auto& [p, sfx] : rules)
                fromroot(s, g, p, sfx);
        }
    }
    if (s.best > LIKELY) {
        std::vector<std::pair<std::size_t, const Codes*>> order;  // letters taken off, stem
        for (const auto& entry : bystem) {
            std::size_t off = 0;
            for (const auto& [p, sfx] : entry.second)
                off = std::max(off, p != nullptr ? p->add.size() + 1 : sfx != nullptr ? sfx->add.size() + 1 : 1000);
            order.emplace_back(off, &entry.first);
        }
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        if (order.size() > MAXSEARCHED)
            order.resize(MAXSEARCHED);
        for (const auto& [off, stem] : order) {
            const auto& rules = bystem.find(*stem)->second;
            withinedits(s, *stem, 2, [&](int32_t g) {
                for (const auto& [p, sfx] : rules)
                    fromroot(s, g, p, sfx);
            });
        }
    }

    // Far candidates are noise: keep those within a few likely slips.
    double limit = std::min(3.0, 1.2 + 0.2 * static_cast<double>(len));
    for (auto& [k, sug] : s.found) {
        if (sug.cost <= limit)
            out.list.push_back(std::move(sug));
    }
    std::sort(out.list.begin(), out.list.end(), [](const Suggestion& a, const Suggestion& b) {
        if (a.cost != b.cost)
            return a.cost < b.cost;
        if (a.word.size() != b.word.size())
            return a.word.size() < b.word.size();
        return a.word < b.word;
    });
    if (out.list.size() > n)
        out.list.resize(n);
    return out;
}

std::vector<std::string> Suggester::suggest(const std::string& word, std::size_t n, int type, SuggestNote* note) const {
    SuggestResult r = suggest(codesof(lang_, word, type), n);
    if (note != nullptr)
        *note = r.note;
    std::vector<std::string> out;
    for (const Suggestion& s : r.list)
        out.push_back(bytesof(lang_, s.word, type));
    return out;
}

}  // namespace tabulon

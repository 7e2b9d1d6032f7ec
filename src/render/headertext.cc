#include "render/headertext.h"

#include <cstdio>
#include <map>

#include "render/affixtext.h"

namespace tabulon {

namespace {

// What a character statement declares, one character or one case pair at a time.
enum class kind { word, boundary, wordpair, boundarypair, stringchar, stringpair, filler };

struct Item {
    kind k;
    int first;       // the code ranked first (the upper case one of a pair)
    int second = 0;  // of a pair: the lower case partner
};

bool ranked(const LangTable& l, int c) {
    return l.sortrank[c] != 513 + c && l.sortrank[c] >= 1 && l.sortrank[c] < l.nextsortval;
}

bool canonicalstring(const LangTable& l, int c) {
    return c >= SET_SIZE && l.strchardupno[c - SET_SIZE] == 0;
}

// The lower case partner of `u` if one statement paired them: it then took the
// rank right after u's, unless a later statement ranked it again, which leaves
// that rank to nobody. -1 when `u` was not paired so.
int pairedlower(const LangTable& l, int u, const std::map<int, int>& byrank) {
    int lo = l.lowermap[u];
    if (lo == u || l.uppermap[lo] != u || !ranked(l, lo) || (u < SET_SIZE) != (lo < SET_SIZE) || !l.upperflags[u] ||
        !l.lowerflags[lo])
        return -1;
    int next = l.sortrank[u] + 1;
    if (l.sortrank[lo] == next || (l.sortrank[lo] > next && byrank.count(next) == 0))
        return lo;
    return -1;
}

// The character statement items in rank order; ranks that no code keeps (it was
// ranked again later) get a filler that ranks such a code once more.
std::vector<Item> items(const LangTable& l) {
    std::map<int, int> byrank;
    for (int c = 0; c < SET_SIZE + l.nstringchars; c++) {
        if (ranked(l, c) && (c < SET_SIZE || canonicalstring(l, c)))
            byrank[l.sortrank[c]] = c;
    }
    std::vector<Item> out;
    int last = byrank.empty() ? 0 : byrank.rbegin()->first;
    for (int r = 1; r <= last; r++) {
        auto at = byrank.find(r);
        if (at == byrank.end()) {
            for (int x = 1; x < SET_SIZE; x++) {
                if (l.wordchars[x] && ranked(l, x) && l.sortrank[x] > r) {
                    out.push_back({kind::filler, x});
                    break;
                }
            }
            continue;
        }
        int c = at->second;
        int lo = pairedlower(l, c, byrank);
        if (c >= SET_SIZE) {
            out.push_back({lo >= 0 ? kind::stringpair : kind::stringchar, c, lo});
        } else if (lo >= 0 && (l.wordchars[c] || l.boundarychars[c])) {
            out.push_back({l.wordchars[c] ? kind::wordpair : kind::boundarypair, c, lo});
        } else if (l.wordchars[c] || l.boundarychars[c]) {
            out.push_back({l.wordchars[c] ? kind::word : kind::boundary, c});
            lo = -1;
        }
        if (lo >= 0)
            r++;
    }
    return out;
}

std::string setof(const LangTable& l, const std::vector<int>& cs) {
    if (cs.size() == 1)
        return charsetword(l, cs[0]);
    std::string out = "[";
    for (std::size_t i = 0; i < cs.size();) {
        std::size_t end = i;
        while (end + 1 < cs.size() && cs[end + 1] == cs[end] + 1)
            end++;
        // Inside brackets every member is written as an escape, which is never a
        // range operator nor the start of a string character.
        auto element = [&](int c) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            return std::string(buf);
        };
        out += element(cs[i]);
        if (end - i >= 2)
            out += "-" + element(cs[end]);
        else if (end > i)
            out += element(cs[end]);
        i = end + 1;
    }
    return out + "]";
}

// Joins items of one kind that one statement can declare: singles of ascending
// codes, or pairs whose lower and upper codes both ascend.
std::string statements(const LangTable& l, const std::vector<Item>& list) {
    std::string out;
    for (std::size_t i = 0; i < list.size();) {
        const Item& it = list[i];
        std::size_t end = i + 1;
        bool joinable =
            it.k == kind::word || it.k == kind::boundary || it.k == kind::wordpair || it.k == kind::boundarypair;
        while (joinable && end < list.size() && list[end].k == it.k && list[end].first > list[end - 1].first &&
               list[end].second > list[end - 1].second)
            end++;
        std::vector<int> firsts, seconds;
        for (std::size_t k = i; k < end; k++) {
            firsts.push_back(list[k].first);
            seconds.push_back(list[k].second);
        }
        switch (it.k) {
        case kind::word:
        case kind::filler:
            out += "wordchars " + setof(l, firsts) + "\n";
            break;
        case kind::boundary:
            out += "boundarychars " + setof(l, firsts) + "\n";
            break;
        case kind::wordpair:
            out += "wordchars " + setof(l, seconds) + " " + setof(l, firsts) + "\n";
            break;
        case kind::boundarypair:
            out += "boundarychars " + setof(l, seconds) + " " + setof(l, firsts) + "\n";
            break;
        case kind::stringchar:
            out += "stringchar " + quotedstring(l.strchartext[it.first - SET_SIZE]) + "\n";
            break;
        case kind::stringpair:
            out += "stringchar " + quotedstring(l.strchartext[it.second - SET_SIZE]) + " " +
                   quotedstring(l.strchartext[it.first - SET_SIZE]) + "\n";
            break;
        }
        i = end;
    }
    return out;
}

std::string typeinfo(const StringType& t) {
    std::string out = quotedstring(t.name);
    for (const std::string& s : t.suffixes)
        out += " " + quotedstring(s);
    return out;
}

// The alternate spellings of string type `type`, in the order of their ranks.
std::string alternates(const LangTable& l, int type) {
    std::map<int, int> byrank;
    for (int i = 0; i < l.nstringchars; i++) {
        if (l.strchardupno[i] == type)
            byrank[l.sortrank[SET_SIZE + i]] = i;
    }
    std::string out;
    for (const auto& [rank, i] : byrank)
        out += "altstringchar " + quotedstring(l.strchartext[i]) + " " + quotedstring(l.strchartext[l.strchardup[i]]) +
               "\n";
    return out;
}

}  // namespace

std::string headerstatements(const Language& lang) {
    const LangTable& l = lang.lang;
    std::string chars = statements(l, items(l));
    // Options need a character statement after them.
    if (chars.empty())
        return "";
    std::string out;
    out += "nroffchars " + quotedstring(std::string(l.nroffchars, sizeof l.nroffchars)) + "\n";
    out += "texchars " + quotedstring(std::string(l.texchars, sizeof l.texchars)) + "\n";
    out += std::string("compoundwords ") + (l.nocompound ? "off" : "on") + "\n";
    out += std::string("allaffixes ") + (l.allaffixesflag ? "on" : "off") + "\n";
    out += "flagmarker " + quotedstring(std::string(1, l.flagmarker)) + "\n";
    if (!lang.stringtypes.empty())
        out += "\ndefstringtype " + typeinfo(lang.stringtypes[0]) + "\n";
    out += chars;
    for (std::size_t t = 1; t < lang.stringtypes.size(); t++)
        out += "\naltstringtype " + typeinfo(lang.stringtypes[t]) + "\n" + alternates(l, static_cast<int>(t));
    return out;
}

}  // namespace tabulon

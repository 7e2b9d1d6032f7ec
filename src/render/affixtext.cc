#include "render/affixtext.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

namespace tabulon {

namespace {

// A string as a character set: a plain word when it reads back as one character.
std::string charword(const std::string& bytes) {
    return plainword(bytes) ? bytes : quotedstring(bytes);
}

std::string spelling(const LangTable& lang, int code) {
    return bytesof(lang, Codes{static_cast<ichar>(code)});
}

// One member inside brackets. Bytes that could start a string character, or that
// mean something there, are escaped; a string character is its spelling.
std::string rangeelement(const LangTable& lang, int c) {
    if (c >= SET_SIZE)
        return lang.strchartext[c - SET_SIZE];
    if (c > 0x20 && c < 0x7F && !lang.strcharstart[c]) {
        if (rangespecial(static_cast<unsigned char>(c)))
            return std::string("\\") + static_cast<char>(c);
        return std::string(1, static_cast<char>(c));
    }
    return escapedbyte(static_cast<unsigned char>(c), Escape::hex);
}

using CodeSet = std::vector<bool>;

// The codes inside brackets, runs of three or more bytes as spans.
std::string bracketed(const LangTable& lang, const CodeSet& set, bool complement) {
    std::string out = complement ? "[^" : "[";
    int n = static_cast<int>(set.size());
    for (int c = 0; c < n;) {
        if (!set[static_cast<std::size_t>(c)]) {
            c++;
            continue;
        }
        int end = c;
        while (end + 1 < SET_SIZE && c < SET_SIZE && set[static_cast<std::size_t>(end + 1)])
            end++;
        out += rangeelement(lang, c);
        if (end - c >= 2)
            out += "-" + rangeelement(lang, end);
        else if (end > c)
            out += rangeelement(lang, end);
        c = end + 1;
    }
    return out + "]";
}

// The members to list so that `s` comes out: codes that are not the upper case of
// another member (the compiler adds those itself).
CodeSet listed(const LangTable& lang, const CodeSet& s) {
    CodeSet out = s;
    for (int c = 0; c < NCODES; c++) {
        int u = lang.uppermap[c];
        if (s[static_cast<std::size_t>(c)] && u != c && s[static_cast<std::size_t>(u)])
            out[static_cast<std::size_t>(u)] = false;
    }
    return out;
}

// The mask bits that the compiler sets for a plain set or a complemented range.
CodeSet compiled(const LangTable& lang, const CodeSet& list, bool complement) {
    CodeSet bits(NCODES, false);
    for (int c = 0; c < NCODES; c++) {
        bool member = list[static_cast<std::size_t>(c)] != complement;
        if (member) {
            bits[static_cast<std::size_t>(c)] = true;
            if (!complement)
                bits[lang.uppermap[c]] = true;
        }
    }
    if (complement) {
        for (int c = 0; c < NCODES; c++) {
            if (list[static_cast<std::size_t>(c)])
                bits[lang.uppermap[c]] = false;
        }
    }
    return bits;
}

std::size_t count(const CodeSet& s) {
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), true));
}

// Text of a set of codes as a condition: one character, a range, or a
// complemented range, whichever compiles back into `mask` with fewer members.
std::string settext(const LangTable& lang, const CodeSet& mask) {
    std::string best;
    std::size_t bestcount = 0;
    for (bool complement : {false, true}) {
        CodeSet target = mask;
        if (complement)
            target.flip();
        for (const CodeSet& list : {listed(lang, target), target}) {
            if (compiled(lang, list, complement) != mask)
                continue;
            std::size_t k = count(list);
            if (!best.empty() && k >= bestcount)
                continue;
            bestcount = k;
            int only = static_cast<int>(std::find(list.begin(), list.end(), true) - list.begin());
            if (k == 1 && !complement && only != 0)
                best = charword(spelling(lang, only));
            else
                best = bracketed(lang, list, complement);
        }
    }
    return best.empty() ? bracketed(lang, mask, false) : best;
}

// The rules of a section in flag definitions: each a flag, its "*", its rules.
struct FlagDef {
    unsigned flag;
    bool cross;
    std::vector<const StoredRule*> rules;
};

bool sameadd(const StoredRule& a, const StoredRule& b) {
    return a.add == b.add;
}

// Flag definitions whose rules, sorted stably by add string as the compiler sorts
// them, give `rules` again. Rules of one flag keep their order; among rules with
// equal add strings the flags must come in the order the table has them, so the
// flags are ordered by those constraints. When they cannot be (a flag defined in
// pieces), each run of one flag in the table becomes a definition of its own.
std::vector<FlagDef> flagdefinitions(const std::vector<StoredRule>& rules) {
    using key = std::pair<unsigned, bool>;
    std::vector<key> order;
    std::map<key, std::set<key>> after;
    std::map<key, int> before;
    for (std::size_t i = 0; i < rules.size(); i++) {
        key k{rules[i].flag, rules[i].cross};
        if (std::find(order.begin(), order.end(), k) == order.end()) {
            order.push_back(k);
            before[k];
        }
        if (i == 0 || !sameadd(rules[i - 1], rules[i]))
            continue;
        key prev{rules[i - 1].flag, rules[i - 1].cross};
        if (prev != k && after[prev].insert(k).second)
            before[k]++;
    }
    std::vector<key> sorted;
    std::vector<bool> done(order.size(), false);
    for (bool progress = true; progress;) {
        progress = false;
        for (std::size_t i = 0; i < order.size(); i++) {
            if (done[i] || before[order[i]] != 0)
                continue;
            done[i] = progress = true;
            sorted.push_back(order[i]);
            for (const key& k : after[order[i]])
                before[k]--;
            break;
        }
    }
    std::set<unsigned> flags;
    for (const key& k : order)
        flags.insert(k.first);
    std::vector<FlagDef> defs;
    if (sorted.size() == order.size() && flags.size() == order.size()) {
        for (const key& k : sorted) {
            FlagDef d{k.first, k.second, {}};
            for (const StoredRule& r : rules) {
                if (r.flag == k.first)
                    d.rules.push_back(&r);
            }
            defs.push_back(d);
        }
        return defs;
    }
    for (const StoredRule& r : rules) {
        if (defs.empty() || defs.back().flag != r.flag || defs.back().cross != r.cross)
            defs.push_back({r.flag, r.cross, {}});
        defs.back().rules.push_back(&r);
    }
    return defs;
}

std::string section(const LangTable& lang, const char* keyword, const std::vector<StoredRule>& rules) {
    std::string out = std::string(keyword) + "\n";
    for (const FlagDef& d : flagdefinitions(rules)) {
        out += "\nflag " + std::string(d.cross ? "*" : "") + flagname(d.flag) + ":\n";
        for (const StoredRule* r : d.rules)
            out += "    " + RuleLine(lang, *r) + "\n";
    }
    return out;
}

}  // namespace

std::string charsetword(const LangTable& lang, int code) {
    return charword(spelling(lang, code));
}

std::string affixword(const LangTable& lang, const Codes& w) {
    std::string bytes = bytesof(lang, w);
    return plainword(bytes) ? bytes : quotedstring(bytes);
}

std::string flagname(unsigned flag) {
    std::string name(1, static_cast<char>(flag));
    return plainword(name) ? name : "\"" + escapedbyte(static_cast<unsigned char>(flag), Escape::hex) + "\"";
}

std::string ruletext(const LangTable& lang, const StoredRule& r) {
    if (r.strip.empty())
        return r.add.empty() ? "\"\"" : affixword(lang, r.add);
    return "-" + affixword(lang, r.strip) + "," + (r.add.empty() ? "-" : affixword(lang, r.add));
}

std::string conditiontext(const LangTable& lang, const StoredRule& r, int k) {
    CodeSet mask(NCODES, false);
    for (int c = 0; c < NCODES; c++)
        mask[static_cast<std::size_t>(c)] = (r.condmasks[static_cast<std::size_t>(c)] >> k) & 1;
    if (count(mask) == NCODES)
        return ".";
    return settext(lang, mask);
}

std::string RuleLine(const LangTable& lang, const StoredRule& r) {
    std::string out;
    for (int k = 0; k < r.condcount; k++)
        out += conditiontext(lang, r, k) + " ";
    // A single condition that every character meets compiles to no condition, its
    // mask kept: "." brings both back.
    if (r.condcount == 0 && r.condmasks[0] & 1)
        out += ". ";
    return out + "> " + ruletext(lang, r);
}

std::string rulesections(const Language& l) {
    std::string out;
    if (!l.prefixes.empty())
        out += section(l.lang, "prefixes", l.prefixes);
    if (!l.suffixes.empty())
        out += (out.empty() ? "" : "\n") + section(l.lang, "suffixes", l.suffixes);
    return out;
}

}  // namespace tabulon

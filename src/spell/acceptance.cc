#include "spell/acceptance.h"

#include <algorithm>
#include <cstring>

#include "dict/wordentry.h"

namespace tabulon {

namespace {

// No root is longer than the longest dictionary word, in bytes and so in codes.
constexpr std::size_t MAXROOT = INPUTWORDLEN - 1;
constexpr std::size_t MAXFORM = MAXROOT + 2 * MAXQSTRING;
// No word longer than this is split into a compound: it bounds the work of one
// word, which grows with its length times the longest part.
constexpr std::size_t MAXCOMPOUND = 1024;

// A root being tried, with its terminating 0 for the hash function.
struct RootBuffer {
    ichar codes[MAXROOT + 1];
    std::size_t n = 0;
    // Sets the root to a + b + c (b may be null); false when it is too long to exist.
    bool set(const ichar* a, std::size_t an, const ichar* b, std::size_t bn, const ichar* c, std::size_t cn) {
        n = an + bn + cn;
        if (n > MAXROOT)
            return false;
        std::copy(a, a + an, codes);
        if (bn > 0)
            std::copy(b, b + bn, codes + an);
        std::copy(c, c + cn, codes + an + bn);
        codes[n] = 0;
        return true;
    }
};

bool endswith(const ichar* u, std::size_t n, const Codes& tail) {
    return n > tail.size() && std::equal(tail.begin(), tail.end(), u + n - tail.size());
}

bool startswith(const ichar* u, std::size_t n, const Codes& head) {
    return n > head.size() && std::equal(head.begin(), head.end(), u);
}

}  // namespace

Checker::Checker(const HashFile& file) : file_(file), rules_(file.prefixes(), file.suffixes()) {
    // A form is at most a root with the longest prefix and the longest suffix added.
    std::size_t prefix = 0, suffix = 0;
    for (const StoredRule& r : file.prefixes())
        prefix = std::max(prefix, r.add.size());
    for (const StoredRule& r : file.suffixes())
        suffix = std::max(suffix, r.add.size());
    longestform_ = MAXROOT + prefix + suffix;
    controlled_ = findcompoundrecord(file.stringtypes(), &compound_);
    if (!controlled_)
        compound_.minpart = 2;
}

bool Checker::placed(int32_t slot, Place place) const {
    if (!controlled_)
        return true;
    const StoredEntry e = file_.entry(slot);  // a copy: the file hands entries out by value
    const uint32_t* mask = e.affixmask;
    auto has = [&](unsigned char letter) { return letter != 0 && hasflag(mask, letter); };
    switch (place.where) {
    case Where::word:
        return !has(compound_.only);
    case Where::begin:
        return has(compound_.begin);
    case Where::middle:
        return has(compound_.middle);
    case Where::end:
        return has(compound_.end);
    }
    return false;
}

bool Checker::allows(int32_t slot, const ichar* w, std::size_t n, int cls, const StoredRule* p,
                     const StoredRule* s) const {
    if (cls == CAP_ALL)
        return true;
    switch (file_.entry(slot).flags & EF_CAPMASK) {
    case CAP_ANY:
        return cls != CAP_MIXED;
    case CAP_INITIAL:
        return cls == CAP_INITIAL;
    case CAP_ALL:
        return false;
    default: {
        Codes form = formof(lang(), codesof(lang(), file_.text(slot)), CAP_MIXED, p, s);
        return form.size() == n && std::equal(form.begin(), form.end(), w);
    }
    }
}

bool Checker::fromroot(const ichar* r, const ichar* w, std::size_t n, int cls, const StoredRule* p, const StoredRule* s,
                       Place place, Derivation* how) const {
    // Stored spellings are at most MAXROOT bytes, so a longer key names no group.
    if (ichartostrlen(lang(), r) > MAXROOT)
        return false;
    char key[MAXROOT + 1];
    ichartostr(lang(), key, r);
    int32_t g = file_.findgroup(r, key);
    if (g < 0)
        return false;
    // The variants first, the head last: a head stands for its variants, and a
    // person wants to see the entry that the word comes from.
    auto tries = [&](int32_t m) {
        StoredEntry e = file_.entry(m);
        const uint32_t* mask = e.affixmask;
        if ((p != nullptr && !hasflag(mask, p->flag)) || (s != nullptr && !hasflag(mask, s->flag)))
            return false;
        if (!placed(m, place) || !allows(m, w, n, cls, p, s))
            return false;
        if (place.exactcase && (file_.entry(m).flags & EF_CAPMASK) != cls)
            return false;
        *how = {m, g, p, s};
        return true;
    };
    bool head = file_.ishead(g);
    for (int32_t m = head ? file_.entry(g).link : g;; m = file_.entry(m).link) {
        if (tries(m))
            return true;
        if (!(file_.entry(m).flags & EF_MOREVARIANTS))
            break;
    }
    return head && tries(g);
}

bool Checker::throughsuffix(const ichar* u, std::size_t n, const ichar* w, int cls, Place place,
                            Derivation* how) const {
    RootBuffer r;
    for (ichar end : {u[n - 1], ichar{0}}) {
        for (const StoredRule* s : rules_.suffixbyend[end]) {
            if (!endswith(u, n, s->add))
                continue;
            if (r.set(u, n - s->add.size(), nullptr, 0, s->strip.data(), s->strip.size()) &&
                suffixconditions(*s, r.codes, r.n) && fromroot(r.codes, w, n, cls, nullptr, s, place, how))
                return true;
        }
    }
    return false;
}

bool Checker::throughprefix(const ichar* u, std::size_t n, const ichar* w, int cls, Place place,
                            Derivation* how) const {
    RootBuffer r;
    for (ichar start : {u[0], ichar{0}}) {
        for (const StoredRule* p : rules_.prefixbystart[start]) {
            if (!startswith(u, n, p->add))
                continue;
            std::size_t a = p->add.size();
            if (r.set(p->strip.data(), p->strip.size(), nullptr, 0, u + a, n - a) &&
                prefixconditions(*p, r.codes, r.n) && fromroot(r.codes, w, n, cls, p, nullptr, place, how))
                return true;
        }
    }
    return false;
}

bool Checker::throughboth(const ichar* u, std::size_t n, const ichar* w, int cls, Place place, Derivation* how) const {
    RootBuffer r;
    for (const StoredRule* p : rules_.crossprefixes) {
        if (!startswith(u, n, p->add))
            continue;
        for (const StoredRule* s : rules_.crosssuffixes) {
            std::size_t pa = p->add.size(), sa = s->add.size();
            if (n <= pa + sa || !std::equal(s->add.begin(), s->add.end(), u + n - sa))
                continue;
            if (r.set(p->strip.data(), p->strip.size(), u + pa, n - pa - sa, s->strip.data(), s->strip.size()) &&
                prefixconditions(*p, r.codes, r.n) && suffixconditions(*s, r.codes, r.n) &&
                fromroot(r.codes, w, n, cls, p, s, place, how))
                return true;
        }
    }
    return false;
}

bool Checker::accepts(const ichar* w, std::size_t n, Derivation* how) const {
    return accepts(w, n, Place{}, how);
}

bool Checker::accepts(const ichar* w, std::size_t n, Place place, Derivation* how) const {
    // No form is longer than a root with the longest prefix and suffix.
    if (n == 0 || n > MAXFORM)
        return false;
    const LangTable& l = lang();
    int cls = capclass(l, w, n);
    ichar u[MAXFORM + 1];
    for (std::size_t i = 0; i < n; i++)
        u[i] = l.uppermap[w[i]];
    u[n] = 0;
    if (fromroot(u, w, n, cls, nullptr, nullptr, place, how))
        return true;
    // Controlled compounds take, as Hunspell does, a prefix only on a part that does
    // not end the word and a suffix only on the last part; other affixed parts are
    // entries of their own.
    bool free = !controlled_ || place.where == Where::word;
    return ((free || place.where == Where::end) && throughsuffix(u, n, w, cls, place, how)) ||
           ((free || place.where != Where::end) && throughprefix(u, n, w, cls, place, how)) ||
           (free && throughboth(u, n, w, cls, place, how));
}

bool Checker::split(const Codes& w, std::size_t from, bool allcaps, std::vector<char>* failed,
                    std::vector<Verdict::Part>* parts) const {
    if ((*failed)[from])
        return false;
    std::size_t n = w.size();
    // No part is longer than a form can be.
    std::size_t last = std::min(n, from + longestform_);
    const std::size_t least = static_cast<std::size_t>(compound_.minpart);
    for (std::size_t end = from + least; end <= last; end++) {
        if (end < n && n - end < least)
            continue;
        if (from == 0 && end == n)
            break;  // a compound has two parts at least
        const ichar* p = w.data() + from;
        std::size_t pn = end - from;
        // After the first part, capitals only where the whole word is in capitals; with
        // controlled compounds, as Hunspell looks parts up, where an entry has them.
        bool capitals = from > 0 && !allcaps && hasupper(lang(), p, pn);
        if (capitals && !controlled_)
            continue;
        Derivation how;
        Place place{from == 0 ? Where::begin : end == n ? Where::end : Where::middle, capitals};
        if (!accepts(p, pn, place, &how))
            continue;
        parts->push_back({Codes(p, p + pn), how});
        if (end == n || split(w, end, allcaps, failed, parts))
            return true;
        parts->pop_back();
    }
    (*failed)[from] = 1;
    return false;
}

Verdict Checker::check(const Codes& w) const {
    Verdict v;
    if (accepts(w.data(), w.size(), &v.how)) {
        v.accepted = true;
        return v;
    }
    if (lang().nocompound || w.size() < 2 * static_cast<std::size_t>(compound_.minpart) || w.size() > MAXCOMPOUND)
        return v;
    std::vector<char> failed(w.size() + 1, 0);
    v.accepted = split(w, 0, capclass(lang(), w) == CAP_ALL, &failed, &v.parts);
    return v;
}

}  // namespace tabulon

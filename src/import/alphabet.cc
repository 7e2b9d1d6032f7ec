/*
 * Chooses how each character of the imported words is spelled in the output and which letters
 * count as case partners. plan() must run first, once, on a fresh object, as it appends to lists
 * that it does not clear. It settles the encoding, builds the known characters from the used ones
 * and their partners, declares the pairs, and last sorts what is left into unpaired letters,
 * boundary characters and other word characters. spell(), upper() and lower() only read what
 * plan() stored.
 */
#include "import/alphabet.h"

#include <algorithm>

#include "config.h"

namespace tabulon::hunspell {

namespace {

bool apostrophe(char32_t c) {
    return c == U'\'' || c == U'\u2019' || c == U'\u02BC';
}

// The Unicode partner of a letter, when the two map to each other; otherwise c.
char32_t partnerof(const CaseMap& cases, char32_t c) {
    // Both directions must agree: under Unicode's simple mappings the long s goes up to S, but S
    // comes down to plain s, so the long s has no partner.
    char32_t u = cases.upper(c);
    if (u != c && cases.lower(u) == c)
        return u;
    char32_t l = cases.lower(c);
    if (l != c && cases.upper(l) == c)
        return l;
    return c;
}

size_t utf8length(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// A pair that string characters can hold: both beyond ASCII and spelled with as many bytes.
bool stringpairable(char32_t a, char32_t b) {
    // U+2C65 takes three bytes and its capital U+023A two, so they fail here, while é and É take
    // two each and pass.
    return a >= 0x80 && b >= 0x80 && utf8length(a) == utf8length(b);
}

// A hash set has no fixed order; sorting by code point settles the order of the output lists,
// which pair is reported and how ties fall.
ustring sorted(const std::unordered_set<char32_t>& set) {
    ustring out(set.begin(), set.end());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

void Alphabet::addpair(char32_t l, char32_t u) {
    pairs_.emplace_back(l, u);
    up_[l] = u;
    down_[u] = l;
    // The tables are made with the first pair, so upper() and lower() test for empty ones; 0 marks
    // a character without a partner, and characters beyond 0xFFFF are found in the maps alone.
    if (fastup_.empty()) {
        fastup_.assign(0x10000, 0);
        fastdown_.assign(0x10000, 0);
    }
    if (l < 0x10000)
        fastup_[l] = u;
    if (u < 0x10000)
        fastdown_[u] = l;
}

bool Alphabet::plan(const AlphabetInput& in, const CaseMap& cases, std::string& why) {
    ustring used = sorted(in.used);
    std::unordered_set<char32_t> partners;
    for (char32_t c : used) {
        if (!cases.isletter(c))
            continue;
        char32_t p = partnerof(cases, c);
        if (p != c && !in.used.count(p))
            partners.insert(p);
    }
    // Exactly one of the two is ASCII: if the case map pairs i with U+0130, both are crossing.
    auto crossing = [&](char32_t c) {
        char32_t p = partnerof(cases, c);
        return cases.isletter(c) && p != c && (c < 0x80 || p < 0x80) && !(c < 0x80 && p < 0x80);
    };
    auto mismatched = [&](char32_t c) {
        char32_t p = partnerof(cases, c);
        return cases.isletter(c) && p != c && c >= 0x80 && p >= 0x80 && utf8length(c) != utf8length(p);
    };
    if (in.source->utf8()) {
        size_t beyond = 0, beyondpartners = 0;
        bool clean = true;
        for (char32_t c : used) {
            if (c >= 0x80)
                ++beyond;
            if (crossing(c) || mismatched(c))
                clean = false;
        }
        for (char32_t p : partners) {
            // A partner that cannot pair is not counted, as it will not be declared and takes no
            // string character.
            if (p >= 0x80 && stringpairable(p, partnerof(cases, p)))
                ++beyondpartners;
        }
        // With ASCII words alone no string character is needed, so clean is not asked; a partner
        // beyond ASCII is then refused further down.
        if (beyond == 0) {
            stringchars_ = true;
        } else if (clean && beyond + beyondpartners <= static_cast<size_t>(MAXSTRINGCHARS)) {
            stringchars_ = true;
        } else {
            // Why UTF-8 will not do, for the report: the first pair string
            // characters cannot hold, else the count.
            auto shown = [](char32_t c) { return encodeutf8(ustring(1, c)); };
            for (char32_t c : used) {
                char32_t p = partnerof(cases, c);
                if (crossing(c)) {
                    codepagewhy_ = "in UTF-8 " + shown(c < 0x80 ? p : c) + " would pair with the ASCII letter " +
                                   shown(c < 0x80 ? c : p) + ", and a string character pairs only with another";
                    break;
                }
                if (mismatched(c)) {
                    codepagewhy_ = "in UTF-8 the case pair " + shown(c) + " " + shown(p) +
                                   " would be spelled with unequal numbers of bytes, which string characters "
                                   "cannot pair";
                    break;
                }
            }
            // Still empty means that no pair stood in the way, so it was the count.
            if (codepagewhy_.empty())
                codepagewhy_ = "in UTF-8 its letters beyond ASCII and their partners would need " +
                               std::to_string(beyond + beyondpartners) + " string characters, more than the " +
                               std::to_string(MAXSTRINGCHARS) + " a language may have";
            // Look for an 8-bit encoding that holds every character used, preferring the one that
            // holds the most partners too.
            Charset best;
            // Starts below 0 so that an encoding holding no partner can still win; on equal scores
            // the earlier candidate stays, so 3, 5, 5 picks the second.
            long bestscore = -1;
            for (const std::string& name : eightbitcandidates()) {
                Charset cs;
                if (!cs.openeightbit(name))
                    continue;
                if (!std::all_of(used.begin(), used.end(), [&](char32_t c) { return cs.holds(c); }))
                    continue;
                long score = 0;
                for (char32_t p : partners)
                    score += cs.holds(p);
                if (score > bestscore) {
                    bestscore = score;
                    best = cs;
                }
            }
            if (bestscore >= 0) {
                output_ = best;
                converted_ = true;
            } else if (beyond + beyondpartners <= static_cast<size_t>(MAXSTRINGCHARS)) {
                // The count fits and only some pairs do not: the used characters are all kept and
                // those pairs are given up below.
                stringchars_ = true;
            } else {
                // No plan holds every character: take the one that leaves out the fewest uses, the
                // string characters of the most used characters or the best 8-bit encoding.
                auto usesof = [&](char32_t c) {
                    auto it = in.uses.find(c);
                    return it == in.uses.end() ? 0L : it->second;
                };
                ustring beyondchars;
                for (char32_t c : used) {
                    if (c >= 0x80)
                        beyondchars.push_back(c);
                }
                std::stable_sort(beyondchars.begin(), beyondchars.end(),
                                 [&](char32_t a, char32_t b) { return usesof(a) > usesof(b); });
                std::unordered_set<char32_t> kept;
                long stringlost = 0;
                size_t slots = 0;
                for (char32_t c : beyondchars) {
                    char32_t p = partnerof(cases, c);
                    // A kept letter brings its pairable partner along for 2 slots, so the
                    // partner's own turn is free. With one slot left such a pair is lost, but a
                    // later character costing 1 still goes in.
                    size_t cost = kept.count(c) ? 0 : (p != c && stringpairable(c, p) && !kept.count(p) ? 2 : 1);
                    if (kept.count(c))
                        continue;
                    if (slots + cost <= static_cast<size_t>(MAXSTRINGCHARS)) {
                        slots += cost;
                        kept.insert(c);
                        if (cost == 2)
                            kept.insert(p);
                    } else {
                        stringlost += usesof(c);
                    }
                }
                // An 8-bit encoding must lose strictly fewer uses than the string characters do; a
                // tie stays with UTF-8.
                long bestlost = stringlost;
                for (const std::string& name : eightbitcandidates()) {
                    Charset cs;
                    if (!cs.openeightbit(name))
                        continue;
                    long lost = 0;
                    for (char32_t c : used) {
                        if (!cs.holds(c))
                            lost += usesof(c);
                    }
                    if (lost < bestlost) {
                        bestlost = lost;
                        output_ = cs;
                        converted_ = true;
                    }
                }
                if (!converted_)
                    stringchars_ = true;
                for (char32_t c : used) {
                    bool held = converted_ ? output_.holds(c) : (c < 0x80 || kept.count(c));
                    if (!held)
                        dropped_.push_back(c);
                }
                why = std::to_string(dropped_.size()) + " characters left out";
            }
        }
        if (stringchars_)
            output_.open("UTF-8");
    } else {
        output_ = *in.source;
    }

    // The characters known to the output: those used, and the partners that it can pair.
    for (char32_t c : used) {
        if (std::find(dropped_.begin(), dropped_.end(), c) == dropped_.end())
            known_.insert(c);
    }
    for (char32_t p : partners) {
        char32_t c = partnerof(cases, p);
        if (!known_.count(c))
            continue;
        // ISO-8859-1 holds ÿ but not its capital U+0178, so there ÿ stays known alone and the pair
        // is reported as lost.
        bool ok = stringchars_ ? (p < 0x80 ? c < 0x80 : stringpairable(p, c)) : output_.holds(p);
        if (ok)
            known_.insert(p);
    }
    ustring all = sorted(known_);
    // Covers the whole range below 0x10000, as holds() takes any code point below the table's size
    // from it and asks known_ for the rest.
    fastknown_.assign(0x10000, 0);
    for (char32_t c : all) {
        if (c < 0x10000)
            fastknown_[c] = 1;
    }
    std::unordered_set<char32_t> paired;
    for (char32_t c : all) {
        if (!cases.isletter(c))
            continue;
        // Each pair is met from its lower-case side only, so it is declared once.
        char32_t u = cases.upper(c);
        if (u == c || cases.lower(u) != c)
            continue;  // not a lower-case letter with a partner
        if (!known_.count(u)) {
            if (in.used.count(c)) {
                lostpairs_.push_back(
                    encodeutf8(ustring(1, c)) + "/" + encodeutf8(ustring(1, u)) + ": " +
                    (stringchars_ ? "the partners are not spelled alike" : "not in " + output_.name()));
            }
            continue;
        }
        // Both letters are known here because each is used in its own right; they can still be
        // spelled but end up in unpaired_.
        if (stringchars_ && !(c < 0x80 && u < 0x80) && !stringpairable(c, u)) {
            lostpairs_.push_back(encodeutf8(ustring(1, c)) + "/" + encodeutf8(ustring(1, u)) +
                                 ": a string character can pair only with one spelled with as many bytes");
            continue;
        }
        addpair(c, u);
        paired.insert(c);
        paired.insert(u);
    }
    std::unordered_set<char32_t> extra(in.wordchars.begin(), in.wordchars.end());
    for (char32_t c : all) {
        if (paired.count(c))
            continue;
        // The order of the tests counts: with string characters U+2019 is taken by the next test
        // and becomes a word character, while in an 8-bit encoding it reaches the apostrophe test
        // and becomes a boundary character.
        if (cases.isletter(c)) {
            unpaired_.push_back(c);
        } else if (stringchars_ && c >= 0x80) {
            others_.push_back(c);  // a string character, a word character of its own
        } else if (c == U' ') {
            continue;  // a blank inside a dictionary entry is no word character
        } else if (apostrophe(c) || (in.inside.count(c) && !extra.count(c) && !(c >= U'0' && c <= U'9'))) {
            // A hyphen seen only inside words lands here unless WORDCHARS lists it; a digit never
            // does, and an apostrophe does whatever WORDCHARS says.
            boundaries_.push_back(c);
        } else {
            others_.push_back(c);
        }
    }
    return true;
}

// The text may hold only characters that holds() accepts, as an 8-bit encode() looks up bytes
// without checking.
std::string Alphabet::spell(std::u32string_view text) const {
    return output_.encode(text);
}

std::string Alphabet::spell(char32_t c) const {
    return output_.encode(std::u32string_view(&c, 1));
}

ustring Alphabet::upper(std::u32string_view text) const {
    ustring out(text);
    for (char32_t& c : out)
        c = upper(c);
    return out;
}

ustring Alphabet::lower(std::u32string_view text) const {
    ustring out(text);
    for (char32_t& c : out)
        c = lower(c);
    return out;
}

}  // namespace tabulon::hunspell

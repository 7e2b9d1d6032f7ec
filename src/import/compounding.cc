#include "import/compounding.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>

#include "import/flagmap.h"

namespace tabulon::hunspell {

namespace {

constexpr unsigned BEGIN = 1, MIDDLE = 2, END = 4;

bool has(const std::optional<Flag>& special, const std::vector<Flag>& flags) {
    return special && hasflag(flags, *special);
}

// The places that the flags let a word stand in.
unsigned places(const SpecialFlags& sp, const std::vector<Flag>& flags) {
    unsigned out = has(sp.compoundflag, flags) ? BEGIN | MIDDLE | END : 0;
    out |= has(sp.compoundbegin, flags) ? BEGIN : 0;
    out |= has(sp.compoundmiddle, flags) ? MIDDLE : 0;
    out |= has(sp.compoundend, flags) ? END : 0;
    return out;
}

void addplaces(std::vector<Flag>& flags, unsigned where) {
    if (where & BEGIN)
        flags.push_back(compoundbeginflag);
    if (where & MIDDLE)
        flags.push_back(compoundmiddleflag);
    if (where & END)
        flags.push_back(compoundendflag);
    normalizeflags(flags);
}

// The directives of the list that the affix file holds.
std::vector<std::string> present(const AffixData& aff, std::initializer_list<const char*> directives) {
    std::vector<std::string> out;
    for (const char* d : directives) {
        if (aff.directives.count(d))
            out.push_back(d);
    }
    return out;
}

}  // namespace

bool compoundingcarried(const AffixData& aff, std::string& why) {
    const SpecialFlags& sp = aff.special;
    if (sp.compoundflag || sp.compoundbegin || sp.compoundmiddle || sp.compoundend)
        return true;
    why = sp.compoundrule.empty() ? "no compound flag"
                                  : "only COMPOUNDRULE, whose patterns tabulon's compound words do not follow";
    return false;
}

std::vector<std::string> compoundwidening(const AffixData& aff) {
    return present(aff, {"CHECKCOMPOUNDCASE", "CHECKCOMPOUNDDUP", "CHECKCOMPOUNDPATTERN", "CHECKCOMPOUNDREP",
                         "CHECKCOMPOUNDTRIPLE", "COMPOUNDFORBIDFLAG", "COMPOUNDROOT", "COMPOUNDSYLLABLE",
                         "COMPOUNDWORDMAX", "FORCEUCASE"});
}

std::vector<std::string> compoundnarrowing(const AffixData& aff) {
    return present(aff, {"COMPOUNDMORESUFFIXES", "COMPOUNDRULE", "SIMPLIFIEDTRIPLE"});
}

void addcompoundparts(const AffixModel& model, const std::vector<DicEntry>& entries, const std::vector<size_t>& starts,
                      std::vector<OutLine>& lines, CompoundStats& stats) {
    const AffixData& aff = model.affixes();
    const SpecialFlags& sp = aff.special;
    const Alphabet& abc = model.alphabet();
    std::vector<OutLine> added;
    // Per compound-only root in added: its affixed forms as lines of their own, for when the
    // root's line joins a word's line and so takes no affix flags.
    std::unordered_map<size_t, std::vector<OutLine>> spelledout;
    std::unordered_set<ustring> suffixed, prefixed;
    std::vector<ustring> entrywords;  // the words Hunspell derives from the entry
    for (size_t i = 0; i < entries.size(); ++i) {
        const DicEntry& e = entries[i];
        if (has(sp.forbidden, e.flags))
            continue;
        const unsigned root = places(sp, e.flags);
        const bool only = has(sp.onlyincompound, e.flags);
        const bool bare = !has(sp.needaffix, e.flags);
        const size_t first = i < starts.size() ? starts[i] : lines.size();
        const size_t last = i + 1 < starts.size() ? starts[i + 1] : first;
        if (only && !(root && bare))
            ++stats.onlyleft;
        if (root && bare && only) {
            ++stats.onlyroots;
            // The converter leaves such roots out; as a part the root keeps the affixes that
            // tabulon applies to it.
            OutLine line{e.word, {compoundonlyflag}};
            for (Flag f : e.flags) {
                if (model.hascarried(f))
                    line.flags.push_back(f);
            }
            addplaces(line.flags, root);
            added.push_back(std::move(line));
        }
        const size_t onlyroot = root && bare && only ? added.size() - 1 : SIZE_MAX;
        suffixed.clear();
        prefixed.clear();
        // A rule that leaves the word as it is gives its places to the root's line, which the
        // compiler joins with the form's.
        unsigned joined = 0;
        for (Flag f : e.flags) {
            if (!model.isaffix(f))
                continue;
            model.candidates(f, e.word, [&](size_t r) {
                const HunRule& rule = aff.rules[r];
                const RuleInfo& ri = model.info()[r];
                if (!bare || only || !ri.standalone || has(sp.compoundforbid, rule.cont) ||
                    !model.happlies(r, e.word) || model.happly(r, e.word) != e.word)
                    return;
                unsigned need = root | places(sp, rule.cont);
                joined |= has(sp.compoundpermit, rule.cont) ? need : rule.prefix ? need & (BEGIN | MIDDLE) : need & END;
            });
        }
        const unsigned rootline = root | joined;
        bool madewords = false;  // entrywords holds the entry's words, made when first needed
        for (Flag f : e.flags) {
            if (!model.isaffix(f))
                continue;
            model.candidates(f, e.word, [&](size_t r) {
                if (!model.happlies(r, e.word))
                    return;
                const HunRule& rule = aff.rules[r];
                const RuleInfo& ri = model.info()[r];
                const std::vector<Flag>& cont = rule.cont;
                if (has(sp.circumfix, cont) || has(sp.needaffix, cont) || has(sp.compoundforbid, cont))
                    return;
                const unsigned own = places(sp, cont);
                const bool permit = has(sp.compoundpermit, cont);
                const bool standalone = ri.standalone && !only;
                // A prefix stands before the last part, a suffix on the last, unless the
                // affix permits more.
                const unsigned need = root | own;
                unsigned where = rule.prefix ? need & (BEGIN | MIDDLE) : need & END;
                if (permit)
                    where = need;
                ustring form = model.happly(r, e.word);
                // Where tabulon's checker lets the form stand, from the root's line: a prefix on
                // a part that does not end the word, a suffix on the last.
                const unsigned fromroot = !bare ? 0 : rule.prefix ? rootline & (BEGIN | MIDDLE) : rootline & END;
                if (ri.carried() && ri.standalone && (!only || (root && bare)) && (where & ~fromroot) == 0) {
                    if (onlyroot != SIZE_MAX && where) {
                        OutLine line{form, {compoundonlyflag}};
                        addplaces(line.flags, where);
                        spelledout[onlyroot].push_back(std::move(line));
                    }
                    (rule.prefix ? prefixed : suffixed).insert(std::move(form));
                    return;
                }
                if (!where)
                    return;
                // A word by itself only where Hunspell derives it as one.
                if (!madewords) {
                    model.hunspellforms(e, entrywords);
                    madewords = true;
                }
                const bool word = standalone && std::binary_search(entrywords.begin(), entrywords.end(), form);
                OutLine line{std::move(form), {}};
                if (!word)
                    line.flags.push_back(compoundonlyflag);
                addplaces(line.flags, where);
                added.push_back(std::move(line));
            });
        }
        if (!rootline)
            continue;
        // The entry's own lines: the root where it may stand bare, its affixed forms that
        // have lines of their own where their affix lets them.
        for (size_t k = first; k < last && k < lines.size(); ++k) {
            OutLine& line = lines[k];
            unsigned where = 0;
            if (line.word == e.word && bare)
                where |= rootline;
            if (suffixed.count(line.word))
                where |= rootline & END;
            if (prefixed.count(line.word))
                where |= rootline & (BEGIN | MIDDLE);
            if (where) {
                addplaces(line.flags, where);
                ++stats.partlines;
            }
        }
    }

    // The compiler joins a word's lines of one capitalization class into one entry with the
    // flags of all, and takes a line into one that covers its class and flags: a compound-only
    // line must not make a word's line compound-only, nor give it its affixes.
    auto joins = [&](const ustring& a, const ustring& b) {
        CapClass ca = capclassof(a, abc), cb = capclassof(b, abc);
        return ca == cb && (ca != CAP_MIXED || a == b);
    };
    std::unordered_map<ustring, std::vector<size_t>> words;  // the word lines by their capitals
    std::unordered_set<ustring> onlyupper;
    for (const OutLine& line : added) {
        if (hasflag(line.flags, compoundonlyflag))
            onlyupper.insert(abc.upper(line.word));
    }
    for (const auto& [k, more] : spelledout) {
        for (const OutLine& line : more)
            onlyupper.insert(abc.upper(line.word));
    }
    for (size_t k = 0; k < lines.size() && !onlyupper.empty(); ++k) {
        ustring upper = abc.upper(lines[k].word);
        if (onlyupper.count(upper))
            words[upper].push_back(k);
    }
    std::vector<char> guard(lines.size(), 0);
    auto settle = [&](size_t k) {
        OutLine& line = added[k];
        if (!hasflag(line.flags, compoundonlyflag))
            return;
        auto it = words.find(abc.upper(line.word));
        if (it == words.end())
            return;
        const ustring* joined = nullptr;
        for (size_t w : it->second) {
            if (!joined && joins(lines[w].word, line.word))
                joined = &lines[w].word;
            guard[w] = 1;
        }
        if (!joined)
            return;
        // Spelled as the word's line, which the compiler makes of both ('Tis and 'tis alike).
        line.word = *joined;
        // The word's entry takes the places; the root's affixed forms stand on their own.
        std::vector<Flag> kept;
        for (Flag f : line.flags) {
            if (f == compoundbeginflag || f == compoundmiddleflag || f == compoundendflag)
                kept.push_back(f);
        }
        line.flags = std::move(kept);
        auto more = spelledout.find(k);
        if (more == spelledout.end())
            return;
        for (OutLine& form : more->second)
            added.push_back(std::move(form));
        spelledout.erase(more);
    };
    for (size_t k = 0; k < added.size(); ++k)
        settle(k);
    for (size_t k = 0; k < lines.size(); ++k) {
        if (guard[k]) {
            lines[k].flags.push_back(compoundguardflag);
            normalizeflags(lines[k].flags);
            ++stats.guarded;
        }
    }
    stats.partlines += static_cast<long>(added.size());
    for (OutLine& line : added) {
        stats.onlylines += hasflag(line.flags, compoundonlyflag);
        lines.push_back(std::move(line));
    }
}

bool compoundletters(const AffixData& aff, const std::vector<OutLine>& lines, unsigned char marker,
                     std::map<Flag, unsigned char>& bytes, CompoundRecord& record) {
    static const Flag roles[] = {compoundbeginflag, compoundmiddleflag, compoundendflag, compoundonlyflag,
                                 compoundguardflag};
    const SpecialFlags& sp = aff.special;
    const std::optional<Flag> own[] = {
        sp.compoundbegin ? sp.compoundbegin : sp.compoundflag, sp.compoundmiddle ? sp.compoundmiddle : sp.compoundflag,
        sp.compoundend ? sp.compoundend : sp.compoundflag, sp.onlyincompound, std::nullopt};
    const bool bytemode = aff.flagmode == FlagMode::single || aff.flagmode == FlagMode::utf8;
    std::vector<bool> used(std::size(roles), false);
    for (const OutLine& line : lines) {
        for (Flag f : line.flags) {
            for (size_t k = 0; k < std::size(roles); ++k)
                used[k] = used[k] || f == roles[k];
        }
    }
    std::vector<bool> taken(256, false);
    for (const auto& [flag, byte] : bytes)
        taken[byte] = true;
    std::vector<unsigned char> free;
    for (unsigned char b : flagbytes(marker)) {
        if (!taken[b])
            free.push_back(b);
    }
    unsigned char letter[std::size(roles)] = {};
    auto take = [&](size_t k, unsigned char b) {
        letter[k] = b;
        bytes[roles[k]] = b;
        free.erase(std::find(free.begin(), free.end(), b));
    };
    // A reader of the files sees the Hunspell letters where they are free.
    for (size_t k = 0; k < std::size(roles); ++k) {
        if (used[k] && bytemode && own[k] && *own[k] < 128 &&
            std::find(free.begin(), free.end(), static_cast<unsigned char>(*own[k])) != free.end())
            take(k, static_cast<unsigned char>(*own[k]));
    }
    for (size_t k = 0; k < std::size(roles); ++k) {
        if (!used[k] || letter[k] != 0)
            continue;
        if (free.empty())
            return false;
        take(k, free.front());
    }
    record.begin = letter[0];
    record.middle = letter[1];
    record.end = letter[2];
    record.only = letter[3];
    record.keep = letter[4];
    record.minpart = std::max(1, aff.compoundmin);
    return true;
}

}  // namespace tabulon::hunspell

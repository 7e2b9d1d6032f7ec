#include "import/sameword.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_map>

#include "import/formindex.h"

namespace tabulon::hunspell {

namespace {

// The indexes of the lines of each word that more than one line holds.
std::vector<std::vector<size_t>> samewordgroups(const std::vector<OutLine>& lines) {
    std::unordered_map<std::u32string_view, std::pair<size_t, size_t>> seen;  // first line, group or SIZE_MAX
    seen.reserve(lines.size());
    std::vector<std::vector<size_t>> groups;
    for (size_t i = 0; i < lines.size(); ++i) {
        auto [it, fresh] = seen.emplace(lines[i].word, std::make_pair(i, SIZE_MAX));
        if (fresh)
            continue;
        if (it->second.second == SIZE_MAX) {
            it->second.second = groups.size();
            groups.push_back({it->second.first});
        }
        groups[it->second.second].push_back(i);
    }
    return groups;
}

// Appends each word once, as a line without flags, in the order first met: the lines are
// sorted when written, and a hash index finds the repeats for a fraction of a sort's work.
void appendunique(std::vector<ustring>& words, std::vector<OutLine>& lines) {
    FormIndex index;
    index.build(words);
    std::vector<char> first(words.size());
    for (size_t k = 0; k < words.size(); ++k)
        first[k] = index.find(words[k]) == k;
    lines.reserve(lines.size() + words.size());
    for (size_t k = 0; k < words.size(); ++k) {
        if (first[k])
            lines.push_back({std::move(words[k]), {}});
    }
}

std::vector<Flag> joined(std::vector<Flag> a, const std::vector<Flag>& b) {
    a.insert(a.end(), b.begin(), b.end());
    normalizeflags(a);
    return a;
}

}  // namespace

SameWordStats separatesameword(const AffixModel& model, std::vector<OutLine>& lines, size_t maxlines,
                               const Progress& progress) {
    // Joined flags derive the forms of each flag alone and the cross products of a combining
    // prefix with a combining suffix: only a pair that no line holds both of can add words.
    SameWordStats stats;
    const size_t before = lines.size();
    std::vector<ustring> added;
    FormList spilledforms;
    // The forms come with repeats; they are dropped whenever the count would pass the limit, so
    // memory stays near the limit too, and the lines change only once the whole pass fits.
    size_t checkat = maxlines;
    auto dropsrepeats = [&] {
        std::vector<OutLine> once;
        appendunique(added, once);
        added.clear();
        for (OutLine& line : once)
            added.push_back(std::move(line.word));
    };
    std::vector<std::pair<std::vector<size_t>, std::vector<Flag>>> changed;
    auto combining = [&](Flag f, bool pre) { return model.isaffix(f) && model.prefix(f) == pre && model.cross(f); };
    const std::vector<std::vector<size_t>> groups = samewordgroups(lines);
    for (size_t done = 0; done < groups.size(); ++done) {
        const std::vector<size_t>& g = groups[done];
        if (progress && done % 1024 == 0)
            progress(done, groups.size());
        const ustring& word = lines[g[0]].word;
        std::vector<Flag> all;
        for (size_t i : g)
            all = joined(all, lines[i].flags);
        if (std::any_of(g.begin(), g.end(), [&](size_t i) { return lines[i].flags.size() == all.size(); }))
            continue;
        std::set<std::pair<Flag, Flag>> held, missing;
        for (size_t i : g) {
            for (Flag p : lines[i].flags) {
                if (!combining(p, true))
                    continue;
                for (Flag sf : lines[i].flags) {
                    if (combining(sf, false))
                        held.emplace(p, sf);
                }
            }
        }
        for (Flag p : all) {
            if (!combining(p, true))
                continue;
            for (Flag sf : all) {
                if (combining(sf, false) && !held.count({p, sf}))
                    missing.emplace(p, sf);
            }
        }
        if (missing.empty())
            continue;
        // A pair whose prefix and suffix both apply to the word makes cross forms; they could only
        // by chance be words that the lines derive apart.
        std::set<Flag> applying;
        for (Flag f : all) {
            if (model.tabulonflagapplies(word, f))
                applying.insert(f);
        }
        std::set<std::pair<Flag, Flag>> bad;
        for (const auto& pair : missing) {
            if (applying.count(pair.first) && applying.count(pair.second))
                bad.insert(pair);
        }
        if (bad.empty())
            continue;
        // The line with the most flags keeps them; each other line's join unless they make a bad
        // pair, else its forms become lines.
        std::vector<size_t> order(g);
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return lines[a].flags.size() > lines[b].flags.size(); });
        std::vector<Flag> kept = lines[order[0]].flags;
        std::vector<size_t> spilled;
        for (size_t k = 1; k < order.size(); ++k) {
            std::vector<Flag> both = joined(kept, lines[order[k]].flags);
            bool clash = std::any_of(bad.begin(), bad.end(), [&](const auto& pair) {
                return hasflag(both, pair.first) && hasflag(both, pair.second);
            });
            if (clash) {
                spilled.push_back(order[k]);
            } else {
                kept = std::move(both);
            }
        }
        for (size_t i : spilled) {
            model.tabulonforms(word, lines[i].flags, spilledforms);
            for (const ustring& w : spilledforms) {
                if (w != word)
                    added.push_back(w);
            }
        }
        if (added.size() > checkat) {
            dropsrepeats();
            if (added.size() > maxlines) {
                stats.overlimit = true;
                return stats;
            }
            checkat = added.size() + maxlines;
        }
        changed.emplace_back(g, std::move(kept));
        ++stats.words;
    }
    dropsrepeats();
    if (added.size() > maxlines) {
        stats.overlimit = true;
        return stats;
    }
    for (auto& [group, flags] : changed) {
        for (size_t i : group)
            lines[i].flags = flags;
    }
    appendunique(added, lines);
    stats.lines = static_cast<long>(lines.size() - before);
    return stats;
}

}  // namespace tabulon::hunspell

#include "import/flagfit.h"

#include <algorithm>
#include <tuple>

namespace tabulon::hunspell {

namespace {

// Flags that stand on exactly the same lines can share a byte: every line with one has all, so
// their rules under one flag letter derive the same forms. A flag's prefix and suffix classes
// always share when they can, as in Hunspell; others of one kind and one cross product setting
// only when all asks for it. Gives each such flag the flag whose byte it takes.
std::map<Flag, Flag> shareflags(const AffixModel& model, const std::vector<OutLine>& lines,
                                const std::vector<Flag>& used, bool all) {
    std::map<Flag, std::vector<size_t>> where;
    for (size_t i = 0; i < lines.size(); ++i) {
        for (Flag f : lines[i].flags)
            where[f].push_back(i);
    }
    std::map<Flag, Flag> sharing;
    for (Flag f : used) {
        if ((f & prefixbit) && where.count(original(f)) && where[f] == where[original(f)])
            sharing[f] = original(f);
    }
    if (!all)
        return sharing;
    std::map<std::tuple<bool, bool, std::vector<size_t>>, Flag> first;
    for (Flag f : used) {
        if (sharing.count(f))
            continue;
        auto key = std::make_tuple(model.prefix(f), model.cross(f), where[f]);
        auto [it, fresh] = first.emplace(std::move(key), f);
        if (!fresh)
            sharing[f] = it->second;
    }
    return sharing;
}

}  // namespace

FlagUse measureflags(const std::vector<OutLine>& lines, const std::vector<size_t>& starts) {
    FlagUse use;
    std::vector<Flag> seen;
    for (size_t e = 0; e + 1 < starts.size(); ++e) {
        seen.clear();
        for (size_t i = starts[e]; i < starts[e + 1]; ++i) {
            for (Flag f : lines[i].flags) {
                ++use.lines[f];
                seen.push_back(f);
            }
        }
        std::sort(seen.begin(), seen.end());
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
        for (Flag f : seen)
            ++use.entries[f];
    }
    for (const auto& [flag, n] : use.lines)
        use.used.push_back(flag);
    std::stable_sort(use.used.begin(), use.used.end(),
                     [&](Flag a, Flag b) { return use.lines.at(a) > use.lines.at(b); });
    return use;
}

FlagFit fitflags(const AffixModel& model, const std::vector<OutLine>& lines, const FlagUse& use, unsigned char marker) {
    FlagFit fit;
    fit.room = flagbytes(marker).size();
    std::map<Flag, Flag> sharing = shareflags(model, lines, use.used, false);  // a flag that shares the byte of another
    if (use.used.size() - sharing.size() > fit.room)
        sharing = shareflags(model, lines, use.used, true);
    std::vector<Flag> own;
    std::map<Flag, size_t> group;
    for (Flag f : use.used) {
        if (sharing.count(f))
            continue;
        group[f] = own.size();
        own.push_back(f);
        fit.groups.push_back({{f}, use.entries.at(f), use.lines.at(f)});
    }
    for (const auto& [f, to] : sharing)
        fit.groups[group[to]].flags.push_back(f);
    fit.own = own.size();
    if (!mapflags(own, model.affixes().flagmode, marker, fit.bytes)) {
        fit.bytes.clear();
        return fit;
    }
    for (const auto& [f, to] : sharing)
        fit.bytes[f] = fit.bytes[to];
    fit.fits = true;
    return fit;
}

}  // namespace tabulon::hunspell

/*
 * Repeats rounds of counting, fitting and flattening until the flags of the converted lines fit
 * their bytes. Each round picks the rarest groups, flattens them in the model, converts again only
 * the entries that carry them and splices the new lines into the conversion. Flags whose
 * flattening makes an entry fail are put back and blocked, which leaves fewer groups to choose
 * from in the next round. The model and the conversion are changed in place, also when the result
 * is false.
 */
#include "import/flatten.h"

#include <algorithm>
#include <map>
#include <set>

#include "import/dictwriter.h"

namespace tabulon::hunspell {

namespace {

// The flags of each entry whose lines carry some of the sorted flags.
std::map<size_t, std::vector<Flag>> entriescarrying(const Conversion& conv, const std::vector<Flag>& flags) {
    // Keyed by entry number, so a walk over the map visits the entries in ascending order.
    std::map<size_t, std::vector<Flag>> out;
    // Written as e + 1 < size so that an empty starts gives no entries instead of wrapping around.
    for (size_t e = 0; e + 1 < conv.starts.size(); ++e) {
        for (size_t i = conv.starts[e]; i < conv.starts[e + 1]; ++i) {
            for (Flag f : conv.lines[i].flags) {
                if (hasflag(flags, f))
                    out[e].push_back(f);
            }
        }
    }
    for (auto& [e, fs] : out)
        normalizeflags(fs);
    return out;
}

std::string toomany(const FlattenFacts& fl, size_t room) {
    return "too many flags: the dictionary lines use " + std::to_string(fl.used) + " affix flags" +
           (fl.own < fl.used ? " (" + std::to_string(fl.own) + " after sharing)" : std::string()) + ", " +
           std::to_string(room) + " fit";
}

}  // namespace

bool fitbyflattening(AffixModel& model, const std::vector<DicEntry>& entries, const Alphabet& abc, size_t maxlines,
                     Conversion& conv, FittedFlags& out, std::string& error, const Progress& progress) {
    FlattenFacts& facts = out.flattened;
    const long firstlines = static_cast<long>(conv.lines.size());
    std::vector<Flag> flattened;                  // in the order flattened
    std::map<Flag, long> uses;                    // entries that used each when it was flattened
    std::map<Flag, std::vector<size_t>> touches;  // and which
    std::set<Flag> blocked;
    std::string blockedwhy;
    for (bool first = true;; first = false) {
        out.use = measureflags(conv.lines, conv.starts);
        out.marker = chooseflagmarker(conv.lines, abc);
        out.fit = fitflags(model, conv.lines, out.use, out.marker);
        // The facts describe the lines as they came in, so later rounds, which count lines already
        // changed, must not overwrite them.
        if (first) {
            facts.used = out.use.used.size();
            facts.own = out.fit.own;
        }
        if (out.fit.fits)
            break;
        // A group with a flag that cannot be flattened keeps its byte.
        std::vector<FlagGroup> open;
        for (const FlagGroup& g : out.fit.groups) {
            if (std::none_of(g.flags.begin(), g.flags.end(), [&](Flag f) { return blocked.count(f) != 0; }))
                open.push_back(g);
        }
        size_t kept = out.fit.groups.size() - open.size();
        // Each blocked group still needs a byte, so past this point no choice of open groups can
        // help. The check also keeps room - kept below from wrapping.
        if (kept > out.fit.room) {
            error = toomany(facts, out.fit.room) + "; flattening cannot free enough bytes, as " +
                    std::to_string(blocked.size()) +
                    (blocked.size() == 1 ? " flag cannot be flattened" : " flags cannot be flattened") +
                    ": written out, " + blockedwhy;
            return false;
        }
        std::vector<Flag> now;
        // With 130 groups, room for 120 and 4 groups kept, 126 open groups compete for 116 bytes
        // and 10 are flattened. A group goes as a whole, since its byte is free only once no flag
        // uses it.
        for (size_t g : chooseflatten(open, out.fit.room - kept))
            now.insert(now.end(), open[g].flags.begin(), open[g].flags.end());
        // entriescarrying looks flags up with hasflag, which needs them sorted.
        normalizeflags(now);
        std::map<size_t, std::vector<Flag>> carriers = entriescarrying(conv, now);
        // Only the entries whose lines carry a flattened flag change: the lines of the others derive
        // what they did, as no rule of those flags is on them.
        const AffixModel before = model;
        for (Flag f : now) {
            model.flatten(f);
            flattened.push_back(f);
            // Taken from this round's count, before the lines that carry the flag are replaced.
            uses[f] = out.use.entries.at(f);
        }
        std::vector<size_t> which;
        for (const auto& [e, fs] : carriers) {
            which.push_back(e);
            for (Flag f : fs)
                touches[f].push_back(e);
        }
        // An entry that would derive too many words keeps the flags it had; the others stay flattened.
        Conversion part;
        ConversionFault fault;
        // Each failure starts the whole list over, because flags put back for one entry change
        // what the others derive too. A failure at an entry that is no longer among the carriers
        // has no flags left to put back, so it ends the import.
        while (!convertsome(model, entries, which, part, fault, progress)) {
            auto culprits = carriers.find(fault.entry);
            if (culprits == carriers.end()) {
                error = toomany(facts, out.fit.room) + ", and flattening the " + std::to_string(flattened.size()) +
                        " rarest by expansion fails: " + fault.why;
                return false;
            }
            for (Flag f : culprits->second) {
                model.unflatten(f);
                blocked.insert(f);
                flattened.erase(std::find(flattened.begin(), flattened.end(), f));
            }
            blockedwhy = fault.why;
            carriers.erase(culprits);
        }
        // Converting the same entries with the model from before this round gives their former
        // share of the totals, which is taken off before the new share is added. Entries whose
        // flags were put back are in both conversions.
        Conversion old;
        convertsome(before, entries, which, old, fault);
        addstats(conv.stats, old.stats, -1);
        addstats(conv.stats, part.stats, 1);
        // Hands part over, so its stats have to be read before this.
        splice(conv, which, std::move(part));
        // convertsome is not given the limit, so the whole conversion is measured after each
        // splice.
        if (conv.lines.size() > maxlines) {
            error = toomany(facts, out.fit.room) + ", and flattening the " + std::to_string(flattened.size()) +
                    " rarest by expansion fails: " + linelimit(maxlines);
            return false;
        }
    }
    // A set, because one entry can carry several flattened flags: flags on entries 3, 7 and 7, 9
    // touch three entries, not four. Walking flattened leaves out the flags that were put back,
    // which uses and touches still hold.
    std::set<size_t> touched;
    for (Flag f : flattened) {
        facts.flags.emplace_back(f, uses[f]);
        touched.insert(touches[f].begin(), touches[f].end());
    }
    facts.entries = static_cast<long>(touched.size());
    facts.addedlines = static_cast<long>(conv.lines.size()) - firstlines;
    facts.blocked = blocked.size();
    facts.blockedwhy = blockedwhy;
    return true;
}

}  // namespace tabulon::hunspell

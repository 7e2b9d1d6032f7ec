/*
 * Runs entries through one Converter per call, gathering their lines in a single vector and noting
 * in starts where each entry's lines end. That layout lets convertsome redo chosen entries and
 * splice exchange their lines, while addstats adds or takes back the counts separately. When a
 * conversion fails, out keeps the lines made so far, but its stats are not updated.
 */
#include "import/conversion.h"

#include <utility>

namespace tabulon::hunspell {

std::string linelimit(size_t maxlines) {
    return "the forms that need lines of their own (continuation classes, rules tabulon cannot hold) pass " +
           std::to_string(maxlines) + " lines";
}

bool convertall(const AffixModel& model, const std::vector<DicEntry>& entries, size_t maxlines, Conversion& out,
                ConversionFault& fault, const Progress& progress) {
    Converter converter(model);
    out.lines.clear();
    out.lines.reserve(entries.size() + entries.size() / 4);
    out.starts.assign(1, 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (progress && i % 1024 == 0)
            progress(i, entries.size());
        converter.convert(entries[i], out.lines);
        // An entry without lines repeats the offset: entries giving 2, 0 and 1 lines make starts
        // 0, 2, 2, 3.
        out.starts.push_back(out.lines.size());
        if (converter.stats().toomanyforms) {
            fault = {"an entry derives more than " + std::to_string(maxforms) + " words (" +
                         encodeutf8(entries[i].word) + ")",
                     true, i};
            return false;
        }
        // Tested after the entry's lines are appended, so exactly maxlines lines pass, and on
        // failure out.lines already exceeds the limit.
        if (out.lines.size() > maxlines) {
            fault = {linelimit(maxlines), false, i};
            return false;
        }
    }
    out.stats = converter.stats();
    return true;
}

bool convertsome(const AffixModel& model, const std::vector<DicEntry>& entries, const std::vector<size_t>& which,
                 Conversion& out, ConversionFault& fault, const Progress& progress) {
    Converter converter(model);
    out.lines.clear();
    out.starts.assign(1, 0);
    for (size_t e : which) {
        // starts holds one item more than the entries done, so a remainder of 1 means that 0,
        // 1024, 2048 and so on are done.
        if (progress && out.starts.size() % 1024 == 1)
            progress(out.starts.size() - 1, which.size());
        converter.convert(entries[e], out.lines);
        out.starts.push_back(out.lines.size());
        if (converter.stats().toomanyforms) {
            fault = {"an entry derives more than " + std::to_string(maxforms) + " words (" +
                         encodeutf8(entries[e].word) + ")",
                     true, e};
            return false;
        }
    }
    out.stats = converter.stats();
    return true;
}

void splice(Conversion& conv, const std::vector<size_t>& which, Conversion&& part) {
    std::vector<OutLine> lines;
    lines.reserve(conv.lines.size() + part.lines.size());
    std::vector<size_t> starts(1, 0);
    size_t k = 0;
    for (size_t e = 0; e + 1 < conv.starts.size(); ++e) {
        // k moves on only at a match, so a repeated or descending index in which would hold it
        // back, and later entries would keep their old lines.
        bool replaced = k < which.size() && which[k] == e;
        std::vector<OutLine>& from = replaced ? part.lines : conv.lines;
        size_t begin = replaced ? part.starts[k] : conv.starts[e],
               end = replaced ? part.starts[k + 1] : conv.starts[e + 1];
        for (size_t i = begin; i < end; ++i)
            lines.push_back(std::move(from[i]));
        // Offsets are counted anew because a replacement may be longer or shorter: starts 0, 2, 3
        // with entry 1 replaced by four lines becomes 0, 2, 6.
        starts.push_back(lines.size());
        k += replaced;
    }
    conv.lines = std::move(lines);
    conv.starts = std::move(starts);
}

void addstats(ConvertStats& to, const ConvertStats& from, long sign) {
    // A counter missing from this list is not summed, so a new count in ConvertStats needs its
    // pair here.
    const std::pair<long*, long> fields[] = {{&to.entries, from.entries},
                                             {&to.forbidden, from.forbidden},
                                             {&to.onlyincompound, from.onlyincompound},
                                             {&to.nowords, from.nowords},
                                             {&to.rootlines, from.rootlines},
                                             {&to.quick, from.quick},
                                             {&to.derivedlines, from.derivedlines},
                                             {&to.expandedlines, from.expandedlines},
                                             {&to.expandedentries, from.expandedentries},
                                             {&to.keepcase, from.keepcase},
                                             {&to.nosuggest, from.nosuggest},
                                             {&to.compound, from.compound},
                                             {&to.compoundrule, from.compoundrule},
                                             {&to.substandard, from.substandard},
                                             {&to.warn, from.warn},
                                             {&to.forceucase, from.forceucase},
                                             {&to.unknownflags, from.unknownflags}};
    for (const auto& [field, other] : fields)
        *field += sign * other;
    for (const auto& [flag, n] : from.flagsexpanded) {
        // A flag whose count comes back to 0 loses its key, so adding 3 and then taking 3 away
        // leaves the map without it.
        if ((to.flagsexpanded[flag] += sign * n) == 0)
            to.flagsexpanded.erase(flag);
    }
    // Once set, this stays set, also when sign is -1.
    to.toomanyforms = to.toomanyforms || from.toomanyforms;
}

}  // namespace tabulon::hunspell

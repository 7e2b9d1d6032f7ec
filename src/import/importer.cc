#include "import/importer.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "base/digest.h"
#include "config.h"
#include "import/affreader.h"
#include "import/affwriter.h"
#include "import/alphabet.h"
#include "import/compounding.h"
#include "import/conversion.h"
#include "import/converter.h"
#include "import/dicreader.h"
#include "import/dictwriter.h"
#include "import/flatten.h"
#include "import/inputkind.h"
#include "import/report.h"
#include "import/sameword.h"

namespace tabulon::hunspell {

namespace {

bool turkiclang(const std::string& lang) {
    return lang.rfind("tr", 0) == 0 || lang.rfind("az", 0) == 0 || lang.rfind("crh", 0) == 0;
}

// The characters of every word and affix string, and the non-letters seen only inside words.
void collectchars(const AffixData& aff, const std::vector<DicEntry>& entries, const CaseMap& cases, AlphabetInput& in) {
    std::unordered_set<char32_t> edge;
    auto word = [&](const ustring& w) {
        for (size_t i = 0; i < w.size(); ++i) {
            char32_t c = w[i];
            in.used.insert(c);
            if (!cases.isletter(c) && (i == 0 || i + 1 == w.size()))
                edge.insert(c);
        }
    };
    for (const DicEntry& e : entries) {
        word(e.word);
        ustring seen = e.word;
        std::sort(seen.begin(), seen.end());
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
        for (char32_t c : seen)
            ++in.uses[c];
    }
    for (const HunRule& r : aff.rules) {
        for (char32_t c : r.add) {
            in.used.insert(c);
            ++in.uses[c];
        }
        for (char32_t c : r.strip)
            in.used.insert(c);
        if (!r.add.empty() && !cases.isletter(r.prefix ? r.add.front() : r.add.back()))
            edge.insert(r.prefix ? r.add.front() : r.add.back());
    }
    // WORDCHARS are word characters whether or not a word holds them.
    for (char32_t c : aff.wordchars) {
        if (c != U' ')
            in.used.insert(c);
    }
    // The ASCII letters are always letters of the language, whether or not a word holds them.
    for (char32_t c = U'a'; c <= U'z'; ++c) {
        in.used.insert(c);
        in.used.insert(c - 32);
    }
    for (char32_t c : in.used) {
        if (!cases.isletter(c) && !edge.count(c))
            in.inside.insert(c);
    }
}

// The forbidden words that tabulon accepts anyway as a capitalization of a line's word: every
// word in capitals, and a word in lower case with an initial capital too. Counts them, with
// up to three examples.
long forbiddencapitals(const std::unordered_set<ustring>& forbidden, const std::vector<OutLine>& lines,
                       const Alphabet& abc, std::string& examples) {
    if (forbidden.empty())
        return 0;
    // Per forbidden word in capitals: whether a line has it in any case, and whether in lower case.
    std::unordered_map<ustring, std::pair<bool, bool>> capitals;
    // Only a line as long as some forbidden word can be one in another case: the others are
    // passed over without spelling them in capitals.
    std::vector<char> length;
    for (const ustring& w : forbidden) {
        capitals.emplace(abc.upper(w), std::pair{false, false});
        if (length.size() <= w.size())
            length.resize(w.size() + 1, 0);
        length[w.size()] = 1;
    }
    for (const OutLine& line : lines) {
        if (line.word.size() >= length.size() || !length[line.word.size()])
            continue;
        auto it = capitals.find(abc.upper(line.word));
        if (it == capitals.end())
            continue;
        it->second.first = true;
        it->second.second |= capclassof(line.word, abc) == CAP_ANY;
    }
    std::vector<ustring> found;
    for (const ustring& w : forbidden) {
        auto [anycase, inlower] = capitals.at(abc.upper(w));
        CapClass cls = capclassof(w, abc);
        if ((cls == CAP_ALL && anycase) || (cls == CAP_INITIAL && inlower))
            found.push_back(w);
    }
    std::sort(found.begin(), found.end());
    for (size_t i = 0; i < found.size() && i < 3; ++i)
        examples += (i ? ", " : "") + abc.spell(found[i]);
    return static_cast<long>(found.size());
}

}  // namespace

namespace {

void sortunique(std::vector<std::string>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// The entries' words, for ImportForms.
void collectforms(const AffixModel& model, const Alphabet& abc, const std::vector<DicEntry>& entries,
                  ImportForms& forms) {
    std::vector<ustring> words;
    for (const DicEntry& e : entries) {
        model.hunspellforms(e, words);
        for (const ustring& w : words) {
            if (std::all_of(w.begin(), w.end(), [&](char32_t c) { return abc.holds(c); }))
                forms.hunspell.push_back(abc.spell(w));
        }
    }
    sortunique(forms.hunspell);
}

// Why the dictionary's lines were left out, as " (N lines: ...; line 2: ...)", or
// " (the dictionary holds no line)".
std::string droppedlines(const DicStats& dic, const DictStats& dict) {
    std::vector<std::pair<long, const char*>> why = {
        {dic.blank, "blank"},
        {dic.noword, "without a word"},
        {dic.badencoding, "not valid in the affix file's encoding"},
        {dic.badflags, "with flags that cannot be read"},
        {dic.nul, "with a NUL byte"},
        {dict.toolong, "with words longer than 99 bytes"},
        {dict.unspellable, "with characters the output cannot hold"},
    };
    std::string out;
    for (const auto& [n, what] : why) {
        if (n > 0)
            out += (out.empty() ? "" : ", ") + std::to_string(n) + " " + what;
    }
    if (dic.lines == 0)
        return " (the dictionary holds no line)";
    if (out.empty())
        return " (" + std::to_string(dic.lines) + (dic.lines == 1 ? " line)" : " lines)");
    for (const std::string& example : dic.examples)
        out += "; " + example;
    return " (" + std::to_string(dic.lines) + (dic.lines == 1 ? " line: " : " lines: ") + out + ")";
}

}  // namespace

ImportResult importhunspell(const std::string& afftext, const std::string& dictext, const ImportNames& names,
                            ImportForms* forms, const ImportLimits& limits, const StageProgress& progress) {
    ImportResult result;
    // Each stage that takes time on a large dictionary tells its name with its count.
    auto stage = [&progress](const char* name) -> Progress {
        if (!progress)
            return {};
        return [&progress, name](size_t done, size_t total) { progress(name, done, total); };
    };
    result.error = wronginputs(afftext, dictext, &result.affixfault);
    if (!result.error.empty())
        return result;
    AffixData aff;
    if (!readaffixfile(afftext, aff, result.error)) {
        result.affixfault = true;
        return result;
    }
    std::vector<DicEntry> entries;
    DicStats dicstats;
    readdictionary(dictext, aff, entries, dicstats);

    CaseMap cases;
    cases.setturkic(turkiclang(aff.lang));
    AlphabetInput in;
    in.wordchars = aff.wordchars;
    in.source = &aff.charset;
    collectchars(aff, entries, cases, in);
    Alphabet abc;
    std::string why;
    if (!abc.plan(in, cases, why)) {
        result.error = "cannot be carried: " + why;
        return result;
    }

    std::unordered_set<ustring> forbidden;
    if (aff.special.forbidden) {
        for (const DicEntry& e : entries) {
            if (hasflag(e.flags, *aff.special.forbidden))
                forbidden.insert(e.word);
        }
    }
    AffixModel model(aff, abc, forbidden);
    model.limitaffixlength(MAXAFFIXLEN);

    // Continuation classes can multiply the lines; past this many the import gives up.
    const size_t maxlines = limits.maxlines ? limits.maxlines : std::max<size_t>(1500000, 12 * entries.size());
    // A large dictionary whose evenly spread sample of 2000 entries already needs more lines an
    // entry than the limit allows is given up before the whole work.
    if (entries.size() >= 20000) {
        Converter probe(model);
        std::vector<OutLine> scratch;
        const size_t samples = 2000, stride = entries.size() / samples;
        const double ratio = static_cast<double>(maxlines) / static_cast<double>(entries.size());
        size_t probed = 0;
        bool over = false;
        for (size_t k = 0; k < samples && !probe.stats().toomanyforms; ++k, ++probed) {
            probe.convert(entries[k * stride], scratch);
            if (static_cast<double>(scratch.size()) > ratio * samples) {
                over = true;  // the whole sample can only end above the limit
                ++probed;
                break;
            }
        }
        double estimate =
            static_cast<double>(scratch.size()) * static_cast<double>(entries.size()) / static_cast<double>(probed);
        if (!probe.stats().toomanyforms && (over || estimate > static_cast<double>(maxlines))) {
            result.error =
                "cannot be carried: the forms that need lines of their own (continuation classes, rules tabulon "
                "cannot hold) would pass " +
                std::to_string(maxlines) + " lines (" +
                (over ? std::string("more than ") + std::to_string(static_cast<long>(ratio * samples)) + " lines for "
                      : "about " + std::to_string(static_cast<long>(estimate)) + " lines, from ") +
                std::to_string(samples) + " entries spread over the dictionary)";
            return result;
        }
    }
    Conversion conv;
    ConversionFault fault;
    if (!convertall(model, entries, maxlines, conv, fault, stage("entries"))) {
        result.error = "cannot be carried: " + fault.why;
        return result;
    }

    ImportFacts facts;
    facts.compoundwords = compoundingcarried(aff, facts.compoundwhy);

    // The flags that lines carry, most used first, get bytes; when more are used than fit, the
    // rarest are flattened.
    FittedFlags fitted;
    if (!fitbyflattening(model, entries, abc, maxlines, conv, fitted, result.error, stage("flattening"))) {
        result.affixfault = true;
        return result;
    }
    std::vector<OutLine>& lines = conv.lines;
    const std::map<Flag, unsigned char>& bytes = fitted.fit.bytes;
    const unsigned char marker = fitted.marker;
    // Keeping one word's lines apart only takes flags off lines and adds lines without flags, so
    // the flags still fit.
    const size_t unordered = lines.size();  // where separatesameword's lines begin
    facts.sameword = separatesameword(model, lines, maxlines, stage("lines of one word"));
    if (facts.sameword.overlimit) {
        result.error =
            "cannot be carried: keeping apart the flags of one word's lines, which the compiler would join "
            "into cross products no line derives, writes more than " +
            std::to_string(maxlines) + " forms as lines of their own";
        return result;
    }
    facts.forbiddencaps = forbiddencapitals(forbidden, lines, abc, facts.forbiddencapsexamples);
    std::map<Flag, long> flaglines;
    for (const OutLine& line : lines) {
        for (Flag f : line.flags)
            ++flaglines[f];
    }

    facts.affpath = names.affpath;
    facts.afftext = afftext;
    facts.dicpath = names.dicpath;
    facts.outaff = names.outaff;
    facts.outdict = names.outdict;
    facts.aff = &aff;
    facts.abc = &abc;
    facts.model = &model;
    facts.dic = dicstats;
    facts.conv = conv.stats;
    facts.flattened = fitted.flattened;
    facts.flagbytes = bytes;
    facts.flaglines = flaglines;
    facts.flagmarker = marker;
    // Compounding adds flags of its own after the affix flags have their bytes.
    std::map<Flag, unsigned char> linebytes = bytes;
    CompoundRecord record;
    if (facts.compoundwords) {
        addcompoundparts(model, entries, conv.starts, lines, facts.compound);
        if (!compoundletters(aff, lines, marker, linebytes, record)) {
            facts.compoundwords = false;
            facts.compoundwhy = "the affix flags leave no flag letter free for it";
            linebytes = bytes;
        }
        facts.compoundwidening = compoundwidening(aff);
        facts.compoundnarrowing = compoundnarrowing(aff);
        facts.compoundmin = record.minpart;
    }
    result.dictionary = writedictionary(lines, abc, linebytes, marker, facts.dict, unordered, stage("dictionary lines"));
    if (result.dictionary.empty()) {
        result.error = "no entry is left to import" + droppedlines(dicstats, facts.dict);
        return result;
    }

    AffixFileSettings settings;
    settings.flagmarker = marker;
    settings.compoundwords = facts.compoundwords;
    settings.flagbytes = bytes;
    if (!abc.stringchars() && !abc.output().utf8())
        settings.encoding = abc.output().name();
    if (facts.compoundwords)
        settings.compoundrecord = compoundrecordtext(record);
    settings.ownbreaks = aff.ownbreaks;
    for (const ustring& b : aff.breaks) {
        // A pattern the output cannot spell matches no text it reads.
        if (std::all_of(b.begin(), b.end(), [&](char32_t c) { return abc.output().holds(c); })) {
            settings.breaks.push_back(abc.output().encode(b));
            facts.breaks.push_back(b);
        }
    }
    settings.comments.push_back("Imported from the Hunspell files " + names.affpath + " and " + names.dicpath +
                                " by tabulon-util import-hunspell.");
    settings.comments.push_back(std::string("Encoding: ") + abc.output().name() +
                                (abc.converted() ? " (converted from " + aff.charset.name() + ")" : "") +
                                (abc.stringchars() ? ", letters beyond ASCII as string characters" : ""));
    settings.comments.push_back("Each flag definition names the Hunspell flag it comes from.");
    // The two files of one import name each other, so that lint can tell an affix
    // file beside a dictionary it was not written with.
    settings.comments.push_back(std::string(PAIRCOMMENT.substr(2)) + digesttext(result.dictionary) +
                                " (of the dictionary written with this file)");
    result.affixfile = writeaffixfile(abc, model, settings, &facts.affixwrite);
    result.report = formatreport(facts);
    if (forms)
        collectforms(model, abc, entries, *forms);
    result.lossy = dicstats.nul > 0;
    result.ok = true;
    return result;
}

}  // namespace tabulon::hunspell

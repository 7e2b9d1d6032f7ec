/*
 * Turns the facts gathered during an import into the text of its report. formatreport builds one
 * string from top to bottom: what was carried over, what was not, what was not used, and a table
 * of the flags. Most counts come ready in the facts; it works out only a few, such as how many
 * rules were carried and why the others were not. The helpers above it make phrases out of counts,
 * and the sets of directives decide under which heading a directive is listed and which ones are
 * reported as unknown.
 */
#include "import/report.h"

#include <algorithm>
#include <set>

#include "config.h"
#include "import/flagmap.h"
#include "import/textfile.h"

namespace tabulon::hunspell {

namespace {

// The directives that the import reads and carries, or turns into something it carries.
const std::set<std::string> carried = {
    "SET",       "FLAG",       "AF",        "PFX",           "SFX",       "WORDCHARS",       "IGNORE",
    "NEEDAFFIX", "PSEUDOROOT", "CIRCUMFIX", "FORBIDDENWORD", "FULLSTRIP", "COMPLEXPREFIXES", "LANG"};
// Listed under "Not used", with the number of lines each directive has in the affix file.
const std::set<std::string> suggestion = {"TRY",          "REP",         "MAP",          "KEY",        "PHONE",
                                          "MAXNGRAMSUGS", "NOSPLITSUGS", "SUGSWITHDOTS", "MAXCPDSUGS", "MAXDIFF",
                                          "ONLYMAXDIFF",  "NOSUGGEST",   "FORBIDWARN",   "WARN"};
const std::set<std::string> conversion = {"ICONV", "OCONV"};
// No list is printed from this group: it keeps these names from being reported as unknown, and
// formatreport looks up AM by itself.
const std::set<std::string> morphology = {"AM", "LEMMA_PRESENT", "SUBSTANDARD"};
// Listed only when compounding is not carried, as the directives that were lost with it.
const std::set<std::string> compounding = {
    "COMPOUNDFLAG",     "COMPOUNDBEGIN",     "COMPOUNDMIDDLE",       "COMPOUNDEND",        "COMPOUNDLAST",
    "COMPOUNDFIRST",    "COMPOUNDROOT",      "COMPOUNDPERMITFLAG",   "COMPOUNDFORBIDFLAG", "COMPOUNDRULE",
    "COMPOUNDMIN",      "COMPOUNDWORDMAX",   "COMPOUNDSYLLABLE",     "SYLLABLENUM",        "CHECKCOMPOUNDDUP",
    "CHECKCOMPOUNDREP", "CHECKCOMPOUNDCASE", "CHECKCOMPOUNDTRIPLE",  "SIMPLIFIEDTRIPLE",   "CHECKCOMPOUNDPATTERN",
    "ONLYINCOMPOUND",   "FORCEUCASE",        "COMPOUNDMORESUFFIXES", "CHECKCOMPOUNDCASE"};
const std::set<std::string> information = {"NAME", "VERSION", "HOME"};
// Known directives that no list names. KEEPCASE, BREAK and CHECKSHARPS have items of their own in
// the report; CHECKNUM is here only so that it is not called unknown.
const std::set<std::string> other = {"KEEPCASE", "BREAK", "CHECKSHARPS", "CHECKNUM"};

// Zero takes the plural: "0 lines", "1 line", "2 lines".
std::string plural(long n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string times(long n) {
    return n == 1 ? "once" : std::to_string(n) + " times";
}

// The parts whose counts are not zero, joined and put between open and close; "" when none is.
std::string parts(const std::vector<std::string>& texts, const std::vector<long>& counts, const std::string& open,
                  const std::string& close, const std::string& joint = ", ") {
    // The two lists run in parallel, so `counts` needs an entry for each text. The first part kept
    // brings `open`, the later ones `joint`: "0 prefixes" and "12 suffixes" with counts 0 and 12,
    // between " (" and ")", give " (12 suffixes)".
    std::string out;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (counts[i] == 0)
            continue;
        out += (out.empty() ? open : joint) + texts[i];
    }
    return out.empty() ? out : out + close;
}

// Characters parted by blanks. One below 32 is written as a backslash and its decimal code, a tab
// as "\9", so that it cannot break the layout of the report.
std::string chars(const ustring& text) {
    std::string out;
    for (char32_t c : text) {
        if (!out.empty())
            out += " ";
        out += c < 32 ? "\\" + std::to_string(c) : encodeutf8(ustring(1, c));
    }
    return out;
}

// The directives of `dirs` that belong to `group`, in the map's alphabetical order, as in "MAP (3
// lines), TRY (1 line)". It is empty when none belongs, which callers use to leave out the whole
// line.
std::string directivelist(const std::map<std::string, int>& dirs, const std::set<std::string>& group) {
    std::string out;
    for (const auto& [k, n] : dirs) {
        if (!group.count(k))
            continue;
        if (!out.empty())
            out += ", ";
        out += k + " (" + plural(n, "line", "lines") + ")";
    }
    return out;
}

// The most rules that the report quotes for one reason they were not carried.
constexpr size_t quotedrules = 5;
// The most flags it names for one reason.
constexpr size_t quotedflags = 12;

// The rule at line `line` of the affix file as Hunspell wrote it: its first five fields (the
// morphology that may follow is left out), in UTF-8.
std::string ruletext(const std::vector<std::string_view>& afflines, int line, const Charset& charset) {
    // Lines count from 1 while the vector counts from 0; a number outside the file gives an empty
    // quotation instead of a read past the end.
    if (line < 1 || static_cast<size_t>(line) > afflines.size())
        return "";
    std::string bytes;
    std::vector<std::string_view> fields = splitfields(afflines[static_cast<size_t>(line) - 1]);
    // Fields are joined by single blanks, whatever stood between them in the file: "SFX A y ies
    // [^aeiou]y po:noun" is quoted without its sixth field.
    for (size_t i = 0; i < fields.size() && i < 5; ++i)
        bytes += (i ? " " : "") + std::string(fields[i]);
    ustring text;
    // A rule whose bytes are not valid in the file's own encoding is still quoted, with its bytes
    // unchanged.
    if (!charset.decode(bytes, text))
        return bytes;
    return encodeutf8(text);
}

}  // namespace

// Each phrase has to read on after a number, because the report puts it there: "rules: 3 strip and
// add nothing (flag A)". The switch has no default, so compilers that check switches over
// enumerations can point out a reason added without a phrase.
std::string uncarriedname(Uncarried why) {
    switch (why) {
    case Uncarried::none:
        return "carried";
    case Uncarried::nevermatches:
        return "can never apply (condition and strip string disagree)";
    case Uncarried::toomanyconditions:
        return "more than " + std::to_string(MAXCONDITIONS) + " conditions with the strip string";
    case Uncarried::empty:
        return "strip and add nothing";
    case Uncarried::circumfix:
        return "CIRCUMFIX (only with an affix of the other kind)";
    case Uncarried::needsaffix:
        return "NEEDAFFIX in the continuation (the form needs another affix)";
    case Uncarried::onlyincompound:
        return "ONLYINCOMPOUND in the continuation";
    case Uncarried::affixlength:
        return "longer than the total affix length of " + std::to_string(MAXAFFIXLEN) + " allows";
    case Uncarried::unspellable:
        return "hold characters that the output encoding cannot spell";
    case Uncarried::capitals:
        return "add capitals (tabulon's forms take the root's capitalization)";
    case Uncarried::flattened:
        return "of flattened flags (their forms are lines of their own)";
    }
    return "";
}

// `aff`, `abc` and `model` are pointers read without a test, so the caller must set all three.
// Entry r of the model's info describes rule r of the affix data; the counts below rest on the two
// lists having one order.
std::string formatreport(const ImportFacts& f) {
    const AffixData& aff = *f.aff;
    const Alphabet& abc = *f.abc;
    const AffixModel& model = *f.model;
    std::string out;
    auto line = [&out](const std::string& s) { out += s + "\n"; };

    line("Imported " + f.affpath + " and " + f.dicpath + " into " + f.outaff + " and " + f.outdict + ".");
    line("");
    line("Carried over:");
    std::string source = aff.setname.empty() ? "ISO8859-1 (no SET)" : aff.setname;
    if (abc.stringchars()) {
        // Counts the letters whose spelling takes more than one byte. A case pair is judged by its
        // first letter and counts as two, so one such pair and one such letter without a partner
        // give 3. Zero selects the wording for a dictionary that uses only ASCII.
        size_t n = 0;
        for (const auto& p : abc.pairs())
            n += abc.spell(p.first).size() > 1 ? 2 : 0;
        for (char32_t c : abc.unpaired())
            n += abc.spell(c).size() > 1;
        for (char32_t c : abc.others())
            n += abc.spell(c).size() > 1;
        line("  encoding: " + source +
             (n ? ", letters beyond ASCII as " + plural(static_cast<long>(n), "string character", "string characters") +
                      " in UTF-8"
                : ", kept as UTF-8 (every character used is ASCII)"));
    } else if (abc.converted()) {
        line("  encoding: converted from " + source + " to " + abc.output().name() +
             (abc.dropped().empty() ? ", which holds every letter used: " : ", which leaves out the fewest uses: ") +
             abc.codepagereason());
    } else {
        line("  encoding: " + source + ", kept as 8-bit " + abc.output().name() +
             ", the encoding of the Hunspell files");
    }
    if (!abc.stringchars() && !abc.output().utf8())
        line("  encoding recorded as string type " + abc.output().name() +
             ": tabulon-util check converts UTF-8 text into it");
    // No BREAK at all leaves Hunspell's default break points, which the checker
    // takes for a file that records none; "BREAK 0" turns them off.
    if (!aff.ownbreaks) {
        line(
            "  break points: none given, so Hunspell's default break points (-, ^-, -$), which tabulon-util check "
            "uses for a file that records none");
    } else if (f.breaks.empty()) {
        line(
            "  break points: none (BREAK 0), recorded as a suffix of string type 0: tabulon-util check splits no "
            "word");
    } else {
        std::string list;
        for (const ustring& b : f.breaks)
            list += (list.empty() ? "" : " ") + encodeutf8(b);
        line("  break points: " + list + " (BREAK), recorded as suffixes of string type 0 for tabulon-util check");
    }
    line("  letters: " + plural(static_cast<long>(abc.pairs().size()), "case pair", "case pairs") +
         (abc.unpaired().empty() ? "" : "; without a partner: " + chars(abc.unpaired())));
    if (!abc.others().empty())
        line("  other word characters: " + chars(abc.others()));
    if (!abc.boundaries().empty())
        line("  boundary characters: " + chars(abc.boundaries()));
    if (!aff.wordchars.empty())
        line("  WORDCHARS: " + chars(aff.wordchars));
    size_t rules = aff.rules.size(), carriedrules = 0, prefixes = 0;
    // The rules not written, by reason: a carried rule whose flag got no byte is on no line.
    std::map<Uncarried, std::vector<size_t>> why;
    std::vector<size_t> onnoline;
    for (size_t r = 0; r < rules; ++r) {
        // Each rule lands in exactly one place: carried, in `why` under the model's reason, or in
        // `onnoline` when the model would carry it but its flag has no byte. The model's reason
        // goes first, so a rule that has one is listed under it even if its flag has no byte
        // either.
        const RuleInfo& ri = model.info()[r];
        bool mapped = f.flagbytes.count(aff.rules[r].flag) != 0;
        if (ri.carried() && mapped) {
            ++carriedrules;
            prefixes += aff.rules[r].prefix;
        } else if (!ri.carried()) {
            why[ri.why].push_back(r);
        } else {
            onnoline.push_back(r);
        }
    }
    const FlattenFacts& flat = f.flattened;
    std::string aliases =
        aff.aliases.empty()
            ? ""
            : "; " + plural(static_cast<long>(aff.aliases.size()), "AF alias", "AF aliases") + " resolved";
    // Flattened flags have no byte, so an empty byte map alone does not mean that the dictionary
    // used no affix flags.
    if (f.flagbytes.empty() && flat.flags.empty()) {
        line("  flags: none on the lines" + aliases);
    } else {
        line("  flags: " + plural(static_cast<long>(f.flagbytes.size()), "affix flag", "affix flags") +
             " mapped to bytes (" + std::to_string(flagbytes(f.flagmarker).size()) + " fit), listed below" + aliases);
    }
    if (!flat.flags.empty()) {
        std::string list;
        // Names the first 12 in the order in which the facts hold them; the table at the end lists
        // all of them.
        for (size_t i = 0; i < flat.flags.size() && i < 12; ++i)
            list += (i ? ", " : "") + flagname(flat.flags[i].first, aff.flagmode);
        if (flat.flags.size() > 12)
            list += ", ...";
        // The part about sharing appears only when fewer bytes than flags are needed: 300 flags in
        // use that come down to 250 bytes read "of 300 used (250 bytes after sharing, ...". With
        // equal numbers it would say nothing new and is left out.
        line("  flattened: " + plural(static_cast<long>(flat.flags.size()), "flag", "flags") + " of " +
             std::to_string(flat.used) + " used (" +
             (flat.own < flat.used ? plural(static_cast<long>(flat.own), "byte", "bytes") + " after sharing, " : std::string()) +
             std::to_string(flagbytes(f.flagmarker).size()) +
             " fit), the rarest, written out by expansion: " + plural(flat.entries, "entry", "entries") + ", " +
             plural(flat.addedlines, "line", "lines") + " added (" + list + ")" +
             (flat.blocked ? "; " + std::to_string(flat.blocked) + " kept, as written out " + flat.blockedwhy
                           : std::string()));
    }
    if (f.flagmarker != '/')
        line("  flag marker: " + bytename(f.flagmarker) + " (words hold the slash)");
    // Suffixes are the carried rules that are not prefixes, so the two parts add up to the number
    // carried; a kind with no rules drops out of the brackets.
    if (rules)
        line("  rules: " + std::to_string(carriedrules) + " of " + std::to_string(rules) +
             parts({plural(static_cast<long>(prefixes), "prefix", "prefixes"),
                    plural(static_cast<long>(carriedrules - prefixes), "suffix", "suffixes")},
                   {static_cast<long>(prefixes), static_cast<long>(carriedrules - prefixes)}, " (", ")") +
             (f.affixwrite.repeats ? "; " + plural(f.affixwrite.repeats, "repeat", "repeats") +
                                         " of another rule of the flag not written"
                                   : std::string()));
    const ConvertStats& c = f.conv;
    // `quick` counts the entries proven by their rules alone. With 90 of 100 the text is "90
    // entries proven by their rules alone, the others by their forms". Zero is tested first, so a
    // dictionary without entries gets the first wording, not the second.
    std::string proven = c.quick == 0           ? "every entry proven by its forms"
                         : c.quick == c.entries ? "every entry proven by its rules alone"
                                                : plural(c.quick, "entry proven by its rules alone",
                                                         "entries proven by their rules alone") +
                                                      ", the others by their forms";
    // The five texts and the five counts must stay in step, as a count of zero drops the text at
    // its place. The third text names lines and entries, but the number of lines decides whether
    // it is shown.
    line("  dictionary: " + plural(c.entries, "entry", "entries") + " -> " + plural(f.dict.lines, "line", "lines") +
         parts({plural(c.rootlines, "root with its flags", "roots with their flags"),
                plural(c.derivedlines, "affixed form with continuation flags", "affixed forms with continuation flags"),
                plural(c.expandedlines, "single form", "single forms") + " from " +
                    plural(c.expandedentries, "entry", "entries"),
                plural(f.dict.duplicates, "repeat", "repeats") + " dropped",
                plural(f.dict.covered, "line", "lines") + " that another line of the word covers dropped"},
               {c.rootlines, c.derivedlines, c.expandedlines, f.dict.duplicates, f.dict.covered}, ": ", "") +
         "; " + proven);
    if (f.sameword.words) {
        line("  lines of one word, which the compiler joins: " + plural(f.sameword.words, "word", "words") +
             " whose flags would derive more together than apart, " +
             plural(f.sameword.lines, "single form", "single forms") + " written as lines instead");
    }
    // Needs both the directive and an entry that bears its flag; a flag that is declared but not
    // used changes nothing worth a line.
    if (aff.special.forbidden && c.forbidden)
        line("  FORBIDDENWORD: " + plural(c.forbidden, "entry", "entries") +
             " left out, their words taken out of every other entry's forms");
    if (aff.special.needaffix)
        line("  NEEDAFFIX: roots that need an affix are not words of their own; their forms are lines");
    if (aff.special.circumfix)
        line("  CIRCUMFIX: forms with both affixes are lines of their own");
    if (!aff.ignore.empty())
        line("  IGNORE: " + chars(aff.ignore) + " taken out of words and affixes");
    // With compounding on, the report says here what tabulon accepts beyond Hunspell; compounds
    // that are refused instead come under "Not carried".
    if (f.compoundwords) {
        // What makes tabulon's compounds wider than Hunspell's.
        std::string widened =
            "a word's lines of one capitalization join into one entry, and so do the places they "
            "may stand in";
        if (!f.compoundwidening.empty()) {
            widened += "; not checked: ";
            for (size_t i = 0; i < f.compoundwidening.size(); ++i)
                widened += (i ? ", " : "") + f.compoundwidening[i];
        }
        line("  compounding: compound words on, each part of at least " +
             plural(f.compoundmin, "character", "characters") + " where its Hunspell flags let it stand (" +
             plural(f.compound.partlines, "line", "lines") + " that may be parts, " +
             plural(f.compound.onlylines, "linking form or ONLYINCOMPOUND root",
                    "linking forms and ONLYINCOMPOUND roots") +
             " as parts only); wider than Hunspell's: " + widened);
    }

    line("");
    line("Not carried:");
    bool none = true;
    // Losses must be reported through this, not through `line`: it clears `none`, and with `none`
    // still set the section would end with "nothing" below a loss. Further lines of an item
    // already started may use `line`.
    auto item = [&](const std::string& s) {
        line("  " + s);
        none = false;
    };
    // The affix file is cut into lines again only when there are rules to quote from it.
    std::vector<std::string_view> afflines;
    if (!why.empty() || !onnoline.empty())
        afflines = splitlines(f.afftext);
    // Writes one item for a group of rules that share a reason: their number, their flags, and the
    // first few rules as they stand in the affix file.
    auto rulegroup = [&](const std::string& reason, const std::vector<size_t>& group) {
        // A flag often has many rules, so the set names each flag once.
        std::set<Flag> flags;
        for (size_t r : group)
            flags.insert(aff.rules[r].flag);
        std::string names;
        size_t named = 0;
        for (Flag flag : flags) {
            // The test comes before the name is added: of 15 flags, 12 are named and "and 3 more"
            // follows, while exactly 12 are all named with nothing after them.
            if (named++ == quotedflags) {
                names += " and " + std::to_string(flags.size() - quotedflags) + " more";
                break;
            }
            names += (names.empty() ? "" : ", ") + flagname(flag, aff.flagmode);
        }
        item("rules: " + std::to_string(group.size()) + " " + reason + " (" +
             (flags.size() == 1 ? "flag " : "flags ") + names + ")");
        for (size_t k = 0; k < group.size() && k < quotedrules; ++k) {
            int at = aff.rules[group[k]].line;
            line("    line " + std::to_string(at) + ": " + ruletext(afflines, at, aff.charset));
        }
        if (group.size() > quotedrules)
            line("    and " + std::to_string(group.size() - quotedrules) + " more");
    };
    // The map puts the reasons in the order of the enumeration, so the same input gives the same
    // report.
    for (const auto& [w, group] : why)
        rulegroup(uncarriedname(w), group);
    if (!onnoline.empty())
        rulegroup("whose flag is on no dictionary line", onnoline);
    if (!c.flagsexpanded.empty()) {
        long total = 0;
        for (const auto& [flag, n] : c.flagsexpanded)
            total += n;
        std::string list;
        size_t shown = 0;
        std::vector<std::pair<long, Flag>> byuse;
        // Counts are stored negated so that a plain ascending sort puts the flag taken off most
        // often first, with equal counts ordered by flag: A with 3 and B with 7 become (-7, B),
        // (-3, A) and print as "B 7, A 3".
        for (const auto& [flag, n] : c.flagsexpanded)
            byuse.emplace_back(-n, flag);
        std::sort(byuse.begin(), byuse.end());
        for (const auto& [n, flag] : byuse) {
            // The thirteenth flag is replaced by dots; the total in front of the list still counts
            // every flag.
            if (shown++ == 12) {
                list += ", ...";
                break;
            }
            list += (list.empty() ? "" : ", ") + flagname(flag, aff.flagmode) + " " + std::to_string(-n);
        }
        item("flags taken off lines, their forms written as words instead: " + times(total) + " (" + list + ")");
    }
    // Mentioned only when the language asks for compounds in some way, by flags on its entries or
    // by its directives; otherwise nothing was lost by leaving them off.
    if (!f.compoundwords &&
        (c.compound || c.compoundrule || !aff.special.compound.empty() || !aff.special.compoundrule.empty())) {
        item("compounding: " + f.compoundwhy + "; " + plural(c.compound, "entry carries", "entries carry") +
             " compound flags, " + plural(c.compoundrule, "entry", "entries") + " COMPOUNDRULE flags; " +
             directivelist(aff.directives, compounding));
    }
    if (f.forbiddencaps) {
        item("FORBIDDENWORD: " + plural(f.forbiddencaps, "forbidden word", "forbidden words") + " (" +
             f.forbiddencapsexamples +
             ") accepted anyway, in capitals too, as a capitalization of a line's word (tabulon takes every word in "
             "capitals, and a word "
             "in lower case with an initial capital)");
    }
    if (f.compoundwords && !f.compoundnarrowing.empty()) {
        std::string list;
        for (const std::string& d : f.compoundnarrowing)
            list += (list.empty() ? "" : ", ") + d;
        item("compounding: " + list + " (the compounds that only they allow are refused)");
    }
    // With compounding on, only entries that no compound flag can place are lost. The next item
    // covers the other case, where compounding is off and the entries meant only for compounds are
    // left out; the two never appear together.
    if (f.compoundwords && f.compound.onlyleft)
        item("ONLYINCOMPOUND: " + plural(f.compound.onlyleft, "entry", "entries") +
             " left out (no compound flag lets it stand in a compound)");
    if (c.onlyincompound && !f.compoundwords)
        item("ONLYINCOMPOUND: " + plural(c.onlyincompound, "entry", "entries") +
             " left out (words only inside compounds)");
    if (c.nowords)
        item("entries that yield no word: " + std::to_string(c.nowords));
    if (c.keepcase)
        item("KEEPCASE: " + plural(c.keepcase, "entry", "entries") +
             " (tabulon accepts the capitalizations its class allows)");
    if (c.forceucase)
        item("FORCEUCASE: " + plural(c.forceucase, "entry", "entries"));
    if (aff.directives.count("CHECKSHARPS"))
        item("CHECKSHARPS: sharp s is not spelled SS in capitals");
    // `f.breaks` holds the patterns that could be written, so the difference in size is the number
    // lost.
    if (aff.breaks.size() > f.breaks.size())
        item("BREAK: " + plural(static_cast<long>(aff.breaks.size() - f.breaks.size()), "pattern", "patterns") +
             " with a character the output encoding cannot spell");
    if (!aff.ignore.empty())
        item("IGNORE: the checker does not skip " + chars(aff.ignore) + " in the text it checks");
    if (c.unknownflags)
        item("flags without rules or meaning: on " + plural(c.unknownflags, "entry", "entries"));
    for (const std::string& lost : abc.lostpairs())
        item("case pair " + lost);
    if (!abc.dropped().empty()) {
        item("characters that no output plan holds with the rest: " + chars(abc.dropped()) + "; " +
             plural(f.dict.unspellable, "line", "lines") + " with them left out");
    }
    if (f.dict.respelled) {
        item("words whose capitalization class stands for another spelling: " + std::to_string(f.dict.respelled) +
             " (" + f.dict.respelledexamples + "); the compiler accepts them, expand spells them by their class");
    }
    if (f.dict.toolong)
        item("words longer than " + std::to_string(maxwordbytes) + " bytes: " + std::to_string(f.dict.toolong) +
             " left out");
    if (f.dic.trimmed) {
        item("dictionary lines with blanks after the word: " + std::to_string(f.dic.trimmed) +
             " (the blanks are left out; Hunspell keeps them in the word, which no text then matches)");
    }
    if (f.dic.badencoding)
        item("dictionary lines not valid " + aff.charset.name() + ": " + std::to_string(f.dic.badencoding));
    if (f.dic.badflags)
        item("dictionary lines with unreadable flags: " + std::to_string(f.dic.badflags));
    if (f.dic.nul) {
        item("dictionary lines with a NUL byte: " + std::to_string(f.dic.nul) +
             " left out (the compiler would end the line at it)");
    }
    if (f.dic.noword) {
        item("dictionary lines without a word: " + std::to_string(f.dic.noword) +
             " (flags after a leading slash, which Hunspell reads as no word, or only IGNORE "
             "characters)");
    }
    // Only the first problem is quoted, with dots when there are more, so that a badly broken
    // affix file does not flood the report.
    if (!aff.problems.empty()) {
        item("affix file lines not read: " + std::to_string(aff.problems.size()) + " (" + aff.problems.front() +
             (aff.problems.size() > 1 ? ", ..." : "") + ")");
    }
    // Joins all the groups, so a directive added to one of them is no longer reported as unknown.
    // A group that is new must be added to this loop as well.
    std::set<std::string> known;
    for (const auto* group : {&carried, &suggestion, &conversion, &morphology, &compounding, &information, &other}) {
        known.insert(group->begin(), group->end());
    }
    for (const auto& [k, n] : aff.directives) {
        // Only a word that starts with a capital from A to Z is taken for a directive; other text
        // at the start of a line is passed over without a word.
        if (!known.count(k) && !k.empty() && k[0] >= 'A' && k[0] <= 'Z')
            item("unknown directive " + k + " (" + plural(n, "line", "lines") + ")");
    }
    if (none)
        line("  nothing");

    // Not used: left out when there is nothing to list.
    std::string unused;
    // Collects the lines apart from `out`, because the heading may be written only once it is
    // certain that something follows it.
    auto use = [&unused](const std::string& s) { unused += "  " + s + "\n"; };
    std::string s = directivelist(aff.directives, suggestion);
    if (!s.empty())
        use("suggestion data: " + s);
    s = directivelist(aff.directives, conversion);
    if (!s.empty())
        use("input and output conversion: " + s);
    // Any of the three sources is enough for the line. Five dictionary lines with fields and an AM
    // table give "fields on 5 dictionary lines, AM aliases"; the comma is left out when the
    // aliases stand alone.
    if (f.dic.morph || aff.morphrules || aff.directives.count("AM")) {
        use("morphology: fields on " +
            parts({plural(f.dic.morph, "dictionary line", "dictionary lines"), plural(aff.morphrules, "rule", "rules")},
                  {f.dic.morph, aff.morphrules}, "", "", " and ") +
            (aff.directives.count("AM") ? (f.dic.morph || aff.morphrules ? ", AM aliases" : "AM aliases") : ""));
    }
    s = directivelist(aff.directives, information);
    if (!s.empty())
        use("information: " + s);
    if (c.nosuggest)
        use("NOSUGGEST: " + plural(c.nosuggest, "entry", "entries") + " (kept as words)");
    if (c.substandard)
        use("SUBSTANDARD: " + plural(c.substandard, "entry", "entries") + " (kept as words)");
    if (c.warn)
        use("WARN: " + plural(c.warn, "entry", "entries") + " (kept as words)");
    if (!unused.empty()) {
        line("");
        out += "Not used:\n" + unused;
    }

    // Without mapped or flattened flags the table would be a heading with no rows, so the report
    // ends here.
    if (f.flagbytes.empty() && flat.flags.empty())
        return out;
    line("");
    line("Flag mapping (Hunspell flag -> byte: kind, rules carried, lines):");
    // A flag that has no class in the affix data is shown as a suffix without a star; the star
    // marks a class with `cross` set.
    auto kind = [&](Flag flag) {
        auto cls = aff.classes.find(flag);
        bool known = cls != aff.classes.end();
        return std::string(known && cls->second.prefix ? "prefix" : "suffix") +
               (known && cls->second.cross ? " *" : "");
    };
    for (const auto& [flag, byte] : f.flagbytes) {
        auto cls = aff.classes.find(flag);
        // `all` counts the rules of the flag's class and `n` those the model carries, so "3 of 5
        // rules" means that two were dropped for reasons given further up. A flag without a class
        // shows 0 of 0.
        size_t n = 0, all = 0;
        if (cls != aff.classes.end()) {
            for (size_t r : cls->second.rules) {
                ++all;
                n += model.info()[r].carried();
            }
        }
        auto lines = f.flaglines.find(flag);
        // A flag that has a byte but no entry in `flaglines` is shown with 0 lines, not left out.
        line("  " + flagname(flag, aff.flagmode) + " -> " + bytename(byte) + ": " + kind(flag) + ", " +
             std::to_string(n) + " of " + plural(static_cast<long>(all), "rule", "rules") + ", " +
             plural(lines == f.flaglines.end() ? 0 : lines->second, "line", "lines"));
    }
    // The facts are read only, so a copy is sorted; the rows then follow the order of the flags,
    // as the mapped ones above do, and not the order used for the short list.
    std::vector<std::pair<Flag, long>> flattened = flat.flags;
    std::sort(flattened.begin(), flattened.end());
    for (const auto& [flag, entries] : flattened) {
        line("  " + flagname(flag, aff.flagmode) + " -> flattened: " + kind(flag) + ", written out on " +
             plural(entries, "entry", "entries"));
    }
    return out;
}

}  // namespace tabulon::hunspell

/*
 * Turns the text of a Hunspell affix file into AffixData in two walks over the same lines. The
 * first walk settles the encoding, the flag type, the flag aliases and the ignored characters,
 * because decoding text and parsing flags in the second walk depend on them. A failure there ends
 * the reading, while a bad field met later is noted in data.problems and reading goes on. Affix
 * lines lean on state kept between lines: a count per class tells whether the next line is a
 * header or an entry. Continuation flags are completed last, when the prefix classes are known.
 */
#include "import/affreader.h"

#include <algorithm>

#include "import/textfile.h"

namespace tabulon::hunspell {

namespace {

// Reads the state of one affix file line by line.
class AffixReader {
public:
    AffixReader(AffixData& data) : data_(data) {}

    // Reads SET, FLAG, AF and IGNORE, which the other lines depend on.
    bool firstpass(const std::vector<std::string_view>& lines, std::string& error);
    // Reads every other line.
    void secondpass(const std::vector<std::string_view>& lines);

private:
    void problem(int line, const std::string& what);
    bool decode(std::string_view bytes, ustring& out, int line);
    std::optional<Flag> oneflag(std::string_view field, int line);
    void affixline(const std::vector<std::string_view>& f, int line);
    void compoundrule(std::string_view pattern);

    AffixData& data_;
    // Indexed by "is prefix", then keyed by the class flag. After "SFX A Y 2" the count is 2, so
    // the next two SFX A lines are entries and a third is taken as a new header.
    std::map<Flag, int> remaining_[2];  // entries still expected after a header, per kind
    bool compoundrulecount_ = false;    // the "COMPOUNDRULE n" line has been read
};

void AffixReader::problem(int line, const std::string& what) {
    data_.problems.push_back("line " + std::to_string(line) + ": " + what);
}

// Notes the problem itself, so callers only have to give up on their line. Needs the charset that
// firstpass opens.
bool AffixReader::decode(std::string_view bytes, ustring& out, int line) {
    if (data_.charset.decode(bytes, out))
        return true;
    problem(line, "not valid " + data_.charset.name());
    return false;
}

// An empty result means the problem is already noted. The field is split by data_.flagmode, so
// this gives right answers only after firstpass has seen the FLAG line.
std::optional<Flag> AffixReader::oneflag(std::string_view field, int line) {
    std::vector<Flag> flags;
    // Like Hunspell, a field longer than one flag names its first flag.
    if (!parseflags(field, data_.flagmode, flags) || flags.empty()) {
        problem(line, "not one flag: " + std::string(field));
        return std::nullopt;
    }
    return flags[0];
}

bool AffixReader::firstpass(const std::vector<std::string_view>& lines, std::string& error) {
    for (size_t i = 0; i < lines.size(); ++i) {
        auto f = splitfields(lines[i]);
        if (f.size() < 2)
            continue;
        // The first SET line wins, since a later one finds setname filled.
        if (f[0] == "SET" && data_.setname.empty())
            data_.setname = std::string(f[1]);
        if (f[0] == "FLAG" && !parseflagmode(f[1], data_.flagmode)) {
            error = "unknown flag type \"" + std::string(f[1]) + "\"";
            return false;
        }
    }
    // Opened only after all lines were seen, so SET may stand anywhere in the file, even below an
    // IGNORE line that needs it for decoding.
    if (!data_.charset.open(data_.setname)) {
        error = "unknown encoding \"" + data_.setname + "\"";
        return false;
    }
    bool afcount = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        int line = static_cast<int>(i + 1);
        auto f = splitfields(lines[i]);
        if (f.size() < 2)
            continue;
        if (f[0] == "AF") {
            // The first AF line gives the count; the others one alias each.
            if (!afcount) {
                afcount = true;
                continue;
            }
            std::vector<Flag> flags;
            // A bad alias is still appended below. Aliases are referred to by their position, so
            // dropping the third would turn the fourth into number 3.
            if (!parseflags(f[1], data_.flagmode, flags))
                problem(line, "bad AF flags");
            normalizeflags(flags);
            data_.aliases.push_back(std::move(flags));
        } else if (f[0] == "IGNORE") {
            ustring chars;
            if (decode(f[1], chars, line))
                data_.ignore += chars;
        }
    }
    // Several IGNORE lines add up to one set: "cab" and "b" end as "abc".
    std::sort(data_.ignore.begin(), data_.ignore.end());
    data_.ignore.erase(std::unique(data_.ignore.begin(), data_.ignore.end()), data_.ignore.end());
    return true;
}

// Keeps only which flags the pattern names, not its structure. With long or numeric flags each
// flag stands in parentheses, so "(101)*(102)?" gives 101 and 102; otherwise the operators are
// dropped and "A*B?" is parsed as "AB".
void AffixReader::compoundrule(std::string_view pattern) {
    std::vector<Flag> flags;
    if (data_.flagmode == FlagMode::longpair || data_.flagmode == FlagMode::number) {
        size_t i = 0;
        // Text outside parentheses is passed over, and a parenthesis that is never closed ends the
        // search.
        while ((i = pattern.find('(', i)) != std::string_view::npos) {
            size_t j = pattern.find(')', i);
            if (j == std::string_view::npos)
                break;
            std::vector<Flag> one;
            if (parseflags(pattern.substr(i + 1, j - i - 1), data_.flagmode, one))
                flags.insert(flags.end(), one.begin(), one.end());
            i = j + 1;
        }
    } else {
        std::string plain;
        for (char c : pattern) {
            if (c != '(' && c != ')' && c != '*' && c != '?')
                plain.push_back(c);
        }
        parseflags(plain, data_.flagmode, flags);
    }
    data_.special.compoundrule.insert(data_.special.compoundrule.end(), flags.begin(), flags.end());
    normalizeflags(data_.special.compoundrule);
}

// Reads a PFX or SFX line; the caller makes sure that f[1] exists. In a header, fields 2 and 3 are
// the cross product and the entry count; in an entry they are the strip and add strings, followed
// by an optional condition and morphological data.
void AffixReader::affixline(const std::vector<std::string_view>& f, int line) {
    bool prefix = f[0] == "PFX";
    auto flag = oneflag(f[1], line);
    if (!flag)
        return;
    // A file may define both PFX A and SFX A. The bit keeps them apart as keys of the one classes
    // map.
    if (prefix)
        *flag |= prefixbit;
    // A class not met before gets a count of 0 here, so its first line is read as a header.
    int& left = remaining_[prefix][*flag];
    if (left <= 0) {
        // A header: cross product and entry count.
        if (f.size() < 4) {
            problem(line, "short affix header");
            return;
        }
        HunClass& cls = data_.classes[*flag];
        cls.prefix = prefix;
        cls.cross = f[2] == "Y";
        left = 0;
        // Stops at the first character that is no digit, so "12x" counts 12 and a word counts 0.
        // Leaving the loop above 1000000 keeps the multiplication from overflowing.
        for (char c : f[3]) {
            if (c < '0' || c > '9')
                break;
            left = left * 10 + (c - '0');
            if (left > 1000000)
                break;
        }
        return;
    }
    // Counted before the checks below, so an entry that is turned down still uses up its place and
    // the lines after it keep their meaning.
    --left;
    if (f.size() < 4) {
        problem(line, "short affix entry");
        return;
    }
    HunRule rule;
    rule.prefix = prefix;
    rule.flag = *flag;
    rule.line = line;
    if (f[2] != "0" && !decode(f[2], rule.strip, line))
        return;
    std::string_view add = f[3];
    // Continuation flags are cut off before decoding, since they follow the flag type and not the
    // encoding: "ness/S" adds "ness" and continues with S.
    size_t slash = add.find('/');
    if (slash != std::string_view::npos) {
        if (!data_.flagfield(add.substr(slash + 1), rule.cont)) {
            problem(line, "bad continuation flags");
            return;
        }
        add = add.substr(0, slash);
    }
    // Tested after the cut, so that "0/S" also means an empty add string, with flags.
    if (add != "0" && !decode(add, rule.add, line))
        return;
    // An entry without a condition field applies to any word, which "." expresses.
    ustring condtext = U".";
    if (f.size() > 4 && !decode(f[4], condtext, line))
        return;
    if (!parsecondition(condtext, rule.cond)) {
        problem(line, "bad condition");
        return;
    }
    data_.stripignored(rule.strip);
    data_.stripignored(rule.add);
    // Only the presence of morphological fields is kept, not their text.
    rule.morph = f.size() > 5;
    if (rule.morph)
        ++data_.morphrules;
    // The class refers to its rules by index, because pointers would break when the vector grows.
    // The index is taken before the push, when size() is still the place the rule will get. A
    // rejected entry has returned by now and leaves no index behind.
    HunClass& cls = data_.classes[*flag];
    cls.prefix = prefix;
    cls.rules.push_back(data_.rules.size());
    data_.rules.push_back(std::move(rule));
}

void AffixReader::secondpass(const std::vector<std::string_view>& lines) {
    SpecialFlags& sp = data_.special;
    // Maps a keyword to the slot it fills. The addresses point into this reader's data, so the map
    // cannot be static like the list below. NEEDAFFIX and PSEUDOROOT share a slot, and the later
    // line wins.
    const std::map<std::string_view, std::optional<Flag>*> singles = {
        {"NEEDAFFIX", &sp.needaffix},     {"PSEUDOROOT", &sp.needaffix},      {"CIRCUMFIX", &sp.circumfix},
        {"FORBIDDENWORD", &sp.forbidden}, {"KEEPCASE", &sp.keepcase},         {"ONLYINCOMPOUND", &sp.onlyincompound},
        {"NOSUGGEST", &sp.nosuggest},     {"SUBSTANDARD", &sp.substandard},   {"WARN", &sp.warn},
        {"FORCEUCASE", &sp.forceucase},   {"LEMMA_PRESENT", &sp.lemmapresent}};
    static const std::string_view compoundflags[] = {"COMPOUNDFLAG", "COMPOUNDBEGIN",      "COMPOUNDMIDDLE",
                                                     "COMPOUNDEND",  "COMPOUNDLAST",       "COMPOUNDFIRST",
                                                     "COMPOUNDROOT", "COMPOUNDPERMITFLAG", "COMPOUNDFORBIDFLAG"};
    for (size_t i = 0; i < lines.size(); ++i) {
        int line = static_cast<int>(i + 1);
        auto f = splitfields(lines[i]);
        if (f.empty() || f[0][0] == '#')
            continue;
        // The compiler's strings end at a NUL byte: no rule can be written with one.
        if (lines[i].find('\0') != std::string_view::npos) {
            problem(line, "a NUL byte");
            continue;
        }
        std::string keyword(f[0]);
        // Counted before the check for a value, so a keyword standing alone is counted too; for
        // PFX and SFX this counts headers and entries alike.
        ++data_.directives[keyword];
        if (keyword == "PFX" || keyword == "SFX") {
            if (f.size() >= 2)
                affixline(f, line);
            continue;
        }
        // These two switches take no value, so they must be handled before lines of one field are
        // skipped.
        if (keyword == "COMPLEXPREFIXES")
            data_.complexprefixes = true;
        if (keyword == "FULLSTRIP")
            data_.fullstrip = true;
        if (f.size() < 2)
            continue;
        auto single = singles.find(f[0]);
        if (single != singles.end()) {
            *single->second = oneflag(f[1], line);
        } else if (std::find(std::begin(compoundflags), std::end(compoundflags), f[0]) != std::end(compoundflags)) {
            if (auto flag = oneflag(f[1], line)) {
                sp.compound.push_back(*flag);
                normalizeflags(sp.compound);
                // The flag is already in the common list; here it also fills the slot of its role.
                // COMPOUNDROOT has no role and stays in the list only.
                const std::map<std::string_view, std::optional<Flag>*> roles = {
                    {"COMPOUNDFLAG", &sp.compoundflag},         {"COMPOUNDBEGIN", &sp.compoundbegin},
                    {"COMPOUNDFIRST", &sp.compoundbegin},       {"COMPOUNDMIDDLE", &sp.compoundmiddle},
                    {"COMPOUNDEND", &sp.compoundend},           {"COMPOUNDLAST", &sp.compoundend},
                    {"COMPOUNDPERMITFLAG", &sp.compoundpermit}, {"COMPOUNDFORBIDFLAG", &sp.compoundforbid}};
                if (auto role = roles.find(f[0]); role != roles.end())
                    *role->second = flag;
            }
        } else if (keyword == "COMPOUNDRULE") {
            // Only the first line made of digits is the count. A later one is a pattern, since
            // digits can be flags themselves.
            if (!compoundrulecount_ &&
                std::all_of(f[1].begin(), f[1].end(), [](char c) { return c >= '0' && c <= '9'; })) {
                compoundrulecount_ = true;
            } else {
                compoundrule(f[1]);
            }
        } else if (keyword == "COMPOUNDMIN") {
            // Text that is no number gives 0 and is raised to 1. The copy is needed because atoi
            // wants a terminated string, which a view does not promise.
            data_.compoundmin = std::max(1, std::atoi(std::string(f[1]).c_str()));
        } else if (keyword == "BREAK") {
            // The first line counts the patterns that follow it.
            bool count =
                !data_.ownbreaks && std::all_of(f[1].begin(), f[1].end(), [](char c) { return c >= '0' && c <= '9'; });
            // Set after count was worked out, which reads the old value. "BREAK 0" thus leaves
            // ownbreaks true with no patterns, unlike a file without any BREAK line.
            data_.ownbreaks = true;
            ustring pattern;
            if (!count && decode(f[1], pattern, line))
                data_.breaks.push_back(pattern);
        } else if (keyword == "WORDCHARS") {
            ustring chars;
            if (decode(f[1], chars, line))
                data_.wordchars += chars;
        } else if (keyword == "LANG") {
            data_.lang = std::string(f[1]);
        }
    }
}

}  // namespace

// True even when problems were noted; false only when firstpass fails, and then no rule has been
// read. The lines are views, so text must stay alive during the call.
bool readaffixfile(std::string_view text, AffixData& data, std::string& error) {
    auto lines = splitlines(text);
    AffixReader reader(data);
    if (!reader.firstpass(lines, error))
        return false;
    reader.secondpass(lines);
    // Continuation flags name the prefix classes too, now that all are known.
    for (HunRule& rule : data.rules)
        data.withprefixes(rule.cont);
    return true;
}

}  // namespace tabulon::hunspell

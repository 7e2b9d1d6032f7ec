/*
 * Builds the text of a tabulon affix file as one string from the output's alphabet, the affix
 * model and the settings. The order is comments and settings, then the statements that declare
 * characters, then the prefix and suffix sections. Rules that the model does not carry are left
 * out, and a rule line that repeats under the same flag is written once and counted. Spellings go
 * through affixstring or range, which quote or escape what the file's syntax would read otherwise.
 * If no rule remains, a placeholder flag is written.
 */
#include "import/affwriter.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "affix/affixwords.h"
#include "import/flagmap.h"
#include "lang/records.h"

namespace tabulon::hunspell {

namespace {

// One member of a range, escaped where the range would read it otherwise.
std::string rangemember(const std::string& spelling) {
    // A spelling of several bytes goes in unchanged; only a lone byte is tested for a special
    // meaning. Blanks and control bytes, such as 32, become octal escapes.
    if (spelling.size() != 1)
        return spelling;
    unsigned char b = static_cast<unsigned char>(spelling[0]);
    if (rangespecial(b))
        return std::string("\\") + spelling;
    if (b <= 32 || b == 127)
        return escapedbyte(b, Escape::octal);
    return spelling;
}

// Writes a character set in brackets: single bytes first, sorted and without repeats, then the
// longer spellings. The characters a, b, c and e give "[a-ce]".
std::string range(const ustring& chars, bool negated, const Alphabet& abc) {
    std::vector<std::string> spellings;
    std::vector<int> bytes;
    for (char32_t c : chars) {
        std::string s = abc.spell(c);
        if (s.size() == 1) {
            bytes.push_back(static_cast<unsigned char>(s[0]));
        } else {
            spellings.push_back(s);
        }
    }
    std::sort(bytes.begin(), bytes.end());
    bytes.erase(std::unique(bytes.begin(), bytes.end()), bytes.end());
    std::string out = negated ? "[^" : "[";
    for (size_t i = 0; i < bytes.size();) {
        size_t j = i;
        while (j + 1 < bytes.size() && bytes[j + 1] == bytes[j] + 1)
            ++j;
        out += rangemember(std::string(1, static_cast<char>(bytes[i])));
        // A dash is used from three consecutive bytes on. For two it would only lengthen the text,
        // so "a" and "b" are written one by one as "ab".
        if (j >= i + 2) {
            out += "-" + rangemember(std::string(1, static_cast<char>(bytes[j])));
            i = j + 1;
        } else {
            ++i;
        }
    }
    // Sorted so that the text does not depend on the order of chars.
    std::sort(spellings.begin(), spellings.end());
    for (const std::string& s : spellings)
        out += s;
    return out + "]";
}

// A line break inside the text would end the comment and let the rest be read as a statement, so
// it becomes a blank.
std::string comment(const std::string& text) {
    std::string out;
    for (char c : text)
        out.push_back(c == '\n' || c == '\r' ? ' ' : c);
    return out;
}

}  // namespace

// Leaves a string bare only when it consists of ASCII letters, digits, apostrophes and bytes from
// 128 up. An empty string is quoted, since nothing would be visible otherwise. The explicit ranges
// keep the result independent of the locale.
std::string affixstring(const std::string& bytes) {
    bool bare = !bytes.empty();
    for (size_t i = 0; i < bytes.size() && bare; ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        bool ok = b >= 128 || (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '\'';
        if (!ok)
            bare = false;
    }
    // A string spelled like a keyword would be read as that keyword, so it is quoted although its
    // bytes are harmless.
    if (bare && findkeyword(bytes) != nullptr)
        bare = false;
    return bare ? bytes : quotedstring(bytes, Escape::octal);
}

// A single character needs no brackets unless the set is negated: "e" is written as a string, but
// "not e" as "[^e]".
std::string affixset(const CharSet& set, const Alphabet& abc) {
    if (set.any)
        return ".";
    if (!set.negated && set.chars.size() == 1)
        return affixstring(abc.spell(set.chars[0]));
    return range(set.chars, set.negated, abc);
}

// Flags are written in the order of settings.flagbytes, which pairs each Hunspell flag with the
// byte that stands for it in the output. stats may be null.
std::string writeaffixfile(const Alphabet& abc, const AffixModel& model, const AffixFileSettings& settings,
                           AffixWriteStats* stats) {
    AffixWriteStats kept;  // given to stats at the end
    const AffixData& aff = model.affixes();
    std::string out;
    for (const std::string& line : settings.comments)
        out += "# " + comment(line) + "\n";
    out += "\n";
    out += settings.compoundwords ? "compoundwords on\n" : "compoundwords off\n";
    if (settings.flagmarker != '/')
        out += "flagmarker " + affixstring(std::string(1, static_cast<char>(settings.flagmarker))) + "\n";
    out += "\n";
    if (!settings.encoding.empty() || !settings.compoundrecord.empty() || settings.ownbreaks) {
        // A UTF-8 file names its encoding only to carry its compound letters or its break points.
        out += "defstringtype " + affixstring(settings.encoding.empty() ? "UTF-8" : settings.encoding) + " \".txt\"";
        if (!settings.compoundrecord.empty())
            out += " " + affixstring(settings.compoundrecord);
        // The mark with nothing between it and the slash says that the language has its own break
        // points and that there are none. Without this entry the case would look the same as
        // ownbreaks being off.
        if (settings.ownbreaks && settings.breaks.empty())
            out += " " + affixstring(std::string(BREAKMARK) + "/");
        for (const std::string& b : settings.breaks)
            out += " " + affixstring(std::string(BREAKMARK) + b + "/");
        out += "\n";
    }

    // Letters and their case pairs; ASCII runs first, as ranges.
    std::string statements;
    const auto& pairs = abc.pairs();
    std::vector<std::pair<char32_t, char32_t>> bytepairs, stringpairs;
    for (const auto& p : pairs) {
        (abc.spell(p.first).size() == 1 ? bytepairs : stringpairs).push_back(p);
    }
    // Puts the lower-case bytes in rising order, so that the search for runs has to compare
    // neighbours only.
    std::sort(bytepairs.begin(), bytepairs.end(),
              [&](const auto& a, const auto& b) { return abc.spell(a.first) < abc.spell(b.first); });
    for (size_t i = 0; i < bytepairs.size();) {
        // A run of pairs whose both sides are consecutive bytes goes into one statement.
        size_t j = i;
        auto byte = [&](char32_t c) { return static_cast<unsigned char>(abc.spell(c)[0]); };
        while (j + 1 < bytepairs.size() && byte(bytepairs[j + 1].first) == byte(bytepairs[j].first) + 1 &&
               byte(bytepairs[j + 1].second) == byte(bytepairs[j].second) + 1) {
            ++j;
        }
        // Both sides must rise by one together, because range sorts each side by itself and the
        // pairs are then matched by place. The pairs a/A to z/Z become "wordchars [a-z] [A-Z]".
        if (j > i) {
            ustring lows, ups;
            for (size_t k = i; k <= j; ++k) {
                lows.push_back(bytepairs[k].first);
                ups.push_back(bytepairs[k].second);
            }
            out += "wordchars " + range(lows, false, abc) + " " + range(ups, false, abc) + "\n";
        } else {
            out += "wordchars " + affixstring(abc.spell(bytepairs[i].first)) + " " +
                   affixstring(abc.spell(bytepairs[i].second)) + "\n";
        }
        i = j + 1;
    }
    ustring singlebytes, boundary;
    // Characters without a case pair, whether from unpaired() or others(), are split by the length
    // of their spelling: single bytes share one wordchars range, longer ones get a stringchar line
    // each.
    std::vector<char32_t> singlestrings;
    for (const ustring* group : {&abc.unpaired(), &abc.others()}) {
        for (char32_t c : *group) {
            (abc.spell(c).size() == 1 ? singlebytes.push_back(c) : singlestrings.push_back(c));
        }
    }
    if (!singlebytes.empty())
        out += "wordchars " + range(singlebytes, false, abc) + "\n";
    for (char32_t c : abc.boundaries()) {
        if (abc.spell(c).size() == 1)
            boundary.push_back(c);
    }
    if (!boundary.empty())
        out += "boundarychars " + range(boundary, false, abc) + "\n";
    for (const auto& p : stringpairs) {
        out += "stringchar " + affixstring(abc.spell(p.first)) + " " + affixstring(abc.spell(p.second)) + "\n";
    }
    for (char32_t c : singlestrings)
        out += "stringchar " + affixstring(abc.spell(c)) + "\n";
    // With no letters at all the file still declares a to z, which also covers the "a" that the
    // placeholder flag at the end falls back on.
    if (pairs.empty() && singlebytes.empty() && singlestrings.empty())
        out += "wordchars [a-z] [A-Z]\n";

    // The rule sections.
    bool anyrule = false;
    // Prefixes come first, then suffixes; each round passes over the flags of the other kind and
    // those that name no affix class.
    for (int pre = 1; pre >= 0; --pre) {
        std::string section;
        for (const auto& [flag, byte] : settings.flagbytes) {
            auto cls = aff.classes.find(flag);
            if (cls == aff.classes.end() || cls->second.prefix != (pre == 1))
                continue;
            std::string rules;
            // Kept per flag, since the same line under another flag is a rule of its own.
            std::set<std::string> written;
            for (size_t r : cls->second.rules) {
                const RuleInfo& ri = model.info()[r];
                if (!ri.carried())
                    continue;
                const HunRule& rule = aff.rules[r];
                // Writes the condition position by position, then the change. For the positions
                // "[^aeiou]" and "y", strip "y" and add "ies", the line reads "[^aeiou] y >
                // -y,ies". Stripping "e" and adding nothing ends in "-e,-".
                std::string line = "    ";
                for (const CharSet& set : ri.cond)
                    line += affixset(set, abc) + " ";
                line += "> ";
                if (rule.strip.empty()) {
                    line += affixstring(abc.spell(rule.add));
                } else {
                    line += "-" + affixstring(abc.spell(rule.strip)) + "," +
                            (rule.add.empty() ? std::string("-") : affixstring(abc.spell(rule.add)));
                }
                if (written.insert(line).second)
                    rules += line + "\n";
                else
                    ++kept.repeats;
            }
            // A class whose rules were all left out gets no flag line, as a definition without
            // rules would be empty.
            if (rules.empty())
                continue;
            // The star marks a class whose rules combine with the other kind. The trailing comment
            // keeps the Hunspell name of the flag, which the output byte alone does not show.
            section += "\nflag " + std::string(cls->second.cross ? "*" : "") +
                       affixstring(std::string(1, static_cast<char>(byte))) + ":    # " + flagname(flag, aff.flagmode) +
                       "\n" + rules;
        }
        if (section.empty())
            continue;
        anyrule = true;
        out += std::string("\n") + (pre ? "prefixes\n" : "suffixes\n") + section;
    }
    if (!anyrule) {
        // The language has no affix rule; the file still needs one flag definition. No line
        // carries this flag.
        std::vector<unsigned char> free = flagbytes(settings.flagmarker);
        out += "\nsuffixes\n\n# No dictionary line carries this flag: the file needs one flag definition.\nflag " +
               affixstring(std::string(1, static_cast<char>(free.front()))) + ":\n    > " +
               affixstring(abc.spell(abc.pairs().empty() ? U'a' : abc.pairs().front().first)) + "\n";
    }
    if (stats)
        *stats = kept;
    return out;
}

}  // namespace tabulon::hunspell

#include "lint/lintdict.h"

#include <cstdio>
#include <map>
#include <unordered_map>

#include "dict/dictline.h"
#include "lang/compoundrecord.h"
#include "lang/capfold.h"
#include "lint/lintbytes.h"
#include "spell/affixing.h"
#include "spell/tokenizer.h"

namespace tabulon {

namespace {

// One line of the dictionary, as lint reads it: without its line end, and
// without the byte order mark or carriage return it is warned about once.
struct LintLine {
    long number;
    std::string raw;  // as it stands in the file, for exact repeats
    std::string text;
    std::string word;   // before the flag marker
    WordEntry entry{};  // the compiler's entry of the line, when checked
    Codes upper;        // the word's capitals, which name its group
    bool checked;       // a line the entry checks look at: no repeat, no long word
};

// The lines of the dictionary, numbered from 1, cut at the flag marker.
std::vector<LintLine> linesof(const std::string& bytes, char marker) {
    std::vector<LintLine> out;
    std::size_t from = startswithbom(bytes) ? BYTEORDERMARK.size() : 0;
    for (long number = 1; from < bytes.size(); number++) {
        std::size_t end = bytes.find('\n', from);
        if (end == std::string::npos)
            end = bytes.size();
        std::string raw = bytes.substr(from, end - from);
        std::string text = raw;
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        out.push_back({number, raw, text, std::string(text.c_str(), wordend(text.c_str(), marker)), {}, {}, false});
        from = end + 1;
    }
    return out;
}

// A check's view of one line: the log, where the line is, and the language's
// reading of its word.
struct LineView {
    std::size_t file;
    const LintLine& line;
    LintLog* log;
    TextReader& reader;

    void warn(std::size_t offset, const std::string& check, const std::string& text) const {
        log->warn(file, {line.number, static_cast<long>(offset) + 1}, check, text);
    }
};

// A word or line of the dictionary as a message quotes it.
std::string quoted(const TextReader& reader, const std::string& s) {
    return "'" + shown(reader.readable(s)) + "'";
}

// Empty lines, blanks and long words; true when the line is one whose word the
// other checks can look at.
bool lineform(const LineView& v, char marker) {
    const std::string& text = v.line.text;
    if (text.empty()) {
        v.warn(0, "empty-line", "empty line: tabulon makes an entry of it, with an empty spelling");
        return false;
    }
    std::size_t blank = text.find_first_of(" \t");
    if (blank != std::string::npos) {
        bool inflags = text.find(marker) < blank;
        v.warn(blank, "blank-in-line",
               std::string(text[blank] == ' ' ? "a blank" : "a tab") + " inside the line, which tabulon takes as " +
                   (inflags ? "a flag letter" : "part of the word"));
    }
    std::size_t n = v.line.word.size();
    if (n >= INPUTWORDLEN) {
        v.warn(0, "long-word",
               "word of " + std::to_string(n) + " bytes: tabulon leaves out words longer than " +
                   std::to_string(INPUTWORDLEN - 1) + " bytes");
        return false;
    }
    return true;
}

// The first character of the word that text does not hold inside a word.
void wordcharacters(const LineView& v) {
    const std::string& word = v.line.word;
    std::vector<TextReader::SpelledChar> chars;
    std::size_t words = v.reader.spelledword(word, &chars);
    for (const TextReader::SpelledChar& c : chars) {
        // Blanks have their own check.
        if (c.held || word[c.offset] == ' ' || word[c.offset] == '\t')
            continue;
        v.warn(c.offset, "not-word-character",
               quoted(v.reader, word.substr(c.offset, c.bytes)) + " in " + quoted(v.reader, word) +
                   " is not a word character" + (words > 0 ? ", so text never holds the word whole" : ""));
        return;
    }
}

// Flags of the line that no rule defines or whose rules never fit the word.
void flags(const LineView& v, const LangTable& lang, const RuleIndex& rules, const CompoundRecord* compound) {
    const std::string& text = v.line.text;
    std::size_t marker = text.find(lang.flagmarker);
    if (marker == std::string::npos)
        return;
    for (std::size_t i = marker + 1; i < text.size(); i++) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= MASKBITS) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            v.warn(i, "undefined-flag", std::string("flag byte ") + hex + " is above 127, which tabulon ignores");
        }
    }
    const uint32_t* mask = v.line.entry.affixmask;
    for (int f = 0; f < MASKBITS; f++) {
        if (!hasflag(mask, f) || f == ' ' || f == '\t' || (compound != nullptr && compoundletter(*compound, f)))
            continue;
        std::size_t at = text.find(static_cast<char>(f), marker + 1);
        std::string name = shown(std::string(1, static_cast<char>(f)));
        const auto& prefixes = rules.prefixbyflag[static_cast<std::size_t>(f)];
        const auto& suffixes = rules.suffixbyflag[static_cast<std::size_t>(f)];
        if (prefixes.empty() && suffixes.empty()) {
            v.warn(at, "undefined-flag", "flag " + name + " is not defined in the affix file");
            continue;
        }
        const Codes& u = v.line.upper;
        bool fits = false;
        for (const StoredRule* r : prefixes)
            fits = fits || prefixfits(*r, u.data(), u.size());
        for (const StoredRule* r : suffixes)
            fits = fits || suffixfits(*r, u.data(), u.size());
        if (!fits)
            v.warn(at, "flag-never-applies",
                   "flag " + name + " never applies to " + quoted(v.reader, v.line.word) + ": no rule of " + name +
                       " has a strip string and conditions that it fits");
    }
}

struct CodesHash {
    std::size_t operator()(const Codes& w) const {
        std::size_t h = 0;
        for (ichar c : w)
            h = h * 131 + c;
        return h;
    }
};

// Lines of one word that stand apart from the run of its other lines.
void apart(std::size_t file, const std::vector<LintLine>& lines, const TextReader& reader, LintLog* log) {
    std::unordered_map<Codes, long, CodesHash> lastline;
    const Codes* previous = nullptr;
    for (const LintLine& l : lines) {
        if (!l.checked)
            continue;
        if (previous == nullptr || l.upper != *previous) {
            auto it = lastline.find(l.upper);
            if (it != lastline.end())
                log->warn(file, {l.number, 1}, "lines-apart",
                          "this line of " + quoted(reader, l.word) + " stands apart from line " +
                              std::to_string(it->second) +
                              ": the count expects the lines of one word together, and the table may need more "
                              "room than it counted");
        }
        lastline[l.upper] = l.number;
        previous = &l.upper;
    }
}

// Lines that merging folds into another line of their word with nothing added: leaving one
// out changes nothing of the word's group. A line that another covers can still matter, when
// it comes first and gives the head in capitals its flags in place of the wider line's.
void covered(std::size_t file, const EntryStore& store, const std::vector<LintLine>& lines, const TextReader& reader,
             LintLog* log) {
    std::map<Codes, std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < lines.size(); i++) {
        if (lines[i].checked)
            groups[lines[i].upper].push_back(i);
    }
    std::vector<FoldLine> fold;
    for (const auto& [upper, members] : groups) {
        if (members.size() < 2)
            continue;
        fold.assign(members.size(), FoldLine{});
        for (std::size_t m = 0; m < members.size(); m++) {
            const WordEntry& e = lines[members[m]].entry;
            fold[m].cap = static_cast<CapClass>(e.entryflags & EF_CAPMASK);
            fold[m].text = lines[members[m]].word;
            fold[m].keep = (e.entryflags & EF_KEEP) != 0;
            for (int f = 0; f < MASKBITS; f++) {
                if (hasflag(e.affixmask, f))
                    fold[m].flags.set(static_cast<std::size_t>(f));
            }
        }
        std::vector<bool> idle = idlelines(fold);
        for (std::size_t m = 0; m < members.size(); m++) {
            if (!idle[m])
                continue;
            std::size_t k = members[m];
            // The line named is one that stays and covers it.
            std::size_t into = k;
            for (std::size_t n = 0; n < members.size() && into == k; n++) {
                if (n != m && !idle[n] && coversentirely(store, lines[members[n]].entry, lines[k].entry))
                    into = members[n];
            }
            std::string other = into == k ? std::string("the other lines of its word")
                                          : "line " + std::to_string(lines[into].number) + " " +
                                                quoted(reader, lines[into].text);
            log->note(file, {lines[k].number, 1}, "covered-line",
                      quoted(reader, lines[k].text) + " adds nothing to " + other + ", into which merging folds it");
        }
    }
}

}  // namespace

void lintdictionary(std::size_t file, const std::string& bytes, const CompiledAffix& compiled, LintLog* log,
                    const Progress& progress) {
    const LangTable& lang = compiled.lang.lang;
    char marker = compiled.accepted ? lang.flagmarker : '/';
    LineMap positions(bytes);
    lintbytes(file, bytes, positions,
              "tabulon takes one before the line feed as part of the line end, any other as part of the word or as a "
              "flag letter",
              log);
    std::vector<LintLine> lines = linesof(bytes, marker);
    RuleIndex rules(compiled.lang.prefixes, compiled.lang.suffixes);
    // The compound letters that the file records have no rules.
    CompoundRecord compound;
    const bool recorded = findcompoundrecord(compiled.lang.stringtypes, &compound);
    EntryStore store;
    // Words as text reads them, in the encoding the affix file records.
    TextReader reader(lang);
    std::string why;
    reader.open(CANONICAL, compiled.accepted ? recordedencoding(compiled.lang.stringtypes) : "", &why);
    std::unordered_map<std::string, long> seen;
    for (LintLine& l : lines) {
        std::size_t done = static_cast<std::size_t>(&l - lines.data());
        if (progress && done % 4096 == 0)
            progress(done, lines.size());
        LineView v{file, l, log, reader};
        if (!lineform(v, marker))
            continue;
        auto [it, fresh] = seen.emplace(l.raw, l.number);
        if (!fresh) {
            v.warn(0, "repeated-line", "this line repeats line " + std::to_string(it->second));
            continue;
        }
        if (!compiled.accepted)
            continue;
        // The compiler's own reading of the line: class, spelling and flags.
        std::vector<char> buf(l.text.begin(), l.text.end());
        buf.push_back('\0');
        if (makedent(lang, &store, buf.data(), &l.entry) < 0)
            continue;
        l.checked = true;
        l.upper = uppercased(lang, codesof(lang, l.word));
        wordcharacters(v);
        flags(v, lang, rules, recorded ? &compound : nullptr);
    }
    if (!compiled.accepted)
        return;
    apart(file, lines, reader, log);
    covered(file, store, lines, reader, log);
}

}  // namespace tabulon

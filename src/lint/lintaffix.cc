#include "lint/lintaffix.h"

#include <algorithm>
#include <map>

#include "affix/affixlexer.h"
#include "lint/affixlayout.h"
#include "lint/lintbytes.h"
#include "spell/affixing.h"
#include "spell/tokenizer.h"

namespace tabulon {

namespace {

// Lines as a message lists them: "line 4", "lines 4, 5 and 7".
std::string linelist(const std::vector<long>& in) {
    if (in.empty())
        return "";
    std::string out = in.size() == 1 ? "line " : "lines ";
    constexpr std::size_t SHOWN = 8;
    for (std::size_t k = 0; k < in.size() && k < SHOWN; k++)
        out += (k == 0 ? "" : k + 1 == in.size() && in.size() <= SHOWN ? " and " : ", ") + std::to_string(in[k]);
    if (in.size() > SHOWN)
        out += " and " + std::to_string(in.size() - SHOWN) + " more";
    return out;
}

// The lines of the rules that the syntax error of message k made the compiler
// leave out, of `lost`: the rules of the definition the error cut off stand
// before it, up to the error before; the rest of a section that it skipped,
// after the last error (no error is reported while the rest is skipped).
std::vector<long> lostto(const std::vector<CompilerMessage>& messages, std::size_t k, const std::vector<long>& lost) {
    std::vector<long> errors;
    for (const CompilerMessage& m : messages) {
        if (m.text == "syntax error")
            errors.push_back(m.line);
    }
    std::vector<long> out;
    for (long line : lost) {
        auto owner = std::lower_bound(errors.begin(), errors.end(), line);
        long error = owner != errors.end() ? *owner : errors.back();
        if (error == messages[k].line && (out.empty() || out.back() != line))
            out.push_back(line);
    }
    return out;
}

// What tabulon does after message k, as far as it can be told apart; `lost` are
// the lines of the rules that it leaves out, in order.
std::string aftermath(const CompiledAffix& compiled, std::size_t k, const std::vector<long>& lost) {
    const auto& messages = compiled.messages;
    const std::string& text = messages[k].text;
    if (!compiled.accepted)
        return k + 1 == messages.size() ? "tabulon stops here and exits 1, without a hash file"
                                        : "tabulon goes on, but stops at a later error and exits 1";
    std::string what = "tabulon goes on";
    if (text == "syntax error") {
        std::string lines = linelist(lostto(messages, k, lost));
        what = lines.empty() ? "tabulon leaves out what it cannot read and goes on"
                             : "tabulon leaves out the rules of " + lines + " and goes on";
    } else if (text.compare(0, 19, "Too many conditions") == 0) {
        what = "tabulon merges the extra condition into the eighth and goes on";
    } else if (text == "Single characters must be separated by a blank") {
        what = "tabulon takes the first character only and goes on";
    }
    return what + "; it still exits 0";
}

// Every message of the compiler, at the line it names.
void compilermessages(std::size_t file, const CompiledAffix& compiled, const std::vector<long>& lost, LintLog* log) {
    const auto& messages = compiled.messages;
    for (std::size_t k = 0; k < messages.size(); k++) {
        log->warn(file, {messages[k].line, 1}, "compiler",
                  "tabulon says \"" + messages[k].text + "\"; " + aftermath(compiled, k, lost));
    }
}

// The writer's warning about the total affix length.
void affixlength(std::size_t file, const CompiledAffix& compiled, const std::vector<RuleLine>& rules,
                 const LineMap& lines, LintLog* log) {
    int total = compiled.totalaffixlength;
    if (total <= MAXAFFIXLEN)
        return;
    // At the rule with the largest difference between its add and strip strings.
    std::size_t at = 0;
    int most = -1;
    for (const RuleLine& r : rules) {
        int diff = std::abs(static_cast<int>(r.rule.add.size()) - static_cast<int>(r.rule.strip.size()));
        if (diff > most) {
            most = diff;
            at = r.at;
        }
    }
    log->warn(file, lines.at(at), "compiler",
              "tabulon warns when it writes the hash file: \"this language table may exceed the maximum total "
              "affix length of " +
                  std::to_string(MAXAFFIXLEN) + " by up to " + std::to_string(total - MAXAFFIXLEN) +
                  " bytes\"; it still exits 0");
}

// Quoted strings that take in a line end, or the rest of the file.
void quotedstrings(std::size_t file, const std::string& bytes, const std::vector<AffixToken>& tokens,
                   const CompiledAffix& compiled, const LineMap& lines, LintLog* log) {
    bool eof = false;
    for (const CompilerMessage& m : compiled.messages)
        eof = eof || m.text == "Unexpected EOF in quoted string";
    for (std::size_t k = 0; k < tokens.size(); k++) {
        const AffixToken& t = tokens[k];
        if (t.kind != STRING || bytes[t.start] != '"')
            continue;
        // Only the last token can run to the end of the file.
        if (eof && k + 1 == tokens.size()) {
            log->warn(file, lines.at(t.start), "unterminated-string",
                      "quoted string runs to the end of the file: its closing quote is missing");
        } else if (bytes.find('\n', t.start) < t.end) {
            long to = lines.at(t.end - 1).line;
            log->warn(file, lines.at(t.start), "unterminated-string",
                      "quoted string runs over the end of the line, up to line " + std::to_string(to) +
                          ": is a closing quote missing?");
        }
    }
}

// The keyword of a section.
const char* sectionname(bool prefix) {
    return prefix ? "prefixes" : "suffixes";
}

// A flag letter as a message shows it.
std::string letter(int flag) {
    return shown(std::string(1, static_cast<char>(flag)));
}

// Flag letters defined a second time.
void flagdefinitions(std::size_t file, const std::vector<FlagDefinition>& flags, const LineMap& lines, LintLog* log) {
    std::map<int, const FlagDefinition*> first;
    for (const FlagDefinition& f : flags) {
        auto [it, fresh] = first.emplace(f.flag, &f);
        if (fresh)
            continue;
        long line = lines.at(it->second->at).line;
        std::string text = it->second->prefix == f.prefix
                               ? "flag " + letter(f.flag) + " is defined again (first at line " + std::to_string(line) +
                                     "); the rules of both go under the one letter"
                               : "flag " + letter(f.flag) + " is defined in both sections (in " +
                                     sectionname(it->second->prefix) + " at line " + std::to_string(line) +
                                     "): a word with it gets the forms of both";
        log->warn(file, lines.at(f.at), "duplicate-flag", text);
    }
}

// The rule lines that the compiler kept, each matched with a rule of its tables:
// a line it left out (after a syntax error) is not looked at again.
std::vector<const RuleLine*> keptrules(const AffixLayout& layout, const Language& l) {
    auto key = [](bool prefix, const StoredRule& r) {
        std::string k(1, prefix ? 'p' : 's');
        k += std::to_string(r.flag) + (r.cross ? "*" : "") + ":" + std::to_string(r.condcount) + ":";
        k.append(reinterpret_cast<const char*>(r.strip.data()), r.strip.size() * sizeof(ichar));
        k += '\0';
        k.append(reinterpret_cast<const char*>(r.add.data()), r.add.size() * sizeof(ichar));
        k += '\0';
        k.append(reinterpret_cast<const char*>(r.condmasks.data()), r.condmasks.size());
        return k;
    };
    std::map<std::string, int> compiled;
    for (const StoredRule& r : l.prefixes)
        compiled[key(true, r)]++;
    for (const StoredRule& r : l.suffixes)
        compiled[key(false, r)]++;
    std::vector<const RuleLine*> kept;
    for (const RuleLine& line : layout.rules) {
        auto it = compiled.find(key(line.prefix, line.rule));
        if (it != compiled.end() && it->second > 0) {
            it->second--;
            kept.push_back(&line);
        }
    }
    return kept;
}

// The number (from 1) of a condition of `r` that no character satisfies, or 0.
int emptycondition(const StoredRule& r, const LangTable& lang) {
    for (int k = 0; k < r.condcount; k++) {
        bool any = false;
        for (int c = 1; c < SET_SIZE + lang.nstringchars && !any; c++)
            any = (r.condmasks[static_cast<std::size_t>(c)] >> k) & 1;
        if (!any)
            return k + 1;
    }
    return 0;
}

// A code that satisfies condition k of `r` (0 when none does), a word character
// where one does.
ichar satisfying(const StoredRule& r, int k, const LangTable& lang) {
    ichar found = 0;
    for (int c = SET_SIZE + lang.nstringchars - 1; c >= 1; c--) {
        if ((r.condmasks[static_cast<std::size_t>(c)] >> k) & 1) {
            if (lang.wordchars[c] || found == 0)
                found = static_cast<ichar>(c);
        }
    }
    return found;
}

// Whether some root takes rule `r`: the shortest root that can, built from the
// strip string and a character for each condition, is asked of the rule itself.
bool canapply(const StoredRule& r, bool prefix, const LangTable& lang) {
    std::size_t k = static_cast<std::size_t>(r.condcount);
    std::size_t m = r.strip.size();
    std::size_t n = std::max(k, m + 1);
    Codes root(n, 0);
    for (std::size_t i = 0; i < k; i++)
        root[prefix ? i : n - k + i] = satisfying(r, static_cast<int>(i), lang);
    for (std::size_t i = 0; i < m; i++)
        root[prefix ? i : n - m + i] = r.strip[i];
    for (ichar& c : root) {
        if (c == 0)
            c = 'A';
    }
    return prefix ? prefixfits(r, root.data(), n) : suffixfits(r, root.data(), n);
}

// "prefix rule of flag X", for messages.
std::string rulename(const RuleLine& r) {
    return (r.prefix ? "prefix rule of flag " : "suffix rule of flag ") + letter(r.rule.flag);
}

// The characters that a rule names and no word holds, one warning for each
// condition or string that names them.
void nonwordcharacters(std::size_t file, const RuleLine& r, const TextReader& reader, const LineMap& lines,
                       LintLog* log) {
    const LangTable& lang = reader.lang();
    std::map<std::size_t, std::string> bytoken;
    for (const NamedChar& c : r.named) {
        if (!lang.wordchars[c.code] && !lang.boundarychars[c.code])
            bytoken[c.at] += bytesof(lang, {c.code});
    }
    for (const auto& [at, chars] : bytoken) {
        std::size_t n = codesof(lang, chars).size();
        log->warn(file, lines.at(at), "not-word-character",
                  "'" + shown(reader.readable(chars)) + "' in this " + rulename(r) +
                      (n == 1 ? " is not a word character" : " are not word characters") + ", so no word holds " +
                      (n == 1 ? "it" : "them"));
    }
}

// The checks of each rule the compiler kept.
void rules(std::size_t file, const std::vector<const RuleLine*>& kept, const TextReader& reader, const LineMap& lines,
           LintLog* log) {
    const LangTable& lang = reader.lang();
    std::map<std::string, const RuleLine*> seen;
    for (const RuleLine* r : kept) {
        TextPosition at = lines.at(r->at);
        if (int k = emptycondition(r->rule, lang)) {
            log->warn(file, at, "empty-condition",
                      "condition " + std::to_string(k) + " of this " + rulename(*r) +
                          " accepts no character, so the rule never applies");
        } else if (!canapply(r->rule, r->prefix, lang)) {
            log->warn(file, at, "rule-never-applies",
                      "this " + rulename(*r) + " never applies: no root that " + (r->prefix ? "starts" : "ends") +
                          " with its strip string satisfies its conditions");
        }
        if (!r->rule.strip.empty() && r->rule.strip == r->rule.add)
            log->warn(file, at, "strip-equals-add",
                      "this " + rulename(*r) + " strips and adds the same string: its form is the root itself");
        std::string sig(reinterpret_cast<const char*>(&r->rule.flag), sizeof r->rule.flag);
        sig += r->prefix ? 'p' : 's';
        sig += std::to_string(r->rule.condcount) + ":" + bytesof(lang, r->rule.strip) + '\0' +
               bytesof(lang, r->rule.add) + '\0';
        sig.append(reinterpret_cast<const char*>(r->rule.condmasks.data()), r->rule.condmasks.size());
        auto [it, fresh] = seen.emplace(sig, r);
        if (!fresh)
            log->warn(file, at, "duplicate-rule",
                      "this " + rulename(*r) + " is the same as the one at line " +
                          std::to_string(lines.at(it->second->at).line));
        nonwordcharacters(file, *r, reader, lines, log);
    }
}

}  // namespace

void lintaffixfile(std::size_t file, const std::string& path, const std::string& bytes, const CompiledAffix& compiled,
                   LintLog* log) {
    LineMap lines(bytes);
    lintbytes(file, bytes, lines, "tabulon takes it for a blank, but inside a quoted string it is a character", log);
    // A file the compiler gives up on has no complete header: its tokens are read
    // without its string characters, and only its strings are looked at.
    AffixReader reader(compiled.accepted ? compiled.lang.lang : LangTable());
    std::vector<AffixToken> tokens = reader.tokens(path, bytes);
    quotedstrings(file, bytes, tokens, compiled, lines, log);
    if (!compiled.accepted) {
        compilermessages(file, compiled, {}, log);
        return;
    }
    AffixLayout layout = layoutof(&reader, tokens);
    std::vector<const RuleLine*> kept = keptrules(layout, compiled.lang);
    std::vector<char> iskept(layout.rules.size(), 0);
    for (const RuleLine* r : kept)
        iskept[static_cast<std::size_t>(r - layout.rules.data())] = 1;
    std::vector<long> lost;
    for (std::size_t k = 0; k < layout.rules.size(); k++) {
        if (!iskept[k])
            lost.push_back(lines.at(layout.rules[k].at).line);
    }
    compilermessages(file, compiled, lost, log);
    affixlength(file, compiled, layout.rules, lines, log);
    // Only the definitions the compiler kept a rule of: the others it skipped.
    std::vector<char> used(layout.flags.size(), 0);
    for (const RuleLine* r : kept)
        used[r->definition] = 1;
    std::vector<FlagDefinition> flags;
    for (std::size_t d = 0; d < layout.flags.size(); d++) {
        if (used[d])
            flags.push_back(layout.flags[d]);
    }
    flagdefinitions(file, flags, lines, log);
    // Characters show in the encoding the file records.
    TextReader text(compiled.lang.lang);
    std::string why;
    text.open(CANONICAL, recordedencoding(compiled.lang.stringtypes), &why);
    rules(file, kept, text, lines, log);
}

}  // namespace tabulon

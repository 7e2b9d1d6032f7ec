/*
 * Gathers the findings of lint and renders them as text lines or as JSON. Both kinds of finding
 * pass the filter of disabled checks and then add, which limits how many are kept for one check in
 * one file. Rendering works on a sorted copy, so the log itself is left as it was and can be
 * rendered again or added to.
 */
#include "lint/lintreport.h"

#include <algorithm>
#include <cstdio>

#include "base/utf8.h"
#include "render/json.h"

namespace tabulon {

const std::vector<LintCheck>& lintchecks() {
    // Neither warn nor note looks a name up here, so a check missing from this table would still
    // report, while islintcheck would not know its name.
    static const std::vector<LintCheck> checks = {
        {"compiler", "a message tabulon prints for the affix file, and what it then does"},
        {"unterminated-string", "a quoted string that runs over a line end or to the end of the file"},
        {"duplicate-flag", "a flag letter defined twice, in one section or in both"},
        {"rule-never-applies", "a rule whose strip string cannot end (or start) a root its conditions accept"},
        {"empty-condition", "a condition of a rule that no character satisfies"},
        {"duplicate-rule", "a rule that repeats one before it under the same flag"},
        {"strip-equals-add", "a rule that strips and adds the same string"},
        {"byte-order-mark", "a byte order mark at the start of a file"},
        {"carriage-return", "carriage returns in a file (DOS line ends)"},
        {"not-word-character", "a character in a rule, or in a dictionary word, that is not a word character"},
        {"undefined-flag", "a flag of a dictionary line that no rule defines"},
        {"flag-never-applies", "a flag of a dictionary line none of whose rules fits the word"},
        {"lines-apart", "lines of one word that do not stand together, as the count expects"},
        {"repeated-line", "a dictionary line that repeats one before it"},
        {"empty-line", "an empty dictionary line"},
        {"blank-in-line", "a blank or a tab inside a dictionary line"},
        {"long-word", "a dictionary word longer than 99 bytes, which tabulon leaves out"},
        {"covered-line", "a dictionary line that merging folds into another with nothing added (a note)"},
        {"import-pair", "an imported affix file beside a dictionary it was not imported with"},
    };
    return checks;
}

bool islintcheck(const std::string& name) {
    const auto& checks = lintchecks();
    return std::any_of(checks.begin(), checks.end(), [&](const LintCheck& c) { return name == c.name; });
}

void LintLog::warn(std::size_t file, TextPosition at, const std::string& check, const std::string& text) {
    if (enabled(check))
        add({file, at, false, text, check});
}

void LintLog::note(std::size_t file, TextPosition at, const std::string& check, const std::string& text) {
    if (enabled(check))
        add({file, at, true, text, check});
}

void LintLog::add(Finding f) {
    // A file of random bytes or millions of lines would otherwise give as many
    // lines of findings, all held until the end.
    Kind& k = kinds_[{f.file, f.check}];
    // With 103 findings of one check in one file, 100 are kept and k.left ends at 3; left_ grows
    // by the same 3, so count() still gives 103.
    if (k.kept == MAXREPEATS) {
        k.left++;
        left_++;
        return;
    }
    k.kept++;
    // The last to arrive, which need not be the farthest down the file when a check reports out of
    // line order.
    k.last = f.at;
    findings_.push_back(std::move(f));
}

std::vector<Finding> LintLog::sorted() const {
    std::vector<Finding> out = findings_;
    // Each after the last finding kept of its kind: the sort below is stable.
    for (const auto& [key, k] : kinds_) {
        // The summary is a note even when the findings it stands for were warnings.
        if (k.left > 0)
            out.push_back(
                {key.first, k.last, true,
                 std::to_string(k.left) + " more finding" + (k.left == 1 ? "" : "s") + " of this check left out",
                 key.second});
    }
    std::stable_sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) {
        if (a.file != b.file)
            return a.file < b.file;
        return a.at.line != b.at.line ? a.at.line < b.at.line : a.at.column < b.at.column;
    });
    return out;
}

std::string LintLog::json(const std::vector<std::string>& names) const {
    std::string out;
    JsonWriter j(&out);
    j.beginarray();
    for (const Finding& f : sorted()) {
        j.beginobject();
        j.key("file");
        // File numbers index names unchecked, so it needs an entry for each file that has
        // findings.
        j.string(names[f.file]);
        j.key("line");
        j.number(f.at.line);
        j.key("column");
        j.number(f.at.column);
        j.key("severity");
        j.string(f.note ? "note" : "warning");
        j.key("check");
        j.string(f.check);
        j.key("text");
        j.string(f.text);
        j.endobject();
    }
    j.endarray();
    j.finish();
    return out;
}

std::string LintLog::text(const std::vector<std::string>& names) const {
    std::string out;
    for (const Finding& f : sorted()) {
        out += names[f.file] + ":" + std::to_string(f.at.line) + ":" + std::to_string(f.at.column) + ": " +
               (f.note ? "note: " : "warning: ") + f.text + " [" + f.check + "]\n";
    }
    return out;
}

// Decodes first, so that a character of several bytes is judged whole rather than byte by byte.
std::string shown(const std::string& text) {
    std::u32string cps;
    decodeutf8lenient(text, cps, nullptr);
    std::string out;
    for (char32_t c : cps) {
        // Line feeds are escaped here too, so quoted text cannot break a message over two lines.
        if (c < 0x20 || c == 0x7f || israwbyte(c)) {
            char hex[8];
            // A byte that is not UTF-8 arrives as 0xDC00 plus its value: 0xFF comes as 0xDCFF and
            // shows as \xFF, while a tab, 0x09, shows as \x09.
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(israwbyte(c) ? c - 0xDC00 : c));
            out += hex;
        } else {
            appendutf8(out, c);
        }
    }
    return out;
}

}  // namespace tabulon

// What lint found, and how it says so: "FILE:LINE:COLUMN: warning: TEXT [NAME]",
// NAME being the check's, which --disable takes.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "lint/linemap.h"

namespace tabulon {

// A check of lint: its name and what it looks for, for --help and the manual.
struct LintCheck {
    const char* name;
    const char* what;
};
const std::vector<LintCheck>& lintchecks();
bool islintcheck(const std::string& name);

struct Finding {
    std::size_t file;  // which of the files, in the order they were named
    TextPosition at;
    bool note;  // a note rather than a warning
    std::string text;
    std::string check;
};

// The findings of one run, less those of disabled checks.
class LintLog {
public:
    explicit LintLog(std::set<std::string> disabled) : disabled_(std::move(disabled)) {}

    void warn(std::size_t file, TextPosition at, const std::string& check, const std::string& text);
    void note(std::size_t file, TextPosition at, const std::string& check, const std::string& text);
    bool enabled(const std::string& check) const { return disabled_.count(check) == 0; }

    // The findings as lines, by file and then by position (in the order found
    // where two share one), `names` naming the files.
    std::string text(const std::vector<std::string>& names) const;
    // The same as a JSON array of objects: file, line, column, severity
    // ("warning" or "note"), check and text.
    std::string json(const std::vector<std::string>& names) const;
    std::size_t count() const { return findings_.size() + left_; }

    // Of one check in one file, only this many findings are kept; the rest are
    // counted and named by one note after the last one kept.
    static constexpr std::size_t MAXREPEATS = 100;

private:
    void add(Finding f);
    std::vector<Finding> sorted() const;

    std::set<std::string> disabled_;
    std::vector<Finding> findings_;
    struct Kind {
        std::size_t kept = 0;
        std::size_t left = 0;
        TextPosition last;  // of the last one kept
    };
    std::map<std::pair<std::size_t, std::string>, Kind> kinds_;
    std::size_t left_ = 0;
};

// How text of the linted files shows in a message, given as UTF-8 (bytes of a
// code page converted first): each character whole when printable, else \xNN,
// as is a byte that is not UTF-8, so messages are always valid UTF-8.
std::string shown(const std::string& text);

}  // namespace tabulon

/*
 * Guesses from the first meaningful line of a text whether it is a dictionary or an affix file.
 * Both tests take that line from firstline; the one for dictionaries wants a digit at its start,
 * the one for affix files a known keyword followed by a blank. wronginputs runs both tests on both
 * inputs and turns the answers into one message.
 */
#include "import/inputkind.h"

#include <set>
#include <vector>

#include "import/textfile.h"

namespace tabulon::hunspell {

namespace {

// The first line that is neither blank nor a comment, "" when there is none.
std::string_view firstline(std::string_view text, bool skipcomments) {
    // A dictionary of a million lines is not cut into lines to look at its first.
    std::vector<std::string_view> head = splitlines(text.substr(0, text.find('\n', 4096)));
    // The head ends at the first newline at or after byte 4096, so its last line is not cut in the
    // middle; a text with no newline there is taken whole. When the head holds nothing but blank
    // lines and skipped comments, the answer is empty.
    for (std::string_view line : head) {
        std::size_t from = line.find_first_not_of(" \t");
        if (from == std::string_view::npos)
            continue;
        // Leading blanks go before the tests, so an indented count or an indented "#" is still
        // recognized.
        line.remove_prefix(from);
        if (skipcomments && line[0] == '#')
            continue;
        return line;
    }
    return {};
}

}  // namespace

// Comments are not skipped here: a "#" line counts as the first line, and the text is then no
// dictionary. Only the first character is tested, so "52000" and "52000 words" both pass.
bool lookslikedictionary(std::string_view text) {
    std::string_view line = firstline(text, false);
    return !line.empty() && line[0] >= '0' && line[0] <= '9';
}

bool lookslikeaffixfile(std::string_view text) {
    // The directives that open nearly every affix file; a dictionary's words are
    // no such keyword followed by a blank.
    static const std::set<std::string_view> OPENING = {"SET",
                                                       "FLAG",
                                                       "PFX",
                                                       "SFX",
                                                       "TRY",
                                                       "KEY",
                                                       "WORDCHARS",
                                                       "LANG",
                                                       "NAME",
                                                       "VERSION",
                                                       "HOME",
                                                       "AF",
                                                       "AM",
                                                       "REP",
                                                       "MAP",
                                                       "COMPLEXPREFIXES",
                                                       "IGNORE",
                                                       "NOSUGGEST",
                                                       "FORBIDDENWORD",
                                                       "KEEPCASE",
                                                       "NEEDAFFIX",
                                                       "ONLYINCOMPOUND",
                                                       "COMPOUNDFLAG",
                                                       "COMPOUNDMIN",
                                                       "ICONV",
                                                       "OCONV",
                                                       "BREAK",
                                                       "PHONE",
                                                       "MAXNGRAMSUGS"};
    std::string_view line = firstline(text, true);
    // "SET UTF-8" ends its keyword at position 3 and matches; "SET" alone, or an empty line, has
    // no blank and does not match.
    std::size_t end = line.find_first_of(" \t");
    return end != std::string_view::npos && OPENING.count(line.substr(0, end)) != 0;
}

// Refuses only on positive evidence. A text that looks like neither kind passes, so an affix file
// that opens with a directive outside the list is left for the import to judge. `*affixfault` is
// written in every case, and when both inputs are wrong it blames the affix file.
std::string wronginputs(std::string_view afftext, std::string_view dictext, bool* affixfault) {
    bool affisdic = lookslikedictionary(afftext) && !lookslikeaffixfile(afftext);
    bool dicisaff = !lookslikedictionary(dictext) && lookslikeaffixfile(dictext);
    *affixfault = affisdic;
    if (affisdic && dicisaff)
        return "a dictionary (a count, then words), and the other input an affix file: the inputs are swapped "
               "(XX.aff XX.dic OUTDIR)";
    if (affisdic)
        return "a dictionary (a count, then words), not an affix file";
    if (dicisaff)
        return "an affix file (directives), not a dictionary, which starts with the count of its words";
    return {};
}

}  // namespace tabulon::hunspell

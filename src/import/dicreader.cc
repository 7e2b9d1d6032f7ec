#include "import/dicreader.h"

#include "import/textfile.h"

namespace tabulon::hunspell {

namespace {

// Cuts the morphological fields off a dictionary line: they start at a tab, or at a blank
// followed by a field name of two characters and a colon.
std::string_view cutmorph(std::string_view line, bool& morph) {
    morph = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\t') {
            morph = line.find_first_not_of(" \t", i) != std::string_view::npos;
            return line.substr(0, i);
        }
        if (line[i] == ' ' && i + 3 < line.size() && line[i + 3] == ':' && line[i + 1] != ' ' && line[i + 2] != ' ') {
            morph = true;
            return line.substr(0, i);
        }
    }
    return line;
}

void refuse(DicStats& stats, int line, std::string_view text) {
    if (stats.examples.size() < 5)
        stats.examples.push_back("line " + std::to_string(line) + ": " + std::string(text));
}

}  // namespace

void readdictionary(std::string_view text, const AffixData& aff, std::vector<DicEntry>& out, DicStats& stats) {
    auto lines = splitlines(text);
    out.reserve(lines.size());
    bool countseen = false;
    std::string wordbytes;
    std::vector<Flag> flags;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (!countseen) {
            // The first line holds the number of entries (and may be followed by a comment).
            countseen = true;
            if (!line.empty() && line[0] >= '0' && line[0] <= '9')
                continue;
        }
        ++stats.lines;
        if (line.find('\0') != std::string_view::npos) {
            ++stats.nul;
            refuse(stats, static_cast<int>(i + 1), line.substr(0, line.find('\0')));
            continue;
        }
        bool morph = false;
        std::string_view body = cutmorph(line, morph);
        size_t before = body.size();
        // Blanks before a tab stay in Hunspell's word, unless a field name and a colon follow the
        // tab: then they only separate it.
        bool tabcut = false;
        if (before < line.size() && line[before] == '\t') {
            size_t next = line.find_first_not_of(" \t", before);
            tabcut = next == std::string_view::npos || next + 2 >= line.size() || line[next + 2] != ':' ||
                     line[next + 1] == ' ' || line[next + 1] == '\t';
        }
        while (!body.empty() && (body.back() == ' ' || body.back() == '\t'))
            body.remove_suffix(1);
        bool blanksafter = body.size() != before && (!morph || tabcut);
        if (body.empty()) {
            ++stats.blank;
            continue;
        }
        // The word ends at the first slash that is not escaped; like Hunspell, a line that starts
        // with a slash holds no word.
        wordbytes.clear();
        std::string_view flagfield;
        bool hasflags = false;
        for (size_t k = 0; k < body.size(); ++k) {
            char c = body[k];
            if (c == '\\' && k + 1 < body.size() && body[k + 1] == '/') {
                wordbytes.push_back('/');
                ++k;
            } else if (c == '/') {
                flagfield = body.substr(k + 1);
                hasflags = true;
                break;
            } else {
                wordbytes.push_back(c);
            }
        }
        DicEntry entry;
        entry.morph = morph;
        if (!aff.charset.decode(wordbytes, entry.word)) {
            ++stats.badencoding;
            refuse(stats, static_cast<int>(i + 1), line);
            continue;
        }
        aff.stripignored(entry.word);
        if (hasflags && !flagfield.empty()) {
            if (!aff.flagfield(flagfield, entry.flags)) {
                ++stats.badflags;
                refuse(stats, static_cast<int>(i + 1), line);
                continue;
            }
        }
        if (morph)
            ++stats.morph;
        if (entry.word.empty()) {
            ++stats.noword;
            refuse(stats, static_cast<int>(i + 1), line);
            continue;
        }
        // Blanks after flags are no part of the word.
        if (blanksafter && !hasflags)
            ++stats.trimmed;
        out.push_back(std::move(entry));
    }
}

}  // namespace tabulon::hunspell

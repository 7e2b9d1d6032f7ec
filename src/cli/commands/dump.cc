// dump: what a hash file holds, for people (in the affix file language where it
// can be) or, with --json, for scripts.
#include <cstdio>
#include <map>

#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/inputfile.h"
#include "cli/messages.h"
#include "cli/outputencoding.h"
#include "dict/wordentry.h"
#include "render/affixtext.h"
#include "render/headertext.h"
#include "render/json.h"
#include "spell/entries.h"
#include "spell/tokenizer.h"

namespace tabulon {

namespace {

const char usage[] =
    "Usage: tabulon-util dump [--header] [--rules] [--words] [--stats] [--json]\n"
    "                         [--encoding NAME] HASHFILE\n"
    "\n"
    "Print what a hash file holds. With none of the part options, every part.\n"
    "\n"
    "  --header  the settings, letters, string characters and string types, as\n"
    "            comments and as the header statements of an affix file\n"
    "  --rules   the prefix and suffix rules, as the sections of an affix file\n"
    "  --words   every group of entries as dictionary lines, a head marked \"(head)\"\n"
    "  --stats   the table's slots, groups and the lengths of its chains\n"
    "  --json    all of it (or the parts asked for) as JSON (see tabulon-util(1))\n"
    "  --encoding NAME\n"
    "            print in NAME (through iconv), converted from the encoding the file\n"
    "            records; without it, the file's bytes as they stand (JSON: UTF-8 only)\n"
    "  --help    show this text\n";

// `json` chooses the form, not a part, so it does not count when rundump looks for a chosen part.
struct Parts {
    bool header = false, rules = false, words = false, stats = false, json = false;
};

// The file's text as JSON writes it: converted by --encoding, the first failure
// kept for its message.
struct JsonText {
    // Borrowed from rundump, which keeps the converter alive while the JSON is built.
    OutputEncoding* encoding;
    std::string err;
    // A failure does not stop the writer: the JSON is built to its end with whatever the
    // conversion left in `out`. The caller therefore has to look at `err` before it prints
    // anything.
    std::string operator()(const std::string& bytes) {
        std::string out, why;
        if (!encoding->convert(bytes, &out, &why) && err.empty())
            err = why;
        return out;
    }
};

// Wraps the code in a sequence of one, so that bytesof spells single characters and string
// characters (codes from SET_SIZE on) alike.
std::string codename(const LangTable& l, int c) {
    return bytesof(l, Codes{static_cast<ichar>(c)});
}

// The codes a person wants to see: word and boundary characters, letters and
// whatever has a rank or a case partner.
bool interesting(const LangTable& l, int c) {
    // A rank of 513 + c counts as no rank of its own: code 65 with rank 578 is not listed for its
    // rank, with rank 12 it is.
    return l.wordchars[c] || l.boundarychars[c] || l.upperflags[c] || l.lowerflags[c] || l.uppermap[c] != c ||
           l.lowermap[c] != c || (l.sortrank[c] != 513 + c && c != 0);
}

// Each kind brings its own leading space, so the result can be appended to a line as it is; a
// character listed only for its rank or case partner gives "".
std::string kinds(const LangTable& l, int c) {
    std::string out;
    if (l.wordchars[c])
        out += " word";
    if (l.boundarychars[c])
        out += " boundary";
    if (l.upperflags[c])
        out += " upper";
    if (l.lowerflags[c])
        out += " lower";
    return out;
}

// The tables come first as "#" lines, then the statements that headerstatements makes from the
// same file, so the comments do not disturb the affix file text below them.
std::string headertext(const HashFile& f) {
    const LangTable& l = f.lang();
    std::string out = "# Settings: flag marker " + quotedstring(std::string(1, l.flagmarker)) + ", compound words " +
                      (l.nocompound ? "off" : "on") + ", all affixes " + (l.allaffixesflag ? "on" : "off") +
                      ",\n#   nroff characters " + quotedstring(std::string(l.nroffchars, sizeof l.nroffchars)) +
                      ", TeX characters " + quotedstring(std::string(l.texchars, sizeof l.texchars)) + "\n";
    out += "# Characters (code, character, upper case, lower case, rank, kinds):\n";
    // String characters follow the plain ones in the code space: with 3 of them the last code is
    // SET_SIZE + 2. Code 0 is left out.
    for (int c = 1; c < SET_SIZE + l.nstringchars; c++) {
        // Of the string characters only those of type 0 are shown here; the other types' spellings
        // appear in the list of string characters below. The test c >= SET_SIZE must come first,
        // since c - SET_SIZE is an index only from there on.
        if (!interesting(l, c) || (c >= SET_SIZE && l.strchardupno[c - SET_SIZE] != 0))
            continue;
        out += "#   " + std::to_string(c) + " " + quotedstring(codename(l, c)) + " upper " +
               quotedstring(codename(l, l.uppermap[c])) + " lower " + quotedstring(codename(l, l.lowermap[c])) +
               " rank " + std::to_string(l.sortrank[c]) + kinds(l, c) + "\n";
    }
    if (l.nstringchars > 0)
        out += "# String characters (index, spelling, string type, the character it spells):\n";
    // strchardup[i] is itself an index into strchartext. If string character 4 has strchardup 1,
    // its line ends with the text of string character 1.
    for (int i = 0; i < l.nstringchars; i++)
        out += "#   " + std::to_string(i) + " " + quotedstring(l.strchartext[i]) + " type " +
               std::to_string(l.strchardupno[i]) + " spells " + quotedstring(l.strchartext[l.strchardup[i]]) + "\n";
    for (std::size_t t = 0; t < f.stringtypes().size(); t++) {
        out += "# String type " + std::to_string(t) + ": " + quotedstring(f.stringtypes()[t].name) + ", suffixes";
        for (const std::string& s : f.stringtypes()[t].suffixes)
            out += " " + quotedstring(s);
        out += "\n";
    }
    return out + headerstatements(languageof(f));
}

// Writes one line per entry, group after group. A group is known by the slot of its first entry,
// and entryspelling gets that slot along with the member's own.
std::string wordstext(const HashFile& f) {
    std::string out;
    char marker = f.lang().flagmarker;
    for (int32_t first : f.groups()) {
        for (int32_t m : f.members(first)) {
            out += dictionaryline(bytesof(f.lang(), entryspelling(f, m, first)), marker, f.entry(m).affixmask);
            out += f.ishead(m) ? "\t(head)\n" : "\n";
        }
    }
    return out;
}

// The map keeps its lengths sorted, so text and JSON both list the chains from the shortest to the
// longest.
struct Statistics {
    long long used = 0, groups = 0, heads = 0;
    std::map<long long, long long> chains;  // length in entries -> number of chains
};

// Makes three separate passes: over all slots for the used ones, over the groups for their heads,
// and over the chains for their lengths. Text and JSON both take their figures from here.
Statistics statsof(const HashFile& f) {
    Statistics s;
    for (int32_t i = 0; i < f.tablesize(); i++)
        s.used += (f.entry(i).flags & EF_USED) ? 1 : 0;
    s.groups = static_cast<long long>(f.groups().size());
    // Only a group's first entry is asked, so a group adds at most one head.
    for (int32_t g : f.groups())
        s.heads += f.ishead(g) ? 1 : 0;
    for (int32_t start : f.chainstarts()) {
        long long n = 0;
        // Counts the starting slot too: a chain 5 -> 9 -> -1 has length 2 and raises chains[2] by
        // one. The walk stops only at link -1, so each chain has to end there.
        for (int32_t p = start; p != -1; p = f.entry(p).link)
            n++;
        s.chains[n]++;
    }
    return s;
}

std::string statstext(const HashFile& f) {
    Statistics s = statsof(f);
    std::string out = "slots " + std::to_string(f.tablesize()) + "\nused " + std::to_string(s.used) + "\ngroups " +
                      std::to_string(s.groups) + "\nheads " + std::to_string(s.heads) + "\nchains " +
                      std::to_string(f.chainstarts().size()) + "\n";
    // With three chains of one entry and two of four entries this gives "chains of 1 entry 3" and
    // "chains of 4 entries 2".
    for (const auto& [length, n] : s.chains)
        out +=
            "chains of " + std::to_string(length) + (length == 1 ? " entry " : " entries ") + std::to_string(n) + "\n";
    return out;
}

// `tx` comes by reference here and in the functions below, because it gathers the first conversion
// error for rundump; a copy would lose it.
void jsonsettings(JsonWriter* j, const LangTable& l, JsonText& tx) {
    j->key("settings");
    j->beginobject();
    j->key("flagmarker");
    j->string(tx(std::string(1, l.flagmarker)));
    j->key("compoundwords");
    // The table stores the opposite sense: nocompound 0 becomes true.
    j->boolean(!l.nocompound);
    j->key("allaffixes");
    j->boolean(l.allaffixesflag != 0);
    j->key("nroffchars");
    j->string(tx(std::string(l.nroffchars, sizeof l.nroffchars)));
    j->key("texchars");
    j->string(tx(std::string(l.texchars, sizeof l.texchars)));
    j->endobject();
}

// Adds its members to the object that jsontext has opened, so it must run between that object's
// beginobject and endobject. It gives the tables of headertext as data, without the affix file
// statements.
void jsonheader(JsonWriter* j, const HashFile& f, JsonText& tx) {
    const LangTable& l = f.lang();
    jsonsettings(j, l, tx);
    j->key("characters");
    j->beginarray();
    for (int c = 1; c < SET_SIZE + l.nstringchars; c++) {
        // The same choice as in headertext; change both together, or the two forms will list
        // different characters.
        if (!interesting(l, c) || (c >= SET_SIZE && l.strchardupno[c - SET_SIZE] != 0))
            continue;
        j->beginobject();
        j->key("code");
        j->number(c);
        j->key("text");
        j->string(tx(codename(l, c)));
        j->key("upper");
        j->string(tx(codename(l, l.uppermap[c])));
        j->key("lower");
        j->string(tx(codename(l, l.lowermap[c])));
        j->key("rank");
        j->number(l.sortrank[c]);
        // The pairs hold pointers to the four flag tables, so one loop reads table[c] from each.
        // The keys "isupper" and "islower" stay distinct from "upper" and "lower" above, which
        // hold the case partners.
        for (auto [name, table] : {std::pair{"word", l.wordchars},
                                   {"boundary", l.boundarychars},
                                   {"isupper", l.upperflags},
                                   {"islower", l.lowerflags}}) {
            j->key(name);
            j->boolean(table[c] != 0);
        }
        j->endobject();
    }
    j->endarray();
    j->key("stringchars");
    j->beginarray();
    for (int i = 0; i < l.nstringchars; i++) {
        j->beginobject();
        j->key("index");
        j->number(i);
        j->key("text");
        j->string(tx(l.strchartext[i]));
        j->key("type");
        j->number(l.strchardupno[i]);
        j->key("spells");
        // Two steps, as in headertext: the index of the character spelled, then its text.
        j->string(tx(l.strchartext[l.strchardup[i]]));
        j->endobject();
    }
    j->endarray();
    j->key("stringtypes");
    j->beginarray();
    for (const StringType& t : f.stringtypes()) {
        j->beginobject();
        j->key("name");
        j->string(tx(t.name));
        j->key("suffixes");
        j->beginarray();
        for (const std::string& s : t.suffixes)
            j->string(tx(s));
        j->endarray();
        j->endobject();
    }
    j->endarray();
}

// Serves both rule lists; `name` is the key that tells prefixes from suffixes.
void jsonrules(JsonWriter* j, const LangTable& l, const char* name, const std::vector<StoredRule>& rules,
               JsonText& tx) {
    j->key(name);
    j->beginarray();
    for (const StoredRule& r : rules) {
        j->beginobject();
        j->key("flag");
        j->string(std::string(1, static_cast<char>(r.flag)));
        j->key("cross");
        j->boolean(r.cross);
        j->key("conditions");
        j->beginarray();
        // One string for each condition, in their stored order; a rule with condcount 0 gets an
        // empty array.
        for (int k = 0; k < r.condcount; k++)
            j->string(tx(conditiontext(l, r, k)));
        j->endarray();
        j->key("strip");
        j->string(tx(bytesof(l, r.strip)));
        j->key("add");
        j->string(tx(bytesof(l, r.add)));
        j->endobject();
    }
    j->endarray();
}

// Nests the entries inside their groups. The slot number is the entry's index in the table, the
// same number that the file's links use.
void jsonwords(JsonWriter* j, const HashFile& f, JsonText& tx) {
    j->key("groups");
    j->beginarray();
    for (int32_t first : f.groups()) {
        j->beginobject();
        j->key("spelling");
        // The group's spelling comes from the file by its first slot, while each entry's word
        // below is worked out for that entry.
        j->string(tx(f.groupspelling(first)));
        j->key("entries");
        j->beginarray();
        for (int32_t m : f.members(first)) {
            j->beginobject();
            j->key("slot");
            j->number(m);
            j->key("word");
            j->string(tx(bytesof(f.lang(), entryspelling(f, m, first))));
            j->key("class");
            j->string(classname(entryclass(f, m)));
            j->key("flags");
            j->string(flagletters(f.entry(m).affixmask));
            j->key("head");
            j->boolean(f.ishead(m));
            j->endobject();
        }
        j->endarray();
        j->endobject();
    }
    j->endarray();
}

void jsonstats(JsonWriter* j, const HashFile& f) {
    Statistics s = statsof(f);
    j->key("stats");
    j->beginobject();
    // The casts give the five pairs one type, which the braced list needs for its loop.
    for (auto [name, v] : {std::pair{"slots", static_cast<long long>(f.tablesize())},
                           {"used", s.used},
                           {"groups", s.groups},
                           {"heads", s.heads},
                           {"chains", static_cast<long long>(f.chainstarts().size())}}) {
        j->key(name);
        j->number(v);
    }
    j->key("chainlengths");
    j->beginarray();
    // Lengths are written as numbers in an array of objects, since a JSON object could hold them
    // only as string keys.
    for (const auto& [length, n] : s.chains) {
        j->beginobject();
        j->key("length");
        j->number(length);
        j->key("chains");
        j->number(n);
        j->endobject();
    }
    j->endarray();
    j->endobject();
}

// The parts are members of a single object, in a fixed order whatever the order of the options.
// The result may be used only if tx.err is still empty afterwards.
std::string jsontext(const HashFile& f, const Parts& p, JsonText& tx) {
    std::string out;
    JsonWriter j(&out);
    j.beginobject();
    if (p.header)
        jsonheader(&j, f, tx);
    if (p.rules) {
        jsonrules(&j, f.lang(), "prefixes", f.prefixes(), tx);
        jsonrules(&j, f.lang(), "suffixes", f.suffixes(), tx);
    }
    if (p.words)
        jsonwords(&j, f, tx);
    if (p.stats)
        jsonstats(&j, f);
    j.endobject();
    j.finish();
    return out;
}

// Text in the file's own bytes; rundump converts it afterwards in one piece.
std::string text(const HashFile& f, const Parts& p) {
    std::vector<std::string> pieces;
    if (p.header)
        pieces.push_back(headertext(f));
    if (p.rules)
        pieces.push_back(rulesections(languageof(f)));
    if (p.words)
        pieces.push_back(wordstext(f));
    if (p.stats)
        pieces.push_back(statstext(f));
    std::string out;
    // Puts a blank line between parts, but none before the first and none for an empty part:
    // "A\n", "" and "B\n" join to "A\n\nB\n".
    for (const std::string& piece : pieces)
        out += (out.empty() || piece.empty() ? "" : "\n") + piece;
    return out;
}

// Checks the command line in full before it loads the file, and builds the whole output before it
// writes any, so a failed conversion prints no partial dump.
int rundump(int argc, char** argv) {
    Parts p;
    std::string encoding;
    int rest = 0;
    int status = readoptions(
        argc, argv, usage,
        {{"header", 0, false},
         {"rules", 0, false},
         {"words", 0, false},
         {"stats", 0, false},
         {"json", 0, false},
         {"encoding", 0, true}},
        [&](int key, const char* value) {
            // --encoding is the sixth option of the list, index 5, and the only one with a value.
            // It must be dealt with before the flags below, whose array ends at index 4.
            if (key == 256 + 5) {
                if (!knownencoding(value))
                    return "'" + std::string(value) + "' is an encoding that iconv does not know";
                encoding = value;
                return std::string();
            }
            // Same order as the first five options above: --stats has index 3, so key 259 sets
            // flags[3]. Moving or inserting an option there means changing this array and the 5 in
            // the test above.
            bool* flags[] = {&p.header, &p.rules, &p.words, &p.stats, &p.json};
            *flags[key - 256] = true;
            return std::string();
        },
        &rest);
    if (status >= 0)
        return status;
    // readoptions leaves only operands from `rest` on, so the difference is their number.
    if (argc - rest != 1)
        return usageerror(argv[0], argc - rest < 1 ? "a hash file is needed" : "one hash file only");
    // --json alone also ends up here and gives every part.
    if (!p.header && !p.rules && !p.words && !p.stats)
        p.header = p.rules = p.words = p.stats = true;
    // JSON is UTF-8 whatever else is asked for.
    if (p.json && !encoding.empty() && !isutf8name(encoding))
        return usageerror(argv[0], "--json writes UTF-8 only, not " + encoding);
    HashFile f;
    if (!loadhashfile(argv[rest], &f))
        return EXIT_TROUBLE;
    OutputEncoding enc;
    std::string err, out;
    // Opened even without --encoding, with an empty target name, because both output forms below
    // go through `enc`.
    if (!enc.open(encoding, recordedencoding(f), &err)) {
        report(argv[rest], err);
        return EXIT_TROUBLE;
    }
    JsonText tx{&enc, ""};
    // JSON is converted string by string while it is written and reports through tx.err; plain
    // text is converted whole and reports through `err`. Both meet in the test of `err` below.
    if (p.json) {
        out = jsontext(f, p, tx);
        err = tx.err;
    } else if (!enc.convert(text(f, p), &out, &err)) {
        out.clear();
    }
    if (!err.empty()) {
        report(argv[rest], err);
        return EXIT_TROUBLE;
    }
    writeout(out);
    // Output that could not be finished turns success into trouble, so a script can rely on status
    // 0.
    return finishoutput() ? EXIT_GOOD : EXIT_TROUBLE;
}

}  // namespace

extern const Command command_dump = {"dump", "print what a hash file holds", rundump};

}  // namespace tabulon

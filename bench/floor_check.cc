// Checks the benchmark's reference points, since every figure is a ratio to them:
// the floor program must do the whole work (size its table as the program does,
// place every line where the program's hash puts it, move the chains into the
// table, write a file of the size the layout asks for, print every record in its
// combine form), and the word list conversion must give tabulon a dictionary whose
// words of one spelling stand together.
//
//   tabulon-floor-check FLOOR TABULON SCRATCHDIR
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "convert.h"
#include "gen.h"

using namespace tabulon;

namespace fs = std::filesystem;

namespace {

int failures = 0;

// A failure is counted and the run goes on, so later checks still report; a caller whose next
// steps depend on the result has to return by itself.
void check(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "FAILED: %s\n", what.c_str());
        failures++;
    }
}

// std::system returns a wait status, not the exit code; a shell ended by a signal gives -1, which
// does not pass for success.
int run(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readfile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

long readcount(const std::string& path) {
    long n = -1;
    std::ifstream(path) >> n;
    return n;
}

// Joins four bytes with the lowest first, so 04 03 00 00 gives 0x0304. The caller must make sure
// that at + 3 lies within the string.
int32_t get32(const std::string& b, std::size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; i--)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return static_cast<int32_t>(v);
}

void writelines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary);
    for (const auto& l : lines)
        out << l << '\n';
}

// The line with its flags in ascending order and each once, as a record prints it.
std::string normalized(const std::string& line) {
    std::size_t slash = line.find('/');
    if (slash == std::string::npos)
        return line;
    // Ascending order matches the floor's printing, which walks its mask words and bits from the
    // lowest up: cat/SDS becomes cat/DS.
    std::string flags = line.substr(slash + 1);
    std::sort(flags.begin(), flags.end());
    flags.erase(std::unique(flags.begin(), flags.end()), flags.end());
    return flags.empty() ? line.substr(0, slash) : line.substr(0, slash + 1) + flags;
}

struct Entry {
    int32_t link, text;
    uint32_t mask[4];
    bool used;
};

// Runs both programs on one generated dictionary, then takes the floor's file apart: first its
// size, then the entries, then the chains. The early returns guard the later stages, which use the
// offsets and links as indexes.
void checkfloorbuild(const std::string& floor, const std::string& tabulon, const std::string& dir) {
    std::vector<std::string> lines = realisticdict(3000, 99);
    writelines(dir + "/dict", lines);
    std::ofstream(dir + "/bench.aff") << benchaffixfile();
    check(run("cd '" + dir + "' && '" + tabulon + "' -s dict bench.aff out.hash") == 0,
          "tabulon builds the dictionary");
    check(run("cd '" + dir + "' && '" + floor + "' dict floor.hash") == 0, "the floor builds the dictionary");
    long size = readcount(dir + "/dict.cnt");
    check(size > static_cast<long>(lines.size()), "tabulon counts more slots than lines");
    check(readcount(dir + "/dict.floor.cnt") == size, "the floor's table has the program's size");
    std::string real = readfile(dir + "/out.hash");
    check(real.size() > 5184 && get32(real, 16) == size, "the program's hash file has the table size counted");

    std::string file = readfile(dir + "/floor.hash");
    std::size_t strings = 0;
    for (const auto& l : lines)
        strings += l.substr(0, l.find('/')).size() + 1;
    // Pads header plus words to a multiple of 28: with 100 bytes of words, 5284 leaves 20, so 8
    // are added. The outer remainder turns 28 into 0 when no padding is needed.
    std::size_t area = strings + (28 - (5184 + strings) % 28) % 28;
    check(file.size() == 5184 + area + 28 * static_cast<std::size_t>(size),
          "the floor's file has a header, the words and an entry per slot");
    if (file.size() != 5184 + area + 28 * static_cast<std::size_t>(size))
        return;

    std::vector<Entry> table(static_cast<std::size_t>(size));
    std::size_t used = 0;
    bool linksok = true;
    for (std::size_t i = 0; i < table.size(); i++) {
        // An entry has the link at 0, the text offset at 4, four mask words from 8 and the used
        // byte at 24, the layout of the floor's Record.
        std::size_t at = 5184 + area + 28 * i;
        Entry& e = table[i];
        e.link = get32(file, at);
        e.text = get32(file, at + 4);
        for (int k = 0; k < 4; k++)
            e.mask[k] = static_cast<uint32_t>(get32(file, at + 8 + 4 * static_cast<std::size_t>(k)));
        e.used = file[at + 24] != 0;
        used += e.used;
        // An unused entry must have -1 in both fields, and the text of a used one may not start in
        // the padding.
        linksok = linksok && (e.link == -1 || (e.link >= 0 && e.link < size)) &&
                  (e.used ? e.text >= 0 && static_cast<std::size_t>(e.text) < strings : e.text == -1 && e.link == -1);
    }
    check(used == lines.size(), "the floor keeps one record per line (no merging)");
    check(linksok, "every link is a slot or -1, every text lies in the string area");
    // The chain walk below indexes the table by link and the file by text offset, so it must not
    // start on values out of range.
    if (!linksok)
        return;

    // Each line is found along the chain of the slot that the program's hash gives
    // its word, and each record serves one line.
    const LangTable lang = benchcasemap();
    // Identical lines each need a record of their own, so a matched record is not matched again.
    std::vector<bool> taken(table.size());
    std::size_t found = 0;
    for (const auto& l : lines) {
        std::string word = l.substr(0, l.find('/'));
        uint32_t mask[4] = {0, 0, 0, 0};
        if (l.find('/') != std::string::npos)
            for (unsigned char c : l.substr(l.find('/') + 1))
                mask[(c & 127) / 32] |= 1u << (c & 31);
        // The floor fills the home slots before it moves chained records into free ones, so a
        // chain begins in its home slot and its records stay reachable from there.
        int32_t p = programslot(lang, word, static_cast<int>(size));
        // The step limit ends the walk if the links form a loop.
        for (long steps = 0; p >= 0 && steps < size; steps++, p = table[static_cast<std::size_t>(p)].link) {
            const Entry& e = table[static_cast<std::size_t>(p)];
            if (taken[static_cast<std::size_t>(p)] || !e.used || std::memcmp(e.mask, mask, sizeof mask) != 0 ||
                std::strcmp(file.c_str() + 5184 + e.text, word.c_str()) != 0)
                continue;
            taken[static_cast<std::size_t>(p)] = true;
            found++;
            break;
        }
    }
    check(found == lines.size(), "every line is on the chain of its home slot");

    // The combine form prints every line back.
    check(run("'" + floor + "' -c " + std::to_string(size) + " < '" + dir + "/dict' > '" + dir + "/combine.out'") == 0,
          "the floor's combine form runs");
    std::vector<std::string> printed, expected;
    std::istringstream out(readfile(dir + "/combine.out"));
    for (std::string l; std::getline(out, l);)
        printed.push_back(l);
    for (const auto& l : lines)
        expected.push_back(normalized(l));
    // The floor prints slot by slot, not in input order; sorting both sides compares them as lists
    // in which repeats still count.
    std::sort(printed.begin(), printed.end());
    std::sort(expected.begin(), expected.end());
    check(printed == expected, "the floor's combine form prints each line once");
}

// Of the nine input lines, 5, 1st/b and foo-bar are dropped and the second café/a is a duplicate.
// The five left are, in order, café/G, Straße/ST, straße, Ärger and ärger/M; Ä sorts last because
// its UTF-8 bytes lie above ASCII.
void checkconversion(const std::string& tabulon, const std::string& dir) {
    std::istringstream list("5\nStraße/xy\nÄrger\ncafé/a\n1st/b\nstraße\nfoo-bar\närger/Q  po:noun\ncafé/a\n");
    convertedlist c = convertlist(list);
    check(c.dropped == 3, "words with digits or hyphens are dropped");
    check(c.lines.size() == 5, "a line that comes twice is kept once");
    auto wordat = [&](const std::string& w) {
        for (std::size_t i = 0; i < c.lines.size(); i++)
            if (c.lines[i].substr(0, c.lines[i].find('/')) == w)
                return static_cast<long>(i);
        // Far from every index, so a missing word cannot pass as the neighbour of a present one;
        // two missing words differ by 0, not 1.
        return -100L;
    };
    check(std::labs(wordat("Ärger") - wordat("ärger")) == 1 && std::labs(wordat("Straße") - wordat("straße")) == 1,
          "the lines of one word in capitals stand together");
    bool flagsok = true;
    for (const auto& l : c.lines)
        if (l.find('/') != std::string::npos)
            flagsok = flagsok && l.substr(l.find('/') + 1).find_first_not_of(benchflags) == std::string::npos;
    check(flagsok && c.lines[static_cast<std::size_t>(std::max(0L, wordat("straße")))] == "straße",
          "flags become the bench affix file's flag letters, and a line without flags keeps none");
    check(c.affixfile.find("stringchar \"ä\" \"Ä\"\n") != std::string::npos &&
              c.affixfile.find("stringchar \"ß\"\n") != std::string::npos &&
              c.affixfile.find("stringchar \"é\" \"É\"\n") != std::string::npos,
          "the letters beyond ASCII become string characters with their capitals");
    writelines(dir + "/real", c.lines);
    std::ofstream(dir + "/real.aff") << c.affixfile;
    check(run("cd '" + dir + "' && '" + tabulon + "' -s real real.aff real.hash") == 0,
          "tabulon takes the converted list and its affix file");
    // Five lines, and one more for each word of two lines (Ärger, Straße).
    check(readcount(dir + "/real.cnt") == 7, "tabulon sees the words of one spelling as runs");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: tabulon-floor-check FLOOR TABULON SCRATCHDIR\n");
        return 2;
    }
    std::string dir = argv[3];
    // Everything in the scratch directory is deleted, so it must hold nothing worth keeping. A
    // count file left from an earlier run could otherwise be taken over by the floor in place of a
    // new count.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Made absolute while the caller's directory is still the base, since the build commands
    // change directory before they start the programs.
    std::string floor = fs::absolute(argv[1]).string(), tabulon = fs::absolute(argv[2]).string();
    checkfloorbuild(floor, tabulon, dir);
    checkconversion(tabulon, dir);
    if (failures == 0)
        std::printf("floor and conversion checks passed\n");
    return failures == 0 ? 0 : 1;
}

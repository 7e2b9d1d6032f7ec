#include "compile/options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/diag.h"
#include "version.h"

namespace tabulon {

namespace {

const char usagetext[] =
    "Usage: tabulon [-s] [dictionary [affix-file [hash-file]]]\n"
    "       tabulon [-s] -c N [affix-file] < dictionary\n"
    "\n"
    "Compile an affix file and a dictionary into a hash file for the spelling checker.\n"
    "With -c, read the dictionary from standard input, merge it into a table of N\n"
    "slots and print the merged entries on standard output instead.\n"
    "\n"
    "  -s         print no progress output\n"
    "  -c N       combine mode with a table of N slots\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "Defaults: dictionary \"english.med\", affix file \"english.aff\", hash file \"engmed.hash\".\n"
    "Build mode keeps the count file DICTIONARY.cnt and the statistics file DICTIONARY.stat.\n";

// The short name of a side file: the dictionary name with its last extension replaced.
// A name with no '.' at all has no extension, so the short extension is appended.
std::string shortname(const std::string& dict, const char* ext) {
    std::size_t dot = dict.rfind('.');
    if (dot == std::string::npos)
        return dict + "." + ext;
    return dict.substr(0, dot + 1) + ext;
}

// N as atoi reads it (leading blanks, a sign, digits), but held at the ends of the
// 32-bit range: wrapping would turn a negative or huge N into a small size.
int32_t tablesizearg(const char* arg) {
    long long n = std::strtoll(arg, nullptr, 10);
    if (n > INT32_MAX)
        return INT32_MAX;
    if (n < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(n);
}

}  // namespace

void derivenames(Options* opts) {
    opts->countfile = {opts->dictionary + ".cnt", shortname(opts->dictionary, "cnt")};
    opts->statsfile = {opts->dictionary + ".stat", shortname(opts->dictionary, "st")};
}

int scanargs(int argc, char** argv, Options* opts) {
    int argi = 1;
    while (argi < argc && argv[argi][0] == '-') {
        const char* opt = argv[argi++];
        // The long options count only spelled exactly; every other option is judged
        // by its second character alone.
        if (std::strcmp(opt, "--help") == 0) {
            std::fputs(usagetext, stdout);
            return 0;
        }
        if (std::strcmp(opt, "--version") == 0) {
            std::printf("tabulon %s\n", TABULON_VERSION);
            return 0;
        }
        switch (opt[1]) {
        case 'c':
            opts->combine = true;
            if (argi < argc)
                opts->tablesize = tablesizearg(argv[argi++]);
            break;
        case 's':
            opts->silent = true;
            break;
        default:
            break;
        }
    }
    if (opts->combine) {
        if (argi < argc)
            opts->affixfile = argv[argi];
        if (opts->tablesize <= 0) {
            message("tabulon: combine mode needs a table size above 0 (-c N)\n");
            return 1;
        }
    } else {
        if (argi < argc)
            opts->dictionary = argv[argi++];
        if (argi < argc)
            opts->affixfile = argv[argi++];
        if (argi < argc)
            opts->hashfile = argv[argi++];
        derivenames(opts);
    }
    return -1;
}

}  // namespace tabulon

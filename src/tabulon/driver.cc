// The command line and the order of the stages.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lang/langtable.h"
#include "parse.h"
#include "tabulon.h"
#include "version.h"

const char* Dfile = "english.med";
const char* Lfile = "english.aff";
const char* Hfile = "engmed.hash";
std::string Cfile;
std::string Sfile;
std::string CfileFAT;
std::string SfileFAT;

LangTable hashheader;
int32_t hashsize = 0;
wordentry* hashtbl = nullptr;
int silent = 0;

namespace {

const char usagetext[] =
    "Usage: tabulon [-s] [dictionary [affix-file [hash-file]]]\n"
    "       tabulon [-s] -c N [affix-file]\n"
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
std::string shortname(const char* dict, const char* ext) {
    std::string name(dict);
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return name + "." + ext;
    return name.substr(0, dot + 1) + ext;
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

// The merged dictionary is the product of combine mode: losing part of it to a full
// disk or a closed pipe must not end the run as a success.
int finishoutput() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "Can't write standard output: %s\r\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace

void derivenames() {
    Cfile = std::string(Dfile) + ".cnt";
    Sfile = std::string(Dfile) + ".stat";
    CfileFAT = shortname(Dfile, "cnt");
    SfileFAT = shortname(Dfile, "st");
}

void resetdriver() {
    Dfile = "english.med";
    Lfile = "english.aff";
    Hfile = "engmed.hash";
    Cfile.clear();
    Sfile.clear();
    CfileFAT.clear();
    SfileFAT.clear();
    hashsize = 0;
    silent = 0;
}

int scanargs(int argc, char** argv, int* combinemode) {
    int argi = 1;
    *combinemode = 0;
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
            *combinemode = 1;
            if (argi < argc)
                hashsize = tablesizearg(argv[argi++]);
            break;
        case 's':
            silent = 1;
            break;
        default:
            break;
        }
    }
    if (*combinemode) {
        if (argi < argc)
            Lfile = argv[argi];
        if (hashsize <= 0) {
            std::fprintf(stderr, "tabulon: combine mode needs a table size above 0 (-c N)\n");
            return 1;
        }
    } else {
        if (argi < argc)
            Dfile = argv[argi++];
        if (argi < argc)
            Lfile = argv[argi++];
        if (argi < argc)
            Hfile = argv[argi++];
    }
    return -1;
}

int tabulonmain(int argc, char** argv) {
    int combinemode;
    int status = scanargs(argc, argv, &combinemode);
    if (status >= 0)
        return status;

    if (yyopen(Lfile) != 0)
        return 1;
    hashheader = LangTable();
    if (yyparse() != 0)
        return 1;

    if (combinemode) {
        readdict(1);
        combineout();
        return finishoutput();
    }
    derivenames();
    countfilecheck();
    readdict(0);
    writestats();
    filltable();
    output();
    return 0;
}

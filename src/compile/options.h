// The command line: the mode, the file names and the table size of a run.
#pragma once

#include <cstdint>
#include <string>

namespace tabulon {

// A side file beside the dictionary: its name, and the name to fall back to on a
// file system that takes only short names.
struct SideFileName {
    std::string name;
    std::string shortname;
};

struct Options {
    bool combine = false;   // -c: print the merged dictionary instead of building
    bool silent = false;    // -s: no progress output
    int32_t tablesize = 0;  // -c N: the slots of the table in combine mode
    std::string dictionary = "english.med";
    std::string affixfile = "english.aff";
    std::string hashfile = "engmed.hash";
    // Build mode's count and statistics files, named after the dictionary.
    SideFileName countfile;
    SideFileName statsfile;
};

// Reads the options and positional names into `opts`. -1 when the run goes on,
// otherwise the exit status to end with (after --help, --version or a refused
// command line).
int scanargs(int argc, char** argv, Options* opts);
// The count file ("DICT.cnt", short "DICT.cnt" with the last extension replaced)
// and the statistics file ("DICT.stat", short "DICT.st") of a dictionary.
void derivenames(Options* opts);

}  // namespace tabulon

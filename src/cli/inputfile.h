// A file named on the command line, or standard input for "-".
#pragma once

#include <fstream>
#include <istream>
#include <string>

#include "format/hashreader.h"

namespace tabulon {

class InputFile {
public:
    // Opens `path` (binary: the bytes as they are); false when it cannot be opened
    // (reported as "tabulon-util: PATH: reason").
    bool open(const std::string& path);
    std::istream& stream();
    // Reports a read error of the stream; false when there was one.
    bool finished();

private:
    std::string path_;
    std::ifstream file_;
};

// Reads and checks a hash file; on failure reports "FILE: what is wrong".
bool loadhashfile(const std::string& path, HashFile* f);
// The index of the string type of `f` named `name`, or -1.
int stringtypenamed(const HashFile& f, const std::string& name);

}  // namespace tabulon

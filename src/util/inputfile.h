// A file named on the command line, or standard input for "-".
#pragma once

#include <fstream>
#include <istream>
#include <string>

class inputfile {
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

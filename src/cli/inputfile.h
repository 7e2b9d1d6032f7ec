// A file named on the command line, or standard input for "-".
#pragma once

#include <string>

#include "base/input.h"
#include "format/hashreader.h"

namespace tabulon {

// A text input read line by line, once; its trouble is reported as
// "tabulon-util: PATH: reason".
class InputFile {
public:
    // Opens `path`; false when it cannot be opened or is a directory (reported).
    bool open(const std::string& path);
    // The next line, without its line feed, of at most MAXLINE bytes; false at the
    // end, or on a read error or a longer line (reported, and finished() false).
    bool getline(std::string* line);
    // The number of the line that getline returned last.
    long lineno() const { return in_.lineno(); }
    // False when reading stopped on trouble.
    bool finished() const { return ok_; }
    Input& input() { return in_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    Input in_;
    bool ok_ = true;
};

// Reads and checks a hash file; on failure reports "FILE: what is wrong".
bool loadhashfile(const std::string& path, HashFile* f);
// The same for an input already opened.
bool loadhashfile(InputFile* in, HashFile* f);
// loadhashfile, then the string type named `type` (or whose suffix it is) in *t,
// CANONICAL when `type` is empty; reports a file without that type.
bool loadhashfile(const std::string& path, const std::string& type, HashFile* f, int* t);

}  // namespace tabulon

// The files an import writes: every one complete on the disk before any replaces an
// old one, then all put in place in one step, so that an import that fails or is
// interrupted leaves the old files as a pair, not a new affix file beside an old
// dictionary.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tabulon::hunspell {

struct OutputFile {
    const std::string& path;
    const std::string& text;
};

// Writes the files through base/atomicfile, as the compiler writes the hash file.
// False on failure, with the path of the file that failed and the system's reason
// in `*failedpath` and `*error`; the old files are then as they were.
bool writeoutputs(const OutputFile* files, std::size_t n, std::string* failedpath, std::string* error);

// Whether an output is one of the inputs: the same file by device and inode, however
// either is spelled or linked. `*which` gets the output's path.
bool overwritesinput(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs,
                     std::string* which);

}  // namespace tabulon::hunspell

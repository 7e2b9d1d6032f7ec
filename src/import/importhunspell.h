// The import of a Hunspell dictionary from its files: XX.aff and XX.dic to a tabulon affix
// file and dictionary in an output directory.
#pragma once

#include <string>

#include "base/progress.h"

namespace tabulon::hunspell {

// Where an import of files stopped: the file that the message is about, and what is wrong.
struct ImportFailure {
    std::string file;
    std::string what;
};

// Reads `affpath` and `dicpath` and writes OUTDIR/XX.aff and OUTDIR/XX.dict, XX being the affix
// file's name without its directory and extension; `outdir` is made when missing, with the
// directories above it. Both files are written whole before either replaces anything. True with
// the report (for standard output) in `report`, and *lossy when dictionary lines holding NUL
// bytes were left out; false when a file cannot be read or written, the output would overwrite
// an input, or the language cannot be carried, with what went wrong in `failure`.
bool importfiles(const std::string& affpath, const std::string& dicpath, std::string outdir, std::string* report,
                 bool* lossy, ImportFailure* failure, const StageProgress& progress = {});

}  // namespace tabulon::hunspell

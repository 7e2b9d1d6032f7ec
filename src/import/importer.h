// The import as one operation over file texts, for the subcommand and for tests.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/progress.h"

namespace tabulon::hunspell {

// The outcome of importing one Hunspell language.
struct ImportResult {
    bool ok = false;
    std::string error;        // what is wrong, when not ok
    bool affixfault = false;  // the error is about the affix file (else the dictionary)
    std::string affixfile;    // the tabulon affix file
    std::string dictionary;   // the tabulon dictionary
    std::string report;
    bool lossy = false;  // lines were left out that the user may not know are broken (NUL bytes)
};

// Names used in the report.
struct ImportNames {
    std::string affpath, dicpath, outaff, outdict;
};

// The words that the entries derive as the import models Hunspell's rules, in the output's
// encoding, sorted, without repeats: what `tabulon-util expand` should give for the import.
struct ImportForms {
    std::vector<std::string> hunspell;
};

// Bounds on the work of an import.
struct ImportLimits {
    size_t maxlines = 0;  // the most lines the dictionary may become; 0: 1,500,000 or 12 an entry, whichever is more
};

// Imports the texts of a Hunspell .aff and .dic; fills forms when given. `progress`, when
// set, hears of the entries converted.
ImportResult importhunspell(const std::string& afftext, const std::string& dictext, const ImportNames& names,
                            ImportForms* forms = nullptr, const ImportLimits& limits = ImportLimits(),
                            const StageProgress& progress = {});

}  // namespace tabulon::hunspell

// Helpers of the import tests: running an import on texts, reading its dictionary back, and
// running the programs on what it made (with the shared helpers of run.h).
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "import/importer.h"
#include "run.h"

namespace tabulon {

namespace importtest {

// Imports Hunspell texts; fails the test when the import fails.
tabulon::hunspell::ImportResult importok(const std::string& aff, const std::string& dic);

// The lines of a text.
std::vector<std::string> linesof(const std::string& text);

// The dictionary lines as a set.
std::set<std::string> dictset(const tabulon::hunspell::ImportResult& r);

// The words that `tabulon-util expand` gives for the import's files, as a set; fails the test
// unless it exits 0 with nothing on standard error.
std::set<std::string> expandedwords(const tabulon::hunspell::ImportResult& r);

// Builds the import's files with the compiler; fails the test unless it exits 0 with nothing on
// standard error.
void expectbuildsilently(const tabulon::hunspell::ImportResult& r);

// The words that tabulon-util expand gives for the hash file that tabulon builds from the
// import's files, where the lines of one word are one entry.
std::set<std::string> hashwords(const tabulon::hunspell::ImportResult& r);

}  // namespace importtest

}  // namespace tabulon

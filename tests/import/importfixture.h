// Helpers of the import tests: running an import on texts, reading its dictionary back, and a
// scratch directory with files in it.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "import/importer.h"

namespace tabulon {

namespace importtest {

// Imports Hunspell texts; fails the test when the import fails.
tabulon::hunspell::ImportResult importok(const std::string& aff, const std::string& dic);

// The lines of a text.
std::vector<std::string> linesof(const std::string& text);

// The dictionary lines as a set.
std::set<std::string> dictset(const tabulon::hunspell::ImportResult& r);

// A scratch directory removed at the end of the test.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::string& path() const { return path_; }
    // Writes a file in the directory and returns its path.
    std::string write(const std::string& name, const std::string& text) const;

private:
    std::string path_;
};

// Runs a command line; gives its exit status and its standard error.
int run(const std::string& command, std::string& stderrtext);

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

// Running tabulon-util in a scratch directory, and building the hash files it
// reads with the real tabulon binary.
#pragma once

#include <string>
#include <vector>

#include "run.h"

// The bundled example's affix file and dictionary.
std::string exampleaffix();
std::string exampledictionary();

// A scratch directory holding one language: its affix file, dictionary and the
// hash file that tabulon builds from them.
class CompiledLanguage {
public:
    // Writes the two inputs and builds lang.hash; a failed build fails the test.
    CompiledLanguage(const std::string& affix, const std::string& dictionary);

    const TempDir& dir() const { return dir_; }
    std::string hashfile() const { return dir_.file("lang.hash"); }
    std::string affixfile() const { return dir_.file("lang.aff"); }
    std::string dictionary() const { return dir_.file("lang.dict"); }
    // Runs tabulon-util with `args` in the directory, `input` on standard input.
    RunResult util(const std::vector<std::string>& args, const std::string& input = "") const;

private:
    TempDir dir_;
};

// Runs tabulon-util in `cwd`.
RunResult runutil(const std::string& cwd, const std::vector<std::string>& args, const std::string& input = "");
// Runs tabulon -s in `cwd` to build `hash` from `dictionary` and `affix` (paths); its result.
RunResult runtabulon(const std::string& cwd, const std::string& dictionary, const std::string& affix,
                     const std::string& hash);

// Pieces of the affix files of the tests.
// The letters a to z and A to Z.
extern const char LETTERS[];
// A string type "list" (.txt) before the letters and é, and after `more`
// character statements, a type "tex" (.tex) that spells é and É as \'e and \'E.
std::string texlanguage(const std::string& more);
// Flag definitions: prefixes un- (U, "*") and re- (R); suffixes -s (S, "*",
// -ies after a consonant and y), -ed (D, "*") and -'s (M).
extern const char PREFIXES_UR[];
extern const char SUFFIXES_S[];
extern const char SUFFIXES_DM[];

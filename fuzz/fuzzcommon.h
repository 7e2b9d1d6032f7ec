// What every fuzz target shares: a scratch directory for the files the compiler
// reads and writes, runs that come back from a fatal end, and a check that a run
// left no stray files behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/diag.h"

namespace tabulon {

// Makes the scratch directory; call from every entry point (idempotent).
void fuzzinit();

// The scratch directory and a path inside it.
const std::string& scratchdir();
std::string scratchfile(const std::string& name);

void putfile(const std::string& path, const std::string& content);
std::string getfile(const std::string& path);
bool fileexists(const std::string& path);
// Removes every file in the scratch directory.
void clearscratch();
// Names of the files in the scratch directory.
std::vector<std::string> scratchnames();

// Runs `body` once; a fatal end comes back as its status, a normal end as -1. The
// objects of a run are its own, so the next input starts as a fresh process would.
template <typename F>
int guarded(F body) {
    try {
        body();
    } catch (const FatalEnd& e) {
        return e.status;
    }
    return -1;
}

// Reports a broken invariant and aborts, so libFuzzer keeps the input as a crasher.
[[noreturn]] void fuzzfail(const std::string& what);

// The affix file that the dictionary targets compile before each input: letters
// with case pairs, one string character, and flags in both sections.
extern const char fixedaffix[];

// Splits an input into an affix file and a dictionary at the first separator
// line; without one, the whole input is the affix file.
void splitinput(const uint8_t* data, std::size_t size, std::string* affix, std::string* dict);

}  // namespace tabulon

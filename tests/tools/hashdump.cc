// Prints a hash file in the decoded form that case folders compare against, and
// every broken invariant on standard error; exits 1 when there is one.
#include "hashdump.h"

#include <cstdio>
#include <stdexcept>

#include "run.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hashdump HASHFILE\n");
        return 2;
    }
    std::string bytes;
    try {
        bytes = readfile(argv[1]);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "hashdump: %s\n", e.what());
        return 2;
    }
    hashdump d = dumphashfile(bytes);
    std::fputs(d.text.c_str(), stdout);
    // A table of a million misplaced words would bury the first problem.
    constexpr std::size_t shown = 50;
    for (std::size_t i = 0; i < d.problems.size() && i < shown; i++)
        std::fprintf(stderr, "problem: %s\n", d.problems[i].c_str());
    if (d.problems.size() > shown)
        std::fprintf(stderr, "... and %zu more problems\n", d.problems.size() - shown);
    return d.problems.empty() ? 0 : 1;
}

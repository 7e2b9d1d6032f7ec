// Writes the benchmark's generated inputs, for comparing two builds on them:
//   gendict affix                  the affix file the dictionaries are written for
//   gendict realistic LINES SEED   a word list that looks like a real one
//   gendict colliding LINES SEED   words that all share one home slot
//   gendict variants LINES SEED    words in several capitalizations and with several flags
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gen.h"

using namespace tabulon;

int main(int argc, char** argv) {
    std::string what = argc > 1 ? argv[1] : "";
    if (what == "affix" && argc == 2) {
        std::fputs(benchaffixfile().c_str(), stdout);
        return 0;
    }
    if ((what == "realistic" || what == "colliding" || what == "variants") && argc == 4) {
        std::size_t lines = std::strtoul(argv[2], nullptr, 10);
        uint64_t seed = std::strtoull(argv[3], nullptr, 10);
        std::vector<std::string> dict = what == "realistic"   ? realisticdict(lines, seed)
                                        : what == "colliding" ? collidingdict(lines, seed)
                                                              : variantsdict(lines, seed);
        for (const std::string& line : dict) {
            std::fputs(line.c_str(), stdout);
            std::putc('\n', stdout);
        }
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    std::fprintf(stderr, "usage: gendict affix | realistic LINES SEED | colliding LINES SEED | variants LINES SEED\n");
    return 2;
}

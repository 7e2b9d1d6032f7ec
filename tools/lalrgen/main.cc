// lalrgen GRAMMAR OUTPUT: writes the parser tables of GRAMMAR into OUTPUT, or fails
// (status 1, no output) when the grammar cannot be read or has a conflict.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "lalr.h"

namespace {

std::string basename(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lalrgen GRAMMAR OUTPUT\n");
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "lalrgen: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    lalrgen::Grammar g;
    std::string err;
    if (!lalrgen::readgrammar(text.str(), &g, &err)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], err.c_str());
        return 1;
    }
    lalrgen::Tables t = lalrgen::buildtables(g);
    for (const std::string& c : t.conflicts)
        std::fprintf(stderr, "%s: %s\n", argv[1], c.c_str());
    if (!t.conflicts.empty())
        return 1;

    // Only the file name goes into the output, so it does not depend on where the
    // tree is checked out.
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << lalrgen::writeparser(g, t, basename(argv[1]));
    out.close();
    if (!out) {
        std::fprintf(stderr, "lalrgen: cannot write %s\n", argv[2]);
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}

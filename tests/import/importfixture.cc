/*
 * Imports Hunspell texts in memory and checks the result by running the built programs on it. Each
 * check has a scratch directory of its own, where runsilently writes the result as t.aff and
 * t.dict before it starts a program, so the bare names in the arguments lead to them. Words come
 * back as sets, so order and repeats play no part when they are compared.
 */
#include "importfixture.h"

namespace tabulon {

namespace importtest {

tabulon::hunspell::ImportResult importok(const std::string& aff, const std::string& dic) {
    tabulon::hunspell::ImportResult r =
        tabulon::hunspell::importhunspell(aff, dic, {"t.aff", "t.dic", "out/t.aff", "out/t.dict"});
    // Reports a failure without stopping: the caller still gets the result and goes on with it.
    EXPECT_TRUE(r.ok) << r.error;
    return r;
}

std::vector<std::string> linesof(const std::string& text) {
    return lines(text);
}

std::set<std::string> dictset(const tabulon::hunspell::ImportResult& r) {
    auto lines = linesof(r.dictionary);
    return {lines.begin(), lines.end()};
}

namespace {

// Writes the import's files into `dir` as t.aff and t.dict and runs `binary` with
// `args` there; fails the test unless it exits 0 with nothing on standard error.
RunResult runsilently(const TempDir& dir, const tabulon::hunspell::ImportResult& r, const std::string& binary,
                      const std::vector<std::string>& args) {
    dir.write("t.aff", r.affixfile);
    dir.write("t.dict", r.dictionary);
    RunResult run = runprogram(binary, dir.path(), args);
    EXPECT_EQ(run.status, 0) << r.affixfile;
    EXPECT_EQ(run.err, "") << r.affixfile;
    return run;
}

std::set<std::string> lineset(const std::string& text) {
    std::vector<std::string> all = lines(text);
    return {all.begin(), all.end()};
}

}  // namespace

void expectbuildsilently(const tabulon::hunspell::ImportResult& r) {
    TempDir dir;
    runsilently(dir, r, TABULON_BINARY, {"-s", "t.dict", "t.aff", "t.hash"});
}

std::set<std::string> expandedwords(const tabulon::hunspell::ImportResult& r) {
    TempDir dir;
    return lineset(runsilently(dir, r, UTIL_BINARY, {"expand", "t.aff", "t.dict"}).out);
}

std::set<std::string> hashwords(const tabulon::hunspell::ImportResult& r) {
    TempDir dir;
    // This run leaves t.hash in the directory for the expand below, so both runs must share dir.
    runsilently(dir, r, TABULON_BINARY, {"-s", "t.dict", "t.aff", "t.hash"});
    RunResult expand = runprogram(UTIL_BINARY, dir.path(), {"expand", "t.hash"});
    EXPECT_EQ(expand.status, 0);
    EXPECT_EQ(expand.err, "");
    return lineset(expand.out);
}

}  // namespace importtest

}  // namespace tabulon

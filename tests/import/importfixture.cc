#include "importfixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tabulon {

namespace importtest {

tabulon::hunspell::ImportResult importok(const std::string& aff, const std::string& dic) {
    tabulon::hunspell::ImportResult r =
        tabulon::hunspell::importhunspell(aff, dic, {"t.aff", "t.dic", "out/t.aff", "out/t.dict"});
    EXPECT_TRUE(r.ok) << r.error;
    return r;
}

std::vector<std::string> linesof(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        out.push_back(line);
    return out;
}

std::set<std::string> dictset(const tabulon::hunspell::ImportResult& r) {
    auto lines = linesof(r.dictionary);
    return {lines.begin(), lines.end()};
}

ScratchDir::ScratchDir() {
    char pattern[] = "/tmp/import-test-XXXXXX";
    char* made = mkdtemp(pattern);
    path_ = made ? made : "/tmp";
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    if (path_ != "/tmp")
        std::filesystem::remove_all(path_, ec);
}

std::string ScratchDir::write(const std::string& name, const std::string& text) const {
    std::string p = path_ + "/" + name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

int run(const std::string& command, std::string& stderrtext) {
    std::string errfile = "/tmp/import-test-stderr-" + std::to_string(getpid());
    int status = std::system((command + " 2>" + errfile).c_str());
    std::ifstream in(errfile, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    stderrtext = ss.str();
    std::remove(errfile.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

// Writes the import's files into dir and runs command on them (AFF and DICT in it stand for
// their paths); fails the test unless it exits 0 with nothing on standard error.
void runsilently(const ScratchDir& dir, const tabulon::hunspell::ImportResult& r, const std::string& command) {
    std::string aff = dir.write("t.aff", r.affixfile);
    std::string dict = dir.write("t.dict", r.dictionary);
    std::string line = command;
    for (auto [name, path] : {std::pair{std::string("AFF"), aff}, std::pair{std::string("DICT"), dict}}) {
        line.replace(line.find(name), name.size(), path);
    }
    std::string err;
    int status = run(line, err);
    EXPECT_EQ(status, 0) << r.affixfile;
    EXPECT_EQ(err, "") << r.affixfile;
}

// The lines of a file, as a set.
std::set<std::string> lineset(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::set<std::string> words;
    std::string line;
    while (std::getline(in, line))
        words.insert(line);
    return words;
}

}  // namespace

void expectbuildsilently(const tabulon::hunspell::ImportResult& r) {
    ScratchDir dir;
    runsilently(dir, r, std::string(TABULON_BINARY) + " -s DICT AFF " + dir.path() + "/t.hash");
}

std::set<std::string> expandedwords(const tabulon::hunspell::ImportResult& r) {
    ScratchDir dir;
    runsilently(dir, r, std::string(UTIL_BINARY) + " expand AFF DICT >" + dir.path() + "/words");
    return lineset(dir.path() + "/words");
}

std::set<std::string> hashwords(const tabulon::hunspell::ImportResult& r) {
    ScratchDir dir;
    runsilently(dir, r,
                std::string(TABULON_BINARY) + " -s DICT AFF " + dir.path() + "/t.hash && " + UTIL_BINARY + " expand " +
                    dir.path() + "/t.hash >" + dir.path() + "/words");
    return lineset(dir.path() + "/words");
}

}  // namespace importtest

}  // namespace tabulon

/*
 * Gives the fuzz targets a private directory under /tmp and helpers to write, read, list and
 * delete files in it. The path is held in one string that fuzzinit() sets and the file helpers
 * build on, so fuzzinit() must run before any of them. Broken expectations end the process through
 * fuzzfail().
 */
#include "fuzzcommon.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tabulon {

namespace {

// One scratch directory for the whole fuzzing process, made by the first input.
std::string scratch;

// The newline at each end makes the marker fill a whole line, so an input that begins with the
// marker text is not split there.
const char separator[] = "\n%%dictionary%%\n";

}  // namespace

// checktext_fuzz.cc finds "compoundwords off" in this text and replaces those 17 characters, so
// that spelling has to stay.
const char fixedaffix[] =
    "compoundwords off\n"
    "flagmarker /\n"
    "defstringtype \"list\" \".txt\"\n"
    "wordchars [a-z] [A-Z]\n"
    "wordchars '\n"
    "stringchar \"\\303\\251\" \"\\303\\211\"\n"
    "boundarychars \"-\"\n"
    "altstringtype \"tex\" \".tex\"\n"
    "altstringchar \"\\\\'e\" \"\\303\\251\"\n"
    "prefixes\n"
    "flag *A:\n"
    "    >   RE\n"
    "flag U:\n"
    "    [^N]  >   UN\n"
    "suffixes\n"
    "flag *S:\n"
    "    [^AEIOU] Y  >   -Y,IES\n"
    "    [SXZ]       >   ES\n"
    "    [^SXZY]     >   S\n"
    "flag *D:\n"
    "    E           >   D\n"
    "    [^E]        >   ED\n";

void fuzzinit() {
    // A non-empty path doubles as the mark that the directory exists, so later inputs reuse it.
    if (!scratch.empty())
        return;
    // mkdtemp writes the chosen name over the X's, which is why this is a writable array.
    char templ[] = "/tmp/tabulon-fuzz-XXXXXX";
    if (mkdtemp(templ) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    scratch = templ;
}

const std::string& scratchdir() {
    return scratch;
}

std::string scratchfile(const std::string& name) {
    return scratch + "/" + name;
}

void putfile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out)
        fuzzfail("cannot write " + path);
}

std::string getfile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    // An empty file and one that cannot be opened both come back as an empty string; fileexists()
    // tells them apart.
    s << in.rdbuf();
    return s.str();
}

bool fileexists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

std::vector<std::string> scratchnames() {
    std::vector<std::string> names;
    DIR* d = opendir(scratch.c_str());
    if (d == nullptr)
        fuzzfail("cannot read the scratch directory");
    while (dirent* e = readdir(d)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names.push_back(e->d_name);
    }
    closedir(d);
    return names;
}

void clearscratch() {
    // The names are all collected before the first unlink, so the directory does not change while
    // it is being read.
    for (const std::string& name : scratchnames())
        unlink(scratchfile(name).c_str());
}

void fuzzfail(const std::string& what) {
    // With -close_fd_mask the line is lost, but the abort report that follows is not.
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what.c_str());
    std::abort();
}

void splitinput(const uint8_t* data, std::size_t size, std::string* affix, std::string* dict) {
    std::string all(reinterpret_cast<const char*>(data), size);
    // The affix text keeps the marker's first newline, and sizeof counts the closing NUL, hence
    // the - 1: "a\n%%dictionary%%\nb" matches at 1, skips 16 bytes and gives "a\n" and "b".
    std::size_t at = all.find(separator);
    if (at == std::string::npos) {
        *affix = all;
        dict->clear();
        return;
    }
    *affix = all.substr(0, at + 1);
    *dict = all.substr(at + sizeof separator - 1);
}

}  // namespace tabulon

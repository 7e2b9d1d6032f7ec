#include "import/importhunspell.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "import/importer.h"
#include "import/outfile.h"
#include "import/textfile.h"

namespace tabulon::hunspell {

namespace {

const char usage[] =
    "Usage: tabulon-util import-hunspell [--help] XX.aff XX.dic OUTDIR\n"
    "Converts a Hunspell affix file and dictionary into OUTDIR/XX.aff, a tabulon affix file,\n"
    "and OUTDIR/XX.dict, its dictionary, sorted so that the lines of one word stand together.\n"
    "OUTDIR is made when missing, with the directories above it. The report on standard\n"
    "output names what was carried over, what could not be and what was not used, with\n"
    "counts, and the flag mapping.\n"
    "Then: tabulon OUTDIR/XX.dict OUTDIR/XX.aff OUTDIR/XX.hash\n";

void message(const std::string& file, const std::string& what) {
    std::fflush(stdout);
    std::fprintf(stderr, "tabulon-util: %s: %s\n", file.c_str(), what.c_str());
}

// The file name without its directory and its last extension.
std::string stem(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0)
        base.resize(dot);
    return base;
}

// Makes a directory and the missing ones above it; false (errno set) on failure.
bool makedirectories(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/')
            continue;
        std::string part = path.substr(0, i);
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

}  // namespace

int importhunspellmain(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (a.size() > 1 && a[0] == '-' && a != "--") {
            message("import-hunspell", "unknown option " + a);
            std::fputs(usage, stderr);
            return 2;
        }
        if (a != "--")
            args.push_back(a);
    }
    if (args.size() != 3) {
        message("import-hunspell", "needs XX.aff XX.dic OUTDIR");
        std::fputs(usage, stderr);
        return 2;
    }
    const std::string& affpath = args[0];
    const std::string& dicpath = args[1];
    std::string outdir = args[2];
    // Without a standard output the report would be lost, and a file opened now
    // could take its place.
    if (fcntl(STDOUT_FILENO, F_GETFD) < 0) {
        message("standard output", std::strerror(errno));
        return 2;
    }
    std::string afftext, dictext;
    if (!readwholefile(affpath, afftext)) {
        message(affpath, std::strerror(errno));
        return 2;
    }
    if (!readwholefile(dicpath, dictext)) {
        message(dicpath, std::strerror(errno));
        return 2;
    }
    struct stat st;
    if (stat(outdir.c_str(), &st) != 0) {
        if (errno != ENOENT || !makedirectories(outdir)) {
            message(outdir, std::strerror(errno));
            return 2;
        }
    } else if (!S_ISDIR(st.st_mode)) {
        message(outdir, "not a directory");
        return 2;
    }
    while (outdir.size() > 1 && outdir.back() == '/')
        outdir.pop_back();
    std::string name = stem(affpath);
    ImportNames names{affpath, dicpath, outdir + "/" + name + ".aff", outdir + "/" + name + ".dict"};
    std::string overwritten;
    if (overwritesinput({names.outaff, names.outdict}, {affpath, dicpath}, &overwritten)) {
        message(overwritten, "would overwrite an input");
        return 2;
    }
    ImportResult result = importhunspell(afftext, dictext, names);
    if (!result.ok) {
        message(result.affixfault ? affpath : dicpath, result.error);
        return 2;
    }
    const OutputFile outputs[] = {{names.outaff, result.affixfile}, {names.outdict, result.dictionary}};
    std::string failedpath, error;
    if (!writeoutputs(outputs, 2, &failedpath, &error)) {
        message(failedpath, error);
        return 2;
    }
    std::fputs(result.report.c_str(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        message("standard output", std::strerror(errno));
        return 2;
    }
    return result.lossy ? 1 : 0;
}

}  // namespace tabulon::hunspell

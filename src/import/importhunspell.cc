/*
 * Takes an import from input files to output files: both inputs are read whole into memory, the
 * output directory is checked or made, the output paths are formed from the affix file's name, and
 * then importhunspell converts the texts and writeoutputs stores the results. A step that fails
 * fills `failure` through one lambda and ends the run. The report and the lossy mark are set only
 * after both files are written.
 */
#include "import/importhunspell.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "base/atomicfile.h"
#include "import/importer.h"
#include "import/outfile.h"
#include "import/textfile.h"

namespace tabulon::hunspell {

namespace {

// The file name without its directory and its last extension.
std::string stem(const std::string& path) {
    // A dot in first place does not start an extension: "dir/xx.old.aff" gives "xx.old", while
    // ".aff" stays as it is, so the name is not cut to nothing.
    size_t slash = path.rfind('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0)
        base.resize(dot);
    return base;
}

}  // namespace

bool importfiles(const std::string& affpath, const std::string& dicpath, std::string outdir, std::string* report,
                 bool* lossy, ImportFailure* failure, const StageProgress& progress) {
    auto fail = [&](const std::string& file, const std::string& what) {
        *failure = {file, what};
        return false;
    };
    std::string afftext, dictext;
    if (!readwholefile(affpath, afftext))
        return fail(affpath, std::strerror(errno));
    if (!readwholefile(dicpath, dictext))
        return fail(dicpath, std::strerror(errno));
    struct stat st;
    if (stat(outdir.c_str(), &st) != 0) {
        // Only a missing directory is made; another stat error, such as a denied search, is
        // reported as it is.
        if (errno != ENOENT || !makedirectories(outdir))
            return fail(outdir, std::strerror(errno));
    } else if (!S_ISDIR(st.st_mode)) {
        return fail(outdir, "not a directory");
    }
    // "out//" becomes "out", but "/" alone is kept, as an empty name would no longer mean the
    // root.
    while (outdir.size() > 1 && outdir.back() == '/')
        outdir.pop_back();
    std::string name = stem(affpath);
    ImportNames names{affpath, dicpath, outdir + "/" + name + ".aff", outdir + "/" + name + ".dict"};
    std::string overwritten;
    // Importing into the affix file's own directory gives the output that file's own path, so this
    // comes before the conversion and before a byte is written.
    if (overwritesinput({names.outaff, names.outdict}, {affpath, dicpath}, &overwritten))
        return fail(overwritten, "would overwrite an input");
    ImportResult result = importhunspell(afftext, dictext, names, nullptr, ImportLimits(), progress);
    if (!result.ok)
        return fail(result.affixfault ? affpath : dicpath, result.error);
    const OutputFile outputs[] = {{names.outaff, result.affixfile}, {names.outdict, result.dictionary}};
    std::string failedpath, error;
    if (!writeoutputs(outputs, 2, &failedpath, &error))
        return fail(failedpath, error);
    *report = std::move(result.report);
    *lossy = result.lossy;
    return true;
}

}  // namespace tabulon::hunspell

/*
 * Writes a group of files in two phases, and tells whether an output path leads to an input. First
 * each file is opened, written and finished as an AtomicFile of its own; then a single commitall
 * takes them together, so a failure in the first phase never reaches the commit. `out` owns the
 * objects, and `all` lists them in the order of `files`.
 */
#include "import/outfile.h"

#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <vector>

#include "base/atomicfile.h"

namespace tabulon::hunspell {

bool writeoutputs(const OutputFile* files, std::size_t n, std::string* failedpath, std::string* error) {
    std::vector<std::unique_ptr<AtomicFile>> out;
    std::vector<AtomicFile*> all;
    for (std::size_t i = 0; i < n; i++) {
        out.push_back(std::make_unique<AtomicFile>());
        AtomicFile* f = out.back().get();
        all.push_back(f);
        if (!f->open(files[i].path, ".import-") || !f->write(files[i].text.data(), files[i].text.size()) ||
            !f->finish()) {
            *failedpath = files[i].path;
            *error = std::strerror(f->error());
            return false;
        }
    }
    std::size_t failed = 0;
    // The failure comes back as an index, which fits `files` and `all` alike because both have the
    // same order.
    if (!AtomicFile::commitall(all.data(), n, &failed)) {
        *failedpath = files[failed].path;
        *error = std::strerror(all[failed]->error());
        return false;
    }
    return true;
}

bool overwritesinput(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs,
                     std::string* which) {
    for (const std::string& out : outputs) {
        struct stat o;
        // An output not there yet is no input; one written through its links is
        // the file they lead to, which stat finds.
        if (stat(out.c_str(), &o) != 0)
            continue;
        for (const std::string& in : inputs) {
            struct stat i;
            // Inode numbers repeat from one file system to another, so the device must match too.
            // An input that stat cannot find matches nothing.
            if (stat(in.c_str(), &i) == 0 && i.st_dev == o.st_dev && i.st_ino == o.st_ino) {
                *which = out;
                return true;
            }
        }
    }
    return false;
}

}  // namespace tabulon::hunspell

/*
 * Creates a side file for writing, falling back to its second name, and reports write errors when
 * it is closed.
 */
#include "compile/sidefile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/diag.h"

namespace tabulon {

SideFile::SideFile(const SideFileName& names) : name_(names.name) {
    file_.reset(std::fopen(names.name.c_str(), "w"));
    if (file_ != nullptr)
        return;
    message("Can't create %s; trying FAT compatible name: %s\r\n", names.name.c_str(), names.shortname.c_str());
    file_.reset(std::fopen(names.shortname.c_str(), "w"));
    if (file_ == nullptr)
        fatal("Can't create %s\r\n", names.shortname.c_str());
    // close() unlinks by this name, so it must be the one actually opened.
    name_ = names.shortname;
    shortname_ = true;
}

void SideFile::close() {
    std::FILE* out = file_.release();
    bool failed = std::fflush(out) != 0 || std::ferror(out) != 0;
    // Saved before fclose, which may change errno; an fclose error counts only if nothing failed
    // earlier.
    int err = errno;
    if (std::fclose(out) != 0 && !failed) {
        failed = true;
        err = errno;
    }
    if (!failed)
        return;
    unlink(name_.c_str());
    fatal("Can't write %s: %s\r\n", name_.c_str(), std::strerror(err));
}

}  // namespace tabulon

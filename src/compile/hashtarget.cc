#include "compile/hashtarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/diag.h"

namespace tabulon {

namespace {

// The directory part of a name, with its slash; empty for a name without one.
std::string dirpart(const std::string& name) {
    std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// `name` with the symbolic links of its last part followed, each target taken
// relative to the directory of its link, so that replacing the result keeps every
// link. False for a chain of links that does not end.
bool followlinks(std::string* name) {
    for (int hops = 0; hops < 40; hops++) {
        struct stat st;
        if (lstat(name->c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::vector<char> target(4096);
        ssize_t n;
        while ((n = readlink(name->c_str(), target.data(), target.size())) >= static_cast<ssize_t>(target.size()))
            target.resize(2 * target.size());
        if (n < 0)
            return true;
        std::string to(target.data(), static_cast<std::size_t>(n));
        *name = to[0] == '/' ? to : dirpart(*name) + to;
    }
    return false;
}

// The permission bits of the replaced file, or those a new file gets.
mode_t newmode(const struct stat* old) {
    if (old != nullptr)
        return old->st_mode & 0777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// After the rename the file is in place; syncing its directory makes the new name
// last. A file system that cannot sync a directory does not undo a finished build.
void syncdirectory(const std::string& name) {
    std::string dir = dirpart(name);
    FileDescriptor fd(open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY));
    if (fd.valid())
        (void)fsync(fd.get());
}

}  // namespace

HashTarget::HashTarget(const std::string& path) : path_(path) {
    struct stat st;
    bool exists = stat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a FIFO: opened as it is, and written from its first byte to
        // its last.
        fd_.reset(open(path.c_str(), O_WRONLY));
        if (!fd_.valid())
            fatal("Can't create %s\r\n", path.c_str());
        direct_ = true;
        return;
    }
    target_ = path;
    if (!followlinks(&target_))
        fatal("Can't create %s\r\n", path.c_str());
    // A short name in the target's directory: the target's own name may already
    // be as long as a file name can be.
    std::string tmpname = dirpart(target_) + "tabulon.XXXXXX";
    fd_.reset(mkstemp(tmpname.data()));
    if (!fd_.valid())
        fatal("Can't create %s\r\n", path.c_str());
    tmpname_ = tmpname;
    // mkstemp makes the file private; a hash file gets the usual permissions, or
    // keeps those of the file it replaces.
    (void)fchmod(fd_.get(), newmode(exists ? &st : nullptr));
}

HashTarget::~HashTarget() {
    if (fd_.valid())
        (void)fd_.close();
    if (!tmpname_.empty() && !renamed_)
        unlink(tmpname_.c_str());
}

void HashTarget::writefailed(int err) const {
    fatal("Can't write %s: %s\r\n", path_.c_str(), std::strerror(err));
}

void HashTarget::commit() {
    // On the disk before it takes the old file's place, so that a power cut
    // leaves the old file or the whole new one.
    if (!direct_ && fsync(fd_.get()) != 0)
        writefailed(errno);
    if (int err = fd_.close(); err != 0)
        writefailed(err);
    if (direct_)
        return;
    // The file is complete; a name that cannot take it (a directory, no name at
    // all) is a hash file that cannot be created.
    if (std::rename(tmpname_.c_str(), target_.c_str()) != 0)
        fatal("Can't create %s\r\n", path_.c_str());
    renamed_ = true;
    syncdirectory(target_);
}

}  // namespace tabulon

#include "base/atomicfile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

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
// last. A file system that cannot sync a directory does not undo a finished file.
void syncdirectory(const std::string& name) {
    std::string dir = dirpart(name);
    FileDescriptor fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY));
    if (fd.valid())
        (void)fsync(fd.get());
}

// The names of the temporary files that exist now, where the signal handler can
// reach them without allocating: fixed slots of fixed size.
struct TempName {
    volatile sig_atomic_t used;
    char name[4096];
};
TempName tempnames[8];

const int HELDSIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void removetemporaries(int sig) {
    for (TempName& t : tempnames)
        if (t.used)
            (void)unlink(t.name);
    // The handler was reset on entry; the signal ends the process as it would have
    // once this returns.
    (void)raise(sig);
}

// Takes over those signals that would end the process anyway; one that the caller
// ignores or handles stays theirs.
void installhandlers() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (int sig : HELDSIGNALS) {
        struct sigaction old;
        if (sigaction(sig, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 || old.sa_handler != SIG_DFL)
            continue;
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sa.sa_handler = removetemporaries;
        sigemptyset(&sa.sa_mask);
        for (int other : HELDSIGNALS)
            sigaddset(&sa.sa_mask, other);
        sa.sa_flags = SA_RESETHAND;
        (void)sigaction(sig, &sa, nullptr);
    }
}

// A slot for the handler, -1 when none is free or the name does not fit (the
// file is then only left behind by a signal, as before it had a slot).
int keepname(const std::string& name) {
    for (int i = 0; i < static_cast<int>(sizeof tempnames / sizeof tempnames[0]); i++) {
        TempName& t = tempnames[i];
        if (t.used || name.size() >= sizeof t.name)
            continue;
        std::memcpy(t.name, name.c_str(), name.size() + 1);
        t.used = 1;
        return i;
    }
    return -1;
}

void dropname(int* slot) {
    if (*slot >= 0)
        tempnames[*slot].used = 0;
    *slot = -1;
}

// SIGINT, SIGTERM and SIGHUP wait while the object lives: files that belong
// together take their places in one step.
class HeldSignals {
public:
    HeldSignals() {
        sigset_t set;
        sigemptyset(&set);
        for (int sig : HELDSIGNALS)
            sigaddset(&set, sig);
        sigprocmask(SIG_BLOCK, &set, &old_);
    }
    ~HeldSignals() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t old_;
};

// A fresh name beside `dir`: the prefix and six letters or digits.
std::string randomname(const std::string& dir, const char* prefix) {
    static const char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[6];
    if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        static unsigned long long counter = 0;
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        unsigned long long x = static_cast<unsigned long long>(now.tv_nsec) ^
                               (static_cast<unsigned long long>(getpid()) << 32) ^ (++counter * 0x9e3779b97f4a7c15ULL);
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(x);
            x = x >> 8 | x << 56;
        }
    }
    std::string name = dir + prefix;
    for (unsigned char b : bytes)
        name += LETTERS[b % (sizeof LETTERS - 1)];
    return name;
}

}  // namespace

AtomicFile::~AtomicFile() {
    discard();
}

void AtomicFile::discard() {
    if (fd_.valid())
        (void)fd_.close();
    if (!tmpname_.empty() && !renamed_)
        (void)unlink(tmpname_.c_str());
    dropname(&slot_);
}

bool AtomicFile::failed(Fault f, int err) {
    fault_ = f;
    error_ = err;
    return false;
}

bool AtomicFile::open(const std::string& path, const char* prefix) {
    discard();
    target_.clear();
    tmpname_.clear();
    prefix_ = prefix;
    direct_ = unnamed_ = renamed_ = false;
    fault_ = Fault::none;
    error_ = 0;
    struct stat st;
    bool exists = stat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a FIFO: opened as it is, and written from its first byte to
        // its last.
        fd_.reset(::open(path.c_str(), O_WRONLY));
        if (!fd_.valid())
            return failed(Fault::create, errno);
        direct_ = true;
        return true;
    }
    target_ = path;
    if (!followlinks(&target_))
        return failed(Fault::create, ELOOP);
    installhandlers();
    mode_t mode = newmode(exists ? &st : nullptr);
    std::string dir = dirpart(target_);
#ifdef O_TMPFILE
    // An unnamed file needs /proc to be given a name without privileges; a file
    // system without unnamed files takes a named one.
    if (access("/proc/self/fd", X_OK) == 0) {
        int fd = ::open(dir.empty() ? "." : dir.c_str(), O_TMPFILE | O_WRONLY, mode);
        if (fd >= 0) {
            fd_.reset(fd);
            unnamed_ = true;
            (void)fchmod(fd, mode);
            return true;
        }
    }
#endif
    // A short name in the target's directory: the target's own name may already
    // be as long as a file name can be.
    std::string tmpname = dir + prefix + "XXXXXX";
    fd_.reset(mkstemp(tmpname.data()));
    if (!fd_.valid())
        return failed(Fault::create, errno);
    tmpname_ = tmpname;
    slot_ = keepname(tmpname_);
    // mkstemp makes the file private; the new file gets the usual permissions, or
    // keeps those of the file it replaces.
    (void)fchmod(fd_.get(), mode);
    return true;
}

bool AtomicFile::writeat(const void* data, std::size_t n, off_t at) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        ssize_t w = at < 0 ? ::write(fd_.get(), p, n) : pwrite(fd_.get(), p, n, at);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return failed(Fault::write, w == 0 ? ENOSPC : errno);
        p += w;
        n -= static_cast<std::size_t>(w);
        if (at >= 0)
            at += w;
    }
    return true;
}

bool AtomicFile::write(const void* data, std::size_t n) {
    return writeat(data, n, -1);
}

bool AtomicFile::finish() {
    // On the disk before it takes the old file's place, so that a power cut
    // leaves the old file or the whole new one.
    if (!direct_ && fsync(fd_.get()) != 0)
        return failed(Fault::write, errno);
    // An unnamed file stays open: its descriptor is the only way to name it.
    if (!unnamed_)
        if (int err = fd_.close(); err != 0)
            return failed(Fault::write, err);
    return true;
}

bool AtomicFile::link() {
    if (!unnamed_)
        return true;
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd_.get());
    for (int tries = 0; tries < 100; tries++) {
        std::string name = randomname(dirpart(target_), prefix_);
        // Linking the descriptor itself needs a privilege; its /proc name does not.
        int r = linkat(fd_.get(), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
        if (r != 0 && errno != EEXIST)
            r = linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
        if (r != 0 && errno == EEXIST)
            continue;
        if (r != 0)
            return failed(Fault::create, errno);
        tmpname_ = name;
        slot_ = keepname(tmpname_);
        unnamed_ = false;
        if (int err = fd_.close(); err != 0)
            return failed(Fault::write, err);
        return true;
    }
    return failed(Fault::create, EEXIST);
}

bool AtomicFile::rename() {
    if (direct_)
        return true;
    // The file is complete; a name that cannot take it (a directory, no name at
    // all) is a file that cannot be created.
    if (std::rename(tmpname_.c_str(), target_.c_str()) != 0)
        return failed(Fault::create, errno);
    renamed_ = true;
    dropname(&slot_);
    return true;
}

bool AtomicFile::commit() {
    AtomicFile* self = this;
    std::size_t which;
    return commitall(&self, 1, &which);
}

bool AtomicFile::commitall(AtomicFile* const* files, std::size_t n, std::size_t* failed) {
    {
        HeldSignals held;
        for (std::size_t i = 0; i < n; i++) {
            if (!files[i]->link()) {
                *failed = i;
                return false;
            }
        }
        for (std::size_t i = 0; i < n; i++) {
            if (!files[i]->rename()) {
                *failed = i;
                return false;
            }
        }
    }
    for (std::size_t i = 0; i < n; i++)
        if (!files[i]->direct_)
            syncdirectory(files[i]->target_);
    return true;
}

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

}  // namespace tabulon

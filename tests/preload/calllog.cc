// Preloaded into the program by tests that check the order of its file system
// calls: each fsync, linkat and rename is written as one line to the file named by
// TABULON_CALLLOG, then carried out as usual.
//   fsync PATH        the file or directory the descriptor refers to
//   linkat FROM TO    the file linked (the descriptor's file for a /proc name or
//                     an empty path) and the new name
//   rename FROM TO    the names as the program passed them
// Two more variables stop the program where a test wants it stopped:
//   TABULON_SIGNALAT="CALL N SIG"  sends signal SIG to the program just before its
//                                  Nth call of CALL (fsync, linkat or rename)
//   TABULON_NOTMPFILE=1            open with O_TMPFILE fails as on a file system
//                                  without unnamed files
// Its own open must be a plain function, not the fortified inline one.
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void logline(const std::string& line) {
    const char* name = std::getenv("TABULON_CALLLOG");
    if (name == nullptr)
        return;
    int fd = open(name, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0)
        return;
    std::string text = line + "\n";
    ssize_t written = write(fd, text.data(), text.size());
    (void)written;
    close(fd);
}

std::string pathof(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    ssize_t n = readlink(link, path, sizeof path - 1);
    return n < 0 ? "?" : std::string(path, static_cast<std::size_t>(n));
}

template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Counts the calls of `call` and sends the signal asked for before the one named.
void maybesignal(const char* call) {
    static int counts[3];
    static const char* const CALLS[] = {"fsync", "linkat", "rename"};
    const char* want = std::getenv("TABULON_SIGNALAT");
    if (want == nullptr)
        return;
    char name[16];
    int nth = 0, sig = 0;
    if (std::sscanf(want, "%15s %d %d", name, &nth, &sig) != 3 || std::strcmp(name, call) != 0)
        return;
    for (int i = 0; i < 3; i++)
        if (std::strcmp(CALLS[i], call) == 0 && ++counts[i] == nth)
            kill(getpid(), sig);
}

bool notmpfile(int flags) {
    return (flags & O_TMPFILE) == O_TMPFILE && std::getenv("TABULON_NOTMPFILE") != nullptr;
}

}  // namespace

extern "C" int fsync(int fd) {
    static auto real = next<int (*)(int)>("fsync");
    maybesignal("fsync");
    logline("fsync " + pathof(fd));
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
    static auto real = next<int (*)(const char*, const char*)>("rename");
    maybesignal("rename");
    logline(std::string("rename ") + from + " " + to);
    return real(from, to);
}

extern "C" int linkat(int fromdir, const char* from, int todir, const char* to, int flags) {
    static auto real = next<int (*)(int, const char*, int, const char*, int)>("linkat");
    maybesignal("linkat");
    std::string source = from;
    if (source.empty())
        source = pathof(fromdir);
    else if (source.rfind("/proc/self/fd/", 0) == 0)
        source = pathof(std::atoi(from + 14));
    int r = real(fromdir, from, todir, to, flags);
    // Only the link made: a refused try would be followed by another.
    if (r == 0)
        logline("linkat " + source + " " + to);
    return r;
}

// open and open64 alike: the mode is there only when the flags create a file.
using OpenFunction = int (*)(const char*, int, ...);
int openwith(OpenFunction real, const char* path, int flags, va_list ap) {
    mode_t mode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(ap, mode_t) : 0;
    if (notmpfile(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return real(path, flags, mode);
}

extern "C" int open(const char* path, int flags, ...) {
    static auto real = next<OpenFunction>("open");
    va_list ap;
    va_start(ap, flags);
    int r = openwith(real, path, flags, ap);
    va_end(ap);
    return r;
}

extern "C" int open64(const char* path, int flags, ...) {
    static auto real = next<OpenFunction>("open64");
    va_list ap;
    va_start(ap, flags);
    int r = openwith(real, path, flags, ap);
    va_end(ap);
    return r;
}

// Preloaded into the program by tests that check the order of its file system
// calls: each fsync and rename is written as one line to the file named by
// TABULON_CALLLOG, then carried out as usual.
//   fsync PATH        the file or directory the descriptor refers to
//   rename FROM TO    the names as the program passed them
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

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

}  // namespace

extern "C" int fsync(int fd) {
    static auto real = next<int (*)(int)>("fsync");
    logline("fsync " + pathof(fd));
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
    static auto real = next<int (*)(const char*, const char*)>("rename");
    logline(std::string("rename ") + from + " " + to);
    return real(from, to);
}

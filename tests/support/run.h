// Running the tabulon binary in a scratch directory, for end-to-end tests.
#pragma once

#include <string>
#include <vector>

struct RunResult {
    int status = -1;    // exit status, or 128 + signal number
    std::string out;    // standard output
    std::string err;    // standard error
    long maxrsskb = 0;  // the child's peak resident memory in kilobytes
};

struct RunOptions {
    std::string input;          // standard input (empty: an empty file)
    long long fsizelimit = -1;  // RLIMIT_FSIZE in bytes for the child; -1 none
    std::string stdoutpath;     // send standard output here (e.g. /dev/full) instead of capturing it
    // Run as the unprivileged user 65534 when the tests run as root, so that file
    // permissions hold for the child as they do for an ordinary user.
    bool unprivileged = false;
    // Variables set in the child's environment, as NAME=VALUE.
    std::vector<std::string> env;
    // When above 0: the child gets SIGALRM after this many seconds (status 142), so
    // that a run that would wait forever ends.
    unsigned alarmseconds = 0;
    // SIGINT, SIGTERM and SIGHUP with their default actions and not blocked, as at
    // a terminal, also when the tests run in the background (which ignores SIGINT).
    bool defaultsignals = false;
};

// Whether the tests run as root (whom file permissions do not stop).
bool runningasroot();

// A fresh directory under the system's temporary directory, removed with its
// contents when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    std::string path_;
};

std::string readfile(const std::string& path);
void writefile(const std::string& path, const std::string& content);
// The lines of `text`, without their line feeds.
std::vector<std::string> lines(const std::string& text);
// Sets the access and modification times of `path` itself (a symbolic link, not
// what it points to) to `sec` seconds and `nsec` nanoseconds.
void settime(const std::string& path, long sec, long nsec = 0);
// The names of the entries of directory `dir`, sorted.
std::vector<std::string> filesin(const std::string& dir);
// Copies every file under `from` (recursively) into `to`.
void copytree(const std::string& from, const std::string& to);

// Runs TABULON_BINARY (or `binary`) with `args` in directory `cwd`.
// The options of a run that the call log library `calllog` interrupts with `sig`
// at the call named `at` ("fsync 1", "rename 2"), its temporary files unnamed or
// named, the signals at their default actions.
RunOptions signalledat(const std::string& calllog, const std::string& at, int sig, bool unnamed);
RunResult runtabulon(const std::string& cwd, const std::vector<std::string>& args, const RunOptions& options = {});
RunResult runprogram(const std::string& binary, const std::string& cwd, const std::vector<std::string>& args,
                     const RunOptions& options = {});
// The hash file that tabulon -s builds of dictionary `dict` with affix file `affix`
// in a scratch directory of its own, "(none)" when it leaves none; a failed build
// fails the test.
std::string hashfileof(const std::string& affix, const std::string& dict);

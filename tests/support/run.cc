/*
 * Gives end-to-end tests scratch directories, small file helpers and a way to run a program and
 * collect what it did. A run forks; the child redirects its standard streams to files in a private
 * TempDir, applies the RunOptions and execs, while the parent waits and then reads those files
 * back into a RunResult. Exit status 127 covers a failed child setup as well as a failed exec.
 */
#include "run.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "tabulon-test-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    // mkdtemp overwrites the six X in place, so it needs a writable buffer ending in a null byte,
    // and the final name is read back from that buffer.
    if (mkdtemp(buf.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = buf.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    // Tests may leave files without permissions behind; restore them so removal works.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // Rights are added before the iterator moves on, because the increment opens this
        // directory and needs them to descend. The error_code forms report failures without
        // throwing from the destructor.
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& content) const {
    writefile(file(name), content);
}

std::string TempDir::read(const std::string& name) const {
    return readfile(file(name));
}

bool TempDir::exists(const std::string& name) const {
    return fs::exists(file(name));
}

std::string readfile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writefile(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    out << content;
}

// An empty line inside the text is kept, while a final line feed adds none: "a\n\nb\n" gives a, an
// empty string and b, and empty text gives an empty vector.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

void settime(const std::string& path, long sec, long nsec) {
    struct timespec ts[2] = {{sec, nsec}, {sec, nsec}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), ts, AT_SYMLINK_NOFOLLOW), 0) << path;
}

std::vector<std::string> filesin(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void copytree(const std::string& from, const std::string& to) {
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

bool runningasroot() {
    return geteuid() == 0;
}

RunResult runtabulon(const std::string& cwd, const std::vector<std::string>& args, const RunOptions& options) {
    return runprogram(TABULON_BINARY, cwd, args, options);
}

RunResult runprogram(const std::string& binary, const std::string& cwd, const std::vector<std::string>& args,
                     const RunOptions& options) {
    // Standard streams go through files, so no pipe can fill up and stall either side.
    TempDir io;
    io.write("stdin", options.input);
    std::string outpath = io.file("stdout"), errpath = io.file("stderr"), inpath = io.file("stdin");

    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        int in = open(inpath.c_str(), O_RDONLY);
        // The streams are opened before chdir, so a relative stdoutpath is resolved against the
        // test's own directory, and before the change of user, since a TempDir has mode 0700.
        const std::string& outto = options.stdoutpath.empty() ? outpath : options.stdoutpath;
        int out = open(outto.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errpath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(127);
        if (chdir(cwd.c_str()) != 0)
            _exit(127);
        if (options.fsizelimit >= 0) {
            struct rlimit rl;
            rl.rlim_cur = rl.rlim_max = static_cast<rlim_t>(options.fsizelimit);
            setrlimit(RLIMIT_FSIZE, &rl);
            // An ignored signal stays ignored across exec, so a write past the limit can fail with
            // EFBIG instead of killing the child. The limit also applies to the files that capture
            // its output.
            signal(SIGXFSZ, SIG_IGN);
        }
        // The program is opened while still root: the unprivileged user may not be
        // able to reach it along its path (a build under /root), only to run it.
        int exe = -1;
        if (options.unprivileged && geteuid() == 0) {
            exe = open(binary.c_str(), O_RDONLY | O_CLOEXEC);
            // Groups go first and the user last, since after setuid the process no longer has the
            // right to change its groups.
            if (exe < 0 || setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
                _exit(127);
        }
        if (options.defaultsignals) {
            sigset_t set;
            sigemptyset(&set);
            // exec keeps ignored signals ignored and the blocked mask as it is, so both have to be
            // reset here.
            for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
                signal(sig, SIG_DFL);
                sigaddset(&set, sig);
            }
            sigprocmask(SIG_UNBLOCK, &set, nullptr);
        }
        // putenv keeps the pointer instead of copying, which works because options.env lives in
        // the child until exec. The variables are set before the wrapper is looked up, so they can
        // also supply it.
        for (const std::string& var : options.env)
            putenv(const_cast<char*>(var.c_str()));
        // A pending alarm survives exec.
        if (options.alarmseconds > 0)
            alarm(options.alarmseconds);
        // TABULON_TEST_WRAPPER (for example "valgrind -q --error-exitcode=99") runs the
        // program under a checker; the tests then see the checker's status on a finding.
        std::vector<std::string> words;
        // The wrapper is split at white space without regard to quotes, and its words come before
        // the binary's path in argv.
        if (const char* wrapper = std::getenv("TABULON_TEST_WRAPPER")) {
            std::istringstream ws(wrapper);
            for (std::string w; ws >> w;)
                words.push_back(w);
        }
        words.push_back(binary);
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        // The open descriptor serves only a direct run; with a wrapper, argv[0] is the wrapper and
        // execvp looks it up in PATH. A failed fexecve falls through to execvp.
        if (exe >= 0 && std::getenv("TABULON_TEST_WRAPPER") == nullptr)
            fexecve(exe, argv.data(), environ);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int wstatus = 0;
    struct rusage usage = {};
    while (wait4(pid, &wstatus, 0, &usage) < 0) {
        if (errno != EINTR)
            throw std::runtime_error("wait4 failed");
    }
    RunResult r;
    r.maxrsskb = usage.ru_maxrss;
    if (WIFEXITED(wstatus))
        r.status = WEXITSTATUS(wstatus);
    else if (WIFSIGNALED(wstatus))
        r.status = 128 + WTERMSIG(wstatus);
    r.out = options.stdoutpath.empty() ? readfile(outpath) : std::string();
    r.err = readfile(errpath);
    return r;
}

std::string hashfileof(const std::string& affix, const std::string& dict) {
    TempDir d;
    d.write("lang.aff", affix);
    d.write("words.txt", dict);
    RunResult r = runtabulon(d.path(), {"-s", "words.txt", "lang.aff", "out.hash"});
    EXPECT_EQ(r.status, 0) << r.err;
    return d.exists("out.hash") ? d.read("out.hash") : "(none)";
}

RunOptions signalledat(const std::string& calllog, const std::string& at, int sig, bool unnamed) {
    RunOptions options;
    // With at "fsync 1" and signal 15 the second variable reads TABULON_SIGNALAT=fsync 1 15.
    options.env = {"LD_PRELOAD=" + calllog, "TABULON_SIGNALAT=" + at + " " + std::to_string(sig)};
    if (!unnamed)
        options.env.push_back("TABULON_NOTMPFILE=1");
    options.defaultsignals = true;
    return options;
}

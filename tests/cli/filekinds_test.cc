// Every kind of file in every place where a command reads one: a FIFO or a device
// reads as a file of the same bytes (each input is opened once), and a directory,
// a missing or unreadable file, a read error, /dev/zero and a sparse file of 2 GB
// end the run with one message and status 2, in bounded time and memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "utilrun.h"

namespace fs = std::filesystem;

namespace {

// What the input under test holds when it holds something.
enum class Holds { hashfile, affixfile, dictionary, text };

struct Place {
    const char* name;
    std::vector<std::string> args;  // "@" is the input under test, named "input"
    Holds holds;
    // A hash file by its first bytes, otherwise a text (expand's first operand).
    bool hashortext = false;
};

std::vector<Place> places() {
    return {
        {"dump", {"dump", "@"}, Holds::hashfile},
        {"dump_json", {"dump", "--json", "@"}, Holds::hashfile},
        {"check_words", {"check", "@", "boy", "boyz"}, Holds::hashfile},
        {"check_json", {"check", "--json", "@", "boy"}, Holds::hashfile},
        {"expand_hashfile", {"expand", "@"}, Holds::hashfile, true},
        {"check_text", {"check", "lang.hash", "-f", "@"}, Holds::text},
        {"check_text_json", {"check", "--json", "lang.hash", "-f", "@"}, Holds::text},
        {"expand_affixfile", {"expand", "@", "lang.dict"}, Holds::affixfile},
        {"expand_dictionary", {"expand", "lang.aff", "@"}, Holds::dictionary},
        {"munch_affixfile", {"munch", "@", "lang.dict"}, Holds::affixfile},
        {"munch_list", {"munch", "lang.aff", "@"}, Holds::dictionary},
        {"lint_affixfile", {"lint", "@", "lang.dict"}, Holds::affixfile},
        {"lint_dictionary", {"lint", "lang.aff", "@"}, Holds::dictionary},
        {"lint_json", {"lint", "--json", "lang.aff", "@"}, Holds::dictionary},
    };
}

// A scratch directory with the example language and its hash file.
struct Language {
    CompiledLanguage lang{exampleaffix(), exampledictionary()};
    std::string contents(Holds h) const {
        switch (h) {
        case Holds::hashfile:
            return readfile(lang.hashfile());
        case Holds::affixfile:
            return readfile(lang.affixfile());
        case Holds::dictionary:
            return readfile(lang.dictionary());
        default:
            return "the boy tooke a bok\nnew lines\n";
        }
    }
};

const Language& language() {
    static Language l;
    return l;
}

std::vector<std::string> withinput(const std::vector<std::string>& args) {
    std::vector<std::string> out;
    for (const std::string& a : args)
        out.push_back(a == "@" ? "input" : a);
    return out;
}

// A directory with the language's files and nothing named "input" yet.
void setup(const TempDir& d) {
    for (const char* name : {"lang.hash", "lang.aff", "lang.dict"})
        fs::copy_file(language().lang.dir().file(name), d.file(name));
}

RunResult run(const TempDir& d, const Place& p, bool unprivileged = false) {
    RunOptions o;
    o.alarmseconds = 60;
    o.unprivileged = unprivileged;
    return runprogram(UTIL_BINARY, d.path(), withinput(p.args), o);
}

class FileKinds : public ::testing::TestWithParam<Place> {};

// The same bytes through a FIFO, written once by another process, as from a file.
TEST_P(FileKinds, AFifoReadsAsAFile) {
    const Place& p = GetParam();
    std::string bytes = language().contents(p.holds);
    TempDir plain, piped;
    setup(plain);
    setup(piped);
    plain.write("input", bytes);
    ASSERT_EQ(mkfifo(piped.file("input").c_str(), 0600), 0);
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        int fd = open(piped.file("input").c_str(), O_WRONLY);
        std::size_t at = 0;
        while (fd >= 0 && at < bytes.size()) {
            ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
            if (n <= 0)
                break;
            at += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    RunResult fromfifo = run(piped, p);
    // A writer still waiting for a reader means the input was never opened.
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    RunResult fromfile = run(plain, p);
    EXPECT_EQ(fromfifo.status, fromfile.status);
    EXPECT_EQ(fromfifo.out, fromfile.out);
    EXPECT_EQ(fromfifo.err, fromfile.err);
    EXPECT_LT(fromfile.status, 128) << fromfile.err;
}

// A device that reads as empty (/dev/null) as an empty file, which is no crash.
TEST_P(FileKinds, ADeviceReadsAsAFile) {
    const Place& p = GetParam();
    TempDir plain, device;
    setup(plain);
    setup(device);
    plain.write("input", "");
    fs::create_symlink("/dev/null", device.file("input"));
    RunResult fromdevice = run(device, p);
    RunResult fromfile = run(plain, p);
    EXPECT_LT(fromfile.status, 128) << fromfile.err;
    EXPECT_EQ(fromdevice.status, fromfile.status);
    EXPECT_EQ(fromdevice.out, fromfile.out);
    EXPECT_EQ(fromdevice.err, fromfile.err);
}

struct Trouble {
    const char* kind;
    std::function<void(const TempDir&)> make;  // makes "input"
    std::string hashfile;                      // the reason where a hash file is read
    std::string text;                          // the reason where a text is read
    bool unprivileged = false;
};

const std::string TOOLONG = "line 1 is longer than 1048576 bytes, not read further";

std::vector<Trouble> troubles() {
    return {
        {"directory", [](const TempDir& d) { fs::create_directory(d.file("input")); }, "Is a directory",
         "Is a directory"},
        {"missing", [](const TempDir&) {}, "No such file or directory", "No such file or directory"},
        {"unreadable",
         [](const TempDir& d) {
             d.write("input", "walk\n");
             fs::permissions(d.file("input"), fs::perms::owner_write);
             fs::permissions(d.path(), fs::perms::all);
         },
         "Permission denied", "Permission denied", true},
        // Reading a process's own memory from offset 0 fails with EIO.
        {"read_error", [](const TempDir& d) { fs::create_symlink("/proc/self/mem", d.file("input")); },
         "Input/output error", "Input/output error"},
        {"dev_zero", [](const TempDir& d) { fs::create_symlink("/dev/zero", d.file("input")); },
         "not a tabulon hash file", TOOLONG},
        // 2 GB of which only the first bytes are written.
        {"sparse",
         [](const TempDir& d) {
             d.write("input", "xx");
             fs::resize_file(d.file("input"), std::uintmax_t{2} << 30);
         },
         "not a tabulon hash file", TOOLONG},
        // A hash file's header that promises more than a FIFO gives.
        {"short_hash_file",
         [](const TempDir& d) { d.write("input", language().contents(Holds::hashfile).substr(0, 6000)); },
         "damaged: the header's sizes give " + std::to_string(language().contents(Holds::hashfile).size()) +
             " bytes, the file has 6000",
         ""},
    };
}

TEST_P(FileKinds, TroubleEndsWithOneMessageAndStatus2) {
    const Place& p = GetParam();
    for (const Trouble& t : troubles()) {
        SCOPED_TRACE(t.kind);
        bool hashfile = p.holds == Holds::hashfile && (!p.hashortext || t.text.empty());
        std::string reason = hashfile ? t.hashfile : t.text;
        if (reason.empty())
            continue;
        TempDir d;
        setup(d);
        t.make(d);
        RunResult r = run(d, p, t.unprivileged);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "tabulon-util: input: " + reason + "\n");
        EXPECT_EQ(r.out, "");
        // A few megabytes of what is read at most, not the file.
        EXPECT_LT(r.maxrsskb, 256 * 1024);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, FileKinds, ::testing::ValuesIn(places()),
                         [](const ::testing::TestParamInfo<Place>& info) { return info.param.name; });

}  // namespace

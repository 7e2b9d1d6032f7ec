// Input quoted back (check's words, munch's lines, the names in messages) runs no escape sequence on a terminal: there its control bytes show
// as octal escapes. Into a file or a pipe the bytes go as they are.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "utilrun.h"

namespace {

// Runs tabulon-util in `cwd` with standard output and standard error on a new
// pseudo-terminal; what the terminal got, its line ends back to line feeds.
std::string onterminal(const std::string& cwd, const std::vector<std::string>& args) {
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0) {
        ADD_FAILURE() << "forkpty failed";
        return "";
    }
    if (pid == 0) {
        // No echo of anything, and line feeds as they are written.
        struct termios t;
        if (tcgetattr(0, &t) == 0) {
            t.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
            tcsetattr(0, TCSANOW, &t);
        }
        int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        if (chdir(cwd.c_str()) != 0)
            _exit(127);
        std::vector<std::string> words = {UTIL_BINARY};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    std::string got;
    char buf[4096];
    for (;;) {
        ssize_t n = read(master, buf, sizeof buf);
        if (n > 0) {
            got.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;  // EIO once the child has closed its side
    }
    close(master);
    waitpid(pid, nullptr, 0);
    return got;
}

struct terminalcase {
    const char* name;
    std::vector<std::string> args;
    std::string raw;    // what a file gets, on standard output and standard error together
    std::string shown;  // what the terminal shows
};

const std::string ESCWORD = "x\x1b]0;owned\x07";

class Terminal : public ::testing::TestWithParam<terminalcase> {};

TEST_P(Terminal, ShowsControlBytesEscapedOnlyThere) {
    static CompiledLanguage lang(std::string(LETTERS) + "suffixes\nflag S:\n    > S\n", "walk\n");
    lang.dir().write("list.txt", "walk\n" + ESCWORD + "\n");
    const terminalcase& c = GetParam();
    RunResult r = lang.util(c.args);
    EXPECT_EQ(r.out + r.err, c.raw);
    EXPECT_EQ(onterminal(lang.dir().path(), c.args), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Outputs, Terminal,
                         ::testing::Values(terminalcase{"check_word",
                                                        {"check", "lang.hash", ESCWORD},
                                                        ESCWORD + ": not found\n",
                                                        "x\\033]0;owned\\007: not found\n"},
                                           terminalcase{"message_naming_a_file",
                                                        {"dump", "no\x1b[2J.hash"},
                                                        "tabulon-util: no\x1b[2J.hash: No such file or directory\n",
                                                        "tabulon-util: no\\033[2J.hash: No such file or directory\n"},
                                           terminalcase{"munch_lines",
                                                        {"munch", "lang.aff", "list.txt"},
                                                        "walk\n" + ESCWORD + "\n",
                                                        "walk\nx\\033]0;owned\\007\n"}),
                         [](const ::testing::TestParamInfo<terminalcase>& info) { return info.param.name; });

}  // namespace

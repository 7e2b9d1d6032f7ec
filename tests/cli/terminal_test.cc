// Input quoted back (check's words, munch's lines, the names in messages) runs no escape sequence on a terminal: there its control bytes show
// as octal escapes. Into a file or a pipe the bytes go as they are.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "utilrun.h"

namespace {

// Runs tabulon-util in `cwd` with standard output and standard error on a new
// pseudo-terminal, `env` (NAME=VALUE) added to its environment; what the terminal got.
// With `outfile`, standard output goes to that file in `cwd` instead.
std::string onterminal(const std::string& cwd, const std::vector<std::string>& args,
                       const std::vector<std::string>& env = {}, const std::string& outfile = "") {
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
        if (!outfile.empty()) {
            int out = open(outfile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0)
                _exit(127);
            dup2(out, 1);
        }
        for (const std::string& e : env) {
            std::size_t eq = e.find('=');
            setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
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

// Long work draws one line on a terminal's standard error and takes it off at the
// end; into a file or a pipe nothing comes, whatever the drawing interval.
TEST(Progress, DrawnOnlyOnATerminal) {
    CompiledLanguage lang(std::string(LETTERS) + "suffixes\nflag S:\n    > S\n", "walk\n");
    std::string list;
    for (int i = 0; i < 10000; i++)
        list += "w" + std::to_string(i) + "\n";
    lang.dir().write("list.txt", list);
    const std::vector<std::string> args = {"munch", "lang.aff", "list.txt"};
    const std::vector<std::string> env = {"TABULON_PROGRESS_INTERVAL_MS=0"};

    std::string shown = onterminal(lang.dir().path(), args, env);
    std::size_t drawn = shown.find("\rmunch: words 0 of 10000 (0%)");
    ASSERT_NE(drawn, std::string::npos) << shown.substr(0, 200);
    EXPECT_NE(shown.find("\rmunch: words 8192 of 10000 (81%)"), std::string::npos);
    // Cleared before the dictionary comes: spaces over the line, back to its start.
    std::size_t dictionary = shown.find("w0\n");
    ASSERT_NE(dictionary, std::string::npos);
    EXPECT_LT(drawn, dictionary);
    EXPECT_EQ(shown.rfind('\r', dictionary), dictionary - 1);
    EXPECT_EQ(shown.find("munch:", dictionary), std::string::npos);

    RunOptions options;
    options.env = env;
    RunResult r = runprogram(UTIL_BINARY, lang.dir().path(), args, options);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    EXPECT_NE(r.out.find("w0\n"), std::string::npos);
}

// munch draws each of its phases in turn on the one line, from reading the list to
// writing the dictionary, and takes the line off before the dictionary comes.
TEST(Progress, MunchShowsEveryPhase) {
    CompiledLanguage lang(std::string(LETTERS) + "suffixes\nflag S:\n    > S\n", "walk\n");
    std::string list;
    for (int i = 0; i < 10000; i++)
        list += "w" + std::to_string(i) + "\n";
    lang.dir().write("list.txt", list);
    std::string shown =
        onterminal(lang.dir().path(), {"munch", "lang.aff", "list.txt"}, {"TABULON_PROGRESS_INTERVAL_MS=0"});
    std::size_t at = 0;
    for (const char* phase : {"\rmunch: reading 4096", "\rmunch: words 0 of 10000", "\rmunch: cover 4096 of 10000",
                              "\rmunch: lines 0 of 10000", "\rmunch: writing 0 of 10000"}) {
        std::size_t found = shown.find(phase, at);
        ASSERT_NE(found, std::string::npos) << phase << " after " << at << " in " << shown.substr(0, 300);
        at = found;
    }
    std::size_t dictionary = shown.find("w0\n");
    ASSERT_NE(dictionary, std::string::npos);
    EXPECT_LT(at, dictionary);
    EXPECT_EQ(shown.find("munch:", dictionary), std::string::npos);
}

// The lines a terminal shows of `raw`: a carriage return goes back to the start of
// the line, and what follows is written over what stood there.
std::vector<std::string> screenlines(const std::string& raw) {
    std::vector<std::string> out(1);
    std::size_t column = 0;
    for (char c : raw) {
        if (c == '\n') {
            out.emplace_back();
            column = 0;
        } else if (c == '\r') {
            column = 0;
        } else {
            std::string& line = out.back();
            if (column < line.size())
                line[column] = c;
            else
                line.push_back(c);
            column++;
        }
    }
    for (std::string& line : out)
        line.erase(line.find_last_not_of(' ') + 1);
    return out;
}

// A message printed while the line is shown takes the line off first: it stands on
// a line of its own, from its first column, and no drawing of the line is left above.
TEST(Progress, MessageTakesTheLineOffFirst) {
    CompiledLanguage lang(std::string(LETTERS) + "suffixes\nflag S:\n    > S\n", "walk\n");
    const std::string big(120, 'q');
    std::string dict;
    for (int i = 0; i < 5000; i++)
        dict += (i == 3000 ? big : "w" + std::to_string(i)) + "\n";
    lang.dir().write("big.dict", dict);
    const std::vector<std::string> args = {"expand", "lang.aff", "big.dict"};
    std::string shown = onterminal(lang.dir().path(), args, {"TABULON_PROGRESS_INTERVAL_MS=0"}, "forms.txt");
    ASSERT_NE(shown.find("\rexpand: lines 2048"), std::string::npos) << shown;
    std::vector<std::string> lines = screenlines(shown);
    auto message = std::find(lines.begin(), lines.end(), big + ": word too big");
    ASSERT_NE(message, lines.end()) << shown;
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("expand:"), std::string::npos) << line;
    // Drawn again after it, and taken off at the end.
    EXPECT_NE(shown.find("\rexpand: lines 4096", shown.find("word too big")), std::string::npos);
}

// The import shows each stage that takes time on a large dictionary, one after the
// other on the one line, and takes the line off before its report.
TEST(Progress, ImportShowsItsStages) {
    TempDir dir;
    dir.write("t.aff", "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n");
    std::string dic = "3001\n";
    for (int i = 0; i < 3000; i++)
        dic += "w" + std::to_string(i) + "/S\n";
    dic += "w1\n";  // a second line of one word
    dir.write("t.dic", dic);
    std::string shown = onterminal(dir.path(), {"import-hunspell", "t.aff", "t.dic", "out"},
                                   {"TABULON_PROGRESS_INTERVAL_MS=0"});
    std::size_t entries = shown.find("\rimport-hunspell: entries 0 of 3001 (0%)");
    std::size_t sameword = shown.find("\rimport-hunspell: lines of one word 0 of 1 (0%)");
    std::size_t writing = shown.find("\rimport-hunspell: dictionary lines 0 of ");
    std::size_t report = shown.find("Imported t.aff");
    ASSERT_NE(entries, std::string::npos) << shown.substr(0, 300);
    EXPECT_LT(entries, sameword);
    EXPECT_LT(sameword, writing);
    ASSERT_NE(writing, std::string::npos) << shown.substr(0, 300);
    ASSERT_NE(report, std::string::npos);
    EXPECT_LT(writing, report);
    EXPECT_EQ(shown.rfind('\r', report), report - 1);
    EXPECT_EQ(shown.find("import-hunspell:", report), std::string::npos);
}

}  // namespace

// Where the hash file goes: a symbolic link stays a link and the file it leads to
// is replaced from a temporary file beside that file; a name that is not a regular
// file (a device, a FIFO) is written straight into; the temporary file reaches the
// disk before it is renamed, and its directory after; a replaced file keeps its
// permission bits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "run.h"

namespace fs = std::filesystem;

namespace {

const char AFFIX[] = "wordchars [a-z] [A-Z]\nsuffixes\nflag S:\n  . > S\n";
const char DICT[] = "cat/S\ndog\nMcDonald\n";
// An older hash file: it begins with the magic bytes.
const std::string OLDHASH = "\x01\x96 an older hash file\n";

// The hash file of DICT, built the plain way.
std::string reference() {
    static const std::string built = hashfileof(AFFIX, DICT);
    return built;
}

void setupinputs(const TempDir& dir) {
    dir.write("lang.aff", AFFIX);
    dir.write("words.txt", DICT);
}

// Every name under the directory, with "@" after a symbolic link and its target.
std::vector<std::string> names(const TempDir& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
        std::string name = e.path().lexically_relative(dir.path()).string();
        if (e.is_symlink())
            name += " @ " + fs::read_symlink(e.path()).string();
        out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> with(std::vector<std::string> v, std::initializer_list<std::string> more) {
    v.insert(v.end(), more);
    std::sort(v.begin(), v.end());
    return v;
}

const std::vector<std::string> INPUTS = {"lang.aff", "words.txt", "words.txt.cnt", "words.txt.stat"};

mode_t modeof(const std::string& path) {
    struct stat st;
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Reads what is written into the FIFO `path` while `run` goes on. The reading end
// is open before the program starts, so that its open does not wait, and the hash
// file is small enough for the FIFO's buffer; so a program that replaced the FIFO
// instead of writing into it makes the test fail, not hang.
std::string readfifo(const std::string& path, const std::function<void()>& run) {
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    EXPECT_GE(fd, 0) << path;
    run();
    std::string got;
    char buf[4096];
    for (ssize_t n; fd >= 0 && (n = read(fd, buf, sizeof buf)) > 0;)
        got.append(buf, static_cast<std::size_t>(n));
    if (fd >= 0)
        close(fd);
    return got;
}

// The directory part of a name as the program uses it, "." for none.
std::string dirof(const std::string& name) {
    std::string d = fs::path(name).parent_path().string();
    return d.empty() ? "." : d;
}

}  // namespace

TEST(HashTargetE2E, SymbolicLinkStaysALink) {
    struct Row {
        const char* what;
        std::function<void(const TempDir&)> setup;
        std::string target;             // the file the link leads to
        std::vector<std::string> left;  // every name afterwards
    };
    std::vector<Row> rows = {
        {"a link beside its file",
         [](const TempDir& d) {
             d.write("real.hash", OLDHASH);
             fs::create_symlink("real.hash", d.file("out.hash"));
         },
         "real.hash", with(INPUTS, {"out.hash @ real.hash", "real.hash"})},
        {"a link into another directory",
         [](const TempDir& d) {
             d.write("sub/real.hash", OLDHASH);
             fs::create_symlink("sub/real.hash", d.file("out.hash"));
         },
         "sub/real.hash", with(INPUTS, {"out.hash @ sub/real.hash", "sub", "sub/real.hash"})},
        {"a chain of links, each relative to its own directory",
         [](const TempDir& d) {
             d.write("d2/real.hash", OLDHASH);
             fs::create_directory(d.file("d1"));
             fs::create_symlink("../d2/real.hash", d.file("d1/mid.hash"));
             fs::create_symlink("d1/mid.hash", d.file("out.hash"));
         },
         "d2/real.hash",
         with(INPUTS, {"out.hash @ d1/mid.hash", "d1", "d1/mid.hash @ ../d2/real.hash", "d2", "d2/real.hash"})},
        {"a link to a file not there yet",
         [](const TempDir& d) {
             fs::create_directory(d.file("sub"));
             fs::create_symlink("sub/new.hash", d.file("out.hash"));
         },
         "sub/new.hash", with(INPUTS, {"out.hash @ sub/new.hash", "sub", "sub/new.hash"})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TempDir dir;
        setupinputs(dir);
        r.setup(dir);
        std::string log = dir.path() + "-calls";
        RunOptions options;
        options.env = {"LD_PRELOAD=" TABULON_CALLLOG_LIBRARY, "TABULON_CALLLOG=" + log};
        RunResult result = runtabulon(dir.path(), {"-s", "words.txt", "lang.aff", "out.hash"}, options);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(names(dir), r.left);
        EXPECT_TRUE(dir.read(r.target) == reference());
        // The temporary file lies in the directory of the file it replaces.
        std::string renamed;
        for (const std::string& line : lines(fs::exists(log) ? readfile(log) : ""))
            if (line.rfind("rename ", 0) == 0)
                renamed = line.substr(7);
        std::string from = renamed.substr(0, renamed.find(' '));
        std::string to = renamed.substr(renamed.find(' ') + 1);
        EXPECT_EQ(fs::path(from).filename().string().rfind("tabulon.", 0), 0u) << renamed;
        EXPECT_EQ(dirof(from), dirof(to)) << renamed;
        EXPECT_EQ(fs::canonical(fs::path(dir.path()) / dirof(to)), fs::canonical(dir.file(dirof(r.target)))) << renamed;
        fs::remove(log);
    }
}

TEST(HashTargetE2E, TemporaryFileReachesTheDiskBeforeTheRenameAndItsDirectoryAfter) {
    // Once with the unnamed temporary file the file system offers, which gets its
    // name only once on the disk, and once on a file system without one.
    for (bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed temporary file" : "named temporary file");
        TempDir dir;
        setupinputs(dir);
        dir.write("sub/out.hash", OLDHASH);
        std::string log = dir.path() + "-calls";
        RunOptions options;
        options.env = {"LD_PRELOAD=" TABULON_CALLLOG_LIBRARY, "TABULON_CALLLOG=" + log};
        if (!unnamed)
            options.env.push_back("TABULON_NOTMPFILE=1");
        RunResult result = runtabulon(dir.path(), {"-s", "words.txt", "lang.aff", "sub/out.hash"}, options);
        EXPECT_EQ(result.status, 0) << result.err;
        std::vector<std::string> calls = lines(readfile(log));
        fs::remove(log);
        std::string subdir = fs::canonical(dir.file("sub")).string();
        // The calls that concern the hash file, in order.
        std::vector<std::string> seen;
        std::string tmpname, synced;
        for (const std::string& c : calls) {
            if (c.rfind("rename sub/tabulon.", 0) == 0) {
                tmpname = c.substr(7, c.find(' ', 7) - 7);
                EXPECT_EQ(c, "rename " + tmpname + " sub/out.hash");
                seen.push_back("rename");
            } else if (c.rfind("fsync " + subdir + "/tabulon.", 0) == 0 ||
                       (c.rfind("fsync " + subdir + "/#", 0) == 0 && c.find(" (deleted)") != std::string::npos)) {
                synced = c.substr(6);
                seen.push_back("fsync the temporary file");
            } else if (c.rfind("linkat ", 0) == 0) {
                // The file synced, given the name that is then renamed.
                EXPECT_EQ(c.substr(7, c.rfind(' ') - 7), synced) << c;
                tmpname = c.substr(c.rfind(' ') + 1);
                EXPECT_EQ(tmpname.rfind("sub/tabulon.", 0), 0u) << c;
                seen.push_back("link");
            } else if (c == "fsync " + subdir) {
                seen.push_back("fsync the directory");
            }
        }
        std::vector<std::string> want = {"fsync the temporary file", "rename", "fsync the directory"};
        if (unnamed)
            want.insert(want.begin() + 1, "link");
        EXPECT_EQ(seen, want);
        ASSERT_FALSE(tmpname.empty());
        if (!unnamed) {
            EXPECT_EQ(synced, subdir + "/" + fs::path(tmpname).filename().string());
        }
        EXPECT_TRUE(dir.read("sub/out.hash") == reference());
        EXPECT_EQ(filesin(dir.file("sub")), std::vector<std::string>{"out.hash"});
    }
}

TEST(HashTargetE2E, InterruptedBuildKeepsTheOldFileOrPutsTheNewOneAndLeavesNothingElse) {
    // The signal arrives at the call named: while the whole file goes to the disk,
    // or as it takes the old one's place.
    struct Row {
        const char* what;
        const char* at;
        int sig;
        bool unnamed;
        bool replaced;  // the new hash file in place afterwards
    } rows[] = {
        {"SIGKILL while the unnamed file is synced", "fsync 1", SIGKILL, true, false},
        {"SIGINT while the unnamed file is synced", "fsync 1", SIGINT, true, false},
        {"SIGINT while the named file is synced", "fsync 1", SIGINT, false, false},
        {"SIGTERM while the named file is synced", "fsync 1", SIGTERM, false, false},
        {"SIGHUP while the named file is synced", "fsync 1", SIGHUP, false, false},
        {"SIGINT as the unnamed file is linked", "linkat 1", SIGINT, true, true},
        {"SIGINT as the file is renamed", "rename 1", SIGINT, false, true},
        {"SIGTERM as the file is renamed", "rename 1", SIGTERM, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TempDir dir;
        setupinputs(dir);
        dir.write("sub/out.hash", OLDHASH);
        RunOptions options = signalledat(TABULON_CALLLOG_LIBRARY, r.at, r.sig, r.unnamed);
        RunResult result = runtabulon(dir.path(), {"-s", "words.txt", "lang.aff", "sub/out.hash"}, options);
        EXPECT_EQ(result.status, 128 + r.sig) << result.err;
        EXPECT_EQ(filesin(dir.file("sub")), std::vector<std::string>{"out.hash"});
        if (r.replaced) {
            EXPECT_TRUE(dir.read("sub/out.hash") == reference());
        } else {
            EXPECT_EQ(dir.read("sub/out.hash"), OLDHASH);
        }
    }
}

TEST(HashTargetE2E, NameThatIsNoRegularFileIsWrittenStraightInto) {
    // A FIFO, and a link like /dev/stdout when standard output is a pipe: whatever reads
    // at the other end gets the hash file, and the name stays what it was.
    {
        TempDir dir;
        setupinputs(dir);
        ASSERT_EQ(mkfifo(dir.file("out.hash").c_str(), 0644), 0);
        RunResult result;
        std::string got = readfifo(dir.file("out.hash"), [&] {
            result = runtabulon(dir.path(), {"-s", "words.txt", "lang.aff", "out.hash"});
        });
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(got == reference()) << got.size() << " bytes";
        EXPECT_TRUE(fs::is_fifo(dir.file("out.hash")));
        EXPECT_EQ(names(dir), with(INPUTS, {"out.hash"}));
    }
    {
        // A link of its own that leads where /dev/stdout does, so that a program
        // that replaced the link would replace only this one.
        TempDir dir, pipe;
        setupinputs(dir);
        fs::create_symlink("/proc/self/fd/1", dir.file("stdout"));
        ASSERT_EQ(mkfifo(pipe.file("stdout").c_str(), 0644), 0);
        RunOptions options;
        options.stdoutpath = pipe.file("stdout");
        RunResult result;
        std::string got = readfifo(pipe.file("stdout"), [&] {
            result = runtabulon(dir.path(), {"-s", "words.txt", "lang.aff", "stdout"}, options);
        });
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(got == reference()) << got.size() << " bytes";
        EXPECT_EQ(names(dir), with(INPUTS, {"stdout @ /proc/self/fd/1"}));
    }
}

TEST(HashTargetE2E, CharacterDeviceIsWrittenStraightInto) {
    // A node of the null device of its own, so that a program that replaced the
    // name would replace only this node; and a link to it.
    TempDir dir;
    setupinputs(dir);
    if (mknod(dir.file("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "no device node can be made here: " << std::strerror(errno);
    fs::create_symlink("null", dir.file("link.hash"));
    for (const char* name : {"null", "link.hash"}) {
        SCOPED_TRACE(name);
        RunResult result = runtabulon(dir.path(), {"-s", "words.txt", "lang.aff", name});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_TRUE(fs::is_character_file(fs::symlink_status(dir.file("null"))));
        EXPECT_EQ(names(dir), with(INPUTS, {"link.hash @ null", "null"}));
    }
}

TEST(HashTargetE2E, ReplacedFileKeepsItsPermissionBits) {
    mode_t mask = umask(0);
    umask(mask);
    struct Row {
        const char* what;
        bool link;
        mode_t before;  // 0: no file before
        mode_t after;
    } rows[] = {
        {"a new file", false, 0, 0666 & ~mask},    {"owner only", false, 0600, 0600},
        {"read for the group", false, 0640, 0640}, {"odd bits", false, 0604, 0604},
        {"through a link", true, 0600, 0600},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TempDir dir;
        setupinputs(dir);
        std::string file = r.link ? "real.hash" : "out.hash";
        if (r.before != 0) {
            dir.write(file, OLDHASH);
            fs::permissions(dir.file(file), static_cast<fs::perms>(r.before));
        }
        if (r.link)
            fs::create_symlink("real.hash", dir.file("out.hash"));
        RunResult result = runtabulon(dir.path(), {"-s", "words.txt", "lang.aff", "out.hash"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(modeof(dir.file(file)), r.after);
        EXPECT_TRUE(dir.read(file) == reference());
    }
}

TEST(HashTargetE2E, FailedRunsLeaveLinksAndFilesAsTheyWere) {
    struct Row {
        const char* what;
        std::function<void(const TempDir&)> setup;
        long long fsizelimit;
        std::string err;
        std::vector<std::string> left;
    };
    std::vector<Row> rows = {
        {"a link into a missing directory",
         [](const TempDir& d) { fs::create_symlink("nodir/out.hash", d.file("out.hash")); }, -1,
         "Can't create out.hash\r\n", with(INPUTS, {"out.hash @ nodir/out.hash"})},
        {"a link to itself", [](const TempDir& d) { fs::create_symlink("out.hash", d.file("out.hash")); }, -1,
         "Can't create out.hash\r\n", with(INPUTS, {"out.hash @ out.hash"})},
        {"a full disk behind a link",
         [](const TempDir& d) {
             d.write("sub/real.hash", OLDHASH);
             fs::create_symlink("sub/real.hash", d.file("out.hash"));
         },
         5000, "Can't write out.hash: File too large\r\n",
         with(INPUTS, {"out.hash @ sub/real.hash", "sub", "sub/real.hash"})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TempDir dir;
        setupinputs(dir);
        r.setup(dir);
        RunOptions options;
        options.fsizelimit = r.fsizelimit;
        RunResult result = runtabulon(dir.path(), {"-s", "words.txt", "lang.aff", "out.hash"}, options);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, r.err);
        EXPECT_EQ(names(dir), r.left);
        if (dir.exists("sub/real.hash")) {
            EXPECT_EQ(dir.read("sub/real.hash"), OLDHASH);
        }
    }
}

// Benchmark runner: prepares the dictionaries, then runs tabulon, the floor program
// (floor.cc) and, when it is installed, GNU Aspell's `create master` on each of
// them in turn, and reports tabulon's median times as ratios to the floor's and to
// Aspell's, all measured in the same run.
//
//   tabulon-bench TABULON [--floor PATH] [--aspell PATH|none] [--runs N] [--sets A,B]
//                 [--sizes A,B] [--big] [--caps N] [--collide N] [--list NAME=FILE[,LANG]]...
//                 [--digests FILE] [--dir DIR]
//
// Sets: every --list (a word list of another spelling checker, converted here, see
// convert.h), "caps" (words in several capitalizations, --caps lines), "synth" (the
// generated lists of --sizes lines, and of ten million lines with --big) and
// "collide" (--collide words in one home slot). --sets picks some of them by name
// ("lists" stands for every --list); a synthetic size may be picked alone, as
// synth-2M. Modes: build with a current count file, build fresh (the count file
// stale, so the dictionary is counted again), and combine with the table size that
// build mode uses.
//
// A child's peak resident size includes what it had before exec, which is a copy of
// this process. So the dictionaries are made in short-lived children and this
// process stays small; otherwise every figure would show the runner's own data.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "convert.h"
#include "gen.h"

using namespace tabulon;

namespace fs = std::filesystem;

namespace {

struct Sample {
    double seconds;
    double cpuseconds;  // user and system time: less disturbed by other load
    long maxrsskb;
    int status;
};

Sample runonce(const std::string& binary, const std::string& dir, const std::vector<std::string>& args,
               const std::string& input, const std::string& output) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        int in = open(input.empty() ? "/dev/null" : input.c_str(), O_RDONLY);
        int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(127);
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage ru;
    wait4(pid, &status, 0, &ru);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto tv = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return {secs, tv(ru.ru_utime) + tv(ru.ru_stime), ru.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : 128};
}

void writelines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary);
    for (const auto& l : lines)
        out << l << '\n';
}

// Runs `make` in a child process, so its memory never belongs to this one.
bool inchild(const std::function<bool()>& make) {
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid == 0)
        _exit(make() ? 0 : 1);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The words alone, one a line: what Aspell is given.
void writewords(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary);
    for (const auto& l : lines)
        out << l.substr(0, l.find('/')) << '\n';
}

std::size_t countlines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> buf(1 << 16);
    std::size_t n = 0;
    while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0) {
        n += static_cast<std::size_t>(std::count(buf.data(), buf.data() + in.gcount(), '\n'));
        if (!in)
            break;
    }
    return n;
}

// FNV-1a over a file: lets runs of different versions be compared byte for byte.
uint64_t digest(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> buf(1 << 16);
    uint64_t h = 0xcbf29ce484222325ull;
    while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); i++)
            h = (h ^ static_cast<unsigned char>(buf[static_cast<std::size_t>(i)])) * 0x100000001b3ull;
        if (!in)
            break;
    }
    return h;
}

long long filesize(const std::string& path) {
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    return ec ? 0 : static_cast<long long>(n);
}

// The table size build mode takes for the dictionary, read from its count file.
long countfile(const std::string& path) {
    long n = 0;
    std::ifstream(path) >> n;
    return n;
}

// Makes the count file newer than the dictionary, so the run takes it as current.
void touchlater(const std::string& older, const std::string& newer) {
    struct stat st;
    if (stat(older.c_str(), &st) != 0)
        return;
    struct timespec times[2] = {st.st_mtim, st.st_mtim};
    times[0].tv_sec += 10;
    times[1].tv_sec += 10;
    utimensat(AT_FDCWD, newer.c_str(), times, 0);
}

std::string sizename(std::size_t n) {
    if (n >= 1000000 && n % 1000000 == 0)
        return std::to_string(n / 1000000) + "M";
    if (n >= 1000 && n % 1000 == 0)
        return std::to_string(n / 1000) + "k";
    return std::to_string(n);
}

// 2M, 100k or 5000: the inverse of sizename.
std::size_t parsesize(const std::string& s) {
    char* end = nullptr;
    std::size_t n = std::strtoul(s.c_str(), &end, 10);
    if (end && *end == 'k')
        n *= 1000;
    else if (end && *end == 'M')
        n *= 1000000;
    return n;
}

std::vector<std::string> splitlist(const std::string& s, char sep = ',') {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t end = s.find(sep, start);
        if (end == std::string::npos)
            end = s.size();
        if (end > start)
            out.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Where an executable named `name` is on PATH, or "".
std::string onpath(const std::string& name) {
    const char* path = std::getenv("PATH");
    for (const auto& d : splitlist(path ? path : "", ':')) {
        std::string p = d + "/" + name;
        if (access(p.c_str(), X_OK) == 0)
            return p;
    }
    return "";
}

struct Options {
    std::string tabulon, floor, aspell;
    int runs = 5;
    std::vector<std::string> sets;  // empty: all
    std::vector<std::size_t> sizes{100000, 1000000, 2000000};
    std::size_t caps = 227000;
    std::size_t collide = 20000;
    std::vector<std::pair<std::string, std::string>> lists;  // name, FILE[,LANG]
    std::string dir;
    std::string digests;  // file of the outputs' digests to write or compare with
};

// One set of the run: its dictionary and affix file in a directory of their own.
struct Set {
    std::string name, lang;
    std::size_t lines = 0;
    std::function<bool(const std::string& dir)> make;  // writes dict, lang.aff and words
};

struct Stat {
    double wall = 0, cpu = 0;
    long rsskb = 0;
};

// One row of the table.
struct Row {
    std::string set, mode;
    std::size_t lines;
    Stat tabulon, floor, aspell;
    long long hashbytes, floorbytes;
    uint64_t digest;
};

Stat median(std::vector<Sample>& s) {
    Stat st;
    std::vector<double> w, c;
    for (const auto& x : s) {
        w.push_back(x.seconds);
        c.push_back(x.cpuseconds);
        st.rsskb = std::max(st.rsskb, x.maxrsskb);
    }
    std::sort(w.begin(), w.end());
    std::sort(c.begin(), c.end());
    if (!w.empty()) {
        st.wall = w[w.size() / 2];
        st.cpu = c[c.size() / 2];
    }
    return st;
}

// One program's run in one mode: its command, what it reads on standard input and
// where its standard output goes.
struct Job {
    std::string binary;
    std::vector<std::string> args;
    std::string input, output = "/dev/null";
    std::vector<Sample> samples;
};

// Runs the jobs in turn, one untimed run each first (it fills the page cache and
// leaves the count files behind, so every timed run of a mode starts alike), then
// `runs` timed rounds, alternating which job goes first. False when a job failed.
bool measure(const Options& o, const std::string& dir, std::vector<Job*> jobs, const std::function<void()>& before,
             const std::string& what) {
    for (int r = -1; r < o.runs; r++) {
        if (r % 2 != 0)
            std::reverse(jobs.begin(), jobs.end());
        for (Job* j : jobs) {
            before();
            Sample s = runonce(j->binary, dir, j->args, j->input, r < 0 ? j->output : "/dev/null");
            if (s.status != 0) {
                std::fprintf(stderr, "%s: %s exited with status %d\n", what.c_str(), j->binary.c_str(), s.status);
                return false;
            }
            if (r >= 0)
                j->samples.push_back(s);
        }
    }
    return true;
}

void runset(const Options& o, Set& set, std::vector<Row>& rows) {
    std::string d = o.dir + "/" + set.name;
    fs::create_directories(d);
    std::printf("set %s: preparing\n", set.name.c_str());
    if (!inchild([&] { return set.make(d); })) {
        std::printf("set %s: could not be prepared; skipped\n", set.name.c_str());
        return;
    }
    set.lines = countlines(d + "/dict");
    std::string cnt = d + "/dict.cnt", fcnt = d + "/dict.floor.cnt";
    bool aspell = !o.aspell.empty() && !set.lang.empty();
    std::printf("set %s: %zu lines; timing\n", set.name.c_str(), set.lines);

    // Build, fresh and current, with Aspell's create master beside the fresh runs.
    Row fresh{set.name, "fresh", set.lines, {}, {}, {}, 0, 0, 0};
    Job tf{o.tabulon, {"-s", "dict", "lang.aff", "out.hash"}, "", "/dev/null", {}};
    Job ff{o.floor, {"dict", "floor.hash"}, "", "/dev/null", {}};
    Job af{o.aspell,
           {"--lang=" + set.lang, "--encoding=utf-8", "create", "master", "./aspell.rws"},
           d + "/words",
           "/dev/null",
           {}};
    std::vector<Job*> jobs{&tf, &ff};
    if (aspell) {
        // Aspell refuses a language it has no data for: then it is left out here.
        Sample s = runonce(af.binary, d, af.args, af.input, "/dev/null");
        if (s.status == 0)
            jobs.push_back(&af);
        else
            std::printf("set %s: aspell --lang=%s failed (no data for it?); no aspell figure\n", set.name.c_str(),
                        set.lang.c_str());
    }
    auto stale = [&] {
        fs::remove(cnt);
        fs::remove(fcnt);
    };
    if (!measure(o, d, jobs, stale, set.name + " fresh"))
        return;
    fresh.tabulon = median(tf.samples);
    fresh.floor = median(ff.samples);
    fresh.aspell = median(af.samples);

    Row current{set.name, "current", set.lines, {}, {}, fresh.aspell, 0, 0, 0};
    Job tc = tf, fc = ff;
    tc.samples.clear();
    fc.samples.clear();
    auto later = [&] {
        touchlater(d + "/dict", cnt);
        touchlater(d + "/dict", fcnt);
    };
    if (!measure(o, d, {&tc, &fc}, later, set.name + " current"))
        return;
    current.tabulon = median(tc.samples);
    current.floor = median(fc.samples);
    current.hashbytes = fresh.hashbytes = filesize(d + "/out.hash");
    current.floorbytes = fresh.floorbytes = filesize(d + "/floor.hash");
    current.digest = fresh.digest = digest(d + "/out.hash");

    // Combine with the table build mode used, so both modes load the same table.
    std::string size = std::to_string(countfile(cnt));
    Row combine{set.name, "combine", set.lines, {}, {}, {}, current.hashbytes, 0, 0};
    Job tm{o.tabulon, {"-s", "-c", size, "lang.aff"}, d + "/dict", d + "/combine.out", {}};
    Job fm{o.floor, {"-c", size}, d + "/dict", d + "/floor-combine.out", {}};
    if (!measure(
            o, d, {&tm, &fm}, [] {}, set.name + " combine"))
        return;
    combine.tabulon = median(tm.samples);
    combine.floor = median(fm.samples);
    combine.digest = digest(d + "/combine.out");
    std::size_t printed = countlines(d + "/floor-combine.out");
    if (printed != set.lines)
        std::printf("set %s: the floor printed %zu lines of %zu\n", set.name.c_str(), printed, set.lines);
    fs::remove(d + "/combine.out");
    fs::remove(d + "/floor-combine.out");
    rows.push_back(current);
    rows.push_back(fresh);
    rows.push_back(combine);
}

double perline(double seconds, std::size_t lines) {
    return seconds * 1e9 / static_cast<double>(lines);
}

std::string ratio(double a, double b) {
    if (a <= 0 || b <= 0)
        return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", a / b);
    return buf;
}

std::string nsfigure(double seconds, std::size_t lines) {
    if (seconds <= 0)
        return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", perline(seconds, lines));
    return buf;
}

const Row* findrow(const std::vector<Row>& rows, const std::string& set, const std::string& mode) {
    for (const auto& r : rows)
        if (r.set == set && r.mode == mode)
            return &r;
    return nullptr;
}

void report(const Options& o, const std::vector<Row>& rows, const std::vector<std::size_t>& synth) {
    std::printf(
        "\nmedians of %d runs; ns/line is wall time; ratios are tabulon's median to the other's\n"
        "(cpu: the same ratio of user and system time, which other load on the machine disturbs less)\n",
        o.runs);
    std::printf("%-12s %9s %-8s %8s %8s %7s %7s %8s %8s %8s %8s %8s\n", "set", "lines", "mode", "tabulon", "floor",
                "t/floor", "cpu", "aspell", "t/aspell", "peak MiB", "hash MiB", "rss/hash");
    for (const auto& r : rows) {
        bool build = r.mode != "combine";
        double hash = static_cast<double>(r.hashbytes);
        std::printf("%-12s %9zu %-8s %8s %8s %7s %7s %8s %8s %8.1f %8.1f %8s\n", r.set.c_str(), r.lines, r.mode.c_str(),
                    nsfigure(r.tabulon.wall, r.lines).c_str(), nsfigure(r.floor.wall, r.lines).c_str(),
                    ratio(r.tabulon.wall, r.floor.wall).c_str(), ratio(r.tabulon.cpu, r.floor.cpu).c_str(),
                    build ? nsfigure(r.aspell.wall, r.lines).c_str() : "-",
                    build ? ratio(r.tabulon.wall, r.aspell.wall).c_str() : "-", r.tabulon.rsskb / 1024.0,
                    hash / 1048576.0, ratio(r.tabulon.rsskb * 1024.0, hash).c_str());
    }

    std::printf("\ngoals: build at most 1.00x the floor, combine at most 0.80x, build at most 0.20x aspell\n");
    double worstbuild = 0, worstcombine = 0, worstaspell = 0;
    for (const auto& r : rows) {
        double f = r.floor.wall > 0 ? r.tabulon.wall / r.floor.wall : 0;
        if (r.set.rfind("collide", 0) == 0)
            continue;  // the colliding set has a goal of its own, below
        if (r.mode == "combine")
            worstcombine = std::max(worstcombine, f);
        else
            worstbuild = std::max(worstbuild, f);
        if (r.mode != "combine" && r.aspell.wall > 0)
            worstaspell = std::max(worstaspell, r.tabulon.wall / r.aspell.wall);
    }
    std::printf("  worst build/floor %.2f, worst combine/floor %.2f, worst build/aspell %s\n", worstbuild, worstcombine,
                worstaspell > 0 ? ratio(worstaspell, 1).c_str() : "-");

    if (synth.size() >= 2) {
        std::size_t lo = synth.front(), hi = synth.back();
        const Row* a = findrow(rows, "synth-" + sizename(lo), "current");
        const Row* b = findrow(rows, "synth-" + sizename(hi), "current");
        if (a && b)
            std::printf(
                "  linearity (goal at most 1.30, at 10M): build ns/line at %s over at %s: tabulon %s, floor %s\n",
                sizename(hi).c_str(), sizename(lo).c_str(),
                ratio(perline(b->tabulon.wall, b->lines), perline(a->tabulon.wall, a->lines)).c_str(),
                ratio(perline(b->floor.wall, b->lines), perline(a->floor.wall, a->lines)).c_str());
    }
    for (const auto& r : rows)
        if (r.lines >= 1000000 && r.hashbytes > 0)
            std::printf("  peak memory / hash file (goal at most 1.50): %s %s %s\n", r.set.c_str(), r.mode.c_str(),
                        ratio(r.tabulon.rsskb * 1024.0, static_cast<double>(r.hashbytes)).c_str());
    for (const auto& r : rows) {
        if (r.set.rfind("collide", 0) != 0 || r.mode != "current")
            continue;
        const Row* ord = synth.empty() ? nullptr : findrow(rows, "synth-" + sizename(synth.front()), "current");
        if (ord)
            std::printf("  colliding set per line over %s per line (goal at most 3.00): %s\n", ord->set.c_str(),
                        ratio(perline(r.tabulon.wall, r.lines), perline(ord->tabulon.wall, ord->lines)).c_str());
    }

    for (const auto& r : rows)
        std::printf(
            "BENCH set=%s mode=%s lines=%zu tabulon_ns=%.1f floor_ns=%.1f aspell_ns=%.1f tabulon_cpu_ns=%.1f "
            "floor_cpu_ns=%.1f peak_rss_kb=%ld floor_peak_rss_kb=%ld hash_bytes=%lld floor_bytes=%lld "
            "digest=%016llx\n",
            r.set.c_str(), r.mode.c_str(), r.lines, perline(r.tabulon.wall, r.lines), perline(r.floor.wall, r.lines),
            r.mode == "combine" ? 0.0 : perline(r.aspell.wall, r.lines), perline(r.tabulon.cpu, r.lines),
            perline(r.floor.cpu, r.lines), r.tabulon.rsskb, r.floor.rsskb, r.hashbytes, r.floorbytes,
            static_cast<unsigned long long>(r.digest));
}

// With --digests FILE: the first run writes each output's digest there, later runs
// compare theirs with it, so a faster version can be shown to write the same bytes.
// False when an output differs.
bool comparedigests(const std::string& path, const std::vector<Row>& rows) {
    std::ifstream in(path);
    if (!in) {
        std::ofstream out(path);
        for (const auto& r : rows)
            out << r.set << ' ' << r.mode << ' ' << std::hex << r.digest << std::dec << '\n';
        std::printf("digests written to %s\n", path.c_str());
        return true;
    }
    std::vector<std::pair<std::string, uint64_t>> saved;
    std::string set, mode;
    uint64_t d;
    while (in >> set >> mode >> std::hex >> d >> std::dec)
        saved.emplace_back(set + " " + mode, d);
    int same = 0, differ = 0;
    for (const auto& r : rows) {
        for (const auto& [key, value] : saved) {
            if (key != r.set + " " + r.mode)
                continue;
            if (value == r.digest) {
                same++;
            } else {
                differ++;
                std::printf("  %s %s: output DIFFERS from %s\n", r.set.c_str(), r.mode.c_str(), path.c_str());
            }
        }
    }
    std::printf("outputs compared with %s: %d the same, %d different\n", path.c_str(), same, differ);
    return differ == 0;
}

bool picked(const Options& o, const std::string& name, const std::string& group) {
    if (o.sets.empty())
        return true;
    return std::find(o.sets.begin(), o.sets.end(), name) != o.sets.end() ||
           std::find(o.sets.begin(), o.sets.end(), group) != o.sets.end();
}

int usage() {
    std::fprintf(stderr,
                 "usage: tabulon-bench TABULON [--floor PATH] [--aspell PATH|none] [--runs N] [--sets A,B]\n"
                 "                     [--sizes A,B] [--big] [--caps N] [--collide N] [--list NAME=FILE[,LANG]]\n"
                 "                     [--digests FILE] [--dir DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return usage();
    Options o;
    o.tabulon = fs::absolute(argv[1]).string();
    o.floor = (fs::canonical("/proc/self/exe").parent_path() / "tabulon-floor").string();
    o.aspell = onpath("aspell");
    o.dir = (fs::temp_directory_path() / "tabulon-bench").string();
    bool big = false;
    for (int i = 2; i < argc; i += 2) {
        std::string opt = argv[i];
        if (opt == "--big") {
            big = true;
            i--;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", opt.c_str());
            return usage();
        }
        std::string v = argv[i + 1];
        if (opt == "--runs")
            o.runs = std::max(1, std::atoi(v.c_str()));
        else if (opt == "--dir")
            o.dir = v;
        else if (opt == "--floor")
            o.floor = fs::absolute(v).string();
        else if (opt == "--aspell")
            o.aspell = v == "none" ? "" : v;
        else if (opt == "--collide")
            o.collide = std::strtoul(v.c_str(), nullptr, 10);
        else if (opt == "--digests")
            o.digests = fs::absolute(v).string();
        else if (opt == "--caps")
            o.caps = std::strtoul(v.c_str(), nullptr, 10);
        else if (opt == "--sets")
            o.sets = splitlist(v);
        else if (opt == "--sizes") {
            o.sizes.clear();
            for (const auto& s : splitlist(v))
                o.sizes.push_back(parsesize(s));
        } else if (opt == "--list") {
            std::size_t eq = v.find('=');
            if (eq == std::string::npos || eq == 0)
                return usage();
            o.lists.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else {
            std::fprintf(stderr, "unknown option %s\n", opt.c_str());
            return usage();
        }
    }
    // Ten million lines take a minute or more per mode, so only when asked for:
    // with --big, or by name (--sets synth-10M), as any other size.
    if (big)
        o.sizes.push_back(10000000);
    for (const auto& name : o.sets)
        if (name.rfind("synth-", 0) == 0)
            o.sizes.push_back(parsesize(name.substr(6)));
    std::sort(o.sizes.begin(), o.sizes.end());
    o.sizes.erase(std::unique(o.sizes.begin(), o.sizes.end()), o.sizes.end());
    o.dir = fs::absolute(o.dir).string();
    fs::create_directories(o.dir);
    if (o.aspell.empty())
        std::printf("aspell is not installed: no aspell figures\n");

    std::vector<Set> sets;
    for (const auto& list : o.lists) {
        std::string name = list.first, value = list.second;
        if (!picked(o, name, "lists"))
            continue;
        std::string file = value, lang = "en";
        if (std::size_t comma = value.rfind(','); comma != std::string::npos) {
            file = value.substr(0, comma);
            lang = value.substr(comma + 1);
        }
        file = fs::absolute(file).string();
        sets.push_back({name, lang, 0, [file, name](const std::string& d) {
                            std::ifstream in(file, std::ios::binary);
                            if (!in)
                                return false;
                            convertedlist c = convertlist(in);
                            if (c.lines.empty())
                                return false;
                            std::printf("set %s: %zu words of %s kept, %zu dropped (not letters and apostrophes)\n",
                                        name.c_str(), c.lines.size(), file.c_str(), c.dropped);
                            std::fflush(stdout);
                            writelines(d + "/dict", c.lines);
                            writewords(d + "/words", c.lines);
                            std::ofstream(d + "/lang.aff") << c.affixfile;
                            return true;
                        }});
    }
    for (const auto& name : o.sets) {
        bool known =
            name == "caps" || name == "synth" || name == "collide" || name == "lists" || name.rfind("synth-", 0) == 0;
        for (const auto& l : o.lists)
            known = known || l.first == name;
        if (!known)
            std::printf(
                "set %s: no word list given for it (scripts/bench.sh makes them from installed packages); "
                "skipped\n",
                name.c_str());
    }
    auto generated = [](std::function<std::vector<std::string>()> make) {
        return [make](const std::string& d) {
            std::vector<std::string> lines = make();
            writelines(d + "/dict", lines);
            writewords(d + "/words", lines);
            std::ofstream(d + "/lang.aff") << benchaffixfile();
            return true;
        };
    };
    if (o.caps > 0 && picked(o, "caps", "caps")) {
        std::size_t n = o.caps;
        sets.push_back({"caps", "en", 0, generated([n] { return variantsdict(n, 4242); })});
    }
    std::vector<std::size_t> synth;
    for (std::size_t n : o.sizes) {
        if (n == 0 || !picked(o, "synth-" + sizename(n), "synth"))
            continue;
        synth.push_back(n);
        sets.push_back({"synth-" + sizename(n), "en", 0, generated([n] { return realisticdict(n, 12345 + n); })});
    }
    std::sort(synth.begin(), synth.end());
    if (o.collide > 0 && picked(o, "collide", "collide")) {
        std::size_t n = o.collide;
        sets.push_back({"collide-" + sizename(n), "en", 0, generated([n] { return collidingdict(n, 777); })});
    }

    std::vector<Row> rows;
    for (auto& s : sets)
        runset(o, s, rows);
    if (rows.empty()) {
        std::fprintf(stderr, "no set was measured\n");
        return 1;
    }
    report(o, rows, synth);
    if (!o.digests.empty() && !comparedigests(o.digests, rows))
        return 1;
    return 0;
}

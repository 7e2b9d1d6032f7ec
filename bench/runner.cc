// Benchmark runner: generates the dictionaries, runs the real binary on them and
// reports the median wall time, nanoseconds per line and peak resident memory.
//
//   tabulon-bench TABULON [--runs N] [--sizes 100000,1000000] [--collide N] [--dir DIR]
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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gen.h"

namespace fs = std::filesystem;

namespace {

struct Sample {
    double seconds;
    double cpuseconds;  // user and system time: less disturbed by other load
    long maxrsskb;
    int status;
};

Sample runonce(const std::string& binary, const std::string& dir, const std::vector<std::string>& args,
               const std::string& input) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        int in = open(input.empty() ? "/dev/null" : input.c_str(), O_RDONLY);
        int out = open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0)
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

// Makes the dictionary in a child process, so its memory never belongs to this one.
template <typename Make>
void generate(const std::string& path, Make make) {
    pid_t pid = fork();
    if (pid == 0) {
        writelines(path, make());
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "could not generate %s\n", path.c_str());
        std::exit(1);
    }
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
    stat(older.c_str(), &st);
    struct timespec times[2] = {st.st_mtim, st.st_mtim};
    times[0].tv_sec += 10;
    times[1].tv_sec += 10;
    utimensat(AT_FDCWD, newer.c_str(), times, 0);
}

struct Result {
    std::string name;
    std::size_t lines;
    double median;
    double cpumedian;
    long rsskb;
    long long hashbytes;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tabulon-bench TABULON [--runs N] [--sizes A,B] [--dir DIR]\n");
        return 2;
    }
    std::string binary = fs::absolute(argv[1]).string();
    int runs = 5;
    std::vector<std::size_t> sizes{100000, 1000000};
    std::size_t collide = 20000;
    std::string dir = (fs::temp_directory_path() / "tabulon-bench").string();
    for (int i = 2; i < argc; i += 2) {
        std::string opt = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", opt.c_str());
            return 2;
        }
        if (opt == "--runs")
            runs = std::atoi(argv[i + 1]);
        else if (opt == "--dir")
            dir = argv[i + 1];
        else if (opt == "--collide")
            collide = std::strtoul(argv[i + 1], nullptr, 10);
        else if (opt == "--sizes") {
            sizes.clear();
            for (char* tok = std::strtok(argv[i + 1], ","); tok; tok = std::strtok(nullptr, ","))
                sizes.push_back(std::strtoul(tok, nullptr, 10));
        } else {
            std::fprintf(stderr, "unknown option %s\n", opt.c_str());
            return 2;
        }
    }
    if (runs < 1)
        runs = 1;
    fs::create_directories(dir);
    std::ofstream(dir + "/bench.aff") << benchaffixfile();

    std::vector<Result> results;
    auto measure = [&](const std::string& name, std::size_t lines, const std::vector<std::string>& args,
                       const std::string& input, auto before) {
        std::vector<double> times, cputimes;
        long rss = 0;
        // One untimed run first: it fills the page cache and leaves a count file
        // behind, so every timed run of a case starts alike.
        for (int r = -1; r < runs; r++) {
            before();
            Sample s = runonce(binary, dir, args, input);
            if (s.status != 0) {
                std::fprintf(stderr, "%s: exit status %d\n", name.c_str(), s.status);
                std::exit(1);
            }
            if (r < 0)
                continue;
            times.push_back(s.seconds);
            cputimes.push_back(s.cpuseconds);
            rss = std::max(rss, s.maxrsskb);
        }
        std::sort(times.begin(), times.end());
        std::sort(cputimes.begin(), cputimes.end());
        long long hashbytes = fs::exists(dir + "/out.hash") ? static_cast<long long>(fs::file_size(dir + "/out.hash")) : 0;
        results.push_back({name, lines, times[times.size() / 2], cputimes[cputimes.size() / 2], rss, hashbytes});
    };

    auto buildcases = [&](const std::string& tag, std::size_t lines, bool stale_too) {
        std::string d = "dict-" + tag;
        std::string cnt = dir + "/" + d + ".cnt";
        std::vector<std::string> args{"-s", d, "bench.aff", "out.hash"};
        if (stale_too)
            measure("build-stale-" + tag, lines, args, "", [&] { fs::remove(cnt); });
        measure("build-current-" + tag, lines, args, "", [&] { touchlater(dir + "/" + d, cnt); });
        return d;
    };

    for (std::size_t n : sizes) {
        std::string tag = std::to_string(n);
        generate(dir + "/dict-" + tag, [n] { return realisticdict(n, 12345 + n); });
        std::string d = buildcases(tag, n, true);
        fs::remove(dir + "/out.hash");
        // The table build mode would use, so both modes load the same table.
        std::string size = std::to_string(countfile(dir + "/" + d + ".cnt"));
        measure("combine-" + tag, n, {"-s", "-c", size, "bench.aff"}, dir + "/" + d, [] {});
    }
    if (collide > 0) {
        fs::remove(dir + "/out.hash");
        std::string tag = "collide" + std::to_string(collide);
        generate(dir + "/dict-" + tag, [collide] { return collidingdict(collide, 777); });
        buildcases(tag, collide, false);
    }

    std::printf("%-28s %9s %10s %8s %8s %9s %9s %7s\n", "case", "lines", "median ms", "ns/line", "cpu ns",
                "peak MiB", "hash MiB", "rss/hash");
    for (const auto& r : results) {
        double perline = 1e9 / static_cast<double>(r.lines);
        double ratio = r.hashbytes > 0 ? r.rsskb * 1024.0 / static_cast<double>(r.hashbytes) : 0;
        std::printf("%-28s %9zu %10.1f %8.0f %8.0f %9.1f %9.1f %7.2f\n", r.name.c_str(), r.lines, r.median * 1e3,
                    r.median * perline, r.cpumedian * perline, r.rsskb / 1024.0, r.hashbytes / 1048576.0, ratio);
    }
    for (const auto& r : results)
        std::printf("BENCH case=%s lines=%zu median_ns=%.0f ns_per_line=%.1f cpu_ns_per_line=%.1f peak_rss_kb=%ld "
                    "hash_bytes=%lld\n",
                    r.name.c_str(), r.lines, r.median * 1e9, r.median * 1e9 / static_cast<double>(r.lines),
                    r.cpumedian * 1e9 / static_cast<double>(r.lines), r.rsskb, r.hashbytes);
    return 0;
}

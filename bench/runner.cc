// Benchmark runner: generates the dictionaries, runs the real binary on them and
// reports the median wall time, nanoseconds per line and peak resident memory.
//
//   tabulon-bench TABULON [--runs N] [--sizes 100000,1000000] [--dir DIR]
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
    return {secs, ru.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : 128};
}

void writelines(const std::string& path, const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) {
        all += l;
        all += '\n';
    }
    std::ofstream(path, std::ios::binary) << all;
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
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string opt = argv[i];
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
        }
    }
    fs::create_directories(dir);
    std::ofstream(dir + "/bench.aff") << benchaffixfile();

    std::vector<Result> results;
    auto measure = [&](const std::string& name, std::size_t lines, const std::vector<std::string>& args,
                       const std::string& input, auto before) {
        std::vector<double> times;
        long rss = 0;
        for (int r = 0; r < runs; r++) {
            before();
            Sample s = runonce(binary, dir, args, input);
            if (s.status != 0) {
                std::fprintf(stderr, "%s: exit status %d\n", name.c_str(), s.status);
                std::exit(1);
            }
            times.push_back(s.seconds);
            rss = std::max(rss, s.maxrsskb);
        }
        std::sort(times.begin(), times.end());
        long long hashbytes = fs::exists(dir + "/out.hash") ? static_cast<long long>(fs::file_size(dir + "/out.hash")) : 0;
        results.push_back({name, lines, times[times.size() / 2], rss, hashbytes});
    };

    auto buildcases = [&](const std::string& tag, const std::vector<std::string>& dict, bool stale_too) {
        std::string d = "dict-" + tag;
        writelines(dir + "/" + d, dict);
        std::string cnt = dir + "/" + d + ".cnt";
        std::vector<std::string> args{"-s", d, "bench.aff", "out.hash"};
        if (stale_too)
            measure("build-stale-" + tag, dict.size(), args, "", [&] { fs::remove(cnt); });
        measure("build-current-" + tag, dict.size(), args, "", [&] { touchlater(dir + "/" + d, cnt); });
        return d;
    };

    for (std::size_t n : sizes) {
        std::vector<std::string> dict = realisticdict(n, 12345 + n);
        std::string d = buildcases(std::to_string(n), dict, true);
        fs::remove(dir + "/out.hash");
        measure("combine-" + std::to_string(n), n, {"-s", "-c", std::to_string(n + n / 10), "bench.aff"},
                dir + "/" + d, [] {});
    }
    if (collide > 0) {
        fs::remove(dir + "/out.hash");
        buildcases("collide" + std::to_string(collide), collidingdict(collide, 777), false);
    }

    std::printf("%-28s %10s %12s %10s %10s %12s\n", "case", "lines", "median ms", "ns/line", "peak MiB",
                "hash MiB");
    for (const auto& r : results)
        std::printf("%-28s %10zu %12.1f %10.0f %10.1f %12.1f\n", r.name.c_str(), r.lines, r.median * 1e3,
                    r.median * 1e9 / static_cast<double>(r.lines), r.rsskb / 1024.0, r.hashbytes / 1048576.0);
    for (const auto& r : results)
        std::printf("BENCH case=%s lines=%zu median_ns=%.0f ns_per_line=%.1f peak_rss_kb=%ld hash_bytes=%lld\n",
                    r.name.c_str(), r.lines, r.median * 1e9, r.median * 1e9 / static_cast<double>(r.lines),
                    r.rsskb, r.hashbytes);
    return 0;
}

// Runs one end-to-end case folder (see tests/cases/README.md) and reports every
// difference between what the program did and what the folder expects.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "hashdump.h"
#include "run.h"

namespace fs = std::filesystem;

namespace {

// Spells out control bytes and bytes from 127 up, so that differences in line ends or encoding
// show in the report. A newline prints as \n and then breaks the line as well, which keeps long
// texts readable.
std::string visible(const std::string& s) {
    std::string v;
    // Read as unsigned, a byte such as 0xe9 is 233 and prints as \xe9; as a negative char it would
    // be widened to more digits.
    for (unsigned char c : s) {
        if (c == '\n')
            v += "\\n\n";
        else if (c == '\r')
            v += "\\r";
        else if (c == '\t')
            v += "\\t";
        else if (c < 32 || c >= 127) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            v += buf;
        } else
            v += static_cast<char>(c);
    }
    return v;
}

// Mismatches are counted and do not stop the run, so one run reports all of them; main turns the
// count into the exit status.
int failures = 0;

void expectequal(const std::string& what, const std::string& expected, const std::string& actual) {
    // The raw strings are compared; the spelled-out form serves the printout only.
    if (expected == actual)
        return;
    failures++;
    std::printf("MISMATCH in %s\n--- expected\n%s\n--- actual\n%s\n---\n", what.c_str(), visible(expected).c_str(),
                visible(actual).c_str());
}

// NAME.dump in out/ stands for the hash file NAME, compared in its decoded form
// so that a difference reads as fields and entries instead of bytes.
void comparedump(const TempDir& work, const std::string& name, const std::string& expected) {
    if (!work.exists(name)) {
        failures++;
        std::printf("MISSING hash file %s\n", name.c_str());
        return;
    }
    hashdump d = dumphashfile(work.read(name));
    // Each problem counts as a failure of its own, and the decoded text is still compared
    // afterwards.
    for (const auto& p : d.problems) {
        failures++;
        std::printf("BROKEN hash file %s: %s\n", name.c_str(), p.c_str());
    }
    expectequal("decoded hash file " + name, expected, d.text);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: e2e_case TABULON CASEDIR\n");
        return 2;
    }
    std::string binary = argv[1];
    fs::path casedir = argv[2];
    auto has = [&](const char* name) { return fs::exists(casedir / name); };
    auto get = [&](const char* name) { return readfile((casedir / name).string()); };

    // The program works on a copy of in/, so what it writes to its working directory stays out of
    // the case folder.
    TempDir work;
    if (has("in"))
        copytree((casedir / "in").string(), work.path());
    std::vector<std::string> args;
    // Arguments are split by lines, so one argument may contain spaces.
    if (has("args"))
        args = lines(get("args"));
    RunOptions options;
    if (has("stdin"))
        options.input = get("stdin");

    RunResult r = runprogram(binary, work.path(), args, options);

    // A case without a status file expects success.
    int status = has("status") ? std::stoi(get("status")) : 0;
    expectequal("exit status", std::to_string(status), std::to_string(r.status));
    // Each stream is compared only when the folder has a file for it; an empty file demands that
    // the stream stays empty.
    if (has("stdout"))
        expectequal("standard output", get("stdout"), r.out);
    if (has("stderr"))
        expectequal("standard error", get("stderr"), r.err);
    if (has("out")) {
        // The walk follows the expected files, so a file that the program must not leave behind
        // has to be named in absent.
        for (const auto& entry : fs::recursive_directory_iterator(casedir / "out")) {
            if (!entry.is_regular_file())
                continue;
            std::string rel = fs::relative(entry.path(), casedir / "out").string();
            if (entry.path().extension() == ".dump") {
                // Takes off the five characters of ".dump": sub/x.hash.dump stands for sub/x.hash
                // in the scratch directory.
                comparedump(work, rel.substr(0, rel.size() - 5), readfile(entry.path().string()));
                continue;
            }
            if (!work.exists(rel)) {
                failures++;
                std::printf("MISSING file %s\n", rel.c_str());
                continue;
            }
            expectequal("file " + rel, readfile(entry.path().string()), work.read(rel));
        }
    }
    if (has("absent")) {
        for (const auto& name : lines(get("absent"))) {
            if (!name.empty() && work.exists(name)) {
                failures++;
                std::printf("UNEXPECTED file %s\n", name.c_str());
            }
        }
    }
    if (failures != 0) {
        // Printed for a failed case even when it has no stderr file, as the program's own messages
        // may tell the cause.
        std::printf("stderr was:\n%s\n", visible(r.err).c_str());
        return 1;
    }
    return 0;
}

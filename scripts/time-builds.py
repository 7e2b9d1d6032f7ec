#!/usr/bin/env python3
"""Times builds of tabulon against each other on one dictionary, in its three modes.

    python3 scripts/time-builds.py [--rounds N] DICT AFFIX NAME=BINARY...

Modes: current (build with a count file newer than the dictionary), fresh (the
count file stale, so the dictionary is counted again) and combine (-c N with the
count of the build). The runs are interleaved, one of every binary per round, the
order reversed every other round, so that a change in the machine's load falls on
all of them alike. Prints per mode the median wall and CPU (user + system)
milliseconds of each binary and their ratios to the first one's. Every binary
runs in a scratch directory of its own with a copy of both files.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

MODES = ("current", "fresh", "combine")
OLD = 978307200  # 2001-01-01: a dictionary older than any count file


def prepare(work, name, mode, dictionary, affix, binary):
    d = os.path.join(work, f"{name}-{mode}")
    os.makedirs(d)
    shutil.copy(dictionary, os.path.join(d, "dict"))
    shutil.copy(affix, os.path.join(d, "bench.aff"))
    subprocess.run([binary, "-s", "dict", "bench.aff", "scratch.hash"], cwd=d, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for f in ("scratch.hash", "dict.stat"):
        os.remove(os.path.join(d, f))
    os.utime(os.path.join(d, "dict"), (OLD, OLD))
    return d


def run(d, mode, binary, size):
    """One run: its wall and CPU seconds."""
    stdin = None
    if mode == "combine":
        args = [binary, "-s", "-c", size, "bench.aff"]
        stdin = open(os.path.join(d, "dict"), "rb")
    else:
        if mode == "fresh":
            os.utime(os.path.join(d, "dict"), None)  # newer than the count file
        args = [binary, "-s", "dict", "bench.aff", "out.hash"]
    start = time.perf_counter()
    p = subprocess.Popen(args, cwd=d, stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.perf_counter() - start
    if stdin is not None:
        stdin.close()
    if status != 0:
        sys.exit(f"{binary} ({mode}) ended with status {status}")
    return wall, usage.ru_utime + usage.ru_stime


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--rounds", type=int, default=21)
    ap.add_argument("dictionary")
    ap.add_argument("affix")
    ap.add_argument("binaries", nargs="+", metavar="NAME=BINARY")
    a = ap.parse_args()
    named = [b.split("=", 1) for b in a.binaries]
    if any(len(n) != 2 for n in named):
        ap.error("binaries are given as NAME=BINARY")
    named = [(n, os.path.abspath(b)) for n, b in named]
    with tempfile.TemporaryDirectory(prefix="tabulon-time-") as work:
        dirs = {(n, m): prepare(work, n, m, a.dictionary, a.affix, b) for n, b in named for m in MODES}
        with open(os.path.join(dirs[(named[0][0], "current")], "dict.cnt")) as f:
            size = f.read().strip()
        for mode in MODES:
            samples = {n: ([], []) for n, _ in named}
            for n, b in named:
                run(dirs[(n, mode)], mode, b, size)  # untimed: the files in the cache
            for r in range(a.rounds):
                for n, b in named if r % 2 == 0 else reversed(named):
                    wall, cpu = run(dirs[(n, mode)], mode, b, size)
                    samples[n][0].append(wall)
                    samples[n][1].append(cpu)
            med = {n: (statistics.median(w) * 1000, statistics.median(c) * 1000) for n, (w, c) in samples.items()}
            first = med[named[0][0]]
            cells = [f"{n} {w:.1f}/{c:.1f} ms ({w / first[0]:.3f}/{c / first[1]:.3f})" for n, (w, c) in med.items()]
            print(f"{mode:8} " + "  ".join(cells), flush=True)


if __name__ == "__main__":
    main()

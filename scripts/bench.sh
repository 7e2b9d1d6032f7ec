#!/usr/bin/env bash
# Builds an optimized tabulon and runs the benchmark: build mode with a stale and a
# current count file, and combine mode, on 100,000 and 1,000,000 generated lines, and
# a dictionary whose 20,000 words share one home slot. Extra arguments go to the
# runner (--runs N, --sizes A,B, --collide N, --dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" --target tabulon tabulon-bench
./build-bench/bench/tabulon-bench ./build-bench/src/tabulon "$@"

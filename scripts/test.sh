#!/usr/bin/env bash
# Installs what is missing, builds tabulon twice (g++ with warnings as errors, and
# clang++ with AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test
# in both builds, then the library's tests under ThreadSanitizer. Exits non-zero
# when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

jobs=$(nproc)

echo "== g++ build"
cmake -S . -B build -G Ninja -DCMAKE_CXX_COMPILER=g++ -DTABULON_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure

echo "== clang++ build with sanitizers"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTABULON_WERROR=ON \
  -DTABULON_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-sanitize -j "$jobs"
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize -j "$jobs" --output-on-failure

echo "== clang++ build with ThreadSanitizer: the library's tests"
cmake -S . -B build-tsan -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTABULON_WERROR=ON -DTABULON_TSAN=ON \
  -DTABULON_BENCH=OFF >/dev/null
cmake --build build-tsan -j "$jobs" --target lib_tests tabulon tabulon-util
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan -j "$jobs" --output-on-failure -R '^(Library|ExampleDictionary)\.'

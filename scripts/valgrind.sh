#!/usr/bin/env bash
# Runs the end-to-end tests with every run of the program under valgrind's memcheck.
# Slow, so not part of the test command. A memcheck finding fails the test (status 99).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh valgrind
cmake -S . -B build-valgrind -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-valgrind -j "$(nproc)"
TABULON_TEST_WRAPPER="valgrind -q --error-exitcode=99 --leak-check=no" \
  ctest --test-dir build-valgrind -j "$(nproc)" --output-on-failure -R '^(case\.|.*E2E)' "$@"

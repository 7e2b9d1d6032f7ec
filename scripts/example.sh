#!/usr/bin/env bash
# Installs what is missing, builds tabulon and shows what it does.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)"
./build/src/tabulon --help

#!/usr/bin/env bash
# Installs what is missing, builds tabulon, and compiles the bundled English example
# (examples/english.aff, examples/english.med) into examples/engmed.hash, and
# merges the dictionary in combine mode into examples/english.merged.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target tabulon
cd examples
../build/src/tabulon english.med english.aff engmed.hash
echo
echo "Wrote:"
ls -l engmed.hash english.med.cnt english.med.stat
echo
echo "Chain lengths (english.med.stat, first lines):"
head -n 4 english.med.stat
echo
echo "The dictionary merged by combine mode (english.merged, first lines):"
# Into a file first: head leaving a pipe early would kill the program with SIGPIPE.
../build/src/tabulon -s -c 700 english.aff < english.med > english.merged
head -n 12 english.merged

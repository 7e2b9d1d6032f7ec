#!/usr/bin/env bash
# Installs what is missing, builds tabulon and tabulon-util in build/, compiles the
# bundled English example (examples/english.aff, examples/english.med) into
# examples/engmed.hash, merges the dictionary in combine mode into
# examples/english.merged, checks a few words against the hash file with
# tabulon-util, and says where the programs are.
#
#   --no-build  use the programs already built in build/ (install and build nothing)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" != --no-build ]; then
  bash scripts/deps.sh
  cmake -S . -B build -G Ninja >/dev/null
  cmake --build build -j "$(nproc)" --target tabulon tabulon-util
fi
bin=$PWD/build/src
cd examples
"$bin/tabulon" english.med english.aff engmed.hash
echo
echo "Wrote:"
ls -l engmed.hash english.med.cnt english.med.stat
echo
echo "Chain lengths (english.med.stat, first lines):"
head -n 4 english.med.stat
echo
echo "The dictionary merged by combine mode (english.merged, first lines):"
# Into a file first: head leaving a pipe early would kill the program with SIGPIPE.
"$bin/tabulon" -s -c 700 english.aff < english.med > english.merged
head -n 12 english.merged
echo
echo "Words checked against engmed.hash by tabulon-util:"
# Status 1 says that a word was not found, as xyzzy is not; 2 would be trouble.
status=0
"$bin/tabulon-util" check engmed.hash cities unhappiness xyzzy || status=$?
[ "$status" -le 1 ]
echo
echo "The programs are $bin/tabulon and $bin/tabulon-util."
echo "To call them by name from this folder: export PATH=\"\$PWD/build/src:\$PATH\""
echo "To install them with their manual pages and bash completion into ~/.local:"
echo "  cmake --install build --prefix ~/.local"

#!/usr/bin/env bash
# Seconds that tabulon-util check takes for one long token with compound words
# on: the bundled English example with "compoundwords on", the text "the" N times
# and then "x" (no split works, so every split is tried).
#   scripts/compound-times.sh [BUILD] [N...]   (defaults: build, 100 300 1000 4000)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(100 300 1000 4000)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{ echo "compoundwords on"; grep -v '^compoundwords' examples/english.aff; } > "$work/lang.aff"
"$build/src/tabulon" -s examples/english.med "$work/lang.aff" "$work/lang.hash" >/dev/null
for n in "${sizes[@]}"; do
  { for ((k = 0; k < n; k++)); do printf the; done; echo x; } > "$work/text.txt"
  start=$(date +%s.%N)
  "$build/src/tabulon-util" check "$work/lang.hash" -f "$work/text.txt" >/dev/null || true
  end=$(date +%s.%N)
  printf '%6d letters  %.3f s\n' $((3 * n + 1)) "$(echo "$end - $start" | bc)"
done

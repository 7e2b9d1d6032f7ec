#!/usr/bin/env bash
# Counts the instructions that tabulon runs, under callgrind, for a base commit's
# build and this working tree's, on the same generated dictionary in the three
# modes: build with a current count file, build that counts the dictionary again
# ("fresh": the count file stale) and combine mode (-c N, N the count of the
# build). Prints each total and its ratio to the base's, and the functions whose
# counts moved most.
#
#   scripts/callgrind-compare.sh [--keep] [--lines N] [--seed S] [BASE]
#
# BASE defaults to the merge base of HEAD and main. The dictionary is the
# benchmark generator's realistic one (default 100,000 lines, seed 112345, as
# compare-builds.sh makes it) with its affix file. Both builds are Release, as
# bench.sh and compare-builds.sh build them. OLD_TABULON=PATH takes that binary as
# the base's instead of building BASE; JOBS (default 4) bounds the build's parallel
# jobs. --keep leaves the scratch directory, with the callgrind files, for
# callgrind_annotate.
set -euo pipefail
export LC_ALL=C  # sort and join agree on the order
cd "$(dirname "$0")/.."
root=$PWD

keep=0
lines=100000
seed=112345
while [[ $# -gt 0 ]]; do
  case "$1" in
    --keep) keep=1; shift ;;
    --lines) lines=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    *) break ;;
  esac
done
base=${1:-$(git merge-base HEAD main)}
base=$(git rev-parse --verify "$base^{commit}")
command -v valgrind >/dev/null || { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tabulon-callgrind-XXXXXX")
cleanup() {
  git worktree remove --force "$work/old-src" >/dev/null 2>&1 || true
  if [[ $keep == 0 ]]; then rm -rf "$work"; else echo "scratch directory kept: $work"; fi
}
trap cleanup EXIT

# shellcheck source=scripts/buildpair.sh
source "$root/scripts/buildpair.sh"
buildpair "$base" "$work" "${JOBS:-4}"

mkdir -p "$work/input"
"$work/new-build/tests/gendict" affix >"$work/input/bench.aff"
"$work/new-build/tests/gendict" realistic "$lines" "$seed" >"$work/input/dict"

# measure SIDE BINARY: the three runs in a directory of their own; the totals go
# to SIDE.MODE.total.
measure() {
  local side=$1 bin=$2 dir=$work/$1
  mkdir -p "$dir"
  cp "$work/input/dict" "$work/input/bench.aff" "$dir/"
  (
    cd "$dir"
    # A count file written now and the dictionary made older: current.
    "$bin" -s dict bench.aff scratch.hash && rm -f scratch.hash dict.stat
    touch -d '2001-01-01' dict
    grind() {
      local mode=$1
      shift
      valgrind --tool=callgrind --callgrind-out-file="$work/$side.$mode.out" "$@" 2>"$work/$side.$mode.log"
      sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/$side.$mode.log" >"$work/$side.$mode.total"
    }
    grind current "$bin" -s dict bench.aff out.hash >/dev/null
    size=$(cat dict.cnt)
    touch dict
    grind fresh "$bin" -s dict bench.aff out.hash >/dev/null
    grind combine "$bin" -s -c "$size" bench.aff <dict >/dev/null
  )
}
echo "== callgrind, $lines realistic lines"
measure old "$old"
measure new "$new"

printf '%-10s %15s %15s %8s\n' mode base tree ratio
for mode in current fresh combine; do
  a=$(cat "$work/old.$mode.total")
  b=$(cat "$work/new.$mode.total")
  printf '%-10s %15s %15s %8s\n' "$mode" "$a" "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f", b / a }')"
done

# The functions whose counts moved most, names without their parameters and the
# namespace, which the base may lack.
functions() {
  callgrind_annotate --threshold=100 "$1" 2>/dev/null |
    sed -n 's/^ *\([0-9,]*\) ([^)]*) *\(.*\)$/\1\t\2/p' | grep -v 'PROGRAM TOTALS' |
    sed -e 's/ \[[^]]*\]$//' -e 's/tabulon:://g' -e 's/(anonymous namespace)/{anonymous}/g' \
      -e 's/^\([^\t]*\)\t[^:]*:/\1\t/' -e 's/(.*//' |
    awk -F'\t' '{ gsub(",", "", $1); n[$2] += $1 } END { for (f in n) print f "\t" n[f] }' | sort
}
for mode in current fresh combine; do
  echo "== $mode: the functions that moved most (base, tree, change)"
  join -t $'\t' -a 1 -a 2 -e 0 -o 0,1.2,2.2 <(functions "$work/old.$mode.out") <(functions "$work/new.$mode.out") |
    awk -F'\t' '{ d = $3 - $2; print (d < 0 ? -d : d) "\t" $2 "\t" $3 "\t" d "\t" $1 }' | sort -rn | head -8 |
    awk -F'\t' '{ printf "  %12s %12s %+12d  %s\n", $2, $3, $4, substr($5, 1, 70) }'
done

#!/usr/bin/env bash
# Times tabulon-util import-hunspell on installed Hunspell dictionaries, one run after the
# other (run it on a quiet machine), and prints per language and program the median wall and
# CPU (user + system) seconds of RUNS runs. With two programs (say a build of main and one of a
# branch) the runs alternate, so that a change in the machine's load falls on both alike.
#
#   scripts/import-times.sh [-n RUNS] [-d DICTDIR] UTIL[,UTIL2] LANG...
#   scripts/import-times.sh -n 3 /tmp/old-util,build/src/tabulon-util ca fr he_IL
set -uo pipefail

runs=3 dicts=/usr/share/hunspell
while getopts "n:d:" opt; do
  case $opt in
    n) runs=$OPTARG ;; d) dicts=$OPTARG ;; *) echo "usage: $0 [-n RUNS] [-d DICTDIR] UTIL[,UTIL2] LANG..." >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || { echo "usage: $0 [-n RUNS] [-d DICTDIR] UTIL[,UTIL2] LANG..." >&2; exit 2; }
IFS=, read -r -a utils <<<"$1"
shift
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf "%-16s" language
for u in "${utils[@]}"; do printf " | %-28s" "$(basename "$u") wall, cpu s"; done
echo
for lang in "$@"; do
  for k in "${!utils[@]}"; do : >"$out/wall$k" >"$out/cpu$k"; done
  for ((i = 0; i < runs; i++)); do
    for k in "${!utils[@]}"; do
      /usr/bin/time -f "%e %U %S" -o "$out/t" "${utils[$k]}" import-hunspell "$dicts/$lang.aff" "$dicts/$lang.dic" "$out/files" \
        >/dev/null 2>&1
      awk '{ print $1 }' "$out/t" >>"$out/wall$k"
      awk '{ printf "%.2f\n", $2 + $3 }' "$out/t" >>"$out/cpu$k"
      rm -rf "$out/files"
    done
  done
  printf "%-16s" "$lang"
  for k in "${!utils[@]}"; do printf " | %-28s" "$(median <"$out/wall$k"), $(median <"$out/cpu$k")"; done
  echo
done

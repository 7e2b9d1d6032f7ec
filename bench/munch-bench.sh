#!/usr/bin/env bash
# Benchmark of tabulon-util munch: word lists made by expanding dictionaries, and
# munched back into dictionaries.
#   - the bundled example, and the benchmark's generated dictionaries (made by
#     tabulon-bench, the same generator as the build benchmark): lines of the
#     source dictionary, words of its expansion, lines munch needs, and whether
#     expanding munch's dictionary gives the list back;
#   - speed: munch of a list of WORDS words (350,000 by default), the median of
#     RUNS runs (3 by default), goal under 2 seconds;
#   - memory: peak resident size per word at each list size, which stays flat
#     when memory grows linearly with the list.
#   bench/munch-bench.sh [--words N] [--runs N] [--sizes A,B,...] [--dir DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
words=350000
runs=3
sizes=50000,100000,140000
dir=build-munchbench/data
while [ $# -gt 0 ]; do
  case "$1" in
    --words) words=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    *) echo "usage: bench/munch-bench.sh [--words N] [--runs N] [--sizes A,B,...] [--dir DIR]" >&2; exit 2 ;;
  esac
done

bash scripts/deps.sh time bc
cmake -S . -B build-munchbench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-munchbench -j "$(nproc)" --target tabulon tabulon-util tabulon-bench >/dev/null
tabulon=$PWD/build-munchbench/src/tabulon
util=$PWD/build-munchbench/src/tabulon-util
examples=$PWD/examples
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

# The generated dictionaries, and the affix file they are written for. The
# benchmark program times builds of them too; one quick run is enough here.
"$PWD/build-munchbench/bench/tabulon-bench" "$tabulon" --runs 1 --collide 0 --sizes "$sizes" --dir "$dir" >/dev/null
cp "$examples/english.aff" "$dir/english.aff"
cp "$examples/english.med" "$dir/english.med"
cd "$dir"

# Wall seconds and peak resident kilobytes of one run of a command, its output
# sent to a file.
measure() {
  local out=$1
  shift
  /usr/bin/time -f '%e %M' -o time.txt "$@" > "$out"
  cat time.txt
}

# Median wall seconds of RUNS runs, and the largest peak resident size.
median() {
  local out=$1
  shift
  local secs=() peak=0
  for _ in $(seq "$runs"); do
    read -r s kb < <(measure "$out" "$@")
    secs+=("$s")
    [ "$kb" -gt "$peak" ] && peak=$kb
  done
  printf '%s\n' "${secs[@]}" | sort -n | awk -v kb="$peak" '{ t[NR] = $1 } END { printf "%s %d\n", t[int((NR + 1) / 2)], kb }'
}

printf '%-22s %9s %9s %9s %8s %9s %10s  %s\n' case "dict" words munched "secs" "peak MB" "bytes/word" "expands back"
report() {
  local name=$1 aff=$2 source=$3 list=$4
  local dictlines nwords secs kb back
  dictlines=$( [ -n "$source" ] && wc -l < "$source" || echo -)
  nwords=$(wc -l < "$list")
  read -r secs kb < <(median munched.txt "$util" munch "$aff" "$list")
  "$util" expand "$aff" munched.txt | sort -u > back.txt
  back=$(cmp -s back.txt "$list" && echo yes || echo NO)
  printf '%-22s %9s %9d %9d %8.2f %9.1f %10.0f  %s\n' "$name" "$dictlines" "$nwords" "$(wc -l < munched.txt)" \
    "$secs" "$(echo "$kb / 1024" | bc -l)" "$(echo "$kb * 1024 / $nwords" | bc -l)" "$back"
}

"$util" expand english.aff english.med | sort -u > english.list
report example english.aff english.med english.list

IFS=, read -r -a sizelist <<< "$sizes"
for n in "${sizelist[@]}"; do
  "$util" expand bench.aff "dict-$n" | sort -u > "list-$n"
  report "generated-$n" bench.aff "dict-$n" "list-$n"
done

# The speed case: the first WORDS words of the largest list.
largest=${sizelist[${#sizelist[@]}-1]}
if [ "$(wc -l < "list-$largest")" -lt "$words" ]; then
  echo "the list of dict-$largest has fewer than $words words: give --sizes a larger last size" >&2
  exit 1
fi
head -n "$words" "list-$largest" > "list-$words-words"
report "list-of-$words" bench.aff "" "list-$words-words"
echo "goal: the list of $words words in under 2 seconds; munched no longer than the source dictionary"

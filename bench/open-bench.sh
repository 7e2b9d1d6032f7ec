#!/usr/bin/env bash
# Benchmark of opening a dictionary beside the peers, in one run on one machine,
# on en_US, de_DE, fr_FR and it_IT (Hunspell's dictionaries, imported with
# `tabulon-util import-hunspell` and compiled with `tabulon`):
#   - open + one check: a program that opens the dictionary through libtabulon
#     and checks one word (bench/opencheck.c), `hunspell -l` and `aspell list`
#     on a one-word input; wall time and peak resident size, each the median of
#     RUNS runs (the shortest time beside it), and tabulon's ratios to the peers;
#     `tabulon-util check` (which checks the whole file first) for reference;
#   - checking text: the language's text of scripts/texts repeated to about
#     WORDS words, one a line, through the same programs and `tabulon-util
#     check -f`; nanoseconds a word (the shortest run less the shortest
#     one-word run: on a busy machine other work only ever adds time) and the
#     peers' cost as a multiple of tabulon's.
#   bench/open-bench.sh [--runs N] [--words N] [--build DIR] [--dir DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=11
words=1000000
build=build-openbench
dir=build-openbench/data
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --words) words=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    *) echo "usage: bench/open-bench.sh [--runs N] [--words N] [--build DIR] [--dir DIR]" >&2; exit 2 ;;
  esac
done

langs=(en_US de_DE fr_FR it_IT)
bash scripts/deps.sh aspell aspell-en aspell-de aspell-fr aspell-it hunspell hunspell-en-us hunspell-de-de \
  hunspell-fr hunspell-it python3
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j 4 --target tabulon tabulon-util tabulon_shared >/dev/null
tabulon=$(realpath "$build/src/tabulon")
util=$(realpath "$build/src/tabulon-util")
lib=$(realpath "$build/src/capi")
mkdir -p "$dir"
dir=$(realpath "$dir")
cc -O2 -Wall -Wextra -o "$dir/openmeasure" bench/openmeasure.c
cc -O2 -Wall -Wextra -Iinclude -o "$dir/opencheck" bench/opencheck.c -L"$lib" -ltabulon -Wl,-rpath,"$lib"
measure="$dir/openmeasure"
export LC_ALL=C.UTF-8 HOME="$dir"  # the peers' personal files stay here

declare -A word=([en_US]=house [de_DE]=Haus [fr_FR]=maison [it_IT]=casa)
for lang in "${langs[@]}"; do
  [ -f /usr/share/hunspell/$lang.dic ] || { echo "$lang: no Hunspell dictionary" >&2; exit 1; }
  if [ ! -f "$dir/$lang.hash" ]; then
    "$util" import-hunspell /usr/share/hunspell/$lang.aff /usr/share/hunspell/$lang.dic "$dir/$lang" \
      >"$dir/$lang.report"
    "$tabulon" -s "$dir/$lang/$lang.dict" "$dir/$lang/$lang.aff" "$dir/$lang.hash" >/dev/null
  fi
  echo "${word[$lang]}" >"$dir/$lang.one"
  python3 - "scripts/texts/$lang.txt" "$words" >"$dir/$lang.words" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
ws = [w for w in re.split(r"[^\w'-]+", text) if w and not w[0].isdigit()]
n = int(sys.argv[2])
print("\n".join((ws * (n // len(ws) + 1))[:n]))
PY
done

# The peers' one-word commands, by language.
aspellfor() {
  local d
  for d in "$1" "${1%%_*}"; do
    if aspell dicts | grep -qx "$d"; then
      echo "aspell -d $d --encoding=utf-8 list"
      return
    fi
  done
  echo ""
}
hunspellfor() { echo "hunspell -i UTF-8 -d /usr/share/hunspell/$1 -l"; }

ratio() { python3 -c "import sys; a, b = float(sys.argv[1]), float(sys.argv[2]); print(f'{a / b:.2f}' if b > 0 else '-')" "$1" "$2"; }
perword() {
  python3 -c "import sys; t, o, n = map(float, sys.argv[1:]); print(f'{max(t - o, 0) * 1e6 / n:.0f}')" "$1" "$2" "$3"
}

echo "open + one check (median of $runs runs; shortest time in brackets)"
printf "%-6s %-22s %10s %10s %9s\n" lang program "ms" "(min)" "peak kB"
declare -A T R M
for lang in "${langs[@]}"; do
  hash="$dir/$lang.hash"
  one="$dir/$lang.one"
  asp=$(aspellfor "$lang")
  progs=(tabulon hunspell aspell tabulon-util)
  for p in "${progs[@]}"; do
    case $p in
      tabulon) cmd=("$dir/opencheck" "$hash" "${word[$lang]}") ;;
      tabulon-util) cmd=("$util" check "$hash" "${word[$lang]}") ;;
      hunspell) read -r -a cmd <<<"$(hunspellfor "$lang")" ;;
      aspell)
        if [ -z "$asp" ]; then
          printf "%-6s %-22s %s\n" "$lang" aspell "no Aspell dictionary"
          T[$lang,$p]=0 R[$lang,$p]=0 M[$lang,$p]=0
          continue
        fi
        read -r -a cmd <<<"$asp" ;;
    esac
    read -r min med kb < <("$measure" "$runs" "$one" "${cmd[@]}")
    T[$lang,$p]=$med R[$lang,$p]=$kb M[$lang,$p]=$min
    printf "%-6s %-22s %10s %10s %9s\n" "$lang" "$p" "$med" "($min)" "$kb"
  done
  echo "$lang: tabulon/hunspell time $(ratio "${T[$lang,tabulon]}" "${T[$lang,hunspell]}")," \
    "tabulon/aspell time $(ratio "${T[$lang,tabulon]}" "${T[$lang,aspell]}")," \
    "tabulon/hunspell memory $(ratio "${R[$lang,tabulon]}" "${R[$lang,hunspell]}")," \
    "tabulon/aspell memory $(ratio "${R[$lang,tabulon]}" "${R[$lang,aspell]}")"
done

echo
echo "checking text: ns a word, $words words a language (shortest of $runs runs, less the shortest one-word run)"
printf "%-6s %10s %14s %10s %10s %14s %14s\n" lang tabulon tabulon-util hunspell aspell "aspell/tabulon" "aspell/util"
for lang in "${langs[@]}"; do
  hash="$dir/$lang.hash"
  text="$dir/$lang.words"
  asp=$(aspellfor "$lang")
  declare -A W=()
  for p in tabulon tabulon-util hunspell aspell; do
    case $p in
      tabulon) full=("$dir/opencheck" "$hash" -) ;;
      tabulon-util) full=("$util" check "$hash" -f "$text") ;;
      hunspell) read -r -a full <<<"$(hunspellfor "$lang")" ;;
      aspell)
        if [ -z "$asp" ]; then W[$p]=0; continue; fi
        read -r -a full <<<"$asp" ;;
    esac
    read -r min _ _ < <("$measure" "$runs" "$text" "${full[@]}")
    W[$p]=$(perword "$min" "${M[$lang,$p]}" "$words")
  done
  printf "%-6s %10s %14s %10s %10s %14s %14s\n" "$lang" "${W[tabulon]}" "${W[tabulon-util]}" "${W[hunspell]}" \
    "${W[aspell]}" "$(ratio "${W[aspell]}" "${W[tabulon]}")" "$(ratio "${W[aspell]}" "${W[tabulon-util]}")"
done

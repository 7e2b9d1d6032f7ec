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
#     when memory grows linearly with the list;
#   - real lists beside the peers: the installed Hunspell dictionaries of LANGS
#     (cs_CZ,de_DE,en_US by default) imported and expanded by tabulon-util, and the
#     expansion munched by tabulon-util, by Hunspell's munch (with Hunspell's own
#     affix file) and by `aspell munch-list` (with Aspell's dictionary of the
#     language): seconds and peak memory of each, tabulon's as ratios to the
#     peers'. Goal for cs_CZ: at most 300 MB and 20 seconds. --lists-only runs
#     this part alone.
#   bench/munch-bench.sh [--words N] [--runs N] [--sizes A,B,...] [--langs A,B,...]
#                        [--lists-only] [--dir DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
words=350000
runs=3
sizes=50000,100000,140000
dir=build-munchbench/data
langs=cs_CZ,de_DE,en_US
listsonly=0
while [ $# -gt 0 ]; do
  case "$1" in
    --words) words=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --langs) langs=$2; shift 2 ;;
    --lists-only) listsonly=1; shift ;;
    --dir) dir=$2; shift 2 ;;
    *) echo "usage: bench/munch-bench.sh [--words N] [--runs N] [--sizes A,B,...] [--langs A,B,...] [--lists-only] [--dir DIR]" >&2; exit 2 ;;
  esac
done

bash scripts/deps.sh time bc hunspell-tools aspell
cmake -S . -B build-munchbench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-munchbench -j 4 --target tabulon tabulon-util tabulon-bench >/dev/null
tabulon=$PWD/build-munchbench/src/tabulon
util=$PWD/build-munchbench/src/tabulon-util
examples=$PWD/examples
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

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

generated() {
  # The generated dictionaries, and the affix file they are written for. The
  # benchmark program times builds of them too; one quick run is enough here.
  "$PWD/build-munchbench/bench/tabulon-bench" "$tabulon" --runs 1 --collide 0 --sizes "$sizes" --dir "$dir" >/dev/null
  cp "$examples/english.aff" "$dir/english.aff"
  cp "$examples/english.med" "$dir/english.med"
  cd "$dir"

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

  # The generator writes each size into a folder of its own (synth-50k, ...): the
  # one whose dictionary has n lines.
  IFS=, read -r -a sizelist <<< "$sizes"
  for n in "${sizelist[@]}"; do
    for set in synth-*/; do
      [ "$(wc -l < "${set}dict")" -eq "$n" ] && break
    done
    cp "${set}lang.aff" bench.aff
    cp "${set}dict" "dict-$n"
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
  echo
}

# Wall seconds, peak kilobytes and CPU seconds of one run, or "failed" and the reason.
measureone() {
  local out=$1
  shift
  if /usr/bin/time -f '%e %M %U %S' -o time.txt "$@" > "$out" 2> measure.err; then
    tail -n 1 time.txt | awk '{ printf "%s %s %.2f\n", $1, $2, $3 + $4 }'
  else
    echo "failed $(grep -o 'signal [0-9]*\|status [0-9]*' time.txt | head -n 1 | tr ' ' '-')"
  fi
}

ratio() {
  case "$2" in failed* | "") echo - ;; *) printf '%.2f\n' "$(echo "scale=4; $1 / $2" | bc)" ;; esac
}

# Aspell's --lang takes the language without the country.
aspellname() {
  echo "${1%%_*}"
}

reallists() {
  cd "$dir"
  local src=/usr/share/hunspell
  echo "Real lists: the expansion of the installed Hunspell dictionary, munched by each"
  printf '%-6s %8s %8s  %-8s %8s %6s %6s %8s %7s %7s  %s\n' lang forms words program lines secs cpu "peak MB" "x secs" "x mem" note
  IFS=, read -r -a langlist <<< "$langs"
  for lang in "${langlist[@]}"; do
    if [ ! -f "$src/$lang.aff" ] || [ ! -f "$src/$lang.dic" ]; then
      echo "$lang: no Hunspell dictionary in $src, left out"
      continue
    fi
    "$util" import-hunspell "$src/$lang.aff" "$src/$lang.dic" "real-$lang" > /dev/null
    "$util" expand "real-$lang/$lang.aff" "real-$lang/$lang.dict" > "real-$lang.list"
    local nforms nwords tsecs tkb tcpu hsecs hkb hcpu asecs akb acpu aname note
    nforms=$(wc -l < "real-$lang.list")
    nwords=$(sort -u "real-$lang.list" | wc -l)
    row() {
      printf '%-6s %8d %8d  %-8s %8s %6s %6s %8s %7s %7s  %s\n' "$lang" "$nforms" "$nwords" "$@"
    }
    read -r tsecs tkb tcpu < <(measureone "real-$lang.tabulon" "$util" munch "real-$lang/$lang.aff" "real-$lang.list")
    row tabulon "$(wc -l < "real-$lang.tabulon")" "$tsecs" "$tcpu" "$((tkb / 1024))" 1 1 ""
    # Hunspell's munch reads a dictionary: the count of lines first.
    { wc -l < "real-$lang.list"; cat "real-$lang.list"; } > "real-$lang.hunlist"
    read -r hsecs hkb hcpu < <(measureone "real-$lang.hunspell" munch "real-$lang.hunlist" "$src/$lang.aff")
    if [ "$hsecs" = failed ]; then
      row hunspell - - - - - - "munch failed: $hkb"
    else
      row hunspell "$(wc -l < "real-$lang.hunspell")" "$hsecs" "$hcpu" "$((hkb / 1024))" \
        "$(ratio "$tsecs" "$hsecs")" "$(ratio "$tkb" "$hkb")" ""
    fi
    aname=$(aspellname "$lang")
    if ! aspell dicts | grep -qx "$aname"; then
      row aspell - - - - - - "no Aspell dictionary $aname"
      continue
    fi
    read -r asecs akb acpu < <(measureone "real-$lang.aspell" aspell --lang="$aname" --encoding=utf-8 munch-list < "real-$lang.list")
    if [ "$asecs" = failed ]; then
      row aspell - - - - - - "munch-list failed: $akb"
      continue
    fi
    # A dictionary without affix data leaves munch-list nothing to do.
    note=""
    grep -q / "real-$lang.aspell" || note="Aspell's $aname has no affix data: words printed back"
    row aspell "$(wc -l < "real-$lang.aspell")" "$asecs" "$acpu" "$((akb / 1024))" \
      "$(ratio "$tsecs" "$asecs")" "$(ratio "$tkb" "$akb")" "$note"
  done
  echo "secs: wall; cpu: user and system seconds (tabulon looks at roots on up to 4 threads)."
  echo "x secs, x mem: tabulon's wall seconds and peak memory over the program's, in the same run."
  echo "goal for cs_CZ: at most 300 MB and 20 seconds"
}

if [ "$listsonly" -eq 0 ]; then
  generated
fi
reallists

#!/usr/bin/env bash
# Imports every installed Hunspell dictionary (/usr/share/hunspell/*.aff with a .dic beside it;
# symbolic links, which only repeat another language, are skipped) with tabulon-util
# import-hunspell, one language after the other, and writes one line per language: the SHA-256
# of OUTDIR/XX.aff, of OUTDIR/XX.dict, of standard output and of standard error, and the exit
# status. A refused language has no output files ("-") but its message and status count alike.
# The output folder's name is replaced by "OUT" in standard output and error before they are
# digested, so two runs may write to different folders.
#
#   scripts/import-digests.sh record FILE [LANG...]   # write the digests of this build
#   scripts/import-digests.sh compare FILE [LANG...]  # digest again, list every difference
#
# compare exits 1 when any language differs from FILE (or is missing there). Options before the
# mode: -u UTIL (default build/src/tabulon-util), -o DIR (where the outputs are written and
# kept, default /tmp/import-digests), -d DICTDIR (default /usr/share/hunspell). Beside FILE,
# FILE.times gets each import's wall and CPU seconds (for a glance; scripts/import-times.sh
# measures properly).
set -uo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: $0 [-u UTIL] [-o DIR] [-d DICTDIR] record|compare FILE [LANG...]" >&2
  exit 2
}
util=build/src/tabulon-util out=/tmp/import-digests dicts=/usr/share/hunspell
while getopts "u:o:d:" opt; do
  case $opt in
    u) util=$OPTARG ;; o) out=$OPTARG ;; d) dicts=$OPTARG ;; *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] && { [ "$1" = record ] || [ "$1" = compare ]; } || usage
mode=$1 file=$2
shift 2
[ -x "$util" ] || { echo "missing: $util" >&2; exit 2; }

langs=("$@")
if [ ${#langs[@]} -eq 0 ]; then
  for aff in "$dicts"/*.aff; do
    lang=$(basename "$aff" .aff)
    [ -L "$aff" ] && continue
    [ -f "$dicts/$lang.dic" ] || continue
    langs+=("$lang")
  done
fi

digest() { if [ -f "$1" ]; then sha256sum <"$1" | cut -c1-64; else echo -; fi; }

mkdir -p "$out"
new=$(mktemp)
times=$(mktemp)
trap 'rm -f "$new" "$times"' EXIT
for lang in "${langs[@]}"; do
  dir=$out/$lang
  rm -rf "$dir"
  mkdir -p "$dir"
  start=$(date +%s.%N)
  /usr/bin/time -f "%U %S" -o "$dir/time" "$util" import-hunspell "$dicts/$lang.aff" "$dicts/$lang.dic" "$dir/files" \
    >"$dir/stdout" 2>"$dir/stderr"
  status=$?
  end=$(date +%s.%N)
  sed -i "s|$dir/files|OUT|g" "$dir/stdout" "$dir/stderr"
  echo "$lang $(digest "$dir/files/$lang.aff") $(digest "$dir/files/$lang.dict") $(digest "$dir/stdout") $(digest "$dir/stderr") $status" >>"$new"
  awk -v l="$lang" -v w="$(echo "$end - $start" | bc)" '{ printf "%s wall %.2f cpu %.2f\n", l, w, $1 + $2 }' "$dir/time" >>"$times"
  tail -n 1 "$times" >&2
done

if [ "$mode" = record ]; then
  cp "$new" "$file"
  cp "$times" "$file.times"
  echo "recorded ${#langs[@]} languages in $file" >&2
  exit 0
fi
[ -f "$file" ] || { echo "missing: $file" >&2; exit 2; }
differ=0
while read -r lang rest; do
  old=$(grep "^$lang " "$file" | cut -d' ' -f2-)
  if [ -z "$old" ]; then
    echo "$lang: not in $file"
    differ=1
  elif [ "$old" != "$rest" ]; then
    read -r a1 d1 o1 e1 s1 <<<"$old"
    read -r a2 d2 o2 e2 s2 <<<"$rest"
    what=""
    [ "$a1" = "$a2" ] || what+=" affix-file"
    [ "$d1" = "$d2" ] || what+=" dictionary"
    [ "$o1" = "$o2" ] || what+=" stdout"
    [ "$e1" = "$e2" ] || what+=" stderr"
    [ "$s1" = "$s2" ] || what+=" status($s1->$s2)"
    echo "$lang: differs:$what (outputs in $out/$lang)"
    differ=1
  fi
done <"$new"
cp "$times" "$out/times"
[ $differ = 0 ] && echo "all ${#langs[@]} languages the same as $file" >&2
exit $differ

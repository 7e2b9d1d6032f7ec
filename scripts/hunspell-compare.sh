#!/usr/bin/env bash
# Imports every installed Hunspell dictionary (/usr/share/hunspell/*.aff, from Debian's
# hunspell-* packages), builds each with tabulon, and compares the words:
#  - the set that `tabulon-util expand` gives for the imported files against the set that
#    Hunspell's `unmunch` gives for the originals;
#  - on a seeded sample of those words and near misses (a letter changed, added, removed or
#    two swapped), `tabulon-util check` on the built hash file against `hunspell -w` (the
#    one-word-a-line form of `hunspell -l`, which would split words at its own boundaries);
#  - every word of the imported dictionary lines against `hunspell -w` (none may be refused).
# The import runs as `tabulon-util import-hunspell`. Then the words on one side only are looked up with `hunspell -w`:
# MISSED counts unmunch's words that Hunspell accepts and the import does not derive, EXTRA the
# derived words that Hunspell refuses, each as "found/looked up" in a seeded sample of at most
# 20000 words of that side.
#
# unmunch gets 120 seconds a language; its count is marked "?" where it cannot read the flags
# (FLAG long, num or UTF-8, AF aliases).
#
# Usage: scripts/hunspell-compare.sh [-b BUILDDIR] [-o OUTDIR] [-s SEED] [-n SAMPLE] [LANG...]
# Needs: hunspell, hunspell-tools (unmunch), the hunspell-* dictionaries, a built tree.
set -uo pipefail
cd "$(dirname "$0")/.."

build=build out=/tmp/hunspell-compare seed=15 sample=2000 sided=20000
while getopts "b:o:s:n:" opt; do
  case $opt in
    b) build=$OPTARG ;;
    o) out=$OPTARG ;;
    s) seed=$OPTARG ;;
    n) sample=$OPTARG ;;
    *) echo "usage: $0 [-b BUILDDIR] [-o OUTDIR] [-s SEED] [-n SAMPLE] [LANG...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

tabulon=$build/src/tabulon
forms=$build/tests/import/import-forms
util=$build/src/util/tabulon-util
importer=("$util" import-hunspell)
for tool in hunspell unmunch "$tabulon" "${importer[0]}"; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done
mkdir -p "$out"

# The near misses of a word list: each word with one letter changed, added, removed, or two
# neighbours swapped, chosen by a seeded generator.
nearmisses() {
  awk -v seed="$1" 'BEGIN { srand(seed) }
    { n = split($0, c, ""); if (n < 2) next
      k = int(rand() * 4); p = int(rand() * n) + 1; q = (p < n) ? p + 1 : p - 1
      if (k == 0) { c[p] = substr("aeiourstln", int(rand() * 10) + 1, 1) }
      else if (k == 1) { c[p] = c[p] substr("aeiourstln", int(rand() * 10) + 1, 1) }
      else if (k == 2) { c[p] = "" }
      else { t = c[p]; c[p] = c[q]; c[q] = t }
      w = ""; for (i = 1; i <= n; i++) w = w c[i]; print w }'
}

# A seeded sample of at most $sided lines of standard input.
sampled() { shuf -n "$sided" --random-source=<(yes "$seed") | LC_ALL=C sort; }

# The encoding that the imported files are written in, from the affix file's opening comment.
outencoding() { sed -n 's/^# Encoding: \([^ ,]*\).*/\1/p' "$1" | head -n 1; }

langs=("$@")
if [ ${#langs[@]} -eq 0 ]; then
  for aff in /usr/share/hunspell/*.aff; do
    [ -L "$aff" ] && continue
    langs+=("$(basename "$aff" .aff)")
  done
fi

printf '%-16s %-44s %8s %6s %6s %9s %9s %9s %9s %8s %8s %8s %s\n' \
  LANG IMPORT LINES SECS BUILD UNMUNCH EXPAND EQUAL DIFFERENT REFUSED MISSED EXTRA SAMPLE
for lang in "${langs[@]}"; do
  aff=/usr/share/hunspell/$lang.aff dic=/usr/share/hunspell/$lang.dic dir=$out/$lang
  rm -rf "$dir" && mkdir -p "$dir"
  start=$(date +%s.%N)
  timeout 600 "${importer[@]}" "$aff" "$dic" "$dir" >"$dir/report.txt" 2>"$dir/import.err"
  status=$?
  secs=$(echo "$(date +%s.%N) - $start" | bc)
  if [ $status -ne 0 ]; then
    why=$(sed -e 's/^tabulon-util: [^:]*: //' -e 's/^cannot be carried: //' "$dir/import.err" | head -n 1 | cut -c1-44)
    printf '%-16s %-44s %8s %6.1f %6s\n' "$lang" "not carried: $why" - "$secs" -
    continue
  fi
  lines=$(wc -l <"$dir/$lang.dict")
  "$tabulon" -s "$dir/$lang.dict" "$dir/$lang.aff" "$dir/$lang.hash" 2>"$dir/build.err"
  build=$?
  [ -s "$dir/build.err" ] && build="$build+msg"

  # Words of Hunspell's unmunch for the originals (the continuation flags and morphological
  # fields it leaves on some forms cut off), in the encoding of the imported files.
  enc=$(outencoding "$dir/$lang.aff")
  srcenc=$(sed -e '1s/^\xEF\xBB\xBF//' -n -e 's/^SET[ \t]*\([^ \t\r]*\).*/\1/p' "$aff" | head -n 1)
  srcenc=${srcenc:-ISO8859-1}
  timeout 120 unmunch "$dic" "$aff" 2>/dev/null | sed -e 's|/.*||' -e 's|\t.*||' -e 's|\r$||' | iconv -c -f "$srcenc" -t "$enc" |
    LC_ALL=C sort -u >"$dir/unmunch.txt"
  unmunchn=$(wc -l <"$dir/unmunch.txt")
  # unmunch reads flags as single characters and knows no AF aliases: its words for other
  # files are not Hunspell's (marked "?").
  grep -aqE '^(FLAG[ \t]+(long|num|UTF-8)|AF[ \t])' "$aff" && unmunchn="$unmunchn?"

  # Every word of the imported lines must be a word of the original.
  flagmarker=$(sed -n 's/^flagmarker "*\(.\)"*$/\1/p' "$dir/$lang.aff")
  flagmarker=${flagmarker:-/}
  cut -d"$flagmarker" -f1 "$dir/$lang.dict" | LC_ALL=C sort -u >"$dir/linewords.txt"
  hunspell -i "$enc" -d "${aff%.aff}" -w <"$dir/linewords.txt" 2>/dev/null | LC_ALL=C sort -u >"$dir/refused.txt"
  refused=$(wc -l <"$dir/refused.txt")

  samplecol="check: tabulon-util missing"
  if [ -n "$util" ]; then
    "$util" expand "$dir/$lang.aff" "$dir/$lang.dict" | LC_ALL=C sort -u >"$dir/expand.txt"
    expandn=$(wc -l <"$dir/expand.txt")
  else
    timeout 600 "$forms" "$aff" "$dic" tabulon | LC_ALL=C sort -u >"$dir/expand.txt"
    expandn="$(wc -l <"$dir/expand.txt")m"
  fi
  equal=$(LC_ALL=C comm -12 "$dir/unmunch.txt" "$dir/expand.txt" | wc -l)
  different=$(LC_ALL=C comm -3 "$dir/unmunch.txt" "$dir/expand.txt" | wc -l)
  # The words on one side only, a seeded sample of at most $sided of each, looked up.
  LC_ALL=C comm -23 "$dir/unmunch.txt" "$dir/expand.txt" | sampled >"$dir/unmunch-only.txt"
  LC_ALL=C comm -13 "$dir/unmunch.txt" "$dir/expand.txt" | sampled >"$dir/expand-only.txt"
  hunspell -i "$enc" -d "${aff%.aff}" -w <"$dir/unmunch-only.txt" 2>/dev/null | LC_ALL=C sort -u >"$dir/unmunch-only.refused"
  missed="$(( $(wc -l <"$dir/unmunch-only.txt") - $(wc -l <"$dir/unmunch-only.refused") ))/$(wc -l <"$dir/unmunch-only.txt")"
  hunspell -i "$enc" -d "${aff%.aff}" -w <"$dir/expand-only.txt" 2>/dev/null | LC_ALL=C sort -u >"$dir/extra.txt"
  extra="$(wc -l <"$dir/extra.txt")/$(wc -l <"$dir/expand-only.txt")"
  if [ -n "$util" ]; then
    # A seeded sample of expanded words and their near misses.
    { shuf -n "$sample" --random-source=<(yes "$seed") "$dir/expand.txt"
      shuf -n "$sample" --random-source=<(yes "$seed") "$dir/expand.txt" | nearmisses "$seed"; } |
      LC_ALL=C sort -u >"$dir/sample.txt"
    hunspell -i "$enc" -d "${aff%.aff}" -w <"$dir/sample.txt" 2>/dev/null | LC_ALL=C sort -u >"$dir/sample.hunspell"
    xargs -d '\n' "$util" check "$dir/$lang.hash" -- <"$dir/sample.txt" 2>/dev/null |
      LC_ALL=C sed -n 's/^\(.*\): not found.*/\1/p' | LC_ALL=C sort -u >"$dir/sample.tabulon"
    agree=$(LC_ALL=C comm -3 "$dir/sample.hunspell" "$dir/sample.tabulon" | wc -l)
    samplecol="$(wc -l <"$dir/sample.txt") words, $agree disagree"
  fi
  printf '%-16s %-44s %8s %6.1f %6s %9s %9s %9s %9s %8s %8s %8s %s\n' "$lang" carried "$lines" "$secs" "$build" \
    "$unmunchn" "$expandn" "$equal" "$different" "$refused" "$missed" "$extra" "$samplecol"
done
echo "Reports, imported files and word lists: $out/LANG/"

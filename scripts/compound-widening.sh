#!/usr/bin/env bash
# How much wider tabulon's compound words are than Hunspell's, per compounding language: each
# installed dictionary named (default: de_DE nl sv_SE da_DK nb_NO hu_HU) is imported and built,
# then a seeded sample is drawn of
#  - two-word concatenations of the dictionary's roots (the second with its initial capital
#    lowered, as a compound writes it), and
#  - one-edit near misses (a letter changed, added, removed or two swapped) of the
#    concatenations that Hunspell accepts, which are real compounds;
# Hunspell's library judges each as one word (scripts/hunspellwords.cc), and of those it refuses
# `tabulon-util check` should refuse all: WIDENED is the share it accepts (goal under 5%). MISSED
# is the share of Hunspell's accepted concatenations that tabulon refuses.
#
# Usage: scripts/compound-widening.sh [-b BUILDDIR] [-s SEED] [-n PAIRS] [-k DIR] [LANG...]
# (-k keeps the word lists in DIR: LANG.missed, LANG.widened.)
# Needs: libhunspell-1.7, perl, g++, the hunspell-* dictionaries, a built tree.
set -uo pipefail
cd "$(dirname "$0")/.."

build=build seed=22 pairs=4000 keep=
while getopts "b:s:n:k:" opt; do
  case $opt in
    b) build=$OPTARG ;;
    s) seed=$OPTARG ;;
    n) pairs=$OPTARG ;;
    k) keep=$OPTARG ;;
    *) echo "usage: $0 [-b BUILDDIR] [-s SEED] [-n PAIRS] [-k DIR] [LANG...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
langs=("$@")
[ ${#langs[@]} -gt 0 ] || langs=(de_DE nl sv_SE da_DK nb_NO hu_HU)
util=$build/src/tabulon-util compiler=$build/src/tabulon
for tool in "$util" "$compiler"; do
  [ -x "$tool" ] || { echo "compound-widening: no $tool; build first" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
hunlib=$(ls /usr/lib/*/libhunspell-1.7.so.0 2>/dev/null | head -n 1)
[ -n "$hunlib" ] || { echo "missing: libhunspell-1.7.so.0" >&2; exit 2; }
hunwords=$work/hunspellwords
"${CXX:-g++}" -std=c++20 -O2 -o "$hunwords" scripts/hunspellwords.cc "$hunlib" || exit 2

# Hunspell's verdicts (1 or 0, one a line) on the UTF-8 words of standard input.
hunjudge() { iconv -f UTF-8 -t "$srcenc" | "$hunwords" "$aff" "$dic"; }
# The lines of file $2 whose verdict in file $1 is $3.
judged() { paste -d '\t' "$1" "$2" | sed -n "s/^$3\t//p"; }
# The words of file $1 that tabulon accepts.
tabaccepts() {
  xargs -d "\n" "$util" check "$out/$lang.hash" -- <"$1" 2>/dev/null | sed -n 's/^\(.*\): not found.*/\1/p' |
    sort -u >"$work/refused"
  sort -u "$1" | comm -23 - "$work/refused"
}
count() { grep -c . "$1" || true; }
share() { [ "$2" -gt 0 ] && awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f%%", 100 * a / b }' || echo -; }

printf '%-6s %-9s %7s %7s %8s %8s %8s %8s %9s  %s\n' LANG COMPOUND PAIRS "HUN-OK" "MISSED" "REFUSED" "WIDENED" \
  "NEAR" "WIDENED" "EXAMPLES (accepted by tabulon only)"
for lang in "${langs[@]}"; do
  aff=/usr/share/hunspell/$lang.aff dic=/usr/share/hunspell/$lang.dic out=$work/$lang
  [ -f "$aff" ] || { echo "$lang: not installed" >&2; continue; }
  if ! "$util" import-hunspell "$aff" "$dic" "$out" >"$work/report" 2>&1 ||
    ! "$compiler" -s "$out/$lang.dict" "$out/$lang.aff" "$out/$lang.hash" >/dev/null 2>&1; then
    echo "$lang: the import or the build failed" >&2
    continue
  fi
  if ! grep -q 'compounding: compound words on' "$work/report"; then
    printf '%-6s %-9s\n' "$lang" "not carried"
    continue
  fi
  srcenc=$(sed -e '1s/^\xEF\xBB\xBF//' -n -e 's/^SET[ \t]*\([^ \t\r]*\).*/\1/p' "$aff" | head -n 1)
  srcenc=${srcenc:-ISO8859-1}
  # The roots: letters only, 3 to 12 of them, those Hunspell accepts alone.
  tail -n +2 "$dic" | iconv -c -f "$srcenc" -t UTF-8 | sed 's/[\/\t ].*//' |
    perl -CSD -ne 'print if /^\p{L}{3,12}$/' | sort -u >"$work/roots.all"
  hunjudge <"$work/roots.all" >"$work/roots.v"
  judged "$work/roots.v" "$work/roots.all" 1 >"$work/roots"
  # Seeded pairs, and near misses of those Hunspell accepts.
  perl -CSD -e 'my ($seed, $n) = @ARGV; srand($seed); my @w = <STDIN>; chomp @w;
    for (1 .. $n) { my ($a, $b) = ($w[int rand @w], $w[int rand @w]);
      $b = lcfirst $b if $b =~ /^\p{Lu}\p{Ll}+$/; print "$a$b\n" }' "$seed" "$pairs" <"$work/roots" |
    sort -u >"$work/pairs"
  hunjudge <"$work/pairs" >"$work/pairs.v"
  judged "$work/pairs.v" "$work/pairs" 1 >"$work/real"
  judged "$work/pairs.v" "$work/pairs" 0 >"$work/wrong"
  perl -CSD -e 'srand($ARGV[0]); my @letters = split //, "aeiourstln";
    while (my $w = <STDIN>) { chomp $w; my @c = split //, $w; my $n = @c;
      my ($k, $p) = (int(rand(4)), int(rand($n))); my $q = $p < $n - 1 ? $p + 1 : $p - 1;
      if ($k == 0) { $c[$p] = $letters[int(rand(10))] } elsif ($k == 1) { $c[$p] .= $letters[int(rand(10))] }
      elsif ($k == 2) { $c[$p] = "" } else { @c[$p, $q] = @c[$q, $p] }
      print join("", @c), "\n" }' "$seed" <"$work/real" | sort -u >"$work/near.all"
  hunjudge <"$work/near.all" >"$work/near.v"
  judged "$work/near.v" "$work/near.all" 0 >"$work/near"
  tabaccepts "$work/real" >"$work/real.ok"
  tabaccepts "$work/wrong" >"$work/wrong.ok"
  tabaccepts "$work/near" >"$work/near.ok"
  if [ -n "$keep" ]; then
    mkdir -p "$keep"
    comm -23 <(sort -u "$work/real") "$work/real.ok" >"$keep/$lang.missed"
    cat "$work/wrong.ok" "$work/near.ok" >"$keep/$lang.widened"
  fi
  real=$(count "$work/real") realok=$(count "$work/real.ok")
  wrong=$(count "$work/wrong") wrongok=$(count "$work/wrong.ok")
  near=$(count "$work/near") nearok=$(count "$work/near.ok")
  printf '%-6s %-9s %7d %7d %8s %8d %8s %8d %9s  %s\n' "$lang" carried "$(count "$work/pairs")" "$real" \
    "$(share $((real - realok)) "$real")" "$wrong" "$(share "$wrongok" "$wrong")" "$near" \
    "$(share "$nearok" "$near")" "$(cat "$work/wrong.ok" "$work/near.ok" | head -6 | paste -sd' ')"
done

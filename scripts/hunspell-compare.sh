#!/usr/bin/env bash
# Imports every installed Hunspell dictionary (/usr/share/hunspell/*.aff, from Debian's
# hunspell-* packages), builds each with tabulon, and compares the words:
#  - the set that `tabulon-util expand` gives for the imported files against the set that
#    Hunspell's `unmunch` gives for the originals (REFERENCE "unmunch"). unmunch reads flags as
#    single bytes and knows no AF aliases, and it reads a description after a tab as flags too;
#    so it always reads a copy written by scripts/singleflags.pl: morphological fields cut off
#    where Hunspell cuts them, and, for FLAG long, num and UTF-8 and AF aliases, every flag
#    renamed to one byte (REFERENCE "unmunch, renamed flags"). Where no copy can be written, or
#    unmunch does not finish in 300 seconds, there is no reference set (REFERENCE "none": the
#    set columns show "-" and only the samples below compare);
#  - the words on one side only, a seeded sample of at most 20000 of each side, each looked up
#    as one word by Hunspell's library (scripts/hunspellwords.cc, built against libhunspell: the
#    hunspell program splits its input at characters that are not letters or WORDCHARS first,
#    and -w then judges "D'zzzz" by "D", -l and -L refuse "'tis" for "tis"): MISSED counts the
#    reference's words that Hunspell accepts and expand does not give, as "accepted/looked
#    up", and LOST those of them that `tabulon-util check` refuses too (a capitalized form, say,
#    is accepted without being an expanded word); EXTRA counts expand's words that Hunspell
#    refuses, "refused/looked up";
#  - every word of the imported dictionary lines against Hunspell (REFUSED; none should be),
#    but for the lines that carried compounding makes compound parts only;
#  - on a seeded sample of expand's words, of the reference's words and of near misses of both
#    (a letter changed, added, removed or two swapped), `tabulon-util check` on the built hash
#    file against Hunspell (SAMPLE: how many words, how many judged otherwise).
# unmunch over-generates in known ways: it prints forms that only compounds hold
# (ONLYINCOMPOUND), forbidden words, and reads an empty add string with continuation flags
# ("0/xoc", de_DE) as the letter 0 ("Tabellen0"); Hunspell refuses those, so they count under
# DIFFERENT but not under MISSED.
#
# Every set is a sorted file, compared with comm (LC_ALL=C), so a language of tens of millions
# of words (it_IT) compares in a few minutes and little memory.
#
# Usage: scripts/hunspell-compare.sh [-b BUILDDIR] [-o OUTDIR] [-s SEED] [-n SAMPLE] [LANG...]
# Needs: hunspell (libhunspell-1.7), hunspell-tools (unmunch), perl, g++, the hunspell-*
# dictionaries, a built tree.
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
util=$build/src/tabulon-util
singleflags=scripts/singleflags.pl
for tool in hunspell unmunch perl "$tabulon" "$util"; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done
mkdir -p "$out"
# Hunspell's judgment of single words, through its library.
hunwords=$out/hunspellwords
hunlib=$(ls /usr/lib/*/libhunspell-1.7.so.0 2>/dev/null | head -n 1)
[ -n "$hunlib" ] || { echo "missing: libhunspell-1.7.so.0" >&2; exit 2; }
"${CXX:-g++}" -std=c++20 -O2 -Wall -Wextra -Werror -o "$hunwords" scripts/hunspellwords.cc "$hunlib" ||
  { echo "cannot build $hunwords" >&2; exit 2; }

# The near misses of a word list: each word with one letter changed, added, removed, or two
# neighbours swapped, chosen by a seeded generator; letters, not bytes, when the words are
# UTF-8 ($1 the seed, $2 the encoding).
nearmisses() {
  perl -e 'my ($seed, $utf8) = @ARGV; srand($seed);
    binmode(STDIN, ":encoding(UTF-8)"), binmode(STDOUT, ":encoding(UTF-8)") if $utf8;
    my @letters = split //, "aeiourstln";
    while (my $w = <STDIN>) {
      chomp $w; my @c = split //, $w; my $n = @c; next if $n < 2;
      my ($k, $p) = (int(rand(4)), int(rand($n))); my $q = $p < $n - 1 ? $p + 1 : $p - 1;
      if ($k == 0) { $c[$p] = $letters[int(rand(10))] }
      elsif ($k == 1) { $c[$p] .= $letters[int(rand(10))] }
      elsif ($k == 2) { $c[$p] = "" }
      else { @c[$p, $q] = @c[$q, $p] }
      print join("", @c), "\n" }' "$1" "$([ "$2" = UTF-8 ] && echo 1 || echo 0)"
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

# Hunspell's verdict on the words of standard input, one a line: prints those it refuses, sorted.
# Each line is one word to the library (hunspellwords), in the dictionary's encoding.
hunrefuses() {
  local words=$dir/.words verdicts=$dir/.verdicts
  cat >"$words"
  iconv -c -f "$enc" -t "$srcenc" "$words" | "$hunwords" "$aff" "$dic" >"$verdicts"
  # One verdict a word, or the pairing below would be wrong.
  [ "$(count "$verdicts")" -eq "$(count "$words")" ] || echo "$lang: Hunspell judged $(count "$verdicts") of $(count "$words") words" >&2
  paste -d '\t' "$verdicts" "$words" | LC_ALL=C sed -n 's/^0\t//p' | LC_ALL=C sort -u
  rm -f "$words" "$verdicts"
}
# tabulon's verdict on the words of standard input: prints those the hash file does not accept, sorted.
tabrefuses() {
  xargs -d '\n' "$util" check "$dir/$lang.hash" -- 2>/dev/null |
    LC_ALL=C sed -n 's/^\(.*\): not found.*/\1/p' | LC_ALL=C sort -u
}
# The number of lines of a file.
count() { wc -l <"$1"; }

printf '%-16s %-44s %8s %6s %6s %9s %9s %9s %9s %8s %11s %6s %9s %-22s %s\n' \
  LANG IMPORT LINES SECS BUILD UNMUNCH EXPAND EQUAL DIFFERENT REFUSED MISSED LOST EXTRA SAMPLE REFERENCE
for lang in "${langs[@]}"; do
  aff=/usr/share/hunspell/$lang.aff dic=/usr/share/hunspell/$lang.dic dir=$out/$lang
  rm -rf "$dir" && mkdir -p "$dir"
  start=$(date +%s.%N)
  timeout 600 "$util" import-hunspell "$aff" "$dic" "$dir" >"$dir/report.txt" 2>"$dir/import.err"
  status=$?
  secs=$(echo "$(date +%s.%N) - $start" | bc)
  if [ $status -ne 0 ]; then
    why=$(sed -e 's/^tabulon-util: [^:]*: //' -e 's/^cannot be carried: //' "$dir/import.err" | head -n 1 | cut -c1-44)
    printf '%-16s %-44s %8s %6.1f %6s\n' "$lang" "not carried: $why" - "$secs" -
    continue
  fi
  lines=$(count "$dir/$lang.dict")
  "$tabulon" -s "$dir/$lang.dict" "$dir/$lang.aff" "$dir/$lang.hash" 2>"$dir/build.err"
  build=$?
  [ -s "$dir/build.err" ] && build="$build+msg"
  enc=$(outencoding "$dir/$lang.aff")
  srcenc=$(sed -e '1s/^\xEF\xBB\xBF//' -n -e 's/^SET[ \t]*\([^ \t\r]*\).*/\1/p' "$aff" | head -n 1)
  srcenc=${srcenc:-ISO8859-1}

  "$util" expand "$dir/$lang.aff" "$dir/$lang.dict" | LC_ALL=C sort -u >"$dir/expand.txt"
  expandn=$(count "$dir/expand.txt")

  # The reference set: Hunspell's unmunch on the copy that it reads as Hunspell reads the
  # originals (the continuation flags and morphological fields it leaves on some forms cut
  # off), in the encoding of the imported files.
  reference="unmunch"
  grep -aqE '^(FLAG[ \t]+(long|num|UTF-8)|AF[ \t])' "$aff" && reference="unmunch, renamed flags"
  if perl "$singleflags" "$aff" "$dic" "$dir/unmunch.aff" "$dir/unmunch.dic" 2>"$dir/unmunch.err"; then
    timeout 300 unmunch "$dir/unmunch.dic" "$dir/unmunch.aff" 2>/dev/null |
      sed -e 's|/.*||' -e 's|\t.*||' -e 's|\r$||' -e '/^$/d' | iconv -c -f "$srcenc" -t "$enc" |
      LC_ALL=C sort -u >"$dir/unmunch.txt"
    statuses=("${PIPESTATUS[@]}")
    [ "${statuses[0]}" -eq 0 ] || { echo "unmunch: exit status ${statuses[0]}" >>"$dir/unmunch.err"; reference=none; }
  else
    reference=none
  fi

  # Every word of the imported lines must be a word of the original.
  flagmarker=$(sed -n 's/^flagmarker "*\(.\)"*$/\1/p' "$dir/$lang.aff")
  flagmarker=${flagmarker:-/}
  # Lines with the compound-only letter of the affix file's compound record are compound parts,
  # no words.
  only=$(sed -n 's/^defstringtype .*"compound [^"]*only=\(.\).*/\1/p' "$dir/$lang.aff")
  LC_ALL=C awk -F"$flagmarker" -v only="$only" 'only == "" || NF < 2 || index($2, only) == 0 { print $1 }' \
    "$dir/$lang.dict" | LC_ALL=C sort -u | hunrefuses >"$dir/refused.txt"
  refused=$(count "$dir/refused.txt")

  if [ "$reference" != none ]; then
    unmunchn=$(count "$dir/unmunch.txt")
    equal=$(LC_ALL=C comm -12 "$dir/unmunch.txt" "$dir/expand.txt" | wc -l)
    different=$(LC_ALL=C comm -3 "$dir/unmunch.txt" "$dir/expand.txt" | wc -l)
    # The words on one side only, a seeded sample of at most $sided of each, looked up.
    LC_ALL=C comm -23 "$dir/unmunch.txt" "$dir/expand.txt" | sampled >"$dir/unmunch-only.txt"
    LC_ALL=C comm -13 "$dir/unmunch.txt" "$dir/expand.txt" | sampled >"$dir/expand-only.txt"
    hunrefuses <"$dir/unmunch-only.txt" >"$dir/unmunch-only.refused"
    LC_ALL=C comm -23 "$dir/unmunch-only.txt" "$dir/unmunch-only.refused" >"$dir/missed.txt"
    tabrefuses <"$dir/missed.txt" >"$dir/lost.txt"
    missed="$(count "$dir/missed.txt")/$(count "$dir/unmunch-only.txt")"
    lost=$(count "$dir/lost.txt")
    hunrefuses <"$dir/expand-only.txt" >"$dir/extra.txt"
    extra="$(count "$dir/extra.txt")/$(count "$dir/expand-only.txt")"
  else
    unmunchn=- equal=- different=- missed=- lost=- extra=-
    : >"$dir/unmunch.txt"
  fi

  # A seeded sample of expanded words, of reference words, and of their near misses.
  { shuf -n "$sample" --random-source=<(yes "$seed") "$dir/expand.txt"
    shuf -n "$sample" --random-source=<(yes "$seed") "$dir/unmunch.txt"
    shuf -n "$sample" --random-source=<(yes "$seed") "$dir/expand.txt" | nearmisses "$seed" "$enc"
    shuf -n "$sample" --random-source=<(yes "$seed") "$dir/unmunch.txt" | nearmisses "$seed" "$enc"; } |
    LC_ALL=C sort -u >"$dir/sample.txt"
  hunrefuses <"$dir/sample.txt" >"$dir/sample.hunspell"
  tabrefuses <"$dir/sample.txt" >"$dir/sample.tabulon"
  disagree=$(LC_ALL=C comm -3 "$dir/sample.hunspell" "$dir/sample.tabulon" | wc -l)
  printf '%-16s %-44s %8s %6.1f %6s %9s %9s %9s %9s %8s %11s %6s %9s %-22s %s\n' "$lang" carried "$lines" "$secs" "$build" \
    "$unmunchn" "$expandn" "$equal" "$different" "$refused" "$missed" "$lost" "$extra" \
    "$(count "$dir/sample.txt") words, $disagree differ" "$reference"
done
echo "Reports, imported files and word lists: $out/LANG/"

#!/usr/bin/env bash
# Builds tabulon twice, from a base commit and from this working tree, runs both on
# the same inputs and compares everything a run leaves behind byte for byte: the
# hash file, the count file, the statistics file, standard output, standard error
# and the exit status. Exits 1 when any run differs.
#
#   scripts/compare-builds.sh [--keep] [BASE]
#
# BASE defaults to the merge base of HEAD and main. The inputs: the bundled example
# in build and combine mode; the benchmark generator's dictionaries (100,000 and
# 1,000,000 realistic lines, 20,000 colliding words, 200,000 lines of words in
# several capitalizations) in build mode with a stale and a current count file and
# in combine mode; an affix file with string characters, alternate spellings and
# string types; a dictionary of CR LF line ends, byte order marks and long lines;
# a short count, hash file names that would take an input's place, links and a
# device as the hash file; and every case folder of tests/cases with its own
# arguments and input. Besides what a run prints and leaves in its files, the
# kinds, link targets and permission bits of the files are compared. --keep
# leaves the scratch directory for a look. OLD_TABULON=PATH takes that binary as
# the old one instead of building BASE; JOBS (default: the processor count)
# bounds the build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

keep=0
if [[ ${1:-} == --keep ]]; then
  keep=1
  shift
fi
base=${1:-$(git merge-base HEAD main)}
base=$(git rev-parse --verify "$base^{commit}")

work=$(mktemp -d "${TMPDIR:-/tmp}/tabulon-compare-XXXXXX")
cleanup() {
  git worktree remove --force "$work/old-src" >/dev/null 2>&1 || true
  if [[ $keep == 0 ]]; then rm -rf "$work"; else echo "scratch directory kept: $work"; fi
}
trap cleanup EXIT

# shellcheck source=scripts/buildpair.sh
source "$root/scripts/buildpair.sh"
buildpair "$base" "$work" "${JOBS:-$(nproc)}"

runs=0
differ=0

# run NAME SETUPDIR STDIN ARGS...: copies SETUPDIR (timestamps kept, so a count
# file is as current for one binary as for the other) into a scratch directory per
# binary, runs each there and compares what they left.
run() {
  local name=$1 setup=$2 input=$3
  shift 3
  local side
  for side in old new; do
    local dir=$work/runs/$name/$side
    mkdir -p "$dir/files"
    if [[ -n $setup ]]; then cp -a "$setup/." "$dir/files/"; fi
    local bin=$old
    [[ $side == new ]] && bin=$new
    local status=0
    (cd "$dir/files" && "$bin" "$@" <"${input:-/dev/null}" >"$dir/stdout" 2>"$dir/stderr") || status=$?
    echo "$status" >"$dir/status"
    # What the files are, beside what they hold: a link must stay a link, a
    # replaced file keep its permission bits.
    (cd "$dir/files" && find . -printf '%p %y %l %m\n' | sort) >"$dir/listing"
  done
  runs=$((runs + 1))
  if diff -r --no-dereference "$work/runs/$name/old" "$work/runs/$name/new" >"$work/runs/$name.diff" 2>&1; then
    rm -rf "$work/runs/$name"
  else
    differ=$((differ + 1))
    echo "DIFFERENT: $name"
    head -20 "$work/runs/$name.diff" | sed 's/^/    /'
  fi
}

# Lines of a file as arguments, as the case runner reads them.
caseargs() {
  local -n out=$1
  out=()
  if [[ -f $2 ]]; then mapfile -t out <"$2"; fi
}

echo "== the bundled example"
run example-build "$root/examples" "" english.med english.aff out.hash
run example-build-silent "$root/examples" "" -s english.med english.aff out.hash
run example-combine "$root/examples" "$root/examples/english.med" -c 1000 english.aff
run example-combine-small-table "$root/examples" "$root/examples/english.med" -s -c 7 english.aff

echo "== string characters and string types"
mkdir -p "$work/inputs/strings"
cat >"$work/inputs/strings/lang.aff" <<'EOF'
nroffchars "().\\*"
texchars "()[]{}<>\\$*.%"
flagmarker +
compoundwords on
defstringtype "list" ".list" ".txt"
wordchars [a-z] [A-Z]
wordchars '
stringchar "\303\251" "\303\211"
stringchar "\303\244" "\303\204"
stringchar ch CH
stringchar ij IJ
stringchar sch
boundarychars [-.]
altstringtype "tex" ".tex" ".ltx"
altstringchar "\\'e" "\303\251"
altstringchar "\\'E" "\303\211"
altstringchar "\\\"a" "\303\244"
altstringtype "nroff" ".ms" ".mm"
altstringchar "\\*'e" "\303\251"
prefixes
flag *U:
    [^ij] > UN
flag R:
    . > RE
suffixes
flag *S:
    [^AEIOU] Y > -Y,IES
    [SX] > ES
    [^SXY] > S
flag D:
    E > D
    [^E] > ED
    ch > -CH,K
flag M:
    > '\303\211S
EOF
printf '%s\n' $'caf\303\251+S' $'Caf\303\251+D' $'CAF\303\211' $'\303\244rger+U' $'\303\204rger+S' \
  ijs IJs+SD iJsland Ijsland+M schach+SR Schach SCHACH+U McDonald+S mcdonald \
  church+S Church+D CHURCH cH ch+M "" + a+b+c $'caf\303\251+S' co-op+S x.y $'\\\'e' \
  >"$work/inputs/strings/words.list"
run strings-build "$work/inputs/strings" "" words.list lang.aff out.hash
run strings-combine "$work/inputs/strings" "$work/inputs/strings/words.list" -c 11 lang.aff
run strings-combine-one-slot "$work/inputs/strings" "$work/inputs/strings/words.list" -c 1 lang.aff

echo "== the benchmark's generated dictionaries"
for generated in realistic:100000:112345 realistic:1000000:1012345 colliding:20000:777 variants:200000:4242; do
  IFS=: read -r kind lines seed <<<"$generated"
  dir=$work/inputs/$kind-$lines
  mkdir -p "$dir"
  "$gendict" affix >"$dir/bench.aff"
  "$gendict" "$kind" "$lines" "$seed" >"$dir/dict"
  run "$kind-$lines-build-stale" "$dir" "" dict bench.aff out.hash
  # A count file written now and the dictionary made older: current for both.
  (cd "$dir" && "$new" -s dict bench.aff scratch.hash && rm -f scratch.hash dict.stat)
  touch -d '2001-01-01' "$dir/dict"
  run "$kind-$lines-build-current" "$dir" "" -s dict bench.aff out.hash
  size=$(cat "$dir/dict.cnt")
  rm -f "$dir/dict.cnt" "$dir/dict.stat"
  run "$kind-$lines-combine" "$dir" "$dir/dict" -s -c "$size" bench.aff
  run "$kind-$lines-combine-progress" "$dir" "$dir/dict" -c "$size" bench.aff
done

echo "== line ends, byte order marks and long lines"
dir=$work/inputs/lines
mkdir -p "$dir"
{ printf '\357\273\277'; "$gendict" affix; } >"$dir/bench.aff"
{
  printf '\357\273\277cat/S\r\nCat/D\r\ndog\r\r\nd\rog/S\n\nemu\r\n'
  printf '%0400d\n' 0 | tr 0 a
  printf 'owl/'; printf '%01000d' 0 | tr 0 S; printf 'DG/MN\r\n'
  printf 'yak/'; printf '%0700d' 0 | tr 0 /; printf 'Z\n'
  printf 'gnu/'; printf '%0500d' 0 | tr 0 R; printf '\000XY\n'
  printf 'ant/'; printf '%0100000d' 0 | tr 0 T; printf 'V\n'
  printf 'McDonald/S\r\nNASA\r\nnasa/M\r\nbee/S\r'
} >"$dir/dict"
run lines-build "$dir" "" dict bench.aff out.hash
run lines-build-silent "$dir" "" -s dict bench.aff out.hash
run lines-combine "$dir" "$dir/dict" -c 40 bench.aff

echo "== short counts, inputs never overwritten, where the hash file goes"
dir=$work/inputs/guard
mkdir -p "$dir/sub"
"$gendict" affix >"$dir/bench.aff"
"$gendict" realistic 5000 99 >"$dir/dict"
(cd "$dir" && "$new" -s dict bench.aff old.hash && rm -f dict.stat)
touch -d '2001-01-01' "$dir/dict"
printf 'text of someone else\n' >"$dir/notes"
: >"$dir/empty.hash"
cp "$dir/old.hash" "$dir/sub/real.hash"
chmod 0640 "$dir/sub/real.hash"
ln -s sub/real.hash "$dir/link.hash"
ln -s nodir/x.hash "$dir/dangling.hash"
ln -s loop.hash "$dir/loop.hash"
run guard-current "$dir" "" dict bench.aff out.hash
echo 10 >"$dir/dict.cnt"
touch -d '2002-01-01' "$dir/dict.cnt"
run short-count "$dir" "" dict bench.aff out.hash
run short-count-silent "$dir" "" -s dict bench.aff out.hash
run guard-hash-is-dictionary "$dir" "" dict bench.aff dict
run guard-hash-is-affix "$dir" "" dict bench.aff bench.aff
run guard-hash-is-count "$dir" "" dict bench.aff ./dict.cnt
run guard-hash-is-stats "$dir" "" dict bench.aff dict.stat
run guard-dictionary-is-hash "$dir" "" old.hash bench.aff out.hash
run guard-other-data "$dir" "" dict bench.aff notes
run guard-empty-file "$dir" "" -s dict bench.aff empty.hash
run target-link "$dir" "" -s dict bench.aff link.hash
run target-dangling-link "$dir" "" -s dict bench.aff dangling.hash
run target-link-loop "$dir" "" -s dict bench.aff loop.hash
run target-device "$dir" "" -s dict bench.aff /dev/null

echo "== the case folders, each with its own arguments and input"
for casedir in "$root"/tests/cases/*/; do
  name=$(basename "$casedir")
  caseargs args "$casedir/args"
  input=""
  [[ -f $casedir/stdin ]] && input=$casedir/stdin
  setup=""
  [[ -d $casedir/in ]] && setup=$casedir/in
  run "case-$name" "$setup" "$input" "${args[@]}"
done

echo "== $runs runs compared, $differ different"
[[ $differ == 0 ]]

#!/usr/bin/env bash
# Runs two builds of tabulon-util on the same inputs and compares everything a run
# leaves behind byte for byte: standard output, standard error (the run's scratch
# path replaced by RUN), the exit status, and every file written with its kind, link
# target and permission bits. For a change of the source tree that must not change
# behaviour. Exits 1 when any run differs, listing each difference.
#
#   scripts/compare-util.sh [--keep] [--quick] [-j JOBS] [-l LANG,...]
#                           [-o OLD_DIR | -b BASE] [-n NEW_DIR]
#
# OLD_DIR and NEW_DIR are build directories (or folders above one): the programs
# tabulon and tabulon-util are found in them by name, wherever the build puts them.
# -b BASE builds the old side from a commit in a temporary git worktree instead (the
# default: the merge base of HEAD and main); without -n the new side is built from
# this working tree. The benchmark generator gendict comes from NEW_DIR or OLD_DIR,
# or is built from this working tree.
#
# The inputs: every command's --help and usage errors; damaged hash files; the
# bundled example, with compound words off (as it is) and on; small Hunspell pairs
# written here, imported and then compiled, and the import's refusals; the
# benchmark generator's dictionaries (as scripts/compare-builds.sh makes them); each
# affix file of tests/cases with its case's dictionary; and the installed Debian
# dictionaries (-l, default en_US de_DE fr it_IT cs_CZ es_ES pl_PL where present,
# "all" for every one), imported by both builds through scripts/import-digests.sh.
# On each compiled language: dump (text, JSON), check (a sample of words and near
# misses as arguments, as JSON, as text with -f, stdin, string types), expand (hash
# file, affix file with a dictionary or standard input, --derivation), munch and
# lint (text, JSON; each --disable on the example). Every hash file the utility reads
# is the old tabulon's, and each compile is itself a compared run of both tabulons.
#
# --quick leaves out the big dictionaries (the 1,000,000 generated lines and the
# Debian languages but en_US, de_DE and es_ES). Runs go JOBS at a time (default 8).
# --keep leaves the scratch directory (inputs and the runs that differ) for a look.
#
# The end of the output: each run that differs with its first difference, a note for
# each run that died of a signal alike on both sides, the slowest runs, and "N runs,
# M different". Exit status 0 when all are the same, 1 when some differ, 2 on trouble
# (a usage error, a failed build, a program not found).
set -euo pipefail
export LC_ALL=C
start=$PWD
cd "$(dirname "$0")/.."
root=$PWD

usage() {
  echo "usage: $0 [--keep] [--quick] [-j JOBS] [-l LANG,...] [-o OLD_DIR | -b BASE] [-n NEW_DIR]" >&2
  exit 2
}
keep=0 quick=0 jobs=8 olddir="" newdir="" base="" langlist=""
while (($#)); do
  case $1 in
    --keep) keep=1 ;;
    --quick) quick=1 ;;
    -o | -n | -b | -j | -l)
      (($# >= 2)) || usage
      case $1 in -o) olddir=$2 ;; -n) newdir=$2 ;; -b) base=$2 ;; -j) jobs=$2 ;; -l) langlist=$2 ;; esac
      shift ;;
    *) usage ;;
  esac
  shift
done
[[ -z $olddir || -z $base ]] || usage
[[ $jobs =~ ^[1-9][0-9]*$ ]] || usage
absdir() { (cd "$start" && cd "$1" && pwd) || { echo "$0: no such directory: $1" >&2; exit 2; }; }
[[ -z $olddir ]] || olddir=$(absdir "$olddir")
[[ -z $newdir ]] || newdir=$(absdir "$newdir")
if [[ -z $olddir ]]; then
  base=${base:-$(git merge-base HEAD main)}
  base=$(git rev-parse --verify "$base^{commit}")
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tabulon-compare-util-XXXXXX")
cleanup() {
  local pids
  pids=$(jobs -p)
  [[ -z $pids ]] || kill $pids 2>/dev/null || true
  git worktree remove --force "$work/old-src" >/dev/null 2>&1 || true
  if [[ $keep == 0 ]]; then rm -rf "$work"; else echo "scratch directory kept: $work"; fi
}
trap cleanup EXIT
mkdir -p "$work/inputs" "$work/runs" "$work/results"

# build SRC DIR TARGET...: a release build of the targets, its log shown when it fails.
build() {
  local src=$1 dir=$2
  shift 2
  if ! { cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTABULON_BENCH=OFF &&
    cmake --build "$dir" --target "$@" -j "$jobs"; } >"$dir.log" 2>&1; then
    tail -n 30 "$dir.log" >&2
    echo "$0: the build in $dir failed" >&2
    exit 2
  fi
}

# findbin VAR DIR NAME: the one executable file called NAME below DIR.
findbin() {
  local -n into=$1
  local found
  mapfile -t found < <(find "$2" -name "$3" -type f -perm -u+x 2>/dev/null | sort)
  if ((${#found[@]} != 1)); then
    echo "$0: ${#found[@]} executables named $3 below $2${found[*]:+: ${found[*]}}" >&2
    return 1
  fi
  into=${found[0]}
}

if [[ -z $olddir ]]; then
  echo "== building the old side from $(git log -1 --format='%h %s' "$base")"
  git worktree add --detach "$work/old-src" "$base" >/dev/null 2>&1
  build "$work/old-src" "$work/old-build" tabulon tabulon-util
  olddir=$work/old-build
fi
if [[ -z $newdir ]]; then
  echo "== building the new side from the working tree"
  build "$root" "$work/new-build" tabulon tabulon-util gendict
  newdir=$work/new-build
fi
declare -A bins
findbin "bins[old-util]" "$olddir" tabulon-util || exit 2
findbin "bins[old-tabulon]" "$olddir" tabulon || exit 2
findbin "bins[new-util]" "$newdir" tabulon-util || exit 2
findbin "bins[new-tabulon]" "$newdir" tabulon || exit 2
if ! findbin gendict "$newdir" gendict 2>/dev/null && ! findbin gendict "$olddir" gendict 2>/dev/null; then
  echo "== building the benchmark generator from the working tree"
  build "$root" "$work/gen-build" gendict
  findbin gendict "$work/gen-build" gendict || exit 2
fi
oldutil=${bins[old-util]} oldtab=${bins[old-tabulon]}
echo "old: ${bins[old-util]}, ${bins[old-tabulon]}"
echo "new: ${bins[new-util]}, ${bins[new-tabulon]}"

# --- Running and comparing ------------------------------------------------------

# firstdiff A B: where two files first differ, with two lines around it on each side.
# Here and in explain the tools' "different" status is what is expected, not a failure.
firstdiff() {
  local - at from
  set +e
  at=$(cmp "$1" "$2" 2>&1 | sed -n 's/.*line \([0-9]*\)$/\1/p' | head -n 1)
  [[ -n $at ]] || return 0
  from=$((at > 2 ? at - 2 : 1))
  echo "lines $from to $((at + 2)):"
  diff --label old --label new -u <(sed -n "$from,$((at + 2))p; $((at + 2))q" "$1" | cut -c1-160 | cat -v) \
    <(sed -n "$from,$((at + 2))p; $((at + 2))q" "$2" | cut -c1-160 | cat -v) | tail -n +3 | sed '/^@@/d'
  return 0
}

# explain OLD NEW: each file that differs or is on one side only, with its first difference.
explain() {
  local - line
  set +e
  diff -rq --no-dereference "$1" "$2" 2>&1 | while IFS= read -r line; do
    echo "    ${line//$work\//}"
    if [[ $line =~ ^Files\ (.+)\ and\ (.+)\ differ$ ]]; then
      cmp "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" 2>&1 | sed "s|$work/||g; s/^/      /" || true
      firstdiff "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" | head -n 12 | sed "s|$work/||g; s/^/      /"
    fi
  done
  return 0
}

seq=0
declare -A named
# register NAME: the next run's number; its result goes to $work/results/NUMBER.
register() {
  [[ -z ${named[$1]:-} ]] || { echo "$0: two runs named $1" >&2; exit 2; }
  named[$1]=1
  seq=$((seq + 1))
  echo "$seq $1" >>"$work/runlist"
}

# launch COMMAND...: in the background, at most $jobs at a time. Counted here rather
# than asked of `jobs`: starting a process is what a run costs most on a slow machine.
running=0
launch() {
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
  "$@" &
  running=$((running + 1))
}

# onerun NUMBER PROG NAME SETUPDIR STDIN ARGS...: runs PROG (util or tabulon) of each
# side in a scratch directory holding a copy of SETUPDIR, and writes the result: a
# first line of the milliseconds both sides took and "same" or "different" (with the
# exit statuses when a side died of a signal), then what differs. Starting a process is slow on a loaded machine, so a
# run starts few: the scratch path is replaced in the outputs only when they differ,
# and the files are listed only when there are some.
onerun() {
  local number=$1 prog=$2 name=$3 setup=$4 input=$5
  shift 5
  local rundir=$work/runs/$name side dir status signalled="" f began=${EPOCHREALTIME/./}
  local -a left
  shopt -s nullglob dotglob globstar
  mkdir -p "$rundir/old/files" "$rundir/new/files"
  for side in old new; do
    dir=$rundir/$side
    if [[ -n $setup ]]; then cp -a "$setup/." "$dir/files/"; fi
    cd "$dir/files"
    status=0
    # The braces take the shell's own note of a program killed by a signal.
    { "${bins[$side-$prog]}" "$@" <"${input:-/dev/null}" >"$dir/stdout" 2>"$dir/stderr" || status=$?; } 2>/dev/null
    ((status <= 128)) || signalled+=" $side $status"
    echo "$status" >"$dir/status"
    # What the files are, beside what they hold: kind, permission bits, link target.
    left=(**)
    if ((${#left[@]} > 0)); then stat -c '%n %F %a %N' -- "${left[@]}" >"$dir/listing"; fi
  done
  cd "$work"
  local result=$work/results/$number same=0
  if diff -rq --no-dereference "$rundir/old" "$rundir/new" >/dev/null 2>&1; then
    same=1
  else
    for side in old new; do
      dir=$rundir/$side
      for f in $(grep -lF "$dir" "$dir/stdout" "$dir/stderr"); do sed -i "s|$dir|RUN|g" "$f"; done
    done
    ! diff -rq --no-dereference "$rundir/old" "$rundir/new" >/dev/null 2>&1 || same=1
  fi
  local ms=$(((${EPOCHREALTIME/./} - began) / 1000))
  if ((same)); then
    rm -rf "$rundir"
    echo "$ms same${signalled:+ (killed by a signal:$signalled)}" >"$result"
  else
    {
      echo "$ms different${signalled:+ (killed by a signal:$signalled)}"
      explain "$rundir/old" "$rundir/new"
    } >"$result.part"
    mv "$result.part" "$result"
  fi
}

# run PROG NAME SETUPDIR STDIN ARGS...: one compared run (PROG util or tabulon); an
# empty SETUPDIR starts from an empty directory, an empty STDIN reads /dev/null.
run() {
  register "$2"
  launch onerun "$seq" "$@"
}

# compile NAME DIR DICT AFF: compares both tabulons on DIR's DICT and AFF, and makes
# $work/inputs/NAME.built/out.hash with the old one for the runs that read a hash
# file. Fails when the old tabulon writes none.
compile() {
  local name=$1 dir=$2 dict=$3 aff=$4 out=$work/inputs/$1.built
  run tabulon "compile-$name" "$dir" "" "$dict" "$aff" out.hash
  mkdir -p "$out"
  cp -a "$dir/." "$out/"
  (cd "$out" && "$oldtab" -s "$dict" "$aff" out.hash) >/dev/null 2>&1 || true
  [[ -s $out/out.hash ]]
}

# --- Making inputs --------------------------------------------------------------

# spread N FILE: about N lines of FILE, evenly spread over it.
spread() {
  awk -v n="$1" -v total="$(wc -l <"$2")" 'BEGIN { k = int(total / n); if (k < 1) k = 1 } NR % k == 0' "$2"
}
# The word of each dictionary line, without its flags (non-empty, of a sane length).
roots() { cut -d/ -f1 "$@" | tr -d '\000\r' | awk 'length($0) > 0 && length($0) < 200'; }
# Each word and its near misses: a letter more at either end, in capitals, with an
# initial capital.
nearmisses() {
  awk '{ print; print $0 "q"; print "q" $0; print toupper($0); print toupper(substr($0, 1, 1)) substr($0, 2) }'
}
# Words as text: ten to a line, some followed by a comma, each line by a full stop.
astext() { awk '{ printf "%s%s", $0, (NR % 10 == 0 ? ".\n" : (NR % 3 == 0 ? ", " : " ")) } END { print "" }'; }
# Compound words: each word joined with the seventh after it, and every fifth with
# the thirteenth after it as a third part.
compounds() {
  awk '{ w[NR] = $0 } END { for (i = 1; i + 7 <= NR; i++) { print w[i] w[i + 7]; if (i % 5 == 0 && i + 13 <= NR) print w[i] w[i + 7] w[i + 13] } }'
}
# compoundflip AFF OUT: OUT is AFF with compound words turned the other way (the
# option switched, or "on" added first when AFF has none); prints OUT's setting, on or
# off. Fails when there was nothing to turn.
compoundflip() {
  if grep -q '^compoundwords[[:space:]]*on' "$1"; then
    sed 's/^compoundwords[[:space:]]*on/compoundwords off/' "$1" >"$2"
    echo off
  elif grep -q '^compoundwords' "$1"; then
    sed 's/^compoundwords[[:space:]]*off/compoundwords on/' "$1" >"$2"
    echo on
  else
    { echo "compoundwords on"; cat "$1"; } >"$2"
    echo on
  fi
  ! cmp -s "$1" "$2"
}

# language NAME DIR DICT AFF [big]: the runs on one compiled language. With "big" the
# word sample, expand from the affix file, munch and lint --json take a spread of the
# dictionary's lines rather than all of them.
language() {
  local name=$1 dir=$2 dict=$2/$3 aff=$2/$4 big=${5:-}
  compile "$name" "$dir" "$3" "$4" || return 0
  local hash=$work/inputs/$name.built/out.hash w=$work/inputs/$name.words
  mkdir -p "$w"
  if [[ -n $big ]]; then spread 2000 "$dict" >"$w/sample.dict"; else cp "$dict" "$w/sample.dict"; fi
  "$oldutil" expand "$aff" "$w/sample.dict" >"$w/forms.all" 2>/dev/null || true
  spread 1500 "$w/forms.all" >"$w/forms"
  roots "$w/sample.dict" >"$w/roots"
  { spread 500 "$w/roots"; nearmisses <"$w/forms"; } >"$w/words"
  astext <"$w/words" >"$w/text"
  local words
  mapfile -t words <"$w/words"
  run util "$name-dump" "" "" dump "$hash"
  run util "$name-dump-json" "" "" dump --json "$hash"
  run util "$name-dump-stats" "" "" dump --stats "$hash"
  run util "$name-check-words" "" "" check "$hash" -- "${words[@]}"
  run util "$name-check-words-json" "" "" check --json "$hash" -- "${words[@]}"
  run util "$name-check-text" "" "" check "$hash" -f "$w/text"
  run util "$name-check-text-json" "" "$w/text" check --json "$hash" -f -
  run util "$name-expand-hash" "" "" expand "$hash"
  run util "$name-expand-derivation" "" "" expand --derivation "$aff" "$w/sample.dict"
  run util "$name-expand-stdin" "" "$w/sample.dict" expand "$aff"
  run util "$name-munch" "" "" munch "$aff" "$w/forms"
  [[ -n $big ]] || run util "$name-munch-all" "" "$w/forms.all" munch "$aff" -
  run util "$name-lint" "" "" lint "$aff" "$dict"
  # JSON on the sampled lines of a big one: the text lint has read it all.
  local jsonlines=$dict
  [[ -z $big ]] || jsonlines=$w/sample.dict
  run util "$name-lint-json" "" "" lint --json "$aff" "$jsonlines"
  # Compounds with compound words on and off: the file as it is, and a copy turned
  # the other way where the affix file lets it be turned.
  local c=$work/inputs/$name-compound turned
  mkdir -p "$c"
  cp "$dict" "$c/$3"
  if turned=$(compoundflip "$aff" "$c/$4") && compile "$name-compound" "$c" "$3" "$4"; then
    local on=$work/inputs/$name-compound.built/out.hash off=$hash parts
    [[ $turned == on ]] || { off=$on; on=$hash; }
    spread 300 "$w/roots" | compounds >"$w/compounds"
    mapfile -t parts <"$w/compounds"
    run util "$name-compound-on-check" "" "" check "$on" -- "${parts[@]}"
    run util "$name-compound-on-check-json" "" "" check --json "$on" -- "${parts[@]}"
    run util "$name-compound-on-check-text" "" "" check "$on" -f "$w/compounds"
    run util "$name-compound-off-check" "" "" check "$off" -- "${parts[@]}"
    run util "$name-compound-turned-dump-header" "" "" dump --header "$work/inputs/$name-compound.built/out.hash"
  fi
}

in=$work/inputs

echo "== help, versions and usage errors"
mkdir -p "$in/cli"
printf 'plain text, no hash file\n' >"$in/cli/text.txt"
: >"$in/cli/empty"
cp "$root/examples/english.aff" "$root/examples/english.med" "$in/cli/"
(cd "$in/cli" && "$oldtab" -s english.med english.aff english.hash) >/dev/null 2>&1
rm -f "$in/cli/english.med.cnt" "$in/cli/english.med.stat"
run util help "" "" --help
run util help-short "" "" -h
run util version "" "" --version
run util no-command "" ""
run util no-such-command "" "" munge
run util unknown-option "" "" --bogus
run util version-with-more "" "" --version dump
for cmd in dump check expand munch lint import-hunspell; do
  run util "$cmd-help" "" "" "$cmd" --help
  run util "$cmd-help-short" "" "" "$cmd" -h
  run util "$cmd-version" "" "" "$cmd" --version
  run util "$cmd-no-operand" "" "" "$cmd"
  run util "$cmd-unknown-option" "$in/cli" "" "$cmd" --bogus english.hash
done
run util dump-two-files "$in/cli" "" dump english.hash english.hash
run util dump-json-with-value "$in/cli" "" dump --json=yes english.hash
run util dump-abbreviated-option "$in/cli" "" dump --head english.hash
run util dump-missing-file "$in/cli" "" dump missing.hash
run util dump-not-a-hash-file "$in/cli" "" dump text.txt
run util dump-empty-file "$in/cli" "" dump empty
run util dump-directory "$in/cli" "" dump .
run util check-directory "$in/cli" "" check . word
run util check-short-option "$in/cli" "" check -q english.hash
run util check-f-without-value "$in/cli" "" check english.hash -f
run util check-type-without-value "$in/cli" "" check english.hash --type
run util check-words-and-file "$in/cli" "" check english.hash word -f text.txt
run util check-unknown-type "$in/cli" "" check --type html english.hash word
run util check-not-a-hash-file "$in/cli" "" check text.txt word
run util check-missing-text "$in/cli" "" check english.hash -f none.txt
run util check-attached-f "$in/cli" "" check english.hash -ftext.txt
run util expand-three-operands "$in/cli" "" expand english.aff english.med extra
run util expand-hash-and-dictionary "$in/cli" "" expand english.hash english.med
run util expand-missing-affix "$in/cli" "" expand none.aff
run util expand-missing-dictionary "$in/cli" "" expand english.aff none.dict
run util expand-not-an-affix-file "$in/cli" "" expand text.txt english.med
run util munch-three-operands "$in/cli" "" munch english.aff a b
run util munch-missing-affix "$in/cli" "" munch missing.aff
run util munch-missing-list "$in/cli" "" munch english.aff missing.txt
run util lint-three-operands "$in/cli" "" lint english.aff a b
run util lint-unknown-check "$in/cli" "" lint --disable spelling english.aff
run util lint-disable-without-value "$in/cli" "" lint english.aff --disable
run util lint-missing-affix "$in/cli" "" lint missing.aff
run util lint-missing-dictionary "$in/cli" "" lint english.aff missing.dict
run util lint-affix-on-stdin "$in/cli" "$in/cli/english.aff" lint -

echo "== damaged hash files"
dmg=$in/damaged
mkdir -p "$dmg"
h=$in/cli/english.hash
size=$(stat -c %s "$h")
head -c 2 "$h" >"$dmg/magic-only.hash"
head -c 64 "$h" >"$dmg/header-cut.hash"
head -c $((size / 2)) "$h" >"$dmg/half.hash"
head -c $((size - 1)) "$h" >"$dmg/last-byte-missing.hash"
{ cat "$h"; printf 'x'; } >"$dmg/byte-added.hash"
{ printf '\001\227'; tail -c +3 "$h"; } >"$dmg/wrong-magic.hash"
for at in 8 24 40 $((size / 3)) $((size / 2)) $((size - 8)); do
  cp "$h" "$dmg/flip-$at.hash"
  printf '\377' | dd of="$dmg/flip-$at.hash" bs=1 seek="$at" conv=notrunc status=none
done
for f in "$dmg"/*.hash; do
  b=$(basename "$f" .hash)
  run util "damaged-$b-dump" "" "" dump "$f"
  run util "damaged-$b-check" "" "" check "$f" cities walked
  run util "damaged-$b-expand" "" "" expand "$f"
done

echo "== the bundled example"
ex=$in/example
mkdir -p "$ex"
cp "$root/examples/english.aff" "$root/examples/english.med" "$ex/"
compile example "$ex" english.med english.aff || { echo "$0: the old tabulon does not compile the example" >&2; exit 2; }
eh=$in/example.built/out.hash
xw=$in/example.words
mkdir -p "$xw"
"$oldutil" expand "$ex/english.aff" "$ex/english.med" >"$xw/forms"
{ roots "$ex/english.med"; nearmisses <"$xw/forms"; printf '%s\n' cities unhappiness Reenter xyzzy caf$'\303\251' CAF$'\303\211' "don't" "'tis" co-op; } >"$xw/words"
mapfile -t exwords <"$xw/words"
xt=$in/example-texts
mkdir -p "$xt"
printf 'The cities were unhappy.\nTeh dog walked.\n' >"$xt/note.txt"
astext <"$xw/words" >"$xt/text.txt"
cat >"$xt/note.tex" <<'TEX'
The caf\'e and the CAF\'ES, clich\'ed and na\"ive.
\'Ecole, caf\'es and café, \'e.
TEX
cp "$xt/note.tex" "$xt/note.list"
for part in "" --header --rules --words --stats "--words --stats" --json "--json --header" "--json --rules --words --stats"; do
  tag=${part//--/}
  # shellcheck disable=SC2086
  run util "example-dump${tag:+-}${tag// /-}" "" "" dump $part "$eh"
done
run util example-check-doc "" "" check "$eh" cities unhappiness Reenter xyzzy
run util example-check-words "" "" check "$eh" -- "${exwords[@]}"
run util example-check-words-json "" "" check --json "$eh" -- "${exwords[@]}"
run util example-check-dash-word "" "" check "$eh" -- -good good
run util example-check-note "$xt" "" check "$eh" -f note.txt
run util example-check-text "" "" check "$eh" -f "$xt/text.txt"
run util example-check-text-json "" "" check --json "$eh" --file "$xt/text.txt"
run util example-check-stdin "" "$xt/text.txt" check "$eh"
run util example-check-files "$xt" "$xt/note.txt" check "$eh" -f note.txt --file text.txt -f - -f note.tex
run util example-check-tex-by-suffix "$xt" "" check "$eh" -f note.tex
run util example-check-tex-by-type "$xt" "" check --type tex "$eh" -f note.list
run util example-check-tex-words "" "" check --type tex "$eh" "caf\\'e" "CAF\\'E" "caf\\'es"
run util example-check-list-type "$xt" "" check --type list "$eh" -f note.tex
run util example-check-json-none "" "" check --json "$eh" cities walked
run util example-check-json-text-none "" "$xt/note.txt" check --json "$eh" -f -
run util example-expand "" "" expand "$ex/english.aff" "$ex/english.med"
run util example-expand-derivation "" "" expand --derivation "$ex/english.aff" "$ex/english.med"
run util example-expand-stdin "" "$ex/english.med" expand "$ex/english.aff"
run util example-expand-dash "" "$ex/english.med" expand --derivation "$ex/english.aff" -
run util example-expand-hash "" "" expand "$eh"
run util example-expand-hash-derivation "" "" expand --derivation "$eh"
run util example-expand-abbreviated "" "$ex/english.med" expand --deriv "$ex/english.aff"
long=$(printf '%0120d' 0 | tr 0 a)
printf 'happy/TLPU\ncity/SM\n\nwalk/ZZ\nWALK/S\nMcDonald/SM\nrun/\n/S\ncaf\303\251/SDM\r\nfish/ S\n%s/S\nwalk/\377\n' "$long" >"$xw/odd.dict"
run util example-expand-odd-lines "" "$xw/odd.dict" expand --derivation "$ex/english.aff"
run util example-munch "" "" munch "$ex/english.aff" "$xw/forms"
run util example-munch-stdin "" "$xw/forms" munch "$ex/english.aff" -
printf 'walk\nwalks\nwalked\nwalking\nunwalked\nhEllo\nwalk\nWalk/SD\n\nNASA\nNASA'"'"'S\nMcDonald\nmcdonald\r\n%s\n' "$long" >"$xw/odd.list"
run util example-munch-odd-list "" "$xw/odd.list" munch "$ex/english.aff"
run util example-lint "" "" lint "$ex/english.aff" "$ex/english.med"
run util example-lint-json "" "" lint --json "$ex/english.aff" "$ex/english.med"
run util example-lint-affix-only "" "" lint "$ex/english.aff"
run util example-lint-stdin "" "$ex/english.med" lint "$ex/english.aff" -
# A dictionary and an affix file with something for every check.
printf '\357\273\277cat/SY\ndog/S\r\nbird/S\nbird/S\n\nbig dog/S\ncat/D\ncat/S\n%s\nw%%rd\nfish/\tS\nNASA/\377\n' "$long" >"$xw/bad.dict"
cat >"$xw/bad.aff" <<'EOF'
wordchars [a-z] [A-Z]
boundarychars '
prefixes
flag *A:
    > RE
flag A:
    > UN
suffixes
flag *S:
    [^SXZ] > S
    [^SXZ] > S
    Q > -X,Y
    E > -E,E
    [%] > ES
    [^a-zA-Z] > EN
flag T:
    A B C D E F G H I J > TEN
flag D:
    E > D
EOF
printf 'wordchars [a-z]\nstringchar "ab\nprefixes\nflag A:\n    > RE\n' >"$xw/unterminated.aff"
run util example-lint-bad "" "" lint "$xw/bad.aff" "$xw/bad.dict"
run util example-lint-bad-json "" "" lint --json "$xw/bad.aff" "$xw/bad.dict"
run util example-lint-bad-english "" "" lint "$ex/english.aff" "$xw/bad.dict"
run util example-lint-unterminated "" "" lint "$xw/unterminated.aff" "$xw/bad.dict"
run util example-lint-unterminated-json "" "" lint --json "$xw/unterminated.aff"
mapfile -t checks < <("$oldutil" lint --help | sed -n '/^Checks:/,$p' | awk 'NR > 1 && NF { print $1 }')
for check in "${checks[@]}"; do
  run util "example-lint-bad-disable-$check" "" "" lint --disable "$check" "$xw/bad.aff" "$xw/bad.dict"
done
run util example-lint-bad-disable-several "" "" lint --disable=undefined-flag --disable empty-line \
  --disable=byte-order-mark "$xw/bad.aff" "$xw/bad.dict"
# Compound words: off as the file says, and on.
xc=$in/example-compound
mkdir -p "$xc"
cp "$ex/english.med" "$xc/"
[[ $(compoundflip "$ex/english.aff" "$xc/english.aff") == on ]] ||
  { echo "$0: the example has compound words on already" >&2; exit 2; }
compile example-compound "$xc" english.med english.aff || { echo "$0: the old tabulon does not compile the example" >&2; exit 2; }
ech=$in/example-compound.built/out.hash
{ roots "$ex/english.med" | compounds; printf '%s\n' sunflower Sunflower SUNFLOWER sunFlower walkwalk a ab abab catdogs; } >"$xw/compounds"
mapfile -t excompounds <"$xw/compounds"
run util example-compound-on-check "" "" check "$ech" -- "${excompounds[@]}"
run util example-compound-on-check-json "" "" check --json "$ech" -- "${excompounds[@]}"
run util example-compound-on-check-text "" "" check "$ech" -f "$xw/compounds"
run util example-compound-on-check-text-json "" "$xw/compounds" check --json "$ech"
run util example-compound-off-check "" "" check "$eh" -- "${excompounds[@]}"
run util example-compound-on-dump "" "" dump "$ech"
run util example-compound-on-expand "" "" expand "$ech"

echo "== Hunspell pairs, their import and what it gives"
hun=$in/hunspell
mkdir -p "$hun"
printf 'SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n' >"$hun/walk.aff"
printf '1\nwalk/S\n' >"$hun/walk.dic"
cat >"$hun/eight.aff" <<'EOF'
SET ISO8859-1
TRY esianrtolcdugmphbyfvkwz
WORDCHARS '0123456789
KEY qwertyuiop|asdfghjkl
REP 2
REP f ph
REP ph f
PFX A Y 1
PFX A 0 re .
PFX U N 1
PFX U 0 un .
SFX S Y 4
SFX S y ies [^aeiou]y
SFX S 0 s [aeiou]y
SFX S 0 es [sxzh]
SFX S 0 s [^sxzhy]
SFX D Y 3
SFX D 0 d e
SFX D y ied [^aeiou]y
SFX D 0 ed [^ey]
SFX M Y 1
SFX M 0 's .
NOSUGGEST N
COMPOUNDFLAG C
COMPOUNDMIN 3
ONLYINCOMPOUND O
EOF
printf '12\ncity/SM\ncarry/ADS\nwork/ADS\nbake/AD\nNASA/M\nMcDonald/M\ncaf\351/S\nna\357ve\nsun/C\nflower/CS\nfish/O\nhappy/UN\n' >"$hun/eight.dic"
cat >"$hun/long.aff" <<'EOF'
SET UTF-8
FLAG long
AF 3
AF Sf # one
AF SfNa
AF Fb
NEEDAFFIX Na
CIRCUMFIX Ci
FORBIDDENWORD Fb
KEEPCASE Kc
WORDCHARS -
PFX Ge Y 1
PFX Ge 0 ge/Ci .
SFX Sf Y 3
SFX Sf 0 en/Pl [^e]
SFX Sf 0 n e
SFX Sf 0 s/Pl [aeiouäöü]
SFX Pl Y 1
SFX Pl 0 d .
SFX Tt Y 1
SFX Tt 0 t/Ci .
BREAK 1
BREAK -
EOF
printf '9\nStraße/1 po:noun\nBäcker/2\nmach/GeTt\nHäuser/Sf\ntanz/Tt st:tanzen\nStadt/1\nStaat/3\nKühe\nÄrger/KcSf\n' >"$hun/long.dic"
{
  printf 'SET UTF-8\nFLAG num\n'
  for f in $(seq 1 130); do printf 'SFX %d Y 1\nSFX %d 0 x%d .\n' "$f" "$f" "$f"; done
} >"$hun/many.aff"
{ echo 130; for f in $(seq 1 130); do echo "w$f/$f"; done; } >"$hun/many.dic"
# More letters beyond ASCII than string characters hold.
perl -CO -e 'print "SET UTF-8\nSFX A Y 1\nSFX A 0 a .\n"' >"$hun/letters.aff"
perl -CO -e 'my @w = map { "m" . chr($_) . "x/A" } (0x400 .. 0x45f, 0xe4, 0xf6, 0xfc, 0xc4, 0xd6, 0xdc);
  print scalar(@w), "\n", join("\n", @w), "\n"' >"$hun/letters.dic"
printf 'SET UTF-8\nPFX A Y 2\nPFX A 0 re\nSFX B Y x\nSFX B 0 s . extra fields\n' >"$hun/broken.aff"
printf 'no count\nword/AB\n/\n' >"$hun/broken.dic"
printf 'SET KOI8-U\nSFX S Y 1\nSFX S 0 s .\n' >"$hun/koi.aff"
printf '2\n\301\302\327/S\nword/S\n' >"$hun/koi.dic"
for pair in walk eight long many letters broken koi; do
  run util "import-$pair" "" "" import-hunspell "$hun/$pair.aff" "$hun/$pair.dic" out
  rm -rf "$in/import-$pair"
  "$oldutil" import-hunspell "$hun/$pair.aff" "$hun/$pair.dic" "$in/import-$pair" >/dev/null 2>&1 || true
  if [[ -f $in/import-$pair/$pair.dict ]]; then
    language "hunspell-$pair" "$in/import-$pair" "$pair.dict" "$pair.aff"
  fi
done
run util import-into-nested-directories "" "" import-hunspell "$hun/walk.aff" "$hun/walk.dic" a/b/c/
mkdir -p "$in/replace/out"
printf 'old affix file\n' >"$in/replace/out/walk.aff"
chmod 0600 "$in/replace/out/walk.aff"
ln -s ../walk.dict.keep "$in/replace/out/walk.dict"
run util import-replacing-files "$in/replace" "" import-hunspell "$hun/walk.aff" "$hun/walk.dic" out
run util import-two-operands "" "" import-hunspell "$hun/walk.aff" "$hun/walk.dic"
run util import-four-operands "" "" import-hunspell "$hun/walk.aff" "$hun/walk.dic" out extra
run util import-unknown-option "" "" import-hunspell --bogus "$hun/walk.aff" "$hun/walk.dic" out
run util import-double-dash "" "" import-hunspell -- "$hun/walk.aff" "$hun/walk.dic" out
run util import-help-and-more "" "" import-hunspell "$hun/walk.aff" --help
run util import-missing-affix "" "" import-hunspell "$hun/none.aff" "$hun/walk.dic" out
run util import-missing-dictionary "" "" import-hunspell "$hun/walk.aff" "$hun/none.dic" out
run util import-affix-is-directory "" "" import-hunspell "$hun" "$hun/walk.dic" out
run util import-outdir-is-file "" "" import-hunspell "$hun/walk.aff" "$hun/walk.dic" "$hun/walk.dic"
run util import-would-overwrite-affix "$hun" "" import-hunspell ./walk.aff walk.dic .
mkdir -p "$in/overwrite/hun" "$in/overwrite/x"
cp "$hun/walk.aff" "$hun/walk.dic" "$in/overwrite/hun/"
cp "$hun/walk.aff" "$in/overwrite/x/"
run util import-would-overwrite-dictionary "$in/overwrite" "" import-hunspell x/walk.aff hun/walk.aff hun
run util import-into-own-folder "$in/overwrite" "" import-hunspell hun/walk.aff hun/walk.dic hun
run util import-empty-files "$in/cli" "" import-hunspell empty empty out

echo "== the benchmark's generated dictionaries"
generated=(realistic:100000:112345 colliding:20000:777 variants:200000:4242)
[[ $quick == 1 ]] || generated+=(realistic:1000000:1012345)
for g in "${generated[@]}"; do
  IFS=: read -r kind lines seed <<<"$g"
  dir=$in/$kind-$lines
  mkdir -p "$dir"
  "$gendict" affix >"$dir/bench.aff"
  "$gendict" "$kind" "$lines" "$seed" >"$dir/dict"
  big=""
  ((lines < 1000000)) || big=big
  language "$kind-$lines" "$dir" dict bench.aff $big
done

echo "== the affix files of the case folders"
: >"$in/empty.dict"
caseargs() {
  local -n out=$1
  out=()
  if [[ -f $2 ]]; then mapfile -t out <"$2"; fi
}
for casedir in "$root"/tests/cases/*/; do
  name=$(basename "$casedir")
  [[ -d $casedir/in ]] || continue
  dir=$in/case-$name
  mkdir -p "$dir"
  cp -a "$casedir/in/." "$dir/"
  # The dictionary the case compiles: the operand that names a file of the case,
  # else its standard input, else an empty one.
  caseargs args "$casedir/args"
  dict=""
  for a in "${args[@]}"; do
    if [[ $a != -* && $a != *.aff && -e $dir/$a ]]; then dict=$a; break; fi
  done
  if [[ -z $dict && -f $casedir/stdin ]]; then cp "$casedir/stdin" "$dir/case.stdin"; dict=case.stdin; fi
  if [[ -z $dict ]]; then : >"$dir/empty.dict"; dict=empty.dict; fi
  for aff in "$dir"/*.aff; do
    [[ -e $aff ]] || continue
    affname=${aff##*/}
    key=case-$name-${affname%.aff}
    run util "$key-lint" "" "" lint "$aff" "$dir/$dict"
    run util "$key-lint-json" "" "" lint --json "$aff" "$dir/$dict"
    run util "$key-expand-derivation" "" "$dir/$dict" expand --derivation "$aff"
    if compile "$key" "$dir" "$dict" "$affname"; then
      hash=$in/$key.built/out.hash
      mapfile -t words < <(roots "$dir/$dict" 2>/dev/null | head -n 40)
      run util "$key-dump" "" "" dump "$hash"
      run util "$key-dump-json" "" "" dump --json "$hash"
      run util "$key-expand-hash" "" "" expand --derivation "$hash"
      run util "$key-check-words" "" "" check "$hash" -- "${words[@]}" absent-word
      run util "$key-check-text" "" "" check --json "$hash" -f "$dir/$dict"
      "$oldutil" expand "$aff" "$dir/$dict" >"$in/$key.forms" 2>/dev/null || true
      run util "$key-munch" "" "" munch "$aff" "$in/$key.forms"
    fi
  done
done

echo "== installed Hunspell dictionaries"
dicts=/usr/share/hunspell
langs=()
if [[ $langlist == all ]]; then
  for aff in "$dicts"/*.aff; do
    l=$(basename "$aff" .aff)
    [[ -L $aff || ! -f $dicts/$l.dic ]] || langs+=("$l")
  done
else
  if [[ -n $langlist ]]; then
    IFS=, read -r -a wanted <<<"$langlist"
  elif [[ $quick == 1 ]]; then
    wanted=(en_US de_DE es_ES)
  else
    wanted=(en_US de_DE fr it_IT cs_CZ es_ES pl_PL)
  fi
  for l in "${wanted[@]}"; do
    if [[ -f $dicts/$l.aff && -f $dicts/$l.dic ]]; then langs+=("$l"); else echo "   $l: not installed, left out"; fi
  done
fi
# importcompare FIRSTNUMBER LANG...: the new build's imports against the old one's
# digests, one result per language (and the kinds and modes of the files written).
# When import-digests.sh itself fails, every language counts as different.
importcompare() {
  local number=$1 lang out=$work/import listing status=0 trouble=""
  shift
  if [[ ! -s $out/old.digests ]]; then
    trouble="the old build's digests were not recorded: $(tail -n 3 "$out/old.log" 2>&1)"
  else
    "$root/scripts/import-digests.sh" -u "${bins[new-util]}" -o "$out/new" compare "$out/old.digests" "$@" \
      >"$out/compare.out" 2>"$out/new.log" || status=$?
    ((status <= 1)) || trouble="import-digests.sh compare exited $status: $(tail -n 3 "$out/new.log" 2>&1)"
  fi
  for lang in "$@"; do
    listing=$(diff <(cd "$out/old/$lang" && find files -printf '%p %y %l %m\n' 2>/dev/null | sort) \
      <(cd "$out/new/$lang" && find files -printf '%p %y %l %m\n' 2>/dev/null | sort) 2>&1) || true
    if [[ -n $trouble ]] || grep -q "^$lang:" "$out/compare.out" || [[ -n $listing ]]; then
      {
        echo "0 different"
        [[ -z $trouble ]] || echo "    $trouble"
        grep "^$lang:" "$out/compare.out" 2>/dev/null | sed "s|$work/||g; s/^/    /" || true
        [[ -z $listing ]] || echo "$listing" | sed 's/^/    listing: /'
        for f in files/$lang.aff files/$lang.dict stdout stderr; do
          if [[ -f $out/old/$lang/$f && -f $out/new/$lang/$f ]] && ! cmp -s "$out/old/$lang/$f" "$out/new/$lang/$f"; then
            echo "    $f:"
            firstdiff "$out/old/$lang/$f" "$out/new/$lang/$f" | head -n 12 | sed 's/^/      /' || true
          fi
        done
      } >"$work/results/$number.part"
      mv "$work/results/$number.part" "$work/results/$number"
    else
      echo "0 same" >"$work/results/$number"
    fi
    number=$((number + 1))
  done
}
if ((${#langs[@]} > 0)); then
  echo "   importing ${langs[*]} with the old build"
  mkdir -p "$work/import"
  "$root/scripts/import-digests.sh" -u "$oldutil" -o "$work/import/old" record "$work/import/old.digests" "${langs[@]}" \
    2>"$work/import/old.log" || true
  first=$((seq + 1))
  for l in "${langs[@]}"; do register "import-debian-$l"; done
  launch importcompare "$first" "${langs[@]}"
  for l in "${langs[@]}"; do
    src=$work/import/old/$l/files
    [[ -f $src/$l.aff && -f $src/$l.dict ]] || continue
    dir=$in/debian-$l
    mkdir -p "$dir"
    cp "$src/$l.aff" "$src/$l.dict" "$dir/"
    language "debian-$l" "$dir" "$l.dict" "$l.aff" big
  done
fi

wait
echo "== results"
differ=0 signalled=()
: >"$work/times"
while read -r number name; do
  result=$work/results/$number
  ms="" first=""
  [[ ! -f $result ]] || read -r ms first <"$result"
  [[ -z $first ]] || echo "$ms $name" >>"$work/times"
  if [[ -z $first ]]; then
    echo "DIFFERENT: $name (the run did not finish)"
    differ=$((differ + 1))
  elif [[ $first != same* ]]; then
    echo "DIFFERENT: $name${first#different}"
    tail -n +2 "$result"
    differ=$((differ + 1))
  elif [[ $first != same ]]; then
    signalled+=("$name${first#same}")
  fi
done <"$work/runlist"
# Alike on both sides, so no difference, but worth a look.
for s in "${signalled[@]}"; do echo "note: $s"; done
echo "slowest runs: $(sort -rn "$work/times" | head -n 5 | awk '{ printf "%s%s %.1f s", (NR > 1 ? ", " : ""), $2, $1 / 1000 }'); all in ${SECONDS} s"
echo "$seq runs, $differ different"
[[ $differ == 0 ]]

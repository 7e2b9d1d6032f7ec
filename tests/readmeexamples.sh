#!/usr/bin/env bash
# Runs the README as a new user would: command 1, then every example in order.
#   tests/readmeexamples.sh SOURCEDIR BUILDDIR CMAKE
#
# A scratch copy of the repository's examples stands in for the clone, with
# build/ linking to the build tree; command 1 (scripts/example.sh) runs there with
# --no-build. The examples are the ```console blocks of README.md: a line
# "$ COMMAND" is typed, the lines after it up to the next command are what it
# prints on standard output. The commands run one after another in one shell
# (so cd and export carry over) with HOME a scratch folder; each must print
# exactly what the README shows, nothing on standard error, and end with
# status 0, or 1 for findings (words not found). The examples may write no
# file into the repository's root.
set -uo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 SOURCEDIR BUILDDIR CMAKE" >&2
  exit 2
fi
source=$(realpath "$1")
build=$(realpath "$2")
cmake=$(realpath "$3")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
repo=$scratch/repo
mkdir -p "$repo/scripts" "$scratch/home" "$scratch/out"
cp -R "$source/examples" "$source/doc" "$repo/"
cp "$source/scripts/example.sh" "$repo/scripts/"
# The build tree's entries linked one by one: what the examples write under
# build/ lands in the scratch folder.
mkdir "$repo/build"
for entry in "$build"/* "$build"/.[!.]*; do
  [ -e "$entry" ] && ln -s "$entry" "$repo/build/"
done
path=$(dirname "$cmake"):/usr/local/bin:/usr/bin:/bin

failed=0
fail() {
  failed=$((failed + 1))
  echo "FAIL: $1"
}

if ! (cd "$repo" && HOME=$scratch/home PATH=$path bash scripts/example.sh --no-build) \
  > "$scratch/example.out" 2>&1; then
  fail "command 1 (scripts/example.sh)"
  sed 's/^/  | /' "$scratch/example.out"
fi
for program in tabulon tabulon-util; do
  if ! grep -qF "$repo/build/src/$program" "$scratch/example.out" || [ ! -x "$repo/build/src/$program" ]; then
    fail "command 1 does not say where $program is"
  fi
done

# The commands into one script, each with its output caught apart; the expected
# outputs into files of their own.
awk -v out="$scratch/out" '
  /^```console[ \t]*$/ { inblock = 1; next }
  /^```/ { inblock = 0; next }
  !inblock { next }
  /^\$ / {
    n++
    printf "%s\n", substr($0, 3) > (out "/" n ".cmd")
    printf "" > (out "/" n ".expected")
    next
  }
  n > 0 { print > (out "/" n ".expected") }
  END { print n + 0 > (out "/count") }
' "$source/README.md"
count=$(cat "$scratch/out/count")
[ "$count" -gt 0 ] || fail "README.md shows no command"

script=$scratch/readme.sh
: > "$script"
for ((i = 1; i <= count; i++)); do
  {
    echo "{"
    cat "$scratch/out/$i.cmd"
    echo "} > '$scratch/out/$i.stdout' 2> '$scratch/out/$i.stderr' < /dev/null"
    echo "echo \$? > '$scratch/out/$i.status'"
  } >> "$script"
done

(cd "$repo" && ls -A) > "$scratch/root.before"
(cd "$repo" && env -i HOME="$scratch/home" PATH="$path" LC_ALL=C.UTF-8 bash "$script")
(cd "$repo" && ls -A) > "$scratch/root.after"

for ((i = 1; i <= count; i++)); do
  cmd=$(cat "$scratch/out/$i.cmd")
  problems=""
  status=$(cat "$scratch/out/$i.status" 2>/dev/null || echo "not run")
  case $status in
    0 | 1) ;;
    *) problems+="  exit status $status"$'\n' ;;
  esac
  if ! cmp -s "$scratch/out/$i.expected" "$scratch/out/$i.stdout"; then
    problems+="  standard output differs from the README's:"$'\n'
    problems+=$(diff "$scratch/out/$i.expected" "$scratch/out/$i.stdout" | sed 's/^/  | /')$'\n'
  fi
  if [ -s "$scratch/out/$i.stderr" ]; then
    problems+="  standard error:"$'\n'$(sed 's/^/  | /' "$scratch/out/$i.stderr")$'\n'
  fi
  if [ -n "$problems" ]; then
    fail "\$ $cmd"
    printf '%s' "$problems"
  else
    echo "ok: \$ $cmd"
  fi
done

if ! cmp -s "$scratch/root.before" "$scratch/root.after"; then
  fail "the examples wrote into the repository's root:"
  diff "$scratch/root.before" "$scratch/root.after" | sed -n 's/^> /  | /p'
fi

echo "$count commands, $failed failures"
[ "$failed" -eq 0 ]

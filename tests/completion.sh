#!/usr/bin/env bash
# Installs the build into a scratch prefix and runs the bash completion installed
# there for each program on typed command lines:
#   tests/completion.sh CMAKE BUILDDIR BINDIR
# Each case is a command line as typed (a last blank starts a new word) and the
# completions expected, sorted; the programs' --help is read from BINDIR.
set -uo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 CMAKE BUILDDIR BINDIR" >&2
  exit 2
fi
cmake=$1
build=$2
bindir=$(realpath "$3")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! "$cmake" --install "$build" --prefix "$scratch/prefix" > "$scratch/install.log" 2>&1; then
  cat "$scratch/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi
mkdir "$scratch/work"
cd "$scratch/work" || exit 2
touch a.aff b.hash c.dic d.med
mkdir sub

PATH=$bindir:$PATH
# bash-completion loads the file named as the command; both names must define both.
for program in tabulon tabulon-util; do
  file=$scratch/prefix/share/bash-completion/completions/$program
  if [ ! -f "$file" ]; then
    echo "FAIL: no completion installed as $file"
    exit 1
  fi
  complete -r tabulon tabulon-util 2>/dev/null
  # shellcheck source=/dev/null
  source "$file"
  complete -p tabulon tabulon-util > /dev/null || { echo "FAIL: $file completes not both"; exit 1; }
done

# The completions of the command line $1, sorted, on one line.
completions() {
  local line=$1 fn
  read -r -a COMP_WORDS <<< "$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  fn=$(complete -p "${COMP_WORDS[0]}" | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
  if [ -z "$fn" ]; then
    echo "(no completion function)"
    return
  fi
  COMPREPLY=()
  "$fn" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

passed=0
failed=0
while IFS='|' read -r line expected; do
  [ -n "$line" ] || continue
  got=$(completions "$line")
  if [ "$got" = "$expected" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: '$line': expected '$expected', got '$got'"
  fi
done <<'CASES'
tabulon-util |check dump expand import-hunspell install-dict lint munch pipe suggest
tabulon-util ex|expand
tabulon-util -|--help --version
tabulon-util dump --|--encoding --header --help --json --rules --stats --words
tabulon-util dump |b.hash sub
tabulon-util check |b.hash sub
tabulon-util check --t|--type
tabulon-util check b.hash -|--encoding --file --help --json --suggest --type -f -n
tabulon-util suggest |b.hash sub
tabulon-util suggest -n 3 |b.hash sub
tabulon-util suggest b.hash -|--help --json --type -n
tabulon-util pipe -p |a.aff b.hash c.dic d.med sub
tabulon-util pipe -p c.dic |b.hash sub
tabulon-util check --type latin |b.hash sub
tabulon-util check --encoding |
tabulon-util check --encoding latin2 |b.hash sub
tabulon-util pipe --encoding latin2 |b.hash sub
tabulon-util check b.hash -f |a.aff b.hash c.dic d.med sub
tabulon-util check b.hash word |
tabulon-util expand |a.aff b.hash sub
tabulon-util expand --derivation a.aff |a.aff b.hash c.dic d.med sub
tabulon-util expand --encoding UTF-8 a.aff |a.aff b.hash c.dic d.med sub
tabulon-util munch |a.aff sub
tabulon-util lint --disable flag-never|flag-never-applies
tabulon-util lint --disable flag-never-applies |a.aff sub
tabulon-util lint a.aff |a.aff b.hash c.dic d.med sub
tabulon-util import-hunspell |a.aff sub
tabulon-util import-hunspell a.aff |c.dic sub
tabulon-util import-hunspell a.aff c.dic |sub
tabulon-util install-dict |b.hash sub
tabulon-util install-dict --folder |sub
tabulon-util install-dict --tag en_US |b.hash sub
tabulon-util install-dict b.hash |
tabulon |a.aff b.hash c.dic d.med sub
tabulon -|--help --version -c -s
tabulon -s d.med |a.aff sub
tabulon d.med a.aff |b.hash sub
tabulon d.med a.aff b.hash |
tabulon d.med -|
tabulon -c |
tabulon -s -c 500 |a.aff sub
tabulon -c 500 a.aff |
CASES

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]

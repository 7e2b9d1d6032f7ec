#!/usr/bin/env bash
# Enchant's tabulon provider through the real Enchant: tests/enchant/provider.sh
#   MODULE TABULON TABULON_UTIL SOURCEDIR ENCHANT_MODULE_DIR
#
# The machine stays as it is: the module is copied into a temporary folder, which
# a private mount namespace binds over Enchant's module folder (so the tabulon
# provider is Enchant's only one), and the dictionaries live in a temporary
# XDG_DATA_HOME. Without root (or without unshare) the test is skipped: status 77.
set -euo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND (status $?)"' ERR

module=$1 tabulon=$2 util=$3 source=$4 moduledir=$5

skip() {
  echo "SKIP: $1"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "binding a module folder over Enchant's needs root (a private mount namespace)"
command -v unshare > /dev/null || skip "no unshare"
for p in enchant-2 enchant-lsmod-2; do
  command -v "$p" > /dev/null || skip "no $p"
done
# Debian's python3-enchant belongs to the system's Python, which another Python
# first in PATH may hide.
python=""
for p in python3 /usr/bin/python3; do
  if "$p" -c 'import enchant' 2> /dev/null; then
    python=$p
    break
  fi
done
[ -n "$python" ] || skip "no PyEnchant (python3-enchant)"
[ -d "$moduledir" ] || skip "no Enchant module folder $moduledir"
unshare -m true 2> /dev/null || skip "unshare -m is not allowed here"

t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
mkdir -p "$t/modules" "$t/data" "$t/sys/tabulon" "$t/config" "$t/home"
cp "$module" "$t/modules/"
export XDG_DATA_HOME=$t/data XDG_DATA_DIRS=$t/sys ENCHANT_CONFIG_DIR=$t/config HOME=$t/home

"$tabulon" -s "$source/examples/english.med" "$source/examples/english.aff" "$t/en_TB.hash"
"$util" install-dict "$t/en_TB.hash" > /dev/null
# In the system folder: a dictionary of its own tag, one of the same tag as the
# user's that the user's must hide, and a damaged one.
printf 'walk/DS\n' > "$t/small.med"
"$tabulon" -s "$t/small.med" "$source/examples/english.aff" "$t/small.hash"
cp "$t/small.hash" "$t/sys/tabulon/de_TB.hash"
cp "$t/small.hash" "$t/sys/tabulon/en_TB.hash"
head -c 3000 "$t/en_TB.hash" > "$t/sys/tabulon/xx_TB.hash"
# An 8-bit dictionary that records its code page, ISO-8859-2, as the import does:
# Enchant's UTF-8 words reach it converted.
printf 'defstringtype "ISO-8859-2" ".txt"\nwordchars [a-z] [A-Z]\nwordchars \277 \257\nwordchars \363 \323\nwordchars \263 \243\nwordchars \346 \306\nsuffixes\nflag *S:\n    > S\n' > "$t/pl.aff"
printf 'za\277\363\263\346/S\n' > "$t/pl.med"
"$tabulon" -s "$t/pl.med" "$t/pl.aff" "$t/pl_TB.hash"
"$util" install-dict "$t/pl_TB.hash" > /dev/null

# Words of more than one letter: Enchant's program hands no one-letter word to a provider.
cat > "$t/text.txt" << 'TEXT'
The cities walked quietly; the cat sat on the mat.
Citys and Pariss are wrongg, café isn't, CAFÉS are fine.
unhappy reenter disagreed impossible illegal xyzzy
TEXT

"$util" check "$t/en_TB.hash" -f "$t/text.txt" > "$t/util.out" || true
sed 's/^[^:]*:[0-9]*:[0-9]*: //' "$t/util.out" > "$t/expected.l"
[ -s "$t/expected.l" ] || { echo "FAIL: tabulon-util check found nothing to compare"; exit 1; }
# The ispell answers: "# WORD OFFSET" for what check refuses, the offset counted
# in characters from 0 (check's columns count bytes from 1), "*" for the rest; a
# blank line ends each line of text.
: > "$t/expected.misses"
while IFS=: read -r _ line column word; do
  text=$(sed -n "${line}p" "$t/text.txt")
  before=$(LC_ALL=C && printf %s "${text:0:column-1}" | LC_ALL=C.UTF-8 wc -m)
  echo "$line $before ${word# }" >> "$t/expected.misses"
done < "$t/util.out"

inside() {
  set -euo pipefail
  mount --bind "$t/modules" "$moduledir"
  enchant-lsmod-2 -list-dicts > "$t/lsmod.out"
  enchant-2 -d en_TB -l < "$t/text.txt" > "$t/enchant.l"
  enchant-2 -d en_TB -a < "$t/text.txt" > "$t/enchant.a"
  echo "Zażółć zażółćs ZAŻÓŁĆ zażółcs zażółćñ" | enchant-2 -d pl_TB -l > "$t/enchant.pl"
  "$python" "$source/tests/enchant/pyenchant_check.py" en_TB de_TB xx_TB > "$t/python.out" 2>&1 || echo $? > "$t/python.status"
}
export -f inside
export t moduledir source python
unshare -m bash -c inside

failed=0
fail() {
  echo "FAIL: $1"
  failed=1
}
for tag in en_TB de_TB; do
  grep -qxF "$tag (tabulon)" "$t/lsmod.out" || fail "enchant-lsmod-2 -list-dicts does not list $tag (tabulon): $(cat "$t/lsmod.out")"
done
if ! cmp -s "$t/expected.l" "$t/enchant.l"; then
  fail "enchant-2 -l differs from tabulon-util check (expected, then got):"
  diff "$t/expected.l" "$t/enchant.l" || true
fi
# The -a answers: the misses with their offsets ("#" without suggestions, "&" with),
# line by line, and a "*" for each other word.
awk 'NR == 1 {next} /^$/ {line++; next} /^#/ {print line + 1, $3, $2}
  /^&/ {off = $4; sub(":", "", off); print line + 1, off, $2} /^\*/ {stars++} END {print "stars", stars + 0}' \
  "$t/enchant.a" > "$t/got.misses"
words=$(tr -s ' ;,.' '\n' < "$t/text.txt" | grep -c .)
misses=$(wc -l < "$t/expected.misses")
echo "stars $((words - misses))" >> "$t/expected.misses"
if ! cmp -s "$t/expected.misses" "$t/got.misses"; then
  fail "enchant-2 -a differs from tabulon-util check (expected, then got):"
  diff "$t/expected.misses" "$t/got.misses" || true
fi
head -1 "$t/enchant.a" | grep -q Enchant || fail "enchant-2 -a gave no version line"
printf 'zażółcs\nzażółćñ\n' > "$t/expected.pl"
cmp -s "$t/expected.pl" "$t/enchant.pl" || fail "enchant-2 -d pl_TB -l (ISO-8859-2): $(cat "$t/enchant.pl")"
if [ -f "$t/python.status" ]; then
  fail "PyEnchant:"
  cat "$t/python.out"
fi
[ $failed -eq 0 ] && echo "ok: enchant-lsmod-2, enchant-2 -l and -a, an 8-bit dictionary, PyEnchant"
exit $failed

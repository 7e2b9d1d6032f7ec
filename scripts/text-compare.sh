#!/usr/bin/env bash
# Checks the same running text with `tabulon-util check` and `hunspell -l`, per language:
# each installed Hunspell dictionary named (default: one per language of Debian's hunspell-*
# packages) is imported and built with tabulon, then both judge scripts/texts/LANG.txt, a
# paragraph of ordinary prose, LANG-compounds.txt where there is one (technical prose full of
# compound words), and, for en_US, the licence texts of /usr/share/common-licenses.
# Prints per language the distinct words each refuses, those only one of them refuses, and
# examples of both. tabulon reports a refused hyphenated word whole where Hunspell names the
# refused part, so such a word counts on both sides.
#
# Usage: scripts/text-compare.sh [BUILD] [LANG...]    (BUILD: the build directory, "build")
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
shift || true
langs=("$@")
[ ${#langs[@]} -gt 0 ] || langs=(cs_CZ de_DE en_US es_ES fr_FR it_IT pl_PL)
util=$build/src/tabulon-util
compiler=$build/src/tabulon
for tool in "$util" "$compiler"; do
    [ -x "$tool" ] || { echo "text-compare: no $tool; build first" >&2; exit 2; }
done
command -v hunspell >/dev/null || { echo "text-compare: hunspell is not installed" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

printf '%-6s %7s %8s %9s %8s %8s  %s\n' LANG WORDS TABULON HUNSPELL "ONLY-TAB" "ONLY-HUN" "EXAMPLES (only tabulon / only Hunspell)"
for lang in "${langs[@]}"; do
    dic=/usr/share/hunspell/$lang
    if [ ! -f "$dic.aff" ]; then
        echo "$lang: not installed" >&2
        continue
    fi
    texts=("$here/texts/$lang.txt")
    [ ! -f "$here/texts/$lang-compounds.txt" ] || texts+=("$here/texts/$lang-compounds.txt")
    [ "$lang" != en_US ] || texts+=(/usr/share/common-licenses/{Apache-2.0,Artistic,BSD,GPL-2,GPL-3,LGPL-2.1,LGPL-3,MPL-2.0})
    out=$work/$lang
    if ! "$util" import-hunspell "$dic.aff" "$dic.dic" "$out" >"$work/$lang.report" 2>&1 ||
        ! "$compiler" -s "$out/$lang.dict" "$out/$lang.aff" "$out/$lang.hash" >/dev/null 2>&1; then
        echo "$lang: the import or the build failed" >&2
        continue
    fi
    : >"$work/tab" && : >"$work/hun" && : >"$work/all"
    for t in "${texts[@]}"; do
        "$util" check "$out/$lang.hash" -f "$t" | sed 's/^[^:]*:[0-9]*:[0-9]*: //' >>"$work/tab" || true
        hunspell -i UTF-8 -d "$dic" -l <"$t" >>"$work/hun"
        tr -s '[:space:]' '\n' <"$t" >>"$work/all"
    done
    LC_ALL=C sort -u "$work/tab" -o "$work/tab"
    LC_ALL=C sort -u "$work/hun" -o "$work/hun"
    onlytab=$(LC_ALL=C comm -23 "$work/tab" "$work/hun")
    onlyhun=$(LC_ALL=C comm -13 "$work/tab" "$work/hun")
    count() { [ -z "$1" ] && echo 0 || printf '%s\n' "$1" | wc -l; }
    examples=$(printf '%s\n' "$onlytab" | head -6 | paste -sd' ')" / "$(printf '%s\n' "$onlyhun" | head -6 | paste -sd' ')
    printf '%-6s %7d %8d %9d %8d %8d  %s\n' "$lang" "$(grep -c . "$work/all")" "$(grep -c . "$work/tab" || true)" \
        "$(grep -c . "$work/hun" || true)" "$(count "$onlytab")" "$(count "$onlyhun")" "$examples"
done

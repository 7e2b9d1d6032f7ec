#!/usr/bin/env bash
# Benchmark of tabulon-util beside its peers, in one run on one machine:
#   - check of text against `aspell list` and `hunspell -l`, each with a dictionary
#     of the same words (the forms that expand gives for the compiled dictionary);
#   - a lookup of a word that is not there (text of missing words, less the cost
#     of the same text with nothing to look up, per word);
#   - expand of a dictionary of LINES lines (350,000 by default).
# Figures are medians of RUNS runs (3 by default) and ratios to the peers. The text
# draws its words from the forms by Zipf's law with exponent 1.2, about the shape
# of ordinary English text (a few thousand words make up most of it).
#   bench/util-bench.sh [--lines N] [--words N] [--runs N] [--dir DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
lines=350000
words=2000000
runs=3
dir=build-utilbench/data
while [ $# -gt 0 ]; do
  case "$1" in
    --lines) lines=$2; shift 2 ;;
    --words) words=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    *) echo "usage: bench/util-bench.sh [--lines N] [--words N] [--runs N] [--dir DIR]" >&2; exit 2 ;;
  esac
done

bash scripts/deps.sh aspell aspell-en hunspell python3
cmake -S . -B build-utilbench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-utilbench -j "$(nproc)" --target tabulon tabulon-util >/dev/null
tabulon=$PWD/build-utilbench/src/tabulon
util=$PWD/build-utilbench/src/tabulon-util
mkdir -p "$dir"
cp examples/english.aff "$dir/bench.aff"
cd "$dir"

# A dictionary of made-up roots for the example's affix file: mostly lower case,
# some capitalized, in capitals or mixed case, with the example's flags. Then the
# text: words drawn from the forms by Zipf's law, 3% of them misspelled.
python3 - "$lines" <<'EOF'
import random, sys
lines = int(sys.argv[1])
rng = random.Random(2024)
onsets = ["b","c","d","f","g","h","j","k","l","m","n","p","r","s","t","v","w","st","tr","pl","gr","ch","sh","th","br","cl"]
vowels = ["a","e","i","o","u","ai","ea","ou","io","y"]
codas = ["","n","r","s","t","l","m","nd","st","ck","ng","rt","x"]
suffixflags = "SDGJRZTHLPNXVBM"
prefixflags = "ACEIU"
seen = set()
out = []
while len(out) < lines:
    w = "".join(rng.choice(onsets) + rng.choice(vowels) + rng.choice(codas) for _ in range(rng.choice([1, 2, 2, 3])))
    r = rng.random()
    if r < 0.10:
        w = w.capitalize()
    elif r < 0.13:
        w = w.upper()
    elif r < 0.15 and len(w) > 3:
        w = w[:2] + w[2].upper() + w[3:]
    if w in seen:
        continue
    seen.add(w)
    flags = "".join(f for f in suffixflags if rng.random() < 0.18)
    flags += "".join(f for f in prefixflags if rng.random() < 0.06)
    out.append(w + ("/" + flags if flags else ""))
out.sort(key=lambda s: (s.split("/")[0].upper(), s))
with open("bench.med", "w") as f:
    f.write("\n".join(out) + "\n")
EOF
"$tabulon" -s bench.med bench.aff bench.hash
"$util" expand bench.hash | sort -u > forms.txt
python3 - "$words" <<'EOF'
import random, sys
words = int(sys.argv[1])
rng = random.Random(7)
forms = [w.rstrip("\n") for w in open("forms.txt")]
rng.shuffle(forms)
weights = [1.0 / (i + 1) ** 1.2 for i in range(len(forms))]
picked = rng.choices(forms, weights=weights, k=words)
letters = "abcdefghijklmnopqrstuvwxyz"
with open("text.txt", "w") as f:
    line = []
    for i, w in enumerate(picked):
        if rng.random() < 0.03:
            k = rng.randrange(len(w))
            w = w[:k] + rng.choice(letters) + w[k + 1:]
        line.append(w)
        if len(line) == 12:
            f.write(" ".join(line[:6]) + ", " + " ".join(line[6:]) + ".\n")
            line = []
    if line:
        f.write(" ".join(line) + "\n")
# Words that are not there: near misses that no form spells.
known = set(forms)
missing = []
while len(missing) < 200000:
    w = rng.choice(forms)
    k = rng.randrange(len(w))
    v = w[:k] + rng.choice(letters) + w[k:]
    if v not in known:
        missing.append(v)
with open("missing.txt", "w") as f:
    for i in range(0, len(missing), 10):
        f.write(" ".join(missing[i:i + 10]) + "\n")
# The same text with nothing to look up: separators where the words were.
with open("nothing.txt", "w") as f:
    for i in range(0, len(missing), 10):
        f.write(" ".join("." * len(w) for w in missing[i:i + 10]) + "\n")
EOF

# The peers' dictionaries of the same words.
aspell --lang=en --encoding=utf-8 create master ./bench.rws < forms.txt
{ wc -l < forms.txt; cat forms.txt; } > hunbench.dic
printf 'SET UTF-8\nWORDCHARS '"'"'\n' > hunbench.aff

# Median wall time in seconds of RUNS runs of a command.
median() {
  local times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$@" > /dev/null
    end=$(date +%s%N)
    times+=("$(( end - start ))")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.4f\n", t[int((NR + 1) / 2)] / 1e9 }'
}

quiet() { "$@" 2>/dev/null || [ $? -eq 1 ]; }  # status 1: words not accepted

nwords=$(wc -w < text.txt)
t_util=$(median quiet "$util" check bench.hash -f text.txt)
t_aspell=$(median sh -c 'aspell --master=./bench.rws --lang=en --encoding=utf-8 list < text.txt')
t_hunspell=$(median sh -c 'hunspell -d ./hunbench -l < text.txt')
t_missing=$(median quiet "$util" check bench.hash -f missing.txt)
t_nothing=$(median quiet "$util" check bench.hash -f nothing.txt)
t_expand=$(median "$util" expand bench.aff bench.med)
t_expandhash=$(median "$util" expand bench.hash)

flagged_util=$( { "$util" check bench.hash -f text.txt || true; } | wc -l)
flagged_aspell=$(aspell --master=./bench.rws --lang=en --encoding=utf-8 list < text.txt | wc -l)
flagged_hunspell=$(hunspell -d ./hunbench -l < text.txt | wc -l)

awk -v n="$nwords" -v tu="$t_util" -v ta="$t_aspell" -v th="$t_hunspell" -v tm="$t_missing" -v tn="$t_nothing" \
    -v te="$t_expand" -v teh="$t_expandhash" -v lines="$lines" -v fu="$flagged_util" -v fa="$flagged_aspell" \
    -v fh="$flagged_hunspell" 'BEGIN {
  printf "check of text, %d words (medians of the runs):\n", n
  printf "  tabulon-util check  %7.3f s  %6.2f M words/s  %d words flagged\n", tu, n / tu / 1e6, fu
  printf "  aspell list         %7.3f s  %6.2f M words/s  %d words flagged\n", ta, n / ta / 1e6, fa
  printf "  hunspell -l         %7.3f s  %6.2f M words/s  %d words flagged\n", th, n / th / 1e6, fh
  printf "  tabulon-util is %.2fx aspell (goal 1.5x), %.1fx hunspell\n", ta / tu, th / tu
  printf "lookup of a missing word: %.3f us (200000 near misses, less the same text without words)\n", (tm - tn) / 200000 * 1e6
  printf "expand of %d dictionary lines: %.3f s from the affix file and dictionary, %.3f s from the hash file (goal < 1 s)\n", lines, te, teh
}'

#!/usr/bin/env bash
# Benchmark of suggestions beside the peers, in one run on one machine: seeded
# misspellings of dictionary words (one and two random edits, keyboard slips,
# doubled and undoubled letters, swapped vowels), sent to `tabulon-util pipe`,
# `aspell -a` and `hunspell -a` alike, on English (en_US) and German (de_DE,
# whose umlauts and sharp s become string characters through import-hunspell).
# Per checker and language: how often the intended word is the first
# suggestion, how often it is among the first five, and milliseconds per word
# (the run's time less that of a run with one word, so loading is left out;
# each the shortest of RUNS runs, 3 by default, as other work on the machine
# only ever adds time).
#   bench/suggest-bench.sh [--words N] [--seed N] [--runs N] [--build DIR] [--dir DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
words=1000
seed=2027
runs=3
build=build-suggestbench
dir=build-suggestbench/data
while [ $# -gt 0 ]; do
  case "$1" in
    --words) words=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    *) echo "usage: bench/suggest-bench.sh [--words N] [--seed N] [--runs N] [--build DIR] [--dir DIR]" >&2; exit 2 ;;
  esac
done

bash scripts/deps.sh aspell aspell-en aspell-de hunspell hunspell-en-us hunspell-de-de python3
if [ ! -x "$build/src/tabulon-util" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" -j 6 --target tabulon tabulon-util >/dev/null
fi
tabulon=$(realpath "$build/src/tabulon")
util=$(realpath "$build/src/tabulon-util")
mkdir -p "$dir"
dir=$(realpath "$dir")

for lang in en_US de_DE; do
  [ -f /usr/share/hunspell/$lang.dic ] || { echo "$lang: no hunspell dictionary, skipped" >&2; continue; }
  if [ ! -f "$dir/$lang.hash" ]; then
    "$util" import-hunspell /usr/share/hunspell/$lang.aff /usr/share/hunspell/$lang.dic "$dir/$lang" > "$dir/$lang.report"
    "$tabulon" -s "$dir/$lang/$lang.dict" "$dir/$lang/$lang.aff" "$dir/$lang.hash"
  fi
done

python3 - "$dir" "$util" "$words" "$seed" "$runs" <<'EOF'
import os, random, subprocess, sys, time
dir, util, count, seed, runs = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
env = dict(os.environ, LC_ALL="C.UTF-8", HOME=dir)  # the peers' personal files stay here

rows = ["qwertyuiop", "asdfghjkl", "zxcvbnm"]
near = {}
for r, row in enumerate(rows):
    for i, c in enumerate(row):
        n = set()
        if i > 0: n.add(row[i - 1])
        if i + 1 < len(row): n.add(row[i + 1])
        for rr, dd in ((r - 1, (0, 1)), (r + 1, (-1, 0))):
            if 0 <= rr < 3:
                for d in dd:
                    if 0 <= i + d < len(rows[rr]): n.add(rows[rr][i + d])
        near[c] = sorted(n)
vowels = "aeiou"

def edit(rng, w, letters):
    i = rng.randrange(len(w))
    kind = rng.choice(["delete", "insert", "replace", "swap", "double", "undouble", "vowel", "neighbour"])
    if kind == "delete" and len(w) > 3:
        return w[:i] + w[i + 1:]
    if kind == "insert":
        return w[:i] + rng.choice(letters) + w[i:]
    if kind == "replace":
        return w[:i] + rng.choice(letters) + w[i + 1:]
    if kind == "swap" and i + 1 < len(w):
        return w[:i] + w[i + 1] + w[i] + w[i + 2:]
    if kind == "double":
        return w[:i] + w[i] + w[i:]
    if kind == "undouble":
        d = [k for k in range(len(w) - 1) if w[k] == w[k + 1]]
        if d:
            k = rng.choice(d)
            return w[:k] + w[k + 1:]
    if kind == "vowel":
        v = [k for k in range(len(w)) if w[k] in vowels]
        if v:
            k = rng.choice(v)
            return w[:k] + rng.choice([x for x in vowels if x != w[k]]) + w[k + 1:]
    if kind == "neighbour" and w[i] in near:
        return w[:i] + rng.choice(near[w[i]]) + w[i + 1:]
    return w[:i] + rng.choice(letters) + w[i + 1:]

def answers(cmd, words):
    """The suggestions of each word through the -a protocol, and the seconds taken."""
    text = "".join("^" + w + "\n" for w in words)
    start = time.perf_counter()
    out = subprocess.run(cmd, input=text.encode(), capture_output=True, env=env).stdout.decode("utf-8", "replace")
    secs = time.perf_counter() - start
    res, cur = [], []
    for line in out.split("\n")[1:]:
        if line == "":
            res.append(cur)
            cur = []
        elif line.startswith("&"):
            cur = [s.strip() for s in line.split(":", 1)[1].split(",")]
        elif line.startswith("*") or line.startswith("+") or line.startswith("-"):
            cur = None
    return res[:len(words)], secs

def accepted(cmd, words):
    out = subprocess.run(cmd, input=("\n".join(words) + "\n").encode(), capture_output=True, env=env).stdout.decode("utf-8", "replace")
    return set(out.split("\n"))

print(f"{count} seeded misspellings per language (seed {seed}); one edit in 70%, two in 30%")
print(f"{'language':8} {'checker':10} {'first':>7} {'top 5':>7} {'ms/word':>8}")
for lang in ["en_US", "de_DE"]:
    hashfile = f"{dir}/{lang}.hash"
    if not os.path.exists(hashfile):
        continue
    checkers = {"tabulon": [util, "pipe", hashfile],
                "hunspell": ["hunspell", "-d", lang, "-a", "-i", "UTF-8"],
                "aspell": ["aspell", "-d", lang, "-a", "--encoding=utf-8"]}
    probe = subprocess.run(checkers["aspell"], input=b"x\n", capture_output=True, env=env)
    if probe.returncode != 0:
        del checkers["aspell"]
    rng = random.Random(seed)
    dic = open(f"/usr/share/hunspell/{lang}.dic", encoding="utf-8", errors="replace").read().split("\n")[1:]
    roots = sorted({l.split("/")[0].strip() for l in dic if l and l[0].isalpha()})
    roots = [w for w in roots if len(w) >= 4 and w.isalpha() and not w.isupper()]
    letters = sorted({c for w in roots for c in w.lower()})
    picked = rng.sample(roots, min(len(roots), count * 3))
    typos = []
    for w in picked:
        t = edit(rng, w, letters)
        if rng.random() < 0.3:
            t = edit(rng, t, letters)
        if t != w and t.lower() != w.lower():
            typos.append((w, t))
    # Only misspellings that no checker accepts, of words that every one accepts.
    bad = set()
    for name, cmd in checkers.items():
        ans, _ = answers(cmd, [w for w, _ in typos])
        bad |= {typos[i][0] for i, a in enumerate(ans) if a is not None}
        ans, _ = answers(cmd, [t for _, t in typos])
        bad |= {typos[i][0] for i, a in enumerate(ans) if a is None}
    typos = [(w, t) for w, t in typos if w not in bad][:count]
    for name, cmd in checkers.items():
        ans, secs = answers(cmd, [t for _, t in typos])
        for _ in range(runs - 1):
            secs = min(secs, answers(cmd, [t for _, t in typos])[1])
        base = min(answers(cmd, [typos[0][1]])[1] for _ in range(runs))
        first = sum(1 for (w, _), a in zip(typos, ans) if a and a[0] == w)
        top5 = sum(1 for (w, _), a in zip(typos, ans) if a and w in a[:5])
        n = len(typos)
        print(f"{lang:8} {name:10} {100 * first / n:6.1f}% {100 * top5 / n:6.1f}% {1000 * (secs - base) / n:8.3f}")
EOF

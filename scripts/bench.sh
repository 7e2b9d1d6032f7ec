#!/usr/bin/env bash
# Builds an optimized tabulon and the floor program, makes the real word lists from
# the installed spelling dictionaries of Hunspell and Aspell, and runs the
# benchmark: every set in build mode (current and stale count file) and combine
# mode, tabulon against the floor and against Aspell's `create master`, in one run.
#
#   bash scripts/bench.sh [--no-install] [--runs N] [--sets A,B] [--sizes A,B] [--big]
#                         [--caps N] [--collide N] [--digests FILE] [--dir DIR]
#
# Sets: en (Hunspell's en_US word list, flags mapped to the bench affix file's),
# en-large (en_US expanded by unmunch), de (de_DE expanded by unmunch), fr (Aspell's
# French word list), caps, synth (or synth-100k, synth-1M, ...), collide. --big adds
# ten million synthetic lines (several minutes more). The peers' packages are
# installed when missing unless --no-install is given; a set whose package is
# missing is skipped with a message. --digests FILE keeps the outputs' digests in
# FILE on the first run and compares later runs' outputs with them. Other options go
# to the runner.
set -euo pipefail
cd "$(dirname "$0")/.."

install=1
dir="${TMPDIR:-/tmp}/tabulon-bench"
sets=""
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --no-install) install=0; shift ;;
    --dir) dir="$2"; shift 2 ;;
    --sets) sets="$2"; args+=("$1" "$2"); shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done

# Whether the run takes the word list NAME.
wanted() {
  [ -z "$sets" ] && return 0
  case ",$sets," in *",$1,"* | *",lists,"*) return 0 ;; esac
  return 1
}

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

peers=(aspell aspell-en aspell-de aspell-fr hunspell-en-us hunspell-de-de hunspell-tools)
if [ "$install" = 1 ]; then
  missing=()
  for p in "${peers[@]}"; do installed "$p" || missing+=("$p"); done
  if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing the peers' packages: ${missing[*]}"
    # Another apt run may hold the lock for a while: wait for it rather than fail.
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq || true
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}" ||
      echo "Could not install every peer package; the sets that need a missing one are skipped."
  fi
fi

bash scripts/deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTABULON_BENCH=ON >/dev/null
cmake --build build-bench -j "$(nproc)" --target tabulon tabulon-bench tabulon-floor

# The real word lists, made afresh on every run from the installed packages; none
# of their data is kept in this repository.
mkdir -p "$dir/lists"
lists=()
hun=/usr/share/hunspell
skip() { echo "set $1: skipped, package $2 is not installed"; }
if wanted en; then
  if [ -f "$hun/en_US.dic" ]; then lists+=(--list "en=$hun/en_US.dic,en"); else skip en hunspell-en-us; fi
fi
if wanted en-large; then
  if [ ! -f "$hun/en_US.dic" ]; then skip en-large hunspell-en-us
  elif ! command -v unmunch >/dev/null; then skip en-large hunspell-tools
  else
    unmunch "$hun/en_US.dic" "$hun/en_US.aff" >"$dir/lists/en-large.txt" 2>/dev/null
    lists+=(--list "en-large=$dir/lists/en-large.txt,en")
  fi
fi
if wanted de; then
  if [ ! -f "$hun/de_DE.dic" ]; then skip de hunspell-de-de
  elif ! command -v unmunch >/dev/null; then skip de hunspell-tools
  else
    unmunch "$hun/de_DE.dic" "$hun/de_DE.aff" >"$dir/lists/de.txt" 2>/dev/null
    lists+=(--list "de=$dir/lists/de.txt,de")
  fi
fi
if wanted fr; then
  # Aspell's French list is already expanded; the forms with an elided article or
  # pronoun (l'..., qu'...) are left out, which leaves the words themselves.
  if command -v aspell >/dev/null && aspell -d fr dump master >"$dir/lists/fr-all.txt" 2>/dev/null; then
    grep -v "'" "$dir/lists/fr-all.txt" >"$dir/lists/fr.txt" || true
    rm -f "$dir/lists/fr-all.txt"
    lists+=(--list "fr=$dir/lists/fr.txt,fr")
  else
    skip fr aspell-fr
  fi
fi

./build-bench/bench/tabulon-bench ./build-bench/src/tabulon --floor ./build-bench/bench/tabulon-floor \
  --dir "$dir" ${lists[@]+"${lists[@]}"} ${args[@]+"${args[@]}"}

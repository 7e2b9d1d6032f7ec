#!/usr/bin/env bash
# Builds the libFuzzer targets (clang++, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for a bounded time: scripts/fuzz.sh [SECONDS] [TARGET...]
# (60 seconds each by default, every target by default). Seeds come from the case
# folders and the example data; inputs that crash are kept in fuzz/crashers/TARGET/.
# Each target's closing statistics are in build-fuzz/logs/TARGET.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(affix combine build both reader munch lint checktext import)

bash scripts/deps.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTABULON_FUZZ=ON \
  -DTABULON_WERROR=ON -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "${JOBS:-$(nproc)}"

seeds=build-fuzz/seeds
rm -rf "$seeds"
mkdir -p "$seeds"/{affix,combine,build,both,reader,munch,lint,checktext,import} build-fuzz/logs

# Every input file of the cases, and the example data.
inputs=()
while IFS= read -r -d '' f; do inputs+=("$f"); done \
  < <(find tests/cases/*/in examples -type f -print0 2>/dev/null)
n=0
for f in "${inputs[@]}"; do
  n=$((n + 1))
  cp "$f" "$seeds/affix/$n"
  case "$f" in
    *.aff) ;;
    *)
      cp "$f" "$seeds/build/$n"
      # Two bytes of table size (here 0x40 0x00: 65 slots) before the dictionary.
      { printf '\100\000'; cat "$f"; } > "$seeds/combine/$n"
      ;;
  esac
done
# Affix file and dictionary of the same folder, joined at the separator line.
for dir in tests/cases/*/in examples; do
  [ -d "$dir" ] || continue
  for aff in "$dir"/*.aff; do
    [ -f "$aff" ] || continue
    for dict in "$dir"/*; do
      case "$dict" in *.aff) continue ;; esac
      [ -f "$dict" ] || continue
      n=$((n + 1))
      { cat "$aff"; printf '\n%%%%dictionary%%%%\n'; cat "$dict"; } > "$seeds/both/$n"
      # munch and lint take the same two files.
      cp "$seeds/both/$n" "$seeds/munch/$n"
      cp "$seeds/both/$n" "$seeds/lint/$n"
    done
  done
done

# Texts to check: every dictionary and text of the cases and the example.
for f in "${inputs[@]}"; do
  case "$f" in *.aff) ;; *) n=$((n + 1)); cp "$f" "$seeds/checktext/$n" ;; esac
done

# Hash files built from the example and from each case folder whose inputs build
# (the reader's target mutates them), and a few bytes that are no hash file.
printf 'not a hash file' > "$seeds/reader/text"
printf '\001\226' > "$seeds/reader/magic"
tabulon=build-fuzz/src/tabulon
for dir in tests/cases/*/in examples; do
  [ -d "$dir" ] || continue
  for aff in "$dir"/*.aff; do
    [ -f "$aff" ] || continue
    for dict in "$dir"/*; do
      case "$dict" in *.aff|*.cnt|*.stat|*.hash) continue ;; esac
      [ -f "$dict" ] || continue
      n=$((n + 1))
      work=$(mktemp -d)
      cp "$dict" "$work/dict"
      if "$tabulon" -s "$work/dict" "$aff" "$work/out.hash" >/dev/null 2>&1; then
        cp "$work/out.hash" "$seeds/reader/$n.hash"
      fi
      rm -rf "$work"
    done
  done
done

# The installed Hunspell dictionaries, each cut to a beginning of its affix file
# and of its dictionary, joined at the separator line.
for aff in /usr/share/hunspell/*.aff; do
  [ -f "$aff" ] || continue
  dic=${aff%.aff}.dic
  [ -f "$dic" ] || continue
  name=$(basename "$aff" .aff)
  { head -c 40000 "$aff"; printf '\n%%%%dictionary%%%%\n'; head -n 300 "$dic"; } > "$seeds/import/$name"
done

pids=()
for t in "${targets[@]}"; do
  mkdir -p "fuzz/crashers/$t" "build-fuzz/corpus/$t"
  # Stdout and stderr of the program are closed (libFuzzer keeps its own copy of
  # stderr), so messages about hostile input do not flood the log.
  "build-fuzz/fuzz/${t}_fuzz" -max_total_time="$seconds" -close_fd_mask=3 -print_final_stats=1 \
    -max_len=65536 -timeout=20 -artifact_prefix="fuzz/crashers/$t/" \
    "build-fuzz/corpus/$t" "$seeds/$t" > "build-fuzz/logs/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "${targets[$i]}: found a crasher (see fuzz/crashers/${targets[$i]}/ and build-fuzz/logs/${targets[$i]}.log)"
    status=1
  fi
done
for t in "${targets[@]}"; do
  echo "== $t"
  grep -E '^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|peak_rss_mb|new_units_added)|^Done ' \
    "build-fuzz/logs/$t.log" || tail -5 "build-fuzz/logs/$t.log"
done
exit $status

# Sourced by the scripts that compare a base commit's tabulon with this working
# tree's. buildpair BASE WORK JOBS sets `old` (OLD_TABULON when given, else a
# Release build of BASE checked out in WORK/old-src) and `new` and `gendict` (a
# Release build of the working tree in WORK/new-build); `root` is the tree.
buildpair() {
  local base=$1 work=$2 jobs=$3
  if [[ -n ${OLD_TABULON:-} ]]; then
    old=$OLD_TABULON
    echo "== the old binary: $old"
  else
    echo "== building the old binary from $(git log -1 --format='%h %s' "$base")"
    git worktree add --detach "$work/old-src" "$base" >/dev/null 2>&1
    cmake -S "$work/old-src" -B "$work/old-build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$work/old-build" --target tabulon -j "$jobs" >/dev/null
    old=$work/old-build/src/tabulon
  fi
  echo "== building the new binary from the working tree"
  cmake -S "$root" -B "$work/new-build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTABULON_BENCH=OFF >/dev/null
  cmake --build "$work/new-build" --target tabulon gendict -j "$jobs" >/dev/null
  new=$work/new-build/src/tabulon
  gendict=$work/new-build/tests/gendict
}

#!/usr/bin/env bash
# The library as a user finds it after `cmake --install`: tests/lib/installed.sh CMAKE BUILDDIR
#
# Installs the build into a temporary prefix, then compiles the example program of
# tabulon(3) (which must be the installed check-words.c) with pkg-config, against
# the archive, and through find_package(tabulon), and runs each on the bundled
# English dictionary: its answers must be tabulon-util check's.
set -euo pipefail

cmake=$1
build=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

"$cmake" --install "$build" --prefix "$prefix" > "$scratch/install.log"
pc=$(find "$prefix" -name tabulon.pc -path '*/pkgconfig/*')
[ -n "$pc" ] || { echo "FAIL: no tabulon.pc installed"; exit 1; }
libdir=$(dirname "$(dirname "$pc")")
page=$prefix/share/man/man3/tabulon.3
example=$prefix/share/doc/tabulon/examples/check-words.c
for f in "$page" "$example" "$prefix/include/tabulon/tabulon.h" "$prefix/include/tabulon/tabulon.hpp" \
  "$libdir/libtabulon.a" "$libdir/cmake/tabulon/tabulonConfig.cmake"; do
  [ -f "$f" ] || { echo "FAIL: $f not installed"; exit 1; }
done
[ -L "$libdir/libtabulon.so.0" ] || { echo "FAIL: no libtabulon.so.0"; exit 1; }
[ "$(objdump -p "$libdir/libtabulon.so" | awk '$1 == "SONAME" {print $2}')" = libtabulon.so.0 ] ||
  { echo "FAIL: the soname is not libtabulon.so.0"; exit 1; }

# The page shows the installed program, unescaped as the reader sees it.
awk '/^\.\\" end program/ {p = 0} p {print} /^\.\\" program: check-words.c/ {p = 1}' "$page" |
  sed -e 's/^\\&//' -e 's/\\-/-/g' -e 's/\\e/\\/g' > "$scratch/fromman.c"
cmp -s "$scratch/fromman.c" "$example" || {
  echo "FAIL: the example of tabulon(3) is not check-words.c:"
  diff "$scratch/fromman.c" "$example" || true
  exit 1
}

source=$(cd "$(dirname "$0")/../.." && pwd)
cd "$scratch"
"$prefix/bin/tabulon" -s "$source/examples/english.med" "$source/examples/english.aff" english.hash
words=(city cities CITY walked unhappy cafés ciTy xyzzy)
# The program prints check's answer for each word, then its suggestions as
# tabulon-util suggest gives them.
{
  echo "english (UTF-8)"
  for w in "${words[@]}"; do
    "$prefix/bin/tabulon-util" check english.hash "$w" || true
    "$prefix/bin/tabulon-util" suggest english.hash "$w" |
      sed -n 's/^[^:]*: //; /^accepted$/d; /^no suggestions$/d; s/, /\n/g; p' | sed 's/^/  perhaps /'  || true
  done
} > expected

export PKG_CONFIG_PATH=$libdir/pkgconfig
# shellcheck disable=SC2046
cc -Wall -Wextra -Werror -o shared "$example" $(pkg-config --cflags --libs tabulon)
cc -Wall -Wextra -Werror -o static "$example" $(pkg-config --cflags tabulon) "$libdir/libtabulon.a" \
  $(pkg-config --static --libs-only-l tabulon | sed 's/-ltabulon//')
mkdir cmake-user
cat > cmake-user/CMakeLists.txt <<CMAKE
cmake_minimum_required(VERSION 3.16)
project(user LANGUAGES C)
find_package(tabulon 0 REQUIRED)
add_executable(fromcmake "$example")
target_link_libraries(fromcmake PRIVATE tabulon::tabulon)
CMAKE
"$cmake" -S cmake-user -B cmake-build -DCMAKE_PREFIX_PATH="$prefix" > cmake.log
"$cmake" --build cmake-build > cmake-build.log

failed=0
for program in ./shared ./static ./cmake-build/fromcmake; do
  status=0
  LD_LIBRARY_PATH=$libdir "$program" english.hash "${words[@]}" > got 2> err || status=$?
  if [ "$status" != 1 ] || ! cmp -s expected got || [ -s err ]; then
    echo "FAIL: $program (status $status)"
    diff expected got || true
    cat err
    failed=1
  else
    echo "ok: $program"
  fi
done
# A damaged file is refused with a message, not a crash.
head -c 3000 english.hash > cut.hash
status=0
LD_LIBRARY_PATH=$libdir ./shared cut.hash city > got 2> err || status=$?
if [ "$status" != 2 ] || ! grep -q '^cut.hash: ' err; then
  echo "FAIL: a truncated file gives status $status and: $(cat err)"
  failed=1
fi
exit $failed

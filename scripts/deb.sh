#!/usr/bin/env bash
# Builds the Debian package: scripts/deb.sh [BUILDDIR]  (default build-deb)
# Configures a release build with the prefix /usr (where Debian's Enchant looks for
# its providers), builds it and runs `cpack -G DEB`; prints the package's name.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
bash scripts/deps.sh dpkg-dev fakeroot
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF \
  -DTABULON_BENCH=OFF > /dev/null
cmake --build "$build" -j"${JOBS:-6}" > /dev/null
(cd "$build" && cpack -G DEB > cpack.log)
ls "$PWD/$build"/tabulon_*.deb

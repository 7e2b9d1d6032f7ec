#!/usr/bin/env bash
# Installs the Debian packages that building and testing tabulon needs, when missing.
# Uses sudo when not run as root.
set -euo pipefail

# libclang-rt-dev holds the sanitizer and libFuzzer runtimes (only a recommendation of clang).
# The Enchant provider is built when libenchant-2-dev is there; its tests run enchant-2 and PyEnchant.
packages=(g++ clang libclang-rt-dev cmake ninja-build libgtest-dev pkg-config libenchant-2-dev enchant-2 python3-enchant "$@")
missing=()
for p in "${packages[@]}"; do
  # No pipe into grep -q: it may leave before dpkg-query's last write, and under
  # pipefail the SIGPIPE would make an installed package look missing.
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"

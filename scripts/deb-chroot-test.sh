#!/usr/bin/env bash
# Installs the Debian package on a clean Debian system and uses it there:
#   scripts/deb-chroot-test.sh [PACKAGE.deb]   (default: build it with scripts/deb.sh)
#
# Needs root, debootstrap (apt-get install debootstrap) and the network to the
# Debian mirror ($MIRROR, default http://deb.debian.org/debian); takes minutes,
# which is why it is a script and no CTest test. Makes a minbase chroot of this
# machine's Debian release in a temporary folder, runs `apt-get install
# ./tabulon_*.deb` there, then compiles the bundled example program with
# pkg-config, compiles the bundled English example, checks words with
# tabulon-util and the example program, and checks a text through enchant-2 with
# the dictionary installed for every user. Everything happens in a private mount
# namespace, and the chroot is removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "deb-chroot-test.sh: needs root (debootstrap, chroot)" >&2; exit 2; }
command -v debootstrap > /dev/null || { echo "deb-chroot-test.sh: needs debootstrap" >&2; exit 2; }

deb=${1:-}
[ -n "$deb" ] || deb=$(bash scripts/deb.sh | tail -1)
deb=$(realpath "$deb")
. /etc/os-release
suite=${VERSION_CODENAME:?no release name in /etc/os-release}
mirror=${MIRROR:-http://deb.debian.org/debian}

root=$(mktemp -d /var/tmp/tabulon-chroot.XXXXXX)
trap 'rm -rf --one-file-system "$root"' EXIT
echo "debootstrap $suite into $root"
debootstrap --variant=minbase "$suite" "$root" "$mirror" > "$root.debootstrap.log" 2>&1 ||
  { tail -20 "$root.debootstrap.log"; exit 1; }
rm -f "$root.debootstrap.log"
cp "$deb" "$root/tmp/"
cp examples/english.aff examples/english.med "$root/tmp/"
cp /etc/resolv.conf "$root/etc/resolv.conf"

cat > "$root/tmp/inside.sh" << 'INSIDE'
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
apt-get update -qq
apt-get install -y -qq --no-install-recommends /tmp/tabulon_*.deb gcc libc6-dev pkg-config enchant-2 > /tmp/apt.log ||
  { tail -30 /tmp/apt.log; exit 1; }
cd /tmp
fail=0
check() {  # check WHAT EXPECTED GOT
  if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAIL: $1"; echo "  expected: $2"; echo "  got:      $3"; fail=1; fi
}
cc -Wall -Werror -o check-words /usr/share/doc/tabulon/examples/check-words.c $(pkg-config --cflags --libs tabulon)
tabulon -s english.med english.aff en_TB.hash
check "tabulon-util check" "cities: accepted, root city, suffix S (-Y,IES)" "$(tabulon-util check en_TB.hash cities)"
check "the example program" "$(printf 'en_TB (UTF-8)\ncities: accepted, root city, suffix S (-Y,IES)\ncitys: not found')" \
  "$(./check-words en_TB.hash cities citys || true)"
tabulon-util install-dict --folder /usr/share/tabulon en_TB.hash > /dev/null
check "enchant-lsmod-2 -list-dicts" "en_TB (tabulon)" "$(enchant-lsmod-2 -list-dicts | grep '^en_TB ')"
check "enchant-2 -l" "$(printf 'citys\nwrongg')" "$(echo 'The cities walked: citys, wrongg.' | enchant-2 -d en_TB -l)"
check "man page" "yes" "$(test -f /usr/share/man/man3/tabulon.3 && echo yes)"
exit $fail
INSIDE

unshare -m bash -c '
  set -e
  mount -t proc proc "$0/proc"
  mount --rbind /dev "$0/dev"
  chroot "$0" bash /tmp/inside.sh
' "$root"

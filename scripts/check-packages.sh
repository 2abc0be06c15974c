#!/usr/bin/env bash
# Builds the four Debian packages and checks them: lintian finds no error; unpacked into a scratch
# root, every file lies where it belongs, the Designer plugin loads from its installed path, a
# third party's project finds Lustrin with find_package, the unit passes systemd-analyze verify,
# the AppStream metadata and the desktop entry validate, and with the file capability an ordinary
# user hosts below port 1024. A check the machine cannot make says SKIPPED and why.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --packaging
src=$PWD
build=${PACKAGE_BUILD_DIR:-build-packages}
# Every tool's own output on failure, and one line per check passed.
ok() { echo "check-packages: ok: $*"; }
skipped() { echo "check-packages: SKIPPED: $*"; }
fail() { echo "check-packages: FAILED: $*" >&2; exit 1; }

cmake -S . -B "$build" -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)" >/dev/null
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log"; fail "cpack -G DEB"; }
packages=(tavelin tavelin-host liblustrin1 liblustrin-dev)
debs=()
for p in "${packages[@]}"; do
  deb=$(ls "$build/${p}"_*.deb)
  debs+=("$deb")
done
ok "built ${debs[*]##*/}"

lintian --fail-on error --suppress-tags initial-upload-closes-no-bugs "${debs[@]}" || fail "lintian reports errors"
ok "lintian: no errors"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
root=$scratch/root
for deb in "${debs[@]}"; do dpkg -x "$deb" "$root"; done
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
lib=usr/lib/$multiarch
expect() { # package path...
  local package=$1; shift
  local listing
  listing=$(dpkg-deb -c "$build/${package}"_*.deb | awk '{print $6}' | sed 's|^\./||')
  for path in "$@"; do
    grep -qx "$path" <<<"$listing" || fail "$package lacks /$path"
  done
}
expect tavelin usr/bin/tavelin usr/share/tavelin/readme.txt usr/share/applications/tavelin.desktop \
  usr/share/tavelin/translations/orbisk_zh_CN.qm usr/share/tavelin/translations/orbisk_en.qm \
  usr/share/icons/hicolor/scalable/apps/tavelin.svg usr/share/metainfo/org.example.orbisk.tavelin.metainfo.xml \
  usr/share/man/man1/tavelin.1.gz usr/share/doc/tavelin/copyright
expect tavelin-host usr/bin/tavelin-host usr/lib/systemd/system/tavelin-host.service etc/default/tavelin-host \
  usr/share/tavelin-host/translations/orbisk_zh_CN.qm usr/share/tavelin-host/translations/orbisk_en.qm \
  usr/share/man/man1/tavelin-host.1.gz usr/share/doc/tavelin-host/copyright
expect liblustrin1 "$lib/libLustrin.so.1" "$lib/libLustrin.so.1.0.0" usr/share/doc/liblustrin1/copyright
expect liblustrin-dev "$lib/libLustrin.so" usr/include/Lustrin/controls/xpcommandbutton.h \
  "$lib/cmake/Lustrin/LustrinConfig.cmake" "$lib/cmake/Lustrin/LustrinConfigVersion.cmake" \
  "$lib/cmake/Lustrin/LustrinTargets.cmake" "$lib/qt6/plugins/designer/liblustrin_designer.so"
# Nothing lies outside the folders a package may fill, and only tavelin-host's settings under /etc.
stray=$(cd "$root" && find . -type f | sed 's|^\./||' | grep -Ev '^(usr/(bin|include|lib|share)/|etc/default/tavelin-host$)' || true)
[ -z "$stray" ] || fail "files outside the expected folders: $stray"
grep -q '^Recommends:.*fonts-noto-cjk' <(dpkg-deb -f "$build"/tavelin_*.deb) || fail "tavelin does not recommend fonts-noto-cjk"
dpkg-deb -f "$build"/tavelin_*.deb Depends | grep -q 'liblustrin1' || fail "tavelin does not depend on liblustrin1"
dpkg-deb -f "$build"/tavelin_*.deb Depends | grep -q 'libqt6widgets6' || fail "tavelin's dependencies do not come from its libraries"
ok "every file where it belongs; dependencies from the linked libraries"

# A third party's project: find_package(Lustrin), Lustrin::Lustrin, and the plugin through Qt's loader.
cmake -S packaging/consumer -B "$scratch/consumer" -DCMAKE_PREFIX_PATH="$root/usr" >/dev/null
cmake --build "$scratch/consumer" >/dev/null
mkdir -m 700 "$scratch/runtime"
LD_LIBRARY_PATH=$root/$lib QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$scratch/runtime \
  "$scratch/consumer/lustrin-consumer" "$root/$lib/qt6/plugins/designer/liblustrin_designer.so" >"$scratch/plugin.txt" \
  || { cat "$scratch/plugin.txt"; fail "the installed library or Designer plugin does not work"; }
ok "find_package(Lustrin) configures a consumer; the plugin loads from /$lib/qt6/plugins/designer ($(wc -l <"$scratch/plugin.txt") controls)"

# The unit, with its program taken from the scratch root and its manual page from there too.
unit=$scratch/unit/tavelin-host.service
mkdir -p "$(dirname "$unit")"
sed "s|=/usr/bin/tavelin-host|=$root/usr/bin/tavelin-host|" "$root/usr/lib/systemd/system/tavelin-host.service" >"$unit"
MANPATH=$root/usr/share/man systemd-analyze verify "$unit" || fail "systemd-analyze verify"
ok "systemd-analyze verify; $(systemd-analyze security --offline=yes "$unit" 2>/dev/null | grep -o 'Overall exposure level.*' || true)"

appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.orbisk.tavelin.metainfo.xml" >/dev/null \
  || fail "appstreamcli validate"
desktop-file-validate "$root/usr/share/applications/tavelin.desktop" || fail "desktop-file-validate"
ok "appstreamcli validate; desktop-file-validate"

# What postinst does, done on the scratch copies: with the capability an ordinary user hosts below
# port 1024, and the host ends with status 0 on SIGTERM.
host=$root/usr/bin/tavelin-host
if [ "$(id -u)" -ne 0 ]; then
  skipped "the capability check: setting a file capability needs administrator rights"
elif ! setcap cap_net_bind_service=+ep "$host" 2>/dev/null; then
  skipped "the capability check: the file system of $scratch keeps no extended attributes"
elif [ "$(cat /proc/sys/net/ipv4/ip_unprivileged_port_start)" -lt 1024 ]; then
  skipped "the capability check: this machine lets every user bind ports from $(cat /proc/sys/net/ipv4/ip_unprivileged_port_start) up"
else
  port=$((600 + RANDOM % 400))
  LC_ALL=C.UTF-8 setpriv --reuid=nobody --regid=nogroup --clear-groups --inh-caps=-all \
    "$host" --port "$port" --name Checker >"$scratch/host.txt" 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    grep -q 'listening on port' "$scratch/host.txt" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  grep -q "listening on port $port" "$scratch/host.txt" \
    || { kill "$pid" 2>/dev/null || true; cat "$scratch/host.txt"; fail "an ordinary user cannot host on port $port"; }
  kill -TERM "$pid"
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "tavelin-host ended with status $status on SIGTERM"
  ok "user nobody hosts on port $port with the capability; SIGTERM ends the host with status 0"
fi
if [ -d /run/systemd/system ]; then
  ok "systemd runs here; start the service with: systemctl start tavelin-host"
else
  skipped "starting tavelin-host.service: systemd does not run this machine"
fi
echo "check-packages: all checks passed"

#!/usr/bin/env bash
# Installs the Debian packages needed to build, test and run Orbisk; skips what is already there.
set -eu
packages=(
  cmake make g++ pkg-config libavahi-client-dev libicu-dev libssl-dev
  qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libqt6opengl6-dev libgl-dev
  fonts-noto-cjk fonts-arphic-ukai fonts-arphic-uming
  abigail-tools at-spi2-core python3-pyatspi dbus xvfb xauth
  qt6-translations-l10n
)
for extra in "$@"; do
  case "$extra" in
    # The fuzz harness: clang with libFuzzer and the sanitizer runtimes.
    --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    # The fault checks: network namespaces and a virtual cable.
    --faults) packages+=(iproute2) ;;
    # The discovery check: Avahi daemons on system buses of their own in network namespaces.
    --discovery) packages+=(avahi-daemon avahi-utils dbus iproute2) ;;
    # The package check: CPack's helpers, lintian and the validators of unit, metadata and menu entry.
    --packaging) packages+=(dpkg-dev file binutils lintian systemd appstream desktop-file-utils libcap2-bin util-linux) ;;
    # The screenshots of docs/newuser: an X server without a screen, a window manager for the
    # titles, xprop to read hints, xwd and ImageMagick to grab and convert.
    --desktop) packages+=(xvfb xauth x11-utils x11-apps imagemagick openbox) ;;
    *) packages+=("$extra") ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

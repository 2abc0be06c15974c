#!/usr/bin/env bash
# Remakes the pictures of docs/newuser: each scene of newuser-shots under its own Xvfb with a
# window manager, in Chinese (LANG=zh_CN.UTF-8; scene 14 in English too), with a fresh home and configuration folder.
# Usage: docs/newuser/grab.sh [BUILD_DIR]   (the build folder must have built newuser-shots)
set -eu
cd "$(dirname "$0")/../.."
./scripts/install-deps.sh --desktop
build=${1:-${BUILD_DIR:-build}}
shots="$PWD/$build/tests/window/newuser-shots"
out="$PWD/docs/newuser"
scene() { # number file [environment...]
  local number=$1 file=$2
  shift 2
  local home
  home=$(mktemp -d)
  mkdir -p "$home/Documents" "$home/.config"
  env HOME="$home" XDG_CONFIG_HOME="$home/.config" LANG=zh_CN.UTF-8 "$@" \
    xvfb-run -a -s "-screen 0 ${SHOT_SCREEN:-1370x560}x24" sh -c 'openbox >/dev/null 2>&1 & sleep 1; exec "$0" "$1" "$2"' \
    "$shots" "$number" "$out/$file"
  rm -rf "$home"
}
scene 1 p01-record-kept.png
scene 2 p02-clear-question.png
scene 3 p03-unread-count.png
scene 4 p04-private-to-nobody.png
scene 5 p05-failed-connect.png
scene 6 p06-f1-help.png
scene 7 p07-close-cancel.png
scene 8 p08-save-dialog.png
scene 9 p09-remembered.png
scene 10 p10-meetings-popup.png
SHOT_SCREEN=1300x780 scene 12 p12-scale-1.5.png QT_SCALE_FACTOR=1.5
# Lustrin's gallery at 1.5: the caption buttons keep every edge wherever the layout puts them,
# between device pixels included.
QT_SCALE_FACTOR=1.5 xvfb-run -a "$PWD/$build/controls/lustrin-gallery" --grab "$out/p14-caption-buttons-1.5.png"
scene 21 p21-kick-question.png
scene 22 p22-refused-told-why.png
scene 23 p23-given-name.png
SHOT_SCREEN=1300x700 scene 24 p24-file-save.png
scene 25 p25-unban-names-whom.png
scene 14 p15-english.png LANG=en_US.UTF-8
scene 14 p16-chinese.png

# The two points without a window, as terminal text: what run.sh builds, and cpack in a build
# folder configured for /usr/local.
text() { # file, text on standard input
  convert -background white -fill black -font DejaVu-Sans-Mono -pointsize 14 label:"$(cat)" "$out/$1"
}
{
  echo '$ grep -n "cmake --build" scripts/run.sh'
  grep -n "cmake --build" scripts/run.sh
  echo
  echo "Built by run.sh on a fresh tree: tavelin and what it links, nothing else"
  echo "(48 s at 6 jobs on a shared 15-core machine; the whole tree 127 s)."
} | text p11-run-builds-tavelin.png
{
  echo "\$ (cd $build && cpack -G DEB)      # configured with the default prefix /usr/local"
  (cd "$build" && cpack -G DEB 2>&1 || true) | sed '/^$/d'
} | text p13-packages-only-for-usr.png

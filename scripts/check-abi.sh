#!/usr/bin/env bash
# Compares the ABI of a freshly built libLustrin.so.1 with the description kept in
# controls/abi/libLustrin.so.1.abi, both limited to the installed headers, and fails on a change
# that breaks programs built against version 1 (a removed or changed function, a class whose size
# or virtual table changed). Added functions and classes pass and are listed.
#   scripts/check-abi.sh            the check
#   scripts/check-abi.sh --update   writes the description anew (controls/abi/README.md says when)
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
build=${ABI_BUILD_DIR:-build-abi}
kept=controls/abi/libLustrin.so.1.abi
ok() { echo "check-abi: ok: $*"; }
fail() { echo "check-abi: FAILED: $*" >&2; exit 1; }

# A build of its own with debug information, so the description does not follow BUILD_TYPE.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target Lustrin lustrin_designer >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Only the library's own folder: its headers as they are installed.
cmake --install "$build/controls" --component liblustrin-dev --prefix "$scratch/prefix" >/dev/null
headers=$scratch/prefix/include/Lustrin/controls
library=$(readlink -f "$build/controls/libLustrin.so.1")
abidw --headers-dir "$headers" --drop-private-types --no-show-locs --no-comp-dir-path --no-corpus-path \
  --type-id-style hash --out-file "$scratch/built.abi" "$library" || fail "abidw cannot read $library"
# Source files named from the top of the tree, wherever the clone lies.
sed -i "s|path='$PWD/|path='|g" "$scratch/built.abi"

if [ "${1:-}" = --update ]; then
  cp "$scratch/built.abi" "$kept"
  ok "wrote $kept from $library"
  exit 0
fi
[ -f "$kept" ] || fail "$kept is missing: make it with scripts/check-abi.sh --update"
status=0
abidiff --no-added-syms "$kept" "$scratch/built.abi" >"$scratch/changes.txt" || status=$?
if [ "$status" -ne 0 ]; then
  cat "$scratch/changes.txt"
  fail "libLustrin.so.1 is not compatible with $kept (abidiff status $status; see controls/abi/README.md)"
fi
if abidiff "$kept" "$scratch/built.abi" >"$scratch/additions.txt"; then
  ok "libLustrin.so.1 has the ABI kept in $kept"
else
  cat "$scratch/additions.txt"
  ok "libLustrin.so.1 keeps the ABI of $kept and adds to it; record the additions with scripts/check-abi.sh --update"
fi

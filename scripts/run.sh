#!/usr/bin/env bash
# Installs what is missing, builds Orbisk and starts the meeting program tavelin.
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
exec "${BUILD_DIR:-build}/bin/tavelin" "$@"

#!/usr/bin/env bash
# Builds Orbisk and runs the soak: 50 plain TCP members against tavelin-host on the loopback
# interface, a first round of joins and then a 60-second storm. Extra arguments go to
# orbisk-soak (--members, --churners, --seconds, --seed; see --help).
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
"${BUILD_DIR:-build}/bench/soak/orbisk-soak" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds the meeting program tavelin (and only it: no tests, benchmarks
# or fuzz targets) and starts it.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh libcap2-bin
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tavelin
program="$build/bin/tavelin"
# The program may bind ports below 1024, so that an ordinary user hosts on the default port 600
# (the README says why this way). Where it cannot be set, hosting on 600 fails with a message.
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
/sbin/getcap "$program" | grep -q cap_net_bind_service \
  || $sudo /sbin/setcap cap_net_bind_service=+ep "$program" \
  || echo "run.sh: $program cannot bind ports below 1024; host on a port from 1024 up (see the README)" >&2
exec "$program" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds Orbisk and starts the meeting program tavelin.
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
./scripts/install-deps.sh libcap2-bin
build=${BUILD_DIR:-build}
# The programs just built may bind ports below 1024, so that an ordinary user hosts on the default
# port 600 (the README says why this way). Where it cannot be set, hosting on 600 fails with a message.
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
for program in "$build/bin/tavelin" "$build/host/tavelin-host"; do
  /sbin/getcap "$program" | grep -q cap_net_bind_service && continue
  $sudo /sbin/setcap cap_net_bind_service=+ep "$program" \
    || echo "run.sh: $program cannot bind ports below 1024; host on a port from 1024 up (see the README)" >&2
done
exec "$build/bin/tavelin" "$@"

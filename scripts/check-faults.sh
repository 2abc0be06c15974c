#!/usr/bin/env bash
# A member that vanishes without closing, as when its cable is pulled: tavelin-host must find it
# by TCP keepalive and handle it like a member whose end closed, exactly once. Two hosts run in
# a network namespace of their own; their members sit in another, joined by a virtual cable that
# is then taken down. One member's line is idle when it vanishes; the other is sent a line every
# second, so that lines wait unacknowledged for it. Takes about 100 seconds; needs root (network
# namespaces) and skips, saying so, where they cannot be made.
set -eu
# tavelin-host's status lines are read as they stand in the source, whatever the caller's language.
export LC_ALL=C.UTF-8
unset LANGUAGE
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --faults
./scripts/build.sh
host_program="$PWD/${BUILD_DIR:-build}/host/tavelin-host"
limit=${VANISH_LIMIT_SECONDS:-150}
work=$(mktemp -d)
hosts=orbisk-hosts-$$
members=orbisk-members-$$

. scripts/namespaces.sh
cleanup() {
  # Every process in the two namespaces is this script's: the hosts and the members.
  end_namespaces "$hosts" "$members"
  rm -rf "$work"
}
trap cleanup EXIT

# Namespaces must be made and entered. In a chroot, for one, they can be made but not entered
# (entering one remounts from the root, which is no mount point there); that is tried first,
# so that nothing is made, and left mounted, where it cannot work.
if ! unshare --mount --propagation slave true 2>/dev/null \
   || ! ip netns add "$hosts" 2>/dev/null || ! ip netns add "$members" 2>/dev/null \
   || ! ip netns exec "$hosts" true 2>/dev/null; then
  echo "check-faults: SKIPPED, network namespaces cannot be made or entered here (run as root, outside a chroot)"
  exit 0
fi
cable_between "$hosts" "$members" 10.77.0

wait_for() { # file text seconds
  local deadline=$((SECONDS + $3))
  until grep -qF "$2" "$1"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}
# A plain TCP member: joins and then sends what its standard input gives, never closing.
member() { # namespace address port name
  ip netns exec "$1" bash -c 'exec 3<>"/dev/tcp/$0/$1"; printf "[Joined]%s\r\n" "$2" >&3; cat >&3' "$2" "$3" "$4"
}

ip netns exec "$hosts" "$host_program" --port 6001 --name Ann >"$work/idle.out" 2>&1 &
host_pids=$!
ip netns exec "$hosts" "$host_program" --port 6002 --name Ann >"$work/busy.out" 2>&1 &
host_pids="$host_pids $!"
wait_for "$work/idle.out" "listening on port" 10
wait_for "$work/busy.out" "listening on port" 10
sleep 1000 | member "$members" 10.77.0.1 6001 Zed &
sleep 1000 | member "$members" 10.77.0.1 6002 Yan &
(while sleep 1; do printf '[Message]Bob: tick\r\n'; done) | member "$hosts" 127.0.0.1 6002 Bob &
wait_for "$work/idle.out" "Zed joined." 10
wait_for "$work/busy.out" "Bob joined." 10
wait_for "$work/busy.out" "Yan joined." 10
sleep 2

ip -n "$members" link set cable down
pulled=$SECONDS
echo "check-faults: cable pulled; waiting up to $limit s for the hosts to notice"
status=0
for case in "idle Zed" "busy Yan"; do
  set -- $case
  if wait_for "$work/$1.out" "$2 disconnected." $((limit - (SECONDS - pulled))); then
    count=$(grep -cF "$2 disconnected." "$work/$1.out")
    echo "check-faults: $1 line: \"$2 disconnected.\" after $((SECONDS - pulled)) s, shown $count time(s)"
    [ "$count" -eq 1 ] || status=1
  else
    echo "check-faults: FAILED, the $1 host did not notice $2 within $limit s"
    status=1
  fi
done
for pid in $host_pids; do
  kill -0 "$pid" 2>/dev/null || { echo "check-faults: FAILED, a host is gone"; status=1; }
done
exit $status

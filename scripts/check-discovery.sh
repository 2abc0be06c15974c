#!/usr/bin/env bash
# Meetings found on the network: tavelin-host hosts in one network namespace, and in another,
# joined to it by a virtual cable, avahi-browse and orbisk-browse must list its meeting with the
# member count, follow the count as a member joins, and drop the meeting when the host ends. Each
# namespace runs a system bus and an Avahi daemon of its own, on a private /run. Needs root; says
# SKIPPED and succeeds where the namespaces or the daemons cannot be had.
set -eu
# tavelin-host's status lines are read as they stand in the source, whatever the caller's language.
export LC_ALL=C.UTF-8
unset LANGUAGE
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --discovery
./scripts/build.sh
build="$PWD/${BUILD_DIR:-build}"
work=$(mktemp -d)
hosts=discovery-hosts-$$
members=discovery-members-$$
port=6123

skip() {
  echo "check-discovery: SKIPPED, $1"
  exit 0
}

. scripts/namespaces.sh
cleanup() {
  # Every process in the two namespaces is this script's: buses, daemons, host, browsers.
  end_namespaces "$hosts" "$members"
  rm -rf "$work"
}
trap cleanup EXIT

for program in ip dbus-daemon avahi-daemon avahi-browse; do
  command -v "$program" >/dev/null || skip "$program is not installed"
done
# Namespaces must be made and entered, and a mount namespace of its own given to each daemon.
if ! unshare --mount --uts --propagation private true 2>/dev/null \
   || ! ip netns add "$hosts" 2>/dev/null || ! ip netns add "$members" 2>/dev/null \
   || ! ip netns exec "$hosts" true 2>/dev/null; then
  skip "network namespaces cannot be made or entered here (run as root, outside a chroot)"
fi
cable_between "$hosts" "$members" 10.203.0

# in_namespace NS NAME LOG COMMAND...: runs COMMAND in NS with a machine name, a /run, a system
# bus and an Avahi daemon of its own; the daemon's output goes to LOG.
in_namespace() {
  local ns=$1 name=$2 log=$3
  shift 3
  ip netns exec "$ns" unshare --mount --uts --propagation private bash -c '
    name=$1 log=$2; shift 2
    hostname "$name"
    mount -t tmpfs tmpfs /run && mkdir -p /run/dbus /run/avahi-daemon || exit 97
    dbus-daemon --system --fork --nopidfile || exit 98
    avahi-daemon --no-drop-root --no-rlimits --no-chroot >"$log" 2>&1 &
    for _ in $(seq 50); do avahi-daemon --check 2>/dev/null && break; sleep 0.1; done
    avahi-daemon --check 2>/dev/null || exit 99
    exec "$@"' bash "$name" "$log" "$@"
}

wait_for() { # file text seconds [text on the same line]
  local deadline=$((SECONDS + $3))
  until grep -F -- "$2" "$1" 2>/dev/null | grep -qF -- "${4:-$2}"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}

in_namespace "$hosts" discovery-host "$work/host-avahi.log" \
  "$build/host/tavelin-host" --port $port --name Ann >"$work/host.out" 2>&1 &
host_job=$!

# The member side browses in its own namespace, again and again, until told to stop.
cat >"$work/browse.sh" <<'BROWSE'
work=$1 build=$2
while [ ! -e "$work/stop" ]; do
  avahi-browse -rpt _orbisk._tcp >"$work/avahi-browse.now" 2>/dev/null
  mv "$work/avahi-browse.now" "$work/avahi-browse.out"
  timeout 5 "$build/discovery/orbisk-browse" --seconds 2 >"$work/orbisk-browse.now" 2>&1
  mv "$work/orbisk-browse.now" "$work/orbisk-browse.out"
done
BROWSE
in_namespace "$members" discovery-member "$work/member-avahi.log" bash "$work/browse.sh" "$work" "$build" &

status=0
check() { # what file text seconds [text on the same line]
  if wait_for "$2" "$3" "$4" "${5:-$3}"; then
    echo "check-discovery: $1: ok"
  else
    echo "check-discovery: FAILED, $1: no \"$3\" ${5:+with \"$5\" }within $4 s"
    status=1
  fi
}
if ! wait_for "$work/host.out" "listening on port $port" 15; then
  if ! kill -0 $host_job 2>/dev/null; then
    wait $host_job || code=$?
    [ "${code:-0}" -lt 97 ] || skip "no system bus or Avahi daemon could be started in a namespace"
  fi
  echo "check-discovery: FAILED, tavelin-host did not start"; cat "$work/host.out"; exit 1
fi
entry=";IPv4;Ann;_orbisk._tcp;local;discovery-host.local;10.203.0.1;$port;"
# The TXT record holds the member count and the host's fingerprint, in whatever order Avahi prints.
check "avahi-browse lists the meeting" "$work/avahi-browse.out" "$entry" 30 '"members=1"'
check "avahi-browse shows the fingerprint" "$work/avahi-browse.out" "$entry" 30 '"fingerprint='
check "orbisk-browse lists the meeting" "$work/orbisk-browse.out" "$(printf 'Ann\t10.203.0.1\t%s\t1' $port)" 30

# A plain TCP member joins from the member side: the count follows.
sleep 1000 | ip netns exec "$members" bash -c \
  'exec 3<>"/dev/tcp/10.203.0.1/$0"; printf "[Joined]Bob\r\n" >&3; cat >&3' $port &
check "the host sees the member" "$work/host.out" "Bob joined." 10
check "avahi-browse follows the count" "$work/avahi-browse.out" "$entry" 30 '"members=2"'
check "orbisk-browse follows the count" "$work/orbisk-browse.out" "$(printf 'Ann\t10.203.0.1\t%s\t2' $port)" 30

# The host ends: its meeting goes from the list.
kill $(ip netns pids "$hosts" | xargs -r ps -o pid= -o comm= -p | awk '$2 == "tavelin-host" { print $1 }')
wait $host_job 2>/dev/null || true
gone() {
  local deadline=$((SECONDS + 30))
  while grep -qF -- ";Ann;_orbisk._tcp;" "$work/avahi-browse.out" || grep -q "^Ann" "$work/orbisk-browse.out"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}
if gone; then echo "check-discovery: the meeting is withdrawn when the host ends: ok"
else echo "check-discovery: FAILED, the meeting stays listed after the host ended"; status=1; fi
touch "$work/stop"
[ $status -eq 0 ] || { echo "--- host"; cat "$work/host.out"; echo "--- avahi-browse"; cat "$work/avahi-browse.out";
                       echo "--- orbisk-browse"; cat "$work/orbisk-browse.out"; }
exit $status

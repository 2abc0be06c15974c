# Sourced by the checks that run their programs in network namespaces of their own.

# Ends every process in the named namespaces (all of them the calling script's), deletes the
# namespaces and ends the script's remaining jobs.
end_namespaces() {
  for ns in "$@"; do
    pids=$(ip netns pids "$ns" 2>/dev/null || true)
    [ -z "$pids" ] || kill $pids 2>/dev/null || true
    ip netns del "$ns" 2>/dev/null || true
  done
  for pid in $(jobs -p); do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}

# Joins namespaces A and B with a virtual cable, A at PREFIX.1 and B at PREFIX.2 (a /24 each
# side), and brings up the cable and both loopbacks.
cable_between() { # A B PREFIX
  ip link add cable netns "$1" type veth peer name cable netns "$2"
  ip -n "$1" addr add "$3.1/24" dev cable
  ip -n "$2" addr add "$3.2/24" dev cable
  for ns in "$1" "$2"; do
    ip -n "$ns" link set lo up
    ip -n "$ns" link set cable up
  done
}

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

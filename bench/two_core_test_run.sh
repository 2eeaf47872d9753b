#!/usr/bin/env bash
# The whole ./test of a tree pinned to two cores with another build beside
# it on the same cores, as on a small machine where someone builds as well:
#
#   bench/two_core_test_run.sh TREE LOAD_TREE [LOG]
#
# LOAD_TREE is a second clone of the project: its sanitised Debug build is
# made from clean, over and over, in a session of its own (so the scheduler
# treats it as another user's work, not as part of the run), starting 20 s
# before the run. Prints the wall time, the busy seconds of the two cores
# and the load's share of them; the run's output goes to LOG with the
# seconds since its start. The cores are 0 and 1 unless CORES says others.
set -euo pipefail
tree=$(cd "${1:?tree}" && pwd)
load_tree=$(cd "${2:?second clone for the load}" && pwd)
log=${3:-/dev/null}
cores=${CORES:-0,1}

busy() {
  awk -v cores=",$cores," '$1 ~ /^cpu[0-9]+$/ && index(cores, "," substr($1, 4) ",") { s += $2 + $3 + $4 + $7 + $8 }
    END { print s / 100 }' /proc/stat
}
# CPU seconds of the processes of a session (those reaped count in their reaper's).
session_cpu() {
  for stat in /proc/[0-9]*/stat; do cat "$stat" 2>/dev/null || true; done |
    awk -v sid="$1" '{ sub(/^.*\) /, ""); if ($4 == sid) t += $12 + $13 + $14 + $15 } END { print t / 100 }'
}

taskset -c "$cores" cmake -S "$load_tree" -B "$load_tree/build-load" -DORVELANT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
setsid bash -c 'while true; do taskset -c "$1" cmake --build "$2" --clean-first -j2 >/dev/null 2>&1; done' \
  load "$cores" "$load_tree/build-load" &
load=$!
trap 'kill -- -"$load" 2>/dev/null || true' EXIT
sleep 20

start=$(date +%s.%N) busy0=$(busy) load0=$(session_cpu "$load")
status=0
(cd "$tree" && taskset -c "$cores" ./test) 2>&1 |
  while IFS= read -r line; do printf '%7.1f %s\n' "$(echo "$(date +%s.%N) - $start" | bc)" "$line"; done >"$log" ||
  status=$?
end=$(date +%s.%N) busy1=$(busy) load1=$(session_cpu "$load")
echo "./test exit $status; wall $(echo "$end - $start" | bc) s; busy seconds of cores $cores $(echo "$busy1 - $busy0" | bc), of them the load's $(echo "$load1 - $load0" | bc)"
exit "$status"

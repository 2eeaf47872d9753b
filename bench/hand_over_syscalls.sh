#!/usr/bin/env bash
# The system calls a hand-over costs, counted with strace on the headless
# host, for the programs of each build folder named (the first one is the
# baseline of the others, in the same run):
#
#   bench/hand_over_syscalls.sh /work/main/build/bin build/bin
#
# - per hand-over: ten rounds of Enter on the main screen (to the viewer) and
#   Esc (back), less the same script without the keys, divided by twenty;
#   the file calls (openat, getdents64, newfstatat) and all of them;
# - a whole path through the chain: each country's first chapter read to its
#   Enter line, the game started there and left with Esc, back to the menu
#   (nine hand-overs; the game's rounds themselves hand nothing over).
set -euo pipefail
data=${ORVELANT_DATA:-$(cd "$(dirname "$0")/.." && pwd)/build/share/orvelant}
[ $# -gt 0 ] || set -- build/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A script of the keys given as "KEY COUNT" pairs, 0.3 virtual seconds apart,
# waiting six seconds where a pair says "wait".
script_of() {
  local t=2 out=$1
  shift
  : >"$out"
  while [ $# -gt 0 ]; do
    if [ "$1" = wait ]; then
      t=$(echo "$t + 6" | bc)
    else
      for _ in $(seq "$2"); do
        t=$(echo "$t + 0.3" | bc)
        echo "$t key $1" >>"$out"
      done
    fi
    shift 2
  done
  echo "$(echo "$t + 6" | bc) quit" >>"$out"
}

lines_of() { wc -l <"$data/$1"; }

# Counts of one run under strace -c: "name count" lines and "total count".
count_calls() {
  local program=$1 script=$2 folder=$work/kurs
  rm -rf "$folder" && mkdir -p "$folder" && cp -r "$data"/. "$folder"/
  printf 'EST\r\n 1 \r\n 1 \r\n 1 \r\n' >"$folder/COMMON.TMP"
  (cd "$work" && ORVELANT_HOST=headless ORVELANT_SCRIPT="$script" \
    strace -f -c -o "$work/counts" "$program" LPT1 "$folder/" >/dev/null 2>&1) || true
  awk '$NF != "total" && $NF ~ /^[a-z_0-9]+$/ && $4 ~ /^[0-9]+$/ { print $NF, $4 } /total$/ { print "total", $4 }' "$work/counts"
}

calls() { awk -v name="$2" '$1 == name { print $2; found = 1 } END { if (!found) print 0 }' <<<"$1"; }

script_of "$work/still.txt" wait 1 wait 1 wait 1 wait 1
script_of "$work/rounds.txt" wait 1 Enter 1 Escape 1 Enter 1 Escape 1 Enter 1 Escape 1 Enter 1 Escape 1 \
  Enter 1 Escape 1 Enter 1 Escape 1 Enter 1 Escape 1 Enter 1 Escape 1 Enter 1 Escape 1 Enter 1 Escape 1
script_of "$work/game.txt" wait 1 Enter 1 wait 1 Down "$(lines_of EST1.TXT)" Enter 1 wait 1 Escape 1 \
  wait 1 Down 1 Enter 1 wait 1 Down "$(lines_of LET1.TXT)" Enter 1 wait 1 Escape 1 \
  wait 1 Down 2 Enter 1 wait 1 Down "$(lines_of LIT1.TXT)" Enter 1 wait 1 Escape 1 wait 1
sed -i 's/key Escape/key Esc/' "$work/rounds.txt" "$work/game.txt"

printf '%-28s %10s %10s %10s %10s %12s\n' "programs" openat getdents64 newfstatat "all/hand-over" "whole path"
for bin in "$@"; do
  bin=$(cd "$bin" && pwd)
  still=$(count_calls "$bin/lumaro" "$work/still.txt")
  rounds=$(count_calls "$bin/lumaro" "$work/rounds.txt")
  game=$(count_calls "$bin/lumaro" "$work/game.txt")
  per() { echo "scale=1; ($(calls "$rounds" "$1") - $(calls "$still" "$1")) / 20" | bc; }
  printf '%-28s %10s %10s %10s %10s %12s\n' "$bin" "$(per openat)" "$(per getdents64)" "$(per newfstatat)" \
    "$(per total)" "$(calls "$game" total)"
done

#!/usr/bin/env bash
# Start-up: wall time from the exec to the first frame shown, for the game
# (its main menu, with the privacy question answered) and for the minimal
# SDL2 + OpenGL program beside the benchmarks (bench/startup/), in turns,
# under one Xvfb display, so a busy machine weighs on both alike. Prints
# each one's min, median and max over RUNS runs (10) and the ratio of the
# medians.
#   bench/startup.sh
set -euo pipefail
cd "$(dirname "$0")/.."
game=${FRONTLINE_BIN:-build/default/src/app/frontline}
minimal=${MINIMAL_BIN:-build/default/bench/minimal_window}
runs=${RUNS:-10}
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")"

# Runs a program; prints the microseconds from just before its exec to the
# first frame it reports shown ("... at N us").
measure() {
  local t0 shown
  t0=$(date +%s%6N)
  "$@" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
  shown=$(grep -o 'first frame shown.* at [0-9]* us' "$work/log" | sed -E 's/.* at ([0-9]+) us/\1/')
  echo $((shown - t0))
}
: >"$work/game"
: >"$work/minimal"
for _ in $(seq "$runs"); do
  rm -rf "$work/settings.db"* "$work/navmesh"
  measure "$game" --scene MainMenu --seconds 0.2 --settings "$work/settings.db" --pref privacy=1 >>"$work/game"
  measure "$minimal" >>"$work/minimal"
done
stats() { sort -n "$1" | awk '{v[NR] = $1 / 1000} END {printf "%6.1f %6.1f %6.1f", v[1], v[int((NR + 1) / 2)], v[NR]}'; }
printf "%-10s %6s %6s %6s   (ms, exec to first frame)\n" "" min median max
printf "%-10s %s\n" game "$(stats "$work/game")" minimal "$(stats "$work/minimal")"
awk -v g="$(sort -n "$work/game" | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}')" \
    -v m="$(sort -n "$work/minimal" | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}')" \
    'BEGIN {printf "ratio of the medians: %.2f\n", g / m}'

#!/usr/bin/env bash
# The drawing benchmark: every mission in a 1280 x 720 window under Xvfb,
# drawn by Mesa's software renderer (llvmpipe), as the player sees it.
#
#   start: the mission played from level selection; the slowest frame of
#          its first 2 s (the scene built, its first draws and uploads).
#   view:  the mission's vantage point with the HUD up (the view of
#          docs/missions/), drawn for 8 s; the median frame after its first
#          2 s and the triangles that frame draws (the shadow map's too).
#
# Each figure is the median of RUNS runs (3). FRONTLINE_BINS names the
# builds to compare (default: this tree's); their runs take turns, so a
# busy machine weighs on each alike. Extra arguments go to the game
# (`--pref shadows=1` measures with the sun's shadows on).
#   FRONTLINE_BINS="old/frontline build/default/src/app/frontline" bench/drawing.sh
set -euo pipefail
cd "$(dirname "$0")/.."
read -r -a bins <<<"${FRONTLINE_BINS:-build/default/src/app/frontline}"
runs=${RUNS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe

# The view of tools/mission-shots.sh.
source tools/mission-view.sh
start() {
  cat <<JSON
{"actions": [{"at": 0.5, "do": "click", "object": "LevelCanvas/Mission$1"},
             {"at": 0.7, "do": "click", "object": "LevelCanvas/PlayButton"}]}
JSON
}
# Runs build $1 in a window; prints its frame summary line.
frames() {
  local bin=$1 log="$work/run.log"
  shift
  rm -rf "$work/settings.db"* "$work/navmesh"
  xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --offline --settings "$work/settings.db" "$@" >"$log" 2>&1 ||
    { cat "$log" >&2; exit 1; }
  grep -o "render: the scene's start.*" "$log" | tail -1
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

printf "%-8s %-36s %9s %9s %10s\n" mission build "start ms" "frame ms" triangles
for n in 1 2 3 4 5 6 7 8; do
  mission_view "$n" >"$work/view.json"
  start "$n" >"$work/start.json"
  for b in "${!bins[@]}"; do : >"$work/s$b"; : >"$work/f$b"; : >"$work/t$b"; done
  for _ in $(seq "$runs"); do
    for b in "${!bins[@]}"; do
      frames "${bins[$b]}" --scene LevelSelection --pref unlockedLevels=8 --script "$work/start.json" --seconds 6 "$@" |
        sed -E 's/.*the slowest ([0-9]+) ms.*/\1/' >>"$work/s$b"
      line=$(frames "${bins[$b]}" --scene GamePlay --pref unlockedLevels="$n" --script "$work/view.json" --seconds 8 "$@")
      sed -E 's/.*median ([0-9.]+) ms.*/\1/' <<<"$line" >>"$work/f$b"
      sed -E 's/.* ([0-9]+) triangles$/\1/' <<<"$line" >>"$work/t$b"
    done
  done
  for b in "${!bins[@]}"; do
    printf "%-8s %-36s %9s %9s %10s\n" "$n" "${bins[$b]}" "$(median <"$work/s$b")" "$(median <"$work/f$b")" \
      "$(median <"$work/t$b")"
  done
done

#!/usr/bin/env bash
# Draws each mission as the player first sees it from the vantage point, in
# a small window under Xvfb, into docs/missions/missionN.png (the pictures
# of docs/missions.md). Run after changing tools/scenes/missions.py and
# building the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/default/src/app/frontline
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source tools/small-window.sh
small_window_product "$work/product.json"
# The picture is what the player has in view when the opening hands over.
source tools/mission-view.sh
mkdir -p docs/missions
for n in 1 2 3 4 5 6 7 8; do
  mission_view $n >"$work/view.json"
  xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --scene GamePlay --seconds 4.0 --config "$work/product.json" \
    --pref unlockedLevels=$n --settings "$work/settings.db" --script "$work/view.json" \
    --screenshot "docs/missions/mission$n.png" >"$work/run.log" 2>&1 || { cat "$work/run.log"; exit 1; }
  echo "docs/missions/mission$n.png"
done

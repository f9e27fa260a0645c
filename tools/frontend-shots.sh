#!/usr/bin/env bash
# Draws the results panel, the level tiles with their stars and the
# settings screen in a small window under Xvfb, into docs/frontend/*.png
# (the pictures of docs/frontend.md). Run after changing the menus or the
# panels and building the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/default/src/app/frontline
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source tools/small-window.sh
small_window_product "$work/product.json"
shot() { # scene, seconds, picture, script, then --pref arguments
  local scene=$1 seconds=$2 picture=$3 script=$4
  shift 4
  echo "$script" >"$work/script.json"
  xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --scene "$scene" --seconds "$seconds" --config "$work/product.json" \
    --settings "$work/settings.db" --script "$work/script.json" --screenshot "docs/frontend/$picture" "$@" \
    >"$work/run.log" 2>&1 || { cat "$work/run.log"; exit 1; }
  echo "docs/frontend/$picture"
}
mkdir -p docs/frontend
# Mission 2 won: the opening skipped with Enter, nine of twelve rounds on
# target, five head shots, then the seventh kill.
shot GamePlay 7 results.png '{"actions": [
  {"at": 0.5, "do": "key", "key": "Return", "state": "down"}, {"at": 0.6, "do": "key", "key": "Return", "state": "up"},
  {"at": 1.5, "do": "click", "object": "DialogCanvas/ObjectiveBox/Card/Body/Go"},
  {"at": 2.0, "do": "set", "static": "MissionStats", "field": "shotsFired", "value": 12},
  {"at": 2.0, "do": "set", "static": "MissionStats", "field": "hits", "value": 9},
  {"at": 2.0, "do": "set", "static": "MissionStats", "field": "headShots", "value": 5},
  {"at": 2.0, "do": "set", "static": "GameConstants", "field": "enemyDeadCount", "value": 7}]}' \
  --pref unlockedLevels=2 --pref privacy=1
# The tiles after that win, with a first mission won with two stars.
shot LevelSelection 1.5 tiles.png '{"actions": []}' --pref bestStars1=2
shot MainMenu 1.5 settings.png '{"actions": [{"at": 0.5, "do": "click", "object": "MenuCanvas/SettingsButton"}]}'

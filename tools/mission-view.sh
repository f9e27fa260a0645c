# Sourced by tools/mission-shots.sh and bench/drawing.sh: `mission_view N`
# prints the script that shows mission N as the player first sees it from
# the vantage point when the opening hands over: the opening and the fly-by
# cut short, the player's rig (the first-person one in mission 4) and the
# HUD on.
mission_view() {
  local rig=player
  [ "$1" = 4 ] && rig=fpPlayer
  cat <<JSON
{"actions": [{"at": 0.1, "do": "activate", "object": "@followCam", "active": false},
             {"at": 0.1, "do": "activate", "object": "@level1Cutscene", "active": false},
             {"at": 0.1, "do": "activate", "object": "@$rig", "active": true},
             {"at": 0.1, "do": "activate", "object": "@mainCanvas", "active": true}]}
JSON
}

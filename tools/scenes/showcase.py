#!/usr/bin/env python3
"""Writes scenes/Showcase.scene.json: a small war-time outpost on rolling
ground that shows every prop, both sides' soldiers, smoke and the sun's
shadows, seen from a sniper's spot behind a sandbag wall. The soldiers'
minds are switched off: they stand as the rig poses them.

Run the game on it: frontline --scene Showcase
Edit and run again: python3 tools/scenes/showcase.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import obj, write_json  # noqa: E402

SNAP = {"type": "SnapToGround"}

# Levelled plots for the buildings (x, z, radius in metres).
PADS = [[-8, 30, 8], [12, 34, 8], [2, 52, 9], [-22, 50, 6], [24, 58, 7], [0, 8, 6]]


def place(prefab, x, z, yaw=0, name=None, sink=0.0, extra=None, overrides=None):
    o = {"prefab": prefab, "name": name or prefab.replace("Prop", ""),
         "transform": {"position": [x, 0, z], "rotation": [0, yaw, 0]},
         "components": [dict(SNAP, offset=-sink)] + (extra or [])}
    if overrides:
        o["overrides"] = overrides
    return o


# What each figure carries that would make it walk or look about.
PARTS = {
    "EnemySoldier": ["NavMeshAgent", "SplineMover", "ColliderDetection"],
    "EnemyCrouch": ["ColliderDetection"],
    "EnemyPosChanger": ["NavMeshAgent", "ColliderDetection"],
    "FriendSoldier": ["NavMeshAgent"],
    "Hostage": ["NavMeshAgent"],
}


def figure(prefab, x, z, yaw, mind, name):
    """A soldier standing still: his mind, legs and sight switched off."""
    over = {"": {part: {"enabled": False} for part in [mind] + PARTS[prefab]}}
    return place(prefab, x, z, yaw, name, overrides=over)


def objects():
    out = []
    # The eye: a sniper lying behind sandbags on the rise south of the camp.
    out.append(obj("Eye", [dict(SNAP, offset=2.1)], [
        obj("Main Camera", [{"type": "Camera", "fieldOfView": 55, "farClipPlane": 600}], tag="MainCamera",
            rotation=(4, 4, 0))], position=(-2.0, 0, -8.5)))
    # A low afternoon sun from the right: long shadows across the camp.
    out.append(obj("Sun", [{"type": "Light", "lightType": "Directional", "color": [1.0, 0.9, 0.76], "intensity": 1.3}],
                   rotation=(28, 112, 0)))
    out.append(obj("Ground", [{"type": "Terrain", "size": 200, "resolution": 101, "height": 9, "featureSize": 70,
                               "seed": 7, "pads": PADS, "tile": 3.0}]))

    # The sniper's own cover in the foreground.
    out.append(place("PropSandbagWall", -3.0, -4.8, 3, "CoverWall"))
    out.append(place("PropSandbagWall", 0.0, -4.5, 18, "CoverWall2"))
    out.append(place("PropBush", -7.5, -2.5, 0))
    out.append(place("PropBarbedWire", -4, 1.5, 4, "Wire1"))
    out.append(place("PropBarbedWire", 2.5, 2.2, -8, "Wire2"))

    # The camp's edge: gate, wire, a tank on the road.
    out.append(place("PropGate", 0, 8, 0))
    out.append(place("PropBarbedWire", -9, 8.6, 0, "Wire3"))
    out.append(place("PropBarbedWire", 9, 8.6, 0, "Wire4"))
    out.append(place("PropTank", 15, 13, -40))
    out.append(place("PropBunker", -13, 14, 12, sink=0.2))

    # The camp itself.
    out.append(place("PropHouseShell", -8, 30, 8))
    out.append(place("SmokeColumn", -5.5, 31.5, 0))
    out.append(place("PropBarracks", 12, 34, -6))
    out.append(place("PropWatchtower", -19, 24, 20))
    out.append(place("PropTruck", 3.5, 24, 72))
    out.append(place("PropCrateStack", 6.5, 28.5, 10))
    out.append(place("PropCrate", -1.5, 21, 30, "LooseCrate"))
    out.append(place("PropBarrels", 16.5, 27, 0))
    out.append(place("PropSandbagWall", -2, 17, -4, "CampWall"))
    out.append(place("PropRuinedWall", 2, 52, 6))
    out.append(place("PropHouseShell", -22, 50, -20, "HouseShell2"))
    out.append(place("PropCrane", 24, 58, -35))

    # Trees round the camp and on the hills.
    for i, (x, z, kind) in enumerate([(-30, 20, "PropTree"), (-34, 36, "PropFir"), (-27, 62, "PropFir"),
                                      (30, 30, "PropTree"), (36, 46, "PropFir"), (-14, 70, "PropTree"),
                                      (14, 76, "PropFir"), (40, 70, "PropTree"), (-45, 55, "PropFir"),
                                      (-2, 82, "PropFir"), (22, 12, "PropTree"), (-24, 2, "PropFir")]):
        out.append(place(kind, x, z, i * 47, "%s%d" % (kind[4:], i)))
    for i, (x, z) in enumerate([(-16, 20), (19, 22), (-11, 40), (8, 44), (-26, 30), (28, 40), (6, -8)]):
        out.append(place("PropBush", x, z, i * 70, "Bush%d" % i))

    # The enemy: sentries in the camp. The player's side: two riflemen
    # sharing the sniper's cover, a prisoner held by the hut.
    out.append(figure("EnemySoldier", -1, 14, 180, "EnemyAI", "Sentry"))
    out.append(figure("EnemySoldier", 5, 21, 200, "EnemyAI", "Sentry2"))
    out.append(figure("EnemyCrouch", -2.5, 18, 175, "EnemyAICrouch", "Gunner"))
    out.append(figure("EnemyPosChanger", 11, 29, 160, "EnemyAIPOSChanger", "Runner"))
    out.append(figure("EnemySoldier", -19, 24, 170, "EnemyAI", "Lookout"))
    out.append(figure("FriendSoldier", 2.8, -3.6, 60, "FriendAI", "Rifleman"))
    out.append(figure("FriendSoldier", -6.4, -4.6, -20, "FriendAI", "Rifleman2"))
    out.append(figure("Hostage", 15.5, 31, 190, "HostageFollow", "Prisoner"))
    return out


def main():
    doc = {
        "name": "Showcase",
        "settings": {
            "render": {"ambient": [0.34, 0.35, 0.38], "skyTop": [0.36, 0.5, 0.68], "skyHorizon": [0.8, 0.8, 0.76],
                       "fog": True, "fogColor": [0.74, 0.73, 0.68], "fogStart": 45, "fogEnd": 300, "haze": 0.75,
                       "shadows": True, "shadowDistance": 70, "sunSize": 1.6},
            "navigation": {"cellSize": 0.5, "cellHeight": 0.2},
        },
        "objects": objects(),
    }
    write_json("scenes/Showcase.scene.json", doc)


if __name__ == "__main__":
    main()

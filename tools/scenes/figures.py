#!/usr/bin/env python3
"""Dresses the soldier, friend and hostage prefabs in their low-poly bodies:
hips, torso, chest with webbing, belt and pouches, legs and boots, arms
and hands, a face under a helmet, a scoped rifle. The enemy's side wears
field grey with a flared helmet and tall boots, the player's side olive
with a broad-brimmed helmet and gaiters; the hostage plain clothes.

Only the pieces that are nothing but a mesh are replaced; the bones, the
colliders, tags and every other component of a prefab stay as they are.
The pieces hang from the soldier rig's bones (body, body/head, body/arms)
so the rig's poses move them. Edit and run again:
    python3 tools/scenes/figures.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import ROOT, material, obj, write_json  # noqa: E402

SIDES = {
    "enemy": {
        "uniform": material("EnemyUniform", "uniform_enemy.png", (1.0, 1.0, 1.0)),
        "gear": material("EnemyGear", "uniform_enemy.png", (0.45, 0.42, 0.36)),
        "helmet": material("EnemyHelmet", "metal.png", (1.05, 1.1, 1.05), specular=0.3),
        "boot": material("EnemyBoot", None, (0.12, 0.09, 0.07), specular=0.35),
        "skin": material("Skin", "skin.png"),
    },
    "ally": {
        "uniform": material("AllyUniform", "uniform_ally.png", (1.0, 1.0, 1.0)),
        "gear": material("AllyGear", "sandbag.png", (0.78, 0.74, 0.55)),
        "helmet": material("AllyHelmet", "metal.png", (1.15, 1.25, 0.85), specular=0.3),
        "boot": material("AllyBoot", None, (0.26, 0.17, 0.1), specular=0.2),
        "skin": material("Skin", "skin.png"),
    },
    "civilian": {
        "uniform": material("CivilianShirt", "sandbag.png", (1.15, 1.1, 1.0)),
        "gear": material("CivilianTrousers", "uniform_enemy.png", (0.55, 0.48, 0.4)),
        "helmet": material("Hair", None, (0.2, 0.14, 0.09)),
        "boot": material("CivilianShoe", None, (0.15, 0.1, 0.07), specular=0.3),
        "skin": material("Skin", "skin.png"),
    },
}
WOOD = material("RifleWood", "planks.png", (0.7, 0.5, 0.35))
STEEL = material("RifleSteel", "metal.png", (0.6, 0.6, 0.62), specular=0.5)

PREFABS = {
    "EnemySoldier": "enemy",
    "EnemyCrouch": "enemy",
    "EnemyPosChanger": "enemy",
    "FriendSoldier": "ally",
    "Hostage": "civilian",
}


def piece(name, mesh, m, position, scale, rotation=None):
    return obj(name, [{"type": "MeshRenderer", "mesh": mesh, "materials": [m]}], position=position, rotation=rotation,
               scale=scale)


def body_pieces(side, kind):
    s = SIDES[side]
    u, g, b = s["uniform"], s["gear"], s["boot"]
    legs = g if side == "civilian" else u
    out = [
        piece("Hips", "Cube", legs, (0, 0.03, 0), (0.36, 0.22, 0.23)),
        piece("Torso", "Cube", u, (0, 0.33, 0), (0.38, 0.44, 0.24)),
        piece("Chest", "Cube", u, (0, 0.5, 0.005), (0.44, 0.17, 0.26)),
        piece("Neck", "Cylinder", s["skin"], (0, 0.66, 0), (0.1, 0.06, 0.1)),
        piece("LeftLeg", "Capsule", legs, (-0.11, -0.47, 0), (0.17, 0.45, 0.19)),
        piece("RightLeg", "Capsule", legs, (0.11, -0.47, 0), (0.17, 0.45, 0.19)),
        piece("LeftBoot", "Cube", b, (-0.11, -0.93, 0.04), (0.15, 0.14, 0.28)),
        piece("RightBoot", "Cube", b, (0.11, -0.93, 0.04), (0.15, 0.14, 0.28)),
    ]
    if side == "civilian":
        return out
    out += [
        piece("Belt", "Cube", g, (0, 0.12, 0), (0.4, 0.07, 0.26)),
        piece("PouchL", "Cube", g, (-0.12, 0.13, 0.14), (0.1, 0.1, 0.06)),
        piece("PouchR", "Cube", g, (0.12, 0.13, 0.14), (0.1, 0.1, 0.06)),
        piece("StrapL", "Cube", g, (-0.09, 0.37, 0.125), (0.05, 0.5, 0.02), rotation=(0, 0, -14)),
        piece("StrapR", "Cube", g, (0.09, 0.37, 0.125), (0.05, 0.5, 0.02), rotation=(0, 0, 14)),
        piece("Pack", "Cube", g, (0, 0.36, -0.17), (0.32, 0.3, 0.11)),
        piece("Canteen", "Cylinder", g, (0.2, 0.06, -0.08), (0.09, 0.06, 0.09)),
    ]
    if side == "enemy":
        out += [piece("LeftShaft", "Cylinder", b, (-0.11, -0.76, 0), (0.17, 0.16, 0.19)),
                piece("RightShaft", "Cylinder", b, (0.11, -0.76, 0), (0.17, 0.16, 0.19))]
    else:
        out += [piece("LeftGaiter", "Cylinder", g, (-0.11, -0.8, 0), (0.17, 0.07, 0.19)),
                piece("RightGaiter", "Cylinder", g, (0.11, -0.8, 0), (0.17, 0.07, 0.19))]
    return out


def head_pieces(side):
    s = SIDES[side]
    out = [
        piece("Face", "Sphere", s["skin"], (0, 0.09, 0.01), (0.22, 0.26, 0.23)),
        piece("Nose", "Cube", s["skin"], (0, 0.08, 0.125), (0.04, 0.06, 0.04)),
    ]
    if side == "enemy":
        out += [piece("Helmet", "Dome", s["helmet"], (0, 0.2, -0.005), (0.28, 0.19, 0.3)),
                piece("HelmetSkirt", "Dome", s["helmet"], (0, 0.13, -0.02), (0.32, 0.08, 0.34))]
    elif side == "ally":
        out += [piece("Helmet", "Dome", s["helmet"], (0, 0.21, 0), (0.26, 0.14, 0.28)),
                piece("HelmetBrim", "Cylinder", s["helmet"], (0, 0.145, 0), (0.4, 0.008, 0.42))]
    else:
        out += [piece("Hair", "Dome", s["helmet"], (0, 0.18, -0.01), (0.24, 0.13, 0.25))]
    return out


def arm_pieces(side):
    s = SIDES[side]
    u = s["uniform"]
    return [
        piece("RightArm", "Capsule", u, (0, 0, 0.2), (0.12, 0.21, 0.12), rotation=(90, 0, 0)),
        piece("LeftArm", "Capsule", u, (-0.32, 0, 0.2), (0.12, 0.21, 0.12), rotation=(90, 0, 0)),
        piece("RightHand", "Sphere", s["skin"], (0, 0, 0.43), (0.09, 0.1, 0.11)),
        piece("LeftHand", "Sphere", s["skin"], (-0.32, 0, 0.43), (0.09, 0.1, 0.11)),
    ]


def rifle_pieces():
    return [
        piece("Stock", "Cube", WOOD, (0, -0.03, -0.12), (0.06, 0.11, 0.34)),
        piece("Handguard", "Cube", WOOD, (0, -0.005, 0.28), (0.055, 0.06, 0.46)),
        piece("Barrel", "Cylinder", STEEL, (0, 0.015, 0.42), (0.025, 0.33, 0.025), rotation=(90, 0, 0)),
        piece("Receiver", "Cube", STEEL, (0, 0.01, 0.05), (0.05, 0.06, 0.18)),
        piece("Scope", "Cylinder", STEEL, (0, 0.075, 0.07), (0.045, 0.13, 0.045), rotation=(90, 0, 0)),
    ]


def only_a_mesh(o):
    comps = [c["type"] for c in o.get("components", [])]
    return comps == ["MeshRenderer"] and not o.get("children") and o.get("name") != "Flash"


def dress(node, side, kind):
    name = node.get("name")
    kids = [c for c in node.get("children", []) if not only_a_mesh(c)]
    new = []
    if name == "body":
        new = body_pieces(side, kind)
    elif name == "head":
        new = head_pieces(side)
    elif name == "arms":
        new = arm_pieces(side)
    elif name == "Rifle":
        new = rifle_pieces()
    for c in kids:
        dress(c, side, kind)
    if new or kids != node.get("children", []):
        node["children"] = new + kids


def main():
    for prefab, side in PREFABS.items():
        path = os.path.join(ROOT, "prefabs", prefab + ".prefab.json")
        with open(path) as f:
            doc = json.load(f)
        dress(doc["object"], side, prefab)
        write_json("prefabs/%s.prefab.json" % prefab, doc)


if __name__ == "__main__":
    main()

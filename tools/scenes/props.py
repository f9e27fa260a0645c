#!/usr/bin/env python3
"""Writes the prop prefabs of the war-time places (prefabs/Prop*.prefab.json):
sandbag walls, crates, barrels, a watchtower, a barracks hut, a brick house
shell with window holes, a ruined wall, a bunker, barbed wire, a tank, a
truck, trees and bushes, a gate and a crane.

Each is built from the low-poly shapes with the game's surface materials;
solid pieces carry colliders of their own shape and mark the ground under
them as an obstacle for the navigation mesh. Feet at the prefab's origin,
front towards +Z. Edit and run again: python3 tools/scenes/props.py
"""
import math
import random
import sys
import os

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import blocker, look, obj, part, write_json  # noqa: E402


def sandbag_wall(length=3.0, rows=3):
    """Bags laid in courses, each course shifted by half a bag."""
    rnd = random.Random(7)
    bags = []
    bag = 0.62
    count = int(length / bag)
    for r in range(rows):
        shift = (bag * 0.5) if r % 2 else 0.0
        n = count - (1 if r % 2 else 0)
        for i in range(n):
            x = -count * bag / 2 + bag / 2 + shift + i * bag + rnd.uniform(-0.03, 0.03)
            y = 0.11 + r * 0.2
            bags.append(look("Bag%d_%d" % (r, i), "Capsule", "Sandbag", (x, y, rnd.uniform(-0.03, 0.03)),
                             (0.24, 0.31, 0.4), rotation=(0, rnd.uniform(-6, 6), 90)))
    height = rows * 0.2 + 0.05
    # The bags' own length, not the length asked for: shots that miss the
    # bags pass their ends.
    laid = count * bag + 0.05
    return obj("SandbagWall", blocker((laid, height, 0.45), (0, height / 2, 0)), bags)


def crate(size=1.0, name="Crate"):
    s = size
    kids = [look("Box", "Cube", "Planks", (0, s / 2, 0), (s, s, s))]
    # Battens round the edges, a shade darker.
    for y in (0.04 * s, s - 0.04 * s):
        for z in (-s / 2, s / 2):
            kids.append(look("Batten", "Cube", "DarkWood", (0, y, z), (s * 1.02, 0.08 * s, 0.03)))
    kids.append(look("Brace", "Cube", "DarkWood", (0, s / 2, s / 2 + 0.005), (s * 1.25, 0.08 * s, 0.03), rotation=(0, 0, 45)))
    return obj(name, blocker((s, s, s), (0, s / 2, 0)), kids)


def crate_stack():
    a, b, c = crate(1.0, "CrateA"), crate(1.0, "CrateB"), crate(0.8, "CrateC")
    b["transform"] = {"position": [1.05, 0, 0.1], "rotation": [0, 8, 0]}
    c["transform"] = {"position": [0.45, 1.0, 0.05], "rotation": [0, -12, 0]}
    return obj("CrateStack", children=[a, b, c])


def barrel(name="Barrel", material="Rust"):
    kids = [look("Drum", "Cylinder", material, (0, 0.45, 0), (0.6, 0.45, 0.6))]
    for y in (0.2, 0.7):
        kids.append(look("Hoop", "Cylinder", "Steel", (0, y, 0), (0.62, 0.02, 0.62)))
    return obj(name, [{"type": "CapsuleCollider", "center": [0, 0.45, 0], "radius": 0.3, "height": 0.9},
                      {"type": "NavMeshSource", "area": "obstacle", "center": [0, 0.45, 0], "size": [0.6, 0.9, 0.6]}], kids)


def barrels():
    group = [barrel("BarrelA"), barrel("BarrelB", "Steel"), barrel("BarrelC")]
    group[1]["transform"] = {"position": [0.68, 0, 0.15]}
    group[2]["transform"] = {"position": [0.3, 0.3, -0.75], "rotation": [90, 30, 0]}
    return obj("Barrels", children=group)


def watchtower():
    h = 5.0
    kids = []
    for i, (x, z) in enumerate([(-1.1, -1.1), (1.1, -1.1), (-1.1, 1.1), (1.1, 1.1)]):
        kids.append(part("Leg%d" % i, "Cube", "Post", (x * 0.92, h / 2, z * 0.92), (0.2, h, 0.2), rotation=(x * -2, 0, z * 2)))
    for y in (1.4, 3.0):
        kids.append(look("BraceX", "Cube", "Post", (0, y, -1.02), (2.1, 0.12, 0.1), rotation=(0, 0, 28)))
        kids.append(look("BraceZ", "Cube", "Post", (-1.02, y, 0), (0.1, 0.12, 2.1), rotation=(28, 0, 0)))
    kids.append(part("Platform", "Cube", "Planks", (0, h, 0), (2.8, 0.15, 2.8), nav=None))
    for name, p, s in [("RailFront", (0, h + 0.55, 1.35), (2.8, 1.0, 0.08)), ("RailBack", (0, h + 0.55, -1.35), (2.8, 1.0, 0.08)),
                       ("RailLeft", (-1.35, h + 0.55, 0), (0.08, 1.0, 2.8)), ("RailRight", (1.35, h + 0.55, 0), (0.08, 1.0, 2.8))]:
        kids.append(part(name, "Cube", "Planks", p, s, nav=None))
    for i, (x, z) in enumerate([(-1.3, -1.3), (1.3, -1.3), (-1.3, 1.3), (1.3, 1.3)]):
        kids.append(look("RoofPost%d" % i, "Cube", "Post", (x, h + 1.2, z), (0.1, 2.4, 0.1)))
    kids.append(look("Roof", "Wedge", "Corrugated", (0, h + 2.7, 0), (3.3, 0.8, 3.3)))
    kids.append(look("SandbagTop", "Cube", "Sandbag", (0, h + 0.25, 1.28), (2.6, 0.35, 0.22)))
    for i in range(8):
        kids.append(look("Rung%d" % i, "Cube", "Post", (0, 0.4 + i * 0.55, 1.55), (0.6, 0.06, 0.06)))
    kids.append(look("LadderL", "Cube", "Post", (-0.3, h / 2, 1.55), (0.07, h, 0.07)))
    kids.append(look("LadderR", "Cube", "Post", (0.3, h / 2, 1.55), (0.07, h, 0.07)))
    kids.append(obj("Lookout", position=(0, h + 1.6, 0)))
    return obj("Watchtower", children=kids)


def wall_with_openings(name, length, height, thick, material, openings, z=0.0, x=0.0, along_x=True):
    """A straight wall with rectangular holes (doors and windows), as solid
    pieces around them. `openings` are (centre along the wall, bottom,
    width, height)."""
    pieces = []
    half = length / 2
    # Columns between the openings, full height.
    edges = [-half]
    for c, _, w, _ in sorted(openings):
        edges += [c - w / 2, c + w / 2]
    edges.append(half)
    for i in range(0, len(edges), 2):
        a, b = edges[i], edges[i + 1]
        if b - a > 0.01:
            pieces.append(((a + b) / 2, height / 2, b - a, height))
    for c, bottom, w, h in openings:
        if bottom > 0.01:
            pieces.append((c, bottom / 2, w, bottom))
        top = bottom + h
        if top < height - 0.01:
            pieces.append((c, (top + height) / 2, w, height - top))
    out = []
    for i, (c, y, w, h) in enumerate(pieces):
        if along_x:
            p, s = (x + c, y, z), (w, h, thick)
        else:
            p, s = (x, y, z + c), (thick, h, w)
        out.append(part("%s%d" % (name, i), "Cube", material, p, s))
    return out


def house_shell():
    w, d, h, t = 7.0, 5.5, 3.2, 0.3
    win = [(-2.0, 1.0, 1.0, 1.2), (2.0, 1.0, 1.0, 1.2)]
    kids = []
    kids += wall_with_openings("Front", w, h, t, "Brick", [(-2.0, 1.0, 1.0, 1.2), (0.4, 0, 1.1, 2.1), (2.3, 1.0, 1.0, 1.2)], z=d / 2)
    kids += wall_with_openings("Back", w, h, t, "Brick", win, z=-d / 2)
    kids += wall_with_openings("Left", d - t, h, t, "Brick", [(0, 1.0, 1.0, 1.2)], x=-w / 2 + t / 2, along_x=False)
    # The right wall is broken: shell fire took its top.
    kids += wall_with_openings("Right", d - t, h * 0.7, t, "Brick", [(-1.0, 1.0, 0.9, 1.1)], x=w / 2 - t / 2, along_x=False)
    kids.append(look("RightBroken", "Wedge", "Brick", (w / 2 - t / 2, h * 0.7 + 0.45, 1.0), (t, 0.9, 2.6), rotation=(0, 90, 0)))
    kids.append(part("Floor", "Cube", "Concrete", (0, 0.05, 0), (w, 0.1, d), nav="walkable"))
    # Upper floor beams, the roof fallen in.
    for i in range(5):
        kids.append(look("Beam%d" % i, "Cube", "DarkWood", (-2.8 + i * 1.4, h - 0.1, 0), (0.18, 0.2, d - 0.1)))
    kids.append(look("Plaster", "Cube", "Plaster", (0, h / 2, -d / 2 + t / 2 + 0.02), (w - 2 * t, h - 0.2, 0.02)))
    rnd = random.Random(3)
    for i in range(9):
        kids.append(look("Rubble%d" % i, "Rock", "Rubble", (rnd.uniform(1.5, 3.4), rnd.uniform(0.1, 0.3), rnd.uniform(-2, 2.5)),
                         (rnd.uniform(0.3, 0.7), rnd.uniform(0.25, 0.5), rnd.uniform(0.3, 0.7)),
                         rotation=(rnd.uniform(0, 40), rnd.uniform(0, 360), 0)))
    kids.append(look("Chimney", "Cube", "Brick", (-2.6, h + 0.5, -1.8), (0.6, 1.0, 0.6)))
    return obj("HouseShell", children=kids)


def ruined_wall():
    rnd = random.Random(11)
    kids = []
    x = -3.0
    for i in range(7):
        w = rnd.uniform(0.7, 1.1)
        hgt = [2.6, 2.2, 1.4, 0.7, 1.8, 2.4, 1.0][i]
        kids.append(part("Piece%d" % i, "Cube", "Brick", (x + w / 2, hgt / 2, rnd.uniform(-0.04, 0.04)), (w, hgt, 0.35),
                         rotation=(0, 0, rnd.uniform(-2, 2))))
        x += w
    for i in range(8):
        kids.append(look("Rubble%d" % i, "Rock", "Rubble", (rnd.uniform(-3, 3), 0.15, rnd.uniform(0.3, 1.2)),
                         (rnd.uniform(0.3, 0.8), rnd.uniform(0.2, 0.4), rnd.uniform(0.3, 0.7)),
                         rotation=(rnd.uniform(0, 30), rnd.uniform(0, 360), 0)))
    return obj("RuinedWall", children=kids)


def barracks():
    w, d, h = 8.0, 4.5, 2.5
    kids = []
    kids += wall_with_openings("Front", w, h, 0.15, "Planks", [(-2.5, 0.9, 1.1, 0.8), (0.5, 0, 1.0, 2.0), (2.6, 0.9, 1.1, 0.8)], z=d / 2)
    kids += wall_with_openings("Back", w, h, 0.15, "Planks", [(-2.0, 0.9, 1.1, 0.8), (2.0, 0.9, 1.1, 0.8)], z=-d / 2)
    kids += wall_with_openings("Left", d, h, 0.15, "Planks", [], x=-w / 2, along_x=False)
    kids += wall_with_openings("Right", d, h, 0.15, "Planks", [], x=w / 2, along_x=False)
    kids.append(look("GableL", "Wedge", "Planks", (-w / 2, h + 0.6, 0), (0.15, 1.2, d), rotation=(0, 0, 0)))
    kids.append(look("GableR", "Wedge", "Planks", (w / 2, h + 0.6, 0), (0.15, 1.2, d)))
    kids.append(look("Roof", "Wedge", "Corrugated", (0, h + 0.62, 0), (d + 0.6, 1.3, w + 0.5), rotation=(0, 90, 0)))
    kids.append(part("Floor", "Cube", "DarkWood", (0, 0.1, 0), (w, 0.2, d), nav="walkable"))
    kids.append(look("Step", "Cube", "DarkWood", (0.5, 0.1, d / 2 + 0.4), (1.4, 0.2, 0.6)))
    kids.append(look("Stove", "Cylinder", "Steel", (-3.2, h + 1.1, -1.2), (0.2, 0.6, 0.2)))
    kids.append(look("Lamp", "Sphere", "Lamp", (0.5, 2.25, d / 2 + 0.2), (0.16, 0.16, 0.16), shadows=False))
    return obj("Barracks", children=kids)


def bunker():
    kids = []
    kids.append(part("Back", "Cube", "Concrete", (0, 0.8, -1.5), (5, 1.6, 0.5)))
    kids.append(part("Left", "Cube", "Concrete", (-2.3, 0.8, 0), (0.5, 1.6, 3.2)))
    kids.append(part("Right", "Cube", "Concrete", (2.3, 0.8, 0), (0.5, 1.6, 3.2)))
    # A firing slit across the front, under a thick roof.
    kids.append(part("FrontLow", "Cube", "Concrete", (0, 0.45, 1.5), (5, 0.9, 0.5)))
    kids.append(part("FrontTop", "Cube", "Concrete", (0, 1.45, 1.5), (5, 0.3, 0.5)))
    kids.append(part("Roof", "Cube", "Concrete", (0, 1.85, 0), (5.6, 0.5, 3.8), nav=None))
    kids.append(look("Net", "Plane", "CamoNet", (0, 2.15, 0), (0.66, 1, 0.46), rotation=(4, 0, 2)))
    kids.append(look("NetDrape", "Quad", "CamoNet", (0, 1.6, 1.95), (6.2, 1.2, 1), rotation=(-15, 180, 0)))
    kids.append(look("Slit", "Cube", "Window", (0, 1.15, 1.5), (4.6, 0.3, 0.4), shadows=False))
    for i, x in enumerate((-2.9, 2.9)):
        kids.append(look("Bags%d" % i, "Cube", "Sandbag", (x, 0.35, 1.2), (0.8, 0.7, 1.6)))
    kids.append(obj("Gunner", position=(0, 1.1, 1.0)))
    return obj("Bunker", children=kids)


def barbed_wire(length=6.0):
    kids = []
    posts = int(length / 2) + 1
    for i in range(posts):
        x = -length / 2 + i * (length / (posts - 1))
        kids.append(part("Post%d" % i, "Cube", "Post", (x, 0.5, 0), (0.08, 1.0, 0.08), rotation=(0, 0, (i % 2) * 6 - 3)))
    for j, y in enumerate((0.3, 0.6, 0.9)):
        # A thin steel line that stays visible far off, and the barbs drawn
        # on a cut-out card along it for the near view.
        kids.append(look("Strand%d" % j, "Cylinder", "Steel", (0, y, 0.0), (0.018, length / 2, 0.018), rotation=(0, 0, 90)))
        kids.append(look("Barbs%d" % j, "Quad", "Wire", (0, y, 0.01), (length, 0.12, 1), shadows=False))
    # Two coils of loose wire on the ground in front.
    for k in range(2):
        for i in range(int(length / 0.5)):
            x = -length / 2 + 0.25 + i * 0.5
            kids.append(look("Coil%d_%d" % (k, i), "Cylinder", "Steel", (x, 0.3, 0.35 + k * 0.25), (0.015, 0.32, 0.015),
                             rotation=(0, 0, 60 if i % 2 else -60)))
    return obj("BarbedWire", blocker((length, 1.0, 0.3), (0, 0.5, 0)), kids)


def tank(armour="GreyArmour", name="Tank"):
    kids = []
    kids.append(look("Hull", "Cube", armour, (0, 0.95, 0), (2.6, 0.8, 5.4)))
    kids.append(look("Glacis", "Wedge", armour, (0, 1.25, 2.5), (2.4, 0.5, 0.9), rotation=(90, 0, 0)))
    kids.append(look("Deck", "Cube", armour, (0, 1.4, -0.6), (2.2, 0.2, 3.0)))
    for side in (-1, 1):
        kids.append(look("Track", "Cube", "Track", (side * 1.45, 0.55, 0), (0.6, 1.1, 5.8)))
        kids.append(look("Skirt", "Cube", armour, (side * 1.5, 1.15, 0), (0.5, 0.12, 5.6)))
        for i in range(6):
            kids.append(look("Wheel", "Cylinder", "Track", (side * 1.47, 0.45, -2.2 + i * 0.88), (0.7, 0.34, 0.7), rotation=(0, 0, 90)))
    kids.append(look("Turret", "Cube", armour, (0, 1.85, -0.3), (1.9, 0.7, 2.3)))
    kids.append(look("Cupola", "Dome", armour, (-0.45, 2.35, -0.9), (0.6, 0.35, 0.6)))
    kids.append(look("Mantlet", "Cube", armour, (0, 1.85, 0.95), (0.7, 0.5, 0.3)))
    kids.append(look("Gun", "Cylinder", "Steel", (0, 1.85, 2.4), (0.16, 1.4, 0.16), rotation=(90, 0, 0)))
    kids.append(look("Muzzle", "Cylinder", "Steel", (0, 1.85, 3.8), (0.24, 0.12, 0.24), rotation=(90, 0, 0)))
    kids.append(look("Jerrycan", "Cube", "Rust", (0.9, 1.55, -2.3), (0.2, 0.35, 0.4)))
    return obj(name, blocker((3.1, 2.3, 5.8), (0, 1.15, 0)), kids)


def truck():
    kids = []
    kids.append(look("Chassis", "Cube", "Steel", (0, 0.75, 0), (1.9, 0.25, 6.0)))
    kids.append(look("Cab", "Cube", "OliveArmour", (0, 1.5, 1.9), (2.0, 1.3, 1.6)))
    kids.append(look("Bonnet", "Cube", "OliveArmour", (0, 1.2, 3.2), (1.5, 0.8, 1.3)))
    kids.append(look("Grille", "Cube", "Steel", (0, 1.15, 3.86), (1.3, 0.7, 0.04)))
    kids.append(look("Windscreen", "Cube", "Window", (0, 1.85, 2.71), (1.7, 0.5, 0.04), shadows=False))
    kids.append(look("Bed", "Cube", "DarkWood", (0, 1.1, -1.1), (2.1, 0.5, 3.9)))
    kids.append(look("Tarp", "Capsule", "Canvas", (0, 1.75, -1.1), (2.05, 0.9, 3.9), rotation=(90, 0, 0)))
    for z in (2.6, -0.4, -2.2):
        for side in (-1, 1):
            kids.append(look("Wheel", "Cylinder", "Tyre", (side * 0.95, 0.5, z), (1.0, 0.15, 1.0), rotation=(0, 0, 90)))
            kids.append(look("Hub", "Cylinder", "Steel", (side * 1.06, 0.5, z), (0.4, 0.04, 0.4), rotation=(0, 0, 90)))
    for side in (-1, 1):
        kids.append(look("Headlamp", "Sphere", "Lamp", (side * 0.6, 1.35, 3.85), (0.18, 0.18, 0.1), shadows=False))
        kids.append(look("Mudguard", "Cube", "OliveArmour", (side * 0.95, 1.05, 2.6), (0.3, 0.08, 1.1)))
    return obj("Truck", blocker((2.2, 2.6, 6.85), (0, 1.3, 0.4)), kids)


def tree(seed=1, name="Tree"):
    rnd = random.Random(seed)
    h = rnd.uniform(4.5, 6.5)
    kids = [part("Trunk", "Cylinder", "Bark", (0, h * 0.35, 0), (0.42, h * 0.35, 0.42))]
    for i in range(5):
        a = i * 1.4 + rnd.uniform(0, 1)
        r = rnd.uniform(0.6, 1.3)
        s = rnd.uniform(2.6, 3.6)
        kids.append(look("Crown%d" % i, "Rock", "Crown" if i % 2 else "DarkCrown",
                         (math.cos(a) * r, h * 0.7 + rnd.uniform(-0.4, 0.9), math.sin(a) * r), (s, s * 0.85, s),
                         rotation=(rnd.uniform(0, 40), rnd.uniform(0, 360), 0)))
    return obj(name, children=kids)


def fir(seed=2, name="Fir"):
    rnd = random.Random(seed)
    h = rnd.uniform(6, 8.5)
    kids = [part("Trunk", "Cylinder", "Bark", (0, h * 0.2, 0), (0.28, h * 0.2, 0.28))]
    for i in range(4):
        w = 3.6 - i * 0.75
        kids.append(look("Tier%d" % i, "Cone", "DarkCrown", (0, h * 0.3 + i * h * 0.17, 0), (w, h * 0.34, w),
                         rotation=(0, rnd.uniform(0, 360), 0)))
    return obj(name, children=kids)


def bush(seed=3):
    rnd = random.Random(seed)
    kids = []
    for i in range(3):
        kids.append(look("Clump%d" % i, "Rock", "Crown", (rnd.uniform(-0.5, 0.5), 0.35, rnd.uniform(-0.5, 0.5)),
                         (rnd.uniform(0.9, 1.4), rnd.uniform(0.7, 1.0), rnd.uniform(0.9, 1.4)),
                         rotation=(0, rnd.uniform(0, 360), 0)))
    # Crossed cards of leaves round it, cut out by their alpha.
    for i in range(3):
        kids.append(look("Leaves%d" % i, "Quad", "Leaves", (0, 0.55, 0), (1.9, 1.1, 1), rotation=(0, i * 60, 0)))
    return obj("Bush", children=kids)


def gate():
    kids = []
    for i, x in enumerate((-2.2, 2.2)):
        kids.append(part("Pillar%d" % i, "Cube", "Brick", (x, 1.1, 0), (0.5, 2.2, 0.5)))
        kids.append(look("Cap%d" % i, "Cube", "Concrete", (x, 2.27, 0), (0.6, 0.14, 0.6)))
    # A barrier pole, striped, lifted a little.
    for i in range(6):
        kids.append(look("Pole%d" % i, "Cube", "Paint" if i % 2 else "Plaster", (-1.6 + i * 0.6, 1.05 + i * 0.05, 0.35),
                         (0.6, 0.1, 0.1), rotation=(0, 0, 5)))
    kids.append(look("Sign", "Cube", "Plaster", (0, 2.6, 0), (2.0, 0.4, 0.05)))
    kids.append(look("SignBeam", "Cube", "DarkWood", (0, 2.35, 0), (4.6, 0.12, 0.12)))
    kids.append(sandbag_wall(2.0, 3))
    kids[-1]["transform"] = {"position": [-3.6, 0, 0.2], "rotation": [0, 0, 0]}
    return obj("Gate", children=kids)


def crane():
    h = 12.0
    kids = []
    for i, (x, z) in enumerate([(-0.6, -0.6), (0.6, -0.6), (-0.6, 0.6), (0.6, 0.6)]):
        kids.append(part("Mast%d" % i, "Cube", "Paint", (x, h / 2, z), (0.14, h, 0.14)))
    for k in range(8):
        y = 0.8 + k * 1.45
        kids.append(look("Lace%d" % k, "Cube", "Paint", (0, y, 0.6), (1.5, 0.08, 0.08), rotation=(0, 0, 40 if k % 2 else -40)))
        kids.append(look("Lacz%d" % k, "Cube", "Paint", (0.6, y, 0), (0.08, 0.08, 1.5), rotation=(40 if k % 2 else -40, 0, 0)))
    kids.append(look("Cab", "Cube", "Steel", (0, h + 0.6, 0), (1.8, 1.2, 1.8)))
    kids.append(look("Jib", "Cube", "Paint", (0, h + 1.3, 4.5), (0.5, 0.5, 11)))
    kids.append(look("Counter", "Cube", "Concrete", (0, h + 1.0, -2.6), (1.4, 1.0, 1.4)))
    kids.append(look("Cable", "Cube", "Steel", (0, h - 2.5, 9.0), (0.04, 7.0, 0.04), shadows=False))
    kids.append(look("Hook", "Cube", "Steel", (0, h - 6.1, 9.0), (0.3, 0.4, 0.3)))
    kids.append(part("Base", "Cube", "Concrete", (0, 0.3, 0), (2.4, 0.6, 2.4)))
    return obj("Crane", children=kids)


def crater():
    """A shell crater: a scorched hollow and a ring of thrown-up earth and
    stones round it, no higher than a boot. Seen only."""
    rnd = random.Random(21)
    kids = [look("Hollow", "Cylinder", "Scorch", (0, 0.02, 0), (2.0, 0.02, 2.0), shadows=False)]
    for i in range(7):
        a = i / 7.0 * 2 * math.pi + rnd.uniform(-0.2, 0.2)
        s = rnd.uniform(0.6, 1.0) * 0.8
        kids.append(look("Lip%d" % i, "Rock", "Earth", (math.cos(a), 0.04, math.sin(a)), (s * 1.4, rnd.uniform(0.2, 0.35), s),
                         rotation=(0, math.degrees(-a), 0)))
    return obj("Crater", children=kids)


def far_tree(seed=4, conifer=False):
    """A tree for the hills far out: a trunk and one or two masses of
    crown, drawn only, a few pieces where the near trees have many."""
    rnd = random.Random(seed)
    h = rnd.uniform(5, 7)
    kids = [look("Trunk", "Cylinder", "Bark", (0, h * 0.3, 0), (0.4, h * 0.3, 0.4), shadows=False)]
    if conifer:
        kids.append(look("Tier0", "Cone", "DarkCrown", (0, h * 0.45, 0), (3.4, h * 0.45, 3.4)))
        kids.append(look("Tier1", "Cone", "DarkCrown", (0, h * 0.85, 0), (2.2, h * 0.3, 2.2)))
    else:
        kids.append(look("Crown", "Rock", "Crown", (0, h * 0.75, 0), (3.8, 3.2, 3.8), rotation=(0, rnd.uniform(0, 360), 0)))
    return obj("FarTree", children=kids)


def light_wire(length=6.0):
    """Barbed wire on posts without the loose coils: the look of the wire
    for scenery, in a third of the pieces."""
    kids = []
    posts = int(length / 2) + 1
    for i in range(posts):
        x = -length / 2 + i * (length / (posts - 1))
        kids.append(look("Post%d" % i, "Cube", "Post", (x, 0.5, 0), (0.08, 1.0, 0.08), rotation=(0, 0, (i % 2) * 6 - 3)))
    for j, y in enumerate((0.35, 0.8)):
        kids.append(look("Strand%d" % j, "Cylinder", "Steel", (0, y, 0.0), (0.018, length / 2, 0.018), rotation=(0, 0, 90)))
        kids.append(look("Barbs%d" % j, "Quad", "Wire", (0, y, 0.01), (length, 0.12, 1), shadows=False))
    return obj("Wire", children=kids)


def seen_only(o):
    """A prop's look alone: every collider and navigation area taken out,
    so it stops neither a round nor a soldier (scenery off the lines of
    fire, or far from play)."""
    o = dict(o)
    if "components" in o:
        o["components"] = [c for c in o["components"] if c["type"] == "MeshRenderer"]
        if not o["components"]:
            del o["components"]
    if "children" in o:
        o["children"] = [seen_only(c) for c in o["children"]]
    return o


PROPS = {
    "PropSandbagWall": sandbag_wall,
    "PropCrate": crate,
    "PropCrateStack": crate_stack,
    "PropBarrels": barrels,
    "PropWatchtower": watchtower,
    "PropBarracks": barracks,
    "PropHouseShell": house_shell,
    "PropRuinedWall": ruined_wall,
    "PropBunker": bunker,
    "PropBarbedWire": barbed_wire,
    "PropTank": lambda: tank("GreyArmour", "Tank"),
    "PropTruck": truck,
    "PropTree": lambda: tree(1, "Tree"),
    "PropFir": lambda: fir(2, "Fir"),
    "PropBush": bush,
    "PropGate": gate,
    "PropCrane": crane,
    "PropSeenCrater": crater,
    # Drawn only, for the missions' dressing.
    "PropSeenSandbags": lambda: seen_only(sandbag_wall(3.0, 4)),
    "PropSeenLowBags": lambda: seen_only(sandbag_wall(2.4, 2)),
    "PropSeenWire": lambda: light_wire(6.0),
    "PropSeenFarTree": lambda: far_tree(4),
    "PropSeenFarFir": lambda: far_tree(7, conifer=True),
    "PropSeenCrates": lambda: seen_only(crate_stack()),
    "PropSeenCrate": lambda: seen_only(crate(0.9)),
    "PropSeenBarrels": lambda: seen_only(barrels()),
    "PropSeenTree": lambda: seen_only(tree(1)),
    "PropSeenTree2": lambda: seen_only(tree(5)),
    "PropSeenTree3": lambda: seen_only(tree(9)),
    "PropSeenFir": lambda: seen_only(fir(2)),
    "PropSeenFir2": lambda: seen_only(fir(6)),
    "PropSeenBush2": lambda: seen_only(bush(8)),
    "PropSeenRuin": lambda: seen_only(ruined_wall()),
}


def main():
    for name, make in PROPS.items():
        write_json("prefabs/%s.prefab.json" % name, {"object": make()})


if __name__ == "__main__":
    main()

"""The eight missions' places, for tools/scenes/gameplay.py: ground, the
player's vantage point, buildings and cover, the soldiers with their
patrols, squads and ranges, friends, hostage, reinforcement waves, the
light and the sky.

Every mission is laid out the same way round: the player starts on a
vantage point near z = -42, looking down +z over the ground where the
enemy stands and walks 40 to 200 m away. A ramp joins the vantage point to
the ground, so that soldiers who close in can reach the player. The
ground, the vantage and the walls are navigation sources of their mission
only: the mesh is built from the mission played.

fill(n, children) adds mission n's content to the objects gameplay.py made
for its root (the start marker and the loader's wave, friend and cut-scene
objects, found by id).
"""
import math
import random

import kit
import landscape
import props
import vehicles

# Engagement ranges, metres. A standing or position-changing soldier runs at
# the player until this close, then fires; the crouching kind holds twice
# the range from where he stands. The rifle reaches a little beyond, so the
# player on a vantage several metres up is still in reach.
RANGE = 70
CROUCH_RANGE = 140
RIFLE_REACH = 160
CROUCH_REACH = 220

# Metres: the top of the shared watchtower's platform.
TOWER_PLATFORM = 5.075

# Ground: 260 m across, from z = -90 (behind the player) to z = 170.
GROUND_SIZE = [260, 1, 260]
GROUND_CENTER = [0, -0.5, 40]

# The player's vantage: a ridge 5 m high whose front edge is at z = -38.
VANTAGE_TOP = 5.0
START = [0, VANTAGE_TOP, -40]


def _obj(name, oid=None, components=None, children=None, position=None, rotation=None, scale=None, **rest):
    """A scene object (`kit.obj`), its placement kept to the millimetre."""
    def mm(v):
        return None if v is None else [round(x, 3) for x in v]
    return kit.obj(name, components, children, oid=oid, position=mm(position), rotation=mm(rotation), scale=mm(scale),
                   **rest)


# The game's surface pictures for the place's own boxes, by the first word
# of their material's name (picture, metres per repeat); the colour of the
# box tints the picture.
_SURFACES = [("Sand", "dirt", 3.0), ("DuneGrass", "grass", 3.0), ("Road", "dirt", 2.5), ("Rock", "rock", 2.0),
             ("Rubble", "rock", 1.5), ("Roof", "planks", 1.2), ("Hedge", "leaves", 1.5), ("Wood", "planks", 1.4),
             ("Canvas", "sandbag", 2.0), ("Crater", "mud", 2.0), ("TroddenMud", "mud", 2.0), ("Fence", "metal", 1.0),
             ("Concrete", "concrete", 2.0), ("Stone", "concrete", 2.5), ("Sandbag", "sandbag", 1.0),
             ("Bunker", "concrete", 2.0), ("Seawall", "concrete", 2.5), ("Wall", "concrete", 2.5),
             ("GateTower", "concrete", 2.5), ("FortWall", "concrete", 3.0), ("Gatehouse", "concrete", 2.5),
             ("Guardhouse", "plaster", 2.5), ("Barracks", "plaster", 2.5), ("Farmhouse", "plaster", 2.5),
             ("Hangar", "corrugated", 1.6), ("Hut", "planks", 1.4), ("Ruin", "brick", 1.6), ("Block", "plaster", 3.0),
             ("Tent", "sandbag", 2.0), ("Wreck", "metal", 1.0), ("Ridge", "grass", 3.0), ("Cart", "planks", 1.2),
             ("Fountain", "concrete", 1.5), ("Barricade", "planks", 1.2), ("Steel", "metal", 1.0)]


def _material(name, color):
    m = {"name": name, "color": color}
    for word, picture, tile in _SURFACES:
        if name.startswith(word):
            m["texture"] = kit.SURF + picture + ".png"
            m["tile"] = tile
            # The pictures are mid-toned: lift the tint so the box keeps its brightness.
            m["color"] = [round(min(1.5, c * 1.7), 3) for c in color[:3]] + [color[3] if len(color) > 3 else 1]
            break
    return [m]


def box(name, position, size, color, nav="obstacle", rotation=None, material=None, mesh="Cube", collider=True,
        drawn=True):
    """A solid box of the place: drawn (unless another thing gives its
    look), collided with, and (unless nav is None) a source of the
    navigation mesh, walkable or cut out."""
    comps = [{"type": "MeshRenderer", "mesh": mesh, "materials": _material(material or name, color)}] if drawn else []
    extent = {}
    if mesh in ("Cylinder", "Capsule"):
        # These meshes are 2 units high: halve the height, double the boxes.
        size = [size[0], size[1] / 2, size[2]]
        extent = {"size": [1, 2, 1]}
    if collider:
        comps.append(dict({"type": "BoxCollider"}, **extent))
    if nav:
        comps.append(dict({"type": "NavMeshSource", "area": nav}, **extent))
    return _obj(name, components=comps, position=position, rotation=rotation, scale=size)


def prop(prefab, name, x, z, yaw=0.0, y=0.0):
    """One of the shared props (prefabs/Prop*.prefab.json): drawn from the
    game's materials, with its own collider and navigation obstacle."""
    return {"prefab": prefab, "name": name,
            "transform": {"position": [round(x, 3), y, round(z, 3)], "rotation": [0, round(yaw, 1), 0]}}


def ground(color, name="Ground", n=None):
    """The ground soldiers walk on, and land beyond it to the horizon. With
    a mission's land (LANDS), the flat box is only felt and walked on: the
    land's drawn ground lies level over it and rises into hills round it."""
    land = [c * 0.92 for c in color[:3]] + [1]
    if n in LANDS:
        made = LANDS[n]
        return [box(name, GROUND_CENTER, GROUND_SIZE, color, nav="walkable", drawn=False),
                landscape.terrain(n, made["tint"], made.get("layers"), made.get("tile", 4.0)),
                box(name + "Beyond", [0, -0.06, 40], [1600, 0.1, 1600], land, nav=None, collider=False,
                    material=name + "Far")]
    return [box(name, GROUND_CENTER, GROUND_SIZE, color, nav="walkable"),
            box(name + "Beyond", [0, -0.06, 40], [1600, 0.1, 1600], land, nav=None, collider=False,
                material=name + "Far")]


# Each mission's land: its hills (landscape.Land: seed, height, size across,
# and how the field's level rectangle lies), the tint of its ground and its
# four ground pictures (grass, dirt, mud, rock by the terrain's rules).
LANDS = {
    # Dunes and low hills either side of the shore; flat behind the ridge
    # to the beach and the sea.
    1: {"land": dict(seed=11, hills=24, feature=120, field=(-112, -220, 112, 178)), "tint": [1.0, 0.95, 0.8],
        "layers": ["grass", "dirt", "dirt", "rock"]},
    2: {"land": dict(seed=12, hills=45, feature=160), "tint": [0.95, 1.0, 0.92]},
    3: {"land": dict(seed=13, hills=28, feature=140), "tint": [0.9, 0.88, 0.8],
        "layers": ["dirt", "grass", "mud", "rock"]},
    4: {"land": dict(seed=14, hills=40, feature=150), "tint": [1.0, 1.05, 0.9]},
    5: {"land": dict(seed=15, hills=20, feature=110), "tint": [0.85, 0.8, 0.75],
        "layers": ["mud", "dirt", "mud", "rock"]},
    6: {"land": dict(seed=16, hills=50, feature=150), "tint": [0.8, 0.85, 0.85]},
    7: {"land": dict(seed=17, hills=30, feature=170, ridges=32), "tint": [1.0, 0.95, 0.85],
        "layers": ["dirt", "grass", "dirt", "rock"]},
    8: {"land": dict(seed=18, hills=22, feature=130), "tint": [0.8, 0.8, 0.8],
        "layers": ["rock", "dirt", "mud", "rock"], "tile": 3.0},
}

_LAND_CACHE = {}


def land(n):
    """Mission n's heights (landscape.Land), made once."""
    if n not in _LAND_CACHE:
        _LAND_CACHE[n] = landscape.Land(**LANDS[n]["land"])
    return _LAND_CACHE[n]


def write_lands():
    """Writes each mission's height-map picture (assets/textures/terrain/)."""
    for n in LANDS:
        landscape.write_picture(n, land(n))
        print("wrote assets/" + landscape.picture(n))


# --- dressing: seen only, with no collider and no navigation area ---------


_SEEN = {"sandbags": "PropSeenSandbags", "lowbags": "PropSeenLowBags", "wire": "PropSeenWire",
         "crates": "PropSeenCrates", "crate": "PropSeenCrate", "barrels": "PropSeenBarrels", "tree": "PropSeenTree",
         "tree2": "PropSeenTree2", "tree3": "PropSeenTree3", "fir": "PropSeenFir", "fir2": "PropSeenFir2",
         "bush": "PropBush", "bush2": "PropSeenBush2", "ruin": "PropSeenRuin", "crater": "PropSeenCrater",
         "fartree": "PropSeenFarTree", "farfir": "PropSeenFarFir"}


def seen(kind, name, x, z, yaw=0.0, y=0.0, scale=None):
    """A prop drawn only (prefabs/PropSeen* and the bush): no
    collider or navigation area, so it blocks neither a round nor a soldier."""
    o = prop(_SEEN[kind], name, x, z, yaw, round(y, 3))
    if scale:
        o["transform"]["scale"] = [round(v, 3) for v in scale]
    return o


def piece(name, mesh, material, position, scale, rotation=None):
    """One drawn piece in one of the game's surface materials (kit.py)."""
    return _obj(name, components=[{"type": "MeshRenderer", "mesh": mesh, "materials": [kit.mat(material)]}],
                position=position, rotation=rotation, scale=scale)


def crater(name, x, z, r, rnd):
    return seen("crater", name, x, z, rnd.uniform(0, 360), scale=[r, r * rnd.uniform(0.8, 1.2), r])


def stone(name, x, z, s, rnd, y=0.0):
    return piece(name, "Rock", "Rock", [x, y + s * 0.25, z], [s * rnd.uniform(1.0, 1.6), s * rnd.uniform(0.5, 0.9), s],
                 rotation=[rnd.uniform(-10, 10), rnd.uniform(0, 360), 0])


def vantage_dressing(n, kind):
    """What the player has before him on the ridge and just below it: a
    sandbag breastwork along its front edge (drawn only: the parapet's own
    box is what stops rounds), and near-field scenery on the slope below,
    none of it solid. Low things only in front (under every line from the
    vantage to the field); trees only off to the sides."""
    rnd = random.Random(100 + n)
    out = [seen("sandbags", "Breastwork", -2.3, -38.3, 3, y=VANTAGE_TOP),
           seen("sandbags", "Breastwork2", 0.9, -38.25, -8, y=VANTAGE_TOP),
           seen("lowbags", "Breastwork3", -5.6, -38.4, 6, y=VANTAGE_TOP),
           seen("crate", "AmmoCrate", -7.2, -39.6, 25, y=VANTAGE_TOP)]
    # The slope below: craters, stones and bushes, kept off the ramp's foot.
    placed = 0
    while placed < 18:
        x = rnd.uniform(-70, 70)
        z = rnd.uniform(-30, 12)
        if 4 < x < 26 and z < -6:
            continue
        placed += 1
        pick = rnd.random()
        if kind == "green":
            what = "bush" if pick < 0.55 else ("stone" if pick < 0.8 else "crater")
        elif kind == "field":
            what = "crater" if pick < 0.55 else ("stone" if pick < 0.8 else "bush")
        else:
            what = "stone" if pick < 0.5 else ("crater" if pick < 0.8 else "bush")
        name = "Near%d" % placed
        if what == "bush":
            out.append(seen(rnd.choice(["bush", "bush2"]), name, x, z, rnd.uniform(0, 360),
                            scale=[rnd.uniform(0.9, 1.4)] * 3))
        elif what == "stone":
            out.append(stone(name, x, z, rnd.uniform(0.5, 1.3), rnd))
        else:
            out.append(crater(name, x, z, rnd.uniform(1.6, 3.2), rnd))
    # Trees close by at the sides, framing the view.
    if kind in ("green", "field"):
        for i, (x, z) in enumerate([(-34, -28), (-46, -18), (-58, -30), (38, -26), (52, -14), (64, -32)]):
            out.append(seen(rnd.choice(["tree", "tree2", "fir", "tree3"]), "SideTree%d" % i, x + rnd.uniform(-4, 4),
                            z + rnd.uniform(-3, 3), rnd.uniform(0, 360), scale=[rnd.uniform(1.0, 1.4)] * 3))
    return out


def hedgehog(name, x, z, yaw):
    """A steel beach obstacle: three girders crossed, drawn only."""
    kids = [piece("Girder%d" % i, "Cube", "Steel", [0, 0.6, 0], [0.18, 0.18, 1.9], rotation=r)
            for i, r in enumerate([[45, 0, 0], [0, 0, 45], [0, 90, 45]])]
    return _obj(name, position=[x, 0, z], rotation=[0, yaw, 0], children=kids)


def tooth(name, x, z, yaw):
    """A concrete tank obstacle, knee-high: drawn only."""
    return piece(name, "Cone", "Concrete", [x, 0.45, z], [1.2, 0.45, 1.2], rotation=[0, yaw, 0])


def stump(name, x, z, rnd):
    """What shellfire left of a tree: drawn only."""
    h = rnd.uniform(0.8, 2.2)
    return piece(name, "Cylinder", "Bark", [x, h / 2, z], [0.45, h / 2, 0.45], rotation=[rnd.uniform(-8, 8), 0, rnd.uniform(-8, 8)])


def midfield(n):
    """What makes each place read as what it is, drawn only, kept to the
    sides and behind the soldiers (low where it lies near a line of fire)."""
    rnd = random.Random(300 + n)
    out = []
    if n == 1:
        for i in range(22):
            x = rnd.choice([-1, 1]) * rnd.uniform(6, 100)
            out.append(hedgehog("Hedgehog%d" % i, x, rnd.uniform(-2, 34), rnd.uniform(0, 90)))
        for i, x in enumerate([-95, -89, -83, -77, 52, 58, 64, 70, 76]):
            out.append(seen("wire", "DuneWire%d" % i, x, 46 + rnd.uniform(-1, 1), rnd.uniform(-6, 6)))
    elif n == 2:
        for i, x in enumerate([-58, -52, -46, -40, -34, 22, 28, 34, 40, 46, 52, 58]):
            out.append(seen("wire", "WallWire%d" % i, x, 77.2, rnd.uniform(-3, 3)))
        out += [seen("crates", "GateCrates", 40, 112, 20), seen("barrels", "GateBarrels", -38, 108, 60),
                seen("lowbags", "GateBags", -14, 83, 0), seen("lowbags", "GateBags2", 14, 83, 0)]
        for i, (x, z) in enumerate([(-80, 60), (-86, 96), (-74, 130), (78, 66), (84, 104), (72, 140)]):
            out.append(seen(rnd.choice(["tree", "tree2", "fir"]), "WallTree%d" % i, x, z, rnd.uniform(0, 360),
                            scale=[1.3] * 3))
    elif n == 3:
        for i, (x, z, k) in enumerate([(-48, 52, "barrels"), (-44, 56, "crates"), (52, 58, "barrels"), (56, 64, "barrels"),
                                       (-52, 118, "crates"), (58, 132, "barrels"), (-6, 138, "crates"), (48, 40, "crate")]):
            out.append(seen(k, "YardStore%d" % i, x, z, rnd.uniform(0, 360)))
        for i, (x, z) in enumerate([(-30, 40), (8, 46), (30, 58), (-40, 66), (0, 92)]):
            out.append(seen("crater", "OilStain%d" % i, x, z, rnd.uniform(0, 360), scale=[1.2, 0.3, 1.2]))
    elif n == 4:
        for i in range(9):
            out.append(seen(rnd.choice(["tree", "tree2", "tree3"]), "RoadTreeEast%d" % i, 50 + rnd.uniform(-3, 3),
                            10 + i * 16, rnd.uniform(0, 360), scale=[1.3] * 3))
            out.append(seen(rnd.choice(["tree", "tree2", "fir"]), "RoadTreeWest%d" % i, -48 + rnd.uniform(-3, 3),
                            20 + i * 16, rnd.uniform(0, 360), scale=[1.3] * 3))
        for i in range(10):
            out.append(seen(rnd.choice(["bush", "bush2"]), "Verge%d" % i, 19.5 + rnd.uniform(0, 1.5), 0 + i * 11,
                            rnd.uniform(0, 360)))
    elif n == 5:
        for i in range(26):
            out.append(crater("FieldCrater%d" % i, rnd.uniform(-90, 90), rnd.uniform(16, 160), rnd.uniform(1.8, 3.6), rnd))
        for i in range(12):
            x = rnd.choice([-1, 1]) * rnd.uniform(55, 100)
            out.append(stump("Stump%d" % i, x, rnd.uniform(0, 160), rnd))
    elif n == 6:
        for i, x in enumerate([-37, -31, -25, -19, -13, 13, 19, 25, 31, 37]):
            out.append(seen("wire", "CampWire%d" % i, x, 68.6, rnd.uniform(-3, 3)))
        # Stores by the back fence, off the prisoners' walks (x -36 to -22
        # and 30 to 37 along it: tools/scenes/mission_events.py).
        out += [seen("crates", "CampCrates", -14, 127, 10), seen("barrels", "CampBarrels", 14, 127, 40)]
    elif n == 7:
        for row, z in enumerate([46, 49.5]):
            for i in range(9):
                out.append(tooth("ToothWest%d_%d" % (row, i), -84 + i * 6 + row * 3, z, rnd.uniform(0, 90)))
                out.append(tooth("ToothEast%d_%d" % (row, i), 36 + i * 6 + row * 3, z, rnd.uniform(0, 90)))
        out += [seen("crates", "FortCrates", -60, 100, 30), seen("barrels", "FortBarrels", 64, 102, 0)]
    elif n == 8:
        # Clear of the lorries' ring round the first block east (x 8 to 52,
        # z 2 to 38), the tram's rails and the siren at the street's mouth.
        for i, (x, z) in enumerate([(-11, 20), (11.5, 62), (-11.5, 64), (12, 88), (-12, 118), (12, 142)]):
            out.append(seen("ruin", "StreetRubble%d" % i, x, z, 90 + rnd.uniform(-10, 10), scale=[0.6, 0.5, 0.6]))
        out += [seen("lowbags", "StreetBags", 10.5, 46, 80), seen("barrels", "StreetBarrels", -10.5, 30, 0),
                seen("crate", "StreetCrate", -10.5, 36, 20)]
    return out


def hill_trees(n, count, kinds=("farfir", "fartree"), seed=0):
    """Woods on the hills round the field, where nobody walks: drawn only."""
    rnd = random.Random(200 + n + seed)
    ground_ = land(n)
    out = []
    tries = 0
    while len(out) < count and tries < count * 20:
        tries += 1
        x = rnd.uniform(-330, 330)
        z = rnd.uniform(-60, 420)
        h = ground_.height(x, z)
        if h < 1.5:
            continue
        # In clumps: keep where the noise is high.
        if ground_.noise(x / 40.0 + 77, z / 40.0) < 0.5:
            continue
        s = rnd.uniform(1.2, 2.0)
        out.append(seen(rnd.choice(kinds), "HillTree%d" % len(out), x, z, rnd.uniform(0, 360), y=h - 0.3,
                        scale=[s, s, s]))
    return out


def foreground(seed, kind, count=14, keep_out=()):
    """Trees, rocks or rubble on the slope below the vantage point (z from
    -30 to 22), clear of the ramp: what the player looks over, and cover on
    the way to him. Placed from a fixed seed, so the scene is the same
    every time it is written."""
    rng = random.Random(seed)
    out = []
    placed = 0
    while placed < count:
        x = rng.uniform(-110, 110)
        z = rng.uniform(-30, 22)
        if 0 < x < 26 and z < -10:
            continue  # the foot of the ramp
        if any(x0 <= x <= x1 and z0 <= z <= z1 for x0, z0, x1, z1 in keep_out):
            continue
        placed += 1
        name = "%s%d" % (kind.capitalize(), placed)
        if kind == "tree":
            out.append(prop(rng.choice(["PropTree", "PropFir", "PropBush"]), name, x, z, rng.uniform(0, 360)))
        elif kind == "rock":
            w = rng.uniform(1.2, 3.0)
            out.append(box(name, [x, w * 0.3, z], [w, w * 0.6, w * 0.8], [0.42, 0.4, 0.36, 1],
                           rotation=[0, rng.uniform(0, 90), 0], material="Rock"))
        else:
            w = rng.uniform(2, 5)
            out.append(box(name, [x, 0.5, z], [w, 1.0, w * 0.6], [0.38, 0.35, 0.32, 1],
                           rotation=[rng.uniform(-6, 6), rng.uniform(0, 90), 0], material="Rubble"))
    return out


def vantage(color, width=36):
    """The ridge the player starts on and the ramp down its right side."""
    depth = 16
    ridge = box("Ridge", [0, VANTAGE_TOP / 2, -38 - depth / 2], [width, VANTAGE_TOP, depth], color, nav="walkable")
    run = 18.0
    angle = math.degrees(math.atan2(VANTAGE_TOP, run))
    length = math.hypot(VANTAGE_TOP, run) + 1.5
    thickness = 0.6
    a = math.radians(angle)
    # Middle of the ramp's top surface, then half its thickness down along its normal.
    mid = [width / 2 - 4, VANTAGE_TOP / 2, -38 + run / 2]
    center = [mid[0], mid[1] - thickness / 2 * math.cos(a), mid[2] - thickness / 2 * math.sin(a)]
    ramp = box("Ramp", center, [6, thickness, length], color, nav="walkable", rotation=[angle, 0, 0],
               material="RidgeRamp")
    # A low parapet of sandbags along the front edge: cover for the player.
    parapet = box("Parapet", [-5, VANTAGE_TOP + 0.25, -38.5], [12, 0.5, 0.8], [0.62, 0.55, 0.38, 1],
                  material="Sandbag")
    return [ridge, ramp, parapet]


def trigger(name, tag, position, size, components, oid=None, rotation=None):
    """A volume the player walks into (its own tag picks what happens):
    an objective point or a hazard of the mission."""
    comps = list(components) + [{"type": "BoxCollider", "isTrigger": True}]
    return _obj(name, oid, components=comps, tag=tag, position=position, rotation=rotation, scale=size)


def point(name, tag, position, size, oid=None, **fields):
    """An objective point (`DestinationPoint`): a trigger volume, not drawn."""
    return trigger(name, tag, position, size, [dict({"type": "DestinationPoint", "gpm": "@gpm"}, **fields)], oid=oid)


def hazard(name, tag, position, size, color, material, warning=(0.8, 0.12, 0.08, 1), reach=1.5):
    """A hazard (`Obstacles`) the player must keep out of: drawn in its own
    look, blinking in the warning look once he is caught. Drawn flat on the
    ground, its volume reaches `reach` metres up, so a step onto it is caught."""
    o = trigger(name, tag, position, size, [
        {"type": "MeshRenderer", "mesh": "Cube", "materials": _material(material, color)},
        {"type": "Obstacles", "gpm": "@gpm", "materialToRender": {"name": material + "Warning", "color": list(warning)}}])
    o["components"][-1].update({"size": [1, reach / size[1], 1], "center": [0, reach / 2 / size[1], 0]})
    return o


def sun(rotation, color, intensity):
    return _obj("Sun", components=[{"type": "Light", "lightType": "Directional", "intensity": intensity,
                                    "color": color}], rotation=rotation)


def look(sky_top, horizon, ambient, fog_color, fog_start, fog_end):
    return _obj("Look", components=[{"type": "SceneLook", "skyTop": sky_top, "skyHorizon": horizon,
                                     "ambient": ambient, "fog": True, "fogColor": fog_color,
                                     "fogStart": fog_start, "fogEnd": fog_end}])


def _facing_player(x, z):
    """Yaw in degrees that turns something at (x, z) to face the start."""
    return math.degrees(math.atan2(START[0] - x, START[2] - z))


class Squad:
    """Soldiers who alert one another (a ring of fellows), and no one else."""

    def __init__(self, prefix):
        self.prefix = prefix
        self.members = []

    def _id(self):
        return "%s%d" % (self.prefix, len(self.members) + 1)

    def _add(self, o):
        self.members.append(o)
        return o

    def _rifle(self, reach, fire_rate=None, amount=None):
        m = {"weaponRange": reach}
        if fire_rate:
            m["fireRate"] = fire_rate
        if amount:
            m["amount"] = amount
        return {"MuzzleFire": m}

    def standing(self, x, z, patrol=None, alerted=False):
        """A standing soldier; patrol is a list of (x, z) he walks between."""
        sid = self._id()
        ai = {"solider": RANGE}
        if alerted:
            ai["alertCheck"] = True
        root = {"EnemyAI": ai}
        if patrol:
            root["SplineMover"] = {"path": None, "points": [[px, 0, pz] for px, pz in [(x, z)] + patrol]}
        else:
            root["SplineMover"] = {"moveOnStart": False}
        return self._add({"prefab": "EnemySoldier", "id": sid, "name": sid.capitalize(),
                          "transform": {"position": [x, 0, z], "rotation": [0, round(_facing_player(x, z), 1), 0]},
                          "overrides": {"": root, "Rifle": self._rifle(RIFLE_REACH)}})

    def crouching(self, x, z, y=0.0, heavy=False, alerted=False):
        """A crouching soldier holding his place; heavy gunners fire faster."""
        sid = self._id()
        ai = {"solider": CROUCH_RANGE}
        if alerted:
            ai["alertCheck"] = True
        rifle = self._rifle(CROUCH_REACH, 0.12, 5) if heavy else self._rifle(CROUCH_REACH)
        return self._add({"prefab": "EnemyCrouch", "id": sid, "name": sid.capitalize(),
                          "transform": {"position": [x, y, z], "rotation": [0, round(_facing_player(x, z), 1), 0]},
                          "overrides": {"": {"EnemyAICrouch": ai}, "Rifle": rifle}})

    def changer(self, x, z, covers, hide, alerted=False):
        """A position changer with three cover points and a hiding point,
        each given as (x, z) and each made with sandbags towards the player."""
        sid = self._id()
        points = []
        refs = []
        for i, (cx, cz) in enumerate(covers + [hide]):
            pid = "%s_%s" % (sid, "hide" if i == 3 else "cover%d" % (i + 1))
            points.append(cover_point(pid, cx, cz))
            refs.append("@" + pid)
        ai = {"solider": RANGE, "des1": refs[0], "des2": refs[1], "des3": refs[2], "hide": refs[3]}
        if alerted:
            ai["alertCheck"] = True
        self._add({"prefab": "EnemyPosChanger", "id": sid, "name": sid.capitalize(),
                   "transform": {"position": [x, 0, z], "rotation": [0, round(_facing_player(x, z), 1), 0]},
                   "overrides": {"": {"EnemyAIPOSChanger": ai}, "Rifle": self._rifle(RIFLE_REACH)}})
        return points

    def objects(self):
        """The members with their fellow rings set."""
        ids = [m["id"] for m in self.members]
        kinds = {"EnemySoldier": "EnemyAI", "EnemyCrouch": "EnemyAICrouch", "EnemyPosChanger": "EnemyAIPOSChanger"}
        for i, m in enumerate(self.members):
            others = ["@" + ids[(i + k) % len(ids)] for k in range(1, len(ids))]
            m["overrides"][""][kinds[m["prefab"]]]["enemyFellow"] = others
        return self.members


def cover_point(pid, x, z):
    """A point to crouch at, with a sandbag wall between it and the player."""
    yaw = _facing_player(x, z)
    a = math.radians(yaw)
    wall = [x + 1.3 * math.sin(a), 0.5, z + 1.3 * math.cos(a)]
    return [_obj(pid.capitalize(), pid, position=[x, 0, z], rotation=[0, round(yaw, 1), 0]),
            prop("PropSandbagWall", pid.capitalize() + "Sandbags", wall[0], wall[2], yaw)]


def tank(member, color):
    """Turns a crouching soldier into the tank he fights like: it holds its
    place, fires from the turret in bursts, and watches the yard round it
    with an always armed detection volume. Rounds strike its hull
    (the soldier's body box, made the hull's size); two of them knock it out."""
    member["name"] = "Tank"
    ov = member["overrides"]
    ov[""]["BoxCollider"] = {"center": [0, 1.4, 0], "size": [3.4, 2.8, 6.5]}
    ov[""]["Rigidbody"] = {"mass": 30000}
    ov["body"] = {"active": False}
    ov["Eyes"] = {"transform": {"position": [0, 2.5, 3.6]}}
    ov["Rifle"]["transform"] = {"position": [0, 2.4, 3.4]}
    ov["HealthBar"] = {"transform": {"position": [0, 3.8, 0]}}

    def part(name, position, size, c=color):
        return _obj(name, components=[{"type": "MeshRenderer", "mesh": "Cube", "materials": _material("TankOlive", c)}],
                    position=position, scale=size)

    member["children"] = [
        part("Hull", [0, 0.9, 0], [3.4, 1.8, 6.5]),
        part("Turret", [0, 2.3, -0.3], [2.2, 1.0, 2.8]),
        part("Gun", [0, 2.4, 2.2], [0.25, 0.25, 3.6], [0.15, 0.16, 0.12, 1]),
        part("TracksLeft", [-1.75, 0.45, 0], [0.5, 0.9, 6.8], [0.18, 0.18, 0.16, 1]),
        part("TracksRight", [1.75, 0.45, 0], [0.5, 0.9, 6.8], [0.18, 0.18, 0.16, 1]),
        _obj("Footprint", components=[{"type": "NavMeshSource", "area": "obstacle"}], position=[0, 1.2, 0],
             scale=[4.0, 2.4, 7.0]),
    ]
    # Its watch: the always armed detection on its own object (where the
    # back way's guard posts switch it), over the whole 35 m round it.
    ov[""]["SphereCollider"] = {"radius": 35}
    member["components"] = [{"type": "PlayerDetect"}]


def friend(fid, x, z, y=0.0, follows=False, health=100, player="@player"):
    """A friendly soldier; one who follows walks after the player (whose
    whereabouts every friend keeps, following or not)."""
    fields = {"solider": 5, "currentHealth": health, "target": player}
    if follows:
        fields["playerDetected"] = True
    return {"prefab": "FriendSoldier", "id": fid, "name": fid.capitalize(),
            "transform": {"position": [x, y, z]}, "overrides": {"": {"FriendAI": fields}}}


def hostage(hid, x, z):
    return {"prefab": "Hostage", "id": hid, "name": hid.capitalize(), "transform": {"position": [x, 0, z]},
            "overrides": {"": {"HostageFollow": {"playerDetected": True, "solider": 4}}}}


def house(name, x, z, w, d, h, color, roof=(0.42, 0.22, 0.16, 1), yaw=0):
    """A closed building: walls and a pitched-looking roof slab."""
    return [box(name, [x, h / 2, z], [w, h, d], color, rotation=[0, yaw, 0]),
            box(name + "Roof", [x, h + 0.3, z], [w + 0.6, 0.6, d + 0.6], list(roof), nav=None, rotation=[0, yaw, 0],
                material="Roof")]


def windows(name, x, z, w, d, h):
    """Rows of dark windows, a floor apart, on a block's front (towards
    the player) and on the side facing the main street: drawn only, lying
    on the wall's face."""
    kids = []
    floors = int((h - 1.0) // 3.0)
    street = -1 if x > 0 else 1  # the side nearer x = 0
    for f in range(floors):
        y = 1.8 + f * 3.0
        for k in range(int(w // 3.4)):
            kids.append(piece("Front%d_%d" % (f, k), "Cube", "Window", [x - w / 2 + 1.7 + k * 3.4, y, z - d / 2 - 0.03],
                              [1.1, 1.4, 0.04]))
        for k in range(int(d // 3.4)):
            kids.append(piece("Side%d_%d" % (f, k), "Cube", "Window",
                              [x + street * (w / 2 + 0.03), y, z - d / 2 + 1.7 + k * 3.4], [0.04, 1.4, 1.1]))
    return [_obj(name + "Windows", children=kids)]


def flat(name, position, size, color):
    """Water lying flat on the ground, a hazard: the player who wades in
    is lost. Soldiers walk round it: a flat box would not cut the mesh (it
    is lower than a step), so an unseen block of the same outline does."""
    keep_out = _obj(name + "KeepOut", components=[{"type": "NavMeshSource", "area": "obstacle"}],
                    position=[position[0], 0.75, position[2]], scale=[size[0], 1.5, size[2]])
    return [hazard(name, "water", position, size, color, "Water"), keep_out]


# --- the missions --------------------------------------------------------


def mission1():
    """Enemy shore behind the lines, at dawn: bunkers above a beach."""
    sand = [0.72, 0.64, 0.45, 1]
    concrete = [0.55, 0.55, 0.52, 1]
    place = [*ground([0.38, 0.42, 0.26, 1], n=1), *vantage([0.34, 0.38, 0.24, 1]), *foreground(1, "rock"),
             # Sand and dune grass run on from the ridge; the beach he landed on
             # and the sea lie behind it (gameplay.py's shore and the hidden camp).
             box("Sand", [0, 0.012, -22], [260, 0.02, 32], sand, nav=None, collider=False, material="Sand"),
             box("Dunes", [0, 0.012, 12], [260, 0.02, 36], [0.6, 0.56, 0.38, 1], nav=None, collider=False,
                 material="DuneGrass"),
             box("BunkerWest", [-28, 1.4, 66], [10, 2.8, 7], concrete),
             box("BunkerEast", [32, 1.4, 102], [12, 2.8, 8], concrete),
             box("Seawall", [0, 0.8, 122], [120, 1.6, 1.2], concrete),
             box("Wreck", [-55, 1.2, 30], [6, 2.4, 3], [0.3, 0.28, 0.25, 1], rotation=[0, 20, 0])]
    for i, x in enumerate([-70, -40, 10, 50]):
        place.append(box("TankTrap%d" % i, [x, 0.6, 116], [1.2, 1.2, 1.2], [0.2, 0.2, 0.2, 1], rotation=[0, 45, 0],
                         material="Steel"))
    west = Squad("m1w")
    west.standing(-22, 58, [(-10, 58)])
    west.standing(-36, 72)
    west.standing(-18, 78, [(-18, 92)])
    east = Squad("m1e")
    east.standing(26, 92, [(40, 92)])
    east.standing(40, 112)
    east.standing(18, 110, [(4, 110)])
    place += midfield(1)
    place += vantage_dressing(1, "shore") + hill_trees(1, 20, ("farfir",))
    # Dawn: the sun just up on the right, long shadows across the dunes, a
    # pink-gold haze that leaves the bunkers clear.
    light = [sun([15, -68, 0], [1.0, 0.76, 0.55, 1], 1.2),
             look([0.34, 0.44, 0.66, 1], [0.98, 0.74, 0.54, 1], [0.42, 0.38, 0.42, 1], [0.86, 0.74, 0.64, 1], 110, 620)]
    # Wounded in the landing: they stay where they lie.
    friends = [friend("m1friend%d" % (i + 1), x, z, VANTAGE_TOP, health=40)
               for i, (x, z) in enumerate([(-6, -46), (-9, -47.5), (8, -49)])]
    return {"start": START, "place": place + light, "soldiers": west.objects() + east.objects(),
            "groups": {"level1Friends": friends}}


def mission2():
    """The gate: a walled compound with one gate, on a grey noon."""
    stone = [0.5, 0.48, 0.44, 1]
    place = [*ground([0.36, 0.4, 0.27, 1], n=2), *vantage([0.33, 0.36, 0.25, 1]), *foreground(2, "tree"),
             box("WallWest", [-35, 2, 80], [58, 4, 1.5], stone), box("WallEast", [35, 2, 80], [58, 4, 1.5], stone),
             box("GateTowerWest", [-7.5, 3, 80], [3, 6, 3], stone), box("GateTowerEast", [7.5, 3, 80], [3, 6, 3], stone),
             box("DynamiteBox", [3, 0.35, 76], [0.8, 0.7, 0.6], [0.55, 0.3, 0.12, 1], nav=None, material="Crate"),
             # Reaching the box alerts the gate's guards and brings the friends in.
             point("DynamiteBoxPoint", "box", [3, 1, 76], [5, 2, 5], oid="m2box",
                   objToDestroy=["@m2g1", "@m2g2", "@m2g3"]),
             *house("Guardhouse", -24, 100, 10, 8, 3.5, [0.6, 0.56, 0.48, 1]),
             *house("Barracks", 26, 118, 16, 8, 4, [0.58, 0.54, 0.46, 1]),
             prop("PropTruck", "Truck", -16, 62, 15), prop("PropCrateStack", "Crates", 18, 74, -10)]
    gate = Squad("m2g")
    gate.standing(-3, 74, [(-3, 66)])
    gate.standing(5, 72)
    gate.standing(-30, 60, [(-45, 60), (-45, 48)])
    wave = Squad("m2w")
    wave.standing(-6, 112, alerted=True)
    wave.standing(4, 116, alerted=True)
    wave.standing(14, 104, alerted=True)
    wave.standing(-16, 122, alerted=True)
    place += midfield(2)
    place += vantage_dressing(2, "green") + hill_trees(2, 45)
    # A grey noon: a high sun through thin cloud, soft shadows, the wooded
    # hills behind the compound grey-green in the haze.
    light = [sun([58, -25, 0], [0.96, 0.95, 0.9, 1], 0.85),
             look([0.52, 0.57, 0.63, 1], [0.8, 0.82, 0.82, 1], [0.5, 0.5, 0.52, 1], [0.74, 0.76, 0.77, 1], 100, 560)]
    friends = [friend("m2friend%d" % i, -6 + 4 * i, -50, VANTAGE_TOP, follows=True) for i in range(3)]
    return {"start": START, "place": place + light, "soldiers": gate.objects(),
            "groups": {"level2Wave1": wave.objects(), "level2Friends": friends}}


def mission3():
    """The tank yard: hangars, a tank on watch and a back way round the fence."""
    metal = [0.42, 0.44, 0.42, 1]
    olive = [0.3, 0.34, 0.22, 1]
    place = [*ground([0.42, 0.4, 0.32, 1], "Yard", n=3), *vantage([0.36, 0.36, 0.28, 1]), *foreground(3, "rubble"),
             *house("HangarWest", -34, 96, 22, 16, 7, metal, roof=(0.3, 0.32, 0.3, 1)),
             *house("HangarEast", 34, 110, 22, 16, 7, metal, roof=(0.3, 0.32, 0.3, 1)),
             box("FenceWest", [-62, 1.2, 70], [1, 2.4, 90], [0.35, 0.33, 0.3, 1], material="Fence"),
             box("FenceFront", [-20, 1.2, 25], [84, 2.4, 1], [0.35, 0.33, 0.3, 1], material="Fence"),
]
    for i, (x, z) in enumerate([(-12, 60), (20, 82)]):
        place.append(prop("PropBarrels", "Barrels%d" % i, x, z, 30 * i))
    place += [prop("PropCrateStack", "Crates", -26, 76, 15), prop("PropCrane", "Crane", 46, 86, -30),
              prop("PropTruck", "Truck", 34, 80, 80)]
    # The back way: through the gap at the fence's east end the tank loses
    # sight of the player; stepping out behind the eastern hangar it sees
    # him again, and the marker of the back way goes.
    place += [_obj("BackWayMarker", "m3backway", position=[40, 0, 25]),
              point("BackWayGap", "Action", [40, 1.5, 25], [30, 3, 4], Tank="@m3y1"),
              point("BackWayYard", "Action", [52, 1.5, 104], [6, 3, 30], Tank="@m3y1", nextDes="@m3backway")]
    yard = Squad("m3y")
    yard.crouching(4, 70)
    tank(yard.members[0], olive)
    yard.standing(-18, 76, [(-18, 90)])
    yard.standing(22, 88, [(12, 96)])
    wave = Squad("m3w")
    wave.standing(-30, 120, alerted=True)
    wave.standing(30, 132, alerted=True)
    covers = wave.changer(-8, 110, [(-14, 100), (-4, 94), (8, 100)], (0, 124), alerted=True)
    covers += wave.changer(12, 118, [(18, 106), (26, 98), (10, 92)], (20, 130), alerted=True)
    place += midfield(3)
    place += vantage_dressing(3, "yard") + hill_trees(3, 25)
    # Afternoon: the sun over the player's left shoulder, warm light on
    # the hangars' fronts, dust in the air.
    light = [sun([34, 55, 0], [1.0, 0.88, 0.72, 1], 1.2),
             look([0.36, 0.5, 0.74, 1], [0.88, 0.82, 0.7, 1], [0.42, 0.4, 0.38, 1], [0.82, 0.78, 0.7, 1], 120, 640)]
    friends = [friend("m3friend1", -5, -48, VANTAGE_TOP, follows=True),
               friend("m3friend2", 5, -48, VANTAGE_TOP, follows=True)]
    return {"start": START, "place": place + light + [p for pair in covers for p in pair],
            "soldiers": yard.objects(), "groups": {"level3Wave1": wave.objects(), "level3Friends": friends}}


def mission4():
    """The road to the medic camp, on a clear afternoon, with the commander."""
    road = [0.42, 0.36, 0.28, 1]
    canvas = [0.78, 0.76, 0.66, 1]
    place = [*ground([0.4, 0.44, 0.26, 1], n=4), *vantage([0.36, 0.4, 0.24, 1]), *foreground(4, "tree"),
             box("Road", [14, 0.02, 60], [8, 0.04, 220], road, nav=None, collider=False, material="Road"),
             # The camp's orderlies walk round the tents (tools/scenes/mission_events.py).
             box("TentA", [-10, 1.3, 150], [6, 2.6, 8], canvas, material="Canvas"),
             box("TentB", [2, 1.3, 156], [6, 2.6, 8], canvas, material="Canvas"),
             box("TentRedCross", [-10, 2.62, 150], [2.4, 0.04, 2.4], [0.85, 0.1, 0.1, 1], nav=None, collider=False,
                 material="RedCross"),
             _obj("EndPoint", "m4end", position=[-4, 0, 140]),
             # Reaching the camp clears the objective: the closing scene follows.
             point("CampGate", "End", [-4, 1.5, 140], [24, 3, 6], oid="m4endPoint"),
             *house("Farmhouse", 34, 70, 10, 9, 4, [0.7, 0.66, 0.56, 1]),
             box("Hedge", [-20, 0.9, 90], [30, 1.8, 1.2], [0.22, 0.32, 0.16, 1], material="Hedge"),
             box("Cart", [8, 0.8, 104], [2, 1.6, 3.5], [0.42, 0.28, 0.14, 1], rotation=[0, -10, 0], material="Wood"),
             # The staff car, the one the player chose, by the camp's gate.
             vehicles.chosen_car("StaffCar", "m4car", [10, 0, 136], -70)]
    near = Squad("m4n")
    near.standing(22, 56, [(22, 70)])
    near.standing(8, 66)
    near.crouching(28, 78)
    far = Squad("m4f")
    far.standing(-14, 98, [(-2, 98)])
    far.standing(-24, 110)
    far.standing(10, 120, [(18, 128)])
    # A clear afternoon, the sun high behind the player's right shoulder,
    # green hills and woods round the road, the far tents clear at 190 m.
    light = [sun([40, -30, 0], [1.0, 0.96, 0.88, 1], 1.2),
             look([0.3, 0.46, 0.76, 1], [0.72, 0.8, 0.9, 1], [0.44, 0.44, 0.46, 1], [0.76, 0.82, 0.9, 1], 140, 700)]
    place += midfield(4)
    place += vantage_dressing(4, "green") + hill_trees(4, 50, ("fartree", "fartree", "farfir"))
    commander = friend("m4commander", 10, -46, VANTAGE_TOP, follows=True, player="@fpPlayer")
    commander["name"] = "Commander"
    # He starts at the top of the ramp, the road before him: this mission is walked.
    return {"start": [14, VANTAGE_TOP, -44], "place": place + light + [commander], "soldiers": [],
            "groups": {"level4Enemies": near.objects() + far.objects()}}


def mission5():
    """The undermined area at dusk: a field of craters, water and wire."""
    mud = [0.36, 0.31, 0.24, 1]
    place = [*ground(mud, "Field", n=5), *vantage([0.34, 0.3, 0.24, 1]), *foreground(5, "rubble"),
             *flat("Pond", [-20, 0.03, 40], [26, 0.06, 18], [0.2, 0.3, 0.36, 1]),
             *flat("Flooded", [34, 0.03, 86], [18, 0.06, 30], [0.2, 0.3, 0.36, 1]),
             *[prop("PropBarbedWire", "WireWest%d" % i, -52 + 6 * i, 70) for i in range(5)],
             *[prop("PropBarbedWire", "WireEast%d" % i, -4 + 6 * i, 62) for i in range(4)],
             # Trodden ground along the wire: who steps on it is caught.
             hazard("WireWestHazard", "obstacle", [-40, 0.01, 70], [31, 0.02, 3], [0.3, 0.26, 0.2, 1], "TroddenMud"),
             hazard("WireEastHazard", "obstacle", [5, 0.01, 62], [25, 0.02, 3], [0.3, 0.26, 0.2, 1], "TroddenMud"),
             *house("Ruin", -30, 120, 12, 8, 3, [0.5, 0.47, 0.42, 1], roof=(0.36, 0.34, 0.3, 1))]
    for i, (x, z) in enumerate([(-6, 30), (18, 44), (-42, 96), (4, 132), (40, 128)]):
        place.append(box("Crater%d" % i, [x, 0.1, z], [4, 0.2, 4], [0.26, 0.22, 0.18, 1], mesh="Cylinder",
                         nav=None, collider=False, material="Crater"))
    west = Squad("m5w")
    west.standing(-26, 86, [(-12, 86)])
    west.standing(-8, 100)
    west.crouching(-36, 108)
    west.crouching(-18, 76)
    middle = Squad("m5m")
    middle.standing(12, 96, [(12, 110)])
    middle.standing(-2, 118)
    middle.crouching(22, 72)
    covers = middle.changer(6, 80, [(0, 74), (10, 70), (16, 78)], (8, 94))
    east = Squad("m5e")
    covers += east.changer(40, 106, [(48, 104), (36, 110), (30, 108)], (46, 118))
    covers += east.changer(24, 124, [(18, 118), (28, 116), (20, 130)], (26, 140))
    place += midfield(5)
    place += vantage_dressing(5, "field") + hill_trees(5, 20, ("fartree",))
    # Dusk: the sun low on the right, red over the torn field; the
    # craters' lips and the wire throw long shadows.
    light = [sun([9, -105, 0], [1.0, 0.62, 0.42, 1], 1.15),
             look([0.2, 0.22, 0.42, 1], [0.96, 0.54, 0.36, 1], [0.42, 0.37, 0.42, 1], [0.64, 0.46, 0.4, 1], 100, 520)]
    return {"start": START, "place": place + light + [p for pair in covers for p in pair],
            "soldiers": west.objects() + middle.objects() + east.objects(), "groups": {}}


def mission6():
    """The prison camp at night under a low moon; the doctor is held inside."""
    wood = [0.34, 0.26, 0.18, 1]
    place = [*ground([0.22, 0.26, 0.2, 1], n=6), *vantage([0.2, 0.24, 0.18, 1]), *foreground(6, "tree"),
             box("FenceWest", [-40, 1.5, 100], [0.5, 3, 60], [0.3, 0.3, 0.3, 1], material="Fence"),
             box("FenceEast", [40, 1.5, 100], [0.5, 3, 60], [0.3, 0.3, 0.3, 1], material="Fence"),
             box("FenceBack", [0, 1.5, 130], [80, 3, 0.5], [0.3, 0.3, 0.3, 1], material="Fence"),
             box("FenceFrontWest", [-24, 1.5, 70], [32, 3, 0.5], [0.3, 0.3, 0.3, 1], material="Fence"),
             box("FenceFrontEast", [24, 1.5, 70], [32, 3, 0.5], [0.3, 0.3, 0.3, 1], material="Fence"),
             *house("HutA", -20, 100, 14, 6, 3, wood, roof=(0.24, 0.2, 0.16, 1)),
             *house("HutB", 18, 112, 14, 6, 3, wood, roof=(0.24, 0.2, 0.16, 1)),
             prop("PropWatchtower", "TowerWest", -36, 74, 180), prop("PropWatchtower", "TowerEast", 36, 74, 180),
             _obj("Lamp", components=[{"type": "Light", "lightType": "Point", "color": [1.0, 0.85, 0.55, 1],
                                       "intensity": 1.6, "range": 40}], position=[0, 6, 96])]
    camp = Squad("m6c")
    camp.standing(-6, 84, [(8, 84)])
    camp.standing(2, 118, [(-10, 118)])
    camp.standing(-30, 88)
    camp.standing(28, 96, [(28, 84)])
    # A guard on each tower's platform, behind its rail.
    camp.crouching(-36, 74, y=TOWER_PLATFORM)
    camp.crouching(36, 74, y=TOWER_PLATFORM)
    covers = camp.changer(10, 100, [(4, 92), (14, 90), (-2, 104)], (6, 124))
    # A pair at the gate: either one falling brings the other.
    gate = Squad("m6g")
    gate.standing(-4, 64, [(-14, 56)])
    gate.standing(8, 62)
    place += midfield(6)
    place += vantage_dressing(6, "green") + hill_trees(6, 60, ("farfir",))
    # Night under a bright moon behind the player: cold blue light that
    # still picks out the fence, the huts and the towers against the
    # black wooded hills; the lamp's warm pool over the yard.
    light = [sun([32, 35, 0], [0.58, 0.68, 1.0, 1], 0.8),
             look([0.03, 0.05, 0.14, 1], [0.14, 0.18, 0.3, 1], [0.3, 0.34, 0.48, 1], [0.1, 0.13, 0.22, 1], 90, 460)]
    return {"start": START, "place": place + light + [p for pair in covers for p in pair] + [hostage("m6doctor", 0, 100)],
            "soldiers": camp.objects() + gate.objects(), "groups": {}}


def mission7():
    """The fortified gate: bunkers with heavy gunners, waves from the fort."""
    stone = [0.56, 0.52, 0.46, 1]
    place = [*ground([0.5, 0.46, 0.34, 1], "Dust", n=7), *vantage([0.46, 0.42, 0.32, 1]), *foreground(7, "rock"),
             box("FortWallWest", [-40, 3, 110], [70, 6, 2], stone), box("FortWallEast", [40, 3, 110], [70, 6, 2], stone),
             box("GatehouseWest", [-6, 4, 110], [4, 8, 4], stone), box("GatehouseEast", [6, 4, 110], [4, 8, 4], stone),
             # Breast-high: a gunner who rises to fire shows head and chest above it.
             box("BunkerWest", [-20, 0.6, 64], [8, 1.2, 5], [0.5, 0.5, 0.48, 1], material="Concrete"),
             box("BunkerEast", [22, 0.6, 70], [8, 1.2, 5], [0.5, 0.5, 0.48, 1], material="Concrete")]
    for i, x in enumerate([-50, -32, 36, 54]):
        place += [prop("PropSandbagWall", "Sandbags%da" % i, x - 1.5, 84), prop("PropSandbagWall", "Sandbags%db" % i, x + 1.5, 84)]
    front = Squad("m7f")
    front.crouching(-20, 69, heavy=True)
    front.crouching(22, 75, heavy=True)
    front.standing(-4, 90, [(8, 90)])
    front.standing(40, 92)
    wave1 = Squad("m7a")
    for x, z in [(-10, 120), (-4, 126), (4, 122), (12, 128), (-16, 132), (18, 136)]:
        wave1.standing(x, z, alerted=True)
    wave2 = Squad("m7b")
    for x, z in [(-8, 140), (8, 142), (0, 150)]:
        wave2.standing(x, z, alerted=True)
    wave2.crouching(-44, 88, heavy=True, alerted=True)
    # Two who slipped out of the gate along the wall: a position changer
    # runs at most 2.3 s between his points, so they lie close together.
    covers = wave2.changer(-10, 104, [(-12, 96), (0, 98), (12, 96)], (2, 104), alerted=True)
    covers += wave2.changer(38, 104, [(30, 100), (44, 98), (20, 96)], (34, 104), alerted=True)
    place += midfield(7)
    place += vantage_dressing(7, "stony") + hill_trees(7, 25, ("farfir",))
    # A bright day: a high sun from the right, hard shadows under the wall
    # and the bunkers, mountains behind the fort.
    light = [sun([50, -40, 0], [1.0, 0.95, 0.84, 1], 1.25),
             look([0.34, 0.52, 0.8, 1], [0.86, 0.84, 0.76, 1], [0.44, 0.43, 0.42, 1], [0.84, 0.82, 0.74, 1], 150, 720)]
    return {"start": START, "place": place + light + [p for pair in covers for p in pair], "soldiers": front.objects(),
            "groups": {"level6Wave1": wave1.objects(), "level6Wave2": wave2.objects()}}


def mission8():
    """The city quarter in the evening: blocks of houses round a square."""
    colours = [[0.62, 0.56, 0.48, 1], [0.56, 0.5, 0.46, 1], [0.66, 0.6, 0.52, 1], [0.5, 0.46, 0.42, 1]]
    # The rubble keeps off the houses, the lorries' road and the tram's rails
    # (tools/scenes/mission_events.py).
    place = [*ground([0.4, 0.4, 0.38, 1], "Streets", n=8), *vantage([0.44, 0.42, 0.4, 1], width=30),
             *foreground(8, "rubble", keep_out=[(-65, -6, 55, 30)])]
    # Blocks either side of the main street (x = -8..8) and a square at z = 100.
    i = 0
    for z in [20, 50, 80, 130]:
        for x in [-30, 30]:
            place += house("Block%d" % i, x, z, 34, 20, 9 + 3 * (i % 3), colours[i % 4], roof=(0.32, 0.26, 0.22, 1))
            place += windows("Block%d" % i, x, z, 34, 20, 9 + 3 * (i % 3))
            i += 1
    place.append(box("Fountain", [0, 0.6, 100], [6, 1.2, 6], [0.6, 0.6, 0.58, 1], mesh="Cylinder", material="Stone"))
    place.append(box("Barricade", [0, 0.8, 70], [10, 1.6, 1.2], [0.38, 0.28, 0.18, 1], material="Wood"))
    # The player's chosen car, left at the kerb on the main street.
    place.append(vehicles.chosen_car("ParkedCar", "m8car", [6.5, 0, 28], 92))
    place += [prop("PropTruck", "Truck", -9, 46, 10), prop("PropBarrels", "Barrels", -10, 56, 40),
              prop("PropRuinedWall", "RuinedWall", -9, 82, 0), prop("PropCrateStack", "Crates", 9, 122, -20)]
    place.append(_obj("Streetlamp", components=[{"type": "Light", "lightType": "Point", "color": [1.0, 0.8, 0.5, 1],
                                                 "intensity": 1.4, "range": 35}], position=[0, 5, 100]))
    street = Squad("m8s")
    street.standing(-4, 60, [(4, 60)])
    street.standing(4, 76)
    street.crouching(-3, 68)
    street.standing(-6, 40, [(-6, 30)])
    square = Squad("m8q")
    square.standing(-12, 96, [(-12, 108)])
    square.standing(12, 104, [(12, 92)])
    square.crouching(-6, 112)
    square.standing(4, 116)
    covers = square.changer(8, 92, [(4, 88), (-4, 90), (10, 98)], (6, 118))
    far = Squad("m8f")
    far.standing(-4, 148, [(6, 148)])
    far.standing(8, 155)
    far.crouching(-10, 156)
    covers += far.changer(0, 142, [(-6, 136), (6, 138), (0, 146)], (2, 160))
    covers += far.changer(14, 146, [(12, 140), (18, 150), (4, 152)], (10, 164))
    place += midfield(8)
    place += vantage_dressing(8, "city") + hill_trees(8, 12, ("fartree",))
    # Evening: the sun low from the left down the cross streets, one side
    # of every block lit gold, the other in blue shade.
    light = [sun([13, 78, 0], [1.0, 0.68, 0.44, 1], 1.1),
             look([0.22, 0.27, 0.48, 1], [0.9, 0.6, 0.42, 1], [0.38, 0.36, 0.42, 1], [0.62, 0.52, 0.5, 1], 100, 520)]
    # The closing scene after the fourteenth kill: the view swings slowly
    # round the square from above the street.
    closing = [_obj("SquarePivot", "m8squarePivot", position=[0, 2, 100]),
               _obj("SquareShot", "m8squareShot", position=[0, 24, 58], components=[
                   {"type": "Camera", "fieldOfView": 55, "depth": 2, "backgroundColor": [0.56, 0.46, 0.44, 1]},
                   {"type": "AudioListener"},
                   {"type": "RotateAround", "target": "@m8squarePivot", "speedMod": 0.4}])]
    return {"start": START, "place": place + light + [p for pair in covers for p in pair],
            "soldiers": street.objects() + square.objects() + far.objects(), "groups": {"level8Cutscene": closing}}


MISSIONS = {1: mission1, 2: mission2, 3: mission3, 4: mission4, 5: mission5, 6: mission6, 7: mission7, 8: mission8}


def fill(n, children):
    """Adds mission n's place and soldiers to the root's `children` (the
    start marker and the loader's objects made by gameplay.py)."""
    m = MISSIONS[n]()
    by_id = {c.get("id"): c for c in children}
    start = by_id["start%d" % n]
    start.setdefault("transform", {})["position"] = m["start"]
    start["transform"]["rotation"] = [0, 0, 0]
    for group, members in m["groups"].items():
        by_id[group].setdefault("children", []).extend(members)
    place = _obj("Place", children=m["place"])
    soldiers = _obj("Soldiers", children=m["soldiers"]) if m["soldiers"] else None
    return children + [place] + ([soldiers] if soldiers else [])


def flyby(n):
    """Ids of the four enemies the opening fly-by of mission n shows, in
    order: those in the field at the start (mission 2 has three, so its
    fourth is the first of the wave waiting in the barracks)."""
    m = MISSIONS[n]()
    field = m["soldiers"] or m["groups"].get("level4Enemies", [])
    waves = [s for name, group in sorted(m["groups"].items()) if "Wave" in name for s in group]
    return [s["id"] for s in (field + waves)[:4]]

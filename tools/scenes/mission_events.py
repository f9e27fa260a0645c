"""The moving scenery of the missions, for the gameplay scene's writers
(tools/scenes/gameplay.py calls by_mission()): lorries on a ring road, a
tram, the checkpoint siren, the arrows that show the way, a circling
fighter and soldiers walking their rounds. Everything is made of the
prefabs that tools/scenes/event_props.py writes.

Two kinds of function live here:

- placers, one per prop, that a mission's layout can call with its own
  positions: lorry, ring_road and road_tarmac, tram_line, siren, arrows,
  walker, escort_plane, camp_tent and camp_fire. Each returns a list of
  scene objects to add to the mission's root (a walker comes with the path
  it walks, a tram with its rails);
- the missions' sets, laid out for the places of tools/scenes/missions.py
  (the player starts on a ridge at (0, 5, -40) looking down +z):
  city_quarter() for mission 8, hidden_camp() for mission 1 and
  medic_camp() for mission 4; by_mission() maps mission numbers to them.

Ids are made from the names given, so two placers with different names
never clash.
"""
import math

# The prefabs' own measures (tools/scenes/event_props.py).
LORRY_SPEED = 6.0  # m/s
TRAM_SPEED = 4.0  # m/s
ROAD_WIDTH = 5.0  # m


def _id(name):
    return name[0].lower() + name[1:]


def instance(prefab, name, position, rotation=None, overrides=None, oid=None, tag=None):
    o = {"prefab": prefab, "name": name, "transform": {"position": [round(v, 3) for v in position]}}
    if oid:
        o["id"] = oid
    if tag:
        o["tag"] = tag
    if rotation is not None:
        o["transform"]["rotation"] = rotation
    if overrides:
        o["overrides"] = overrides
    return o


def _box(name, position, scale, material, color, yaw=0.0):
    """A flat, drawn-only strip (tarmac, rails): no collider, so soldiers
    and the player walk over it as over the ground."""
    o = {"name": name, "transform": {"position": [round(v, 3) for v in position],
                                     "scale": [round(v, 3) for v in scale]},
         "components": [{"type": "MeshRenderer", "mesh": "Cube", "materials": [{"name": material, "color": color}]}]}
    if yaw:
        o["transform"]["rotation"] = [0, round(yaw, 2), 0]
    return o


# --- placers ---------------------------------------------------------------


def ring_road(cx, cz, half_x, half_z, corner, spacing=3.0):
    """Points round a rectangle with rounded corners, anticlockwise seen
    from above, for a closed spline road. The points lie about `spacing`
    metres apart all round, straights and bends alike, so the spline runs
    true through the bends instead of swinging wide of them."""
    corners = [(half_x, half_z, 0), (-half_x, half_z, 90), (-half_x, -half_z, 180), (half_x, -half_z, 270)]
    arcs = []
    for x, z, start in corners:
        ox = cx + x - math.copysign(corner, x)
        oz = cz + z - math.copysign(corner, z)
        steps = max(1, round(corner * math.pi / 2 / spacing))
        arcs.append([(ox + corner * math.cos(math.radians(start + 90.0 * i / steps)),
                      oz + corner * math.sin(math.radians(start + 90.0 * i / steps))) for i in range(steps + 1)])
    points = []
    for i, arc in enumerate(arcs):
        points += arc
        # The straight from the end of this bend to the start of the next.
        (x0, z0), (x1, z1) = arc[-1], arcs[(i + 1) % 4][0]
        steps = max(1, round(math.hypot(x1 - x0, z1 - z0) / spacing))
        points += [(x0 + (x1 - x0) * k / steps, z0 + (z1 - z0) * k / steps) for k in range(1, steps)]
    return [[round(x, 3), 0, round(z, 3)] for x, z in points]


def road_length(points):
    """Metres once round a closed road."""
    return sum(math.dist(points[i], points[(i + 1) % len(points)]) for i in range(len(points)))


def road_tarmac(name, cx, cz, half_x, half_z, width=ROAD_WIDTH, y=0.0):
    """The four straights of a ring road as tarmac strips, a hair above
    the ground at height y so that they do not flicker with it."""
    tarmac = [0.16, 0.16, 0.15, 1]
    top = y + 0.012
    return [
        _box(name + "West", [cx - half_x, top, cz], [width, 0.02, 2 * half_z + width], "CityTarmac", tarmac),
        _box(name + "East", [cx + half_x, top, cz], [width, 0.02, 2 * half_z + width], "CityTarmac", tarmac),
        _box(name + "North", [cx, top, cz + half_z], [2 * half_x - width, 0.02, width], "CityTarmac", tarmac),
        _box(name + "South", [cx, top, cz - half_z], [2 * half_x - width, 0.02, width], "CityTarmac", tarmac),
    ]


def lorry(name, road, start_distance=0.0, speed=LORRY_SPEED):
    """An army lorry driving round a closed road (a list of points) from
    `start_distance` metres along it; the player or a standing lorry in
    front stops it, its wheels stand and its tail lamps keep blinking."""
    mover = {"points": road, "closed": True, "loopType": "loop", "speed": speed,
             "startDistance": round(start_distance, 2)}
    return [instance("Truck", name, road[0], overrides={"": {"SplineMover": mover}})]


def tram_line(name, start, end, y=0.0, speed=TRAM_SPEED):
    """A tram running to and fro between two (x, z) points of a line along
    the world's x axis (the tram is held square to it), with its rails."""
    (x0, z0), (x1, z1) = start, end
    rails = _box(name + "Rails", [(x0 + x1) / 2, y + 0.012, (z0 + z1) / 2], [abs(x1 - x0) + 10, 0.02, 2.4],
                 "TramRails", [0.30, 0.29, 0.27, 1])
    mover = {"points": [[x0, y, z0], [x1, y, z1]], "speed": speed}
    return [rails, instance("Tram", name, [x0, y, z0], overrides={"": {"SplineMover": mover}})]


def siren(name, position, yaw=0.0):
    """A siren on its pole: four lamps in the checkpoint pattern."""
    return [instance("Siren", name, position, rotation=[0, yaw, 0])]


def arrows(name, position, yaw=0.0):
    """Three chevrons on the ground lit one after another; at yaw 0 they
    point +z (yaw turns them like any object, clockwise seen from above)."""
    return [instance("DirectionArrows", name, position, rotation=[0, yaw, 0])]


def walker(name, points, mode="forward", start=None, human=True):
    """A soldier walking the (x, z) points in order: "forward" stops at
    the last, "reverse" walks them backwards for ever, "random" goes from
    one to any other for ever. A "Human" walker (the default) finishing a
    forward walk marks the mission's flag, the first one to do so only.
    He starts at `start` (x, z), else at the first point he walks to."""
    path_id = _id(name) + "Path"
    path = {"id": path_id, "name": name + "Path",
            "children": [{"name": "Point%d" % i, "transform": {"position": [x, 0, z]}}
                         for i, (x, z) in enumerate(points)]}
    walk = {"path": "@" + path_id}
    if mode == "reverse":
        walk["reverse"] = True
    elif mode == "random":
        walk["rand"] = True
        walk["waypoints"] = ["@" + path_id] * len(points)
    elif mode != "forward":
        raise ValueError("walker %s: mode is forward, reverse or random, not %r" % (name, mode))
    x, z = start if start else (points[-1] if mode == "reverse" else points[0])
    return [path, instance("Walker", name, [x, 0, z], tag=None if human else "Untagged",
                           overrides={"": {"MyWayPoint": walk}})]


def escort_plane(name, pivot, radius, height=None):
    """A fighter circling `radius` metres round a pivot (x, y, z), once
    every 12 s, nose first, its propeller turning."""
    px, py, pz = pivot
    pivot_id = _id(name) + "Pivot"
    return [{"id": pivot_id, "name": name + "Pivot", "transform": {"position": [px, py, pz]}},
            instance("PatrolPlane", name, [px, py if height is None else height, pz - radius],
                     overrides={"": {"RotateAround": {"target": "@" + pivot_id}}})]


def camp_tent(name, x, z, yaw=0.0):
    """A ridge tent of canvas, 3 m wide and 4 m deep, that a walker can
    set out from; it stops bullets and the player like a wall."""
    canvas = [0.48, 0.46, 0.32, 1]
    roof = {"name": name, "transform": {"position": [x, 0, z], "rotation": [0, yaw, 0]}, "children": [
        {"name": "Canvas", "transform": {"position": [0, 0.95, 0], "rotation": [0, 0, 45], "scale": [1.9, 1.9, 4]},
         "components": [{"type": "MeshRenderer", "mesh": "Cube", "materials": [{"name": "TentCanvas",
                                                                                "color": canvas}]},
                        {"type": "BoxCollider"}]}]}
    return [roof]


def camp_fire(name, x, z):
    """A fire ring with its warm light, 1.6 m across."""
    return [{"name": name, "transform": {"position": [x, 0, z]}, "children": [
        {"name": "Stones", "transform": {"position": [0, 0.1, 0], "scale": [1.6, 0.1, 1.6]},
         "components": [{"type": "MeshRenderer", "mesh": "Cylinder",
                         "materials": [{"name": "FireStones", "color": [0.32, 0.3, 0.28, 1]}]}]},
        {"name": "Embers", "transform": {"position": [0, 0.25, 0], "scale": [0.7, 0.1, 0.7]},
         "components": [{"type": "MeshRenderer", "mesh": "Sphere",
                         "materials": [{"name": "FireEmbers", "color": [1.0, 0.45, 0.1, 1], "unlit": True}]},
                        {"type": "Light", "lightType": "Point", "color": [1.0, 0.6, 0.3, 1], "intensity": 1.4,
                         "range": 9}]},
    ]}]


# --- the missions' sets ----------------------------------------------------

# Mission 8's ring road goes round the first block east of the main street
# (the block's walls are x 13..47, z 10..30; the street is x -8..8): its
# west leg runs up the street's east kerb, its north leg through the gap
# between the first and second blocks, its south leg across the street's
# mouth, where the player coming down the ramp walks out in front of it.
CITY_RING = (30.0, 20.0, 19.5, 16.0, 5.0)  # centre x, z, half sizes, corner radius


def city_quarter():
    """Mission 8: two lorries go round the block, a tram runs to and fro
    on the west side of the street's mouth, the checkpoint siren stands at
    the mouth with arrows showing the way in, and a fighter circles
    overhead. Walking out in front of a lorry or the tram stops it."""
    cx, cz, hx, hz, corner = CITY_RING
    road = ring_road(cx, cz, hx, hz, corner)
    lap = road_length(road)
    children = road_tarmac("Road", cx, cz, hx, hz)
    children += lorry("Lorry1", road, 0.0) + lorry("Lorry2", road, lap / 2)
    children += tram_line("Tram", (-60.0, -2.0), (-16.0, -2.0))
    children += siren("CheckpointSiren", [-10.5, 0, 6])
    children += arrows("WayIn", [4, 0, -15])
    children += escort_plane("Escort", (0, 45, 70), 60)
    return [{"name": "CityQuarter", "children": children}]


def hidden_camp():
    """Mission 1: the hidden camp behind the ridge, out of the enemy's
    sight. Two guards walk from their tents to the fire; the first to get
    there marks the mission's flag."""
    children = camp_tent("TentWest", -12, -72, 20) + camp_tent("TentEast", 10, -75, -25) + camp_fire("Fire", 0, -64)
    children += walker("GuardA", [(-9, -67), (-5, -65), (-1.5, -64.5)], start=(-10, -69))
    children += walker("GuardB", [(7, -70), (4, -66.5), (1.3, -65)], start=(8, -72))
    return [{"name": "CampWalkers", "children": children}]


def medic_camp():
    """Mission 4: at the medic camp (tents at (-10, 150) and (2, 156), the
    end point at (-4, 140)) an orderly walks the line west of the tents
    back and forth for ever and another goes from tent door to tent door."""
    children = walker("Orderly", [(-18, 142), (-18, 150), (-18, 158)], mode="reverse", human=False)
    children += walker("Wanderer", [(-6, 145), (-3, 151), (7, 151), (-13, 144)], mode="random", human=False,
                       start=(0, 146))
    return [{"name": "MedicCampWalkers", "children": children}]


def prison_camp():
    """Mission 6: a guard walks his round up and down outside the east
    fence (x 40), and two prisoners pace the back of the compound, one
    along the back fence's west end and one round the north-east corner.
    Every soldier and the doctor stand nearer the ridge than z 124 and
    within x 36 of the middle, so from the ridge no line of fire to them
    passes these walkers: they are beyond the men or off to the side."""
    children = walker("CampGuard", [(46, 78), (46, 126)], mode="reverse", human=False)
    children += walker("PrisonerWest", [(-36, 127), (-22, 127)], mode="reverse", human=False, start=(-30, 127))
    children += walker("PrisonerEast", [(30, 127), (37, 127), (37, 121), (32, 124)], mode="random", human=False)
    return [{"name": "PrisonCampWalkers", "children": children}]


def by_mission():
    """Extra children of the mission roots, by mission number."""
    return {1: hidden_camp(), 4: medic_camp(), 6: prison_camp(), 8: city_quarter()}

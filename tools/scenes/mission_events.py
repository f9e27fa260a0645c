"""The moving scenery of the missions, for tools/scenes/gameplay.py: the
city quarter of mission 8 with its ring road of army lorries, a checkpoint
siren and the arrows that show the way in; the camps of missions 1 and 4
with soldiers walking their rounds. Everything is made of the prefabs that
tools/scenes/event_props.py writes."""
import math


def instance(prefab, name, position, rotation=None, overrides=None, oid=None, tag=None):
    o = {"prefab": prefab, "name": name, "transform": {"position": position}}
    if oid:
        o["id"] = oid
    if tag:
        o["tag"] = tag
    if rotation is not None:
        o["transform"]["rotation"] = rotation
    if overrides:
        o["overrides"] = overrides
    return o


def path(name, oid, points):
    """An object whose children, in order, are the waypoints of a walk."""
    return {"id": oid, "name": name,
            "children": [{"name": "Point%d" % i, "transform": {"position": p}} for i, p in enumerate(points)]}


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


def city_quarter():
    """Mission 8: south of the city. Two lorries go round the block east of
    the start and a tram runs to and fro north-west of it; walking out in
    front of either stops it. A fighter circles overhead."""
    road = ring_road(32, 0, 14, 60, 8)
    mover = {"points": road, "closed": True, "loopType": "loop", "speed": 6}
    tarmac = {"type": "MeshRenderer", "mesh": "Cube",
              "materials": [{"name": "CityTarmac", "color": [0.16, 0.16, 0.15, 1]}]}
    strips = [
        {"name": "RoadWest", "transform": {"position": [18, 0.01, 0], "scale": [5, 0.02, 120]}, "components": [tarmac]},
        {"name": "RoadEast", "transform": {"position": [46, 0.01, 0], "scale": [5, 0.02, 120]}, "components": [tarmac]},
        {"name": "RoadNorth", "transform": {"position": [32, 0.01, 60], "scale": [33, 0.02, 5]}, "components": [tarmac]},
        {"name": "RoadSouth", "transform": {"position": [32, 0.01, -60], "scale": [33, 0.02, 5]},
         "components": [tarmac]},
    ]
    return [{"name": "CityQuarter", "children": strips + [
        instance("Truck", "Lorry1", [0, 0, 0], overrides={"": {"SplineMover": dict(mover, startDistance=0)}}),
        instance("Truck", "Lorry2", [0, 0, 0], overrides={"": {"SplineMover": dict(mover, startDistance=70)}}),
        instance("Siren", "CheckpointSiren", [14, 0, -30]),
        instance("DirectionArrows", "WayIn", [8, 0, -34]),
        {"name": "TramRails", "transform": {"position": [-15, 0.01, 20], "scale": [50, 0.02, 2.4]},
         "components": [{"type": "MeshRenderer", "mesh": "Cube",
                         "materials": [{"name": "TramRails", "color": [0.30, 0.29, 0.27, 1]}]}]},
        instance("Tram", "Tram", [-38, 0, 20],
                 overrides={"": {"SplineMover": {"points": [[-38, 0, 20], [8, 0, 20]]}}}),
        # The marshal's escort circling high over the quarter.
        {"id": "escortPivot", "name": "EscortPivot", "transform": {"position": [20, 45, 20]}},
        instance("PatrolPlane", "Escort", [20, 45, -40], overrides={"": {"RotateAround": {"target": "@escortPivot"}}}),
    ]}]


def hidden_camp():
    """Mission 1: two camp guards walk from the tents to the fire; the first
    to get there marks the mission's flag."""
    return [{"name": "CampWalkers", "children": [
        path("GuardRoundA", "guardRoundA", [[-8, 0, -14], [-8, 0, -6], [-3, 0, -2]]),
        path("GuardRoundB", "guardRoundB", [[6, 0, -12], [4, 0, -4], [-1, 0, -1]]),
        instance("Walker", "GuardA", [-8, 0, -20], overrides={"": {"MyWayPoint": {"path": "@guardRoundA"}}}),
        instance("Walker", "GuardB", [8, 0, -18], overrides={"": {"MyWayPoint": {"path": "@guardRoundB"}}}),
    ]}]


def medic_camp():
    """Mission 4: an orderly walks the tent lines back and forth for ever,
    and a second wanders between the tents."""
    tents = [[-6, 0, -18], [6, 0, -18], [6, 0, -8], [-6, 0, -8]]
    return [{"name": "MedicCampWalkers", "children": [
        path("TentLine", "tentLine", [[-10, 0, -22], [-10, 0, -12], [-10, 0, -2]]),
        path("Tents", "tents", tents),
        instance("Walker", "Orderly", [-10, 0, -2], tag="Untagged",
                 overrides={"": {"MyWayPoint": {"path": "@tentLine", "reverse": True}}}),
        instance("Walker", "Wanderer", [0, 0, -13], tag="Untagged",
                 overrides={"": {"MyWayPoint": {"path": "@tents", "rand": True,
                                                 "waypoints": ["@tents"] * len(tents)}}}),
    ]}]


def by_mission():
    """Extra children of the mission roots, by mission number."""
    return {1: hidden_camp(), 4: medic_camp(), 8: city_quarter()}

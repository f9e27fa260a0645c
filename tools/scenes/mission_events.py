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
    """Mission 8: two lorries go round the east blocks of the quarter (up
    the main street's east side, along the cross street before the
    barricade, down behind the blocks and back along the street at their
    foot) and a tram runs to and fro in the cross street west of the main
    street; walking out in front of either stops it. A siren turns at the
    checkpoint where the main street begins, arrows show the way in, and a
    fighter circles over the square."""
    road = ring_road(30.25, 35, 19.75, 30, 6)
    mover = {"points": road, "closed": True, "loopType": "loop", "speed": 6}
    tarmac = {"type": "MeshRenderer", "mesh": "Cube",
              "materials": [{"name": "CityTarmac", "color": [0.16, 0.16, 0.15, 1]}]}
    strips = [
        {"name": "RoadWest", "transform": {"position": [10.5, 0.01, 35], "scale": [4, 0.02, 64]}, "components": [tarmac]},
        {"name": "RoadEast", "transform": {"position": [50, 0.01, 35], "scale": [4, 0.02, 64]}, "components": [tarmac]},
        {"name": "RoadNorth", "transform": {"position": [30.25, 0.01, 65], "scale": [43.5, 0.02, 4]},
         "components": [tarmac]},
        {"name": "RoadSouth", "transform": {"position": [30.25, 0.01, 5], "scale": [43.5, 0.02, 4]},
         "components": [tarmac]},
    ]
    return [{"name": "CityQuarter", "children": strips + [
        instance("Truck", "Lorry1", [0, 0, 0], overrides={"": {"SplineMover": dict(mover, startDistance=0)}}),
        instance("Truck", "Lorry2", [0, 0, 0], overrides={"": {"SplineMover": dict(mover, startDistance=70)}}),
        instance("Siren", "CheckpointSiren", [-11, 0, 3]),
        instance("DirectionArrows", "WayIn", [0, 0, -12]),
        {"name": "TramRails", "transform": {"position": [-30, 0.01, 35], "scale": [36, 0.02, 2.4]},
         "components": [{"type": "MeshRenderer", "mesh": "Cube",
                         "materials": [{"name": "TramRails", "color": [0.30, 0.29, 0.27, 1]}]}]},
        instance("Tram", "Tram", [-43, 0, 35],
                 overrides={"": {"SplineMover": {"points": [[-43, 0, 35], [-17, 0, 35]]}}}),
        # The marshal's escort circling high over the quarter.
        {"id": "escortPivot", "name": "EscortPivot", "transform": {"position": [0, 45, 90]}},
        instance("PatrolPlane", "Escort", [0, 45, 30], overrides={"": {"RotateAround": {"target": "@escortPivot"}}}),
    ]}]


def _at(points, dx, dz):
    return [[x + dx, y, z + dz] for x, y, z in points]


def hidden_camp(dx=-60, dz=110):
    """Mission 1: two camp guards walk from the tents to the fire, far out
    on the shore's western side; the first to get there marks the
    mission's flag."""
    return [{"name": "CampWalkers", "children": [
        path("GuardRoundA", "guardRoundA", _at([[-8, 0, -14], [-8, 0, -6], [-3, 0, -2]], dx, dz)),
        path("GuardRoundB", "guardRoundB", _at([[6, 0, -12], [4, 0, -4], [-1, 0, -1]], dx, dz)),
        instance("Walker", "GuardA", _at([[-8, 0, -20]], dx, dz)[0], overrides={"": {"MyWayPoint": {"path": "@guardRoundA"}}}),
        instance("Walker", "GuardB", _at([[8, 0, -18]], dx, dz)[0], overrides={"": {"MyWayPoint": {"path": "@guardRoundB"}}}),
    ]}]


def medic_camp(dx=-4, dz=165):
    """Mission 4: at the medic camp an orderly walks the tent line back and
    forth for ever, and a second wanders the open ground between the tents."""
    tents = _at([[-6, 0, -18], [6, 0, -18], [6, 0, -8], [-6, 0, -8]], dx, dz)
    return [{"name": "MedicCampWalkers", "children": [
        path("TentLine", "tentLine", _at([[-10, 0, -22], [-10, 0, -12], [-10, 0, -2]], dx, dz)),
        path("Tents", "tents", tents),
        instance("Walker", "Orderly", _at([[-10, 0, -2]], dx, dz)[0], tag="Untagged",
                 overrides={"": {"MyWayPoint": {"path": "@tentLine", "reverse": True}}}),
        instance("Walker", "Wanderer", _at([[0, 0, -13]], dx, dz)[0], tag="Untagged",
                 overrides={"": {"MyWayPoint": {"path": "@tents", "rand": True,
                                                 "waypoints": ["@tents"] * len(tents)}}}),
    ]}]


def by_mission():
    """Extra children of the mission roots, by mission number."""
    return {1: hidden_camp(), 4: medic_camp(), 8: city_quarter()}

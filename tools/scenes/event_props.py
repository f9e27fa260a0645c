#!/usr/bin/env python3
"""Writes the prefabs of the level's moving scenery: the army truck that
drives a spline road and stops for the player, the tram, the four-lamp
siren, the three direction arrows, the camp walker and the holder of the
background music.

Each prefab keeps its behaviour on the root and its look under a child
named "Model", built from the engine's mesh shapes, so a modelled vehicle
or figure can take the place of "Model" without touching the behaviour.
Moving parts the behaviour switches (wheels, lamps, arrows) are named
objects of their own, with their meshes below them.

Edit this file and run it again (python3 tools/scenes/event_props.py).
"""
import json
import os

from kit import obj

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

# Materials, each named once so that every prefab can use it by name.
OLIVE = {"name": "TruckOlive", "color": [0.36, 0.40, 0.22, 1]}
CANVAS = {"name": "TruckCanvas", "color": [0.45, 0.44, 0.30, 1]}
TYRE = {"name": "TruckTyre", "color": [0.08, 0.08, 0.08, 1]}
GLASS = {"name": "TruckGlass", "color": [0.20, 0.26, 0.30, 1]}
HEADLAMP = {"name": "HeadLampGlow", "color": [1.0, 0.95, 0.70, 1], "unlit": True}
TAIL = {"name": "TailLampGlow", "color": [0.95, 0.08, 0.05, 1], "unlit": True}
TRAM_RED = {"name": "TramRed", "color": [0.55, 0.12, 0.08, 1]}
TRAM_CREAM = {"name": "TramCream", "color": [0.85, 0.80, 0.62, 1]}
STEEL = {"name": "PoleSteel", "color": [0.35, 0.36, 0.38, 1]}
SIREN_BLUE = {"name": "SirenBlue", "color": [0.15, 0.35, 1.0, 1], "unlit": True}
SIREN_RED = {"name": "SirenRed", "color": [1.0, 0.12, 0.08, 1], "unlit": True}
ARROW = {"name": "ArrowAmber", "color": [1.0, 0.72, 0.10, 1], "unlit": True}
SIGN = {"name": "SignBoard", "color": [0.12, 0.12, 0.10, 1]}
UNIFORM = {"name": "WalkerUniform", "color": [0.30, 0.28, 0.20, 1]}
SKIN = {"name": "WalkerSkin", "color": [0.80, 0.62, 0.48, 1]}
HELMET = {"name": "WalkerHelmet", "color": [0.24, 0.27, 0.16, 1]}
PLANE_GREY = {"name": "PlaneGrey", "color": [0.42, 0.45, 0.44, 1]}
PLANE_DARK = {"name": "PlaneDark", "color": [0.20, 0.22, 0.22, 1]}

_seen = set()


def mat(m):
    """The full material the first time it is written, its name after."""
    if m["name"] in _seen:
        return m["name"]
    _seen.add(m["name"])
    return dict(m)




def mesh(name, shape, material, position, scale, rotation=None):
    return obj(name, [{"type": "MeshRenderer", "mesh": shape, "materials": [mat(material)]}],
               position=position, scale=scale, rotation=rotation)


def wheel(name, x, z):
    """A wheel hub that turns about the truck's side axis, with its tyre:
    a cylinder laid on its side, 0.9 m across and 0.35 m wide."""
    tyre = mesh("Tyre", "Cylinder", TYRE, [0, 0, 0], [0.9, 0.175, 0.9], rotation=[0, 0, 90])
    return obj(name, [{"type": "Spinner", "degreesPerSecond": [300, 0, 0]}], [tyre], position=[x, 0.45, z])


def lamp(name, oid, material, position, light):
    """A lamp: its light and a small glowing block that shows it."""
    glow = mesh("Glow", "Cube", material, [0, 0, 0], [0.22, 0.16, 0.06])
    return obj(name, [dict({"type": "Light"}, **light)], [glow], position=position, oid=oid)


def truck():
    """An army lorry, 6 m long, facing +Z, its origin on the road under its
    middle. The trigger reaches 3.5 m ahead of the bumper: the player or a
    standing vehicle inside it stops the lorry."""
    model = obj("Model", children=[
        mesh("Chassis", "Cube", OLIVE, [0, 0.75, 0], [2.2, 0.35, 6.0]),
        mesh("Cab", "Cube", OLIVE, [0, 1.55, 1.9], [2.2, 1.3, 1.8]),
        mesh("Windscreen", "Cube", GLASS, [0, 1.8, 2.81], [1.9, 0.6, 0.04]),
        mesh("Bonnet", "Cube", OLIVE, [0, 1.15, 2.85], [1.8, 0.5, 0.4]),
        mesh("Bed", "Cube", OLIVE, [0, 1.1, -1.0], [2.2, 0.35, 3.9]),
        mesh("Cover", "Cube", CANVAS, [0, 2.0, -1.0], [2.1, 1.5, 3.8]),
        obj("Body", [{"type": "BoxCollider", "size": [2.2, 2.4, 6.0], "center": [0, 1.4, 0]}]),
    ])
    wheels = obj("Wheels", children=[
        wheel("WheelFrontLeft", -1.0, 2.0), wheel("WheelFrontRight", 1.0, 2.0),
        wheel("WheelRearLeft", -1.0, -1.9), wheel("WheelRearRight", 1.0, -1.9),
    ])
    head = {"lightType": "Spot", "color": [1.0, 0.93, 0.75, 1], "intensity": 2.0, "range": 18, "spotAngle": 50}
    tail = {"lightType": "Point", "color": [1.0, 0.1, 0.05, 1], "intensity": 1.5, "range": 4}
    lights = obj("Lights", [{"type": "BackLightsEffect", "firstLights": ["@tailLeft"], "secondLights": ["@tailRight"],
                             "frequency": 0.5}], [
        lamp("HeadLampLeft", "headLeft", HEADLAMP, [-0.7, 1.15, 3.06], head),
        lamp("HeadLampRight", "headRight", HEADLAMP, [0.7, 1.15, 3.06], head),
        lamp("TailLampLeft", "tailLeft", TAIL, [-0.85, 0.8, -3.02], tail),
        lamp("TailLampRight", "tailRight", TAIL, [0.85, 0.8, -3.02], tail),
    ])
    return obj("Truck", [
        {"type": "Traffic"},
        {"type": "SplineMover", "speed": 6, "loopType": "loop", "orientToPath": True},
        {"type": "StraightTraffic"},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "isTrigger": True, "size": [2.4, 2.0, 9.5], "center": [0, 1.2, 1.75]},
    ], [model, wheels, lights], tag="traffic")


def tram():
    """A city tram, 9 m long, running along its rails with the world's +X;
    held square across them whatever its path mover does."""
    model = obj("Model", children=[
        mesh("Hull", "Cube", TRAM_RED, [0, 1.3, 0], [2.3, 1.6, 9.0]),
        mesh("Windows", "Cube", GLASS, [0, 2.35, 0], [2.32, 0.6, 8.6]),
        mesh("Roof", "Cube", TRAM_CREAM, [0, 2.8, 0], [2.3, 0.3, 9.0]),
        mesh("Pole", "Cube", STEEL, [0, 3.6, -2.0], [0.08, 1.4, 0.08], rotation=[-30, 0, 0]),
        obj("Body", [{"type": "BoxCollider", "size": [2.3, 3.0, 9.0], "center": [0, 1.5, 0]}]),
    ])
    return obj("Tram", [
        {"type": "Traffic"},
        {"type": "SplineMover", "speed": 4, "loopType": "pingPong", "orientToPath": False},
        {"type": "StraightTram"},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "isTrigger": True, "size": [2.5, 2.0, 15.0], "center": [0, 1.3, 0]},
    ], [model], tag="traffic")


def siren():
    """A siren on a 3 m pole: a bar of four lamps, blue, blue, red, red
    from left to right, that the siren's pattern switches."""
    light_blue = {"lightType": "Point", "color": [0.2, 0.4, 1.0, 1], "intensity": 1.5, "range": 6}
    light_red = {"lightType": "Point", "color": [1.0, 0.15, 0.1, 1], "intensity": 1.5, "range": 6}

    def siren_lamp(name, oid, x, material, light):
        glow = mesh("Glow", "Sphere", material, [0, 0, 0], [0.3, 0.3, 0.3])
        return obj(name, [dict({"type": "Light"}, **light)], [glow], position=[x, 3.2, 0], oid=oid)

    model = obj("Model", children=[
        mesh("Pole", "Cylinder", STEEL, [0, 1.5, 0], [0.12, 1.5, 0.12]),
        mesh("Bar", "Cube", STEEL, [0, 3.0, 0], [1.6, 0.12, 0.25]),
    ])
    lamps = obj("Lamps", children=[
        siren_lamp("Lamp0", "lamp0", -0.6, SIREN_BLUE, light_blue),
        siren_lamp("Lamp1", "lamp1", -0.2, SIREN_BLUE, light_blue),
        siren_lamp("Lamp2", "lamp2", 0.2, SIREN_RED, light_red),
        siren_lamp("Lamp3", "lamp3", 0.6, SIREN_RED, light_red),
    ])
    return obj("Siren", [{"type": "SirenScript", "siren": ["@lamp0", "@lamp1", "@lamp2", "@lamp3"]}], [model, lamps])


def arrows():
    """A sign of three chevrons pointing +Z along the way to go, lit one
    after another from the back to the front."""
    def chevron(name, oid, z):
        return obj(name, children=[
            mesh("Left", "Cube", ARROW, [-0.25, 0, 0], [0.7, 0.12, 0.16], rotation=[0, -45, 0]),
            mesh("Right", "Cube", ARROW, [0.25, 0, 0], [0.7, 0.12, 0.16], rotation=[0, 45, 0]),
        ], position=[0, 0.05, z], oid=oid)

    model = obj("Model", children=[mesh("Board", "Cube", SIGN, [0, 0, 0.7], [1.6, 0.04, 2.6])])
    return obj("DirectionArrows", [{"type": "DirectionArrowAnim", "Arrows": ["@arrow0", "@arrow1", "@arrow2"],
                                    "interval": 0.7}],
               [model, chevron("Arrow0", "arrow0", 0.0), chevron("Arrow1", "arrow1", 0.7),
                chevron("Arrow2", "arrow2", 1.4)])


def walker():
    """A soldier of the camp on his round, 1.8 m tall with his feet at the
    origin, facing +Z. Tagged "Human": the first to finish his round marks
    the mission's flag."""
    model = obj("Model", children=[
        mesh("Legs", "Cube", UNIFORM, [0, 0.45, 0], [0.4, 0.9, 0.25]),
        mesh("Torso", "Capsule", UNIFORM, [0, 1.2, 0], [0.5, 0.35, 0.3]),
        mesh("Head", "Sphere", SKIN, [0, 1.62, 0], [0.24, 0.26, 0.24]),
        mesh("Helmet", "Sphere", HELMET, [0, 1.7, 0], [0.3, 0.16, 0.3]),
    ])
    return obj("Walker", [
        {"type": "MyWayPoint", "speed": 1.4, "minDistance": 0.3},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
    ], [model], tag="Human")


def patrol_plane():
    """A fighter circling over a pivot (its target, set in the scene). The
    orbit keeps the root facing the pivot, so the model is turned a quarter
    left: the orbit carries it that way, nose first."""
    model = obj("Model", rotation=[0, -90, 0], children=[
        mesh("Fuselage", "Capsule", PLANE_GREY, [0, 0, 0], [0.9, 3.5, 0.9], rotation=[90, 0, 0]),
        mesh("Wings", "Cube", PLANE_GREY, [0, 0, 0.6], [11.0, 0.18, 1.8]),
        mesh("Tailplane", "Cube", PLANE_GREY, [0, 0.1, -3.0], [3.6, 0.12, 0.9]),
        mesh("Fin", "Cube", PLANE_DARK, [0, 0.8, -3.1], [0.12, 1.4, 0.9]),
        mesh("Canopy", "Sphere", GLASS, [0, 0.55, 0.8], [0.6, 0.5, 1.2]),
        obj("Propeller", [{"type": "Spinner", "degreesPerSecond": [0, 0, 1440]}], [
            mesh("Blade", "Cube", PLANE_DARK, [0, 0, 0], [2.4, 0.18, 0.06])], position=[0, 0, 3.6]),
    ])
    return obj("PatrolPlane", [{"type": "RotateAround", "speedMod": 1.5}], [model])


def background_sound():
    """The music that plays under the menus and the missions alike; the
    first copy keeps playing across scene loads and later ones go."""
    return obj("BackgroundSound", [
        {"type": "BgSoundController"},
        {"type": "AudioSource", "clip": "background", "volume": 0.5, "loop": True, "playOnAwake": True,
         "spatial": False, "group": "music"},
    ], tag="Music")


PREFABS = {
    "Truck": truck, "Tram": tram, "Siren": siren, "DirectionArrows": arrows, "Walker": walker,
    "BackgroundSound": background_sound, "PatrolPlane": patrol_plane,
}


def main():
    for name, build in PREFABS.items():
        _seen.clear()
        path = os.path.join(ROOT, "prefabs", name + ".prefab.json")
        with open(path, "w") as f:
            json.dump({"object": build()}, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()

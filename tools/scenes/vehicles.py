"""The two cars the player chooses between, as cars of the 1940s: a long
staff saloon with an upright grille, a spare wheel at the back and a flag
on the wing, and a fastback coupe whose roof runs down to its tail. Both
stand on tall narrow wheels under separate mudguards joined by running
boards, headlamps on the wings.

Built from the low-poly shapes, drawn only (no collider), nose towards +X.
Used by the vehicle screen (frontend.py) and by the missions that show the
chosen car (missions.py, through chosen_car).
"""
import math

import kit


def obj(name, oid=None, components=None, children=None, active=True, **placement):
    return kit.obj(name, components, children, oid=oid, active=active, **placement)

CHROME = [0.78, 0.78, 0.74, 1]
GLASS = [0.35, 0.45, 0.5, 1]
TYRE = [0.07, 0.07, 0.07, 1]
BOARD = [0.1, 0.1, 0.1, 1]
SALOON_PAINT = [0.38, 0.06, 0.07, 1]  # deep maroon, the coachbuilt staff car
COUPE_PAINT = [0.3, 0.34, 0.22, 1]    # olive drab


def part(name, mesh, position, scale, color, rotation=None, material=None):
    return obj(name, None, [{"type": "MeshRenderer", "mesh": mesh,
                             "materials": [{"name": material or name, "color": color}]}],
               position=position, rotation=rotation or [0, 0, 0], scale=scale)


def wheel(name, x, z, radius):
    tyre = part(name, "Cylinder", [x, radius, z], [radius * 2, 0.09, radius * 2], TYRE, rotation=[90, 0, 0],
                material="Tyre")
    side = 1 if z > 0 else -1
    hub = part(name + "Hub", "Cylinder", [x, radius, z + side * 0.1], [radius * 1.1, 0.02, radius * 1.1], CHROME,
               rotation=[90, 0, 0], material="Chrome")
    return [tyre, hub]


# (length, width, wheel radius, bonnet length, cabin length, cabin height)
SHAPES = {
    "saloon": (5.0, 1.8, 0.42, 1.9, 2.3, 0.75),
    "coupe": (4.3, 1.7, 0.38, 1.7, 1.6, 0.68),
}


def period_car(name, oid, kind, color, active=True, position=None, rotation=None):
    length, width, r, bonnet, cabin, cabin_h = SHAPES[kind]
    half_l, half_w = length / 2, width / 2
    body_w = width * 0.72          # the body between the mudguards
    sill = r * 1.05                # the floor's height
    belt = sill + 0.55             # where the body ends and the glass begins
    front_x, rear_x = half_l * 0.66, -half_l * 0.62
    nose = half_l - 0.15
    parts = [
        # The bonnet runs forward from the windscreen to the grille.
        part("Bonnet", "Cube", [nose - bonnet / 2, belt - 0.2, 0], [bonnet, 0.5, body_w * 0.8], color, material=name),
        part("Grille", "Cube", [nose + 0.02, belt - 0.22, 0], [0.08, 0.62, body_w * 0.5], CHROME, material="Chrome"),
        part("Tub", "Cube", [nose - bonnet - (length - bonnet) / 2 + 0.1, (sill + belt) / 2, 0],
             [length - bonnet - 0.1, belt - sill, body_w], color, material=name),
        part("BumperFront", "Cube", [half_l, r * 0.9, 0], [0.1, 0.12, width * 0.95], CHROME, material="Chrome"),
        part("BumperRear", "Cube", [-half_l, r * 0.9, 0], [0.1, 0.12, width * 0.95], CHROME, material="Chrome"),
    ]
    cabin_x = nose - bonnet - cabin / 2
    if kind == "saloon":
        # An upright cabin with a flat roof and a boot behind it.
        parts += [
            part("Cabin", "Cube", [cabin_x, belt + cabin_h / 2, 0], [cabin, cabin_h, body_w * 0.95], color,
                 material=name),
            part("Windscreen", "Cube", [cabin_x + cabin / 2 + 0.01, belt + cabin_h * 0.45, 0],
                 [0.03, cabin_h * 0.7, body_w * 0.85], GLASS, material="Glass"),
            part("SideGlass", "Cube", [cabin_x, belt + cabin_h * 0.48, 0], [cabin * 0.85, cabin_h * 0.55, body_w * 0.97],
                 GLASS, material="Glass"),
            part("Spare", "Cylinder", [-half_l - 0.05, belt - 0.05, 0], [r * 1.7, 0.08, r * 1.7], TYRE,
                 rotation=[0, 0, 90], material="Tyre"),
            part("Pennant", "Cube", [front_x + 0.3, belt + 0.35, half_w * 0.85], [0.22, 0.14, 0.01],
                 [0.75, 0.1, 0.08, 1], material="Pennant"),
            part("Staff", "Cylinder", [front_x + 0.19, belt + 0.2, half_w * 0.85], [0.015, 0.22, 0.015], CHROME,
                 material="Chrome"),
        ]
    else:
        # A short cabin whose roof slopes down to the tail: the hunchback.
        back = cabin_x - cabin / 2
        # The slab from the roof's back edge down to the tail.
        run, drop = back - (-half_l + 0.15), cabin_h
        slope = math.degrees(math.atan2(drop, run))
        parts += [
            part("Cabin", "Cube", [cabin_x, belt + cabin_h / 2, 0], [cabin, cabin_h, body_w * 0.92], color,
                 material=name),
            part("Fastback", "Cube", [back - run / 2, belt + drop / 2 - 0.1, 0], [math.hypot(run, drop), 0.3, body_w * 0.92],
                 color, rotation=[0, 0, slope], material=name),
            part("Windscreen", "Cube", [cabin_x + cabin / 2 + 0.01, belt + cabin_h * 0.45, 0],
                 [0.03, cabin_h * 0.7, body_w * 0.82], GLASS, material="Glass"),
            part("SideGlass", "Cube", [cabin_x, belt + cabin_h * 0.48, 0], [cabin * 0.8, cabin_h * 0.52, body_w * 0.94],
                 GLASS, material="Glass"),
        ]
    for side in (1, -1):
        z = side * (half_w - 0.2)
        # Mudguards over the wheels, the running board between them.
        parts += [
            part("WingFront" + ("L" if side > 0 else "R"), "Sphere", [front_x, r * 1.35, z], [1.5 * r * 2, r * 1.3, 0.42],
                 color, material=name),
            part("WingRear" + ("L" if side > 0 else "R"), "Sphere", [rear_x, r * 1.35, z], [1.4 * r * 2, r * 1.3, 0.42],
                 color, material=name),
            part("Board" + ("L" if side > 0 else "R"), "Cube", [(front_x + rear_x) / 2, sill * 0.85, z],
                 [front_x - rear_x - r * 1.6, 0.05, 0.36], BOARD, material="Board"),
            part("Lamp" + ("L" if side > 0 else "R"), "Sphere", [front_x + 0.35, belt - 0.1, side * (body_w / 2 + 0.05)],
                 [0.24, 0.24, 0.24], CHROME, material="Chrome"),
        ]
        parts += wheel("Wheel" + ("F" if side > 0 else "f"), front_x, side * (half_w - 0.2), r)
        parts += wheel("Wheel" + ("B" if side > 0 else "b"), rear_x, side * (half_w - 0.2), r)
    return obj(name, oid, children=parts, active=active, position=position or [0, 0, 0],
               rotation=rotation or [0, 35, 0])


def chosen_car(name, prefix, position, yaw):
    """Both cars at one spot, the one the player chose shown (SelectVehicle:
    the saloon for choice 1, the coupe for 2)."""
    saloon = period_car("Saloon", prefix + "Saloon", "saloon", SALOON_PAINT, position=[0, 0, 0], rotation=[0, 0, 0])
    coupe = period_car("Coupe", prefix + "Coupe", "coupe", COUPE_PAINT, position=[0, 0, 0], rotation=[0, 0, 0])
    return obj(name, None, [{"type": "SelectVehicle", "largeCar": "@" + saloon["id"], "smallCar": "@" + coupe["id"]}],
               [saloon, coupe], position=list(position), rotation=[0, yaw, 0])

"""Shared pieces for the generated props, figures and scenes: the surface
materials of the game's look and helpers that build objects from the
low-poly shapes, each solid part with a collider of its own shape and a
navigation area.

Imported by props.py, figures.py and showcase.py in this folder.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SURF = "textures/surfaces/"


def material(name, texture=None, color=(1, 1, 1, 1), tile=0, specular=0.08, cutoff=0, unlit=False):
    m = {"name": name, "color": list(color) if len(color) == 4 else list(color) + [1]}
    if texture:
        m["texture"] = SURF + texture
    if tile:
        m["tile"] = tile
    if specular != 0.08:
        m["specular"] = specular
    if cutoff:
        m["alphaCutoff"] = cutoff
    if unlit:
        m["unlit"] = True
    return m


# The look of the whole game, one place to tune it.
MATERIALS = {
    "Brick": material("Brick", "brick.png", tile=1.6),
    "Plaster": material("Plaster", "plaster.png", tile=2.5),
    "Planks": material("Planks", "planks.png", tile=1.4),
    "DarkWood": material("DarkWood", "planks.png", (0.62, 0.52, 0.44), tile=1.2),
    "Post": material("Post", "planks.png", (0.7, 0.6, 0.5)),
    "Corrugated": material("Corrugated", "corrugated.png", tile=1.6, specular=0.3),
    "Sandbag": material("Sandbag", "sandbag.png"),
    "Concrete": material("Concrete", "concrete.png", tile=2.0),
    "CamoNet": material("CamoNet", "camo_net.png", cutoff=0.5),
    "Leaves": material("Leaves", "leaves.png", cutoff=0.45),
    "Crown": material("Crown", "leaves.png", (0.7, 0.85, 0.6)),
    "DarkCrown": material("DarkCrown", "leaves.png", (0.45, 0.6, 0.42)),
    "Bark": material("Bark", "planks.png", (0.5, 0.42, 0.34)),
    "Wire": material("Wire", "barbed_wire.png", cutoff=0.4, specular=0.4),
    "Rubble": material("Rubble", "rock.png", (0.85, 0.8, 0.76), tile=1.0),
    "Rock": material("Rock", "rock.png", tile=2.0),
    "Steel": material("Steel", "metal.png", tile=1.0, specular=0.45),
    "Rust": material("Rust", "corrugated.png", (0.8, 0.55, 0.4), tile=1.0, specular=0.2),
    "OliveArmour": material("OliveArmour", "metal.png", (1.25, 1.35, 0.8), tile=1.5, specular=0.3),
    "GreyArmour": material("GreyArmour", "metal.png", (1.2, 1.25, 1.25), tile=1.5, specular=0.3),
    "Track": material("Track", "metal.png", (0.55, 0.52, 0.5), tile=0.6, specular=0.2),
    "Canvas": material("Canvas", "sandbag.png", (0.5, 0.56, 0.36)),
    "Tyre": material("Tyre", None, (0.1, 0.1, 0.1), specular=0.05),
    "Window": material("Window", None, (0.08, 0.09, 0.1), specular=0.6),
    "Roof": material("Roof", "planks.png", (0.55, 0.4, 0.32), tile=1.2),
    "Paint": material("Paint", "metal.png", (1.6, 1.2, 0.4), tile=1.0, specular=0.3),
    "Lamp": material("Lamp", None, (1.0, 0.9, 0.6), unlit=True),
    "Scorch": material("Scorch", "mud.png", (0.42, 0.36, 0.32), tile=2.0, specular=0.02),
    "Earth": material("Earth", "dirt.png", (0.85, 0.78, 0.7), tile=1.5, specular=0.02),
}


def mat(name):
    return MATERIALS[name]


def obj(name, components=None, children=None, position=None, rotation=None, scale=None, tag=None, oid=None,
        layer=None, active=True):
    o = {"name": name}
    if oid:
        o["id"] = oid
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    t = {}
    if position is not None:
        t["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        t["rotation"] = [round(v, 3) for v in rotation]
    if scale is not None:
        t["scale"] = [round(v, 4) for v in scale]
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def renderer(mesh, material_name, shadows=True):
    c = {"type": "MeshRenderer", "mesh": mesh, "materials": [mat(material_name)]}
    if not shadows:
        c["castShadows"] = False
    return c


def part(name, mesh, material_name, position, scale, rotation=None, solid=True, nav="obstacle", shadows=True):
    """One visible piece of a prop. A solid piece collides with a box or
    capsule of its own shape; `nav` marks the ground under it for the
    navigation mesh ("obstacle", "walkable" or None)."""
    comps = [renderer(mesh, material_name, shadows)]
    if solid:
        if mesh in ("Cylinder", "Capsule"):
            comps.append({"type": "CapsuleCollider"})
        elif mesh == "Sphere":
            comps.append({"type": "SphereCollider"})
        else:
            comps.append({"type": "BoxCollider"})
    if nav:
        size = [1, 2, 1] if mesh in ("Cylinder", "Capsule") else [1, 1, 1]
        comps.append({"type": "NavMeshSource", "area": "walkable" if nav == "walkable" else "obstacle", "size": size})
    return obj(name, comps, position=position, rotation=rotation, scale=scale)


def look(name, mesh, material_name, position, scale, rotation=None, shadows=True):
    """A piece only seen: no collider, no navigation area."""
    return part(name, mesh, material_name, position, scale, rotation, solid=False, nav=None, shadows=shadows)


def blocker(size, center, nav="obstacle"):
    """Components of an invisible collider over a whole cluster of pieces."""
    comps = [{"type": "BoxCollider", "center": list(center), "size": list(size)}]
    if nav:
        comps.append({"type": "NavMeshSource", "area": nav, "center": list(center), "size": list(size)})
    return comps


def write_json(relative, doc):
    path = os.path.join(ROOT, relative)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("wrote", relative)

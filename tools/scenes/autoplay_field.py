#!/usr/bin/env python3
"""Writes tests/data/autoplay/scenes/: the menus as the game has them and a
gameplay scene whose first two missions hold soldiers on an open field, so
the bot's tests can play a campaign of two missions from the main menu.

Mission 1: six sentries between 20 m and 110 m ahead of the start, one of
them behind a wall (the bot must walk round it, past a pond it must not
step into). Mission 2: four sentries
and a wave of three that comes on at three kills.

Run it again after changing the menus or the gameplay scene
(python3 tools/scenes/autoplay_field.py).
"""
import copy
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import frontend as f  # noqa: E402
import gameplay as g  # noqa: E402

OUT = os.path.join("tests", "data", "autoplay", "scenes")


def sentry(oid, position):
    x, z = position
    return {"prefab": "EnemySoldier", "id": oid, "name": oid.capitalize(),
            "transform": {"position": [x, 0, z], "rotation": [0, 180, 0]},
            "overrides": {"": {"SplineMover": {"moveOnStart": False}}}}


def wall(name, position, scale):
    return g.obj(name, None, [
        {"type": "MeshRenderer", "mesh": "Cube", "materials": [{"name": "Stone", "color": [0.5, 0.48, 0.45, 1]}]},
        {"type": "BoxCollider"}, {"type": "NavMeshSource", "area": "obstacle"}],
        tag="scene", position=position, scale=scale)


def find(objects, oid):
    for o in objects:
        if o.get("id") == oid:
            return o
        found = find(o.get("children", []), oid)
        if found:
            return found
    return None


def gameplay():
    scene = g.scene()
    objects = scene["objects"]
    ground = find(objects, "ground")
    ground["components"].append({"type": "NavMeshSource", "area": "walkable", "size": [10, 0.02, 10]})
    # Mission 1 starts at (0, 0, -30) looking along +z.
    m1 = find(objects, "mission1")
    m1["children"] += [sentry("m1s%d" % (i + 1), p) for i, p in
                       enumerate([(-6, -10), (8, 0), (-20, 20), (25, 40), (-10, 80), (0, 45)])]
    # The wall stands for both missions, so the navigation mesh knows it.
    objects.append(wall("Wall", [0, 1.5, 35], [10, 3, 0.6]))
    # A pond on the way round the wall: the bot must step round it.
    objects.append(g.obj("Water", None, [
        {"type": "MeshRenderer", "mesh": "Cube", "materials": [{"name": "Water", "color": [0.2, 0.3, 0.4, 1]}]},
        {"type": "BoxCollider", "isTrigger": True}], tag="water", position=[-3, 0.2, 15], scale=[8, 0.4, 6]))
    m2 = find(objects, "mission2")
    m2["children"] += [sentry("m2s%d" % (i + 1), p) for i, p in enumerate([(0, -10), (20, 10), (-15, 30), (35, 60)])]
    wave = find(objects, "level2Wave1")
    wave["children"] = [sentry("m2w%d" % (i + 1), p) for i, p in enumerate([(5, 20), (-25, 50), (15, 90)])]
    scene["settings"] = {"navigation": {"agentRadius": 0.4, "agentHeight": 1.8}}
    return scene


def write(name, document):
    g.write(os.path.join(OUT, name + ".scene.json"), document)


def main():
    os.makedirs(os.path.join(g.ROOT, OUT), exist_ok=True)
    write("MainMenu", copy.deepcopy(f.main_menu()))
    write("LevelSelection", f.level_selection())
    write("GamePlay", gameplay())


if __name__ == "__main__":
    main()

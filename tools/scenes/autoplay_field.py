#!/usr/bin/env python3
"""Writes tests/data/autoplay/scenes/: the menus as the game has them and a
gameplay scene whose first two missions hold soldiers on an open field, so
the bot's tests can play a campaign of two missions from the main menu. The
player, HUD and controllers are the gameplay scene's; the ground and the
bare mission roots are the field's own, and there is no fly-by.

Mission 1: six sentries between 20 m and 110 m ahead of the start, one of
them behind a wall (the bot must walk round it, past a pond it must not
step into). Mission 2: four sentries
and a wave of three that comes on at three kills.

Run it again after changing the menus or the gameplay scene
(python3 tools/scenes/autoplay_field.py); tools/scenes/check_generated.py
tells when the committed scenes are behind.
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


def ground():
    return g.obj("Ground", "ground", [
        {"type": "MeshRenderer", "mesh": "Plane", "materials": [{"name": "Field", "color": [0.33, 0.38, 0.22, 1]}]},
        {"type": "BoxCollider", "size": [10, 0.02, 10]},
        {"type": "NavMeshSource", "area": "walkable", "size": [10, 0.02, 10]}], position=[0, 0, 0], scale=[20, 1, 20])


def sun():
    return g.obj("Sun", None, [{"type": "Light", "lightType": "Directional", "intensity": 1.0,
                               "color": [1, 0.95, 0.85, 1]}], rotation=[50, -30, 0])


def mission_roots():
    """The eight mission roots of the gameplay scene, switched off, bare: a
    start marker each and the holders the mission controller looks for, with
    no cut scenes, props or soldiers of the game's own missions."""
    starts = [[0, 1, -30], [10, 1, -35], [-12, 1, -30], [0, 1, -40], [5, 1, -25], [-5, 1, -30], [0, 1, -45], [8, 1, -38]]
    holders = {
        1: [("Level1Cutscene", "level1Cutscene", False), ("Level1Friends", "level1Friends", False)],
        2: [("Level2Friends", "level2Friends", False), ("Level2Wave1", "level2Wave1", False)],
        3: [("Level3Friends", "level3Friends", False), ("Level3Wave1", "level3Wave1", False)],
        4: [("Level4Enemies", "level4Enemies", True), ("Level4Cutscene", "level4Cutscene", False)],
        7: [("Level6Wave1", "level6Wave1", False), ("Level6Wave2", "level6Wave2", False)],
        8: [("Level8Cutscene", "level8Cutscene", False)],
    }
    roots = []
    for n in range(1, 9):
        children = [g.obj("Start", "start%d" % n, position=starts[n - 1], rotation=[0, 0, 0])]
        children += [g.obj(name, oid, active=active) for name, oid, active in holders.get(n, [])]
        roots.append(g.obj("Mission%d" % n, "mission%d" % n, children=children, active=False))
    return g.obj("Missions", None, children=roots)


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
    # The field's own open ground and bare mission roots in place of the
    # game's (the roots stay last, as the gameplay scene has them).
    assert objects[-1]["name"] == "Missions"
    objects[-1] = mission_roots()
    player = next(i for i, o in enumerate(objects) if o.get("id") == "player")
    objects[player:player] = [ground(), sun()]
    # No fly-by over the game's soldiers: the cut-scene camera only waits.
    camera = next(i for i, o in enumerate(objects) if o.get("id") == "followCam")
    objects[camera] = g.obj("CutsceneCamera", "followCam", [{"type": "Camera", "fieldOfView": 55, "depth": 1}],
                            active=False)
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

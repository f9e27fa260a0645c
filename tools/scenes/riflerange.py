#!/usr/bin/env python3
"""Writes tests/data/weapons/scenes/RifleRange.scene.json: the player's rig
and HUD of the gameplay scene on an open 200 m field, a standing sentry 60 m
to the player's right, a second one beyond a wall and the slow-motion camera
fixed on its bullet-follow preset, for the rifle's tests.

Run it again after changing the rig (python3 tools/scenes/riflerange.py);
tools/scenes/check_generated.py tells when the committed scene is behind.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gameplay as g  # noqa: E402


def sentry(name, oid, position, rotation):
    return {"prefab": "EnemySoldier", "id": oid, "name": name,
            "transform": {"position": position, "rotation": rotation},
            "overrides": {"": {"SplineMover": {"moveOnStart": False}}}}


def scene():
    ground = g.obj("Ground", "ground", [
        {"type": "MeshRenderer", "mesh": "Plane", "materials": [{"name": "Field", "color": [0.33, 0.38, 0.22, 1]}]},
        {"type": "BoxCollider", "size": [10, 0.02, 10]},
        {"type": "NavMeshSource", "area": "walkable", "size": [10, 0.02, 10]}], tag="scene", scale=[20, 1, 20])
    wall = g.obj("Wall", "wall", [
        {"type": "MeshRenderer", "mesh": "Cube", "materials": [{"name": "Stone", "color": [0.5, 0.48, 0.45, 1]}]},
        {"type": "BoxCollider"}, {"type": "NavMeshSource", "area": "obstacle"}],
        tag="scene", position=[0, 1.5, 30], scale=[8, 3, 0.6])
    sun = g.obj("Sun", None, [{"type": "Light", "lightType": "Directional", "intensity": 1.0,
                               "color": [1, 0.95, 0.85, 1]}], rotation=[50, -30, 0])
    controller = g.controller()
    # No briefing either: the dialog box the controller names is not here.
    gpm = next(c for c in controller[0]["components"] if c["type"] == "GamePlayManager")
    del gpm["dialogScript"]
    # No mission runs here: the level manager stays off.
    controller[1] = g.obj("LevelManager", "lm", [{"type": "LevelManager", "enabled": False, "gpm": "@gpm",
                                                 "enemyCounter": 10}])
    objects = controller + [g.sounds(), ground, wall, sun,
                            g.player(position=(0, 0, 0)),
                            g.slow_motion_camera(random=False, index=0),
                            g.obj("CutsceneCamera", "followCam", [{"type": "Camera", "fieldOfView": 55, "depth": 1}],
                                  active=False),
                            sentry("Target", "target", [60, 0, 0], [0, -90, 0]),
                            sentry("Behind", "behind", [0, 0, 45], [0, 180, 0]),
                            g.hud(), g.minimap(), g.briefing(), g.overlays(), g.panels(),
                            {"prefab": "SettingsPanel", "id": "settingsPanel", "name": "SettingsPanel"}]
    return {"name": "RifleRange", "settings": {"navigation": {"agentRadius": 0.4, "agentHeight": 1.8}},
            "objects": objects}


if __name__ == "__main__":
    g.write(os.path.join("tests", "data", "weapons", "scenes", "RifleRange.scene.json"), scene())

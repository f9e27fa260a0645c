#!/usr/bin/env python3
"""Writes scenes/GamePlay.scene.json: the one gameplay scene that holds all
eight missions, the HUD laid out for a landscape phone screen (1280 x 720
reference), the end, pause and prompt panels, the player rig, the cut-scene
camera, the sounds and the mission objects the controller switches.

The scene is generated so that its many cross references stay consistent;
edit this file and run it again (python3 tools/scenes/gameplay.py).
"""
import json
import os

import missions

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

WHITE = [1, 1, 1, 1]
DARK = [0.05, 0.06, 0.05, 0.82]
KHAKI = [0.36, 0.40, 0.24, 0.95]
KHAKI_PRESSED = [0.28, 0.31, 0.18, 1]
RED = [0.62, 0.10, 0.08, 0.95]
GOLD = [0.95, 0.82, 0.35, 1]


def obj(name, oid=None, components=None, children=None, active=True, tag=None, layer=None, position=None,
        rotation=None, scale=None):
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
        t["position"] = position
    if rotation is not None:
        t["rotation"] = rotation
    if scale is not None:
        t["scale"] = scale
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def rect(anchor, pivot=None, size=(100, 100), pos=(0, 0), anchor_max=None):
    """A rect transform; the element's offset from its anchor is the
    object's local position, so it is returned separately."""
    c = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
         "pivot": list(pivot or anchor), "sizeDelta": list(size)}
    return c, [pos[0], pos[1], 0]


def ui(name, anchor, size, pos=(0, 0), pivot=None, oid=None, components=(), children=None, active=True,
       anchor_max=None):
    r, p = rect(anchor, pivot, size, pos, anchor_max)
    return obj(name, oid, [r] + list(components), children, active, position=p)


def image(color=WHITE, sprite=None):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    return c


def text(value, size=28, color=WHITE, align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align}


def label(name, value, anchor, size, pos=(0, 0), font=28, color=WHITE, align="MiddleCenter", oid=None, active=True):
    return ui(name, anchor, size, pos, oid=oid, components=[text(value, font, color, align)], active=active)


def full(name, color, oid=None, components=(), children=None, active=True):
    """An element covering its whole parent."""
    return ui(name, (0, 0), (0, 0), pivot=(0.5, 0.5), anchor_max=(1, 1), oid=oid,
              components=[image(color)] + list(components), children=children, active=active)


# Controller operations that play the button click themselves; their buttons
# play no click of their own, so that one click makes one sound.
SOUNDING_OPS = {"pauseGame", "resumeGame", "toMainMenu", "toMainMenuWithAd", "restartGame", "restartGameWithAd",
                "gotoLevelSelection", "contiune", "RateUs"}


def button(name, caption, anchor, size, pos, op, argument=None, oid=None, color=KHAKI, font=30):
    binding = {"object": "@gpm", "component": "GamePlayManager", "op": op}
    if argument is not None:
        binding["argument"] = argument
    clicker = {"type": "Button", "onClick": [binding], "pressedColor": KHAKI_PRESSED}
    if op not in SOUNDING_OPS:
        clicker["clickSound"] = "@btnSound"
    return ui(name, anchor, size, pos, oid=oid, components=[image(color), clicker],
              children=[label("Label", caption, (0.5, 0.5), size, font=font)])


def panel(name, oid, title, lines, buttons, title_color=GOLD, line_ids=()):
    """A modal panel: a dimmed full screen, a card with a title, text lines
    (line_ids gives ids to the first ones) and a row of buttons."""
    card_children = [label("Title", title, (0.5, 1), (600, 70), (0, -60), font=46, color=title_color)]
    for i, line in enumerate(lines):
        lid = line_ids[i] if i < len(line_ids) else None
        card_children.append(label("Line%d" % i, line, (0.5, 1), (600, 40), (0, -120 - 44 * i), font=26, oid=lid))
    width = 190
    gap = 24
    total = len(buttons) * width + (len(buttons) - 1) * gap
    for i, b in enumerate(buttons):
        x = -total / 2 + width / 2 + i * (width + gap)
        card_children.append(button(b[0], b[1], (0.5, 0), (width, 64), (x, 70), *b[2:]))
    card = ui("Card", (0.5, 0.5), (680, 380), components=[image(DARK)], children=card_children)
    return full(name, [0, 0, 0, 0.55], oid=oid, children=[card], active=False)


def sound(name, oid, clip, volume=1.0, loop=False, play_on_awake=False, tag=None):
    return obj(name, oid, [{"type": "AudioSource", "clip": clip, "volume": volume, "loop": loop,
                            "playOnAwake": play_on_awake}], tag=tag)


def hud():
    top = [
        # Health, top left.
        ui("HealthFrame", (0, 1), (330, 64), (24, -20), pivot=(0, 1), components=[image(DARK)], children=[
            label("HealthLabel", "HEALTH", (0, 0.5), (110, 40), (16, 0), font=22, color=GOLD, align="MiddleLeft"),
            ui("HealthBar", (0, 0.5), (190, 22), (124, 0), pivot=(0, 0.5), oid="healthBar", components=[
                {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 100, "interactable": False,
                 "showHandle": False, "fillColor": [0.75, 0.12, 0.08, 1], "backgroundColor": [0.1, 0.1, 0.1, 0.9]}]),
        ]),
        # Countdown, top centre.
        ui("TimerFrame", (0.5, 1), (170, 64), (0, -20), pivot=(0.5, 1), components=[image(DARK)], children=[
            label("Timer", "0:00", (0.5, 0.5), (170, 64), oid="timerText", font=40),
        ]),
        # Kills, right of the countdown.
        ui("KillFrame", (1, 1), (210, 64), (-120, -20), pivot=(1, 1), components=[image(DARK)], children=[
            label("KillLabel", "KILLS", (0, 0.5), (80, 40), (14, 0), font=22, color=GOLD, align="MiddleLeft"),
            label("KillCounter", "0 / 0", (1, 0.5), (120, 50), (-12, 0), oid="enemyCounter", font=34,
                  align="MiddleRight"),
        ]),
        # Pause, top right.
        button("PauseButton", "II", (1, 1), (76, 64), (-24, -20), "pauseGame", color=DARK, font=34),
    ]
    # Weapon icons with the switch control, bottom left.
    weapons = ui("WeaponSwitch", (0, 0), (200, 90), (24, 24), pivot=(0, 0), components=[
        image(DARK), {"type": "Button", "onClick": [{"object": "@gpm", "component": "GamePlayManager", "op": "changeGun"}],
                      "clickSound": "@btnSound"}], children=[
        label("Pistol", "PISTOL", (0.5, 0.5), (200, 50), oid="pistolImg", font=30),
        label("Rifle", "RIFLE", (0.5, 0.5), (200, 50), oid="rifleImg", font=30, active=False),
        label("Sniper", "SNIPER", (0.5, 0.5), (200, 50), oid="sniperImg", font=30, active=False),
        label("Hint", "tap to switch", (0.5, 0), (200, 24), (0, 4), font=16, color=[0.8, 0.8, 0.7, 1]),
    ])
    pack = ui("HealthPack", (0, 0), (110, 90), (240, 24), pivot=(0, 0), components=[
        image(DARK), {"type": "Button", "onClick": [{"object": "@gpm", "component": "GamePlayManager", "op": "healthBoost"}],
                      "clickSound": "@btnSound"}], children=[
        ui("Icon", (0.5, 0.5), (48, 48), (-18, 6), components=[image(WHITE, "textures/health_pack.png")]),
        label("Count", "0", (1, 0.5), (40, 40), (-10, 6), oid="healthBarAmount", font=30, align="MiddleRight"),
        label("Caption", "MEDIC", (0.5, 0), (110, 22), (0, 4), font=16, color=[0.8, 0.8, 0.7, 1]),
    ])
    fire = ui("FireButton", (1, 0), (150, 150), (-40, 40), pivot=(1, 0), oid="shootBtn", components=[
        {"type": "VirtualButton", "buttonName": "Attack", "color": [0.62, 0.10, 0.08, 0.85],
         "pressedColor": [0.85, 0.2, 0.15, 0.95]}], children=[
        label("Label", "FIRE", (0.5, 0.5), (150, 60), font=36)])
    zoom = ui("ZoomButton", (1, 0), (110, 110), (-210, 60), pivot=(1, 0), components=[
        {"type": "VirtualButton", "buttonName": "Zoom", "color": [0.2, 0.22, 0.15, 0.8],
         "pressedColor": [0.3, 0.33, 0.2, 0.95]}], children=[
        label("Label", "ZOOM", (0.5, 0.5), (110, 50), font=26)])
    stick = ui("MoveStick", (0, 0), (200, 200), (60, 150), pivot=(0, 0), components=[
        {"type": "VirtualJoystick", "horizontalAxis": "Horizontal", "verticalAxis": "Vertical"}])
    shooter = obj("ShooterCanvas", "shooterCanvas", children=[weapons, pack, fire, zoom, stick])
    crosshair = ui("Crosshair", (0.5, 0.5), (64, 64), oid="pistolAim",
                   components=[image(WHITE, "textures/crosshair_green.png")])
    headshot = label("HeadshotText", "HEADSHOT!", (0.5, 0.5), (520, 90), (0, 150), oid="headshotText", font=64,
                     color=[0.95, 0.2, 0.1, 1], active=False)
    hint = ui("ControlHint", (0.5, 0.5), (720, 120), (0, -170), oid="tutorial1", active=False,
              components=[image(DARK)], children=[
        label("Line0", "Hold FIRE to shoot, ZOOM to aim down the scope.", (0.5, 0.5), (700, 40), (0, 20), font=26),
        label("Line1", "Drag the left stick to move; tap MEDIC to heal.", (0.5, 0.5), (700, 40), (0, -22), font=26),
    ])
    return obj("MainCanvas", "mainCanvas", [{"type": "Canvas", "sortingOrder": 0}],
               top + [shooter, crosshair, headshot, hint])


def minimap():
    """The map round the player, top right under the kill counter: soldiers'
    and objectives' markers are drawn on it as they appear in the missions."""
    view = ui("Markers", (0.5, 0.5), (200, 200), components=[
        {"type": "MinimapView", "markerSize": 10, "centerColor": [0.95, 0.85, 0.4, 1], "centerSize": 12}])
    frame = ui("MapFrame", (1, 1), (200, 200), (-24, -100), pivot=(1, 1), components=[image([0.12, 0.16, 0.1, 0.75])],
               children=[label("North", "N", (0.5, 1), (30, 30), (0, -4), font=20, color=GOLD), view])
    return obj("MiniMapCanvas", "miniMapCanvas", [{"type": "Canvas", "sortingOrder": 1},
                                                  {"type": "Minimap", "center": "@player", "worldRadius": 60,
                                                   "size": [200, 200]}], [frame])


def overlays():
    red = full("BloodSplash", [0.7, 0.0, 0.0, 0.0], oid="bloodSplash",
               components=[{"type": "bloodSplash", "fadeImg": "@bloodSplash"}])
    black = full("FadeImage", [0, 0, 0, 0], oid="fadeImg", active=False)
    return obj("OverlayCanvas", None, [{"type": "Canvas", "sortingOrder": 5}], [red, black])


def panels():
    return obj("PanelCanvas", None, [{"type": "Canvas", "sortingOrder": 10}], [
        panel("PausePanel", "pausePanel", "PAUSED", ["The war waits for you."],
              [("Resume", "RESUME", "resumeGame"), ("Restart", "RESTART", "restartGameWithAd"),
               ("Menu", "MENU", "toMainMenuWithAd")]),
        panel("LevelFailPanel", "levelFailPanel", "MISSION FAILED", ["You were taken down.", "Regroup and try again."],
              [("Retry", "RETRY", "restartGameWithAd"), ("Menu", "MENU", "toggleConfirmPanel", True)],
              title_color=[0.95, 0.3, 0.2, 1], line_ids=("failReason",)),
        panel("LevelCompletePanel", "levelCompletePanel", "MISSION COMPLETE", ["Objective secured.", "Well done, soldier."],
              [("Next", "NEXT", "contiune", None, "nextBtn"), ("Replay", "REPLAY", "restartGame"),
               ("Menu", "MENU", "toMainMenu")]),
        panel("ConfirmPanel", "confirmPanel", "LEAVE MISSION?", ["Progress in this mission will be lost."],
              [("Yes", "YES", "toMainMenuWithAd"), ("No", "NO", "toggleConfirmPanel", False)]),
        panel("RateUsPanel", "rateUsPanel", "ENJOYING FRONTLINE?", ["Tell other soldiers: rate the game."],
              [("Rate", "RATE", "RateUs"), ("Later", "LATER", "toggleRatePanel", False)]),
    ])


def mission_roots():
    """Eight mission roots, switched off; each with its start marker. The
    missions' soldiers and events are added to these roots."""
    starts = [[0, 1, -30], [10, 1, -35], [-12, 1, -30], [0, 1, -40], [5, 1, -25], [-5, 1, -30], [0, 1, -45], [8, 1, -38]]
    roots = []
    extra = {
        1: [obj("Level1Cutscene", "level1Cutscene", active=False), obj("Level1Friends", "level1Friends", active=False)],
        2: [obj("Level2Friends", "level2Friends", active=False), obj("Level2Wave1", "level2Wave1", active=False)],
        3: [obj("Level3Friends", "level3Friends", active=False), obj("Level3Wave1", "level3Wave1", active=False)],
        4: [obj("Level4Enemies", "level4Enemies"), obj("Level4Cutscene", "level4Cutscene", active=False)],
        7: [obj("Level6Wave1", "level6Wave1", active=False), obj("Level6Wave2", "level6Wave2", active=False)],
        8: [obj("Level8Cutscene", "level8Cutscene", active=False)],
    }
    for n in range(1, 9):
        children = [obj("Start", "start%d" % n, position=starts[n - 1], rotation=[0, 0, 0])] + extra.get(n, [])
        children = missions.fill(n, children)
        roots.append(obj("Mission%d" % n, "mission%d" % n, children=children, active=False))
    return obj("Missions", None, children=roots)


def world():
    # Each mission brings its own ground, sun and sky (tools/scenes/missions.py).
    return []


def player():
    camera = obj("PlayerCamera", "playerCamera", [
        {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 800, "depth": 0,
         "backgroundColor": [0.55, 0.62, 0.68, 1]},
        {"type": "CameraShake"}, {"type": "AudioListener"},
        {"type": "RaycastAim", "gpm": "@gpm", "fpsCam": "@playerCamera"}], position=[0, 1.6, 0])
    body = obj("PlayerBody", "currentPlayer", [{"type": "CapsuleCollider", "radius": 0.4, "height": 1.8,
                                                "center": [0, 0.9, 0]}], tag="Player")
    return obj("Player", "player", children=[body, camera], position=[0, 0, -30])


def controller():
    gpm = {
        "type": "GamePlayManager",
        "currentPlayer": "@currentPlayer", "player": "@player", "pistolAim": "@pistolAim",
        "pistolAimRed": "textures/crosshair_red.png", "pistolAimGreen": "textures/crosshair_green.png",
        "pistolEnemyDetected": "textures/crosshair_red.png",
        "BS": "@bloodSplash", "followCam": "@followCam", "healthBar": "@healthBar", "tutorial1": "@tutorial1",
        "ShootBtn": "@shootBtn", "fogSmoke": "prefab:FogSmoke", "bombSmoke": "prefab:BombSmoke",
        "mainCanvas": "@mainCanvas", "shooterCanvas": "@shooterCanvas",
        "pistolImg": "@pistolImg", "sniperImg": "@sniperImg", "rifleImg": "@rifleImg", "fadeImg": "@fadeImg",
        "pausePanel": "@pausePanel", "levelFailPanel": "@levelFailPanel", "levelCompletePanel": "@levelCompletePanel",
        "confirmPanel": "@confirmPanel", "rateUsPanel": "@rateUsPanel", "headshotText": "@headshotText",
        "lm": "@lm", "healthBarAmount": "@healthBarAmount", "enemyCounter": "@enemyCounter", "nextBtn": "@nextBtn",
        "miniMapCanvas": "@miniMapCanvas", "failReason": "@failReason",
        "BtnSound": "@btnSound", "airRaid": "@airRaid", "headShotSound": "@headShotSound",
        "explosionSound": "@explosionSound", "planeSound": "@planeSound", "medicSound": "@medicSound",
    }
    lm = {
        "type": "LevelManager", "gpm": "@gpm",
        "levels": ["@mission%d" % n for n in range(1, 9)],
        "startingPoints": ["@start%d" % n for n in range(1, 9)],
    }
    for name in ["level1Cutscene", "level1Friends", "level2Friends", "level3Friends", "level2Wave1", "level3Wave1",
                 "level6Wave1", "level6Wave2", "level4Cutscene", "level4Enemies", "level8Cutscene"]:
        lm[name] = "@" + name
    timer = {"type": "Timer", "text": "@timerText"}
    fps = {"type": "FpsDisplay", "enabled": False}
    return [obj("GamePlayManager", "gpm", [gpm, fps]), obj("LevelManager", "lm", [lm]),
            obj("Timer", "timer", [timer])]


def sounds():
    return obj("Sounds", None, children=[
        sound("ButtonClick", "btnSound", "click"),
        sound("AirRaid", "airRaid", "siren"),
        sound("HeadShot", "headShotSound", "headshot"),
        sound("Explosion", "explosionSound", "explosion", 0.8),
        sound("Plane", "planeSound", "plane", 0.7),
        sound("Medic", "medicSound", "medic"),
    ])


def scene():
    objects = controller() + [
        sound("Music", "music", "background", 0.5, loop=True, play_on_awake=True, tag="Music"),
        sounds(),
    ] + world() + [
        player(),
        obj("CutsceneCamera", "followCam", [{"type": "Camera", "fieldOfView": 55, "depth": 1,
                                              "backgroundColor": [0.55, 0.62, 0.68, 1]}],
            active=False, position=[0, 25, -60], rotation=[25, 0, 0]),
        hud(), minimap(), overlays(), panels(),
        # Last: a script's "@id" finds the first object of that id, and the
        # soldiers' own parts carry ids of their prefabs (their health bars
        # are "healthBar", like the HUD's).
        mission_roots(),
    ]
    return {"name": "GamePlay", "settings": {"navigation": {"agentRadius": 0.4, "agentHeight": 1.8}},
            "objects": objects}


def main():
    path = os.path.join(ROOT, "scenes", "GamePlay.scene.json")
    with open(path, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()

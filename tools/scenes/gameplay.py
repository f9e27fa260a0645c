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

import kit
import mission_events
import missions

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

WHITE = [1, 1, 1, 1]
DARK = [0.05, 0.06, 0.05, 0.82]
KHAKI = [0.36, 0.40, 0.24, 0.95]
KHAKI_PRESSED = [0.28, 0.31, 0.18, 1]
RED = [0.62, 0.10, 0.08, 0.95]
GOLD = [0.95, 0.82, 0.35, 1]
MUTED = [0.20, 0.22, 0.16, 0.92]


def obj(name, oid=None, components=None, children=None, active=True, **placement):
    """A scene object (`kit.obj`), with its id second as the screens here name them."""
    return kit.obj(name, components, children, oid=oid, active=active, **placement)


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


def round_button(name, caption, anchor, size, pos, virtual, font=22):
    """An on-screen button that publishes a virtual button while held."""
    return ui(name, anchor, size, pos, pivot=anchor, components=[
        {"type": "VirtualButton", "buttonName": virtual, "color": [0.2, 0.22, 0.15, 0.8],
         "pressedColor": [0.3, 0.33, 0.2, 0.95]}], children=[label("Label", caption, (0.5, 0.5), size, font=font)])


def rifle_controls():
    """The rifle's touch controls beside fire and zoom: reload, jump, hold
    breath, the look stick and the zoom slider (shown while zooming)."""
    return [
        round_button("ReloadButton", "RELOAD", (1, 0), (100, 80), (-210, 190), "LB"),
        round_button("JumpButton", "JUMP", (1, 0), (100, 80), (-40, 210), "X"),
        round_button("BreathButton", "BREATH", (1, 0), (110, 80), (-340, 60), "HoldBreath"),
        ui("LookStick", (1, 0), (160, 160), (-330, 190), pivot=(1, 0), components=[
            {"type": "VirtualJoystick", "horizontalAxis": "Mouse X", "verticalAxis": "Mouse Y"}]),
        ui("ZoomSlider", (1, 1), (200, 28), (-24, -320), pivot=(1, 1), components=[
            {"type": "Slider", "minValue": 0, "maxValue": 2, "value": 0, "wholeNumbers": True,
             "fillColor": [0.85, 0.75, 0.4, 1], "backgroundColor": [0.1, 0.1, 0.1, 0.8]},
            {"type": "ZoomSlider", "gunHanddle": "@player"}]),
    ]


def scope_view():
    """Where the rifle's scope shows while zooming: the lens as tall as the
    screen in the middle, dark bars out to the sides (sized by the rifle),
    under every other part of the HUD so the touch controls stay usable."""
    dark = [0.01, 0.01, 0.012, 1]
    return ui("ScopeView", (0, 0), (0, 0), pivot=(0.5, 0.5), anchor_max=(1, 1), oid="scopeView", active=False,
              children=[
                  ui("Lens", (0, 0), (0, 0), pivot=(0.5, 0.5), anchor_max=(1, 1),
                     components=[{"type": "Image", "color": WHITE, "preserveAspect": True}]),
                  ui("LeftDark", (0, 0), (280, 0), pivot=(0, 0.5), anchor_max=(0, 1), components=[image(dark)]),
                  ui("RightDark", (1, 0), (280, 0), pivot=(1, 0.5), anchor_max=(1, 1), components=[image(dark)]),
              ])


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
        image(DARK), {"type": "Button", "onClick": [{"object": "@gpm", "component": "GamePlayManager", "op": "changeGun"},
                                                    {"object": "@player", "component": "GunHanddle", "op": "NextGun"}],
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
        {"type": "VirtualButton", "buttonName": "RT", "color": [0.62, 0.10, 0.08, 0.85],
         "pressedColor": [0.85, 0.2, 0.15, 0.95]}], children=[
        label("Label", "FIRE", (0.5, 0.5), (150, 60), font=36)])
    zoom = ui("ZoomButton", (1, 0), (110, 110), (-210, 60), pivot=(1, 0), components=[
        {"type": "VirtualButton", "buttonName": "RB", "color": [0.2, 0.22, 0.15, 0.8],
         "pressedColor": [0.3, 0.33, 0.2, 0.95]}], children=[
        label("Label", "ZOOM", (0.5, 0.5), (110, 50), font=26)])
    stick = ui("MoveStick", (0, 0), (200, 200), (60, 150), pivot=(0, 0), components=[
        {"type": "VirtualJoystick", "horizontalAxis": "Horizontal", "verticalAxis": "Vertical"}])
    shooter = obj("ShooterCanvas", "shooterCanvas", children=[weapons, pack, fire, zoom, stick] + rifle_controls())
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
               [scope_view()] + top + [shooter, crosshair, headshot, hint])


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


def opening_skip():
    """The hint that an opening can be skipped, bottom right over the
    cut-scene picture; a click on it skips like any other."""
    hint = ui("SkipHint", (1, 0), (200, 56), (-32, 32), oid="skipHint", active=False, components=[
        image(DARK), {"type": "Button", "onClick": [{"object": "@openingSkip", "component": "OpeningSkip", "op": "skip"}],
                      "pressedColor": KHAKI_PRESSED}], children=[
        label("Label", "Skip \u25b8", (0.5, 0.5), (200, 56), font=28),
    ])
    return obj("SkipCanvas", "openingSkip", [{"type": "Canvas", "sortingOrder": 4},
                                             {"type": "OpeningSkip", "gpm": "@gpm", "hint": "@skipHint"}], [hint])


def overlays():
    red = full("BloodSplash", [0.7, 0.0, 0.0, 0.0], oid="bloodSplash",
               components=[{"type": "bloodSplash", "fadeImg": "@bloodSplash"}])
    black = full("FadeImage", [0, 0, 0, 0], oid="fadeImg", active=False)
    return obj("OverlayCanvas", None, [{"type": "Canvas", "sortingOrder": 5}], [red, black])


def pause_panel():
    """The pause panel, with the settings screen a click away."""
    paused = panel("PausePanel", "pausePanel", "PAUSED", ["The war waits for you."],
                   [("Resume", "RESUME", "resumeGame"), ("Restart", "RESTART", "restartGameWithAd"),
                    ("Menu", "MENU", "toMainMenuWithAd")])
    paused["children"][0]["children"].append(ui("Settings", (0.5, 0), (240, 56), (0, 148), components=[
        image(MUTED), {"type": "Button", "onClick": [{"object": "@settingsPanel", "component": "SettingsScreen",
                                                      "op": "open"}],
                       "pressedColor": KHAKI_PRESSED, "clickSound": "@btnSound"}],
        children=[label("Label", "SETTINGS", (0.5, 0.5), (240, 56), font=28)]))
    return paused


def complete_panel():
    """The mission-complete panel: the stars won, the mission's figures, a
    line for a new best (or the best so far) and the rule the stars follow;
    ResultsPanel writes them when the mission is won."""
    result = panel("LevelCompletePanel", "levelCompletePanel", "MISSION COMPLETE", [],
                   [("Next", "NEXT", "contiune", None, "nextBtn"), ("Replay", "REPLAY", "restartGame"),
                    ("Menu", "MENU", "toMainMenu")])
    card = result["children"][0]
    card["components"][0]["sizeDelta"] = [720, 640]
    rows = [("resultKillsLabel", "KILLS", "resultKills"), (None, "HEAD SHOTS", "resultHeadShots"),
            (None, "SHOTS FIRED", "resultShots"), (None, "ACCURACY", "resultAccuracy"), (None, "TIME", "resultTime")]
    figures = [label("Stars", "", (0.5, 1), (400, 70), (0, -122), oid="resultStars", font=60, color=GOLD)]
    for i, (label_id, caption, value_id) in enumerate(rows):
        y = -188 - 38 * i
        figures.append(label("Row%dLabel" % i, caption, (0.5, 1), (260, 40), (-120, y), font=26, color=GOLD,
                             align="MiddleLeft", oid=label_id))
        figures.append(label("Row%dValue" % i, "", (0.5, 1), (200, 40), (150, y), font=28, align="MiddleRight",
                             oid=value_id))
    figures.append(label("Best", "", (0.5, 1), (640, 36), (0, -385), oid="resultBest", font=24, color=GOLD))
    figures.append(label("Rule", "", (0.5, 1), (680, 30), (0, -420), oid="resultRule", font=18,
                         color=[0.8, 0.8, 0.7, 1]))
    card["children"][1:1] = figures
    result["components"].append({"type": "ResultsPanel", "stars": "@resultStars", "rule": "@resultRule",
                                 "killsLabel": "@resultKillsLabel", "kills": "@resultKills",
                                 "headShots": "@resultHeadShots", "shots": "@resultShots",
                                 "accuracy": "@resultAccuracy", "time": "@resultTime", "best": "@resultBest"})
    return result


def panels():
    return obj("PanelCanvas", None, [{"type": "Canvas", "sortingOrder": 10}], [
        pause_panel(),
        panel("LevelFailPanel", "levelFailPanel", "MISSION FAILED", ["You were taken down.", "Regroup and try again."],
              [("Retry", "RETRY", "restartGameWithAd"), ("Menu", "MENU", "toggleConfirmPanel", True)],
              title_color=[0.95, 0.3, 0.2, 1], line_ids=("failReason",)),
        complete_panel(),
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
    extra[1] = [opening_cutscene()] + extra[1][1:] + [shore()]
    extra[4] = [extra[4][0], closing_cutscene()]
    for n in range(1, 9):
        children = [obj("Start", "start%d" % n, position=starts[n - 1], rotation=[0, 0, 0])] + extra.get(n, [])
        children = missions.fill(n, children) + mission_events.by_mission().get(n, [])
        roots.append(obj("Mission%d" % n, "mission%d" % n, children=children, active=False))
    return obj("Missions", None, children=roots)


def shot_camera(name, oid, position, rotation, active=True, depth=2):
    return obj(name, oid, [{"type": "Camera", "fieldOfView": 50, "depth": depth,
                            "backgroundColor": [0.55, 0.62, 0.68, 1]}],
               position=position, rotation=rotation, active=active)


def prop(name, oid, mesh, color, position, scale, rotation=None):
    return obj(name, oid, [{"type": "MeshRenderer", "mesh": mesh, "materials": [{"name": name, "color": color}]}],
               position=position, scale=scale, rotation=rotation)


def opening_cutscene():
    """Mission 1's opening (the loader's level1Cutscene), played behind the
    player's vantage (tools/scenes/missions.py: the ridge whose back edge
    is at z = -54), where he came ashore: the director's camera looks in
    from the sea, trails the landing craft making for the beach high and
    wide, then the beach head close behind; a shot along the beach and one
    from the ridge over the field follow. Switching the whole opening off
    at its end also ends the shots, so the fly-by camera takes over."""
    director = obj("Director", "level1Director", [
        {"type": "Camera", "fieldOfView": 55, "depth": 2, "backgroundColor": [0.55, 0.62, 0.68, 1]},
        {"type": "AudioListener"},
        {"type": "SmoothFollow"},
        {"type": "enemyFollowCamera", "isCutscene": True,
         "cutScenes": ["@landingCraft", "@beachHead", "@shoreShots", "@shotDunes", "@shotBunker"]},
    ], position=[0, 12, -165], rotation=[8, 0, 0])
    shots = obj("ShoreShots", "shoreShots", children=[
        # Along the beach to the craft and the ridge.
        shot_camera("Dunes", "shotDunes", [-30, 3, -88], [4, 50, 0]),
        # From the ridge's west end over the field to the bunkers.
        shot_camera("Bunker", "shotBunker", [-15, 8, -50], [8, 15, 0], active=False),
    ], active=False)
    # Both face the ridge (+z), so the director trails them from the sea.
    return obj("Level1Cutscene", "level1Cutscene", children=[
        director,
        prop("LandingCraft", "landingCraft", "Cube", [0.3, 0.33, 0.3, 1], [0, 0.2, -122], [3, 1, 7]),
        # A low sandbag on the beach: the close shot looks down past it to the camp fire by the ridge.
        prop("BeachHead", "beachHead", "Cube", [0.52, 0.46, 0.32, 1], [0, 0.25, -67.5], [1.6, 0.5, 0.6]),
        shots,
    ], active=False)


def shore():
    """Mission 1's landing place behind the vantage: the beach at the
    ridge's back and the sea beyond it. Planes without colliders: nobody
    walks there."""
    return obj("Shore", None, children=[
        prop("Sea", None, "Plane", [0.16, 0.32, 0.42, 1], [0, 0.03, -135], [40, 1, 8]),
        prop("Beach", None, "Plane", [0.62, 0.56, 0.4, 1], [0, 0.02, -75], [40, 1, 4.2]),
    ])


def closing_cutscene():
    """Mission 4's closing scene (the loader's level4Cutscene), at the
    mission's own medic camp (tools/scenes/missions.py: its tents near
    z = 150, the end point before them): the commander is carried in, the
    camp is reached, the mission is complete, and two last shots of the
    camp play out."""
    director = obj("Director", "level4Director", [
        {"type": "Camera", "fieldOfView": 55, "depth": 2, "backgroundColor": [0.55, 0.62, 0.68, 1]},
        {"type": "AudioListener"},
        {"type": "SmoothFollow"},
        {"type": "enemyFollowCamera", "isCutscene": True,
         "cutScenes": ["@stretcherShot", "@campShot", "@campShots", "@campGate", "@campTents"]},
    ], position=[-4, 10, 112], rotation=[20, 0, 0])
    shots = obj("CampShots", "campShots", children=[
        shot_camera("Gate", "campGate", [-20, 3, 132], [8, 40, 0], depth=3),
        shot_camera("Tents", "campTents", [12, 5, 136], [15, -40, 0], active=False, depth=3),
    ], active=False)
    return obj("Level4Cutscene", "level4Cutscene", children=[
        director,
        shot_camera("Stretcher", "stretcherShot", [-4, 2, 128], [6, 0, 0], active=False, depth=3),
        shot_camera("Camp", "campShot", [-4, 7, 120], [15, 0, 0], active=False, depth=3),
        shots,
    ], active=False)


def briefing():
    """The objective box, over the cut-scene picture and the HUD: the
    mission's objective line, the radio message typed out beneath it and
    the button that sends the player in. The card shrinks away when a
    short message is done."""
    body = ui("Body", (0.5, 0.5), (760, 420), components=[image(DARK)], children=[
        label("Title", "OBJECTIVE", (0.5, 1), (700, 50), (0, -40), font=34, color=GOLD),
        label("Objective", "", (0.5, 1), (700, 90), (0, -110), oid="dialogText", font=28),
        ui("Radio", (0.5, 1), (700, 100), (0, -205), oid="radioText", components=[
            text("", 20, [0.75, 0.85, 0.7, 1], "UpperLeft"), {"type": "typeWriterEffect", "delay": 0.1}]),
        ui("Go", (0.5, 0), (200, 56), (0, 44), components=[
            image(KHAKI), {"type": "Button", "onClick": [{"object": "@dialogScript", "component": "DialogScript",
                                                          "op": "hideObjBox"}],
                           "pressedColor": KHAKI_PRESSED, "clickSound": "@btnSound"}],
           children=[label("Label", "GO", (0.5, 0.5), (200, 56), font=30)]),
    ])
    card = ui("Card", (0.5, 0.5), (760, 420), components=[
        {"type": "Animator", "blendTime": 1.0, "ikPass": False,
         "parameters": [{"name": "complete"}],
         "states": [{"name": "shrinking", "pose": "shrunk", "when": [{"param": "complete"}]},
                    {"name": "open", "pose": "open", "blend": 0}],
         "poses": [{"name": "shrunk", "bones": {"Body": {"scale": [0, 0, 1]}}},
                   {"name": "open", "bones": {"Body": {"scale": [1, 1, 1]}}}]}], children=[body])
    box = ui("ObjectiveBox", (0.5, 0.5), (760, 420), (0, 40), oid="dialogScript", active=False,
             components=[{"type": "DialogScript", "dialogText": "@dialogText", "gpm": "@gpm"}], children=[card])
    return obj("DialogCanvas", None, [{"type": "Canvas", "sortingOrder": 3}], [box])


def world():
    # Each mission brings its own ground, sun and sky (tools/scenes/missions.py).
    return []


# The weapon models sit on their own layer, drawn only by the weapon camera
# over the view, so they never poke into walls and the view camera never
# sees them.
WEAPON_LAYER = 30
VIEW_MASK = -1 & ~(1 << WEAPON_LAYER)
WEAPON_MASK = 1 << WEAPON_LAYER
GUNMETAL = [0.16, 0.17, 0.18, 1]
WALNUT = [0.36, 0.22, 0.12, 1]
OLIVE = [0.27, 0.30, 0.19, 1]
BRASS = [0.82, 0.64, 0.28, 1]


def part(name, mesh, position, scale, color, rotation=None, oid=None, children=None):
    return obj(name, oid, [{"type": "MeshRenderer", "mesh": mesh, "materials": [{"name": name, "color": color}]}],
               children, layer=WEAPON_LAYER, position=position, rotation=rotation, scale=scale)


def curve(bone, position=None, rotation=None):
    c = {"bone": bone}
    if position:
        c["position"] = position
    if rotation:
        c["rotation"] = rotation
    return c


def gun_clips(bolt=True, reload_time=1.6):
    """Idle breathing, the shot's kick, the bolt worked (the model rolls while
    the handle goes back and forth) and the reload (the model dips and
    rolls out of view and back)."""
    clips = [
        {"name": "Idle", "length": 3.0, "wrap": "loop",
         "curves": [curve("Model", position=[[0, 0, 0, 0], [1.5, 0, -0.004, 0], [3.0, 0, 0, 0]])]},
        {"name": "Shoot", "length": 0.25,
         "curves": [curve("Model", position=[[0, 0, 0, 0], [0.05, 0, 0.01, -0.07], [0.25, 0, 0, 0]],
                          rotation=[[0, 0, 0, 0], [0.05, -7, 0, 0], [0.25, 0, 0, 0]])]},
        {"name": "Reload", "length": reload_time,
         "curves": [curve("Model", position=[[0, 0, 0, 0], [0.4, 0, -0.22, 0], [reload_time - 0.4, 0, -0.22, 0],
                                             [reload_time, 0, 0, 0]],
                          rotation=[[0, 0, 0, 0], [0.4, 20, 0, 35], [reload_time - 0.4, 20, 0, 35],
                                    [reload_time, 0, 0, 0]])]},
    ]
    if bolt:
        clips.append({"name": "Bolt", "length": 1.0, "curves": [
            curve("Model", rotation=[[0, 0, 0, 0], [0.25, 0, 0, 18], [0.75, 0, 0, 18], [1.0, 0, 0, 0]]),
            curve("Model/Bolt", position=[[0, 0.035, 0.02, -0.02], [0.3, 0.035, 0.02, -0.02], [0.5, 0.035, 0.02, -0.14],
                                          [0.7, 0.035, 0.02, -0.02]])]})
    return clips


def gun(name, oid, position, model, clips, fields, sights="sights"):
    spawn = oid + "ShellSpawn"
    g = {"type": "Gun", "Bullets": "prefab:SniperBullet", "Shell": "prefab:Shell", "ShellSpawn": "@" + spawn,
         "SoundGunFire": "shot", "SoundBoltStart": "bolt_start", "SoundBoltEnd": "bolt_end",
         "SoundReloadStart": "reload_start", "SoundReloadEnd": "reload_end"}
    g.update(fields)
    return obj(name, oid, [
        g,
        {"type": "Animation", "clips": clips, "clip": "Idle", "playAutomatically": True, "cullingType": "alwaysAnimate"},
        {"type": "AudioSource", "playOnAwake": False, "volume": 0.9},
        {"type": "ScopeOverlay", "style": sights, "hudAim": "@pistolAim", "scopeView": "@scopeView"},
    ], [obj("Model", children=model), obj("ShellSpawn", spawn, position=[0.05, 0.05, 0.1])],
        layer=WEAPON_LAYER, position=position)


def sniper_rifle():
    model = [
        part("Stock", "Cube", [0, -0.03, -0.22], [0.05, 0.09, 0.32], WALNUT),
        part("Fore", "Cube", [0, -0.015, 0.2], [0.05, 0.05, 0.45], WALNUT),
        part("Receiver", "Cube", [0, 0.01, 0.0], [0.045, 0.05, 0.2], GUNMETAL),
        part("Barrel", "Cylinder", [0, 0.02, 0.55], [0.022, 0.3, 0.022], GUNMETAL, rotation=[90, 0, 0]),
        part("Scope", "Cylinder", [0, 0.075, 0.03], [0.038, 0.15, 0.038], GUNMETAL, rotation=[90, 0, 0]),
        part("ScopeFront", "Cylinder", [0, 0.075, 0.18], [0.05, 0.02, 0.05], GUNMETAL, rotation=[90, 0, 0]),
        part("Bolt", "Cube", [0.035, 0.02, -0.02], [0.05, 0.015, 0.015], GUNMETAL,
             children=[part("Knob", "Sphere", [0.6, 0, 0], [0.5, 1.6, 1.6], GUNMETAL)]),
    ]
    return gun("SniperRifle", "sniperRifle", [0.2, -0.2, 0.5], model, gun_clips(bolt=True), {
        "ZoomFOVLists": [15, 9, 5], "KickPower": 10, "CooldownTime": 0.8, "BoltTime": 0.35, "FireRate": 0.2,
        "SemiAuto": False, "Clip": 5, "ClipSize": 5, "AmmoIn": 1, "AmmoPack": 30, "AmmoPackMax": 30,
        "MouseSensitive": 1.0, "HideGunWhileZooming": True}, sights="scope")


def pistol():
    model = [
        part("Slide", "Cube", [0, 0.03, 0.06], [0.035, 0.035, 0.17], GUNMETAL),
        part("Grip", "Cube", [0, -0.04, 0.0], [0.03, 0.1, 0.045], WALNUT, rotation=[-12, 0, 0]),
        part("Muzzle", "Cylinder", [0, 0.03, 0.15], [0.012, 0.01, 0.012], GUNMETAL, rotation=[90, 0, 0]),
    ]
    return gun("Pistol", "pistol", [0.17, -0.16, 0.42], model, gun_clips(bolt=False, reload_time=1.2), {
        "ZoomFOVLists": [45], "KickPower": 3, "FireRate": 0.35, "SemiAuto": True, "Clip": 7, "ClipSize": 7,
        "AmmoIn": 1, "AmmoPack": 42, "AmmoPackMax": 42, "HideGunWhileZooming": False})


def assault_rifle():
    model = [
        part("Body", "Cube", [0, 0.0, 0.05], [0.05, 0.07, 0.4], OLIVE),
        part("Stock", "Cube", [0, -0.02, -0.25], [0.045, 0.08, 0.2], WALNUT),
        part("Magazine", "Cube", [0, -0.09, 0.1], [0.03, 0.13, 0.05], GUNMETAL, rotation=[12, 0, 0]),
        part("Barrel", "Cylinder", [0, 0.015, 0.38], [0.018, 0.14, 0.018], GUNMETAL, rotation=[90, 0, 0]),
        part("Sight", "Cube", [0, 0.05, 0.2], [0.01, 0.03, 0.01], GUNMETAL),
    ]
    return gun("AssaultRifle", "assaultRifle", [0.2, -0.2, 0.48], model, gun_clips(bolt=False, reload_time=1.4), {
        "ZoomFOVLists": [40], "KickPower": 1.5, "FireRate": 0.12, "SemiAuto": True, "Clip": 30, "ClipSize": 30,
        "AmmoIn": 1, "AmmoPack": 120, "AmmoPackMax": 120, "HideGunWhileZooming": False})


def player(position=(0, 0, -30), rotation=(0, 0, 0)):
    """The player: a capsule moved by the character body, turned by the
    look-and-move controller; the view camera at eye height with the weapon
    camera (drawing only the weapon models) under it, the three guns in
    switching order (pistol, assault rifle, sniper rifle, as the HUD's
    weapon icons cycle), the weapon handler and the input driver."""
    weapon_camera = obj("WeaponCamera", "weaponCamera", [
        {"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.03, "farClipPlane": 5, "depth": 1,
         "clearFlags": "Depth", "cullingMask": WEAPON_MASK}], [pistol(), assault_rifle(), sniper_rifle()])
    camera = obj("PlayerCamera", "playerCamera", [
        {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 800, "depth": 0,
         "cullingMask": VIEW_MASK, "backgroundColor": [0.55, 0.62, 0.68, 1]},
        {"type": "CameraShake"}, {"type": "AudioListener"},
        {"type": "RaycastAim", "gpm": "@gpm", "fpsCam": "@playerCamera"}], [weapon_camera], position=[0, 1.6, 0])
    return obj("Player", "player", [
        {"type": "CharacterController", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
        # The body a hazard holds (an obstacle sets it kinematic); the
        # controller moves him and carries no body of its own.
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "CharacterBody"},
        {"type": "LookMoveController", "viewCamera": "@playerCamera", "weaponCamera": "@weaponCamera"},
        {"type": "GunHanddle", "FPScamera": "@playerCamera", "Guns": ["@pistol", "@assaultRifle", "@sniperRifle"]},
        {"type": "FPSInputController"},
        # What the mission-4 hand-over gives: an item and the start weapon.
        {"type": "PlayerInventory"}, {"type": "WeaponHandler"},
    ], [camera], tag="Player", position=list(position), rotation=list(rotation))


def slow_motion_camera(random=True, index=0):
    """The bullet camera, off until a round's preset hands it the view. It
    drives the time scale only while its own slow motion runs, so the
    game's pause and end panels keep theirs."""
    presets = [("BulletFollow", "presetFollow", "AP_BulletFollowPreset"), ("FastHit", "presetFastHit", "AP_FastHit"),
               ("HitSlow", "presetHitSlow", "AP_HitSlowPreset"), ("SlowHit", "presetSlowHit", "AP_SlowHitPreset")]
    return obj("SlowMotionCamera", "slowMotionCamera", [
        {"type": "Camera", "enabled": False, "fieldOfView": 50, "nearClipPlane": 0.05, "farClipPlane": 800, "depth": 2,
         "backgroundColor": [0.55, 0.62, 0.68, 1]},
        {"type": "AudioListener", "enabled": False},
        {"type": "AS_ActionCamera", "ActionPresets": ["@" + p[1] for p in presets], "RandomIndex": random,
         "PresetIndex": index, "HaveAnotherTimeSytem": True, "Length": 3, "IgnoreCameraLayer": 11},
    ], [obj(name, oid, [{"type": kind}]) for name, oid, kind in presets], layer=11, position=[0, 3, -40])


def shell_prefab():
    """A spent case: a small brass cylinder that falls and rolls. It lies on
    the ignore-ray-cast layer, so no round or camera ray ever meets it."""
    return {"object": obj("Shell", "shell", [
        {"type": "Rigidbody", "mass": 0.02, "drag": 0.1, "angularDrag": 0.05, "useGravity": True},
        {"type": "BoxCollider", "size": [0.012, 0.012, 0.05]},
    ], [obj("Case", None, [{"type": "MeshRenderer", "mesh": "Cylinder", "materials": [{"name": "Brass", "color": BRASS}]}],
            layer=2, rotation=[90, 0, 0], scale=[0.012, 0.025, 0.012])], layer=2)}


def controller():
    gpm = {
        "type": "GamePlayManager",
        "currentPlayer": "@player", "player": "@player", "pistolAim": "@pistolAim",
        "pistolAimRed": "textures/crosshair_red.png", "pistolAimGreen": "textures/crosshair_green.png",
        "pistolEnemyDetected": "textures/crosshair_red.png",
        "BS": "@bloodSplash", "followCam": "@followCam", "healthBar": "@healthBar", "tutorial1": "@tutorial1",
        "ShootBtn": "@shootBtn", "fogSmoke": "prefab:FogSmoke", "bombSmoke": "prefab:BombSmoke",
        "mainCanvas": "@mainCanvas", "shooterCanvas": "@shooterCanvas",
        "pistolImg": "@pistolImg", "sniperImg": "@sniperImg", "rifleImg": "@rifleImg", "fadeImg": "@fadeImg",
        "pausePanel": "@pausePanel", "levelFailPanel": "@levelFailPanel", "levelCompletePanel": "@levelCompletePanel",
        "confirmPanel": "@confirmPanel", "rateUsPanel": "@rateUsPanel", "headshotText": "@headshotText",
        "lm": "@lm", "healthBarAmount": "@healthBarAmount", "enemyCounter": "@enemyCounter", "nextBtn": "@nextBtn",
        "miniMapCanvas": "@miniMapCanvas", "failReason": "@failReason", "results": "@levelCompletePanel",
        "BtnSound": "@btnSound", "airRaid": "@airRaid", "headShotSound": "@headShotSound",
        "explosionSound": "@explosionSound", "planeSound": "@planeSound", "medicSound": "@medicSound",
    }
    gpm.update({"dialogScript": "@dialogScript", "PI": "@player", "items": "MedicKit"})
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
    # The desktop how-to overlay, off unless a tester switches it on.
    how_to = obj("HowTo", "howTo", [{"type": "HowTo", "enabled": False}])
    return [obj("GamePlayManager", "gpm", [gpm, fps]), obj("LevelManager", "lm", [lm]),
            obj("Timer", "timer", [timer]), how_to]


def sounds():
    return obj("Sounds", None, children=[
        sound("ButtonClick", "btnSound", "click"),
        sound("AirRaid", "airRaid", "siren"),
        sound("HeadShot", "headShotSound", "headshot"),
        sound("Explosion", "explosionSound", "explosion", 0.8),
        sound("Plane", "planeSound", "plane", 0.7),
        sound("Medic", "medicSound", "medic"),
    ])


def fly_by():
    """The rig and the director of the opening fly-by over four of each mission's enemies."""
    director = {"type": "enemyFollowCamera", "isCutscene": False}
    for n in range(1, 9):
        director["level%dEnemies" % n] = ["@" + sid for sid in missions.flyby(n)]
    # The fly-by is heard from where it looks; the player's ears come back with him.
    return [{"type": "FreeLookCam", "distance": 7, "height": 1.6, "moveSpeed": 2.5, "tilt": 12}, director,
            {"type": "AudioListener"}]


# Mission 4's player: a first-person rig of the framework, with its knife,
# pistol and assault rifle (and the scoped rifle, which needs the item
# "Rifle" he is not given there), its body and its on-screen controls.
# Weapon indices: 1 knife, 2 pistol, 3 rifle, 4 assault rifle; the
# hand-over gives an item and start weapon 4, the assault rifle.
FP_LAYER = 30  # the local player: his own rounds and view rays pass through him
FP_STEEL = [0.3, 0.31, 0.32, 1]
FP_WOOD = [0.38, 0.24, 0.13, 1]
FP_UNIFORM = [0.45, 0.34, 0.22, 1]  # brown wool, apart from the olive fields
FP_SKIN = [0.78, 0.6, 0.46, 1]
FP_BOOT = [0.08, 0.06, 0.05, 1]
FP_INVISIBLE = {"name": "Invisible", "color": [0, 0, 0, 0], "transparent": True, "unlit": True}


def add_first_person_player(data):
    """Adds mission 4's first-person rig to the scene `data` (in place) and
    returns the hit-scan round prefabs it fires."""
    def fp_part(name, mesh, position, scale, color, rotation=None, oid=None, material=None, children=None):
        return obj(name, oid, [{"type": "MeshRenderer", "mesh": mesh,
                                "materials": [{"name": material or name, "color": color}]}],
                   children, layer=FP_LAYER, position=position, rotation=rotation, scale=scale)

    def weapon(name, oid, kind, fields, shooter, model, position):
        w = {"type": "FPPlayerWeapon", "AnimationType": kind}
        w.update(fields)
        components = [w]
        children = [obj("Model", None, children=model, layer=FP_LAYER)]
        if shooter:
            muzzle, rate, round_prefab, sound = shooter
            components.append({"type": "FPPlayerShooter", "ProjectilePrefab": "prefab:" + round_prefab,
                               "ProjectileSpawnPoint": "@" + oid + "Muzzle", "ProjectileFiringRate": rate,
                               "MuzzleFlash": "@" + oid + "Flash", "SoundFire": sound})
            components.append({"type": "AudioSource", "playOnAwake": False, "volume": 0.8})
            children.append(obj("Muzzle", oid + "Muzzle", position=muzzle, layer=FP_LAYER))
            children.append(fp_part("Flash", "Sphere", muzzle, [0.06, 0.06, 0.1], [1, 0.8, 0.3, 1], oid=oid + "Flash",
                                    material="MuzzleFlash"))
        return obj(name, oid, components, children, layer=FP_LAYER, position=position, active=False)

    knife = weapon("Knife", "fpKnife", 2, {"MaxAmmoCount": 0, "AmmoCount": 0, "SpareAmmo": 0}, None, [
        fp_part("Blade", "Cube", [0, 0, 0.12], [0.012, 0.03, 0.2], [0.6, 0.62, 0.64, 1]),
        fp_part("Handle", "Cube", [0, 0, -0.02], [0.025, 0.035, 0.1], FP_WOOD),
    ], [0.2, -0.22, 0.4])
    pistol = weapon("Pistol", "fpPistol", 1, {"MaxAmmoCount": 8, "AmmoCount": 8, "SpareAmmo": 48,
                                              "ReloadDuration": 1.2, "ZoomFieldOfView": 45},
                    ([0, 0.03, 0.16], 0.3, "PistolRound", "shot"), [
        fp_part("Slide", "Cube", [0, 0.03, 0.06], [0.035, 0.035, 0.18], FP_STEEL),
        fp_part("Grip", "Cube", [0, -0.04, 0.0], [0.03, 0.1, 0.045], FP_WOOD, rotation=[-12, 0, 0]),
    ], [0.18, -0.19, 0.5])
    rifle = weapon("Rifle", "fpRifle", 1, {"MaxAmmoCount": 5, "AmmoCount": 5, "SpareAmmo": 20, "ReloadDuration": 2.5,
                                           "ZoomFieldOfView": 20, "ItemType": "Rifle"},
                   ([0, 0.02, 0.7], 1.2, "RifleRound", "shot"), [
        fp_part("Stock", "Cube", [0, -0.03, -0.2], [0.05, 0.09, 0.3], FP_WOOD),
        fp_part("Barrel", "Cylinder", [0, 0.02, 0.4], [0.022, 0.3, 0.022], FP_STEEL, rotation=[90, 0, 0]),
    ], [0.2, -0.2, 0.45])
    assault = weapon("AssaultRifle", "fpAssaultRifle", 1, {"MaxAmmoCount": 30, "AmmoCount": 30, "SpareAmmo": 120,
                                                          "ReloadDuration": 2.0, "ZoomFieldOfView": 40},
                     ([0, 0.015, 0.55], 0.1, "AssaultRound", "shot"), [
        fp_part("Body", "Cube", [0, 0, 0.05], [0.05, 0.07, 0.4], FP_STEEL, material="RifleBody"),
        fp_part("Stock", "Cube", [0, -0.02, -0.25], [0.045, 0.08, 0.2], FP_WOOD),
        fp_part("Magazine", "Cube", [0, -0.1, 0.1], [0.03, 0.15, 0.05], FP_STEEL, rotation=[12, 0, 0]),
        fp_part("Barrel", "Cylinder", [0, 0.015, 0.38], [0.018, 0.14, 0.018], FP_STEEL, rotation=[90, 0, 0]),
    ], [0.22, -0.24, 0.62])
    camera = obj("Camera", "fpCamera", [
        {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.03, "farClipPlane": 800, "depth": 0,
         "backgroundColor": [0.55, 0.62, 0.68, 1]},
        {"type": "FPPlayerCamera", "FieldOfView": 60, "PitchLimit": [-70, 89]},
        {"type": "AudioListener"}], [knife, pistol, rifle, assault], layer=FP_LAYER, position=[0, 1.6, 0])
    # The body: head and arms hidden in first person, the rest seen when
    # looking down. Slot names tell the animator which parts are which.
    parts = [
        fp_part("Head", "Sphere", [0, 1.62, 0.05], [0.22, 0.26, 0.24], FP_SKIN, oid="fpHead"),
        fp_part("Torso", "Cube", [0, 1.18, 0.06], [0.42, 0.56, 0.3], FP_UNIFORM, oid="fpTorso"),
        fp_part("Belt", "Cube", [0, 0.9, 0], [0.43, 0.06, 0.25], FP_BOOT, oid="fpBelt"),
        fp_part("Arm_L", "Cube", [-0.27, 1.2, 0.12], [0.1, 0.1, 0.34], FP_UNIFORM, oid="fpArmL"),
        fp_part("Arm_R", "Cube", [0.27, 1.2, 0.12], [0.1, 0.1, 0.34], FP_UNIFORM, oid="fpArmR"),
        fp_part("Forearm_L", "Cube", [-0.18, 1.18, 0.36], [0.08, 0.08, 0.28], FP_SKIN, oid="fpForearmL"),
        fp_part("Forearm_R", "Cube", [0.18, 1.18, 0.36], [0.08, 0.08, 0.28], FP_SKIN, oid="fpForearmR"),
        fp_part("Legs", "Cube", [0, 0.5, 0.04], [0.36, 0.76, 0.22], [0.34, 0.27, 0.18, 1], oid="fpLegs", material="Trousers"),
        fp_part("Boots", "Cube", [0, 0.06, 0.08], [0.36, 0.12, 0.3], FP_BOOT, oid="fpBoots"),
    ]
    body = obj("Body", "fpBody", [
        {"type": "FPBodyRenderer", "Parts": ["@" + p["id"] for p in parts]},
        {"type": "FPBodyAnimator1", "HeadLookBones": ["@fpHeadBone"], "InvisibleMaterial": FP_INVISIBLE},
    ], parts + [obj("HeadBone", "fpHeadBone", position=[0, 1.55, 0.08], layer=FP_LAYER)], layer=FP_LAYER)
    rig = obj("FPPlayer", "fpPlayer", [
        {"type": "FPPlayerEventHandler"},
        {"type": "CharacterController", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "FPPlayerController"},
        {"type": "PlayerInventory"},
        {"type": "FPWeaponHandler", "Weapons": ["@fpKnife", "@fpPistol", "@fpRifle", "@fpAssaultRifle"],
         "startWeapon": 2, "ReloadAutomatically": True},
        {"type": "FPInputMobile"},
    ], [camera, body], active=False, tag="Player", layer=FP_LAYER, position=[0, 1, -40])

    def control(name, caption, anchor, size, pos, virtual, color=(0.2, 0.22, 0.15, 0.8), font=22):
        return ui(name, anchor, size, pos, pivot=anchor, components=[
            {"type": "VirtualButton", "buttonName": virtual, "color": list(color),
             "pressedColor": [0.3, 0.33, 0.2, 0.95]}], children=[label("Label", caption, (0.5, 0.5), size, font=font)])

    controls = obj("FirstPersonControls", "fpControls", children=[
        ui("MoveStick", (0, 0), (200, 200), (60, 130), pivot=(0, 0), components=[
            {"type": "VirtualJoystick", "horizontalAxis": "Horizontal", "verticalAxis": "Vertical"}]),
        ui("LookStick", (1, 0), (170, 170), (-330, 170), pivot=(1, 0), components=[
            {"type": "VirtualJoystick", "horizontalAxis": "h2", "verticalAxis": "v2"}]),
        control("FireButton", "FIRE", (1, 0), (150, 150), (-40, 40), "Attack", color=(0.62, 0.10, 0.08, 0.85),
                font=36),
        control("ZoomButton", "AIM", (1, 0), (100, 90), (-210, 40), "Zoom"),
        control("ReloadButton", "RELOAD", (1, 0), (110, 70), (-40, 210), "Reload"),
        control("JumpButton", "JUMP", (1, 0), (100, 70), (-170, 350), "Jump"),
        control("RunButton", "RUN", (0, 0), (100, 70), (280, 40), "Run"),
        control("CrouchButton", "CROUCH", (0, 0), (100, 70), (280, 130), "Crouch", font=18),
        control("PistolButton", "PISTOL", (0, 0), (120, 60), (24, 360), "Gun2", font=20),
        control("RifleButton", "RIFLE", (0, 0), (120, 60), (150, 360), "Gun4", font=20),
    ], active=False)

    def sentry(sid, x, z):
        return {"prefab": "EnemySoldier", "id": sid, "name": sid.capitalize(),
                "transform": {"position": [x, 0, z], "rotation": [0, 180, 0]},
                "overrides": {"": {"SplineMover": {"moveOnStart": False}}}}

    for o in data["objects"]:
        if o["name"] == "MainCanvas":
            o["children"].append(controls)
        if o["name"] == "Missions":
            for m in o["children"]:
                if m["name"] == "Mission4":
                    m["components"] = [{"type": "PlayerRigSwitch", "rig": "@fpPlayer", "controls": "@fpControls"}]
                    # Until the mission has soldiers of its own, two sentries
                    # down the road face the player.
                    for group in m["children"]:
                        if group.get("id") == "level4Enemies" and not group.get("children"):
                            group["children"] = [sentry("m4sentry1", 0, -25), sentry("m4sentry2", -5, -22)]
    data["objects"].append(rig)
    # The missions last: a script's "@id" finds the first object of that id,
    # and the sentries' parts carry the ids of their prefab ("healthBar", as
    # the HUD's health bar).
    missions = [o for o in data["objects"] if o["name"] == "Missions"]
    data["objects"] = [o for o in data["objects"] if o["name"] != "Missions"] + missions

    def round_prefab(name, damage, rng):
        return {"object": obj(name, "round", [
            {"type": "MeshRenderer", "mesh": "Quad", "materials": [{"name": "BulletMark", "color": [0.05, 0.05, 0.04, 1]}]},
            {"type": "AudioSource", "playOnAwake": False, "volume": 0.6},
            {"type": "HitscanBullet", "Damage": damage, "Range": rng, "Force": 60, "NoDecalOnTheseLayers": [FP_LAYER]},
        ], scale=[0.05, 0.05, 0.05])}

    return {"PistolRound": round_prefab("PistolRound", 34, 120), "RifleRound": round_prefab("RifleRound", 100, 400),
            "AssaultRound": round_prefab("AssaultRound", 20, 200)}


def scene():
    objects = controller() + [
        {"prefab": "BackgroundSound", "id": "music", "name": "Music"},
        sounds(),
    ] + world() + [
        player(),
        slow_motion_camera(),
        obj("CutsceneCamera", "followCam", [{"type": "Camera", "fieldOfView": 55, "depth": 1,
                                              "backgroundColor": [0.55, 0.62, 0.68, 1]}] + fly_by(),
            active=False, position=[0, 25, -60], rotation=[25, 0, 0]),
        hud(), minimap(), briefing(), opening_skip(), overlays(), panels(),
        {"prefab": "SettingsPanel", "id": "settingsPanel", "name": "SettingsPanel"},
        # Last: a script's "@id" finds the first object of that id, and the
        # soldiers' own parts carry ids of their prefabs (their health bars
        # are "healthBar", like the HUD's).
        mission_roots(),
    ]
    return {"name": "GamePlay", "settings": {"navigation": {"agentRadius": 0.4, "agentHeight": 1.8, "cellSize": 0.4}},
            "objects": objects}


def write(relative, data):
    path = os.path.join(ROOT, relative)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


def main():
    data = scene()
    rounds = add_first_person_player(data)
    write(os.path.join("scenes", "GamePlay.scene.json"), data)
    missions.write_lands()
    write(os.path.join("prefabs", "Shell.prefab.json"), shell_prefab())
    for name, prefab in rounds.items():
        write(os.path.join("prefabs", name + ".prefab.json"), prefab)


if __name__ == "__main__":
    main()

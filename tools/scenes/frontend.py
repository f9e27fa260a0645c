#!/usr/bin/env python3
"""Writes the menu scenes and the analytics object's template:

  scenes/MainMenu.scene.json          title over a ruined town at dusk, the
                                      menu, the privacy panel of a first run,
                                      the exit prompt and the loading screen;
                                      the ads adapter lives here
  scenes/LevelSelection.scene.json    the eight missions with their locks,
                                      the play button and the loading screen
  scenes/VehicleSelection.scene.json  the two cars on a turntable with names
  prefabs/AnalyticsObject.prefab.json made once the player accepts privacy

Laid out for a landscape phone screen (1280 x 720 reference). Edit this file
and run it again (python3 tools/scenes/frontend.py).
"""
import json
import os

from gameplay import full, image, label, obj, sound, ui

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

WHITE = [1, 1, 1, 1]
DARK = [0.05, 0.06, 0.05, 0.86]
KHAKI = [0.36, 0.40, 0.24, 0.96]
KHAKI_PRESSED = [0.27, 0.30, 0.17, 1]
MUTED = [0.20, 0.22, 0.16, 0.92]
RED = [0.58, 0.12, 0.08, 0.96]
GOLD = [0.95, 0.82, 0.35, 1]
PALE = [0.85, 0.84, 0.74, 1]

MISSIONS = ["Enemy Shore", "The Gate", "Tank Yard", "Medic Road", "Undermined", "Prison Camp", "Fortified Gate",
            "City Quarter"]


def button(name, caption, anchor, size, pos, calls, color=KHAKI, font=30, oid=None, active=True, pivot=None,
           caption_color=WHITE, children=()):
    """A button whose click runs `calls`: (object id, component, op[, argument]) in order."""
    bindings = []
    for c in calls:
        b = {"object": "@" + c[0], "component": c[1], "op": c[2]}
        if len(c) > 3:
            b["argument"] = c[3]
        bindings.append(b)
    return ui(name, anchor, size, pos, pivot=pivot, oid=oid, active=active,
              components=[image(color), {"type": "Button", "onClick": bindings, "pressedColor": KHAKI_PRESSED}],
              children=[label("Label", caption, (0.5, 0.5), size, font=font, color=caption_color)] + list(children))


def canvas(name, order, children, oid=None, active=True):
    """Menus scale mostly with the screen's height, so a wide phone keeps
    their rows apart and a 4:3 tablet still fits the mission grid."""
    return obj(name, oid, [{"type": "Canvas", "sortingOrder": order, "matchWidthOrHeight": 0.8}], children,
               active=active)


def card(name, size, children, color=DARK):
    return ui(name, (0.5, 0.5), size, components=[image(color)], children=children)


def loading_screen(tip):
    """Covers the screen while the gameplay scene loads; the bar is the
    controller's loadslider."""
    bar = ui("LoadingBar", (0.5, 0), (760, 26), (0, 150), oid="loadslider", components=[
        {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "interactable": False, "showHandle": False,
         "fillColor": [0.85, 0.70, 0.28, 1], "backgroundColor": [0.12, 0.12, 0.10, 0.95]}])
    return canvas("LoadingCanvas", 20, [full("LoadingScreen", [0.06, 0.07, 0.05, 1], children=[
        label("Title", "FRONTLINE", (0.5, 0.5), (900, 110), (0, 120), font=92, color=GOLD),
        label("Heading", "MOVING UP TO THE LINE...", (0.5, 0.5), (900, 50), (0, 20), font=34, color=PALE),
        label("Tip", tip, (0.5, 0), (1000, 40), (0, 200), font=24, color=[0.7, 0.7, 0.6, 1]),
        bar,
        label("Caption", "LOADING", (0.5, 0), (300, 30), (0, 110), font=22, color=[0.7, 0.7, 0.6, 1]),
    ])], oid="loading", active=False)


# ---------------------------------------------------------------- backdrop


def box(name, position, scale, color, rotation=None):
    return obj(name, None, [{"type": "MeshRenderer", "mesh": "Cube",
                             "materials": [{"name": name, "color": color}]}],
               position=position, rotation=rotation or [0, 0, 0], scale=scale)


def ruined_town():
    """Broken houses and a church tower against a dusk sky, seen from a
    low hill: the menu's backdrop."""
    wall = [0.30, 0.26, 0.22, 1]
    dark_wall = [0.20, 0.18, 0.16, 1]
    roof = [0.28, 0.14, 0.10, 1]
    pieces = [
        obj("Ground", None, [{"type": "MeshRenderer", "mesh": "Plane",
                              "materials": [{"name": "Mud", "color": [0.22, 0.21, 0.14, 1]}]}],
            position=[0, 0, 40], scale=[20, 1, 12]),
        box("ChurchTower", [9, 7, 62], [5, 14, 5], dark_wall),
        box("TowerTop", [9, 15.5, 62], [3.2, 3, 3.2], wall, rotation=[0, 45, 8]),
        box("HouseA", [-14, 3, 50], [9, 6, 7], wall),
        box("HouseARoof", [-14, 6.6, 50], [9.4, 1.2, 7.4], roof, rotation=[0, 0, 14]),
        box("HouseB", [-3, 2.2, 56], [7, 4.4, 6], dark_wall),
        box("HouseBBroken", [-1, 4.8, 56], [3, 2, 6], dark_wall, rotation=[0, 0, -28]),
        box("HouseC", [20, 3.5, 48], [8, 7, 8], wall),
        box("HouseCRoof", [20, 7.5, 48], [8.4, 1.2, 8.4], roof, rotation=[0, 0, -10]),
        box("HouseD", [30, 2, 60], [10, 4, 6], dark_wall),
        box("Rubble1", [4, 0.5, 36], [4, 1, 2.5], [0.25, 0.23, 0.19, 1], rotation=[0, 30, 6]),
        box("Rubble2", [-8, 0.4, 32], [3, 0.8, 2], [0.27, 0.24, 0.2, 1], rotation=[0, -20, -8]),
        box("Sandbags", [0, 0.6, 24], [10, 1.2, 1.4], [0.42, 0.38, 0.26, 1]),
        box("SandbagsTop", [0, 1.5, 24], [8, 0.8, 1.2], [0.46, 0.41, 0.28, 1]),
        box("PostA", [-12, 2, 28], [0.3, 4, 0.3], [0.18, 0.14, 0.1, 1], rotation=[0, 0, 8]),
        box("PostB", [14, 1.8, 30], [0.3, 3.6, 0.3], [0.18, 0.14, 0.1, 1], rotation=[0, 0, -6]),
    ]
    sun = obj("DuskLight", None, [{"type": "Light", "lightType": "Directional", "intensity": 1.1,
                                   "color": [1.0, 0.72, 0.45, 1]}], rotation=[28, 35, 0])
    camera = obj("MenuCamera", None, [{"type": "Camera", "fieldOfView": 50, "farClipPlane": 400,
                                       "clearFlags": "SolidColor", "backgroundColor": [0.62, 0.40, 0.26, 1]},
                                      {"type": "AudioListener"}],
                 position=[6, 5, 4], rotation=[4, -8, 0])
    return obj("Backdrop", None, children=[camera, sun] + pieces)


# ---------------------------------------------------------------- main menu


def cross_promo():
    """The promoted-games fetcher with its more-games panel: four icon
    slots and a close button. The whole object outlives the menu, so the
    panel's slots keep their icons for the run; MORE GAMES opens it."""
    slots = []
    for i in range(4):
        slots.append(ui("Icon%d" % i, (0.5, 0.5), (150, 150), (-255 + 170 * i, 10), oid="promoIcon%d" % i, components=[
            image(WHITE) | {"preserveAspect": True}, {"type": "Button", "pressedColor": KHAKI_PRESSED},
            {"type": "QuelIconAds", "indexOfAd": i}]))
    panel = full("AdsPanel", [0, 0, 0, 0.62], oid="adsPanel", active=False, children=[card("Card", (760, 380), [
        label("Title", "MORE GAMES", (0.5, 1), (700, 70), (0, -50), font=44, color=GOLD),
    ] + slots + [
        button("Close", "CLOSE", (0.5, 0), (210, 60), (0, 50), [("crossPromo", "ServerIconAD", "CancelMoreGames")],
               color=MUTED, font=26),
    ])])
    return obj("CrossPromo", "crossPromo", [
        # The back key belongs to the menu's exit prompt and the game's pause;
        # in level and vehicle selection it goes back to the menu.
        {"type": "ServerIconAD", "scenesWithOwnBackKey": ["MainMenu", "GamePlay"], "AdsPanel": "@adsPanel",
         "iconsPlacements": ["@%s" % ("promoIcon%d" % i) for i in range(4)]},
        {"type": "Canvas", "sortingOrder": 20, "matchWidthOrHeight": 0.8}], [panel])


def main_menu():
    # Continue comes first: while it is hidden (no campaign under way) the
    # column simply starts lower.
    menu_buttons = [
        ("ContinueButton", "CONTINUE", [("menu", "MainMenu", "LoadingScreen")], "continueBtn"),
        ("NewGameButton", "NEW GAME", [("menu", "MainMenu", "toNewGame"), ("menu", "MainMenu", "LoadingScreen")],
         None),
        ("LevelsButton", "MISSIONS", [("menu", "MainMenu", "toLevelSelection")], None),
        ("SettingsButton", "SETTINGS", [("settingsPanel", "SettingsScreen", "open")], None),
        # Desktops only (the menu hides it elsewhere): through the quit prompt.
        ("QuitButton", "QUIT", [("menu", "MainMenu", "toggleExitScreen", True)], "quitBtn"),
    ]
    column = []
    for i, (name, caption, calls, oid) in enumerate(menu_buttons):
        column.append(button(name, caption, (0, 0.5), (360, 66), (90, 150 - 80 * i), calls, pivot=(0, 0.5), oid=oid,
                             font=32))
    store = [
        button("RateButton", "RATE US", (0, 0), (170, 58), (90, 56), [("menu", "MainMenu", "RateUs")], color=MUTED,
               pivot=(0, 0), font=24),
        button("MoreGamesButton", "MORE GAMES", (0, 0), (170, 58), (280, 56), [("menu", "MainMenu", "MoreApps")],
               color=MUTED, pivot=(0, 0), font=24),
    ]
    promo = ui("PromotedGame", (1, 0), (330, 120), (-40, 40), pivot=(1, 0), components=[
        image([0.08, 0.09, 0.07, 0.9]), {"type": "Button", "onClick": [
            {"object": "@menu", "component": "MainMenu", "op": "Marketing"}], "pressedColor": KHAKI_PRESSED}],
        children=[
            ui("Picture", (0, 0.5), (160, 90), (12, 0), pivot=(0, 0.5),
               components=[image(WHITE, "ads/commando-full.png") | {"preserveAspect": True}]),
            label("Try", "ALSO FROM US", (1, 1), (160, 30), (-10, -14), font=18, color=GOLD, align="MiddleRight"),
            label("Name", "Frontline Commando", (1, 0.5), (170, 60), (-10, -8), font=22, align="MiddleRight"),
        ])
    title = [
        ui("TitleShade", (0, 0), (580, 0), (0, 0), pivot=(0, 0), anchor_max=(0, 1),
           components=[image([0.03, 0.03, 0.02, 0.62])]),
        ui("TitleShadeEdge", (0, 0), (60, 0), (580, 0), pivot=(0, 0), anchor_max=(0, 1),
           components=[image([0.03, 0.03, 0.02, 0.38])]),
        ui("TitleShadeFade", (0, 0), (60, 0), (640, 0), pivot=(0, 0), anchor_max=(0, 1),
           components=[image([0.03, 0.03, 0.02, 0.16])]),
        label("Title", "FRONTLINE", (0, 1), (600, 110), (80, -60), font=96, color=GOLD, align="MiddleLeft"),
        label("Subtitle", "SNIPER  \u2022  WESTERN FRONT 1944", (0, 1), (600, 40), (86, -150), font=26, color=PALE,
              align="MiddleLeft"),
    ]
    main = canvas("MenuCanvas", 0, title + column + store + [promo])

    privacy = full("PrivacyPanel", [0, 0, 0, 0.62], oid="privacyPanel", children=[card("Card", (760, 460), [
        label("Title", "YOUR PRIVACY", (0.5, 1), (700, 70), (0, -56), font=46, color=GOLD),
        label("Body", "We show ads and collect anonymous play statistics to keep Frontline free. "
                      "Accept to allow personalised ads and statistics; decline and you will only see "
                      "non-personalised ads.", (0.5, 1), (680, 110), (0, -150), font=24, color=PALE,
              align="UpperCenter"),
        button("ReadPolicy", "Read the privacy policy", (0.5, 0), (360, 40), (0, 148),
               [("privacy", "PrivacyPolicy", "visitWebsite")], color=[0, 0, 0, 0], font=22,
               caption_color=[0.65, 0.8, 1, 1]),
        button("Accept", "ACCEPT", (0.5, 0), (230, 68), (-130, 60), [("privacy", "PrivacyPolicy", "acceptPolicy")],
               font=30),
        button("Decline", "DECLINE", (0.5, 0), (230, 68), (130, 60), [("privacy", "PrivacyPolicy", "declinePolicy")],
               color=MUTED, font=30),
    ])])
    exit_prompt = full("ExitPanel", [0, 0, 0, 0.62], oid="exitPanel", active=False, children=[
        card("Card", (640, 320), [
            label("Title", "LEAVE THE FRONT?", (0.5, 1), (600, 70), (0, -60), font=44, color=GOLD),
            label("Line", "Your progress is kept for next time.", (0.5, 1), (600, 40), (0, -130), font=26,
                  color=PALE),
            button("Yes", "QUIT", (0.5, 0), (210, 66), (-120, 60), [("menu", "MainMenu", "YesExit")], color=RED),
            button("No", "STAY", (0.5, 0), (210, 66), (120, 60), [("menu", "MainMenu", "NoResumePlay")]),
        ])])
    panels = canvas("PanelCanvas", 10, [privacy, exit_prompt])

    controller = obj("MainMenu", "menu", [{
        "type": "MainMenu", "btnSound": "@btnSound", "exitPanel": "@exitPanel", "loading": "@loading",
        "loadslider": "@loadslider", "continueBtn": "@continueBtn", "quitBtn": "@quitBtn"}])
    policy = obj("PrivacyPolicy", "privacy", [{"type": "PrivacyPolicy", "privacyPanel": "@privacyPanel",
                                               "analyticsObject": "prefab:AnalyticsObject"}])
    # The ads adapter: it survives scene loads, and the copy found on each
    # later visit to the menu removes itself.
    ads = obj("AdsManager", "ads", [{"type": "MobAdsNetwork"}])
    objects = [controller, policy, ads, cross_promo(), sound("ButtonClick", "btnSound", "click"), ruined_town(), main,
               panels,
               loading_screen("Tip: hold your breath for a steady scope before you fire."),
               {"prefab": "SettingsPanel", "id": "settingsPanel", "name": "SettingsPanel"}]
    # The background music: it plays on into the missions, and the copy
    # found on each later visit to the menu removes itself.
    objects.append({"prefab": "BackgroundSound", "id": "bgSound", "name": "BackgroundSound"})
    return {"name": "MainMenu", "objects": objects}


# ---------------------------------------------------------------- level selection


def padlock():
    """A padlock drawn with three blocks: shackle sides, its top and the body."""
    metal = [0.78, 0.74, 0.62, 1]
    return [
        ui("ShackleLeft", (0.5, 0.5), (8, 28), (-14, 30), components=[image(metal)]),
        ui("ShackleRight", (0.5, 0.5), (8, 28), (14, 30), components=[image(metal)]),
        ui("ShackleTop", (0.5, 0.5), (36, 8), (0, 44), components=[image(metal)]),
        ui("Body", (0.5, 0.5), (52, 40), (0, 2), components=[image(metal)], children=[
            ui("Keyhole", (0.5, 0.5), (8, 16), (0, 0), components=[image([0.15, 0.14, 0.1, 1])])]),
        label("Locked", "LOCKED", (0.5, 0.5), (200, 30), (0, -48), font=22, color=metal),
    ]


def level_selection():
    tiles = []
    width, height, gap = 230, 190, 24
    for i in range(8):
        n = i + 1
        col, row = i % 4, i // 4
        x = (col - 1.5) * (width + gap)
        y = 95 - row * (height + gap)
        lock = full("Lock", [0.07, 0.07, 0.05, 1], oid="lock%d" % n, children=padlock())
        lock["components"][1]["raycastTarget"] = False
        tiles.append(ui("Mission%d" % n, (0.5, 0.5), (width, height), (x, y), components=[
            image(KHAKI), {"type": "Button", "pressedColor": KHAKI_PRESSED, "onClick": [
                {"object": "@levels", "component": "LevelSelection", "op": "selectLevel", "argument": n}]}],
            children=[
                label("Number", str(n), (0.5, 0.5), (width, 90), (0, 30), font=72, color=GOLD),
                label("Name", MISSIONS[i].upper(), (0.5, 0), (width, 40), (0, 44), font=24),
                label("Stars", "", (0.5, 0), (width, 34), (0, 8), oid="stars%d" % n, font=28, color=GOLD),
                lock,
            ]))
    header = [
        ui("HeaderBar", (0, 1), (0, 110), (0, 0), pivot=(0.5, 1), anchor_max=(1, 1),
           components=[image([0.03, 0.03, 0.02, 0.7])]),
        label("Title", "SELECT MISSION", (0.5, 1), (800, 80), (0, -16), font=54, color=GOLD),
        label("Hint", "Pick an unlocked mission, then PLAY.", (0.5, 1), (800, 30), (0, -80), font=22, color=PALE),
    ]
    footer = [
        button("BackButton", "MENU", (0, 0), (200, 70), (40, 36), [("levels", "LevelSelection", "toMainMenu")],
               color=MUTED, pivot=(0, 0)),
        button("VehicleButton", "VEHICLE", (0.5, 0), (220, 70), (0, 36),
               [("levels", "LevelSelection", "toVehicleSelection")], color=MUTED, pivot=(0.5, 0)),
        button("PlayButton", "PLAY", (1, 0), (240, 80), (-40, 32), [("levels", "LevelSelection", "LoadScreen")],
               color=RED, pivot=(1, 0), font=38, oid="selectionBtn", active=False, children=[
                   label("Picked", "", (0.5, 1), (240, 30), (0, 34), oid="pickedLabel", font=22, color=GOLD)]),
    ]
    background = full("Background", [0.16, 0.17, 0.12, 1], children=[
        ui("MapBand%d" % i, (0, 0), (0, 36), (0, 110 + 120 * i), pivot=(0, 0.5), anchor_max=(1, 0),
           components=[image([0.19, 0.20, 0.14, 1])]) for i in range(5)])
    screen = canvas("LevelCanvas", 0, [background] + header + tiles + footer)
    controller = obj("LevelSelection", "levels", [{
        "type": "LevelSelection", "btnSound": "@btnSound", "loading": "@loading",
        "locks": ["@lock%d" % n for n in range(1, 9)], "stars": ["@stars%d" % n for n in range(1, 9)],
        "selectionBtn": "@selectionBtn", "loadslider": "@loadslider",
        "pickedLabel": "@pickedLabel"}])
    camera = obj("MenuCamera", None, [{"type": "Camera", "clearFlags": "SolidColor",
                                       "backgroundColor": [0.1, 0.1, 0.08, 1]}, {"type": "AudioListener"}])
    objects = [controller, camera, sound("ButtonClick", "btnSound", "click"), screen,
               loading_screen("Tip: head shots drop a soldier with one round.")]
    return {"name": "LevelSelection", "objects": objects}


# ---------------------------------------------------------------- vehicle selection


def wheel(name, position, radius):
    return obj(name, None, [{"type": "MeshRenderer", "mesh": "Cylinder",
                             "materials": [{"name": "Tyre", "color": [0.08, 0.08, 0.08, 1]}]}],
               position=position, rotation=[90, 0, 0], scale=[radius * 2, 0.14, radius * 2])


def car(name, oid, length, width, body_height, cabin, color, wheel_radius, active):
    """A low-poly car: body, cabin, glass and four wheels, nose towards +X."""
    glass = [0.45, 0.55, 0.62, 1]
    half_l, half_w = length / 2, width / 2
    parts = [
        box("Body", [0, wheel_radius + body_height / 2, 0], [length, body_height, width], color),
        box("Cabin", [cabin[0], wheel_radius + body_height + cabin[2] / 2, 0], [cabin[1], cabin[2], width * 0.86],
            color),
        box("Windscreen", [cabin[0] + cabin[1] / 2 + 0.01, wheel_radius + body_height + cabin[2] / 2, 0],
            [0.04, cabin[2] * 0.75, width * 0.78], glass),
        box("SideGlass", [cabin[0], wheel_radius + body_height + cabin[2] / 2, 0],
            [cabin[1] * 0.8, cabin[2] * 0.6, width * 0.88], glass),
        box("Bumper", [half_l + 0.05, wheel_radius + 0.1, 0], [0.12, 0.16, width * 0.9], [0.7, 0.7, 0.68, 1]),
    ]
    for i, (x, z) in enumerate([(half_l * 0.62, half_w), (half_l * 0.62, -half_w), (-half_l * 0.62, half_w),
                                (-half_l * 0.62, -half_w)]):
        parts.append(wheel("Wheel%d" % i, [x, wheel_radius, z], wheel_radius))
    return obj(name, oid, children=parts, active=active, rotation=[0, 35, 0])


def vehicle_selection():
    saloon = car("LuxurySaloon", "largeCar", 4.8, 1.9, 0.7, (-0.3, 2.4, 0.6), [0.38, 0.06, 0.07, 1], 0.38, True)
    coupe = car("HunchBackCoupe", "smallCar", 3.6, 1.7, 0.6, (-0.5, 1.7, 0.7), [0.34, 0.40, 0.22, 1], 0.33, False)
    floor = obj("Turntable", None, [{"type": "MeshRenderer", "mesh": "Cylinder",
                                     "materials": [{"name": "Turntable", "color": [0.3, 0.29, 0.26, 1]}]}],
                position=[0, -0.05, 0], scale=[7.5, 0.05, 7.5])
    ground = obj("Floor", None, [{"type": "MeshRenderer", "mesh": "Plane",
                                  "materials": [{"name": "Garage", "color": [0.16, 0.16, 0.15, 1]}]}],
                 position=[0, -0.1, 0], scale=[6, 1, 6])
    back_wall = box("BackWall", [0, 4, 9], [30, 10, 0.5], [0.24, 0.22, 0.19, 1])
    key = obj("KeyLight", None, [{"type": "Light", "lightType": "Directional", "intensity": 1.1,
                                  "color": [1, 0.95, 0.86, 1]}], rotation=[40, -30, 0])
    camera = obj("ShowroomCamera", None, [{"type": "Camera", "fieldOfView": 40, "clearFlags": "SolidColor",
                                           "backgroundColor": [0.12, 0.12, 0.11, 1]}, {"type": "AudioListener"}],
                 position=[0, 3.2, -8.5], rotation=[18, 0, 0])
    name_plate = ui("NamePlate", (0.5, 0), (520, 80), (0, 124), components=[image(DARK)], children=[
        label("CarName", "Luxury Saloon", (0.5, 0.5), (500, 70), oid="carName", font=44, color=GOLD)])
    ui_objects = [
        label("Title", "CHOOSE YOUR VEHICLE", (0.5, 1), (900, 80), (0, -60), font=54, color=GOLD),
        name_plate,
        button("PrevButton", "<", (0.5, 0), (90, 80), (-330, 124), [("vehicles", "VehicleSelection", "prevCar")],
               font=50),
        button("NextButton", ">", (0.5, 0), (90, 80), (330, 124), [("vehicles", "VehicleSelection", "nextCar")],
               font=50),
        button("MenuButton", "MENU", (0, 0), (200, 70), (40, 36), [("vehicles", "VehicleSelection", "toMainMenu")],
               color=MUTED, pivot=(0, 0)),
        button("SelectButton", "SELECT", (1, 0), (240, 80), (-40, 32),
               [("vehicles", "VehicleSelection", "toLevelSelection")], color=RED, pivot=(1, 0), font=38),
    ]
    controller = obj("VehicleSelection", "vehicles", [{
        "type": "VehicleSelection", "btnSound": "@btnSound", "smallCar": "@smallCar", "largeCar": "@largeCar",
        "carName": "@carName"}])
    objects = [controller, sound("ButtonClick", "btnSound", "click"), camera, key, ground, floor, back_wall,
               saloon, coupe, canvas("VehicleCanvas", 0, ui_objects)]
    return {"name": "VehicleSelection", "objects": objects}


# The rows of the settings screen, in the order of game::settings::choices().
SETTINGS_ROWS = ["LOOK SPEED", "SCOPE LOOK SPEED", "INVERT LOOK", "MUSIC VOLUME", "EFFECTS VOLUME", "SHADOWS",
                 "TOUCH CONTROLS", "DISPLAY"]


def settings_panel():
    """The settings screen, a template the main menu and the gameplay scene
    both hold: a row per setting with its value between "<" and ">", and
    CLOSE. The last row (the window) is for desktops."""
    rows = []
    for i, caption in enumerate(SETTINGS_ROWS):
        y = -120 - 54 * i
        rows.append(ui("Row%d" % i, (0.5, 1), (760, 48), (0, y), oid="displayRow" if caption == "DISPLAY" else None,
                       children=[
            label("Label", caption, (0, 0.5), (360, 44), (30, 0), font=26, color=GOLD, align="MiddleLeft"),
            button("Lower", "<", (1, 0.5), (56, 44), (-306, 0), [("settings", "SettingsScreen", "lower", i)],
                   color=MUTED, font=28),
            label("Value", "", (1, 0.5), (200, 44), (-96, 0), oid="settingValue%d" % i, font=26),
            button("Raise", ">", (1, 0.5), (56, 44), (-30, 0), [("settings", "SettingsScreen", "raise", i)],
                   color=MUTED, font=28),
        ]))
    card_ = card("Card", (820, 640), [
        label("Title", "SETTINGS", (0.5, 1), (700, 70), (0, -56), font=46, color=GOLD),
    ] + rows + [
        button("Close", "CLOSE", (0.5, 0), (220, 60), (0, 40), [("settings", "SettingsScreen", "close")], font=28),
    ], color=[0.05, 0.06, 0.05, 0.97])
    screen = full("Screen", [0, 0, 0, 0.7], oid="settingsScreen", active=False, children=[card_])
    return {"object": obj("SettingsPanel", "settings", [
        {"type": "Canvas", "sortingOrder": 15, "matchWidthOrHeight": 0.8},
        {"type": "SettingsScreen", "panel": "@settingsScreen",
         "values": ["@settingValue%d" % i for i in range(len(SETTINGS_ROWS))], "displayRow": "@displayRow"},
    ], [screen])}


def analytics_object():
    return {"object": obj("AnalyticsObject", None, [{"type": "AnalyticsScript"}])}


def write(relative, document):
    path = os.path.join(ROOT, relative)
    with open(path, "w") as f:
        json.dump(document, f, indent=1)
        f.write("\n")
    print("wrote", relative)


def main():
    write("scenes/MainMenu.scene.json", main_menu())
    write("scenes/LevelSelection.scene.json", level_selection())
    write("scenes/VehicleSelection.scene.json", vehicle_selection())
    write("prefabs/AnalyticsObject.prefab.json", analytics_object())
    write("prefabs/SettingsPanel.prefab.json", settings_panel())


if __name__ == "__main__":
    main()

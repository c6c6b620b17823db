#!/usr/bin/env python3
"""Writes the decoration scene (scenes/decor.json) and the hand's clips, which
follow its layout: the kitchen with the finished house on the table.

    tools/scenegen/decor_scene.py          write the files
    tools/scenegen/decor_scene.py --check  fail if a written file is out of date
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import house_scene as built  # noqa: E402
import shared_pieces as shared  # noqa: E402
sprite_object, box, animator = shared.sprite_object, shared.box, shared.animator

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SHADOW_TINT = "#3B2A1A59"     # a target: the object's own outline in a translucent dark tint
DECOR_TINT = [1, 1, 1, 0.45]  # a decoration's place: its picture, faint until it is stuck on

# ---- the kitchen: the fridge and four cupboards, as in the kitchen stage ----

CUPBOARDS = [  # door number, hinge (left edge), sprite
    (2, [-6.3, 3.55], "cupboard_door_pink"),
    (3, [-4.0, 3.55], "cupboard_door_blue"),
    (4, [-6.3, 0.9], "cupboard_door_blue"),
    (5, [-4.0, 0.9], "cupboard_door_pink"),
]
FRIDGE_AT = [3.4, 1.8, -5]
FRIDGE_INSIDE_AT = [2.9, 1.8]
UPPER_SHELF, LOWER_SHELF, FRIDGE_SHELF = 3.0, 0.35, 1.57

# ---- the house and the places on it --------------------------------------

HOUSE_AT = [-0.1, -1.77]  # the house stage's house: its board lies on the table at y -4.8
DOOR_AT = [0.71, -2.92]  # the icing round the house's door
# The tube ends with its nozzle on the door's right shoulder, clear of the place above the door.
TUBE_AT, TUBE_PLACE, TUBE_PLACE_ROTATION = [-6.5, -2.7], [1.5, -1.76], -30

WINDOW_STARTS = [[-5.05, -2.6], [-4.15, -2.6]]
WINDOW_PLACES = [[-1.0, -2.26], [0.62, -1.6]]  # glazing the cookie window; a fanlight over the door
WINDOW_PLACE_SCALES = [1.05, 0.65]

CONE_BOX_AT = [5.55, -4.35]
CONE_STARTS = [[4.8 + 0.5 * i, -3.9] for i in range(4)]
CONE_PLACES = [[2.9, -3.85], [3.7, -4.1], [-3.1, -3.85], [-3.9, -4.1]]

DECOR = [  # sprite, start on the table, place on the house, scale there
    ("decor/lollipop", [2.9, -2.45], [-0.15, -2.95], 0.55),
    ("decor/candy_cane", [3.9, -2.45], [-1.0, -3.2], 0.45),
    ("decor/star_cookie", [4.9, -2.45], [-0.1, 1.05], 0.55),
    ("decor/gumdrop", [5.9, -2.45], [0.8, 0.88], 0.4),
]
DECOR_NAMES = ["Lollipop", "CandyCane", "StarCookie", "Gumdrop"]

# ---- the five things to fetch and their places on the table ---------------

ITEMS = [  # sprite, size at scale 1, where it waits (door), its place on the table
    ("decor/icing_bowl", (1.3, 1.0), 1, [-6.7, -2.45]),
    ("decor/sprinkles_jar", (1.0, 1.3), 2, [-5.75, -2.45]),
    ("decor/candy_jar", (1.1, 1.3), 3, [-4.8, -2.45]),
    ("decor/chocolate_bar", (1.2, 1.0), 4, [-6.3, -3.95]),
    ("decor/cherry_jar", (1.0, 1.3), 5, [-5.35, -3.95]),
]
ITEM_SCALE = 0.8
PLACED_SCALE = 0.85  # on the table, where five stand side by side


def waiting_place(door, h):
    if door == 1:
        return [FRIDGE_INSIDE_AT[0], round(FRIDGE_SHELF + h * ITEM_SCALE / 2 + 0.05, 3)]
    hinge = dict((d, at) for d, at, _ in CUPBOARDS)[door]
    shelf = UPPER_SHELF if hinge[1] > 2 else LOWER_SHELF
    return [round(hinge[0] + 1.1, 3), round(shelf + h * ITEM_SCALE / 2, 3)]


def use(template, rows):
    return {"template": template, "for": [1, len(rows)], "each": rows}








def finger_box(w, h, scale, least=1.6):
    """A collider in local units that is at least `least` world units on each side."""
    return box(round(max(w * scale, least) / scale, 2), round(max(h * scale, least) / scale, 2))


def templates():
    t = dict(shared.TEMPLATES)
    t["item"] = {"name": "Obj{n}", "position": "{at}", "scale": ITEM_SCALE,
                 "components": [{"type": "SpriteRenderer", "sprite": "{sprite}", "sortingOrder": 2},
                                {"type": "BoxCollider2D", "size": "{box}", "enabled": False}]}
    t["itemPlace"] = {"name": "ShadowObj{n}", "position": "{place}", "scale": PLACED_SCALE,
                      "components": [{"type": "SpriteRenderer", "sprite": "{sprite}", "color": SHADOW_TINT,
                                      "sortingOrder": 2, "enabled": False}]}
    t["onTable"] = {"name": "OnTable{n}", "position": "{place}", "scale": PLACED_SCALE, "active": False,
                    "components": [{"type": "SpriteRenderer", "sprite": "{sprite}", "sortingOrder": 2}]}
    t["window"] = {"name": "Window{n}", "position": "{at}", "scale": 0.8,
                   "components": [{"type": "SpriteRenderer", "sprite": "decor/window", "sortingOrder": 6},
                                  {"type": "BoxCollider2D", "size": [2.0, 2.0], "enabled": False}]}
    t["windowPlace"] = {"name": "WindowShadow{n}", "position": "{place}", "scale": "{scale}",
                        "components": [{"type": "SpriteRenderer", "sprite": "decor/window",
                                        "color": SHADOW_TINT, "sortingOrder": 10, "enabled": False}]}
    # No collider until a cone's turn: the one fitted to its canvas is 1.56 units at this scale.
    t["cone"] = {"name": "cone{n}", "position": "{at}", "scale": 0.6,
                 "components": [{"type": "SpriteRenderer", "sprite": "decor/cone", "sortingOrder": 7}]}
    t["conePlace"] = {"name": "ConeShadow{n}", "position": "{place}",
                      "components": [{"type": "SpriteRenderer", "sprite": "decor/cone",
                                      "color": SHADOW_TINT, "sortingOrder": 10, "enabled": False}]}
    # No collider until its turn either: the fitted one is 1.52 units at this scale.
    t["decoration"] = {"name": "{name}", "tag": "Decorations", "position": "{at}", "scale": 0.95,
                       "components": [{"type": "SpriteRenderer", "sprite": "{sprite}", "sortingOrder": 8}]}
    t["decorPlace"] = {"name": "DecorShadow{n}", "position": "{place}", "scale": "{scale}",
                       "components": [{"type": "SpriteRenderer", "sprite": "{sprite}", "color": DECOR_TINT,
                                       "sortingOrder": 10, "enabled": False},
                                      {"type": "BoxCollider2D", "size": [1.2, 1.2], "isTrigger": True,
                                       "enabled": False},
                                      {"type": "Rigidbody2D", "isKinematic": True},
                                      {"type": "S4_DecorCollider"}]}
    return t


def room():
    return [
        shared.camera(),
        sprite_object("Room", "decor/room", [0, 0], -100),
        sprite_object("Fridge Inside", "fridge_inside", FRIDGE_INSIDE_AT, -50),
        {"name": "Doors", "children": [
            shared.fridge(FRIDGE_AT, [-0.45, 0], False),
            {"template": "cupboard", "for": [2, 5],
             "each": [{"at": [at[0], at[1], -5], "door": sprite, "tappable": False}
                      for _, at, sprite in CUPBOARDS]},
        ]},
        sprite_object("Table", "kitchen/kitchen_table", shared.TABLE_AT, -10),
    ]


def finished_house():
    """The house as the house stage leaves it (turned round, both roof sides iced
    and set with sweets, on its creamed board), moved here as one group."""
    def rel(p):
        return [round(p[0] - built.HOUSE_AT[0], 3), round(p[1] - built.HOUSE_AT[1], 3)]

    def flip(p):
        return [-p[0], p[1]]

    pieces = [sprite_object(f"HousePiece{n}", spr, built.local_to_house(at), order, scale=built.PIECE_SCALE)
              for n, spr, at, order, _, _ in built.PIECES]
    dots = [rel(p) for p in built.dot_positions()]
    children = [
        sprite_object("Board", "house/board", rel(built.BOARD_AT), 1),
        sprite_object("creamLayer", "house/cream_layer", rel(built.CREAM_AT), 2),
        {"name": "House Pieces", "scale": [-built.HOUSE_SCALE, built.HOUSE_SCALE], "children": pieces},
        {"name": "Roof Icing", "children": [
            sprite_object(f"Dot{i + 1}", "house/icing_dot", at, 8) for i, at in enumerate(dots + [flip(d) for d in dots])]},
        {"name": "Roof Sweets", "children": [
            sprite_object("Sweet3", built.CANDY_SPRITES[3], rel(built.CANDY_AT[3]), 9),
            sprite_object("Sweet1", built.CANDY_SPRITES[1], flip(rel(built.CANDY_AT[1])), 9),
            sprite_object("Sweet2", built.CANDY_SPRITES[2], flip(rel(built.CANDY_AT[2])), 9)]},
    ]
    return {"name": "House", "position": HOUSE_AT, "children": children}


def house():
    return [
        finished_house(),
        sprite_object("Door", "decor/door_icing", DOOR_AT, 10, color=[1, 1, 1, 0],
                      extra=[animator("decor/door_icing")]),
    ]


def table():
    tube = sprite_object("IcerTube", "decor/icer_tube", TUBE_AT, 5,
                         extra=[box(1.6, 2.3, enabled=False), {"type": "S4_DecorDrag", "enabled": False},
                                animator("decor/icer_tube")])
    items = [{"at": waiting_place(door, h), "sprite": sprite, "place": place,
              "box": finger_box(w, h, ITEM_SCALE)["size"]}
             for sprite, (w, h), door, place in ITEMS]
    return [
        tube,
        sprite_object("ShadowIcerTube", "decor/icer_tube", TUBE_PLACE, 5, rotation=TUBE_PLACE_ROTATION,
                      color=SHADOW_TINT, enabled=False),
        {"name": "Windows", "children": [use("window", [{"at": at} for at in WINDOW_STARTS])]},
        use("windowPlace", [{"place": p, "scale": sc} for p, sc in zip(WINDOW_PLACES, WINDOW_PLACE_SCALES)]),
        sprite_object("ConeBox", "decor/cone_box", CONE_BOX_AT, 6),
        {"name": "Cones", "children": [use("cone", [{"at": at} for at in CONE_STARTS])]},
        use("conePlace", [{"place": p} for p in CONE_PLACES]),
        {"name": "Decorations", "children": [use("decoration", [
            {"name": name, "sprite": sprite, "at": at} for name, (sprite, at, _, _) in zip(DECOR_NAMES, DECOR)])]},
        use("decorPlace", [{"sprite": sprite, "place": place, "scale": scale}
                           for sprite, _, place, scale in DECOR]),
        {"name": "Fetch", "children": [use("item", items), use("itemPlace", items)]},
        {"name": "On The Table", "children": [use("onTable", items)]},
    ]


def checklist():
    pictures, ticks = [], []
    for i, (sprite, (w, h), _, _) in enumerate(ITEMS):
        x, y = (-48 if i % 2 == 0 else 48), 150 - 100 * (i // 2)
        if i == 4:
            x = 0
        longest = max(w, h)
        pictures.append({"at": [x, y], "sprite": sprite, "size": [round(76 * w / longest), round(76 * h / longest)]})
        ticks.append({"at": [x + 28, y - 26]})
    return {"name": "Bar1", "position": [630, 70],
            "components": [{"type": "Image", "sprite": "checklist_board", "size": [230, 500],
                            "raycastTarget": False, "anchorX": "right"}],
            "children": [use("cardPicture", pictures), use("tick", ticks)]}


def image(name, sprite, at, size, extra=(), children=(), active=True, color=None, anchor=None):
    """anchor: (x, y) edges of the screen the element keeps its distance to, or None."""
    i = {"type": "Image", "size": size}
    if anchor:
        i["anchorX"], i["anchorY"] = anchor
    if sprite:
        i["sprite"] = sprite
    if color:
        i["color"] = color
    o = {"name": name, "position": at, "components": [i] + list(extra)}
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def rate_pop_up():
    """A star and the two round answers; the answers are tapped through their colliders."""
    stars = [image(f"RateStar{n}", "star", [-150 + 75 * n, 10], [60, 60], extra=[]) for n in range(5)]
    for s in stars:
        s["components"][0]["raycastTarget"] = False
    # No dimming over the whole screen: nothing behind it takes a press before the answer,
    # and a full-screen blend would cost the stage's first frame a quarter of its time.
    # The answers start the stage, so a child presses them: a child's size, and
    # their colliders a little larger than their pictures.
    size, tap = shared.CHILD_BUTTON, shared.CHILD_BUTTON + 20
    return {"name": "RateUsPOP", "children": [
        image("RatePanel", "panel", [0, 40], [760, 500], children=[
            image("RateBigStar", "button_rate", [0, 135], [170, 170]),
            *stars]),
        image("NoBtn", "button_no", [-150, -150], [size, size], extra=[box(tap, tap), {"type": "ButtonEffect1"}]),
        image("yesBtn", "button_yes", [150, -150], [size, size], extra=[box(tap, tap), {"type": "ButtonEffect1"}]),
    ]}


def end_dialog():
    # The buttons keep to the screen's sides, the ribbon to its top.
    def button(name, sprite, at, target, component, operation, argument=None, size=shared.CHILD_BUTTON):
        call = {"target": target, "component": component, "operation": operation}
        if argument is not None:
            call["argument"] = argument
        side = "left" if at[0] < 0 else "right"
        return image(name, sprite, at, [size, size], anchor=(side, "center"),
                     extra=[{"type": "Button", "enabled": False, "onClick": [call]}])
    ribbon = image("EndRibbon", "ribbon", [0, 390], [620, 140], anchor=("center", "top"), children=[
        image(f"EndStar{n}", "star", [-180 + 90 * n, 8], [70, 70]) for n in range(5)])
    return {"name": "Dialog Btns", "scale": 0,
            "components": [animator("decor/end_dialog")],
            "children": [
                ribbon,
                button("PlayAgainBtn", "decor/button_replay", [560, 250], "Hand-over", "NextSceneCalling",
                       "CallingFromOtherScene", 2),
                button("HomeBtn", "decor/button_home", [560, 10], "Hand-over", "NextSceneCalling",
                       "CallingFromOtherScene", 0),
                # Keeps a picture of the finished house on the device: no gate.
                button("CameraBtn", "decor/button_camera", [-560, 250], "DecoreSceen", "S4_DecorSceen",
                       "TakePicture"),
                # Behind the parent gate, for a parent: 1.7 world units (11 mm).
                button("RateBtn", "button_rate", [560, -215], "DecoreSceen", "S4_DecorSceen", "RateUS",
                       size=170),
            ]}


def hint_states():
    """The hand shows each step as a drag from the object to its place."""
    d = [(DECOR[i][1], DECOR[i][2]) for i in range(4)]
    paths = {
        1: [TUBE_AT, TUBE_PLACE],
        2: [[-4.6, -2.6], WINDOW_PLACES[0], WINDOW_PLACES[1]],
        3: [[5.3, -3.9], CONE_PLACES[0]],
        4: list(d[0]), 5: list(d[1]), 6: list(d[2]), 7: list(d[3]),
    }
    return paths


HAND_ROTATION = 200  # the glove points down onto what it shows


def hand_clip(points):
    k = lambda t, v: {"time": round(t, 3), "value": v}  # noqa: E731
    tips, t = [(0, points[0]), (0.35, points[0])], 0.35
    for p in points[1:]:
        t += 0.9
        tips.append((t, p))
    t += 0.45
    tips.append((t, points[-1]))
    length = t + 0.3
    size = [k(0, 1), k(0.3, 0.85), k(t, 0.85), k(length, 1)]
    return {"length": round(length, 3), "curves": [
        {"property": "enabled", "component": "SpriteRenderer", "keys": [k(0, True)]},
        {"property": "position",
         "keys": [k(t, shared.hand_at(p, HAND_ROTATION, shared.curve_at(size, t))) for t, p in tips]},
        {"property": "scale", "keys": [k(key["time"], [key["value"]] * 2) for key in size]},
    ]}


def hand_controller():
    # A drop that fails before the first hint asks for the hint of step 0: the rest.
    states = [{"name": "S4 Hand Anim", "clip": "decor/hand_rest", "loop": False},
              {"name": "S4 Hand Anim0", "clip": "decor/hand_rest", "loop": False}]
    states += [{"name": f"S4 Hand Anim{n}", "clip": f"decor/hand_step{n}", "loop": True} for n in range(1, 8)]
    return {"defaultState": "S4 Hand Anim", "states": states}


def stage():
    return {"name": "DecoreSceen", "components": [{
        "type": "S4_DecorSceen", "FrezerDoor": ["fridge_open", "fridge_closed"], "Bar1": "Bar1",
        "MainObj": [None] + [f"OnTable{n}" for n in range(1, 6)],
        "DecorObj": [None] + DECOR_NAMES, "RateUsPOP": "RateUsPOP",
        "storeAddress": "https://apps.example.org/store/apps/details", "packageId": "org.cookiecottage.game"}]}


def decor_sounds():
    sounds = shared.sounds()
    sounds["children"].append({"template": "sound", "with": {"name": "Shutter", "clip": "shutter"}})
    return sounds


def scene():
    world = room() + house() + [stage()] + table() + [
        {"name": "HandIndication", "position": shared.hand_at(TUBE_AT, HAND_ROTATION), "rotation": HAND_ROTATION,
         "components": [{"type": "SpriteRenderer", "sprite": "hand", "sortingOrder": 40, "enabled": False},
                        animator("decor/hand", enabled=True)]},
        shared.idle_hand(HAND_ROTATION, "prompt-take-icing"),
        shared.sparkles([("Show1", 0, 0, 14), ("Show2", -0.1, -1.5, 24), ("endtask", -0.1, 0.5, 60),
                         ("task", -0.1, -3.0, 40)]),
        decor_sounds(), shared.hand_over(), shared.music(),
        {"name": "DecorCanvas", "components": [{"type": "Canvas", "sortingOrder": 5}],
         "children": [checklist(), end_dialog()]},
        # Its answers are hit through their colliders, so its canvas maps a pixel to 0.01 of the world.
        {"name": "PopUpCanvas", "scale": 0.01, "components": [{"type": "Canvas", "sortingOrder": 10}],
         "children": [rate_pop_up()]},
    ]
    return {"name": "Decor", "templates": templates(), "objects": world}


def clips():
    files = {"hand": ("controller", hand_controller()),
             "hand_rest": ("clip", {"length": 0.1, "curves": [
                 {"property": "enabled", "component": "SpriteRenderer",
                  "keys": [{"time": 0, "value": False}]}]})}
    for n, points in hint_states().items():
        files[f"hand_step{n}"] = ("clip", hand_clip(points))
    return files


def outputs():
    files = {"scenes/decor.json": json.dumps(scene(), indent=1, ensure_ascii=False) + "\n"}
    for name, (kind, body) in clips().items():
        files[f"assets/animations/decor/{name}.{kind}.json"] = json.dumps(body, indent=1) + "\n"
    return files


def main():
    return shared.write_or_check(ROOT, outputs(), "tools/scenegen/decor_scene.py")


if __name__ == "__main__":
    sys.exit(main())

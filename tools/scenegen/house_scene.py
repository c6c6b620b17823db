#!/usr/bin/env python3
"""Writes the house scene (scenes/house.json) and the clips that depend on its
layout (assets/animations/house/). The layout lives here once.

    tools/scenegen/house_scene.py          write the files
    tools/scenegen/house_scene.py --check  fail if a written file is out of date
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import shared_pieces as shared  # noqa: E402
use, sprite, animator = shared.use, shared.sprite_object, shared.animator

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SHADOW_TINT = "#3B2A1A59"
PIECE_TINT = "#3B2A1A66"  # a house piece's place before its cookie is on

# ---- the room ---------------------------------------------------------------

CUPBOARDS = [(2, [-1.6, 3.55], "cupboard_door_pink"), (3, [0.65, 3.55], "cupboard_door_blue"),
             (4, [-1.6, 1.3], "cupboard_door_lilac"), (5, [0.65, 1.3], "cupboard_door_pink")]
SHELF = {3.55: 2.57, 1.3: 0.32}      # a cupboard row's shelf, world y
FRIDGE_SCALE = 0.8
FRIDGE_AT = [4.3, 1.7, -5]
FRIDGE_BODY_X = round(FRIDGE_AT[0] - 0.45 * FRIDGE_SCALE, 3)
FRIDGE_SHELVES = [2.88, 1.52]         # top and middle shelf, world y

# ---- the house --------------------------------------------------------------

HOUSE_AT = [-4.44, -0.49]
HOUSE_SCALE = 0.7
TRAY_SCALE = 0.75                     # the tray on the table
TRAY_PIECE_SCALE = 1.0
# A carried tray piece grows by 0.8 (its step's rule): its place on the house
# draws the same sprite at the carried size, so piece and place match.
PIECE_SCALE = round((TRAY_PIECE_SCALE + 0.8) * TRAY_SCALE / HOUSE_SCALE, 4)

# n: sprite, world centre on the house, sorting order, trigger (world offset, world size),
# place on the tray (tray units)
PIECES = [
    (1, "house/piece_wall", [-4.44, -0.6], 5, ([0, -1.6], [1.0, 0.6]), [-1.85, 0]),
    (2, "house/piece_roof_left", [-5.45, 0.85], 7, ([0, 0], [0.6, 0.6]), [0.15, 0.7]),
    (3, "house/piece_roof_right", [-3.43, 0.85], 7, ([0, 0], [0.6, 0.6]), [0.55, -0.75]),
    (4, "house/piece_door", [-5.25, -1.75], 6, ([0, 0], [0.6, 0.6]), [2.3, 0.85]),
    (5, "house/piece_window", [-3.55, -1.0], 6, ([0, 0], [0.6, 0.6]), [2.35, -0.15]),
    (6, "house/piece_chimney", [-5.35, 1.375], 4, ([0, 0], [0.6, 0.6]), [2.3, -0.95]),
]
POINTER_LIFT = {1: 2.0, 2: 1.3, 3: 1.15, 4: 1.2, 5: 0.95, 6: 0.95}  # above each tray piece

# The first roof side (the right slope) from the ridge to the eave, where the icing goes.
RIDGE, EAVE = [-4.3, 2.0], [-2.28, 0.0]
DOTS = 9
TUBE_TIP = 0.96                       # from the tube's centre down to its nozzle
CANDY_AT = {1: [-3.63, 1.05], 2: [-2.97, 0.4], 3: [-2.78, 0.22]}
CANDY_SPRITES = {1: "house/candy_red", 2: "house/candy_yellow", 3: "house/candy_green"}
TUBE_START = [RIDGE[0], round(RIDGE[1] + TUBE_TIP, 3)]
TUBE_END = [EAVE[0], round(EAVE[1] + TUBE_TIP, 3)]


def mirrored(p):
    return [round(2 * HOUSE_AT[0] - p[0], 3), p[1]]


def dot_positions():
    return [[round(RIDGE[0] + (EAVE[0] - RIDGE[0]) * i / (DOTS - 1), 3),
             round(RIDGE[1] + (EAVE[1] - RIDGE[1]) * i / (DOTS - 1) + 0.05, 3)] for i in range(DOTS)]


def local_to_house(p):
    return [round((p[0] - HOUSE_AT[0]) / HOUSE_SCALE, 4), round((p[1] - HOUSE_AT[1]) / HOUSE_SCALE, 4)]


# ---- the table --------------------------------------------------------------

SPOT = {1: [-0.9, -1.85], 2: [0.9, -1.75], 3: [2.9, -1.95], 4: [-0.6, -1.9], 5: [1.6, -1.9]}
BOARD_AT = [-4.44, -2.72]
CREAM_AT = [-4.44, -2.5]
TRAY_START, TRAY_SPOT = [5.5, -3.5], [1.1, -3.55]
DISH_AT = [1.6, -2.25]
CANDY_IN_DISH = {1: [-0.55, 0.3], 2: [0.0, 0.42], 3: [0.55, 0.3]}

# n: sprite, where it waits (world), scale there, scale on the table, rotation on the table, box
FETCH = [
    (1, "house/cream_bowl", [FRIDGE_BODY_X, FRIDGE_SHELVES[1] + 0.44], 0.8, 1.0, 0, [2.0, 2.0]),
    (2, "house/icing_blade", [-1.05, SHELF[3.55] + 0.72], 0.6, 1.0, -60, [2.7, 2.7]),
    (3, "house/board", [-0.5, SHELF[1.3] + 0.16], 0.35, 0.5, 0, [4.6, 4.6]),
    (4, "house/icing_tube", [FRIDGE_BODY_X, FRIDGE_SHELVES[0] + 0.55], 0.55, 1.0, 0, [2.9, 2.9]),
    (5, "house/candy_jar", [1.75, SHELF[1.3] + 0.53], 0.7, 1.0, 0, [2.3, 2.3]),
]


def k(t, v):
    return {"time": round(t, 3), "value": v}






def templates():
    t = dict(shared.TEMPLATES)
    t["fetchItem"] = {"name": "Obj{n}", "position": "{at}", "scale": "{scale}", "components": [
        {"type": "SpriteRenderer", "sprite": "{sprite}", "sortingOrder": 2},
        {"type": "BoxCollider2D", "size": "{box}"}, {"type": "S3_DragScript"}]}
    t["laterItem"] = {"name": "Obj{n}", "position": "{at}", "scale": "{scale}", "components": [
        {"type": "SpriteRenderer", "sprite": "{sprite}", "sortingOrder": 2},
        {"type": "BoxCollider2D", "size": "{box}", "enabled": False}]}
    t["spot"] = {"name": "ShadowObj{n}", "position": "{at}", "scale": "{scale}", "rotation": "{rotation}",
                 "components": [{"type": "SpriteRenderer", "sprite": "{sprite}", "color": SHADOW_TINT,
                                 "sortingOrder": 1, "enabled": False}]}
    t["housePiece"] = {"name": "HousePiece{n}", "position": "{at}", "scale": PIECE_SCALE, "components": [
        {"type": "SpriteRenderer", "sprite": "{sprite}", "color": PIECE_TINT, "sortingOrder": "{order}",
         "enabled": False},
        {"type": "BoxCollider2D", "isTrigger": True, "offset": "{offset}", "size": "{size}", "enabled": False},
        {"type": "Rigidbody2D", "isKinematic": True}, {"type": "S3_Collider"}]}
    t["trayPiece"] = {"name": "TrayPiece{n}", "position": "{at}", "scale": TRAY_PIECE_SCALE, "components": [
        {"type": "SpriteRenderer", "sprite": "{sprite}", "sortingOrder": 4}]}
    t["pointer"] = {"name": "pointer{n}", "position": "{at}", "scale": 0.8, "components": [
        {"type": "SpriteRenderer", "sprite": "arrow_down", "sortingOrder": 23, "enabled": False}]}
    t["dot"] = {"name": "Dot{n}", "position": "{at}", "active": "{shown}", "components": [
        {"type": "SpriteRenderer", "sprite": "house/icing_dot", "sortingOrder": 8}]}
    t["candyShadow"] = {"name": "CandyShadow{n}", "position": "{at}", "components": [
        {"type": "SpriteRenderer", "sprite": "{sprite}", "color": SHADOW_TINT, "sortingOrder": 9,
         "enabled": False}]}
    return t


def room():
    return [
        shared.camera(),
        sprite("Room", "house/room", [0, 0], -100),
        sprite("Fridge Inside", "fridge_inside", [FRIDGE_BODY_X, FRIDGE_AT[1]], -50, scale=FRIDGE_SCALE),
        sprite("Table", "kitchen/kitchen_table", shared.TABLE_AT, -10),
        {"name": "Doors", "children": [
            dict(shared.fridge(FRIDGE_AT, [-0.45, 0], True), scale=FRIDGE_SCALE),
            use("cupboard", [{"n": d, "at": [at[0], at[1], -5], "door": spr, "tappable": True}
                             for d, at, spr in CUPBOARDS])]},
    ]


def fetch_rows():
    rows = []
    for n, spr, at, scale, table_scale, rotation, box in FETCH:
        rows.append({"n": n, "at": [round(at[0], 3), round(at[1], 3)], "scale": scale, "sprite": spr,
                     "box": box, "spot": SPOT[n], "tableScale": table_scale, "rotation": rotation})
    return rows


def fetch():
    rows = fetch_rows()
    spots = [{"n": r["n"], "at": r["spot"], "scale": r["tableScale"], "rotation": r["rotation"],
              "sprite": r["sprite"]} for r in rows]
    items = [{key: r[key] for key in ("n", "at", "scale", "sprite", "box")} for r in rows]
    return {"name": "Fetch", "children": [use("spot", spots), use("fetchItem", items[:3]),
                                          use("laterItem", items[3:])]}


def table():
    bowl = sprite("Cream Bowl", "house/cream_bowl", SPOT[1], 6, active=False, children=[
        sprite("Bowl CreamLayer", "house/cream_mound", [0, 0.32], 5, scale=0.33, draw_size=[4.27, 1.6])])
    blade = sprite("Icing Blade", "house/icing_blade", SPOT[2], 7, rotation=-60, active=False,
                   extra=[animator("house/icing_blade")],
                   children=[sprite("Blade Cream", "house/blade_cream", [0, -0.95], 21, active=False)])
    tube = sprite("IcerTube", "house/icing_tube", SPOT[4], 7, active=False,
                  extra=[animator("house/icing_tube")])
    candies = []
    for j in (1, 2, 3):
        candies.append(sprite(f"Candy{j}", CANDY_SPRITES[j], CANDY_IN_DISH[j], 6,
                              extra=[{"type": "BoxCollider2D", "size": [1.6, 1.6], "enabled": False}]))
    rel = lambda p: [round(p[0] - DISH_AT[0], 3), round(p[1] - DISH_AT[1], 3)]  # noqa: E731
    # Where the tube starts piping, above the ridge; the hand shows it, the roof is the place.
    candies.append({"name": "ShadowIcerTube1", "position": rel(TUBE_START)})
    candies.append({"name": "ShadowIcerTube2", "position": rel(TUBE_START)})
    dish = sprite("Candy Dish", "house/candy_dish", DISH_AT, 5, active=False, children=candies)
    return {"name": "On The Table", "children": [
        bowl, blade, tube, dish, sprite("TrayShadow", "house/tray_spot", TRAY_SPOT, 0, scale=TRAY_SCALE)]}


def finished_house():
    """Everything the house is made of, the board it stands on and its place
    included, in one group: at the end it moves as one to where a child sees it."""
    board = sprite("Board", "house/board", SPOT[3], 2, scale=0.5, active=False,
                   extra=[{"type": "BoxCollider2D", "size": [5.0, 3.4]}])
    return {"name": "House", "children": [
        sprite("BoardShadow", "house/board", BOARD_AT, 1, color=SHADOW_TINT),
        sprite("creamLayer", "house/cream_layer", CREAM_AT, 2, scale=[0, 1],
               extra=[animator("house/cream_layer")]),
        board, house()] + roof()}


def tray():
    pieces = [{"n": n, "at": at, "sprite": spr} for n, spr, _, _, _, at in PIECES]
    pointers = [{"n": n, "at": [at[0], round(at[1] + POINTER_LIFT[n], 3)]} for n, _, _, _, _, at in PIECES]
    return sprite("tray", "house/tray", TRAY_START, 3, scale=0.55,
                  children=[use("trayPiece", pieces), use("pointer", pointers)])


def house():
    rows = []
    for n, spr, at, order, (offset, size), _ in PIECES:
        rows.append({"n": n, "at": local_to_house(at), "sprite": spr, "order": order,
                     "offset": [round(o / HOUSE_SCALE / PIECE_SCALE, 4) for o in offset],
                     "size": [round(s / HOUSE_SCALE / PIECE_SCALE, 4) for s in size]})
    return {"name": "House Pieces", "position": HOUSE_AT, "scale": [HOUSE_SCALE, HOUSE_SCALE],
            "children": [use("housePiece", rows)]}


def roof():
    dots = [{"n": i + 1, "at": p, "shown": False} for i, p in enumerate(dot_positions())]
    # The first side as it looks once the house is turned: a mirrored copy.
    turned = [{"n": i + 1, "at": [round(p[0] - HOUSE_AT[0], 3), p[1]], "shown": True}
              for i, p in enumerate(dot_positions())]
    turned_candies = [sprite(f"Turned Candy{j}", CANDY_SPRITES[j],
                             [round(CANDY_AT[j][0] - HOUSE_AT[0], 3), CANDY_AT[j][1]], 9) for j in (1, 2)]
    return [
        {"name": "SpriteRoofIcing1", "children": [
            {"name": "RoofIcing1", "components": [animator("house/roof_icing")],
             "children": [use("dot", dots)]}]},
        {"name": "SpriteRoofIcing2", "position": [HOUSE_AT[0], 0], "scale": [-1, 1],
         "children": [use("dot", turned)] + turned_candies},
        {"name": "RoofIcing2", "components": [animator("house/roof_icing")], "children": [use("dot", dots)]},
        {"name": "Candy Places", "children": [
            use("candyShadow", [{"n": j, "at": CANDY_AT[j], "sprite": CANDY_SPRITES[j]} for j in (1, 2, 3)])]},
    ]


def card(name, rows, active):
    pictures, ticks = [], []
    for i, (n, spr, w, h) in enumerate(rows):
        y = 140 - 140 * i
        longest = max(w, h)
        pictures.append({"n": n, "at": [-15, y], "sprite": spr,
                         "size": [round(130 * w / longest), round(130 * h / longest)]})
        ticks.append({"n": n, "at": [62, y - 40]})
    return {"name": name, "active": active, "position": [630, 70],
            "components": [{"type": "Image", "sprite": "checklist_board", "size": [230, 500],
                            "raycastTarget": False, "anchorX": "right"}],
            "children": [use("cardPicture", pictures), use("tick", ticks)]}


def next_button():
    # Enabled only at the end: it pops in then, and leads on to build index 7.
    # Under the arrow that points at it, at a child's size.
    return {"name": "NextSceenBtn", "position": [630, 260], "scale": 0,
            "components": [
                {"type": "Image", "sprite": "button_play", "size": [shared.CHILD_BUTTON, shared.CHILD_BUTTON]},
                {"type": "Button", "enabled": False, "onClick": [
                    {"target": "Hand-over", "component": "NextSceneCalling",
                     "operation": "CallingFromOtherScene", "argument": 7}]},
                {"type": "Animator", "controller": "kitchen/next_button", "enabled": False},
                {"type": "RevealWhenPressable"}]}


# ---- the hint hand ----------------------------------------------------------

def hints():
    tube_end = TUBE_END
    return {
        1: (SPOT[3], [BOARD_AT[0], BOARD_AT[1] + 0.3]),
        2: (SPOT[2], SPOT[1]),
        3: (SPOT[1], [BOARD_AT[0], BOARD_AT[1] + 0.3]),
        4: (TRAY_START, TRAY_SPOT),
        5: (SPOT[4], TUBE_START),
        6: ([DISH_AT[0] + CANDY_IN_DISH[1][0], DISH_AT[1] + CANDY_IN_DISH[1][1]], CANDY_AT[1]),
        7: ([DISH_AT[0] + CANDY_IN_DISH[2][0], DISH_AT[1] + CANDY_IN_DISH[2][1]], CANDY_AT[2]),
        8: (tube_end, TUBE_START),
        9: ([DISH_AT[0] + CANDY_IN_DISH[3][0], DISH_AT[1] + CANDY_IN_DISH[3][1]], CANDY_AT[3]),
    }


def hand_clip(a, b):
    # Press on the object, carry it to its place, lift off, and again; the
    # fingertip stays on the way while the hand presses down and lifts.
    size = [k(0, 1.1), k(0.35, 0.92), k(1.6, 0.92), k(1.9, 1.1)]
    tips = [(0, a), (0.5, a), (1.6, b), (2.1, b), (2.4, a)]
    return {"length": 2.4, "curves": [
        {"property": "enabled", "component": "SpriteRenderer", "keys": [k(0, True)]},
        {"property": "position", "keys": [k(t, shared.hand_at(p, 0, shared.curve_at(size, t))) for t, p in tips]},
        {"property": "scale", "keys": [k(key["time"], [key["value"]] * 2) for key in size]}]}


def clips():
    out = {}
    # A drop that fails before the first hint asks for the hint of step 0: the rest.
    states = [{"name": "S3 Hand Anim", "clip": "house/hand_rest", "loop": False},
              {"name": "S3 Hand Anim0", "clip": "house/hand_rest", "loop": False}]
    out["hand_rest"] = ("clip", {"length": 0.1, "curves": [
        {"property": "enabled", "component": "SpriteRenderer", "keys": [k(0, False)]}]})
    for n, (a, b) in hints().items():
        out[f"hand_hint{n}"] = ("clip", hand_clip(a, b))
        states.append({"name": f"S3 Hand Anim{n}", "clip": f"house/hand_hint{n}", "loop": True})
    out["hand"] = ("controller", {"defaultState": "S3 Hand Anim", "states": states})

    # The blade scoops cream where it was let into the bowl, then spreads it over the board.
    out["blade_scoop"] = ("clip", {"length": 1.2, "curves": [
        {"property": "rotation", "keys": [k(0, -20), k(0.4, -55), k(0.8, -10), k(1.2, -25)]},
        {"path": "Blade Cream", "property": "active", "keys": [k(0, False), k(0.6, True)]}]})
    y = BOARD_AT[1] + 0.55
    out["blade_spread"] = ("clip", {"length": 2.6, "curves": [
        {"property": "position", "keys": [k(0, [BOARD_AT[0], y]), k(0.5, [-6.2, y]), k(1.1, [-2.8, y]),
                                          k(1.7, [-5.8, y]), k(2.3, [-3.2, y]), k(2.6, [BOARD_AT[0], y])]},
        {"property": "rotation", "keys": [k(0, -75), k(1.3, -65), k(2.6, -75)]},
        {"path": "Blade Cream", "property": "active", "keys": [k(0, True), k(1.8, False)]}]})
    out["icing_blade"] = ("controller", {"defaultState": "Icing Blade Scoop", "states": [
        {"name": "Icing Blade Scoop", "clip": "house/blade_scoop", "loop": False},
        {"name": "Icing Blade Anim2", "clip": "house/blade_spread", "loop": False}]})
    out["cream_spread"] = ("clip", {"length": 2.4, "curves": [
        {"property": "scale", "keys": [k(0, [0, 1]), k(0.3, [0.1, 1]), k(2.2, [1, 1])]}]})
    out["cream_layer"] = ("controller", {"defaultState": "Spread", "states": [
        {"name": "Spread", "clip": "house/cream_spread", "loop": False}]})

    # The tube pipes from the ridge down to the eave; the icing follows its nozzle.
    out["tube_pipe"] = ("clip", {"length": 2.6, "curves": [
        {"property": "position", "keys": [k(0, TUBE_START), k(2.4, TUBE_END)]},
        {"property": "scale", "keys": [k(i * 0.3, [1, 0.94] if i % 2 else [1, 1]) for i in range(9)]}]})
    out["icing_tube"] = ("controller", {"defaultState": "Idle", "states": [
        {"name": "Idle"},
        {"name": "IcerTubeAnim1", "clip": "house/tube_pipe", "loop": False},
        {"name": "IcerTubeAnim2", "clip": "house/tube_pipe", "loop": False}]})
    out["roof_pipe"] = ("clip", {"length": 2.6, "curves": [
        {"path": f"Dot{i + 1}", "property": "active", "keys": [k(0, False), k(0.15 + 0.28 * i, True)]}
        for i in range(DOTS)]})
    out["roof_icing"] = ("controller", {"defaultState": "Pipe", "states": [
        {"name": "Pipe", "clip": "house/roof_pipe", "loop": False}]})
    return out


def scene():
    t = templates()
    card_rows = lambda ns: [(n, FETCH[n - 1][1], *SIZE[FETCH[n - 1][1]]) for n in ns]  # noqa: E731
    controller = {"name": "Making House", "components": [{
        "type": "S3_MakingHouse", "FrezerDoor": ["fridge_open", "fridge_closed"], "Bar1": "Bar1",
        "Bar2": "Bar2", "SpriteRoofIcing1": "SpriteRoofIcing1", "SpriteRoofIcing2": "SpriteRoofIcing2",
        "MainObj": [None, "Cream Bowl", "Icing Blade", "Board", "IcerTube", "Candy Dish"]}]}
    sounds = shared.sounds()
    sounds["children"].append({"template": "sound", "with": {"name": "DropSound4", "clip": "drop4"}})
    objects = room() + [
        controller, fetch(), table(), finished_house(), tray(),
        sprite("HandIndication", "hand", [0, 0], 40, enabled=False, extra=[animator("house/hand", True)]),
        shared.idle_hand(0, "prompt-open-cupboard"),
        sprite("EndPOinting", "arrow_down", [6.3, 4.35], 45, enabled=False, scale=0.7),
        shared.sparkles([("Show1", 0, 0, 14), ("Show2", BOARD_AT[0], BOARD_AT[1] + 0.8, 24),
                         ("Show3", SPOT[1][0], SPOT[1][1] + 0.6, 18), ("Show5", HOUSE_AT[0], 0.3, 24)]),
        sounds, shared.hand_over(), shared.music(),
        {"name": "HouseCanvas", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
            card("Bar1", card_rows([1, 2, 3]), True), card("Bar2", card_rows([4, 5]), False),
            next_button()]},
    ]
    return {"name": "House", "templates": t, "objects": objects}


SIZE = {"house/cream_bowl": (1.7, 1.1), "house/icing_blade": (1.0, 2.4), "house/board": (5.0, 1.6),
        "house/icing_tube": (1.2, 2.0), "house/candy_jar": (1.2, 1.5)}


def outputs():
    files = {"scenes/house.json": json.dumps(scene(), indent=1, ensure_ascii=False) + "\n"}
    for name, (kind, body) in clips().items():
        files[f"assets/animations/house/{name}.{kind}.json"] = json.dumps(body, indent=1) + "\n"
    return files


def main():
    return shared.write_or_check(ROOT, outputs(), "tools/scenegen/house_scene.py")


if __name__ == "__main__":
    sys.exit(main())

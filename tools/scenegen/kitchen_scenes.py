#!/usr/bin/env python3
"""Writes the three kitchen scenes (scenes/kitchen1.json .. kitchen3.json) and
the clips that depend on their layout. The layout lives here once; the scenes
are generated so that the three variants share one kitchen.

    tools/scenegen/kitchen_scenes.py          write the files
    tools/scenegen/kitchen_scenes.py --check  fail if a written file is out of date
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import shared_pieces as shared  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SHADOW_TINT = "#3B2A1A59"  # the item's own outline in a translucent dark tint

# ---- the kitchen every variant shares -------------------------------------

# Cupboard hinges (their left edges) and door sprites; the fridge is "DoorBtn1".
CUPBOARDS = [
    (2, [-6.3, 3.55], "cupboard_door_pink"),
    (3, [-4.0, 3.55], "cupboard_door_blue"),
    (4, [-1.7, 3.55], "cupboard_door_lilac"),
    (5, [-6.3, 0.9], "cupboard_door_blue"),
    (6, [-4.0, 0.9], "cupboard_door_pink"),
]
FRIDGE_AT = [3.4, 1.8, -5]            # the sprite's centre; the body is its left part
FRIDGE_INSIDE_AT = [2.9, 1.8]
UPPER_SHELF, LOWER_SHELF = 3.0, 0.35  # the cupboards' shelves, world y
FRIDGE_SHELVES = [3.27, 1.57, -0.33]  # the fridge's shelves, world y

BOWL_AT = [-0.05, -2.55]              # the mixing bowl on the table
SET_ASIDE_AT = [0.74, 0.04]           # MainBowlPos
IN_FRIDGE_AT = [2.723, 0.393]         # MainBowlPos2


def cupboard_slot(door, side):
    """Where an item stands in a cupboard: side 0 left, 1 right, None the middle."""
    hinge = dict((d, at) for d, at, _ in CUPBOARDS)[door]
    x = hinge[0] + (1.1 if side is None else 0.55 + 1.1 * side)
    y = UPPER_SHELF if hinge[1] > 2 else LOWER_SHELF
    return x, y


class Item:
    """One thing of the kitchen: its picture, its size in world units at scale 1."""

    def __init__(self, sprite, w, h, card=None):
        self.sprite, self.w, self.h = sprite, w, h
        self.card = card or sprite


ITEMS = {
    "flour": Item("kitchen/flour_bag", 1.4, 1.8),
    "spoon": Item("kitchen/spoon", 1.6, 2.0),
    "ginger": Item("kitchen/ginger_jar", 1.2, 1.5),
    "cinnamon": Item("kitchen/cinnamon_jar", 1.2, 1.5),
    "salt": Item("kitchen/salt_shaker", 1.0, 1.5),
    "sugar": Item("sugar_bowl", 1.5, 1.3),
    "powder": Item("kitchen/baking_powder_tub", 1.5, 1.2),
    "whisk": Item("kitchen/whisk", 1.6, 2.4),
    "bowl": Item("kitchen/bowl_front", 3.2, 2.0),
}


def fetch_row(n, item, door, side, scale, spot, spot_rotation=0):
    """A row of the fetchItem template: item n in its cupboard, its spot on the table."""
    x, shelf = cupboard_slot(door, side)
    y = shelf + item.h * scale / 2
    box = round(1.6 / scale, 2)  # at least 1.6 world units for a finger
    return {"n": n, "at": [round(x, 3), round(y, 3)], "scale": scale, "sprite": item.sprite,
            "box": [box, box], "spot": spot, "spotRotation": spot_rotation}


def use(template, rows):
    """One template use for rows numbered n, n + 1, ...: the numbers go into "for"."""
    first = rows[0]["n"]
    assert [r["n"] for r in rows] == list(range(first, first + len(rows)))
    return {"template": template, "for": [first, first + len(rows) - 1],
            "each": [{k: v for k, v in r.items() if k != "n"} for r in rows]}


def templates(with_drag):
    t = dict(shared.TEMPLATES)
    item_components = [
        {"type": "SpriteRenderer", "sprite": "{sprite}", "sortingOrder": 2},
        {"type": "BoxCollider2D", "size": "{box}", "enabled": False},
    ]
    if with_drag:
        item_components.append({"type": "S1_IngDrag"})
    t["fetchItem"] = {"name": "PickObj{n}", "position": "{at}", "scale": "{scale}",
                      "components": item_components}
    t["spot"] = {"name": "Shadow{n}", "position": "{spot}", "rotation": "{spotRotation}",
                 "components": [{"type": "SpriteRenderer", "sprite": "{sprite}",
                                 "color": SHADOW_TINT, "sortingOrder": 1, "enabled": False}]}
    return t


def room(cupboards_tappable):
    return [
        shared.camera(),
        {"name": "Room", "components": [{"type": "SpriteRenderer", "sprite": "kitchen/kitchen_room",
                                         "sortingOrder": -100}]},
        {"name": "Fridge Inside", "position": FRIDGE_INSIDE_AT,
         "components": [{"type": "SpriteRenderer", "sprite": "fridge_inside", "sortingOrder": -50}]},
        {"name": "Doors", "children": [
            shared.fridge(FRIDGE_AT, [-0.45, 0], cupboards_tappable),
            use("cupboard", [
                {"n": d, "at": [at[0], at[1], -5], "door": sprite, "tappable": cupboards_tappable}
                for d, at, sprite in CUPBOARDS]),
        ]},
        {"name": "Table", "position": [0, -3.15],
         "components": [{"type": "SpriteRenderer", "sprite": "kitchen/kitchen_table", "sortingOrder": -10}]},
        {"name": "BowlSpot", "position": [SET_ASIDE_AT[0], SET_ASIDE_AT[1] - 0.38], "scale": [0.8, 0.8],
         "components": [{"type": "SpriteRenderer", "sprite": "kitchen/spot", "sortingOrder": -40}]},
    ]


def card(name, rows, active):
    """A checklist card with a picture and a tick for every item to fetch."""
    pictures, ticks = [], []
    for i, (n, item) in enumerate(rows):
        x, y = (-48 if i % 2 == 0 else 48), 170 - 88 * (i // 2)
        longest = max(item.w, item.h)
        size = [round(70 * item.w / longest), round(70 * item.h / longest)]
        pictures.append({"n": n, "at": [x, y], "sprite": item.card, "size": size})
        ticks.append({"n": n, "at": [x + 26, y - 24]})
    return {"name": name, "active": active, "position": [630, 70],
            "components": [{"type": "Image", "sprite": "checklist_board", "size": [230, 500],
                            "raycastTarget": False}],
            "children": [use("cardPicture", pictures), use("tick", ticks)]}


def empty_card(name):
    return {"name": name, "active": False}


def hint_row(name, target, controller="kitchen/hint", animated=True, lift=1.55):
    # The hand hangs above its object and taps down onto it.
    return {"name": name, "at": [round(target[0] - 0.25, 3), round(target[1] + lift, 3)],
            "controller": controller, "animated": animated}


def tinted(name, sprite, at, rotation=0, order=1, enabled=False, scale=None):
    o = {"name": name, "position": at,
         "components": [{"type": "SpriteRenderer", "sprite": sprite, "color": SHADOW_TINT,
                         "sortingOrder": order, "enabled": enabled}]}
    if rotation:
        o["rotation"] = rotation
    if scale:
        o["scale"] = scale
    return o


def sprite_object(name, sprite, at, order, rotation=0, scale=None, extra=(), children=(),
                  active=True, enabled=True, color=None):
    renderer = {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order}
    if not enabled:
        renderer["enabled"] = False
    if color:
        renderer["color"] = color
    o = {"name": name, "position": at, "components": [renderer] + list(extra)}
    if not active:
        o["active"] = False
    if rotation:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = scale
    if children:
        o["children"] = list(children)
    return o


def box(w, h, enabled=True, offset=None):
    c = {"type": "BoxCollider2D", "size": [w, h]}
    if offset:
        c["offset"] = offset
    if not enabled:
        c["enabled"] = False
    return c


def animator(controller, enabled=False):
    a = {"type": "Animator", "controller": controller}
    if not enabled:
        a["enabled"] = False
    return a


def controller(variant, **fields):
    c = {"type": "_1KitchenSceen", "FrezerDoor": ["fridge_open", "fridge_closed"],
         "Bar": "Bar", "Bar2": "Bar2", "Bar3": "Bar3", f"Cooking{variant}": True}
    c.update(fields)
    return {"name": "KitchenScene1", "components": [c]}


# ---- variant 1: fetch nine, cut the flour, six into the bowl, whisk --------

V1_SPOTS = {  # the table spots of the nine things, world
    1: [-6.3, -2.2], 2: [-2.5, -4.05], 3: [-4.5, -2.1], 4: [-4.5, -4.05], 5: [2.3, -2.1],
    6: [2.1, -4.05], 7: [-2.6, -2.1], 8: [4.1, -3.3], 9: BOWL_AT,
}
WHISK_REST_ROTATION = -74.3
JUMP_ABOVE_BOWL = [-1.05, -1.05]  # where each pour starts: above the bowl's left rim
LAYERS = [  # what each pour leaves in the bowl: local place, scale, tint
    (1, [-0.45, 0.6], [1.0, 1.0], "#FFFFFF"),
    (2, [0.5, 0.62], [0.5, 0.5], "#FFFAEC"),
    (3, [0.15, 0.66], [0.6, 0.6], "#E3A766"),
    (4, [-0.15, 0.72], [0.55, 0.55], "#C9803F"),
    (5, [0.7, 0.56], [0.4, 0.4], "#F4F7FA"),
    (6, [-0.75, 0.66], [0.6, 0.6], "#FFF3BF"),
]


def variant1():
    I = ITEMS
    fetch = [
        fetch_row(1, I["flour"], 2, 0, 0.55, V1_SPOTS[1]),
        fetch_row(2, I["spoon"], 2, 1, 0.55, V1_SPOTS[2]),
        fetch_row(3, I["ginger"], 3, 0, 0.6, V1_SPOTS[3]),
        fetch_row(4, I["cinnamon"], 3, 1, 0.6, V1_SPOTS[4]),
        fetch_row(5, I["salt"], 4, 0, 0.6, V1_SPOTS[5]),
        fetch_row(6, I["sugar"], 4, 1, 0.55, V1_SPOTS[6]),
        fetch_row(7, I["powder"], 5, 0, 0.55, V1_SPOTS[7]),
        fetch_row(8, I["whisk"], 5, 1, 0.45, V1_SPOTS[8], WHISK_REST_ROTATION),
        fetch_row(9, I["bowl"], 6, None, 0.55, V1_SPOTS[9]),
    ]
    s = V1_SPOTS
    ingredient = lambda: animator("kitchen/ingredient")  # noqa: E731
    bowl_children = [sprite_object("bowl-back", "kitchen/bowl_back", [0, 0.55], 8)]
    for n, at, scale, tint in LAYERS:
        bowl_children.append(sprite_object(f"BowlLayer{n}", "kitchen/heap", at, 9, scale=[0, 0],
                                           color=tint, extra=[animator("kitchen/layer")]))
    bowl_children.append(sprite_object(
        "MixtureLayer", "kitchen/mixture", [0, 0.5], 9, color=[1, 1, 1, 0],
        extra=[box(0.25, 0.6, offset=[0.35, 0.1]) | {"isTrigger": True},
               {"type": "Rigidbody2D", "isKinematic": True},
               animator("kitchen/mixture", enabled=True), {"type": "S1_MixtureCollider"}]))
    table = [
        sprite_object("Flour Bag", "kitchen/flour_bag", s[1], 7, extra=[box(1.8, 2.0), ingredient()],
                      children=[sprite_object("cut", "kitchen/flour_cut", [0.33, 0.55], 8,
                                              extra=[box(1.6, 1.5), animator("kitchen/cut"),
                                                     {"type": "AudioSource", "clip": "cut"}])]),
        sprite_object("spoon", "kitchen/spoon", s[2], 7, extra=[box(1.8, 2.0), animator("kitchen/spoon")],
                      children=[sprite_object("SpoonPowder", "kitchen/powder_heap", [0, 0.62], 8,
                                              scale=[0.5, 0.5], active=False)]),
        sprite_object("Ginger Jar", "kitchen/ginger_jar", s[3], 7, extra=[box(1.8, 1.8), ingredient()]),
        sprite_object("Cinnamon Jar", "kitchen/cinnamon_jar", s[4], 7, extra=[box(1.8, 1.8), ingredient()]),
        sprite_object("Salt Shaker", "kitchen/salt_shaker", s[5], 7, extra=[box(1.8, 1.8), ingredient()]),
        sprite_object("Sugar Bowl", "sugar_bowl", s[6], 7, extra=[box(1.8, 1.8), ingredient()],
                      children=[sprite_object("SugarHeap", "kitchen/sugar_heap", [0, 0.3], 6)]),
        sprite_object("BakingPowder Bowl", "kitchen/baking_powder_tub", s[7], 7, extra=[box(1.8, 1.8)],
                      children=[sprite_object("baking poweder", "kitchen/powder_heap", [0, 0.32], 8)]),
        sprite_object("Bitter", "kitchen/whisk", s[8], 6, rotation=WHISK_REST_ROTATION,
                      extra=[box(1.8, 2.4), {"type": "AudioSource", "clip": "whisk", "loop": True}],
                      children=[{"name": "BitterCollider", "position": [0, -0.5],
                                 "components": [box(0.2, 0.2, enabled=False)]}]),
        # No collider until it may be carried: it would take the whisk's presses.
        sprite_object("MainBowl", "kitchen/bowl_front", s[9], 10, children=bowl_children),
    ]
    for o in table:
        o["active"] = False
    names = ["Flour Bag", "spoon", "Ginger Jar", "Cinnamon Jar", "Salt Shaker", "Sugar Bowl",
             "BakingPowder Bowl", "Bitter", "MainBowl"]
    hints = [hint_row(f"IngInd{n}", s[n], controller="kitchen/hint_spoon" if n == 2 else "kitchen/hint",
                      animated=False) for n in range(1, 7)]
    hints += [hint_row("FlourCutInd", [s[1][0] + 0.33, s[1][1] + 0.5], lift=1.2),
              hint_row("BiterInd", s[8], lift=1.2),
              hint_row("MainBowlInd", SET_ASIDE_AT, lift=1.3)]
    world = room(cupboards_tappable=True) + [
        controller(1, MainIngridients=[None] + names, BowlIng_Layer=[None] + [f"BowlLayer{n}" for n in range(1, 7)],
                   MainIngJumpPos=[[0, 0]] + [JUMP_ABOVE_BOWL] * 6),
        {"name": "Fetch", "children": [use("spot", fetch), use("fetchItem", fetch)]},
        {"name": "On The Table", "children": table},
        tinted("ShadowBitter", "kitchen/whisk", [-0.23, -1.83], rotation=10, order=9),
        {"name": "Hints", "children": [{"template": "hint", "each": hints}]},
        shared.sparkles([("show1", 0, 0, 14), ("Show2", BOWL_AT[0], BOWL_AT[1] + 0.9, 20),
                         ("Show3", 0, 1, 48)]),
        shared.sounds(), shared.hand_over(), shared.music(),
        {"name": "KitchenCanvas", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
            card("Bar", [(r["n"], item) for r, item in zip(fetch, I.values())], active=False),
            empty_card("Bar2"), empty_card("Bar3"),
            shared.next_button("KitchenScene1", "_1KitchenSceen", 3)]},
    ]
    clips = {"hint_spoon": spoon_hint_controller(s), "hint_spoon_to_bowl": spoon_hint_clip(s)}
    return {"name": "Kitchen1", "templates": templates(with_drag=True), "objects": world}, clips


def spoon_hint_controller(s):
    return ("controller", {"defaultState": "Point", "states": [
        {"name": "Point", "clip": "kitchen/hint_point", "loop": True},
        {"name": "Ind2Anim2", "clip": "kitchen/hint_spoon_to_bowl", "loop": True}]})


def spoon_hint_clip(s):
    # With the powder on it, the hand leads the spoon from the tub to the bowl.
    start = [s[7][0] - 0.25, s[7][1] + 1.55]
    end = [BOWL_AT[0] - 0.6, BOWL_AT[1] + 1.9]
    k = lambda t, v: {"time": t, "value": v}  # noqa: E731
    return ("clip", {"length": 1.6, "curves": [
        {"property": "position", "keys": [k(0, start), k(1.0, end), k(1.3, end), k(1.6, start)]},
        {"property": "rotation", "keys": [k(0, 200), k(1.0, 215), k(1.6, 200)]}]})


# ---- writing ----------------------------------------------------------------

def render_scene(scene):
    return json.dumps(scene, indent=1, ensure_ascii=False) + "\n"


def outputs():
    files = {}
    scene, clips = variant1()
    files["scenes/kitchen1.json"] = render_scene(scene)
    for name, (kind, body) in clips.items():
        files[f"assets/animations/kitchen/{name}.{kind}.json"] = json.dumps(body, indent=1) + "\n"
    return files


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for path, text in outputs().items():
        full = os.path.join(ROOT, path)
        old = open(full).read() if os.path.exists(full) else None
        if old == text:
            continue
        if check:
            stale.append(path)
        else:
            with open(full, "w") as f:
                f.write(text)
            print("wrote", path)
    if stale:
        print("out of date (run tools/scenegen/kitchen_scenes.py):", ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the three kitchen scenes (scenes/kitchen1.json .. kitchen3.json) and
the clips that depend on their layout. The layout lives here once; the scenes
are generated so that the three variants share one kitchen.

    tools/scenegen/kitchen_scenes.py          write the files
    tools/scenegen/kitchen_scenes.py --check  fail if a written file is out of date
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import shared_pieces as shared  # noqa: E402
use, sprite_object, box, animator = shared.use, shared.sprite_object, shared.box, shared.animator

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
FRIDGE_SHELVES = [3.57, 1.87, -0.03]  # the tops of the fridge's shelves, world y
FRIDGE_X = 2.9

BOWL_AT = [-0.05, -2.55]              # the mixing bowl on the table
SET_ASIDE_AT = [0.74, 0.04]           # MainBowlPos
BOWL_SPOT_AT = [SET_ASIDE_AT[0], SET_ASIDE_AT[1] - 0.38]  # the place drawn under it
IN_FRIDGE_AT = [2.723, 0.393]         # MainBowlPos2
FRIDGE_SPOT_AT = [IN_FRIDGE_AT[0], IN_FRIDGE_AT[1] - 0.32]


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
    "butter": Item("butter", 1.4, 0.9),
    "brown sugar": Item("kitchen/brown_sugar_bowl", 1.7, 1.3),
    "eggs": Item("kitchen/egg_box_full", 2.8, 1.5),
    "molasses": Item("kitchen/molasses_full", 1.2, 2.4),
    "water": Item("kitchen/water_jug", 1.8, 2.0),
    "beater": Item("kitchen/beater_full", 2.0, 2.2),
    "bowl2": Item("kitchen/bowl2_front", 3.2, 2.0),
    "first mixture": Item("mixing_bowl", 2.6, 1.8),
    "spatula": Item("kitchen/wooden_spatula", 2.0, 2.6),
}


def fetch_row(n, item, door, side, scale, spot, spot_rotation=0):
    """A row of the fetchItem template: item n in its cupboard, its spot on the table."""
    x, shelf = cupboard_slot(door, side)
    return item_row(n, item, [x, shelf], scale, spot, spot_rotation)


def fridge_row(n, item, shelf, x, scale, spot, spot_rotation=0):
    """Item n standing on shelf 0 (top) to 2 of the fridge."""
    return item_row(n, item, [x, FRIDGE_SHELVES[shelf]], scale, spot, spot_rotation)


def item_row(n, item, stand, scale, spot, spot_rotation, shown=True):
    """stand: the middle of the item's foot."""
    y = stand[1] + item.h * scale / 2
    box = round(1.6 / scale, 2)  # at least 1.6 world units for a finger
    return {"n": n, "at": [round(stand[0], 3), round(y, 3)], "scale": scale, "sprite": item.sprite,
            "box": [box, box], "spot": spot, "spotRotation": spot_rotation, "spotScale": 1, "shown": shown}




def templates(with_drag):
    t = dict(shared.TEMPLATES)
    # The controller enables the colliders of the items that carry a drag from
    # the start; the later fetches attach their drag to a live collider.
    item_components = [
        {"type": "SpriteRenderer", "sprite": "{sprite}", "sortingOrder": 2, "enabled": "{shown}"},
        {"type": "BoxCollider2D", "size": "{box}", "enabled": not with_drag},
    ]
    if with_drag:
        item_components.append({"type": "S1_IngDrag"})
    t["fetchItem"] = {"name": "PickObj{n}", "position": "{at}", "scale": "{scale}",
                      "components": item_components}
    # An item grows to its spot's scale when picked up: the scale it has on the table.
    t["spot"] = {"name": "Shadow{n}", "position": "{spot}", "rotation": "{spotRotation}", "scale": "{spotScale}",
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
        {"name": "Table", "position": shared.TABLE_AT,
         "components": [{"type": "SpriteRenderer", "sprite": "kitchen/kitchen_table", "sortingOrder": -10}]},
    ]


def bowl_spot():
    # Where the first bowl is set aside; drawn only while it may go there.
    return {"name": "BowlSpot", "position": BOWL_SPOT_AT, "scale": [0.8, 0.8],
            "components": [{"type": "SpriteRenderer", "sprite": "kitchen/spot", "sortingOrder": -40,
                            "enabled": False}]}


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
                            "raycastTarget": False, "anchorX": "right"}],
            "children": [use("cardPicture", pictures), use("tick", ticks)]}


def empty_card(name):
    return {"name": name, "active": False}


# The hand stands below its object, the finger up and a little left, with its
# fingertip on the object; on the table's front row, where there is no room
# below, it comes from above and points down.
HINT_ROTATION, HINT_DOWN_ROTATION = 20, 200
FRONT_ROW_Y = -3.6


def hint_rotation(target):
    return HINT_DOWN_ROTATION if target[1] < FRONT_ROW_Y else HINT_ROTATION


def hint_row(name, target, controller=None, animated=True):
    rotation = hint_rotation(target)
    if controller is None:
        controller = "kitchen/hint_down" if rotation == HINT_DOWN_ROTATION else "kitchen/hint"
    return {"name": name, "at": shared.hand_at(target, rotation), "rotation": rotation,
            "controller": controller, "animated": animated}


def tap_clip(turned_by=0, target=None):
    """The hint's tap (kitchen/hint_point), turned by an angle, with the fingertip on
    target (world) when there is one; otherwise the hand stays where it stands."""
    tap = json.load(open(os.path.join(ROOT, "assets", "animations", "kitchen", "hint_point.clip.json")))
    for curve in tap["curves"]:
        if curve["property"] == "rotation":
            for k in curve["keys"]:
                k["value"] += turned_by
    if target is not None:
        tap["curves"].append({"property": "position",
                              "keys": [key(0, shared.hand_at(target, hint_rotation(target)))]})
    return ("clip", tap)


def tinted(name, sprite, at, rotation=0, order=1, enabled=False, scale=None):
    o = {"name": name, "position": at,
         "components": [{"type": "SpriteRenderer", "sprite": sprite, "color": SHADOW_TINT,
                         "sortingOrder": order, "enabled": enabled}]}
    if rotation:
        o["rotation"] = rotation
    if scale:
        o["scale"] = scale
    return o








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
    hints = [hint_row(f"IngInd{n}", s[n], controller="kitchen/hint_spoon" if n == 2 else None,
                      animated=False) for n in range(1, 7)]
    hints += [hint_row("FlourCutInd", [s[1][0] + 0.33, s[1][1] + 0.55]),  # the cut, as the bag holds it
              hint_row("BiterInd", s[8]),
              hint_row("MainBowlInd", BOWL_AT, controller="kitchen/hint_bowl_aside")]
    world = room(cupboards_tappable=True) + [
        bowl_spot(),
        controller(1, MainIngridients=[None] + names, BowlIng_Layer=[None] + [f"BowlLayer{n}" for n in range(1, 7)],
                   MainIngJumpPos=[[0, 0]] + [JUMP_ABOVE_BOWL] * 6),
        {"name": "Fetch", "children": [use("spot", fetch), use("fetchItem", fetch)]},
        {"name": "On The Table", "children": table},
        tinted("ShadowBitter", "kitchen/whisk", [-0.23, -1.83], rotation=10, order=9),
        {"name": "Hints", "children": [{"template": "hint", "each": hints}]},
        shared.sparkles([("show1", 0, 0, 14), ("Show2", BOWL_AT[0], BOWL_AT[1] + 0.9, 20),
                         ("Show3", 0, 1, 48)]),
        shared.sounds(), shared.hand_over(), shared.music(), idle_hand("prompt-open-cupboard"),
        {"name": "KitchenCanvas", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
            card("Bar", [(r["n"], item) for r, item in zip(fetch, I.values())], active=False),
            empty_card("Bar2"), empty_card("Bar3"),
            shared.next_button("KitchenScene1", "_1KitchenSceen", 3)]},
    ]
    clips = {"hint_point_down": tap_clip(turned_by=HINT_DOWN_ROTATION - HINT_ROTATION),
             "hint_down": one_state("Point", "kitchen/hint_point_down", loop=True),
             "hint_spoon": spoon_hint_controller(s), "hint_spoon_to_bowl": spoon_hint_clip(s),
             "hint_bowl_aside": hint_move_clip(BOWL_AT, BOWL_SPOT_AT),
             "hint_bowl_aside.controller": one_state("Point", "kitchen/hint_bowl_aside", loop=True)}
    return {"name": "Kitchen1", "templates": templates(with_drag=True), "objects": world}, clips


def spoon_hint_controller(s):
    return ("controller", {"defaultState": "Point", "states": [
        {"name": "Point", "clip": "kitchen/hint_point_down", "loop": True},
        {"name": "Ind2Anim2", "clip": "kitchen/hint_spoon_to_bowl", "loop": True}]})


def spoon_hint_clip(s):
    # With the powder on it, the hand leads the spoon from the tub to the bowl, pointing down.
    return hint_move_clip(s[7], BOWL_AT, times=(1.0, 1.3, 1.6), rotations=(200, 215, 200))


# ---- what variants 2 and 3 share -------------------------------------------

# The Parts' jumps land at these points, each in the coordinates of the jumping
# object's parent; the butter and the eggs have a holder placed so that their
# point lands above the bowl.
BUTTER_JUMP = (2.119, -0.046)
EGG_JUMP = (-2.088, 2)
SURFACE_Y = BOWL_AT[1] + 0.55  # the top of what is in the bowl, world
DOUGH_TINT = [0.86, 0.66, 0.5]


def offset(a, b):
    return [round(a[0] - b[0], 3), round(a[1] - b[1], 3)]


def rotated(v, degrees):
    a = math.radians(degrees)
    return (v[0] * math.cos(a) - v[1] * math.sin(a), v[0] * math.sin(a) + v[1] * math.cos(a))


def stream_child(mouth, angle, scale, pour_at, tint, order):
    """The pour of a tipped object: the child hangs straight down from its mouth
    (object coordinates) into the bowl while the object is tipped by angle."""
    mx, my = rotated(mouth, angle)
    mouth_world_y = pour_at[1] + my * scale
    length = max(0.3, mouth_world_y - SURFACE_Y)
    centre = rotated((mx * scale, my * scale - length / 2), -angle)
    return sprite_object("Stream", "kitchen/stream", [round(centre[0] / scale, 3), round(centre[1] / scale, 3)],
                         order, rotation=round(-angle, 2), scale=[round(0.8 / scale, 3), round(length / 1.5 / scale, 3)],
                         color=tint, active=False)


def key(t, v):
    return {"time": t, "value": v}


def pour_clip(angle, hide=()):
    """Tip, pour, stand back up and vanish; hide: children that empty."""
    curves = [
        {"property": "rotation", "keys": [key(0, 0), key(0.5, angle), key(1.6, angle * 1.08), key(1.9, angle * 0.7)]},
        {"path": "Stream", "property": "active", "keys": [key(0, False), key(0.45, True), key(1.7, False)]},
        {"property": "scale", "keys": [key(0, [1, 1]), key(1.9, [1, 1]), key(2.3, [0, 0])]},
    ]
    for child in hide:
        curves.append({"path": child, "property": "active", "keys": [key(0, True), key(1.2, False)]})
    return ("clip", {"length": 2.3, "curves": curves})


def one_state(state, clip, loop=False):
    return ("controller", {"defaultState": state, "states": [{"name": state, "clip": clip, "loop": loop}]})


def egg_crack_clip():
    # The egg lies on its side: its halves part upwards, the yolk drops into the bowl.
    return ("clip", {"length": 1.2, "curves": [
        {"path": "Shell Left", "property": "active", "keys": [key(0, True), key(1.1, False)]},
        {"path": "Shell Right", "property": "active", "keys": [key(0, True), key(1.1, False)]},
        {"path": "Shell Left", "property": "position", "keys": [key(0, [-0.22, 0]), key(0.5, [-0.5, 0.2])]},
        {"path": "Shell Right", "property": "position", "keys": [key(0, [0.22, 0]), key(0.5, [0.5, 0.2])]},
        {"path": "Shell Left", "property": "rotation", "keys": [key(0, -90), key(0.5, -150)]},
        {"path": "Shell Right", "property": "rotation", "keys": [key(0, 90), key(0.5, 150)]},
        {"path": "Shell Left", "property": "color", "keys": [key(0.7, [1, 1, 1, 1]), key(1.1, [1, 1, 1, 0])]},
        {"path": "Shell Right", "property": "color", "keys": [key(0.7, [1, 1, 1, 1]), key(1.1, [1, 1, 1, 0])]},
        {"path": "Yolk Drop", "property": "active", "keys": [key(0, False), key(0.2, True), key(0.75, False)]},
        {"path": "Yolk Drop", "property": "position", "keys": [key(0.2, [0, 0]), key(0.75, [0, -0.75])]},
    ]})


def dough_controller():
    return ("controller", {"defaultState": "Still", "parameters": {"MixingBool": False}, "states": [
        {"name": "Still", "clip": "kitchen/dough_still", "loop": False},
        {"name": "Thicken", "clip": "kitchen/dough_thicken", "loop": False}],
        "transitions": [{"from": "Still", "to": "Thicken", "when": {"MixingBool": True}}]})


def dough_clips():
    still = ("clip", {"length": 0.1, "curves": [{"property": "color", "keys": [key(0, DOUGH_TINT + [0])]}]})
    # Under the beater the wet layers turn into one dough that grows thick.
    wobble = [key(t / 4, (-4 if i % 2 else 4) * (1 - t / 16)) for i, t in enumerate(range(0, 16))]
    thicken = ("clip", {"length": 4.0, "curves": [
        {"property": "color", "keys": [key(0, DOUGH_TINT + [0]), key(2.5, DOUGH_TINT + [1])]},
        {"property": "scale", "keys": [key(0, [0.45, 0.5]), key(1.5, [0.8, 0.9]), key(3.5, [0.96, 1])]},
        {"property": "rotation", "keys": wobble + [key(4.0, 0)]},
    ]})
    return still, thicken


def beat_clip():
    # The beaters spin (their picture flips) and the mixer hums in the hand.
    return ("clip", {"length": 0.24, "curves": [
        {"path": "mixer", "property": "scale", "keys": [key(0, [1, 1]), key(0.06, [-1, 1]), key(0.12, [1, 1]),
                                                        key(0.18, [-1, 1]), key(0.24, [1, 1])]},
        {"property": "rotation", "keys": [key(0, 1), key(0.08, -1.5), key(0.16, 2), key(0.24, 1)]},
    ]})


def hint_move_clip(start, end, times=(1.1, 1.4, 1.8), rotations=(20, 10, 20)):
    """The fingertip leads an object from start to end (world), rests there and
    goes back; the hand turns from the first rotation to the second on the way."""
    arrive, leave, length = times
    turned, back = rotations[1], rotations[2]
    rotation = [key(0, rotations[0]), key(arrive, turned), key(length, back)]
    rest = turned + (back - turned) * (leave - arrive) / (length - arrive)
    tips = [(0, start, rotations[0]), (arrive, end, turned), (leave, end, rest), (length, start, back)]
    return ("clip", {"length": length, "curves": [
        {"property": "position", "keys": [key(t, shared.hand_at(p, r)) for t, p, r in tips]},
        {"property": "rotation", "keys": rotation}]})


def fridge_spot():
    # Where the bowl goes in the fridge, behind its door; drawn only while the bowl may go there.
    return {"name": "FridgeSpot", "position": FRIDGE_SPOT_AT, "scale": [0.45, 0.45],
            "components": [{"type": "SpriteRenderer", "sprite": "kitchen/spot", "sortingOrder": -45,
                            "enabled": False}]}


def first_mixture_aside(n, shown=True):
    """The bowl of variant 1, set aside on the counter, as a fetch item."""
    stand = [SET_ASIDE_AT[0], SET_ASIDE_AT[1] - 0.4]
    return item_row(n, ITEMS["first mixture"], stand, 0.45, V3_SPOTS[n], 0, shown=shown)


def canvas(bars, next_index):
    return {"name": "KitchenCanvas", "components": [{"type": "Canvas", "sortingOrder": 5}],
            "children": bars + [shared.next_button("KitchenScene1", "_1KitchenSceen", next_index)]}


def common_effects(first_prompt):
    return [shared.sparkles([("show1", 0, 0, 14), ("Show2", BOWL_AT[0], BOWL_AT[1] + 0.9, 20),
                             ("Show3", 0, 1, 48)]),
            shared.sounds(), shared.hand_over(), shared.music(), idle_hand(first_prompt)]


def idle_hand(first_prompt):
    # A child who has not thought of the cupboards is shown them soon.
    return shared.idle_hand(HINT_ROTATION, first_prompt, first_delay=5)


# ---- variant 2: fetch seven, butter, brown sugar, eggs, molasses, water, beater

V2_SPOTS = {  # where the seven things stand on the table, world (the middle of each picture)
    10: [-5.4, -1.95], 11: [-3.05, -1.95], 12: [-4.1, -3.55], 13: [2.55, -2.05],
    14: [4.35, -2.25], 15: [2.6, -3.95], 16: BOWL_AT,
}
BUTTER_LANDS = (-0.6, -1.95)
EGG_LANDS = (-0.45, -1.15)
BUTTER_HOLDER = offset(BUTTER_LANDS, BUTTER_JUMP)
EGG_HOLDER = offset(EGG_LANDS, EGG_JUMP)
MOLASSES_AT, WATER_AT, SUGAR_AT = (0.64, -1.17), (0.64, -1.08), (-1.092, -1.166)
MOLASSES_SCALE, WATER_SCALE, BEATER_SCALE = 0.8, 0.8, 0.7
CAP_ON_BOTTLE = 0.98  # the cap's height on the bottle, in the bottle's units
BEATER_REST_ROTATION = 24
MOLASSES_TINT, WATER_TINT, SUGAR_TINT = "#7A4A26", "#9FD3F2", "#C9803F"
POUR_RIGHT, POUR_LEFT, POUR_WATER = -75, 105, 72


def layer(name, sprite, at, order, tint=None, scale=(0, 0)):
    return sprite_object(name, sprite, at, order, scale=list(scale), color=tint,
                         extra=[animator("kitchen/layer")])


def variant2():
    I = ITEMS
    s = V2_SPOTS
    fetch = [
        fridge_row(10, I["butter"], 1, FRIDGE_X - 0.45, 0.7, s[10]),
        fetch_row(11, I["brown sugar"], 2, 0, 0.55, s[11]),
        fridge_row(12, I["eggs"], 0, FRIDGE_X, 0.6, [s[12][0], s[12][1]]),
        fetch_row(13, I["molasses"], 3, 0, 0.55, s[13]),
        fridge_row(14, I["water"], 2, FRIDGE_X + 0.2, 0.7, s[14]),
        fetch_row(15, I["beater"], 4, None, 0.55, s[15], BEATER_REST_ROTATION),
        fetch_row(16, I["bowl2"], 5, None, 0.55, s[16]),
    ]
    # The spots take each picture at the scale it has on the table.
    for row, table_scale in zip(fetch, [1, 1, 0.9, MOLASSES_SCALE, WATER_SCALE, BEATER_SCALE, 1]):
        row["spotScale"] = table_scale
    # The bowl of variant 1 stays on the counter; variant 3 fetches it.
    aside = first_mixture_aside(17)
    aside["box"] = [0.1, 0.1]

    egg_layer_at = {1: [-0.45, 0.62], 2: [0.35, 0.66]}
    bowl = sprite_object("MainBowl2", "kitchen/bowl2_front", BOWL_AT, 11, active=False, children=[
        # The mixing ends by hiding children 3 to 6: what the dough now covers.
        sprite_object("Mixture Dough", "kitchen/mixture", [0, 0.52], 10, color=DOUGH_TINT + [0],
                      extra=[animator("kitchen/dough")]),
        layer("water-layer-bowl", "kitchen/heap", [0.2, 0.58], 9, tint=WATER_TINT),
        layer("Molasses-bowl-Layer", "kitchen/heap", [0.3, 0.62], 8, tint=MOLASSES_TINT),
        layer("Bowl B.Sugar", "kitchen/brown_sugar_heap", [-0.55, 0.6], 7),
        layer("EggBowllayer1", "kitchen/yolk", egg_layer_at[1], 6),
        layer("EggBowllayer2", "kitchen/yolk", egg_layer_at[2], 6),
        sprite_object("Bowl2 Inside", "kitchen/mixture", [0, 0.5], 5, color=[1, 1, 1, 0],
                      extra=[box(0.6, 0.45) | {"isTrigger": True}, {"type": "Rigidbody2D", "isKinematic": True},
                             {"type": "S1_MixtureCollider"}]),
        sprite_object("bowl-back", "kitchen/bowl2_back", [0, 0.55], 2),
    ])
    butter_rest = s[10]
    butter_holder = {"name": "Butter Holder", "position": BUTTER_HOLDER, "active": False, "children": [
        sprite_object("Butter Dish", "kitchen/butter_dish", offset([butter_rest[0], butter_rest[1] - 0.45], BUTTER_HOLDER), 6),
        sprite_object("ButterPiece1", "butter", offset(butter_rest, BUTTER_HOLDER), 7, extra=[box(1.8, 1.6)],
                      children=[sprite_object("Butter Shine", "kitchen/butter_shine", [-0.25, 0.05], 8)]),
    ]}
    egg_holder = {"name": "Egg Holder", "position": EGG_HOLDER, "active": False, "children": [
        sprite_object("Egg Box", "kitchen/egg_box", offset([s[12][0], s[12][1]], EGG_HOLDER), 5, scale=0.9),
        sprite_object("egg1", "egg", offset([s[12][0] - 0.72, s[12][1] + 0.225], EGG_HOLDER), 4, scale=0.9,
                      extra=[box(1.7, 1.7)]),
        sprite_object("egg2", "egg", offset([s[12][0] + 0.72, s[12][1] + 0.225], EGG_HOLDER), 4, scale=0.9,
                      extra=[box(1.7, 1.7)]),
    ]}
    broken_eggs = [{"name": f"BrokenEgg{n}", "position": list(EGG_LANDS),
                    "components": [animator("kitchen/egg_crack")],
                    "children": [sprite_object("Shell Left", "kitchen/egg_shell", [-0.22, 0], 12, rotation=-90,
                                               active=False),
                                 sprite_object("Shell Right", "kitchen/egg_shell", [0.22, 0], 12, rotation=90,
                                               active=False),
                                 sprite_object("Yolk Drop", "kitchen/yolk_drop", [0, 0], 10, active=False)]}
                   for n in (1, 2)]
    sugar = sprite_object("BrownSugerBowl", "kitchen/brown_sugar_bowl", s[11], 7, active=False,
                          extra=[box(1.8, 1.8), animator("kitchen/pour_sugar")], children=[
                              sprite_object("Sugar Heap", "kitchen/brown_sugar_heap", [0, 0.55], 6, scale=[0.95, 0.95]),
                              stream_child((0.75, 0.2), POUR_RIGHT, 1, SUGAR_AT, SUGAR_TINT, 12)])
    molasses = sprite_object(
        "Molasses Bottle", "kitchen/molasses_bottle", s[13], 7, scale=MOLASSES_SCALE, active=False,
        extra=[box(2.2, 2.8), animator("kitchen/pour_molasses")], children=[
            stream_child((0, 0.9), POUR_LEFT, MOLASSES_SCALE, MOLASSES_AT, MOLASSES_TINT, 13),
            sprite_object("Molasses Drop", "kitchen/yolk_drop", [-0.02, 1.0], 11, scale=[0.5, 0.5],
                          color=MOLASSES_TINT, active=False),
            sprite_object("cap", "kitchen/molasses_cap", [0, CAP_ON_BOTTLE], 8, extra=[box(2.0, 1.9, enabled=False)]),
        ])
    water = sprite_object("WaterJug", "kitchen/water_jug", s[14], 7, scale=WATER_SCALE, active=False,
                          extra=[box(2.0, 2.2), animator("kitchen/pour_water")],
                          children=[stream_child((-0.82, 0.72), POUR_WATER, WATER_SCALE, WATER_AT, WATER_TINT, 12)])
    beater = sprite_object("machine-beater", "kitchen/beater", s[15], 7, scale=BEATER_SCALE,
                           rotation=BEATER_REST_ROTATION, active=False,
                           extra=[box(2.2, 2.4), animator("kitchen/beater")],
                           children=[sprite_object("mixer", "kitchen/beater_whisks", [0, 0], 6)])
    table = [butter_holder, sugar, egg_holder, molasses, water, beater, bowl]

    egg_at = {n: [round(s[12][0] + 0.72 * side, 3), round(s[12][1] + 0.225, 3)] for n, side in ((1, -1), (2, 1))}
    hints = [hint_row(f"IngInd{n}", egg_at[1] if n == 12 else s[n], animated=False,
                      controller="kitchen/hint_eggs" if n == 12 else None) for n in range(10, 16)]
    cap_at = [s[13][0], round(s[13][1] + CAP_ON_BOTTLE * MOLASSES_SCALE, 3)]
    hints.append(hint_row("MolasisCap Ind", cap_at))
    # Element 9 goes when the mixing ends: the shells, empty by then (not the
    # cap, which the tap check still looks for).
    elements = [None] * 9 + ["Broken Eggs", "ButterPiece1", "BrownSugerBowl", "egg1", "Molasses Bottle", "WaterJug",
                             "machine-beater", "Butter Dish", "Egg Box"]
    world = room(cupboards_tappable=False) + [
        controller(2, MainIngridients=elements,
                   MainIngridients2nd=["Butter Holder", "BrownSugerBowl", "Egg Holder", "Molasses Bottle",
                                       "WaterJug", "machine-beater", "MainBowl2"]),
        {"name": "Fetch", "children": [use("spot", fetch), use("fetchItem", fetch + [aside])]},
        {"name": "On The Table", "children": table},
        {"name": "Broken Eggs", "children": broken_eggs},
        {"name": "Hints", "children": [{"template": "hint", "each": hints}]},
    ] + common_effects("prompt-open-fridge") + [
        canvas([empty_card("Bar"), card("Bar2", [(r["n"], item) for r, item in zip(fetch, [
            I["butter"], I["brown sugar"], I["eggs"], I["molasses"], I["water"], I["beater"], I["bowl2"]])],
            active=False), empty_card("Bar3")], 4)]
    still, thicken = dough_clips()
    clips = {
        "pour_sugar": pour_clip(POUR_RIGHT, hide=["Sugar Heap"]),
        "pour_sugar.controller": one_state("Pour", "kitchen/pour_sugar"),
        "pour_molasses": pour_clip(POUR_LEFT),
        "pour_molasses.controller": one_state("Pour", "kitchen/pour_molasses"),
        "pour_water": pour_clip(POUR_WATER),
        "pour_water.controller": one_state("Pour", "kitchen/pour_water"),
        "egg_crack": egg_crack_clip(),
        "egg_crack.controller": one_state("Crack", "kitchen/egg_crack"),
        "dough": dough_controller(),
        "dough_still": still,
        "dough_thicken": thicken,
        "beat": beat_clip(),
        "beater": one_state("Beat", "kitchen/beat", loop=True),
        # One hint for both eggs: the second plays once the first is in.
        "hint_egg2": tap_clip(target=egg_at[2]),
        "hint_eggs": ("controller", {"defaultState": "Point", "states": [
            {"name": "Point", "clip": "kitchen/hint_point", "loop": True},
            {"name": "Egg2", "clip": "kitchen/hint_egg2", "loop": True}]}),
    }
    return {"name": "Kitchen2", "templates": templates(with_drag=False), "objects": world}, clips


# ---- variant 3: fetch two, pour the first mixture in, fold, into the fridge --

V3_SPOTS = {17: [-3.4, -2.05], 18: [2.9, -2.75]}
SPATULA_SCALE = 0.8
SPATULA_IN_BOWL, SPATULA_IN_ROTATION = [-0.14, -1.62], 13.32
SPATULA_REST_ROTATION = -77.62
FIRST_MIXTURE_AT, FIRST_MIXTURE_SCALE = (-1.57, -1.47), 0.6
FOLD_TINT = [0.93, 0.74, 0.55]


def variant3():
    I = ITEMS
    s = V3_SPOTS
    fetch = [first_mixture_aside(17, shown=False),
             fetch_row(18, I["spatula"], 2, None, 0.5, s[18], SPATULA_REST_ROTATION)]
    fetch[0]["spotScale"] = FIRST_MIXTURE_SCALE
    fetch[1]["spotScale"] = SPATULA_SCALE
    bowl = sprite_object("MainBowl2", "kitchen/bowl2_front", BOWL_AT, 11, children=[
        sprite_object("Mixture", "kitchen/folded_mixture", [0, 0.5], 10, color=FOLD_TINT + [0], extra=[
            # Narrow and to the right of the spatula's place: each stroke through it is one fold.
            box(0.5, 0.6, offset=[0.55, 0]) | {"isTrigger": True}, {"type": "Rigidbody2D", "isKinematic": True},
            animator("kitchen/mixture", enabled=True), {"type": "S1_MixtureCollider"}]),
        layer("1stMixtureLayer", "kitchen/heap", [-0.35, 0.62], 9, tint="#F5D6A8"),
        sprite_object("Mixture Dough", "kitchen/mixture", [0, 0.52], 8, scale=[0.96, 1], color=DOUGH_TINT + [1]),
        sprite_object("bowl-back", "kitchen/bowl2_back", [0, 0.55], 7),
    ])
    first = sprite_object("MIxtureBowl 1", "mixing_bowl", s[17], 7, scale=FIRST_MIXTURE_SCALE, active=False,
                          extra=[box(3.0, 2.8), animator("kitchen/pour_mixture")],
                          children=[stream_child((1.2, 0.6), POUR_RIGHT, FIRST_MIXTURE_SCALE, FIRST_MIXTURE_AT,
                                                 "#E9B97A", 12)])
    spatula = sprite_object("Spatula", "kitchen/wooden_spatula", s[18], 7, scale=SPATULA_SCALE,
                            rotation=SPATULA_REST_ROTATION, active=False,
                            extra=[box(2.0, 2.6), {"type": "AudioSource", "clip": "spatula", "loop": True}],
                            children=[{"name": "Spatula Collider", "position": [0, -0.75],
                                       "components": [box(0.2, 0.2), {"type": "Rigidbody2D", "isKinematic": True}]}])
    hints = [hint_row("IngInd18", s[17], animated=False),
             hint_row("IngInd19", s[18], animated=False),
             hint_row("FridgeInd", [FRIDGE_AT[0] - 0.6, FRIDGE_AT[1] - 0.6]),
             hint_row("MainBowl2 Ind", BOWL_AT, controller="kitchen/hint_bowl_to_fridge")]
    elements = [None] * 18 + ["MIxtureBowl 1", "Spatula"]
    world = room(cupboards_tappable=True) + [
        fridge_spot(),
        controller(3, MainIngridients=elements, MainIngridients2nd=[None] * 7 + ["MIxtureBowl 1", "Spatula"]),
        {"name": "Fetch", "children": [use("spot", fetch), use("fetchItem", fetch)]},
        {"name": "On The Table", "children": [bowl, first, spatula]},
        tinted("ShadowSpatula", "kitchen/wooden_spatula", SPATULA_IN_BOWL, rotation=SPATULA_IN_ROTATION, order=8,
               scale=[SPATULA_SCALE, SPATULA_SCALE]),
        {"name": "Hints", "children": [{"template": "hint", "each": hints}]},
    ] + common_effects("prompt-bring-bowl") + [
        canvas([empty_card("Bar"), empty_card("Bar2"),
                card("Bar3", [(17, I["first mixture"]), (18, I["spatula"])], active=False)], 5)]
    clips = {
        "pour_mixture": pour_clip(POUR_RIGHT),
        "pour_mixture.controller": one_state("Pour", "kitchen/pour_mixture"),
        "hint_bowl_to_fridge": hint_move_clip(BOWL_AT, FRIDGE_SPOT_AT),
        "hint_bowl_to_fridge.controller": one_state("Point", "kitchen/hint_bowl_to_fridge", loop=True),
    }
    return {"name": "Kitchen3", "templates": templates(with_drag=False), "objects": world}, clips


# ---- writing ----------------------------------------------------------------

def render_scene(scene):
    return json.dumps(scene, indent=1, ensure_ascii=False) + "\n"


def outputs():
    files = {}
    for n, variant in enumerate([variant1, variant2, variant3], start=1):
        scene, clips = variant()
        files[f"scenes/kitchen{n}.json"] = render_scene(scene)
        for name, (kind, body) in clips.items():
            name = name.removesuffix("." + kind)
            files[f"assets/animations/kitchen/{name}.{kind}.json"] = json.dumps(body, indent=1) + "\n"
    return files


def main():
    return shared.write_or_check(ROOT, outputs(), "tools/scenegen/kitchen_scenes.py")


if __name__ == "__main__":
    sys.exit(main())

"""Scene pieces that every stage shares: the camera, the doors, the checklist
card, the pointing hand, the sparkles, the cheers and the next button. Scene
files cannot include one another, so the stage generators take their
templates from here and each scene file carries its own copy."""
import math
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))

# Canvas units (100 to a world unit) of a button a child presses: 2.3 world
# units, 15 mm on a 6.1-inch phone held sideways. A parent's buttons are at
# least 1.4 (9 mm).
CHILD_BUTTON = 230
# The kitchen table's centre: its top edge is at y -1.2 and its picture runs
# on below the 15 x 10 world, for tall screens.
TABLE_AT = [0, -3.7]

TEMPLATES = {
    # A sound object, found by its name.
    "sound": {"name": "{name}", "components": [{"type": "AudioSource", "clip": "{clip}"}]},
    # A cupboard door hinged at its left edge: the sprite's canvas centre is the
    # hinge, the collider covers the door at the depth of the door taps.
    "cupboard": {
        "name": "DoorBtn{n}", "position": "{at}",
        "components": [
            {"type": "SpriteRenderer", "sprite": "{door}", "sortingOrder": 3},
            {"type": "BoxCollider2D", "offset": [1.1, 0], "size": [2.2, 2.1], "enabled": "{tappable}"},
            {"type": "Animator", "controller": "kitchen/cupboard"},
        ],
        # The middle of the door, for scripts to tap (the object itself is the hinge).
        "children": [{"name": "Cupboard{n}", "position": [1.1, 0]}],
    },
    # A tick on the checklist card, hidden until its item is on the table.
    "tick": {
        "name": "tick{n}", "position": "{at}",
        "components": [{"type": "Image", "sprite": "check", "size": [62, 62], "enabled": False,
                        "raycastTarget": False}],
    },
    # A picture of an item to fetch, on the checklist card.
    "cardPicture": {
        "name": "CardItem{n}", "position": "{at}",
        "components": [{"type": "Image", "sprite": "{sprite}", "size": "{size}", "raycastTarget": False}],
    },
    # The pointing hand of one step: hidden until its step, then it taps
    # towards the object with its fingertip.
    "hint": {
        "name": "{name}", "position": "{at}", "rotation": "{rotation}",
        "components": [
            {"type": "SpriteRenderer", "sprite": "hand", "sortingOrder": 40, "enabled": False},
            {"type": "Animator", "controller": "{controller}", "enabled": "{animated}"},
        ],
    },
    "sparkle": {
        "name": "{name}", "position": "{at}",
        "components": [{"type": "ParticleEffect", "count": "{count}", "lifetime": 0.9, "speed": 3.4,
                        "gravity": -5, "size": 0.2, "seed": "{seed}",
                        "colors": ["#FFD23F", "#FFFFFF", "#FF7EB6", "#4BA3F2", "#5CCB6A"]}],
    },
}



def _fingertip():
    # The game's own line, so that the clips and the hints placed at run time agree.
    path = os.path.join(ROOT, "frame", "PointingHand.hpp")
    found = re.search(r"kHandFingertip\{(-?[0-9.]+)f, (-?[0-9.]+)f\}", open(path).read())
    if not found:
        raise SystemExit(f"{path}: no kHandFingertip{{x, y}} to place the hand by")
    return float(found.group(1)), float(found.group(2))


HAND_FINGERTIP = _fingertip()


def hand_at(tip, rotation=0, scale=1):
    """Where the hand's centre goes for its fingertip to be on tip (world),
    turned by rotation degrees and scaled by scale."""
    a = math.radians(rotation)
    x, y = HAND_FINGERTIP[0] * scale, HAND_FINGERTIP[1] * scale
    return [round(tip[0] - (x * math.cos(a) - y * math.sin(a)), 3),
            round(tip[1] - (x * math.sin(a) + y * math.cos(a)), 3)]


def curve_at(keys, t):
    """The value at time t of a curve of {"time", "value"} keys of numbers, linear between them."""
    if t <= keys[0]["time"]:
        return keys[0]["value"]
    for a, b in zip(keys, keys[1:]):
        if t <= b["time"]:
            f = (t - a["time"]) / (b["time"] - a["time"])
            return a["value"] + (b["value"] - a["value"]) * f
    return keys[-1]["value"]


# Sound objects of a stage and the generated clips they play.
STAGE_SOUNDS = [
    ("Doors Btn Sound", "door"),
    ("DragSound1", "pickup"),
    ("DragSound2", "cap-pop"),
    ("DropSound1", "drop1"),
    ("DropSound2", "drop2"),
    ("DropSound3", "drop3"),
    ("Upsound", "drop4"),
    ("TryAgain", "try-again"),
    ("YourRBest", "you-are-the-best"),
    ("TaskSound", "task-done"),
]


def camera(background="#FFF3D6"):
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "background": background}]}


def sounds():
    rows = [{"name": name, "clip": clip} for name, clip in STAGE_SOUNDS]
    rows += [{"name": f"Cheer{n}", "clip": f"cheer{n}"} for n in range(1, 13)]
    return {"name": "Sounds", "children": [{"template": "sound", "each": rows}]}


def sparkles(where):
    """where: (name, x, y, count) rows; the code moves show1 onto each placed item."""
    rows = [{"name": name, "at": [x, y], "count": count, "seed": i + 3}
            for i, (name, x, y, count) in enumerate(where)]
    return {"name": "Sparkles", "children": [{"template": "sparkle", "each": rows}]}


def fridge(at, collider_offset, tappable):
    """The fridge door "DoorBtn1": its sprite swaps between open and closed."""
    return {"name": "DoorBtn1", "position": at,
            "components": [
                {"type": "SpriteRenderer", "sprite": "fridge_closed", "sortingOrder": 3},
                {"type": "BoxCollider2D", "offset": collider_offset, "size": [2.5, 5.9],
                 "enabled": tappable},
            ]}


def idle_hand(rotation, first_prompt, first_delay=10):
    """The hand that shows the next thing to touch to a child who has done
    nothing for a while; it turns as the stage's own hints do. Its voice says
    the stage's first step (the clip first_prompt), then "tap" or "put it in
    its place" with each showing."""
    prompts = [("First Prompt", first_prompt), ("Tap Prompt", "prompt-tap-here"),
               ("Place Prompt", "prompt-put-in-place")]
    return {"name": "Idle Hand", "rotation": rotation, "components": [
        {"type": "SpriteRenderer", "sprite": "hand", "sortingOrder": 40, "enabled": False},
        {"type": "IdleHint", "firstDelay": first_delay, "delay": 10,
         "FirstPrompt": "First Prompt", "TapPrompt": "Tap Prompt", "PlacePrompt": "Place Prompt"}],
        "children": [{"template": "sound", "each": [{"name": name, "clip": clip}
                                                    for name, clip in prompts]}]}


def next_button(controller_object, controller_type, next_index):
    """The stage's next button: hidden and not pressable until its animation pops it in.
    A child presses it: 2.3 world units across (15 mm on a 6.1-inch phone held sideways)."""
    return {"name": "NextSceenBtn", "position": [630, -330], "scale": 0,
            "components": [
                {"type": "Image", "sprite": "button_play", "size": [CHILD_BUTTON, CHILD_BUTTON],
                 "anchorX": "right", "anchorY": "bottom"},
                {"type": "Button", "enabled": False, "onClick": [
                    {"target": controller_object, "component": controller_type, "operation": "NextLevel"},
                    {"target": "Hand-over", "component": "NextSceneCalling",
                     "operation": "CallingFromOtherScene", "argument": next_index}]},
                {"type": "Animator", "controller": "kitchen/next_button", "enabled": False},
            ]}


def hand_over():
    return {"name": "Hand-over", "components": [{"type": "NextSceneCalling"}]}


def music():
    # The menu's music object keeps playing across scenes; a stage started on its
    # own (--scene N) brings a copy that removes itself when the first one exists.
    return {"name": "BgMusic",
            "components": [{"type": "BgSoundController"},
                           {"type": "AudioSource", "clip": "music", "music": True, "loop": True,
                            "playOnStart": True,
                            "volume": 0.45}]}


def sprite_object(name, sprite, at, order, rotation=0, scale=None, extra=(), children=(),
                  active=True, enabled=True, color=None, tag=None, draw_size=None):
    """An object drawn by a sprite renderer, with only the keys that differ
    from the defaults."""
    renderer = {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order}
    if not enabled:
        renderer["enabled"] = False
    if color:
        renderer["color"] = color
    if draw_size:
        renderer["drawSize"] = draw_size
    o = {"name": name, "position": at, "components": [renderer] + list(extra)}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if rotation:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = scale
    if children:
        o["children"] = list(children)
    return o


def box(w, h, enabled=True, offset=None, trigger=False):
    c = {"type": "BoxCollider2D", "size": [w, h]}
    if offset:
        c["offset"] = offset
    if trigger:
        c["isTrigger"] = True
    if not enabled:
        c["enabled"] = False
    return c


def animator(controller, enabled=False):
    a = {"type": "Animator", "controller": controller}
    if not enabled:
        a["enabled"] = False
    return a


def use(template, rows):
    """One template use for rows numbered n, n + 1, ...: the numbers go into "for"."""
    first = rows[0]["n"]
    assert [r["n"] for r in rows] == list(range(first, first + len(rows)))
    return {"template": template, "for": [first, first + len(rows) - 1],
            "each": [{k: v for k, v in r.items() if k != "n"} for r in rows]}


def write_or_check(root, files, generator):
    """Writes the generated files, or with --check only says which are stale
    (exit status 1): the tests keep the committed files in step."""
    import os
    import sys
    check = "--check" in sys.argv[1:]
    stale = []
    for path, text in files.items():
        full = os.path.join(root, path)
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
        print("out of date (run %s):" % generator, ", ".join(stale))
        return 1
    return 0

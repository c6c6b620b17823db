#!/usr/bin/env python3
"""Writes tests/playthrough/game.txt, the whole game in one run, from the
scripts of the frame and of each stage and the hand-overs between them, so
that the one run stays in step with the scripts it is made of. After each
hand-over the run waits for the level-end event of the scene it reached.

    tools/playthrough/game_script.py          write the file
    tools/playthrough/game_script.py --check  fail if it is out of date
"""
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = "tests/playthrough/game.txt"

# (script, the scene it leaves the run in, when that scene sends a level-end event)
PARTS = [
    ("frame", "Kitchen1"),
    ("kitchen1", None), ("next-scene-after-ad", "Kitchen2"),
    ("kitchen2", None), ("next-scene-no-ad", "Kitchen3"),
    ("kitchen3", None), ("next-scene-after-ad", "Cutting"),
    ("cutting", None), ("next-scene-no-ad", "House"),
    ("house", None), ("next-scene-after-ad", "Decor"),
    ("decor", None), ("home-and-play-again", "Kitchen1"),
]

HEADER = """\
# The whole game in one fresh process: the splash, the menu's play button,
# every loading screen (the interstitials of the odd visits closed as a
# player would), the three kitchen scenes, cutting, house and decoration to
# the end dialog, home to the menu and play again into the first kitchen.
# Written by tools/playthrough/game_script.py from the scripts named below;
# edit those, not this file.
"""


def script():
    out = [HEADER]
    for name, reached in PARTS:
        out.append(f"\n# ---- {name}.txt\n")
        with open(os.path.join(ROOT, "tests/playthrough", name + ".txt")) as f:
            for line in f.read().splitlines():
                # Screenshots are for docs/, when a stage's script is run on its own.
                if not line.startswith("screenshot "):
                    out.append(line + "\n")
        if reached:
            out.append(f'until "analytics: level_end {{level_name: \\"{reached}\\"}}" 2\n')
    return "".join(out)


def main():
    text = script()
    path = os.path.join(ROOT, OUT)
    old = open(path).read() if os.path.exists(path) else None
    if old == text:
        return 0
    if "--check" in sys.argv[1:]:
        print(f"out of date (run tools/playthrough/game_script.py): {OUT}")
        return 1
    with open(path, "w") as f:
        f.write(text)
    print("wrote", OUT)
    return 0


if __name__ == "__main__":
    sys.exit(main())

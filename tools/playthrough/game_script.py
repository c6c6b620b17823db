#!/usr/bin/env python3
"""Writes tests/playthrough/game.txt, the whole game in one run, and
tests/playthrough/long-session.txt, the whole game played again and again in
one run, from the scripts of the frame and of each stage and the hand-overs
between them, so that the runs stay in step with the scripts they are made
of. After each hand-over a run waits for the level-end event of the scene it
reached.

    tools/playthrough/game_script.py          write the files
    tools/playthrough/game_script.py --check  fail if one is out of date
    tools/playthrough/game_script.py --screens FILE
        write the whole game with the stages' screenshot lines kept, which
        redraws the README's pictures of the stages as a player sees them:
        cookie-cottage --headless --mute --fresh --seed 1 --script FILE
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = "tests/playthrough/game.txt"
SESSION_OUT = "tests/playthrough/long-session.txt"
SESSION_ROUNDS = 4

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

# One round of the game, from the first kitchen to the end dialog. It uses
# six loading screens, the play again's included, so every round meets the
# interstitials where the first did.
ROUND = [
    ("kitchen1", None), ("next-scene-after-ad", "Kitchen2"),
    ("kitchen2", None), ("next-scene-no-ad", "Kitchen3"),
    ("kitchen3", None), ("next-scene-after-ad", "Cutting"),
    ("cutting", None), ("next-scene-no-ad", "House"),
    ("house", None), ("next-scene-after-ad", "Decor"),
    ("decor", None),
]

# The parent gate asks a new number each time, so a later round closes it
# where the first round answers it wrongly: both open nothing. The whole
# game's runs fix the dice (--seed 1) so that the first round's are known.
LATER_ROUND = [
    (re.compile(r'^until "ParentGate: Type the number [a-z -]+"( \S+)?$'), "wait 0.2"),
    (re.compile(r"^tap @GateKey\d$"), "# (a key of the pad: the question is another)"),
    (re.compile(r"^tap @GateOk$"), "tap @GateClose"),
    (re.compile(r'^until "ParentGate: the wrong answer \d+; nothing opened"'),
     'until "ParentGate: closed; nothing opened"'),
]

SESSION_HEADER = """\
# The whole game again and again in one run, as one long afternoon: the
# splash and the menu, then %d rounds from the first kitchen to the end
# dialog, each but the last played again from the end dialog, the last home
# to the menu and into the first kitchen again. cc_soak plays it and reads
# the memory as each round ends (the lines "# ==== round N"). Run it with
# the dice fixed, as the first round answers the parent gate: --seed 1.
# Written by tools/playthrough/game_script.py from the scripts named below;
# edit those, not this file.
""" % SESSION_ROUNDS

HEADER = """\
# The whole game in one fresh process: the splash, the menu's play button,
# every loading screen (the interstitials of the odd visits closed as a
# player would), the three kitchen scenes, cutting, house and decoration to
# the end dialog, home to the menu and play again into the first kitchen.
# Run it with the dice fixed, as it answers the parent gate: --seed 1.
# Written by tools/playthrough/game_script.py from the scripts named below;
# edit those, not this file.
"""


def parts(out, names, rewrites=(), screenshots=False):
    for name, reached in names:
        out.append(f"\n# ---- {name}.txt\n")
        with open(os.path.join(ROOT, "tests/playthrough", name + ".txt")) as f:
            for line in f.read().splitlines():
                # Screenshots are for docs/, when a stage's script is run on its own.
                if line.startswith("screenshot ") and not screenshots:
                    continue
                for pattern, replacement in rewrites:
                    line = pattern.sub(replacement, line)
                out.append(line + "\n")
        if reached:
            out.append(f'until "analytics: level_end {{level_name: \\"{reached}\\"}}" 2\n')


def script(screenshots=False):
    out = [HEADER]
    parts(out, PARTS, screenshots=screenshots)
    return "".join(out)


def session():
    out = [SESSION_HEADER]
    parts(out, PARTS[:1])
    for n in range(1, SESSION_ROUNDS + 1):
        out.append(f"\n# ==== round {n}\n")
        parts(out, ROUND, LATER_ROUND if n > 1 else ())
        last = n == SESSION_ROUNDS
        parts(out, [("home-and-play-again" if last else "play-again", "Kitchen1")],
              LATER_ROUND if n > 1 else ())
    return "".join(out)


def write(rel, text):
    path = os.path.join(ROOT, rel)
    old = open(path).read() if os.path.exists(path) else None
    if old == text:
        return 0
    if "--check" in sys.argv[1:]:
        print(f"out of date (run tools/playthrough/game_script.py): {rel}")
        return 1
    with open(path, "w") as f:
        f.write(text)
    print("wrote", rel)
    return 0


def main():
    if "--screens" in sys.argv[1:]:
        with open(sys.argv[sys.argv.index("--screens") + 1], "w") as f:
            f.write(script(screenshots=True))
        return 0
    return write(OUT, script()) | write(SESSION_OUT, session())


if __name__ == "__main__":
    sys.exit(main())

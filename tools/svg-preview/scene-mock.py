#!/usr/bin/env python3
# A rough picture of a scene's layout before the game can draw it: every
# SpriteRenderer and Image composited at its place with ImageMagick (rotation,
# mirroring and tint approximated; no text, particles, animation or fill).
#   tools/svg-preview/scene-mock.py SCENE.json OUT.png   (from the repository root,
#   after building svg-preview into build/)
import json, math, os, subprocess, sys, tempfile
scene = json.load(open(sys.argv[1]))
tool = "build/tools/svg-preview/svg-preview"
sprites = "assets/sprites/"
work = tempfile.mkdtemp(prefix="scene-mock-")
items = []  # (order, kind, name, sprite, x, y, rot, sx, sy, w, h)
def natural(s):
    import re
    head = open(sprites + s + ".svg").read(400)
    w = float(re.search(r'width="([0-9.]+)', head).group(1)); h = float(re.search(r'height="([0-9.]+)', head).group(1))
    return w, h
def walk(o, T, ui):
    p = o.get("position", [0, 0]); r = o.get("rotation", 0); s = o.get("scale", [1, 1])
    if not isinstance(s, list): s = [s, s]
    px, py, pr, psx, psy = T
    a = math.radians(pr)
    x = px + (p[0] * psx) * math.cos(a) - (p[1] * psy) * math.sin(a)
    y = py + (p[0] * psx) * math.sin(a) + (p[1] * psy) * math.cos(a)
    t = (x, y, pr + r * (1 if psx * psy > 0 else -1), psx * s[0], psy * s[1])
    isui = ui or any(c["type"] == "Canvas" for c in o.get("components", []))
    for c in o.get("components", []):
        if c["type"] == "SpriteRenderer" and c.get("sprite"):
            w, h = natural(c["sprite"])
            sx = t[3] * (-1 if c.get("flipX") else 1)
            items.append((c.get("sortingOrder", 0), c["sprite"], t[0] * 100 + 750, 500 - t[1] * 100, t[2], sx, t[4], w * abs(t[3]), h * abs(t[4]), c.get("color")))
        if c["type"] == "Image" and c.get("sprite"):
            sz = c.get("size", [100, 100])
            items.append((1000, c["sprite"], t[0] + 750, 500 - t[1], 0, 1, 1, sz[0], sz[1], None))
    for ch in o.get("children", []):
        walk(ch, t, isui)
for o in scene["objects"]:
    walk(o, (0, 0, 0, 1, 1), False)
items.sort(key=lambda i: i[0])
cmd = ["/usr/bin/convert", "-size", "1500x1000", "xc:#FFF3D6"]
for n, (order, s, cx, cy, rot, sx, sy, w, h, col) in enumerate(items):
    png = os.path.join(work, "%d.png" % n)
    subprocess.run([tool, sprites + s + ".svg", png, str(max(1, int(w)))], check=True, capture_output=True)
    ops = ["-resize", "%dx%d!" % (max(1, int(w)), max(1, int(h)))]
    if sx < 0: ops.append("-flop")
    if sy < 0: ops.append("-flip")
    if col: ops += ["(", "+clone", "-fill", col, "-colorize", "100", ")", "-compose", "multiply", "-composite", "-compose", "over"]
    if rot: ops += ["-background", "none", "-rotate", str(-rot)]
    subprocess.run(["/usr/bin/convert", png] + ops + [png], check=True)
    iw, ih = map(int, subprocess.run(["/usr/bin/identify", "-format", "%w %h", png], capture_output=True, text=True).stdout.split())
    cmd += [png, "-geometry", "+%d+%d" % (cx - iw / 2, cy - ih / 2), "-composite"]
cmd.append(sys.argv[2])
subprocess.run(cmd, check=True)

#!/usr/bin/env python3
"""Draws built skeletons in poses, for review: one row per skeleton, one column per moment.

    python3 art/pose.py ASSETS_DIR OUT.svg NAME:ANIMATION[:SCALE] ...
    rsvg-convert -o OUT.png OUT.svg

Reads only what the game reads (gui/anims/NAME.json, .atlas and the page picture) and poses the
bones as the engine does (engine/extras/SKELETON_FORMAT.md): keys added to the setup pose,
linear or stepped, counter-clockwise degrees, y up. ANIMATION "setup" draws the setup pose.
Standard library only; the page picture is embedded, so the SVG stands alone.
"""

import base64
import json
import math
import os
import sys

MOMENTS = 6  # columns: evenly spread over one loop of the animation
CELL = 700


def read_atlas(path):
    page, regions = None, {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if not fields or fields[0].startswith("#"):
                continue
            if fields[0] == "page":
                page = (fields[1], int(fields[2]), int(fields[3]))
            elif fields[0] == "region":
                regions[fields[1]] = tuple(int(v) for v in fields[2:6])
    return page, regions


def sample(keys, t, fields):
    if not keys or t < keys[0]["time"]:
        return None
    i = 0
    while i + 1 < len(keys) and keys[i + 1]["time"] <= t:
        i += 1
    key = keys[i]
    if i + 1 == len(keys) or key.get("curve") == "stepped":
        return [key.get(f, 0) for f in fields]
    nxt = keys[i + 1]
    span = nxt["time"] - key["time"]
    k = (t - key["time"]) / span if span > 0 else 1
    return [key.get(f, 0) + (nxt.get(f, 0) - key.get(f, 0)) * k for f in fields]


def matrix(x, y, degrees, sx, sy):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return (c * sx, s * sx, -s * sy, c * sy, x, y)


def concat(inner, outer):
    """inner then outer: both (a, b, c, d, tx, ty) mapping (x, y) to (a x + c y + tx, b x + d y + ty)."""
    a, b, c, d, tx, ty = inner
    A, B, C, D, TX, TY = outer
    return (a * A + b * C, a * B + b * D, c * A + d * C, c * B + d * D,
            tx * A + ty * C + TX, tx * B + ty * D + TY)


def pose(doc, animation, t):
    bones = {}
    local = {}
    for bone in doc["bones"]:
        local[bone["name"]] = [bone.get("x", 0), bone.get("y", 0), bone.get("rotation", 0),
                               bone.get("scaleX", 1), bone.get("scaleY", 1)]
    slots = {s["name"]: s.get("attachment") for s in doc["slots"]}
    anim = doc.get("animations", {}).get(animation)
    if anim:
        for name, timelines in anim.get("bones", {}).items():
            setup = next(b for b in doc["bones"] if b["name"] == name)
            if "rotate" in timelines and (v := sample(timelines["rotate"], t, ["angle"])):
                local[name][2] = setup.get("rotation", 0) + v[0]
            if "translate" in timelines and (v := sample(timelines["translate"], t, ["x", "y"])):
                local[name][0] = setup.get("x", 0) + v[0]
                local[name][1] = setup.get("y", 0) + v[1]
            if "scale" in timelines and (v := sample(timelines["scale"], t, ["x", "y"])):
                local[name][3] = setup.get("scaleX", 1) * v[0]
                local[name][4] = setup.get("scaleY", 1) * v[1]
        for name, timelines in anim.get("slots", {}).items():
            keys = timelines.get("attachment", [])
            if keys and t >= keys[0]["time"]:
                i = 0
                while i + 1 < len(keys) and keys[i + 1]["time"] <= t:
                    i += 1
                slots[name] = keys[i]["name"]
    for bone in doc["bones"]:
        m = matrix(*local[bone["name"]])
        bones[bone["name"]] = concat(m, bones[bone["parent"]]) if "parent" in bone else m
    return bones, slots


def duration(doc, animation):
    end = 0
    anim = doc.get("animations", {}).get(animation, {})
    for group in ("bones", "slots"):
        for timelines in anim.get(group, {}).values():
            for keys in timelines.values():
                end = max([end] + [k["time"] for k in keys])
    return end


def draw(doc, page_href, page, regions, bones, slots, ox, oy, scale):
    """SVG of the posed skeleton with its origin at (ox, oy) of the sheet (y down)."""
    out = []
    skin = doc["skins"]["default"]
    for slot in doc["slots"]:
        name = slots.get(slot["name"])
        if not name:
            continue
        att = skin.get(slot["name"], {}).get(name)
        if att is None:
            continue
        rx, ry, rw, rh = regions[att.get("image", name)]
        w, h = att.get("width", rw), att.get("height", rh)
        m = concat(matrix(att.get("x", 0), att.get("y", 0), att.get("rotation", 0),
                          att.get("scaleX", 1), att.get("scaleY", 1)), bones[slot["bone"]])
        # Skeleton (y up) to sheet (y down), then the image's own top-left corner.
        a, b, c, d, tx, ty = m
        sheet = (a * scale, -b * scale, -c * scale, d * scale, ox + tx * scale, oy - ty * scale)
        out.append(f'<g transform="matrix({" ".join(f"{v:.4f}" for v in sheet)})">'
                   f'<svg x="{-w / 2:.2f}" y="{-h / 2:.2f}" width="{w}" height="{h}" '
                   f'viewBox="{rx} {ry} {rw} {rh}" preserveAspectRatio="none">'
                   f'<use href="#{page_href}" x="0" y="0"/></svg></g>')
    return "\n".join(out)


def main(argv):
    if len(argv) < 4:
        print(__doc__)
        return 1
    assets, target = argv[1], argv[2]
    rows = [request.split(":") for request in argv[3:]]
    defs, body = [], []
    for r, row in enumerate(rows):
        name, animation = row[0], row[1]
        scale = float(row[2]) if len(row) > 2 else 1.0
        base = os.path.join(assets, "gui", "anims", name)
        with open(base + ".json", encoding="utf-8") as f:
            doc = json.load(f)
        page, regions = read_atlas(base + ".atlas")
        with open(os.path.join(os.path.dirname(base), page[0]), "rb") as f:
            data = base64.b64encode(f.read()).decode("ascii")
        page_id = f"page{r}"
        defs.append(f'<image id="{page_id}" width="{page[1]}" height="{page[2]}" '
                    f'href="data:image/png;base64,{data}"/>')
        length = duration(doc, animation)
        for col in range(MOMENTS):
            t = length * col / MOMENTS if animation != "setup" else 0
            bones, slots = pose(doc, animation, t)
            ox, oy = col * CELL + CELL / 2, r * CELL + CELL * 0.9
            if doc["skeleton"]["width"] > CELL / 2:
                ox = col * CELL + 20  # a speaker: placed by its bottom-left corner
            body.append(f'<line x1="{col * CELL}" y1="{oy}" x2="{col * CELL + CELL}" y2="{oy}" '
                        f'stroke="#999" stroke-width="1"/>')
            body.append(draw(doc, page_id, page, regions, bones, slots, ox, oy, scale))
    width, height = CELL * MOMENTS, CELL * len(rows)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">\n'
           f'<rect width="{width}" height="{height}" fill="#d8d0b8"/>\n<defs>{"".join(defs)}</defs>\n'
           + "\n".join(body) + "\n</svg>\n")
    with open(target, "w", encoding="utf-8") as f:
        f.write(svg)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

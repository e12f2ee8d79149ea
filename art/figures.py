"""People and animals of the game, drawn side-on, facing right, feet at y = 0 (y grows down).

Both species share the skeleton of poses but not the build: the antecessor is slighter and
darker, with little clothing; the neanderthal is stocky, lighter-skinned, wrapped in furs with a
heavy brow.
"""

import math
import re

from svgkit import (BONE, DARK_FUR, DARK_STONE, FIRE, FLAME, FUR, LIGHT_STONE, OCHRE, OUTLINE,
                    SIENNA, STONE, WOOD, Svg, mix, seeded, smooth_closed, smooth_open)

SPECIES = {
    "antecessor": dict(skin="#7a4a2c", hair="#23130a", limb=7.0, torso=15.0, head=8.6,
                       brow=False, cloth="#a8743f", fur=False),
    "neanderthal": dict(skin="#c48e64", hair="#6a3a18", limb=10.0, torso=22.0, head=9.6,
                        brow=True, cloth=FUR, fur=True),
}

# Joints of each pose, in figure units (a standing figure is about 95 units tall).
POSES = {
    "stand": dict(head=(1, -86), sh=(0, -74), hip=(0, -44), kb=(-3, -22), fb=(-6, 0),
                  kf=(3, -22), ff=(7, 0), eb=(-5, -58), hb=(-6, -44), ef=(5, -58), hf=(7, -44)),
    "gather": dict(head=(17, -66), sh=(10, -63), hip=(-4, -42), kb=(-8, -21), fb=(-13, 0),
                   kf=(7, -22), ff=(9, 0), eb=(12, -46), hb=(16, -33), ef=(22, -48),
                   hf=(31, -36)),
    "make": dict(head=(7, -59), sh=(3, -48), hip=(-3, -19), kb=(14, -27), fb=(22, 0),
                 kf=(17, -23), ff=(27, -1), eb=(9, -31), hb=(20, -31), ef=(14, -37),
                 hf=(23, -42)),
    "hunt": dict(head=(3, -87), sh=(1, -75), hip=(-2, -45), kb=(-13, -24), fb=(-21, 0),
                 kf=(10, -24), ff=(15, 0), eb=(-10, -67), hb=(-3, -75), ef=(12, -66),
                 hf=(23, -71)),
    "butcher": dict(head=(11, -63), sh=(5, -52), hip=(-6, -25), kb=(5, -3), fb=(-17, 0),
                    kf=(12, -25), ff=(14, 0), eb=(12, -40), hb=(22, -25), ef=(17, -38),
                    hf=(28, -28)),
    "innovate": dict(head=(1, -86), sh=(0, -74), hip=(0, -44), kb=(-3, -22), fb=(-7, 0),
                     kf=(4, -22), ff=(8, 0), eb=(-6, -58), hb=(-8, -44), ef=(9, -86),
                     hf=(12, -99)),
    "move": dict(head=(5, -87), sh=(3, -75), hip=(0, -45), kb=(-8, -22), fb=(-15, 0),
                 kf=(9, -24), ff=(15, -1), eb=(11, -61), hb=(17, -57), ef=(11, -61),
                 hf=(17, -57)),
    "talk": dict(head=(1, -86), sh=(0, -74), hip=(0, -44), kb=(-3, -22), fb=(-6, 0),
                 kf=(3, -22), ff=(7, 0), eb=(-5, -58), hb=(-6, -44), ef=(12, -56),
                 hf=(24, -60)),
    "spring": dict(head=(12, -74), sh=(7, -63), hip=(-1, -38), kb=(-15, -18), fb=(-24, -2),
                   kf=(12, -28), ff=(21, -10), eb=(15, -62), hb=(26, -66), ef=(18, -56),
                   hf=(29, -58)),
}


def human(s, species, pose, x, y, scale, rng=None, flip=False, variant=0):
    """A person of the species in the pose, feet centre at (x, y), `scale` pixels per unit."""
    p = SPECIES[species]
    j = POSES[pose]
    skin = mix(p["skin"], "#000000", 0.06 * (variant % 3))
    hair = [p["hair"], mix(p["hair"], "#777060", 0.55), mix(p["hair"], OCHRE, 0.35)][variant % 3]
    skin_back = mix(skin, "#000000", 0.18)
    flipper = " scale(-1,1)" if flip else ""
    s.open(f"translate({x:.1f},{y:.1f}){flipper} scale({scale:.3f})")
    lw = p["limb"]
    ow = 2.2  # outline width in figure units
    # Back limbs, darker.
    s.limb([j["hip"], j["kb"], j["fb"]], lw, skin_back, ow)
    s.limb([j["sh"], j["eb"], j["hb"]], lw * 0.85, skin_back, ow)
    foot(s, j["fb"], lw, p, skin_back, ow)
    # Torso.
    s.limb([j["sh"], j["hip"]], p["torso"], skin, ow)
    if p["fur"]:
        fur_tunic(s, j, p, ow)
    else:
        loincloth(s, j, p, ow)
    # Front leg.
    s.limb([j["hip"], j["kf"], j["ff"]], lw, skin, ow)
    if p["fur"]:
        s.limb([j["kf"], j["ff"]], lw * 1.15, FUR, ow)
    foot(s, j["ff"], lw, p, skin, ow)
    head(s, j, p, skin, hair, ow)
    # Front arm.
    s.limb([j["sh"], j["ef"], j["hf"]], lw * 0.85, skin, ow)
    if p["fur"]:
        s.limb([j["sh"], (j["sh"][0] * 0.5 + j["ef"][0] * 0.5, j["sh"][1] * 0.5 + j["ef"][1] * 0.5)],
               lw * 1.2, FUR, ow)
    s.close()


def foot(s, at, lw, p, colour, ow):
    fx, fy = at
    s.ellipse(fx + lw * 0.45, fy - lw * 0.25, lw * 0.85, lw * 0.45,
              FUR if p["fur"] else colour, OUTLINE, ow)


def fur_tunic(s, j, p, ow):
    (sx, sy), (hx, hy) = j["sh"], j["hip"]
    w = p["torso"] * 0.62
    dx, dy = hx - sx, hy - sy
    length = max(1.0, (dx * dx + dy * dy) ** 0.5)
    nx, ny = -dy / length * w, dx / length * w
    hem = [(hx + nx * 1.1 + dx * 0.3, hy + ny * 1.1 + dy * 0.3)]
    steps = 5
    for i in range(1, steps):
        t = i / steps
        bx = hx + nx * (1.1 - 2.2 * t) + dx * 0.3
        by = hy + ny * (1.1 - 2.2 * t) + dy * 0.3
        hem.append((bx + dx * (0.1 if i % 2 else -0.02), by + dy * (0.1 if i % 2 else -0.02)))
    hem.append((hx - nx * 1.1 + dx * 0.3, hy - ny * 1.1 + dy * 0.3))
    body = [(sx + nx * 0.9, sy + ny * 0.9 - 2)] + hem + [(sx - nx * 0.9, sy - ny * 0.9 - 2)]
    s.poly(body, FUR, OUTLINE, ow)
    # Light fur trim at the neck.
    s.ellipse(sx, sy - 1, w * 0.95, 3.2, "#d9c39a", OUTLINE, ow * 0.8)


def loincloth(s, j, p, ow):
    hx, hy = j["hip"]
    s.poly([(hx - 7, hy - 3), (hx + 8, hy - 3), (hx + 4, hy + 10), (hx - 2, hy + 7)],
           p["cloth"], OUTLINE, ow)


def head(s, j, p, skin, hair, ow):
    hx, hy = j["head"]
    r = p["head"]
    # Neck.
    s.limb([j["sh"], (hx - 1, hy + r * 0.6)], r * 0.8, skin, ow)
    if p["brow"]:
        # Long low skull, heavy brow, big nose, little chin.
        s.ellipse(hx - 1, hy, r * 1.15, r * 0.95, skin, OUTLINE, ow)
        s.path(f"M{hx - r * 1.2:.1f},{hy - r * 0.2:.1f} Q{hx - r * 0.9:.1f},{hy - r * 1.25:.1f} "
               f"{hx + r * 0.5:.1f},{hy - r * 0.95:.1f} L{hx + r * 0.2:.1f},{hy - r * 0.45:.1f} "
               f"Q{hx - r * 0.5:.1f},{hy - r * 0.5:.1f} {hx - r * 0.8:.1f},{hy + r * 0.5:.1f} Z",
               hair, OUTLINE, ow * 0.8)
        s.limb([(hx + r * 0.35, hy - r * 0.4), (hx + r * 1.15, hy - r * 0.3)], r * 0.32,
               mix(skin, "#000000", 0.12), ow * 0.7)
        s.path(f"M{hx + r * 1.0:.1f},{hy - r * 0.2:.1f} Q{hx + r * 1.6:.1f},{hy + r * 0.25:.1f} "
               f"{hx + r * 1.0:.1f},{hy + r * 0.4:.1f} Z", skin, OUTLINE, ow * 0.7)
        s.circle(hx + r * 0.62, hy - r * 0.12, r * 0.13, OUTLINE, None)
        # Beard.
        s.path(f"M{hx - r * 0.3:.1f},{hy + r * 0.5:.1f} Q{hx + r * 0.6:.1f},{hy + r * 1.5:.1f} "
               f"{hx + r * 1.0:.1f},{hy + r * 0.55:.1f} Q{hx + r * 0.4:.1f},{hy + r * 0.8:.1f} "
               f"{hx - r * 0.3:.1f},{hy + r * 0.5:.1f} Z", hair, OUTLINE, ow * 0.6)
    else:
        # Smaller rounder skull, flatter face, short dark hair.
        s.ellipse(hx, hy, r * 0.95, r, skin, OUTLINE, ow)
        s.path(f"M{hx - r * 1.0:.1f},{hy + r * 0.1:.1f} Q{hx - r * 0.8:.1f},{hy - r * 1.25:.1f} "
               f"{hx + r * 0.6:.1f},{hy - r * 0.9:.1f} Q{hx + r * 0.1:.1f},{hy - r * 0.55:.1f} "
               f"{hx - r * 0.45:.1f},{hy + r * 0.35:.1f} Z", hair, OUTLINE, ow * 0.8)
        s.path(f"M{hx + r * 0.85:.1f},{hy - r * 0.1:.1f} Q{hx + r * 1.35:.1f},{hy + r * 0.2:.1f} "
               f"{hx + r * 0.85:.1f},{hy + r * 0.35:.1f} Z", skin, OUTLINE, ow * 0.7)
        s.circle(hx + r * 0.5, hy - r * 0.18, r * 0.13, OUTLINE, None)


def spear(s, a, b, scale=1.0):
    s.limb([a, b], 2.6 * scale, WOOD, 1.8 * scale)
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    length = (dx * dx + dy * dy) ** 0.5
    ux, uy = dx / length, dy / length
    tip = (bx + ux * 9 * scale, by + uy * 9 * scale)
    s.poly([(bx - uy * 3.2 * scale, by + ux * 3.2 * scale), tip,
            (bx + uy * 3.2 * scale, by - ux * 3.2 * scale)], LIGHT_STONE, OUTLINE, 1.8 * scale)


def prop_for(s, pose, j, ow=2.0):
    """The tool of the activity, in figure units (called inside the figure's transform)."""
    hx, hy = j["hf"]
    if pose == "gather":
        bx, by = j["hb"]
        s.path(f"M{bx - 9:.1f},{by - 2:.1f} L{bx + 9:.1f},{by - 2:.1f} L{bx + 6:.1f},{by + 11:.1f} "
               f"L{bx - 6:.1f},{by + 11:.1f} Z", OCHRE, OUTLINE, ow)
        for k in range(3):
            s.line([(bx - 7, by + 2 + k * 3.2), (bx + 7, by + 2 + k * 3.2)], SIENNA, 1.0)
        for dx in (-4, 0, 4):
            s.circle(bx + dx, by - 3, 2.3, "#8b2d3a", OUTLINE, 1.0)
        s.circle(hx + 1, hy + 1, 2.3, "#8b2d3a", OUTLINE, 1.0)
    elif pose == "make":
        s.ellipse(hx + 2, hy, 4.0, 3.2, LIGHT_STONE, OUTLINE, ow)
        bx, by = j["hb"]
        s.poly([(bx - 1, by - 6), (bx + 6, by + 2), (bx - 1, by + 6), (bx - 5, by)], STONE, OUTLINE, ow)
        for dx, dy in ((8, -8), (11, -4), (6, -11)):
            s.line([(bx + dx, by + dy), (bx + dx + 2, by + dy - 2)], FLAME, 1.2)
        # The seat.
        s.ellipse(-4, -8, 13, 9, DARK_STONE, OUTLINE, ow)
    elif pose in ("hunt", "spring"):
        spear(s, (hx - 40, hy + 12), (hx + 22, hy - 8))
    elif pose == "butcher":
        s.poly([(hx - 1, hy - 2), (hx + 9, hy + 3), (hx + 1, hy + 5)], LIGHT_STONE, OUTLINE, ow)
        s.ellipse(hx + 10, hy + 14, 16, 7, "#a8453a", OUTLINE, ow)
        s.limb([(hx + 2, hy + 16), (hx + 20, hy + 10)], 2.0, BONE, 1.2)
    elif pose == "innovate":
        s.limb([(hx - 1, hy + 12), (hx + 1, hy - 2)], 3.0, WOOD, ow)
        s.path(f"M{hx - 5:.1f},{hy - 2:.1f} Q{hx - 6:.1f},{hy - 12:.1f} {hx + 1:.1f},{hy - 20:.1f} "
               f"Q{hx + 7:.1f},{hy - 11:.1f} {hx + 6:.1f},{hy - 2:.1f} Z", FIRE, OUTLINE, ow)
        s.path(f"M{hx - 2:.1f},{hy - 3:.1f} Q{hx - 2:.1f},{hy - 9:.1f} {hx + 1:.1f},{hy - 13:.1f} "
               f"Q{hx + 4:.1f},{hy - 8:.1f} {hx + 3:.1f},{hy - 3:.1f} Z", FLAME, None)
    elif pose == "move":
        s.limb([(hx + 2, hy - 34), (hx + 5, 0)], 2.6, WOOD, ow)
    elif pose == "stand":
        spear(s, (hx + 1, 2), (hx + 3, -96))


def person(s, species, pose, x, y, scale, flip=False, variant=0):
    """A person with the tool of the pose."""
    human(s, species, pose, x, y, scale, flip=flip, variant=variant)
    flipper = " scale(-1,1)" if flip else ""
    s.open(f"translate({x:.1f},{y:.1f}){flipper} scale({scale:.3f})")
    prop_for(s, pose, POSES[pose])
    if pose == "move":
        sx, sy = POSES[pose]["sh"]
        s.ellipse(sx - 11, sy + 6, 9, 12, DARK_FUR, OUTLINE, 2.0)
        s.line([(sx - 4, sy - 3), (sx - 14, sy + 16)], OCHRE, 1.4)
    s.close()


# --- Animals ---------------------------------------------------------------------------------

ANIMALS = {
    "bison": dict(body="#6b4226", belly="#8c5a33", size=(56, 30), legs=17, head=(46, -38),
                  hump=True, horns="curl", shaggy=True),
    "deer": dict(body="#a4472a", belly="#d9b48a", size=(44, 20), legs=27, head=(44, -58),
                 neck=True, antlers="branch", rump="#efe0bf"),
    "horse": dict(body="#b98550", belly="#e0c39c", size=(48, 23), legs=26, head=(46, -62),
                  neck=True, mane="#3a2312", tail="full", stockings=True, face="horse"),
    "megaloceros": dict(body="#9a6335", belly="#caa070", size=(52, 24), legs=28, head=(48, -62),
                        neck=True, antlers="palm"),
    "mammoth": dict(body="#8a4a28", belly="#a8663c", size=(60, 38), legs=24, head=(52, -80),
                    back="sloping", trunk=True, shaggy=True),
    "woollyRhino": dict(body="#7d5a3a", belly="#967050", size=(60, 28), legs=15, head=(58, -30),
                        horns="rhino", shaggy=True),
    "turtle": dict(turtle=True),
    "bear": dict(body="#4f3320", belly="#6a472e", size=(52, 30), legs=18, head=(52, -36),
                 hump=True, ears=True, snout=True),
    "wolf": dict(body="#8a8173", belly="#c8bfae", size=(40, 15), legs=22, head=(44, -42),
                 neck=True, ears=True, snout=True, tail_bush=True),
    "sabertooth": dict(body="#c49a4d", belly="#e6cf9a", size=(46, 18), legs=21, head=(48, -38),
                       ears=True, snout=True, fangs=True),
}


def animal(s, kind, x, y, scale, flip=False):
    """A side-on animal facing right, hooves at (x, y)."""
    a = ANIMALS.get(kind)
    flipper = " scale(-1,1)" if flip else ""
    s.open(f"translate({x:.1f},{y:.1f}){flipper} scale({scale:.3f})")
    if a is None:
        a = ANIMALS["deer"]
    if a.get("turtle"):
        turtle(s)
        s.close()
        return
    ow = 2.4
    rx, ry = a["size"]
    legs = a["legs"]
    cy = -legs - ry * 0.6
    dark = mix(a["body"], "#000000", 0.22)
    # Far legs and tail.
    for lx in (-rx * 0.55, rx * 0.45):
        s.limb([(lx + 4, cy), (lx + 6, -legs * 0.45), (lx + 5, 0)], 6.5, dark, ow)
    if a.get("tail") == "full":
        # A horse's tail: full from the root and falling to the hocks.
        root = (-rx * 0.92, cy - ry * 0.55)
        s.path(f"M{root[0]:.1f},{root[1]:.1f} C{-rx - 14:.1f},{root[1] - 2:.1f} "
               f"{-rx - 16:.1f},{-legs * 0.6:.1f} {-rx - 8:.1f},{-legs * 0.3:.1f} "
               f"C{-rx - 4:.1f},{-legs * 0.55:.1f} {-rx - 2:.1f},{cy:.1f} {-rx * 0.85:.1f},{cy:.1f} Z",
               a["mane"], OUTLINE, ow)
    else:
        tail_end = (-rx - 12, cy + (4 if a.get("tail_bush") else 10))
        s.limb([(-rx * 0.9, cy - ry * 0.3), tail_end], 7 if a.get("tail_bush") else 3.5, dark, ow)
    # Body.
    if a.get("hump") or a.get("back"):
        if a.get("back") == "sloping":
            # High at the shoulders, falling to small hindquarters.
            outline = [(-rx, cy + ry * 0.15), (-rx * 0.85, cy - ry * 0.6), (-rx * 0.1, cy - ry * 1.05),
                       (rx * 0.55, cy - ry * 1.4), (rx * 1.05, cy - ry * 0.5), (rx * 0.75, cy + ry * 0.9),
                       (-rx * 0.6, cy + ry * 0.85)]
        else:
            outline = [(-rx, cy), (-rx * 0.7, cy - ry * 0.9), (rx * 0.2, cy - ry * 1.45),
                       (rx * 0.8, cy - ry * 1.1), (rx * 1.05, cy), (rx * 0.6, cy + ry * 0.9),
                       (-rx * 0.6, cy + ry * 0.85)]
        s.path(smooth_closed(outline), a["body"], OUTLINE, ow)
    else:
        s.ellipse(0, cy, rx, ry, a["body"], OUTLINE, ow)
    s.ellipse(rx * 0.05, cy + ry * 0.45, rx * 0.62, ry * 0.38, a["belly"], None, 0)
    if a.get("rump"):
        # The pale patch round the tail, with the short dark tail on it.
        s.ellipse(-rx * 0.8, cy - ry * 0.05, rx * 0.24, ry * 0.62, a["rump"], None, 0)
        s.limb([(-rx * 0.98, cy - ry * 0.45), (-rx - 4, cy - ry * 0.1)], 3.2, dark, ow * 0.7)
    if a.get("shaggy"):
        for k in range(7):
            fx = -rx * 0.7 + k * rx * 0.25
            s.path(f"M{fx:.1f},{cy + ry * 0.6:.1f} l4,{ry * 0.55:.1f} l4,{-ry * 0.5:.1f}",
                   a["body"], OUTLINE, ow * 0.6)
    # Near legs.
    for lx in (-rx * 0.6, rx * 0.5):
        s.limb([(lx, cy + ry * 0.2), (lx - 1, -legs * 0.5), (lx + 1, 0)], 7.5, a["body"], ow)
        if a.get("stockings"):
            s.limb([(lx - 1, -legs * 0.4), (lx + 1, 0)], 7.5, mix(a["body"], "#000000", 0.55), 0)
        s.limb([(lx + 1, -2), (lx + 1, 0)], 8, OUTLINE, 0.5)
    # Neck and head.
    hx, hy = a["head"]
    if a.get("neck"):
        if a.get("face") == "horse":
            # Thick arched neck, the mane standing along its crest.
            s.path(smooth_closed([(rx * 0.3, cy - ry * 0.75), (rx * 0.55, hy + 2), (hx - 4, hy - 8),
                                  (hx + 2, hy + 4), (rx * 0.95, cy + ry * 0.1)]), a["body"], OUTLINE, ow)
            crest = [(rx * 0.25, cy - ry * 0.9), (rx * 0.42, hy + 5), (hx - 9, hy - 11)]
            s.path(smooth_open(crest) + f" L{hx - 2:.1f},{hy - 5:.1f} " +
                   f"Q{rx * 0.66:.1f},{hy + 12:.1f} {rx * 0.5:.1f},{cy - ry * 0.45:.1f} Z",
                   a["mane"], OUTLINE, ow * 0.7)
        else:
            s.limb([(rx * 0.6, cy - ry * 0.3), (hx - 6, hy + 6)], 14, a["body"], ow)
            if a.get("mane"):
                s.limb([(rx * 0.45, cy - ry * 0.8), (hx - 9, hy - 3)], 5, a["mane"], ow * 0.6)
    if a.get("trunk"):
        mammoth_head(s, a, hx, hy, ow)
    elif a.get("face") == "horse":
        horse_head(s, a, hx, hy, ow)
    else:
        head_shape(s, a, hx, hy, ow)
    s.close()


def head_shape(s, a, hx, hy, ow):
    long_face = a.get("neck") and not a.get("ears")
    if long_face:
        s.path(smooth_closed([(hx - 8, hy - 6), (hx + 2, hy - 8), (hx + 16, hy + 2),
                              (hx + 17, hy + 8), (hx + 8, hy + 10), (hx - 8, hy + 6)]),
               a["body"], OUTLINE, ow)
        s.ellipse(hx - 4, hy - 9, 2.5, 5, a["body"], OUTLINE, ow * 0.7)
    else:
        s.ellipse(hx, hy, 13, 10, a["body"], OUTLINE, ow)
        if a.get("snout"):
            s.ellipse(hx + 11, hy + 3, 7, 5, a["belly"], OUTLINE, ow)
            s.circle(hx + 17, hy + 1, 1.8, OUTLINE, None)
        if a.get("ears"):
            s.poly([(hx - 7, hy - 7), (hx - 4, hy - 16), (hx, hy - 8)], a["body"], OUTLINE, ow * 0.8)
    s.circle(hx + 3, hy - 2, 1.6, OUTLINE, None)
    horns = a.get("horns")
    if horns == "curl":
        s.path(f"M{hx - 4:.1f},{hy - 8:.1f} q-2,-9 7,-10 q-5,3 -3,9 Z", BONE, OUTLINE, ow * 0.8)
    elif horns == "rhino":
        s.poly([(hx + 6, hy - 6), (hx + 19, hy - 26), (hx + 13, hy - 5)], BONE, OUTLINE, ow * 0.8)
        s.poly([(hx - 1, hy - 8), (hx + 4, hy - 18), (hx + 5, hy - 8)], BONE, OUTLINE, ow * 0.8)
    if a.get("fangs"):
        s.poly([(hx + 8, hy + 6), (hx + 10, hy + 17), (hx + 12, hy + 6)], BONE, OUTLINE, ow * 0.6)
    antlers = a.get("antlers")
    if antlers == "branch":
        for side in (0, 5):
            base = (hx - 3 + side * 0.6, hy - 10)
            s.line([base, (hx - 8 + side, hy - 30), (hx - 16 + side, hy - 42)], OUTLINE, 5)
            s.line([base, (hx - 8 + side, hy - 30), (hx - 16 + side, hy - 42)], "#e8d9b0", 2.4)
            s.line([(hx - 8 + side, hy - 26), (hx + side, hy - 36)], OUTLINE, 4.4)
            s.line([(hx - 8 + side, hy - 26), (hx + side, hy - 36)], "#e8d9b0", 2)
    elif antlers == "palm":
        s.path(f"M{hx - 2:.1f},{hy - 9:.1f} C{hx - 20:.1f},{hy - 18:.1f} {hx - 50:.1f},{hy - 14:.1f} "
               f"{hx - 58:.1f},{hy - 30:.1f} L{hx - 48:.1f},{hy - 30:.1f} L{hx - 44:.1f},{hy - 40:.1f} "
               f"L{hx - 34:.1f},{hy - 32:.1f} L{hx - 26:.1f},{hy - 42:.1f} L{hx - 20:.1f},{hy - 30:.1f} "
               f"C{hx - 14:.1f},{hy - 24:.1f} {hx - 6:.1f},{hy - 20:.1f} {hx + 1:.1f},{hy - 10:.1f} Z",
               "#e8d9b0", OUTLINE, ow * 0.8)
        s.path(f"M{hx + 1:.1f},{hy - 10:.1f} C{hx + 10:.1f},{hy - 22:.1f} {hx + 30:.1f},{hy - 24:.1f} "
               f"{hx + 34:.1f},{hy - 40:.1f} L{hx + 26:.1f},{hy - 38:.1f} L{hx + 20:.1f},{hy - 46:.1f} "
               f"L{hx + 14:.1f},{hy - 34:.1f} C{hx + 10:.1f},{hy - 26:.1f} {hx + 4:.1f},{hy - 20:.1f} "
               f"{hx - 1:.1f},{hy - 10:.1f} Z", "#d9c79c", OUTLINE, ow * 0.8)


def horse_head(s, a, hx, hy, ow):
    """A long head sloping down to a deep muzzle, small upright ears."""
    s.poly([(hx - 5, hy - 7), (hx - 4, hy - 17), (hx + 1, hy - 8)], a["body"], OUTLINE, ow * 0.8)
    s.path(smooth_closed([(hx - 8, hy - 7), (hx + 3, hy - 9), (hx + 16, hy + 4), (hx + 25, hy + 13),
                          (hx + 21, hy + 20), (hx + 8, hy + 14), (hx - 7, hy + 9)]),
           a["body"], OUTLINE, ow)
    s.ellipse(hx + 19, hy + 15, 5.5, 4.5, mix(a["body"], "#000000", 0.45), None, 0)
    s.circle(hx + 21, hy + 13, 1.3, OUTLINE, None)
    s.circle(hx + 2, hy - 2, 1.7, OUTLINE, None)
    s.limb([(hx - 7, hy - 9), (hx + 4, hy - 10)], 3.5, a["mane"], ow * 0.5)  # the forelock


def mammoth_head(s, a, hx, hy, ow):
    """A high domed skull above the shoulders, tusks sweeping up, and a trunk that tapers and
    curls forward well above the ground, so it never reads as a fifth leg."""
    dark = mix(a["body"], "#000000", 0.15)
    s.path(smooth_closed([(hx - 18, hy + 16), (hx - 16, hy - 10), (hx - 8, hy - 26), (hx + 4, hy - 24),
                          (hx + 13, hy - 8), (hx + 14, hy + 8), (hx + 6, hy + 20)]), a["body"], OUTLINE, ow)
    # Tusks: long, curving down and forward then up, behind the trunk.
    s.path(f"M{hx + 4:.1f},{hy + 14:.1f} C{hx + 14:.1f},{hy + 44:.1f} {hx + 46:.1f},{hy + 42:.1f} "
           f"{hx + 48:.1f},{hy + 14:.1f} C{hx + 42:.1f},{hy + 32:.1f} {hx + 22:.1f},{hy + 30:.1f} "
           f"{hx + 12:.1f},{hy + 10:.1f} Z", BONE, OUTLINE, ow * 0.8)
    # Trunk: ever narrower segments, outlines first so the joins stay clean; it hangs between
    # the tusks and curls forward at knee height.
    trunk = [(hx + 10, hy + 2), (hx + 15, hy + 20), (hx + 15, hy + 38), (hx + 19, hy + 50),
             (hx + 27, hy + 52), (hx + 30, hy + 46)]
    widths = [11, 8.5, 6.5, 5, 4]
    for k, w in enumerate(widths):
        s.line([trunk[k], trunk[k + 1]], OUTLINE, w + 2 * ow)
    for k, w in enumerate(widths):
        s.line([trunk[k], trunk[k + 1]], a["body"], w)
    for k in range(5):
        y = hy + 12 + k * 8
        s.line([(hx + 11, y), (hx + 17, y + 1)], dark, 1.2)
    s.ellipse(hx - 9, hy + 2, 7, 10, dark, OUTLINE, ow * 0.8)
    s.circle(hx + 6, hy - 4, 1.8, OUTLINE, None)


def turtle(s):
    ow = 2.4
    shell = "#7b7a3a"
    s.limb([(-22, -6), (-26, 0)], 7, "#8d8a55", ow)
    s.limb([(18, -6), (22, 0)], 7, "#8d8a55", ow)
    s.limb([(26, -14), (38, -18)], 9, "#8d8a55", ow)
    s.circle(40, -19, 6, "#8d8a55", OUTLINE, ow)
    s.circle(42, -21, 1.3, OUTLINE, None)
    s.path("M-32,-6 Q-30,-38 0,-40 Q30,-38 32,-6 Z", shell, OUTLINE, ow)
    for px in (-16, 0, 16):
        s.poly([(px - 7, -10), (px - 8, -22), (px, -30), (px + 8, -22), (px + 7, -10)],
               "#9a9650", OUTLINE, ow * 0.6)
    s.rect(-34, -9, 68, 5, "#c9b877", 2, OUTLINE, ow * 0.7)


def fitted_animal(s, kind, x0, y0, w, h, flip=False):
    """An animal scaled to sit whole in the box (x0, y0, w, h), hooves on the box's bottom."""
    return fit(s, lambda t: animal(t, kind, 0, 0, 1, flip), x0, y0, w, h)


def rock(s, cx, cy, rx, ry, rng, colour=STONE):
    s.blob(cx, cy, rx, ry, colour, rng, bumps=8, jitter=0.18)
    s.path(f"M{cx - rx * 0.5:.1f},{cy - ry * 0.2:.1f} q{rx * 0.3:.1f},{-ry * 0.3:.1f} "
           f"{rx * 0.6:.1f},{-ry * 0.1:.1f}", "none", mix(colour, "#ffffff", 0.35), 4)



# --- Fitting drawings inside their boxes -----------------------------------------------------

_PATH_TOKEN = re.compile(r"[MmLlHhVvCcSsQqTtAaZz]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")
_PATH_ARGS = dict(M=2, L=2, H=1, V=1, C=6, S=4, Q=4, T=2, A=7, Z=0)


def path_points(d):
    """Every end and control point of an SVG path (absolute): control points bound a curve."""
    tokens = _PATH_TOKEN.findall(d)
    pts, x, y, start, i, command = [], 0.0, 0.0, (0.0, 0.0), 0, "M"
    while i < len(tokens):
        if tokens[i].isalpha():
            command = tokens[i]
            i += 1
            if command in "Zz":
                x, y = start
                continue
        upper = command.upper()
        n = _PATH_ARGS[upper]
        args = [float(t) for t in tokens[i:i + n]]
        i += n
        rel = command.islower()
        if upper == "H":
            x = args[0] + (x if rel else 0)
        elif upper == "V":
            y = args[0] + (y if rel else 0)
        elif upper == "A":
            ex, ey = args[5] + (x if rel else 0), args[6] + (y if rel else 0)
            r = max(args[0], args[1])
            pts += [(ex - r, ey - r), (ex + r, ey + r), (x - r, y - r), (x + r, y + r)]
            x, y = ex, ey
        else:
            for k in range(0, n, 2):
                pts.append((args[k] + (x if rel else 0), args[k + 1] + (y if rel else 0)))
            x, y = pts[-1]
        if upper == "M":
            start = (x, y)
            command = "l" if rel else "L"  # further pairs after a move are lines
        pts.append((x, y))
    return pts


def _transform(text):
    """The matrix (a, b, c, d, e, f) of an SVG transform attribute."""
    m = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)
    for name, args in re.findall(r"(\w+)\(([^)]*)\)", text):
        v = [float(t) for t in re.split(r"[\s,]+", args.strip()) if t]
        if name == "translate":
            step = (1, 0, 0, 1, v[0], v[1] if len(v) > 1 else 0)
        elif name == "scale":
            step = (v[0], 0, 0, v[1] if len(v) > 1 else v[0], 0, 0)
        elif name == "rotate":
            a = math.radians(v[0])
            cx, cy = (v[1], v[2]) if len(v) > 2 else (0, 0)
            c, s = math.cos(a), math.sin(a)
            step = (c, s, -s, c, cx - c * cx + s * cy, cy - s * cx - c * cy)
        else:
            raise ValueError(f"transform {name} not measured")
        m = _multiply(m, step)
    return m


def _multiply(m, n):
    a, b, c, d, e, f = m
    a2, b2, c2, d2, e2, f2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2,
            a * e2 + c * f2 + e, b * e2 + d * f2 + f)


class Measure(Svg):
    """Draws nothing: records the box (left, top, right, bottom) that the shapes cover, strokes
    included, so that a drawing can be scaled and placed to sit whole inside its picture."""

    def __init__(self, below=math.inf, above=-math.inf):
        """Points lower than `below` (a bust's legs, running off its picture) or higher than
        `above` are not counted."""
        super().__init__(1, 1, 0)
        self.stack = [(1.0, 0.0, 0.0, 1.0, 0.0, 0.0)]
        self.box = [math.inf, math.inf, -math.inf, -math.inf]
        self.below = below
        self.above = above

    def add(self, text):
        pass

    def open(self, transform="", extra=""):
        self.stack.append(_multiply(self.stack[-1], _transform(transform)) if transform
                          else self.stack[-1])

    def close(self):
        self.stack.pop()

    def _cover(self, pts, pad):
        a, b, c, d, e, f = self.stack[-1]
        grow = pad * math.sqrt(abs(a * d - b * c))
        for x, y in pts:
            px, py = a * x + c * y + e, b * x + d * y + f
            if py > self.below or py < self.above:
                continue
            box = self.box
            box[0], box[1] = min(box[0], px - grow), min(box[1], py - grow)
            box[2], box[3] = max(box[2], px + grow), max(box[3], py + grow)

    @staticmethod
    def _pad(stroke, width):
        return width / 2 if stroke else 0

    def path(self, d, fill, stroke=OUTLINE, width=6, extra=""):
        self._cover(path_points(d), self._pad(stroke, width))

    def poly(self, pts, fill, stroke=OUTLINE, width=6, extra=""):
        self._cover(pts, self._pad(stroke, width))

    def circle(self, cx, cy, r, fill, stroke=OUTLINE, width=6, extra=""):
        self.ellipse(cx, cy, r, r, fill, stroke, width)

    def ellipse(self, cx, cy, rx, ry, fill, stroke=OUTLINE, width=6, extra=""):
        self._cover([(cx - rx, cy - ry), (cx + rx, cy - ry), (cx - rx, cy + ry), (cx + rx, cy + ry)],
                    self._pad(stroke, width))

    def rect(self, x, y, w, h, fill, rx=0, stroke=OUTLINE, width=6, extra=""):
        if rx is None:
            stroke = None
        self._cover([(x, y), (x + w, y), (x, y + h), (x + w, y + h)], self._pad(stroke, width))

    def line(self, pts, colour, width, extra=""):
        self._cover(pts, width / 2)

    def text(self, *args, **kwargs):
        pass


def measure(draw, below=math.inf, above=-math.inf):
    """The box a drawing covers (between the heights `above` and `below`, y down): draw(s) is
    called with a Measure."""
    m = Measure(below, above)
    draw(m)
    return tuple(m.box)


def placement(draw, x0, y0, w, h, align="bottom", below=math.inf, most=math.inf):
    """(scale, dx, dy) that make draw(s) (a drawing at any size, any place) sit whole inside the box
    (x0, y0, w, h): centred across, on the box's bottom (or centred, align="centre"). With
    `below`, what lies lower than that runs off the box's bottom; `most` caps the scale."""
    left, top, right, bottom = measure(draw, below)
    if below < math.inf:
        # Shapes reaching just below the cut still show above it: count a band more across.
        left, _, right, _ = measure(draw, below + (below - top) * 0.4)
    bottom = min(bottom, below)
    scale = min(w / (right - left), h / (bottom - top), most)
    dx = x0 + w / 2 - (left + right) / 2 * scale
    dy = y0 + h - bottom * scale if align == "bottom" else y0 + h / 2 - (top + bottom) / 2 * scale
    return scale, dx, dy


def fit(s, draw, x0, y0, w, h, align="bottom", below=math.inf, most=math.inf):
    """draw(s) placed as placement() says; returns the placement."""
    scale, dx, dy = placement(draw, x0, y0, w, h, align, below, most)
    s.open(f"translate({dx:.2f},{dy:.2f}) scale({scale:.4f})")
    draw(s)
    s.close()
    return scale, dx, dy


# --- Portraits -------------------------------------------------------------------------------

HAIR_COLOURS = {
    "antecessor": ["#1c1008", "#2e1a0c", "#3d2412", "#4a2a14"],
    "neanderthal": ["#5a3216", "#7a4420", "#8a5a2c", "#3e2614", "#9a6a34"],
}
GREY_HAIR = "#d6d0c2"
PAINT = ["#b33a1c", "#c8872e", "#efe6cf"]


def portrait_look(portrait, species):
    """Traits of a character's face, drawn from the portrait id: the same id always gives the same
    face. "_old" portraits are the same person grown old (the seed ignores the ending), and a name
    ending in "a" gives a woman, beardless."""
    old = portrait.endswith("_old")
    person_id = portrait[: -len("_old")] if old else portrait
    rng = seeded("face" + person_id)
    woman = person_id.rstrip("_").endswith("a")
    look = dict(old=old, woman=woman, species=species)
    look["build"] = rng.uniform(0.88, 1.12) + (0.1 if species == "neanderthal" else 0)
    look["skin"] = mix(SPECIES[species]["skin"], rng.choice(["#000000", "#ffffff", "#8a4a2a"]),
                       rng.uniform(0.0, 0.18))
    hair = rng.choice(HAIR_COLOURS[species])
    look["hair"] = mix(hair, GREY_HAIR, 0.8) if old else hair
    styles = ["long", "tied", "braid", "wild"] if woman else ["crop", "wild", "tied", "long"]
    look["style"] = rng.choice(styles)
    if old and not woman and rng.random() < 0.5:
        look["style"] = "bald"
    beards = ["full", "long", "short"] if species == "neanderthal" else ["none", "short", "full", "stubble"]
    look["beard"] = "none" if woman else rng.choice(beards)
    if old and look["beard"] in ("short", "stubble"):
        look["beard"] = "long"
    look["paint"] = rng.choice(["none", "stripes", "dots", "band", "chin"])
    look["paint_colour"] = rng.choice(PAINT)
    look["necklace"] = rng.choice(["none", "teeth", "shells"])
    look["nose"] = rng.uniform(0.9, 1.15)
    look["jaw"] = rng.uniform(0.9, 1.1)
    return look


def portrait(s, look):
    """Head and shoulders of a character in profile, facing right, the chest running off the
    bottom edge. Drawn in the picture's pixels with outlines half the game's width: the message
    scene shows portraits at twice their size."""
    w, h = s.width, s.height
    ow = 3.0
    species, old, build = look["species"], look["old"], look["build"]
    nean = species == "neanderthal"
    skin, hair = look["skin"], look["hair"]
    shade = mix(skin, "#000000", 0.2)
    # Old age bends the back: the head comes forward and down.
    hx, hy = w * 0.45 + (16 if old else 0), h * 0.4 + (18 if old else 0)
    cx = w * 0.45
    sw = 100 * build  # half the shoulders' width
    top = h * 0.66 + (6 if old else 0)

    # Long hair falls behind the shoulders.
    if look["style"] in ("long", "wild"):
        s.path(smooth_closed([(hx - 62, hy - 40), (hx - 20, hy - 60), (hx + 10, hy - 30),
                              (hx - 10, hy + 60), (hx - 40, hy + 130), (hx - 85, hy + 120),
                              (hx - 80, hy + 30)]), hair, OUTLINE, ow)
    # Shoulders and chest; old shoulders round over.
    back = [(cx - sw, h + 10), (cx - sw * 1.02, top + 40), (cx - sw * 0.8, top - (26 if old else 4)),
            (cx - sw * 0.3, top - 18), (cx + sw * 0.4, top - 14), (cx + sw * 0.85, top + 6),
            (cx + sw * 1.0, top + 50), (cx + sw * 1.0, h + 10)]
    s.path(smooth_open(back) + " Z", skin, OUTLINE, ow)
    # Neck.
    s.limb([(cx + 6, top), (hx - 4, hy + 40)], 56 * build * (1.1 if nean else 1.0), skin, ow)
    s.limb([(hx - 30, hy + 42), (cx - 24, top - 10)], 10, shade, 0)
    # Clothing: the neanderthal's fur cape with its pale trim; the antecessor's hide strap.
    if nean:
        cape = [(cx - sw * 1.04, h + 10), (cx - sw * 1.05, top + 30), (cx - sw * 0.85, top - 10),
                (cx - sw * 0.2, top + 8), (cx + sw * 0.5, top + 10), (cx + sw * 1.02, top + 40),
                (cx + sw * 1.02, h + 10)]
        s.path(smooth_open(cape) + " Z", FUR, OUTLINE, ow)
        s.path(smooth_open([(cx - sw * 0.9, top), (cx - sw * 0.2, top + 22), (cx + sw * 0.5, top + 22),
                            (cx + sw * 0.98, top + 44)]), "none", OUTLINE, 22)
        s.path(smooth_open([(cx - sw * 0.9, top), (cx - sw * 0.2, top + 22), (cx + sw * 0.5, top + 22),
                            (cx + sw * 0.98, top + 44)]), "none", "#d9c39a", 16)
    else:
        s.limb([(cx - sw * 0.6, top - 8), (cx + sw * 0.7, h + 10)], 18, "#a8743f", ow)
    # Where the near arm meets the chest.
    s.path(f"M{cx + sw * 0.62:.1f},{top + 14:.1f} Q{cx + sw * 0.5:.1f},{top + 60:.1f} "
           f"{cx + sw * 0.56:.1f},{h + 10:.1f}", "none", mix(FUR if nean else skin, "#000000", 0.35),
           ow)
    if look["necklace"] != "none":
        for k in range(7):
            t = k / 6
            x = cx - 30 + t * 100
            y = top + 14 + math.sin(t * math.pi) * 26
            if look["necklace"] == "teeth":
                s.poly([(x - 5, y), (x + 5, y), (x, y + 16)], BONE, OUTLINE, 2)
            else:
                s.circle(x, y + 4, 7, "#e8c9a8", OUTLINE, 2)

    # Head: one outline from the nape over the crown, down the face to the chin.
    n, j = look["nose"], look["jaw"]
    if nean:
        face = [(-72, 12), (-74, -20), (-52, -52), (-10, -64), (30, -58), (52, -40), (68, -24),
                (70, -14), (66, -6), (92 * n, 16), (88 * n, 26), (66, 26), (68, 34), (62, 40),
                (64, 46), (54 * j, 58), (26, 66 * j), (-8, 58), (-46, 44)]
    else:
        face = [(-60, 12), (-62, -30), (-40, -62), (0, -72), (36, -62), (56, -38), (62, -16),
                (62, -8), (80 * n, 14), (76 * n, 22), (62, 22), (66, 32), (60, 38), (64, 44),
                (60 * j, 60), (28, 68 * j), (-4, 58), (-40, 42)]
    if old:
        # Thinner lips fall in a little, the chin comes up.
        face = [(x - (4 if 30 < y < 50 and x > 50 else 0), y) for x, y in face]
    s.path(smooth_closed([(hx + x, hy + y) for x, y in face]), skin, OUTLINE, ow)
    # Ear.
    s.ellipse(hx - 6, hy + 4, 13, 19, skin, OUTLINE, ow)
    s.path(f"M{hx - 10:.1f},{hy - 6:.1f} q8,8 0,18", "none", shade, 2.5)
    # Eye and brow (under the neanderthal's heavy ridge).
    ex, ey = hx + (44 if nean else 40), hy - (4 if nean else 8)
    if nean:
        s.path(smooth_open([(hx + 22, hy - 26), (hx + 50, hy - 30), (hx + 70, hy - 20)]), "none",
               shade, 12)
    s.ellipse(ex, ey, 8, 5.5 if not old else 4, "#f3ead8", OUTLINE, 2)
    s.circle(ex + 3, ey, 3.4, "#2a1a10", None)
    brow = mix(hair, "#000000", 0.2) if not old else GREY_HAIR
    s.line([(ex - 12, ey - 13), (ex + 10, ey - 15)], brow, 5)
    # Nostril and mouth.
    s.path(f"M{hx + 62 * n:.1f},{hy + 18:.1f} q6,4 12,0", "none", OUTLINE, 2.5)
    s.line([(hx + 46, hy + 37), (hx + 62, hy + 36)], mix(OUTLINE, skin, 0.3), 3)
    # Paint.
    paint = look["paint_colour"]
    if look["paint"] == "stripes":
        for k in range(3):
            s.line([(hx + 14 + k * 8, hy + 6), (hx + 22 + k * 8, hy + 24)], paint, 4.5)
    elif look["paint"] == "dots":
        for k in range(4):
            s.circle(hx + 30 + k * 9, hy + 4 - k * 3, 3.6, paint, None)
    elif look["paint"] == "band":
        s.path(smooth_open([(hx - 30, hy - 44), (hx + 10, hy - 48), (hx + 54, hy - 34)]), "none",
               paint, 12)
    elif look["paint"] == "chin":
        s.path(f"M{hx + 40:.1f},{hy + 46:.1f} Q{hx + 58:.1f},{hy + 44:.1f} {hx + 58:.1f},{hy + 56:.1f} "
               f"Q{hx + 44:.1f},{hy + 64:.1f} {hx + 34:.1f},{hy + 58:.1f} Z", paint, None)
    # Lines of age.
    if old:
        line = mix(skin, "#000000", 0.35)
        for k in range(3):
            s.path(f"M{hx + 10 + k * 4:.1f},{hy - 40 + k * 8:.1f} q14,-4 28,2", "none", line, 2.2)
        for k in range(3):
            s.line([(ex - 10, ey + 2), (ex - 20, ey - 4 + k * 6)], line, 2)
        s.path(f"M{hx + 60:.1f},{hy + 24:.1f} Q{hx + 46:.1f},{hy + 30:.1f} {hx + 46:.1f},{hy + 42:.1f}",
               "none", line, 2.5)
        s.path(f"M{hx + 8:.1f},{hy + 66:.1f} q14,10 30,2", "none", line, 2.2)
    # Beard.
    beard = look["beard"]
    if beard == "stubble":
        for k in range(22):
            t = k / 21
            s.circle(hx + 6 + t * 52 + (k % 3) * 2, hy + 34 + math.sin(t * 2.6) * 22 + (k % 2) * 5, 1.6,
                     mix(hair, skin, 0.3), None)
    elif beard != "none":
        length = {"short": 14, "full": 34, "long": 70}[beard]
        s.path(smooth_closed([(hx + 2, hy + 22), (hx + 30, hy + 38), (hx + 48, hy + 40),
                              (hx + 66, hy + 44), (hx + 62, hy + 56 + length * 0.5),
                              (hx + 44, hy + 62 + length), (hx + 14, hy + 60 + length * 0.7),
                              (hx - 4, hy + 46)]), hair, OUTLINE, ow)
        s.path(f"M{hx + 48:.1f},{hy + 30:.1f} Q{hx + 60:.1f},{hy + 26:.1f} {hx + 70:.1f},{hy + 32:.1f} "
               f"Q{hx + 60:.1f},{hy + 38:.1f} {hx + 48:.1f},{hy + 34:.1f} Z", hair, OUTLINE, 2)
        for k in range(3):
            s.line([(hx + 24 + k * 12, hy + 50), (hx + 22 + k * 12, hy + 56 + length * 0.6)],
                   mix(hair, "#000000", 0.25), 2.5)
    # Hair over the crown.
    style = look["style"]
    if style == "bald":
        s.path(smooth_open([(hx - 50, hy - 10), (hx - 56, hy + 16), (hx - 40, hy + 36)]), "none",
               hair, 16)
    else:
        front = (hx + 44, hy - 50) if not nean else (hx + 40, hy - 54)
        cap = [(hx - 66, hy + 22), (hx - 72, hy - 30), (hx - 40, hy - 72), (hx + 6, hy - 82),
               (front[0] + 8, front[1] - 8), front, (hx + 18, hy - 50), (hx - 18, hy - 36),
               (hx - 34, hy - 6), (hx - 44, hy + 26)]
        if style == "wild":
            cap = [(x + (x - hx) * 0.18, y + (y - hy) * 0.14) for x, y in cap]
        s.path(smooth_closed(cap), hair, OUTLINE, ow)
        streak = mix(hair, "#ffffff", 0.25)
        for k in range(3):
            s.path(f"M{hx - 52 + k * 14:.1f},{hy - 58 + k * 4:.1f} q-8,14 -10,34", "none", streak, 3)
        if style == "tied":
            s.circle(hx - 70, hy - 46, 22, hair, OUTLINE, ow)
            s.limb([(hx - 56, hy - 58), (hx - 56, hy - 34)], 6, "#a8743f", 2)
        elif style == "braid":
            for k in range(5):
                s.ellipse(hx - 44 - k * 2, hy + 30 + k * 20, 11, 13, hair, OUTLINE, 2.5)
            s.limb([(hx - 52, hy + 124), (hx - 52, hy + 136)], 8, "#a8743f", 2)

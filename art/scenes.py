"""Landscapes, panels, icons and the other pictures of the game, drawn with svgkit."""

import math

from figures import ANIMALS, fitted_animal, person, rock
from svgkit import (BONE, CREAM, DARK_FUR, DARK_MOSS, DARK_STONE, FIRE, FLAME, FUR, GRASS, ICE,
                    LIGHT_STONE, LOSS, GAIN, MOSS, NIGHT, OCHRE, OUTLINE, PANEL_TEXT, SAND, SIENNA,
                    SKY, SNOW, STONE, STORY_BROWN, STORY_TEXT, WATER, WOOD, mix, ridge,
                    smooth_closed, smooth_open)

CLIMATE = {
    "antecessor": dict(far="#9bb7a6", hill="#7f9a4f", ground="#a3a550", ground2="#8f9444",
                       tree="#5a7630", tree2="#6f8c3a", trunk=WOOD, snow=0.0),
    "neanderthal": dict(far="#a9bcc4", hill="#8d946a", ground="#b3ad7a", ground2="#9c9868",
                        tree="#3f5a3a", tree2="#4d6a45", trunk="#5a3d22", snow=0.35),
}


def climate(species):
    return CLIMATE.get(species, CLIMATE["antecessor"])


# --- Landscape pieces ------------------------------------------------------------------------

def hills(s, w, base, height, colour, rng, steps=8, bottom=None):
    pts = ridge(-20, w + 20, base, rng, height, steps)
    bottom = s.height + 10 if bottom is None else bottom
    s.path(smooth_open(pts) + f" L{w + 20},{bottom} L-20,{bottom} Z", colour, OUTLINE, 5)


def tree(s, x, y, size, c, rng, conifer=False, snow=0.0):
    s.limb([(x, y), (x + rng.uniform(-3, 3), y - size * 0.6)], size * 0.12, c["trunk"], 4)
    if conifer:
        for k in range(3):
            top = y - size * (0.55 + 0.32 * k)
            half = size * (0.42 - 0.1 * k)
            s.poly([(x - half, top + size * 0.35), (x, top - size * 0.12),
                    (x + half, top + size * 0.35)], c["tree"], OUTLINE, 4)
            if snow:
                s.poly([(x - half * 0.45, top + size * 0.05), (x, top - size * 0.1),
                        (x + half * 0.45, top + size * 0.05)], SNOW, None)
    else:
        s.blob(x, y - size * 0.85, size * 0.5, size * 0.38, c["tree"], rng, bumps=10, jitter=0.15,
               width=4)
        s.blob(x + size * 0.12, y - size * 0.95, size * 0.26, size * 0.18, c["tree2"], rng,
               bumps=8, stroke=None)


def bush(s, x, y, size, colour, rng):
    s.blob(x, y - size * 0.4, size, size * 0.55, colour, rng, bumps=9, jitter=0.2, width=4)


def tufts(s, w, y0, y1, colour, rng, count):
    for _ in range(count):
        x, y = rng.uniform(0, w), rng.uniform(y0, y1)
        size = 6 + (y - y0) / max(1, y1 - y0) * 14
        s.line([(x - size, y), (x - size * 0.3, y - size * 1.4), (x, y),
                (x + size * 0.4, y - size * 1.6), (x + size, y)], colour, 3)


def cliff(s, x0, x1, top, bottom, colour, rng):
    """A rugged rock face rising from the ground, rounded on top, rough at the sides."""
    pts = [(x0 + 40, bottom)]
    for i in range(1, 5):
        t = i / 5
        pts.append((x0 + 40 - math.sin(t * math.pi) * 60 + rng.uniform(-20, 20),
                    bottom - (bottom - top) * t * 0.9))
    steps = 6
    for i in range(steps + 1):
        t = i / steps
        pts.append((x0 + 60 + (x1 - x0 - 60) * t,
                    top - math.sin(t * math.pi) * 60 + rng.uniform(-30, 30)))
    pts.append((x1, bottom))
    s.path(smooth_closed(pts), colour, OUTLINE, 6)
    s.path(smooth_closed([(x0 + 120, top + 90), (x0 + 260, top + 20), (x1 - 80, top + 40),
                          (x1 - 60, top + 160), (x0 + 200, top + 170)]),
           mix(colour, "#ffffff", 0.18), None)
    for _ in range(6):
        y = rng.uniform(top + 40, bottom - 40)
        x = rng.uniform(x0 + 30, x1 - 60)
        s.line([(x, y), (x + rng.uniform(30, 90), y + rng.uniform(-10, 10))],
               mix(colour, "#000000", 0.25), 4)


def landscape(s, kind, species, rng, opaque=False):
    """A camp's landscape: transparent sky above (the scene paints its own), land below."""
    w, h = s.width, s.height
    c = climate(species)
    cold = species == "neanderthal" or kind == "whitePlains"
    horizon = h * 0.42
    if opaque:
        s.rect(0, 0, w, h, SKY, stroke=None)
        s.rect(0, h * 0.28, w, h * 0.2, mix(SKY, CREAM, 0.5), stroke=None)
    far = mix(c["far"], SNOW, 0.5) if kind == "whitePlains" else c["far"]
    if kind == "mountain":
        peaks = [(-40, horizon + 60), (140, horizon - 360), (330, horizon - 120), (560, horizon - 520),
                 (780, horizon - 200), (960, horizon - 430), (1120, horizon - 80), (1120, horizon + 60)]
        s.poly(peaks, mix(far, STONE, 0.5), OUTLINE, 6)
        for px, py in peaks[1:-2:2] + peaks[3:4]:
            s.poly([(px - 80, py + 120), (px, py), (px + 80, py + 120), (px + 30, py + 95),
                    (px - 10, py + 125), (px - 45, py + 100)], SNOW, OUTLINE, 4)
    hills(s, w, horizon + 40, 110, far, rng, 7)
    hills(s, w, horizon + 140, 90, mix(c["hill"], SNOW, 0.55) if kind == "whitePlains" else c["hill"],
          rng, 6)
    ground = mix(c["ground"], SNOW, 0.78) if kind == "whitePlains" else c["ground"]
    ground2 = mix(c["ground2"], ICE, 0.6) if kind == "whitePlains" else c["ground2"]
    hills(s, w, horizon + 260, 50, ground, rng, 5)
    s.path(f"M-20,{h * 0.78:.0f} Q{w * 0.3:.0f},{h * 0.72:.0f} {w * 0.6:.0f},{h * 0.77:.0f} "
           f"T{w + 20},{h * 0.75:.0f} L{w + 20},{h + 10} L-20,{h + 10} Z", ground2, None)
    if kind == "cave":
        cliff(s, 560, 1140, horizon - 120, h * 0.72, mix(STONE, c["hill"], 0.2), rng)
        s.path(f"M700,{h * 0.66:.0f} Q720,{h * 0.5:.0f} 830,{h * 0.49:.0f} "
               f"Q950,{h * 0.5:.0f} 960,{h * 0.66:.0f} Z", "#2a1d14", OUTLINE, 6)
        rock(s, 660, h * 0.7, 90, 45, rng)
    elif kind == "shelter":
        s.path(f"M300,{h * 0.72:.0f} L380,{h * 0.5:.0f} Q400,{h * 0.36:.0f} 600,{h * 0.33:.0f} "
               f"L1120,{h * 0.3:.0f} L1120,{h * 0.45:.0f} Q820,{h * 0.45:.0f} 700,{h * 0.5:.0f} "
               f"Q640,{h * 0.6:.0f} 640,{h * 0.72:.0f} Z", mix(LIGHT_STONE, OCHRE, 0.25), OUTLINE, 6)
        s.path(f"M640,{h * 0.72:.0f} Q640,{h * 0.6:.0f} 700,{h * 0.5:.0f} Q820,{h * 0.45:.0f} "
               f"1120,{h * 0.45:.0f} L1120,{h * 0.72:.0f} Z", "#4a3626", OUTLINE, 6)
        for _ in range(5):
            x = rng.uniform(420, 1000)
            s.line([(x, h * 0.36), (x + 40, h * 0.37)], mix(LIGHT_STONE, "#000000", 0.3), 4)
    elif kind == "river":
        s.path(f"M470,{horizon + 230:.0f} Q560,{h * 0.6:.0f} 380,{h * 0.7:.0f} "
               f"Q160,{h * 0.8:.0f} 300,{h + 10} L760,{h + 10} Q560,{h * 0.82:.0f} "
               f"700,{h * 0.7:.0f} Q800,{h * 0.6:.0f} 520,{horizon + 230:.0f} Z",
               ICE if cold and kind == "whitePlains" else WATER, OUTLINE, 6)
        for k in range(6):
            y = h * (0.62 + k * 0.06)
            x = 420 + math.sin(k) * 90
            s.line([(x, y), (x + 60, y + 4)], mix(WATER, "#ffffff", 0.5), 4)
    if kind == "whitePlains":
        for k in range(5):
            s.ellipse(rng.uniform(0, w), rng.uniform(h * 0.6, h * 0.95), rng.uniform(80, 200), 18,
                      ICE, None)
    # Trees and bushes along the horizon and the sides.
    conifer = cold
    for k in range(7):
        x = rng.uniform(0, w)
        if kind == "river" and 300 < x < 780:
            continue
        tree(s, x, horizon + 250 + rng.uniform(0, 40), rng.uniform(90, 150), c, rng, conifer,
             c["snow"] if cold else 0)
    for k in range(5):
        bush(s, rng.uniform(0, w), h * rng.uniform(0.72, 0.97), rng.uniform(40, 70),
             mix(c["tree2"], SNOW, 0.5) if kind == "whitePlains" else c["tree2"], rng)
    for k in range(4):
        rock(s, rng.uniform(0, w), h * rng.uniform(0.75, 0.98), rng.uniform(30, 60),
             rng.uniform(18, 30), rng)
    tufts(s, w, h * 0.7, h, mix(c["tree"], ground, 0.3), rng, 40)


def hunting_ground(s, species, rng):
    w, h = s.width, s.height
    c = climate(species)
    s.rect(0, 0, w, h, c["ground"], stroke=None)
    for _ in range(18):
        s.blob(rng.uniform(0, w), rng.uniform(0, h), rng.uniform(90, 240), rng.uniform(50, 120),
               c["ground2"], rng, bumps=10, jitter=0.25, stroke=None)
    if species == "neanderthal":
        for _ in range(10):
            s.blob(rng.uniform(0, w), rng.uniform(0, h), rng.uniform(60, 160), rng.uniform(30, 70),
                   SNOW, rng, bumps=9, jitter=0.3, stroke=None)
    s.path(f"M-20,{h * 0.1:.0f} Q{w * 0.4:.0f},{h * 0.2:.0f} {w * 0.5:.0f},{h * 0.45:.0f} "
           f"T{w * 0.8:.0f},{h + 20}", "none", mix(c["ground2"], SAND, 0.5), 50)
    for _ in range(14):
        bush(s, rng.uniform(0, w), rng.uniform(0, h), rng.uniform(35, 70), c["tree2"], rng)
    for _ in range(10):
        rock(s, rng.uniform(0, w), rng.uniform(0, h), rng.uniform(25, 50), rng.uniform(15, 30), rng)
    tufts(s, w, 0, h, mix(c["tree"], c["ground"], 0.4), rng, 120)


def ending(s, species, rng):
    w, h = s.width, s.height
    palettes = [("#f2b36b", "#e4ba75", "#b8603a"), ("#c98fa7", "#f0c6a0", "#7a4a6a"),
                ("#8fc3d9", "#f7f1d4", "#6a8f4a"), ("#e88a4a", "#f6c445", "#8c3a1c")]
    top, mid, land = palettes[rng.randrange(len(palettes))]
    bands = 8
    for k in range(bands):
        s.rect(0, h * 0.62 * k / bands, w, h * 0.62 / bands + 2, mix(top, mid, k / (bands - 1)),
               stroke=None)
    s.circle(w * rng.uniform(0.3, 0.7), h * 0.5, 120, FLAME, None)
    c = climate(species)
    hills(s, w, h * 0.56, 120, mix(land, NIGHT, 0.3), rng, 6)
    hills(s, w, h * 0.66, 90, mix(land, NIGHT, 0.55), rng, 5)
    hills(s, w, h * 0.8, 60, mix(c["ground"], NIGHT, 0.6), rng, 4)
    for k in range(5):
        person(s, species, "move", w * 0.3 + k * 90, h * 0.79 - k * 6, 2.2 - k * 0.1,
               variant=k)
    s.rect(0, h * 0.88, w, h * 0.12 + 2, mix(c["ground2"], NIGHT, 0.65), stroke=None)


def world_map(s, species, rng):
    w, h = s.width, s.height
    c = climate(species)
    hide = [(40, 80), (w * 0.5, 30), (w - 40, 90), (w - 20, h * 0.5), (w - 50, h - 70),
            (w * 0.5, h - 30), (40, h - 80), (20, h * 0.5)]
    s.path(smooth_closed(hide), SAND, OUTLINE, 8)
    s.path(smooth_closed([(x * 0.92 + w * 0.04, y * 0.92 + h * 0.04) for x, y in hide]), "none",
           mix(SAND, SIENNA, 0.5), 4, extra='stroke-dasharray="18 12"')
    if species == "neanderthal":
        s.path(f"M80,160 Q{w * 0.5:.0f},90 {w - 80},170 L{w - 120},300 Q{w * 0.5:.0f},240 110,290 Z",
               ICE, OUTLINE, 4)
    for _ in range(9):
        x, y = rng.uniform(120, w - 160), rng.uniform(200, h * 0.45)
        size = rng.uniform(40, 80)
        s.poly([(x - size, y + size * 0.6), (x, y - size * 0.6), (x + size, y + size * 0.6)],
               mix(STONE, SAND, 0.3), OUTLINE, 4)
        s.poly([(x - size * 0.3, y - size * 0.2), (x, y - size * 0.6), (x + size * 0.3, y - size * 0.2)],
               SNOW, None)
    s.path(f"M{w * 0.2:.0f},{h * 0.3:.0f} Q{w * 0.4:.0f},{h * 0.5:.0f} {w * 0.3:.0f},{h * 0.65:.0f} "
           f"T{w * 0.55:.0f},{h * 0.95:.0f}", "none", WATER, 12)
    s.ellipse(w * 0.72, h * 0.62, 90, 50, WATER, OUTLINE, 4)
    for _ in range(26):
        x, y = rng.uniform(100, w - 100), rng.uniform(h * 0.45, h - 120)
        tree(s, x, y, rng.uniform(30, 46), c, rng, species == "neanderthal")
    for _ in range(12):
        x, y = rng.uniform(100, w - 100), rng.uniform(h * 0.4, h - 100)
        s.line([(x, y), (x + 14, y - 6), (x + 28, y)], mix(SAND, SIENNA, 0.6), 3)


# --- Panels and buttons ----------------------------------------------------------------------

def hide_panel(s, x, y, w, h, fill=CREAM, rng=None, stitches=True, radius=28):
    s.rect(x, y, w, h, fill, radius, OUTLINE, 7)
    if stitches:
        s.rect(x + 16, y + 16, w - 32, h - 32, "none", max(4, radius - 12), mix(fill, SIENNA, 0.6), 3,
               extra='stroke-dasharray="14 10"')


def round_button(s, cx, cy, r, fill=OCHRE):
    s.circle(cx, cy + 5, r, mix(fill, "#000000", 0.35), OUTLINE, 6)
    s.circle(cx, cy, r, fill, OUTLINE, 6)


def skull(s, cx, cy, size, species):
    """The run button's skull: the neanderthal's long and low with a heavy brow."""
    bone = BONE
    if species == "neanderthal":
        s.path(smooth_closed([(cx - size * 1.05, cy + size * 0.1), (cx - size * 0.9, cy - size * 0.7),
                              (cx, cy - size * 0.9), (cx + size * 0.85, cy - size * 0.65),
                              (cx + size * 1.05, cy - size * 0.05), (cx + size * 0.6, cy + size * 0.75),
                              (cx - size * 0.6, cy + size * 0.75)]), bone, OUTLINE, 6)
        s.limb([(cx - size * 0.75, cy - size * 0.2), (cx + size * 0.75, cy - size * 0.2)], size * 0.22,
               mix(bone, SIENNA, 0.25), 5)
        eye_y, eye_r = cy + size * 0.08, size * 0.24
    else:
        s.path(smooth_closed([(cx - size * 0.85, cy), (cx - size * 0.8, cy - size * 0.85),
                              (cx, cy - size * 1.05), (cx + size * 0.8, cy - size * 0.85),
                              (cx + size * 0.85, cy), (cx + size * 0.5, cy + size * 0.8),
                              (cx - size * 0.5, cy + size * 0.8)]), bone, OUTLINE, 6)
        eye_y, eye_r = cy + size * 0.02, size * 0.22
    for side in (-1, 1):
        s.ellipse(cx + side * size * 0.38, eye_y, eye_r, eye_r * 0.85, OUTLINE, None)
    s.poly([(cx, cy + size * 0.3), (cx - size * 0.1, cy + size * 0.45), (cx + size * 0.1, cy + size * 0.45)],
           OUTLINE, None)
    for k in range(-2, 3):
        s.rect(cx + k * size * 0.14 - size * 0.05, cy + size * 0.58, size * 0.1, size * 0.16, CREAM, 2,
               OUTLINE, 2)


def arrow_shape(s, cx, cy, size, fill=OCHRE):
    s.poly([(cx + size * 0.5, cy - size * 0.9), (cx - size * 0.6, cy), (cx + size * 0.5, cy + size * 0.9),
            (cx + size * 0.5, cy + size * 0.35), (cx + size * 0.1, cy),
            (cx + size * 0.5, cy - size * 0.35)], fill, OUTLINE, 7)


def meat(s, cx, cy, size, fill="#b8483a"):
    s.limb([(cx - size * 0.9, cy + size * 0.6), (cx - size * 0.3, cy + size * 0.15)], size * 0.25, BONE, 5)
    s.circle(cx - size * 0.95, cy + size * 0.72, size * 0.16, BONE, OUTLINE, 4)
    s.circle(cx - size * 0.75, cy + size * 0.85, size * 0.16, BONE, OUTLINE, 4)
    s.path(smooth_closed([(cx - size * 0.5, cy + size * 0.1), (cx - size * 0.2, cy - size * 0.6),
                          (cx + size * 0.5, cy - size * 0.7), (cx + size * 0.75, cy - size * 0.1),
                          (cx + size * 0.3, cy + size * 0.45)]), fill, OUTLINE, 5)
    s.path(f"M{cx - size * 0.05:.1f},{cy - size * 0.45:.1f} q{size * 0.4:.1f},{-size * 0.1:.1f} "
           f"{size * 0.55:.1f},{size * 0.25:.1f}", "none", mix(fill, CREAM, 0.5), size * 0.08)


def dust(s, cx, cy, size, rng, colour=SAND):
    for k in range(5):
        a = k * 1.3
        s.blob(cx + math.cos(a) * size * 0.45, cy + math.sin(a) * size * 0.3, size * 0.4, size * 0.3,
               colour, rng, bumps=8, width=4)


def cloud(s, cx, cy, w, h, rng, colour="#ffffff"):
    n = 4 + rng.randrange(3)
    for k in range(n):
        t = k / (n - 1)
        s.circle(cx - w * 0.38 + w * 0.76 * t, cy - math.sin(t * math.pi) * h * 0.25,
                 h * (0.32 + 0.18 * math.sin(t * math.pi)), colour, OUTLINE, 5)
    s.rect(cx - w * 0.45, cy - h * 0.05, w * 0.9, h * 0.32, colour, h * 0.16, OUTLINE, 5)
    for k in range(n):
        t = k / (n - 1)
        s.circle(cx - w * 0.38 + w * 0.76 * t, cy - math.sin(t * math.pi) * h * 0.25,
                 h * (0.32 + 0.18 * math.sin(t * math.pi)) - 4, colour, None)
    s.rect(cx - w * 0.45 + 4, cy - h * 0.05 + 4, w * 0.9 - 8, h * 0.32 - 8, colour, h * 0.12, None)


def fire(s, cx, base, size, phase):
    """A campfire; `phase` moves the flames from frame to frame."""
    for k, (dx, hgt) in enumerate(((-0.35, 0.9), (0.0, 1.3), (0.35, 1.0))):
        sway = math.sin(phase * 2.1 + k * 1.7) * 0.12
        x = cx + dx * size
        top = base - hgt * size * (1 + 0.1 * math.sin(phase + k))
        s.path(f"M{x - size * 0.3:.1f},{base:.1f} Q{x - size * 0.35:.1f},{base - hgt * size * 0.5:.1f} "
               f"{x + sway * size:.1f},{top:.1f} Q{x + size * 0.35:.1f},{base - hgt * size * 0.5:.1f} "
               f"{x + size * 0.3:.1f},{base:.1f} Z", FIRE, OUTLINE, 5)
        s.path(f"M{x - size * 0.16:.1f},{base:.1f} Q{x - size * 0.18:.1f},{base - hgt * size * 0.3:.1f} "
               f"{x + sway * size * 0.6:.1f},{base - hgt * size * 0.6:.1f} "
               f"Q{x + size * 0.18:.1f},{base - hgt * size * 0.3:.1f} {x + size * 0.16:.1f},{base:.1f} Z",
               FLAME, None)
    s.limb([(cx - size * 0.8, base + 8), (cx + size * 0.7, base - 10)], size * 0.16, WOOD, 5)
    s.limb([(cx + size * 0.8, base + 8), (cx - size * 0.7, base - 10)], size * 0.16, mix(WOOD, "#000000", 0.2), 5)


# --- Icons -----------------------------------------------------------------------------------

ICON_KEYWORDS = [
    ("food", "meat"), ("meat", "meat"), ("berr", "berries"), ("fruit", "berries"),
    ("nut", "nuts"), ("acorn", "nuts"), ("seed", "nuts"), ("mushroom", "mushroom"),
    ("fung", "mushroom"), ("root", "roots"), ("tuber", "roots"), ("plant", "leaf"),
    ("herb", "leaf"), ("leaf", "leaf"), ("grass", "leaf"), ("wood", "wood"), ("branch", "wood"),
    ("stick", "wood"), ("log", "wood"), ("flint", "flint"), ("chert", "flint"),
    ("quartz", "crystal"), ("crystal", "crystal"), ("obsidian", "flint"), ("stone", "stone"),
    ("rock", "stone"), ("pebble", "stone"), ("cobble", "stone"), ("bone", "bone"),
    ("antler", "antler"), ("horn", "antler"), ("ivory", "antler"), ("tusk", "antler"),
    ("fur", "hide"), ("hide", "hide"), ("skin", "hide"), ("pelt", "hide"), ("leather", "hide"),
    ("tendon", "cord"), ("sinew", "cord"), ("fibre", "cord"), ("fiber", "cord"), ("cord", "cord"),
    ("rope", "cord"), ("fish", "fish"), ("shell", "shell"), ("egg", "egg"), ("honey", "honey"),
    ("water", "water"), ("fire", "fire"), ("ochre", "ochre"), ("pigment", "ochre"),
    ("resin", "honey"), ("fat", "honey"), ("marrow", "bone"), ("spear", "spear"),
    ("javelin", "spear"), ("axe", "handaxe"), ("biface", "handaxe"), ("chopper", "chopper"),
    ("cleaver", "chopper"), ("hammer", "hammer"), ("scraper", "scraper"), ("knife", "blade"),
    ("blade", "blade"), ("flake", "blade"), ("point", "point"), ("burin", "point"),
    ("awl", "point"), ("needle", "point"), ("drill", "point"), ("torch", "fire"),
    ("lamp", "fire"), ("container", "bag"), ("bag", "bag"), ("basket", "bag"), ("pouch", "bag"),
]


def icon_motif(name):
    low = name.lower()
    if name in ANIMALS:
        return "animal"
    for key, motif in ICON_KEYWORDS:
        if key in low:
            return motif
    return "bundle"


def draw_motif(s, motif, cx, cy, size, rng, name=""):
    """One thing in a box of about 2 × size; used by icons and by the bigger option pictures."""
    r = size
    if motif == "animal":
        fitted_animal(s, name, cx - r * 1.1, cy - r * 0.9, r * 2.2, r * 1.7)
    elif motif == "meat":
        meat(s, cx, cy, r)
    elif motif == "berries":
        s.path(f"M{cx - r * 0.1:.1f},{cy - r * 0.9:.1f} q{r * 0.5:.1f},{-r * 0.2:.1f} {r * 0.7:.1f},"
               f"{r * 0.2:.1f} q{-r * 0.4:.1f},{r * 0.1:.1f} {-r * 0.7:.1f},{-r * 0.2:.1f} Z", MOSS, OUTLINE, 4)
        for dx, dy in ((-0.35, -0.1), (0.3, -0.15), (0, 0.3), (-0.45, 0.45), (0.45, 0.4)):
            s.circle(cx + dx * r, cy + dy * r, r * 0.3, "#8b2d3a", OUTLINE, 4)
            s.circle(cx + dx * r - r * 0.08, cy + dy * r - r * 0.1, r * 0.07, "#e9a0a0", None)
    elif motif == "nuts":
        for dx, dy in ((-0.4, 0.2), (0.35, 0.25), (0, -0.25)):
            s.ellipse(cx + dx * r, cy + dy * r + r * 0.1, r * 0.3, r * 0.36, "#9c6a3a", OUTLINE, 4)
            s.path(f"M{cx + (dx - 0.33) * r:.1f},{cy + dy * r:.1f} q{r * 0.33:.1f},{-r * 0.35:.1f} "
                   f"{r * 0.66:.1f},0 Z", "#6b4424", OUTLINE, 4)
    elif motif == "mushroom":
        s.rect(cx - r * 0.18, cy - r * 0.1, r * 0.36, r * 0.8, BONE, r * 0.1, OUTLINE, 4)
        s.path(f"M{cx - r * 0.8:.1f},{cy:.1f} Q{cx - r * 0.7:.1f},{cy - r * 0.9:.1f} {cx:.1f},"
               f"{cy - r * 0.9:.1f} Q{cx + r * 0.7:.1f},{cy - r * 0.9:.1f} {cx + r * 0.8:.1f},{cy:.1f} Z",
               SIENNA, OUTLINE, 5)
        for dx in (-0.4, 0.05, 0.4):
            s.circle(cx + dx * r, cy - r * 0.45, r * 0.09, CREAM, None)
    elif motif == "roots":
        s.ellipse(cx, cy - r * 0.2, r * 0.45, r * 0.55, "#b07a45", OUTLINE, 5)
        s.limb([(cx, cy + r * 0.3), (cx - r * 0.2, cy + r * 0.9)], r * 0.08, "#b07a45", 3)
        s.limb([(cx - r * 0.1, cy - r * 0.7), (cx - r * 0.4, cy - r * 1.0)], r * 0.12, MOSS, 3)
        s.limb([(cx + r * 0.1, cy - r * 0.7), (cx + r * 0.35, cy - r * 1.05)], r * 0.12, MOSS, 3)
    elif motif == "leaf":
        for k, a in enumerate((-0.6, 0, 0.6)):
            s.open(f"rotate({math.degrees(a):.0f} {cx:.1f} {cy + r * 0.8:.1f})")
            s.path(f"M{cx:.1f},{cy + r * 0.8:.1f} Q{cx - r * 0.45:.1f},{cy:.1f} {cx:.1f},{cy - r * 0.9:.1f} "
                   f"Q{cx + r * 0.45:.1f},{cy:.1f} {cx:.1f},{cy + r * 0.8:.1f} Z",
                   [MOSS, GRASS, DARK_MOSS][k], OUTLINE, 4)
            s.close()
    elif motif == "wood":
        for k, dy in enumerate((-0.35, 0.05, 0.45)):
            s.limb([(cx - r * 0.85, cy + dy * r + r * 0.1), (cx + r * 0.85, cy + dy * r - r * 0.1)],
                   r * 0.3, [WOOD, mix(WOOD, SAND, 0.3), mix(WOOD, "#000000", 0.2)][k], 4)
            s.circle(cx + r * 0.85, cy + dy * r - r * 0.1, r * 0.13, SAND, OUTLINE, 3)
    elif motif in ("flint", "crystal", "stone"):
        colour = {"flint": "#5d5f6e", "crystal": "#dfe8ec", "stone": STONE}[motif]
        if motif == "crystal":
            for dx, hgt in ((-0.35, 0.7), (0.05, 1.0), (0.4, 0.6)):
                x = cx + dx * r
                s.poly([(x - r * 0.2, cy + r * 0.7), (x - r * 0.2, cy + r * (0.7 - hgt)), (x, cy + r * (0.45 - hgt)),
                        (x + r * 0.2, cy + r * (0.7 - hgt)), (x + r * 0.2, cy + r * 0.7)], colour, OUTLINE, 4)
        else:
            s.blob(cx, cy + r * 0.1, r * 0.85, r * 0.6, colour, rng, bumps=7, jitter=0.15)
            if motif == "flint":
                s.poly([(cx - r * 0.3, cy - r * 0.1), (cx + r * 0.1, cy - r * 0.35), (cx + r * 0.4, cy)],
                       mix(colour, "#ffffff", 0.3), None)
            else:
                s.blob(cx + r * 0.4, cy + r * 0.45, r * 0.4, r * 0.3, LIGHT_STONE, rng, bumps=7)
    elif motif == "bone":
        s.open(f"rotate(-30 {cx:.1f} {cy:.1f})")
        s.limb([(cx - r * 0.7, cy), (cx + r * 0.7, cy)], r * 0.28, BONE, 5)
        for ex in (-0.8, 0.8):
            for ey in (-0.15, 0.15):
                s.circle(cx + ex * r, cy + ey * r, r * 0.2, BONE, OUTLINE, 4)
        s.limb([(cx - r * 0.7, cy), (cx + r * 0.7, cy)], r * 0.2, BONE, 0)
        s.close()
    elif motif == "antler":
        s.line([(cx - r * 0.6, cy + r * 0.8), (cx, cy), (cx + r * 0.2, cy - r * 0.9)], OUTLINE, r * 0.32)
        s.line([(cx - r * 0.6, cy + r * 0.8), (cx, cy), (cx + r * 0.2, cy - r * 0.9)], BONE, r * 0.2)
        for bx, by, tx, ty in ((0, 0, 0.6, -0.4), (-0.3, 0.4, 0.3, 0.1), (0.1, -0.45, -0.35, -0.85)):
            s.line([(cx + bx * r, cy + by * r), (cx + tx * r, cy + ty * r)], OUTLINE, r * 0.26)
            s.line([(cx + bx * r, cy + by * r), (cx + tx * r, cy + ty * r)], BONE, r * 0.14)
    elif motif == "hide":
        s.path(smooth_closed([(cx - r * 0.9, cy - r * 0.7), (cx - r * 0.3, cy - r * 0.5),
                              (cx + r * 0.3, cy - r * 0.8), (cx + r * 0.9, cy - r * 0.6),
                              (cx + r * 0.7, cy + r * 0.1), (cx + r * 0.9, cy + r * 0.8),
                              (cx, cy + r * 0.6), (cx - r * 0.9, cy + r * 0.8), (cx - r * 0.7, cy)]),
               FUR, OUTLINE, 5)
        for k in range(5):
            x = cx - r * 0.5 + k * r * 0.25
            s.line([(x, cy - r * 0.2), (x + r * 0.08, cy + r * 0.2)], DARK_FUR, r * 0.05)
    elif motif == "cord":
        s.path(f"M{cx - r * 0.7:.1f},{cy + r * 0.5:.1f} C{cx - r * 1.1:.1f},{cy - r * 0.6:.1f} "
               f"{cx + r * 0.2:.1f},{cy - r * 1.0:.1f} {cx + r * 0.4:.1f},{cy - r * 0.1:.1f} "
               f"S{cx - r * 0.2:.1f},{cy + r * 0.7:.1f} {cx + r * 0.8:.1f},{cy + r * 0.6:.1f}", "none",
               OUTLINE, r * 0.3)
        s.path(f"M{cx - r * 0.7:.1f},{cy + r * 0.5:.1f} C{cx - r * 1.1:.1f},{cy - r * 0.6:.1f} "
               f"{cx + r * 0.2:.1f},{cy - r * 1.0:.1f} {cx + r * 0.4:.1f},{cy - r * 0.1:.1f} "
               f"S{cx - r * 0.2:.1f},{cy + r * 0.7:.1f} {cx + r * 0.8:.1f},{cy + r * 0.6:.1f}", "none",
               SAND, r * 0.16)
    elif motif == "fish":
        s.path(f"M{cx - r * 0.8:.1f},{cy:.1f} Q{cx:.1f},{cy - r * 0.6:.1f} {cx + r * 0.6:.1f},{cy:.1f} "
               f"Q{cx:.1f},{cy + r * 0.6:.1f} {cx - r * 0.8:.1f},{cy:.1f} Z", "#8fa6b0", OUTLINE, 5)
        s.poly([(cx + r * 0.5, cy), (cx + r * 0.95, cy - r * 0.4), (cx + r * 0.95, cy + r * 0.4)],
               "#8fa6b0", OUTLINE, 5)
        s.circle(cx - r * 0.45, cy - r * 0.08, r * 0.08, OUTLINE, None)
    elif motif == "shell":
        s.path(f"M{cx:.1f},{cy + r * 0.7:.1f} L{cx - r * 0.8:.1f},{cy - r * 0.1:.1f} "
               f"Q{cx:.1f},{cy - r * 1.1:.1f} {cx + r * 0.8:.1f},{cy - r * 0.1:.1f} Z", "#e8c9a8", OUTLINE, 5)
        for dx in (-0.45, -0.15, 0.15, 0.45):
            s.line([(cx, cy + r * 0.65), (cx + dx * r, cy - r * 0.45)], SIENNA, r * 0.05)
    elif motif == "egg":
        s.ellipse(cx, cy, r * 0.55, r * 0.72, CREAM, OUTLINE, 5)
        s.circle(cx + r * 0.15, cy - r * 0.2, r * 0.08, SAND, None)
    elif motif in ("honey", "water", "ochre"):
        colour = {"honey": FLAME, "water": WATER, "ochre": LOSS}[motif]
        s.path(f"M{cx:.1f},{cy - r * 0.9:.1f} Q{cx + r * 0.8:.1f},{cy + r * 0.1:.1f} {cx:.1f},{cy + r * 0.7:.1f} "
               f"Q{cx - r * 0.8:.1f},{cy + r * 0.1:.1f} {cx:.1f},{cy - r * 0.9:.1f} Z", colour, OUTLINE, 5)
        s.ellipse(cx - r * 0.2, cy + r * 0.1, r * 0.1, r * 0.2, mix(colour, "#ffffff", 0.5), None)
    elif motif == "fire":
        fire(s, cx, cy + r * 0.7, r * 0.65, 1.0)
    elif motif == "spear":
        s.open(f"rotate(-40 {cx:.1f} {cy:.1f})")
        s.limb([(cx - r * 1.1, cy), (cx + r * 0.6, cy)], r * 0.12, WOOD, 4)
        s.poly([(cx + r * 0.55, cy - r * 0.2), (cx + r * 1.1, cy), (cx + r * 0.55, cy + r * 0.2)],
               LIGHT_STONE, OUTLINE, 4)
        s.close()
    elif motif in ("handaxe", "chopper", "scraper", "point", "blade", "hammer"):
        stone_tool(s, motif, cx, cy, r, rng)
    elif motif == "bag":
        s.path(f"M{cx - r * 0.7:.1f},{cy - r * 0.3:.1f} Q{cx - r * 0.9:.1f},{cy + r * 0.8:.1f} {cx:.1f},"
               f"{cy + r * 0.8:.1f} Q{cx + r * 0.9:.1f},{cy + r * 0.8:.1f} {cx + r * 0.7:.1f},{cy - r * 0.3:.1f} Z",
               FUR, OUTLINE, 5)
        s.limb([(cx - r * 0.7, cy - r * 0.35), (cx + r * 0.7, cy - r * 0.35)], r * 0.12, SAND, 4)
    else:
        # Anything not foreseen: a tied bundle in a colour of its own.
        colour = mix(OCHRE, [MOSS, SIENNA, STONE, FUR][rng.randrange(4)], 0.5)
        s.ellipse(cx, cy + r * 0.15, r * 0.75, r * 0.6, colour, OUTLINE, 5)
        s.limb([(cx - r * 0.2, cy - r * 0.4), (cx, cy - r * 0.7), (cx + r * 0.2, cy - r * 0.4)],
               r * 0.1, SAND, 3)


def stone_tool(s, kind, cx, cy, r, rng):
    colour = mix(STONE, OCHRE, 0.15)
    if kind == "handaxe":
        pts = [(cx, cy - r), (cx + r * 0.55, cy + r * 0.1), (cx + r * 0.35, cy + r * 0.75),
               (cx - r * 0.35, cy + r * 0.75), (cx - r * 0.55, cy + r * 0.1)]
    elif kind == "chopper":
        pts = [(cx - r * 0.8, cy + r * 0.4), (cx - r * 0.6, cy - r * 0.4), (cx, cy - r * 0.65),
               (cx + r * 0.7, cy - r * 0.3), (cx + r * 0.8, cy + r * 0.4)]
    elif kind == "scraper":
        pts = [(cx - r * 0.7, cy + r * 0.5), (cx - r * 0.75, cy - r * 0.2), (cx - r * 0.2, cy - r * 0.6),
               (cx + r * 0.5, cy - r * 0.5), (cx + r * 0.8, cy + r * 0.2), (cx + r * 0.2, cy + r * 0.6)]
    elif kind == "point":
        pts = [(cx, cy - r), (cx + r * 0.35, cy + r * 0.5), (cx, cy + r * 0.8), (cx - r * 0.35, cy + r * 0.5)]
    elif kind == "blade":
        pts = [(cx - r * 0.9, cy + r * 0.3), (cx + r * 0.9, cy - r * 0.5), (cx + r * 0.6, cy + r * 0.1),
               (cx - r * 0.7, cy + r * 0.55)]
    else:
        s.limb([(cx - r * 0.1, cy + r * 0.9), (cx + r * 0.1, cy - r * 0.2)], r * 0.16, WOOD, 4)
        s.blob(cx + r * 0.1, cy - r * 0.45, r * 0.6, r * 0.38, STONE, rng, bumps=7)
        return
    s.poly(pts, colour, OUTLINE, 5)
    # Knapping scars.
    for k in range(len(pts)):
        ax, ay = pts[k]
        s.line([(ax + (cx - ax) * 0.25, ay + (cy - ay) * 0.25), (ax + (cx - ax) * 0.6, ay + (cy - ay) * 0.6)],
               mix(colour, "#000000", 0.25), r * 0.05)


# --- Strata and fossils ----------------------------------------------------------------------

def fossil(s, kind, cx, cy, r, rng):
    colour = mix(BONE, STONE, 0.35)
    if kind == "trilobite":
        s.ellipse(cx, cy, r * 0.6, r, colour, OUTLINE, 4)
        s.path(f"M{cx - r * 0.6:.1f},{cy - r * 0.5:.1f} Q{cx:.1f},{cy - r * 1.3:.1f} {cx + r * 0.6:.1f},"
               f"{cy - r * 0.5:.1f}", colour, OUTLINE, 4)
        for k in range(6):
            y = cy - r * 0.3 + k * r * 0.22
            s.line([(cx - r * 0.55, y), (cx + r * 0.55, y)], mix(colour, "#000000", 0.3), 3)
        s.line([(cx, cy - r * 0.5), (cx, cy + r * 0.9)], mix(colour, "#000000", 0.3), 4)
    elif kind == "fern":
        s.line([(cx, cy + r), (cx, cy - r)], OUTLINE, 5)
        for k in range(7):
            y = cy + r * 0.8 - k * r * 0.26
            length = r * (0.7 - k * 0.07)
            s.line([(cx, y), (cx - length, y - r * 0.2)], colour, 6)
            s.line([(cx, y), (cx + length, y - r * 0.2)], colour, 6)
    elif kind == "ammonite":
        d = f"M{cx:.1f},{cy:.1f} "
        for k in range(60):
            a = k * 0.35
            rr = r * 0.06 * math.exp(a * 0.13)
            d += f"L{cx + math.cos(a) * rr:.1f},{cy + math.sin(a) * rr:.1f} "
        s.circle(cx, cy, r * 0.95, colour, OUTLINE, 4)
        s.path(d, "none", mix(colour, "#000000", 0.35), 4)
    elif kind == "dino_tooth":
        s.path(f"M{cx - r * 0.4:.1f},{cy + r * 0.8:.1f} Q{cx - r * 0.3:.1f},{cy - r * 0.3:.1f} {cx + r * 0.4:.1f},"
               f"{cy - r:.1f} Q{cx + r * 0.1:.1f},{cy:.1f} {cx + r * 0.4:.1f},{cy + r * 0.8:.1f} Z", colour, OUTLINE, 4)
    elif kind == "skull":
        s.path(smooth_closed([(cx - r, cy + r * 0.1), (cx - r * 0.8, cy - r * 0.6), (cx, cy - r * 0.8),
                              (cx + r * 0.8, cy - r * 0.5), (cx + r * 0.95, cy + r * 0.15),
                              (cx + r * 0.5, cy + r * 0.65), (cx - r * 0.4, cy + r * 0.6)]), colour, OUTLINE, 4)
        s.ellipse(cx + r * 0.35, cy, r * 0.2, r * 0.17, mix(colour, "#000000", 0.55), None)
        s.line([(cx + r * 0.55, cy + r * 0.35), (cx + r * 0.85, cy + r * 0.4)], OUTLINE, 3)
    elif kind == "jaw":
        s.path(f"M{cx - r:.1f},{cy - r * 0.4:.1f} Q{cx - r * 0.8:.1f},{cy + r * 0.5:.1f} {cx + r:.1f},"
               f"{cy + r * 0.3:.1f} L{cx + r:.1f},{cy:.1f} Q{cx - r * 0.5:.1f},{cy + r * 0.1:.1f} "
               f"{cx - r * 0.65:.1f},{cy - r * 0.4:.1f} Z", colour, OUTLINE, 4)
        for k in range(5):
            s.rect(cx - r * 0.2 + k * r * 0.22, cy - r * 0.1, r * 0.14, r * 0.18, CREAM, 2, OUTLINE, 2)
    elif kind == "longbone":
        s.open(f"rotate({rng.uniform(-40, 40):.0f} {cx:.1f} {cy:.1f})")
        s.limb([(cx - r, cy), (cx + r, cy)], r * 0.25, colour, 4)
        for ex in (-1, 1):
            s.circle(cx + ex * r, cy - r * 0.12, r * 0.18, colour, OUTLINE, 3)
            s.circle(cx + ex * r, cy + r * 0.12, r * 0.18, colour, OUTLINE, 3)
        s.close()
    elif kind == "ribs":
        s.line([(cx - r, cy - r * 0.5), (cx + r, cy - r * 0.6)], colour, r * 0.18)
        for k in range(5):
            x = cx - r * 0.8 + k * r * 0.4
            s.path(f"M{x:.1f},{cy - r * 0.5:.1f} q{r * 0.3:.1f},{r * 0.5:.1f} 0,{r * 1.1:.1f}", "none", OUTLINE, 9)
            s.path(f"M{x:.1f},{cy - r * 0.5:.1f} q{r * 0.3:.1f},{r * 0.5:.1f} 0,{r * 1.1:.1f}", "none", colour, 5)
    elif kind == "handprint":
        s.ellipse(cx, cy + r * 0.25, r * 0.45, r * 0.5, LOSS, None)
        for k, (dx, ln) in enumerate(((-0.42, 0.5), (-0.18, 0.75), (0.08, 0.8), (0.32, 0.65))):
            s.limb([(cx + dx * r, cy - r * 0.1), (cx + dx * r * 1.2, cy - r * ln)], r * 0.16, LOSS, 0)
        s.limb([(cx + r * 0.35, cy + r * 0.3), (cx + r * 0.8, cy + r * 0.05)], r * 0.16, LOSS, 0)
    else:
        s.ellipse(cx, cy, r * 0.5, r * 0.35, colour, OUTLINE, 3)


def strata_band(s, rng, colour, height, wave):
    w = s.width
    top = [(x, height * 0.2 + math.sin(x / 140 + wave) * height * 0.12 + rng.uniform(-4, 4))
           for x in range(-20, w + 41, 60)]
    bottom = [(x, height * 0.8 + math.sin(x / 170 + wave * 1.7) * height * 0.12 + rng.uniform(-4, 4))
              for x in range(w + 20, -41, -60)]
    s.path(smooth_open(top) + " " + smooth_open(bottom).replace("M", "L", 1) + " Z", colour, None)


def storyteller(s, cx, base, scale):
    """The old storyteller sitting cross-legged by a small fire, wrapped in a hide."""
    skin = "#9a6a45"
    s.open(f"translate({cx:.1f},{base:.1f}) scale({scale:.3f})")
    s.ellipse(0, -10, 120, 24, mix(STORY_BROWN, "#000000", 0.35), None)
    # Crossed legs and hide wrap.
    s.path(smooth_closed([(-110, -10), (-70, -60), (70, -60), (112, -12), (0, 4)]), FUR, OUTLINE, 6)
    s.path(smooth_closed([(-70, -40), (-78, -170), (-30, -235), (30, -235), (78, -170), (70, -40)]),
           DARK_FUR, OUTLINE, 6)
    s.path("M-60,-150 L-20,-60 M60,-150 L20,-60", "none", mix(DARK_FUR, SAND, 0.4), 5)
    # Arms resting on the knees, one hand raised telling.
    s.limb([(-55, -190), (-85, -110), (-60, -70)], 18, skin, 6)
    s.limb([(55, -190), (100, -160), (118, -225)], 18, skin, 6)
    s.circle(120, -232, 14, skin, OUTLINE, 5)
    # Head with long white hair and beard.
    s.limb([(0, -228), (0, -250)], 30, skin, 6)
    s.path(smooth_closed([(-44, -262), (-40, -322), (0, -342), (40, -322), (44, -262), (0, -238)]),
           "#d8d2c4", OUTLINE, 6)
    s.ellipse(0, -286, 30, 36, skin, OUTLINE, 6)
    s.path("M-26,-266 Q0,-200 26,-266 Q0,-250 -26,-266 Z", "#e8e4da", OUTLINE, 5)
    s.line([(-16, -292), (-6, -290)], OUTLINE, 4)
    s.line([(6, -290), (16, -292)], OUTLINE, 4)
    s.path("M-4,-285 q4,12 8,0", "none", OUTLINE, 4)
    s.limb([(-30, -318), (30, -318)], 8, OCHRE, 4)
    s.close()

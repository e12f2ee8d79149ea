"""The tools a player makes and must tell apart at a glance (icons at 80 px on the screen, the
tool-making cards): each has its own silhouette and colour, not only its own outline.

  chopper   a round river cobble, smooth brown cortex below, a jagged knapped edge on top
  handaxe   a large almond biface, pointed, flaked all over, warm grey
  scraper   a flat D-shaped flake, dark flint, its curved edge finely retouched
  point     a slender pale leaf point bound onto the end of a shaft
  stick     one long peeled digging stick, its tip hardened black in the fire
Everything else is drawn by scenes.draw_motif.
"""

import math

import scenes
from svgkit import FLAME, LIGHT_STONE, OUTLINE, SAND, STONE, WOOD, mix

CORTEX = "#b08a5e"
FLINT_DARK = "#55586a"
FLINT_PALE = "#d8c08a"
BIFACE = mix(STONE, "#c8872e", 0.2)


def thing_motif(name):
    """The motif an id is drawn with: the scenes' word table, with the tools above kept apart."""
    low = name.lower()
    if "stick" in low:
        return "stick"
    return scenes.icon_motif(name)


def draw_thing(s, motif, cx, cy, size, rng, name=""):
    """One thing in a box of about 2 × size around (cx, cy)."""
    drawing = {"chopper": chopper, "handaxe": handaxe, "scraper": scraper, "point": point,
               "stick": stick}.get(motif)
    if drawing:
        drawing(s, cx, cy, size)
    else:
        scenes.draw_motif(s, motif, cx, cy, size, rng, name)


def scars(s, pts, colour, width):
    """Flake scars: short dark strokes from the edge towards the middle of a stone."""
    for (ax, ay), (bx, by) in pts:
        s.line([(ax, ay), (bx, by)], colour, width)


def chopper(s, cx, cy, r):
    # The cobble: a wide rounded shape; its lower half keeps the smooth cortex.
    body = [(cx - r * 0.95, cy + r * 0.15), (cx - r * 0.75, cy - r * 0.35), (cx - r * 0.45, cy - r * 0.5),
            (cx - r * 0.2, cy - r * 0.3), (cx + r * 0.05, cy - r * 0.55), (cx + r * 0.3, cy - r * 0.3),
            (cx + r * 0.55, cy - r * 0.55), (cx + r * 0.8, cy - r * 0.3), (cx + r * 0.95, cy + r * 0.15)]
    s.path(f"M{body[0][0]:.1f},{body[0][1]:.1f} " +
           " ".join(f"L{x:.1f},{y:.1f}" for x, y in body[1:]) +
           f" Q{cx + r * 0.95:.1f},{cy + r * 0.8:.1f} {cx:.1f},{cy + r * 0.8:.1f}"
           f" Q{cx - r * 0.95:.1f},{cy + r * 0.8:.1f} {body[0][0]:.1f},{body[0][1]:.1f} Z",
           CORTEX, OUTLINE, r * 0.1)
    # The knapped band along the jagged top: grey stone showing under the cortex.
    s.path(f"M{cx - r * 0.85:.1f},{cy - r * 0.05:.1f} " +
           " ".join(f"L{x:.1f},{y + r * 0.08:.1f}" for x, y in body[1:-1]) +
           f" L{cx + r * 0.85:.1f},{cy - r * 0.05:.1f} Q{cx:.1f},{cy + r * 0.25:.1f} "
           f"{cx - r * 0.85:.1f},{cy - r * 0.05:.1f} Z", LIGHT_STONE, None)
    for k in range(4):
        x = cx - r * 0.6 + k * r * 0.4
        s.path(f"M{x - r * 0.16:.1f},{cy - r * 0.25:.1f} Q{x:.1f},{cy + r * 0.02:.1f} "
               f"{x + r * 0.16:.1f},{cy - r * 0.25:.1f}", "none", mix(STONE, "#000000", 0.3),
               r * 0.05)
    # Cortex speckles.
    for dx, dy in ((-0.45, 0.45), (0.1, 0.55), (0.5, 0.4), (-0.1, 0.35)):
        s.circle(cx + dx * r, cy + dy * r, r * 0.05, mix(CORTEX, "#000000", 0.3), None)


def handaxe(s, cx, cy, r):
    # Tall almond: pointed tip up, broad rounded butt.
    s.path(f"M{cx:.1f},{cy - r * 1.0:.1f} C{cx + r * 0.35:.1f},{cy - r * 0.6:.1f} "
           f"{cx + r * 0.75:.1f},{cy + r * 0.25:.1f} {cx + r * 0.5:.1f},{cy + r * 0.7:.1f} "
           f"Q{cx:.1f},{cy + r * 1.0:.1f} {cx - r * 0.5:.1f},{cy + r * 0.7:.1f} "
           f"C{cx - r * 0.75:.1f},{cy + r * 0.25:.1f} {cx - r * 0.35:.1f},{cy - r * 0.6:.1f} "
           f"{cx:.1f},{cy - r * 1.0:.1f} Z", BIFACE, OUTLINE, r * 0.1)
    # The ridge down the middle and scallops of flaking on both faces.
    s.line([(cx, cy - r * 0.8), (cx + r * 0.04, cy + r * 0.6)], mix(BIFACE, "#ffffff", 0.35), r * 0.08)
    dark = mix(BIFACE, "#000000", 0.3)
    for k in range(4):
        y = cy - r * 0.45 + k * r * 0.32
        half = r * (0.22 + 0.1 * k if k < 3 else 0.42)
        s.path(f"M{cx - half:.1f},{y:.1f} q{half * 0.6:.1f},{r * 0.14:.1f} {half:.1f},{-r * 0.02:.1f}",
               "none", dark, r * 0.05)
        s.path(f"M{cx + half:.1f},{y:.1f} q{-half * 0.6:.1f},{r * 0.14:.1f} {-half:.1f},{-r * 0.02:.1f}",
               "none", dark, r * 0.05)


def scraper(s, cx, cy, r):
    # A flat D: straight back edge on the left, the working edge a wide arc on the right.
    top, bottom, left = cy - r * 0.7, cy + r * 0.7, cx - r * 0.55
    s.path(f"M{left:.1f},{top:.1f} C{cx + r * 0.55:.1f},{top - r * 0.1:.1f} {cx + r * 1.05:.1f},"
           f"{cy - r * 0.2:.1f} {cx + r * 0.85:.1f},{cy + r * 0.2:.1f} C{cx + r * 0.7:.1f},"
           f"{bottom:.1f} {cx:.1f},{bottom + r * 0.05:.1f} {left:.1f},{bottom:.1f} Z",
           FLINT_DARK, OUTLINE, r * 0.1)
    # The bulb of percussion near the back edge and its ripples.
    pale = mix(FLINT_DARK, "#ffffff", 0.35)
    for k in range(3):
        rr = r * (0.25 + k * 0.22)
        s.path(f"M{left + r * 0.08:.1f},{cy - rr:.1f} A{rr:.1f},{rr:.1f} 0 0 1 {left + r * 0.08:.1f},"
               f"{cy + rr:.1f}", "none", pale, r * 0.05)
    # Retouch: a row of small scallops all along the curved edge.
    for k in range(9):
        t = -1.15 + k * 0.29
        ex = cx + r * 0.15 + math.cos(t) * r * 0.68
        ey = cy + math.sin(t) * r * 0.68
        s.circle(ex, ey, r * 0.09, mix(FLINT_DARK, "#000000", 0.35), None)


def point(s, cx, cy, r):
    # A short shaft coming in from the lower left, the point bound onto it with cord.
    ang = math.radians(-50)
    ux, uy = math.cos(ang), math.sin(ang)
    base = (cx - ux * r * 0.15, cy - uy * r * 0.15)
    tail = (cx - ux * r * 1.05, cy - uy * r * 1.05)
    s.limb([tail, base], r * 0.18, WOOD, r * 0.07)
    nx, ny = -uy, ux
    tip = (cx + ux * r * 1.0, cy + uy * r * 1.0)
    mid = (cx + ux * r * 0.3, cy + uy * r * 0.3)
    s.poly([(base[0] + nx * r * 0.12, base[1] + ny * r * 0.12),
            (mid[0] + nx * r * 0.3, mid[1] + ny * r * 0.3), tip,
            (mid[0] - nx * r * 0.3, mid[1] - ny * r * 0.3),
            (base[0] - nx * r * 0.12, base[1] - ny * r * 0.12)], FLINT_PALE, OUTLINE, r * 0.08)
    s.line([base, (tip[0] - ux * r * 0.15, tip[1] - uy * r * 0.15)], mix(FLINT_PALE, "#ffffff", 0.45),
           r * 0.06)
    # The binding: three turns of sinew across the joint.
    for k in range(3):
        bx, by = base[0] - ux * r * (0.05 + k * 0.1), base[1] - uy * r * (0.05 + k * 0.1)
        s.line([(bx + nx * r * 0.16, by + ny * r * 0.16), (bx - nx * r * 0.16, by - ny * r * 0.16)],
               OUTLINE, r * 0.11)
        s.line([(bx + nx * r * 0.14, by + ny * r * 0.14), (bx - nx * r * 0.14, by - ny * r * 0.14)],
               SAND, r * 0.06)


def stick(s, cx, cy, r):
    # One long stick corner to corner, pointing down as it digs (the spear points up), peeled
    # pale, with bark left near its butt, a twig stub, and a point blackened in the fire.
    a, b = (cx - r * 0.8, cy - r * 0.85), (cx + r * 0.7, cy + r * 0.7)
    s.limb([a, b], r * 0.26, "#d1a868", r * 0.08)
    ux, uy = (b[0] - a[0]), (b[1] - a[1])
    length = math.hypot(ux, uy)
    ux, uy = ux / length, uy / length
    nx, ny = -uy, ux
    for t, w in ((0.08, 0.1), (0.2, 0.14)):
        x, y = a[0] + ux * length * t, a[1] + uy * length * t
        s.line([(x - nx * r * 0.07, y - ny * r * 0.07), (x + ux * r * w, y + uy * r * w)],
               mix(WOOD, "#000000", 0.2), r * 0.1)
    stub = (a[0] + ux * length * 0.45, a[1] + uy * length * 0.45)
    s.limb([stub, (stub[0] - nx * r * 0.3 + ux * r * 0.12, stub[1] - ny * r * 0.3 + uy * r * 0.12)],
           r * 0.08, "#d1a868", r * 0.06)
    tip = (b[0] + ux * r * 0.28, b[1] + uy * r * 0.28)
    s.poly([(b[0] + nx * r * 0.13, b[1] + ny * r * 0.13), tip, (b[0] - nx * r * 0.13, b[1] - ny * r * 0.13)],
           "#3a2416", OUTLINE, r * 0.07)
    s.circle(tip[0] - ux * r * 0.22, tip[1] - uy * r * 0.22, r * 0.05, FLAME, None)

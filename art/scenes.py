"""Landscapes, panels, icons and the other pictures of the game, drawn with svgkit."""

import math

from figures import ANIMALS, fitted_animal, person, rock
from svgkit import (BONE, CREAM, DARK_FUR, DARK_MOSS, DARK_STONE, FIRE, FLAME, FUR, GRASS, ICE,
                    LIGHT_STONE, LOSS, GAIN, MOSS, NIGHT, OCHRE, OUTLINE, PANEL_TEXT, SAND, SIENNA,
                    SKY, SNOW, STONE, STORY_BROWN, STORY_TEXT, WATER, WOOD, mix, ridge, seeded,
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


class Ground:
    """The free ground of a camp picture: what is placed on it keeps clear of the boxes where
    the camp scene stands its activity spots and of what was placed before."""

    def __init__(self, w, h, taken, depth):
        self.w, self.h = w, h
        self.taken = [tuple(b) for b in taken]
        self.depth = depth  # scale of something standing at y, as the spots are scaled
        self.placed = []    # the boxes place() gave out

    def free(self, box, margin=12):
        x0, y0, x1, y1 = box
        return all(x1 + margin <= a or x0 - margin >= c or y1 + margin <= b or y0 - margin >= d
                   for a, b, c, d in self.taken)

    def take(self, box):
        self.taken.append(tuple(box))

    def place(self, rng, width, height, y0, y1, x0=0, x1=None, tries=300):
        """A free foot point (x, y) for a thing width x height (at scale 1) standing on the
        ground between y0 and y1, or None; the box it covers is taken."""
        x1 = self.w if x1 is None else x1
        for _ in range(tries):
            y = rng.uniform(y0, y1)
            k = self.depth(y)
            half = width * k / 2
            if x1 - x0 < 2 * half:
                continue
            x = rng.uniform(x0 + half, x1 - half)
            box = (x - half, y - height * k, x + half, y)
            if self.free(box):
                self.take(box)
                self.placed.append(box)
                return x, y, k
        return None


def overlap(box, boxes):
    x0, y0, x1, y1 = box
    return sum(max(0, min(x1, c) - max(x0, a)) * max(0, min(y1, d) - max(y0, b))
               for a, b, c, d in boxes)


def landscape(s, kind, species, rng, spots=(), depth=None):
    """A camp's landscape: transparent sky above (the scene paints its own), land below, drawn
    from the far hills to the nearest tuft. `spots` are the boxes where the camp scene stands
    its activity figures (y down, picture pixels): the camp's things keep clear of them.
    `depth(y)` is the scale of a figure whose feet are at y."""
    w, h = s.width, s.height
    c = climate(species)
    cold = species == "neanderthal" or kind == "whitePlains"
    snowy = kind == "whitePlains"
    depth = depth or (lambda y: max(0.3, 1 - 0.3 * (1 - y / h)))
    ground = Ground(w, h, spots, depth)
    horizon = h * rng.uniform(0.4, 0.44)
    far = mix(c["far"], SNOW, 0.5) if snowy else c["far"]
    hill = mix(c["hill"], SNOW, 0.55) if snowy else c["hill"]
    soil = mix(c["ground"], SNOW, 0.78) if snowy else c["ground"]
    soil2 = mix(c["ground2"], ICE, 0.6) if snowy else c["ground2"]
    conifer = cold
    snow = c["snow"] if cold else 0

    # Far away: peaks or a low range, then the far hills.
    if kind == "mountain":
        mountains(s, w, horizon, far, rng)
    else:
        hills(s, w, horizon - rng.uniform(0, 60), rng.uniform(40, 90), mix(far, SKY, 0.35), rng,
              rng.randrange(4, 8))
    hills(s, w, horizon + 40, rng.uniform(80, 130), far, rng, rng.randrange(5, 9))
    # Distant trees stand on the far hills, behind everything nearer.
    for _ in range(rng.randrange(5, 10)):
        x = rng.uniform(-20, w + 20)
        tree(s, x, horizon + rng.uniform(110, 160), rng.uniform(45, 75), c, rng, conifer, snow)
    hills(s, w, horizon + 150, rng.uniform(60, 100), hill, rng, rng.randrange(4, 8))
    for _ in range(rng.randrange(3, 7)):
        x = rng.uniform(-20, w + 20)
        tree(s, x, horizon + rng.uniform(220, 250), rng.uniform(90, 140), c, rng, conifer, snow)
    hills(s, w, horizon + 270, 40, soil, rng, 5)
    near = h * rng.uniform(0.76, 0.8)
    s.path(f"M-20,{near:.0f} Q{w * rng.uniform(0.2, 0.4):.0f},{near - h * 0.06:.0f} "
           f"{w * 0.6:.0f},{near - h * 0.01:.0f} T{w + 20},{near - h * 0.03:.0f} "
           f"L{w + 20},{h + 10} L-20,{h + 10} Z", soil2, None)

    # The camp's rock, water or snow, nearer than the trees.
    hearth_near = None
    if kind == "cave":
        hearth_near = cave(s, w, h, horizon, c, rng, spots, ground)
    elif kind == "shelter":
        hearth_near = shelter(s, w, h, horizon, c, rng, spots, ground)
    elif kind == "river":
        river(s, w, h, horizon, cold, rng, spots, ground)
    if snowy:
        for _ in range(5):
            s.ellipse(rng.uniform(0, w), rng.uniform(h * 0.6, h * 0.95), rng.uniform(80, 200), 18,
                      ICE, None)

    # The camp itself, then bushes and stones, all drawn from far to near.
    props = camp_dressing(s, rng, ground, horizon, h, hearth_near)
    for _ in range(rng.randrange(4, 7)):
        spot = ground.place(rng, 110, 70, horizon + 300, h * 0.98)
        if spot:
            colour = mix(c["tree2"], SNOW, 0.5) if snowy else c["tree2"]
            props.append((spot[1], lambda x=spot[0], y=spot[1], k=spot[2], col=colour:
                          bush(s, x, y, 55 * k, col, rng)))
    for _ in range(rng.randrange(3, 6)):
        spot = ground.place(rng, 90, 50, horizon + 320, h * 0.99)
        if spot:
            props.append((spot[1], lambda x=spot[0], y=spot[1], k=spot[2]:
                          rock(s, x, y - 18 * k, 44 * k, 24 * k, rng)))
    for _, draw in sorted(props, key=lambda p: p[0]):
        draw()
    # Grass tufts only on open ground, not on the camp's things.
    for _ in range(60):
        x, y = rng.uniform(0, w), rng.uniform(h * 0.7, h)
        size = 6 + (y - h * 0.7) / (h * 0.3) * 14
        if ground.free((x - size, y - size * 1.6, x + size, y), margin=0):
            s.line([(x - size, y), (x - size * 0.3, y - size * 1.4), (x, y),
                    (x + size * 0.4, y - size * 1.6), (x + size, y)],
                   mix(c["tree"], soil, 0.3), 3)
    return ground


def mountains(s, w, horizon, far, rng):
    """A range of snowy peaks behind the camp, a different range for every camp."""
    n = rng.randrange(3, 5)
    pts = [(-40, horizon + 60)]
    for k in range(n):
        x = -40 + (w + 80) * (k + 0.5) / n + rng.uniform(-60, 60)
        pts.append((x - (w / n) * 0.3, horizon - rng.uniform(60, 160)))
        pts.append((x, horizon - rng.uniform(330, 560)))
    pts += [(w + 40, horizon - rng.uniform(40, 200)), (w + 40, horizon + 60)]
    rock_colour = mix(far, STONE, 0.5)
    s.poly(pts, rock_colour, OUTLINE, 6)
    for px, py in pts[2:-2:2]:
        cap = rng.uniform(90, 130)
        s.poly([(px - cap * 0.7, py + cap), (px, py), (px + cap * 0.7, py + cap),
                (px + cap * 0.25, py + cap * 0.8), (px - cap * 0.1, py + cap * 1.05),
                (px - cap * 0.4, py + cap * 0.82)], SNOW, OUTLINE, 4)
        s.line([(px + 6, py + cap * 1.1), (px + cap * 0.5, py + cap * 2.2)],
               mix(rock_colour, "#000000", 0.2), 4)


def cave(s, w, h, horizon, c, rng, spots, ground):
    """A tall dome of rock with an arched mouth, on the side where the spots hide it least."""
    width, height = rng.uniform(560, 660), rng.uniform(560, 660)
    bottom = h * rng.uniform(0.7, 0.73)
    best = None
    for centre in (rng.uniform(0.68, 0.82) * w, rng.uniform(0.18, 0.32) * w):
        mouth = (centre - 120, bottom - 330, centre + 120, bottom)
        score = overlap(mouth, spots)
        if best is None or score < best[0]:
            best = (score, centre)
    cx = best[1]
    x0, x1, top = cx - width / 2, cx + width / 2, bottom - height
    colour = mix(STONE, c["hill"], 0.2)
    pts = [(x0 - 40, bottom)]
    for i in range(1, 10):
        t = i / 10
        a = math.pi * t
        pts.append((cx - math.cos(a) * width * 0.55 + rng.uniform(-25, 25),
                    bottom - math.sin(a) ** 0.6 * height + rng.uniform(-25, 25)))
    pts.append((x1 + 40, bottom))
    s.path(smooth_closed(pts), colour, OUTLINE, 6)
    s.path(smooth_closed([(cx - width * 0.3, top + 110), (cx - width * 0.1, top + 40),
                          (cx + width * 0.25, top + 60), (cx + width * 0.2, top + 170),
                          (cx - width * 0.2, top + 190)]), mix(colour, "#ffffff", 0.16), None)
    for _ in range(7):
        y = rng.uniform(top + 60, bottom - 60)
        x = rng.uniform(x0 + 40, x1 - 120)
        s.line([(x, y), (x + rng.uniform(30, 90), y + rng.uniform(-12, 12))],
               mix(colour, "#000000", 0.25), 4)
    # Moss and grass on the dome.
    s.path(smooth_open([(cx - width * 0.35, top + 90), (cx - width * 0.1, top + 18),
                        (cx + width * 0.2, top + 30), (cx + width * 0.42, top + 120)]),
           "none", c["tree2"], 18)
    mw, mh = rng.uniform(210, 250), rng.uniform(300, 350)
    mouth = (f"M{cx - mw / 2:.0f},{bottom:.0f} Q{cx - mw * 0.55:.0f},{bottom - mh * 0.8:.0f} "
             f"{cx:.0f},{bottom - mh:.0f} Q{cx + mw * 0.55:.0f},{bottom - mh * 0.8:.0f} "
             f"{cx + mw / 2:.0f},{bottom:.0f} Z")
    s.path(mouth, "#2a1d14", OUTLINE, 8)
    s.path(f"M{cx - mw * 0.3:.0f},{bottom:.0f} Q{cx - mw * 0.3:.0f},{bottom - mh * 0.6:.0f} "
           f"{cx:.0f},{bottom - mh * 0.7:.0f} Q{cx + mw * 0.3:.0f},{bottom - mh * 0.6:.0f} "
           f"{cx + mw * 0.3:.0f},{bottom:.0f} Z", "#1a110b", None)
    for side in (-1, 1):
        rock(s, cx + side * (mw / 2 + rng.uniform(30, 70)), bottom - 10, rng.uniform(50, 80),
             rng.uniform(28, 40), rng)
    ground.take((cx - mw / 2 - 20, bottom - mh, cx + mw / 2 + 20, bottom + 30))
    return (cx, bottom + 90)


def shelter(s, w, h, horizon, c, rng, spots, ground):
    """A long cliff band with an overhanging lip and a shallow hollow under it, running off
    one side of the picture: a rock shelter, low and wide where a cave is tall and round."""
    right = overlap((w * 0.45, h * 0.5, w, h * 0.72), spots) <= \
        overlap((0, h * 0.5, w * 0.55, h * 0.72), spots)
    if rng.random() < 0.25:
        right = not right
    sign = 1 if right else -1
    edge = w + 30 if right else -30
    inner = w * rng.uniform(0.3, 0.4) if right else w * rng.uniform(0.6, 0.7)
    top = h * rng.uniform(0.38, 0.42)
    lip = h * rng.uniform(0.5, 0.53)
    floor = h * rng.uniform(0.71, 0.73)
    colour = mix(LIGHT_STONE, OCHRE, 0.25)

    def x(t):  # from the picture's edge (0) to the cliff's open end (1)
        return edge + (inner - edge) * t

    # The cliff: flat top, a lip jutting out, the face cut back under it down to the floor.
    s.path(f"M{edge:.0f},{floor:.0f} L{edge:.0f},{top - 40:.0f} L{x(0.75):.0f},{top:.0f} "
           f"Q{x(0.98):.0f},{top + 10:.0f} {x(1.0):.0f},{top + 90:.0f} "
           f"Q{x(1.06):.0f},{lip - 20:.0f} {x(1.0):.0f},{lip + 10:.0f} "
           f"Q{x(0.9):.0f},{lip + 40:.0f} {x(0.9):.0f},{(lip + floor) / 2:.0f} "
           f"Q{x(0.92):.0f},{floor - 30:.0f} {x(1.02):.0f},{floor:.0f} Z", colour, OUTLINE, 6)
    # The hollow under the lip: wide and low, its back wall in shade.
    s.path(f"M{x(0.97):.0f},{floor:.0f} Q{x(0.86):.0f},{lip + 50:.0f} {x(0.72):.0f},{lip + 34:.0f} "
           f"Q{x(0.4):.0f},{lip + 10:.0f} {x(0.1):.0f},{lip + 30:.0f} "
           f"Q{x(0.02):.0f},{(lip + floor) / 2:.0f} {x(0.08):.0f},{floor:.0f} Z", "#4a3626", OUTLINE, 6)
    s.path(f"M{x(0.8):.0f},{floor:.0f} Q{x(0.7):.0f},{lip + 90:.0f} {x(0.5):.0f},{lip + 80:.0f} "
           f"Q{x(0.25):.0f},{lip + 70:.0f} {x(0.18):.0f},{floor:.0f} Z", "#3a2a1e", None)
    # Strata lines along the cliff, and grass on its top.
    for k in range(3):
        y = top + 30 + k * (lip - top - 20) / 3
        s.line([(edge, y + rng.uniform(-6, 6)), (x(rng.uniform(0.6, 0.9)), y + rng.uniform(-6, 6))],
               mix(colour, "#000000", 0.22), 4)
    s.line([(edge, top - 44), (x(0.75), top - 4)], c["tree2"], 16)
    ground.take((min(edge, x(0.97)), lip, max(edge, x(0.97)), floor + 10))
    return (x(0.55), floor + 70)


def river(s, w, h, horizon, cold, rng, spots, ground):
    """A river winding from the horizon to the bottom edge, along the course that runs through
    the fewest spots."""
    feet = [(a, d - (d - b) * 0.15, cc, d) for a, b, cc, d in spots]
    best = None
    for _ in range(12):
        a, b = rng.uniform(0.25, 0.75) * w, rng.uniform(0.05, 0.95) * w
        mid = rng.uniform(0.2, 0.8) * w
        course = [(a, horizon + 250), (mid, h * 0.62), ((mid + b) / 2, h * 0.78), (b, h + 10)]
        if rng.random() < 0.5:  # out by a side instead of the bottom edge
            side = rng.choice((-120, w + 120))
            course = [(a, horizon + 250), (mid, h * 0.6), ((mid + side) / 2, h * 0.7),
                      (side, h * rng.uniform(0.74, 0.9))]
        score = sum(overlap((x - 160, y - 60, x + 160, y + 60), feet) for x, y in course)
        if best is None or score < best[0]:
            best = (score, course)
    course = best[1]
    # Banks either side of the course, the river widening as it comes nearer.
    left, right = [], []
    for i, (x, y) in enumerate(course):
        ax, ay = course[max(0, i - 1)]
        bx, by = course[min(len(course) - 1, i + 1)]
        length = math.hypot(bx - ax, by - ay) or 1
        nx, ny = (by - ay) / length, -(bx - ax) / length
        half = 30 + 200 * (y - course[0][1]) / (h - course[0][1])
        left.append((x + nx * half, y + ny * half))
        right.append((x - nx * half, y - ny * half))
    water = mix(WATER, ICE, 0.5) if cold else WATER
    d = smooth_open(left) + " " + smooth_open(list(reversed(right))).replace("M", "L", 1) + " Z"
    s.path(d, water, OUTLINE, 6)
    for (ax, ay), (bx, by) in zip(left, right):
        for f in (0.35, 0.65):
            mx, my = ax + (bx - ax) * f, ay + (by - ay) * f
            s.line([(mx - 24, my), (mx + 30, my + 4)], mix(water, "#ffffff", 0.5), 4)
    for (ax, ay), (bx, by) in zip(left, right):
        ground.take((min(ax, bx) - 40, min(ay, by) - 60, max(ax, bx) + 40, max(ay, by) + 60))
    for (ax, ay), (bx, by), (cx, cy), (dx, dy) in zip(left, left[1:], right, right[1:]):
        ground.take((min(ax, bx, cx, dx), min(ay, by, cy, dy), max(ax, bx, cx, dx),
                     max(ay, by, cy, dy)))


def camp_dressing(s, rng, ground, horizon, h, hearth_near=None):
    """A lived-in camp: a hearth, a windbreak, hides on a rack and pegged out, a pile of wood,
    a few bones; each where no spot stands. Returns (foot y, drawing) pairs."""
    s_items = []
    low, high = horizon + 330, h * 0.97
    size = 1.2  # the things at the size of the figures standing by them
    spot = None
    if hearth_near:
        hx, hy = hearth_near
        spot = ground.place(rng, 230 * size, 110 * size, hy - 40, hy + 60, hx - 260, hx + 260)
    spot = spot or ground.place(rng, 230 * size, 110 * size, low + 150, high)
    if spot:
        s_items.append((spot[1], lambda x=spot[0], y=spot[1], k=spot[2] * size:
                        hearth(s, x, y, k, rng)))
    for width, height, draw in ((300, 190, windbreak), (230, 230, hide_rack), (200, 110, wood_pile),
                                (200, 60, pegged_hide), (120, 40, bones)):
        for fit in (size, size * 0.75):  # a little smaller where the spots crowd the ground
            spot = ground.place(rng, width * fit, height * fit, low, high)
            if spot:
                s_items.append((spot[1], lambda x=spot[0], y=spot[1], k=spot[2] * fit, d=draw:
                                d(s, x, y, k, rng)))
                break
    return s_items


# --- Camp things -----------------------------------------------------------------------------

def hearth(s, x, y, k, rng):
    """A ring of stones round the ashes, a small fire and a thread of smoke."""
    rx, ry = 100 * k, 30 * k
    stones = [(x + math.cos(a) * rx, y - ry + math.sin(a) * ry, a)
              for a in (i * 2 * math.pi / 9 + rng.uniform(-0.1, 0.1) for i in range(9))]
    for sx, sy, a in stones:
        if math.sin(a) < 0:
            rock(s, sx, sy, 24 * k, 15 * k, rng, DARK_STONE)
    s.ellipse(x, y - ry, rx * 0.85, ry * 0.8, "#59524b", OUTLINE, 4)
    for _ in range(4):
        s.circle(x + rng.uniform(-0.5, 0.5) * rx, y - ry + rng.uniform(-0.3, 0.3) * ry, 5 * k,
                 FIRE, None)
    smoke = [(x + math.sin(i * 1.3) * 14 * k + i * 6 * k, y - ry - (70 + i * 45) * k) for i in range(5)]
    s.line(smoke, mix(SNOW, STONE, 0.2), 16 * k, extra='stroke-opacity="0.45"')
    fire(s, x, y - ry, 48 * k, rng.uniform(0, 6))
    for sx, sy, a in stones:
        if math.sin(a) >= 0:
            rock(s, sx, sy, 26 * k, 16 * k, rng, STONE)


def windbreak(s, x, y, k, rng):
    """Stakes driven in a line with branches woven between them, a hide thrown over one end."""
    half = 140 * k
    tops = []
    for i in range(6):
        px = x - half + 2 * half * i / 5
        lean = rng.uniform(-8, 8) * k
        tops.append((px + lean, y - rng.uniform(160, 185) * k))
        s.limb([(px, y), tops[-1]], 10 * k, WOOD, 3)
    for row in range(3):
        yy = y - (40 + row * 45) * k
        pts = [(x - half - 10 * k, yy)] + [(x - half + 2 * half * i / 5, yy + (8 if i % 2 else -8) * k)
                                           for i in range(6)] + [(x + half + 10 * k, yy)]
        s.limb(pts, 12 * k, mix(WOOD, DARK_MOSS, 0.4), 3)
    side = rng.choice((-1, 1))
    ax, bx = x + side * half * 0.2, x + side * (half + 20 * k)
    s.path(f"M{ax:.1f},{y - 175 * k:.1f} L{bx:.1f},{y - 170 * k:.1f} "
           f"Q{bx + side * 10 * k:.1f},{y - 80 * k:.1f} {bx:.1f},{y - 20 * k:.1f} "
           f"L{ax:.1f},{y - 35 * k:.1f} Q{ax - side * 12 * k:.1f},{y - 100 * k:.1f} "
           f"{ax:.1f},{y - 175 * k:.1f} Z", FUR, OUTLINE, 4)
    for i in range(3):
        hx = ax + (bx - ax) * (0.25 + i * 0.25)
        s.line([(hx, y - 150 * k), (hx + 6 * k, y - 60 * k)], DARK_FUR, 4 * k)


def hide_rack(s, x, y, k, rng):
    """A hide stretched to dry on a frame of two posts and a crossbar."""
    half, top = 90 * k, y - 220 * k
    s.limb([(x - half, y), (x - half, top)], 12 * k, WOOD, 3)
    s.limb([(x + half, y), (x + half, top)], 12 * k, WOOD, 3)
    s.limb([(x - half - 16 * k, top + 14 * k), (x + half + 16 * k, top + 6 * k)], 11 * k, WOOD, 3)
    pts = [(x - half + 10 * k, top + 24 * k), (x, top + 14 * k), (x + half - 10 * k, top + 20 * k),
           (x + half - 4 * k, top + 90 * k), (x + half - 16 * k, y - 50 * k), (x, y - 34 * k),
           (x - half + 14 * k, y - 54 * k), (x - half + 4 * k, top + 100 * k)]
    s.path(smooth_closed(pts), mix(FUR, SAND, 0.35), OUTLINE, 4)
    for _ in range(4):
        s.ellipse(x + rng.uniform(-0.5, 0.5) * half, top + rng.uniform(60, 150) * k,
                  rng.uniform(8, 16) * k, rng.uniform(5, 10) * k, mix(FUR, SAND, 0.1), None)
    for cx, cy in ((x - half, top + 24 * k), (x + half, top + 20 * k), (x - half, y - 54 * k),
                   (x + half, y - 50 * k)):
        s.line([(cx, cy), (cx + (x - cx) * 0.12, cy)], SAND, 4 * k)


def wood_pile(s, x, y, k, rng):
    """Logs stacked three, two and one, their cut ends towards the viewer."""
    r = 17 * k
    for row, n in enumerate((3, 2, 1)):
        for i in range(n):
            cx = x + (i - (n - 1) / 2) * 2.1 * r + rng.uniform(-2, 2) * k
            cy = y - r - row * 1.8 * r
            s.limb([(cx - 60 * k, cy - 8 * k), (cx - 4 * k, cy)], 2 * r - 6 * k,
                   mix(WOOD, "#000000", 0.15), 3)
            s.circle(cx, cy, r, mix(SAND, WOOD, 0.35), OUTLINE, 3)
            s.circle(cx, cy, r * 0.45, "none", mix(WOOD, SAND, 0.2), 2)


def pegged_hide(s, x, y, k, rng):
    """A hide pegged flat on the ground to scrape."""
    pts = [(x - 95 * k, y - 30 * k), (x - 40 * k, y - 52 * k), (x + 30 * k, y - 56 * k),
           (x + 96 * k, y - 34 * k), (x + 80 * k, y - 8 * k), (x + 10 * k, y), (x - 70 * k, y - 4 * k)]
    s.path(smooth_closed(pts), FUR, OUTLINE, 4)
    s.path(smooth_closed([(px + (x - px) * 0.3, py + (y - 28 * k - py) * 0.3) for px, py in pts]),
           mix(FUR, SAND, 0.3), None)
    for px, py in pts[::2]:
        s.line([(px, py), (px, py - 14 * k)], WOOD, 5 * k)


def bones(s, x, y, k, rng):
    """Leftovers of a meal: two long bones and a jaw."""
    for i in range(2):
        a = rng.uniform(-0.4, 0.4)
        bx = x + (i - 0.5) * 50 * k
        dx, dy = math.cos(a) * 34 * k, math.sin(a) * 10 * k
        s.limb([(bx - dx, y - 14 * k - dy), (bx + dx, y - 14 * k + dy)], 8 * k, BONE, 3)
        for ex in (-1, 1):
            s.circle(bx + ex * dx, y - 14 * k + ex * dy, 7 * k, BONE, OUTLINE, 3)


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


def sky_gradient(s, stops, height):
    """A smooth sky from the top down to `height`: stops are (offset, colour) pairs."""
    s.add('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">' +
          "".join(f'<stop offset="{o:g}" stop-color="{colour}"/>' for o, colour in stops) +
          "</linearGradient></defs>")
    s.add(f'<rect x="0" y="0" width="{s.width}" height="{num_px(height)}" fill="url(#sky)"/>')


def num_px(value):
    return f"{value:.0f}"


def stars(s, rng, count, bottom):
    for _ in range(count):
        s.circle(rng.uniform(20, s.width - 20), rng.uniform(20, bottom), rng.uniform(2, 5), CREAM,
                 None, extra=f'fill-opacity="{rng.uniform(0.5, 1):.2f}"')


def ending(s, story, species, rng):
    """The last picture of a story: each story ends in a scene of its own. The end screen shows
    the band from 0.18 h to 0.6 h of it (the statistics panel covers the rest, and a tall phone
    the right fifth), so the scene stands on a ground line at 0.58 h, left of 0.8 w."""
    w, h = s.width, s.height
    c = climate(species)
    ground = h * 0.58

    def land(colour, y, wave=0.02):
        s.path(f"M-20,{y:.0f} Q{w * 0.4:.0f},{y - h * wave:.0f} {w + 20},{y + h * wave * 0.3:.0f} "
               f"L{w + 20},{h + 10} L-20,{h + 10} Z", colour, OUTLINE, 6)

    if story == "antecessor1":
        # Night on the high pass: the group eats round a fire under the stars, the giant
        # deer's antlers against a rock. The title stands in the sky on the right.
        sky_gradient(s, [(0, "#1d1a33"), (0.6, NIGHT), (1, "#7a4a6a")], h * 0.52)
        stars(s, rng, 70, h * 0.4)
        s.circle(w * 0.2, h * 0.26, 60, CREAM, OUTLINE, 5)
        hills(s, w, h * 0.47, 160, mix("#7a4a6a", NIGHT, 0.6), rng, 5)
        hills(s, w, h * 0.52, 60, mix(c["hill"], NIGHT, 0.7), rng, 5)
        land(mix(c["ground"], NIGHT, 0.65), h * 0.55)
        s.ellipse(w * 0.42, ground, 380, 90, FLAME, None, extra='fill-opacity="0.22"')
        rock(s, w * 0.74, ground - 40, 100, 60, rng, mix(STONE, NIGHT, 0.4))
        draw_antler_pair(s, w * 0.74, ground - 80, 130)
        for k, (x, flip) in enumerate(((0.1, False), (0.22, False), (0.6, True), (0.7, True))):
            person(s, species, "make", w * x, ground + (k % 2) * 24, 2.5, flip=flip, variant=k)
        fire(s, w * 0.42, ground, 100, 2.3)
    elif story == "antecessor2":
        # Evening at the great cave: its mouth glows with the fire inside, smoke rises, the
        # river of stones shines in the valley below.
        sky_gradient(s, [(0, "#6d8fc0"), (0.55, "#e9a86b"), (1, "#f6d08a")], h * 0.5)
        s.circle(w * 0.2, h * 0.42, 100, FLAME, None)
        hills(s, w, h * 0.45, 100, mix(c["far"], "#7a4a6a", 0.4), rng, 6)
        hills(s, w, h * 0.5, 50, mix(c["hill"], "#7a4a6a", 0.35), rng, 5)
        s.path(f"M-20,{h * 0.56:.0f} Q{w * 0.2:.0f},{h * 0.5:.0f} {w * 0.3:.0f},{h * 0.48:.0f}",
               "none", mix(WATER, FLAME, 0.3), 30)
        s.path(f"M{w * 0.38:.0f},{h + 10} L{w * 0.42:.0f},{h * 0.42:.0f} "
               f"Q{w * 0.5:.0f},{h * 0.31:.0f} {w * 0.8:.0f},{h * 0.3:.0f} "
               f"L{w + 20},{h * 0.29:.0f} L{w + 20},{h + 10} Z",
               mix(STONE, SIENNA, 0.25), OUTLINE, 6)
        mouth = (f"M{w * 0.47:.0f},{ground:.0f} Q{w * 0.48:.0f},{h * 0.39:.0f} {w * 0.62:.0f},"
                 f"{h * 0.385:.0f} Q{w * 0.77:.0f},{h * 0.39:.0f} {w * 0.78:.0f},{ground:.0f} Z")
        s.path(mouth, "#4a2a14", OUTLINE, 8)
        s.ellipse(w * 0.62, ground - 60, 130, 100, FLAME, None, extra='fill-opacity="0.45"')
        fire(s, w * 0.62, ground - 10, 70, 0.8)
        s.line([(w * 0.62, h * 0.38), (w * 0.6, h * 0.33), (w * 0.65, h * 0.27), (w * 0.62, h * 0.2)],
               mix(SNOW, STONE, 0.3), 36, extra='stroke-opacity="0.35"')
        land(mix(c["ground"], SIENNA, 0.3), h * 0.575, 0.005)
        for k, (x, pose) in enumerate(((0.08, "move"), (0.2, "talk"), (0.33, "stand"), (0.52, "make"),
                                       (0.72, "talk"))):
            person(s, species, pose, w * x, ground + 20 + (k % 2) * 16, 2.4, flip=x > 0.5,
                   variant=k)
    elif story == "neanderthal1":
        # Dusk over the white steppe: a fire burns in every camp, as far as the eye goes.
        sky_gradient(s, [(0, "#3e5a86"), (0.6, "#c9a3b8"), (1, "#f3d3b0")], h * 0.46)
        stars(s, rng, 30, h * 0.3)
        hills(s, w, h * 0.43, 50, mix(ICE, "#9a8ab0", 0.4), rng, 6)
        s.rect(0, h * 0.45, w, h * 0.56, mix(SNOW, "#b8b0cc", 0.35), None)
        for k in range(8):  # far camps, smaller as they go back
            depth = k / 7
            x, y = rng.uniform(40, w * 0.85), h * (0.455 + 0.07 * depth)
            size = 8 + 28 * depth
            s.ellipse(x, y, size * 2.2, size * 0.7, FLAME, None, extra='fill-opacity="0.3"')
            fire(s, x, y, size, k * 0.9)
        land(SNOW, h * 0.545, 0.01)
        s.ellipse(w * 0.45, ground, 340, 80, FLAME, None, extra='fill-opacity="0.25"')
        for k, (x, flip) in enumerate(((0.14, False), (0.72, True))):
            person(s, species, "make", w * x, ground + 10, 2.6, flip=flip, variant=k)
        person(s, species, "stand", w * 0.27, ground + 24, 2.6, variant=2)
        fire(s, w * 0.45, ground + 10, 100, 1.4)
    elif story == "neanderthal2":
        # Dawn on the white steppe: the hunters stand over the fallen giant rhino.
        sky_gradient(s, [(0, "#8fb3d4"), (0.55, "#f0c6a0"), (1, "#f7e6c4")], h * 0.5)
        s.circle(w * 0.42, h * 0.46, 190, mix(FLAME, CREAM, 0.5), None)
        hills(s, w, h * 0.48, 70, mix(ICE, "#b8a0a8", 0.3), rng, 6)
        land(mix(SNOW, SAND, 0.2), h * 0.52)
        s.open(f"translate(0,{(ground + 20) * 2:.0f}) scale(1,-1)")  # the rhino on its back
        fitted_animal(s, "woollyRhino", w * 0.2, ground + 20, w * 0.44, 300)
        s.close()
        for k, x in enumerate((0.08, 0.2, 0.66, 0.78)):
            person(s, species, "hunt" if k % 2 else "stand", w * x, ground + 30, 2.5,
                   flip=x > 0.5, variant=k)
    else:
        # Any other story: the group walks on over the hills at sunset.
        sky_gradient(s, [(0, "#f2b36b"), (1, "#e4ba75")], h * 0.5)
        s.circle(w * rng.uniform(0.3, 0.6), h * 0.42, 110, FLAME, None)
        hills(s, w, h * 0.47, 110, mix("#b8603a", NIGHT, 0.3), rng, 6)
        land(mix(c["ground"], NIGHT, 0.6), h * 0.55)
        for k in range(5):
            person(s, species, "move", w * 0.12 + k * 130, ground - k * 6, 2.4 - k * 0.1,
                   variant=k)


def draw_antler_pair(s, x, y, size):
    """A giant deer's antlers laid on a rock: two broad palms with tines."""
    for side in (-1, 1):
        s.path(f"M{x:.0f},{y:.0f} Q{x + side * size * 0.4:.0f},{y - size * 0.2:.0f} "
               f"{x + side * size * 0.9:.0f},{y - size * 0.55:.0f} "
               f"L{x + side * size * 1.0:.0f},{y - size * 0.85:.0f} "
               f"L{x + side * size * 0.8:.0f},{y - size * 0.6:.0f} "
               f"L{x + side * size * 0.75:.0f},{y - size * 0.95:.0f} "
               f"L{x + side * size * 0.6:.0f},{y - size * 0.55:.0f} "
               f"L{x + side * size * 0.45:.0f},{y - size * 0.8:.0f} "
               f"Q{x + side * size * 0.3:.0f},{y - size * 0.3:.0f} {x:.0f},{y - size * 0.12:.0f} Z",
               BONE, OUTLINE, 5)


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
    """A puffy cloud centred on cx; its puffs reach 0.75 h above cy and 0.32 h below, and
    cloud_reach(w, h) to either side (outline not counted)."""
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


def cloud_reach(w, h):
    return max(w * 0.45, w * 0.38 + h * 0.32)


def fitted_cloud(s, rng, colour="#ffffff", margin=6):
    """A cloud as large as its picture allows, whole: no puff touches the edge."""
    h = min(s.height * 0.85, (s.height - 2 * margin) / 1.07)
    w = min(s.width * 0.9, (s.width / 2 - margin - h * 0.32) / 0.38, (s.width / 2 - margin) / 0.45)
    cloud(s, s.width / 2, s.height - margin - h * 0.32, w, h, rng, colour)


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


STORYTELLER_ROBE = mix(SAND, FUR, 0.2)
STORYTELLER_SKIN = "#c08a5c"


def storyteller(s, cx, base, scale, fire_x=None):
    """The old storyteller sitting cross-legged by a small fire, wrapped in a pale hide that
    stands out from the scene's brown; the fire, at fire_x (picture units), lights the ground."""
    skin = STORYTELLER_SKIN
    robe = STORYTELLER_ROBE
    fold = mix(robe, SIENNA, 0.45)
    if fire_x is not None:
        reach = min(210 * scale, s.width - fire_x - 6, fire_x - 6)
        s.ellipse(fire_x, base - 20 * scale, reach, 50 * scale, FLAME, None,
                  extra='fill-opacity="0.22"')
    s.open(f"translate({cx:.1f},{base:.1f}) scale({scale:.3f})")
    s.ellipse(0, -10, 120, 24, mix(STORY_BROWN, "#000000", 0.35), None)
    # Crossed legs and the hide wrap, its fur edge darker.
    s.path(smooth_closed([(-110, -10), (-70, -60), (70, -60), (112, -12), (0, 4)]), fold, OUTLINE, 6)
    s.path(smooth_closed([(-70, -40), (-78, -170), (-30, -235), (30, -235), (78, -170), (70, -40)]),
           robe, OUTLINE, 6)
    s.path("M-60,-150 L-20,-60 M60,-150 L20,-60", "none", fold, 5)
    s.path("M-30,-232 Q0,-205 30,-232", "none", DARK_FUR, 10)
    # Arms resting on the knees, one hand raised telling.
    s.limb([(-55, -190), (-85, -110), (-60, -70)], 18, skin, 6)
    s.limb([(55, -190), (100, -160), (118, -225)], 18, skin, 6)
    s.circle(120, -232, 14, skin, OUTLINE, 5)
    # Head with long white hair and beard.
    s.limb([(0, -228), (0, -250)], 30, skin, 6)
    s.path(smooth_closed([(-44, -262), (-40, -322), (0, -342), (40, -322), (44, -262), (0, -238)]),
           "#e2ddd2", OUTLINE, 6)
    s.ellipse(0, -286, 30, 36, skin, OUTLINE, 6)
    s.path("M-26,-266 Q0,-200 26,-266 Q0,-250 -26,-266 Z", "#f0ece4", OUTLINE, 5)
    s.line([(-16, -292), (-6, -290)], OUTLINE, 4)
    s.line([(6, -290), (16, -292)], OUTLINE, 4)
    s.path("M-4,-285 q4,12 8,0", "none", OUTLINE, 4)
    s.limb([(-30, -318), (30, -318)], 8, OCHRE, 4)
    s.close()
    if fire_x is not None:
        stones = seeded("storytellerHearth")
        for k in range(6):
            a = k / 5 * math.pi
            rock(s, fire_x + math.cos(a) * 62 * scale, base - 8 * scale + math.sin(a) * 8 * scale,
                 16 * scale, 10 * scale, stones, DARK_STONE)
        fire(s, fire_x, base - 12 * scale, 62 * scale, 1.1)


# --- Gathering areas and innovation branches -------------------------------------------------

AREA_KINDS = ("wood", "pines", "grove", "berries", "caveSlope", "scree", "flint", "hill",
              "riverbank", "ford", "flats", "ice", "steppe")


def area_view(s, kind, c, cold, rng):
    """The place a gathering area's card shows (600 x 400; the caller clips it to the card)."""
    if kind not in AREA_KINDS:
        raise SystemExit(f"no gathering place is drawn as {kind}: one of {', '.join(AREA_KINDS)}")
    w, h = s.width, s.height
    snow = c["snow"] if cold else 0
    far = mix(c["far"], SNOW, 0.4) if kind == "ice" else c["far"]
    hills(s, w, h * 0.5, 50, far, rng, 6, bottom=h + 10)
    soil = mix(c["ground"], SNOW, 0.7) if kind == "ice" else c["ground"]
    if kind in ("wood", "pines", "grove"):
        hills(s, w, h * 0.66, 30, soil, rng, 5, bottom=h + 10)
        conifer = kind == "pines"
        for k in range(7):  # a far row, then a near one
            tree(s, 20 + k * 95 + rng.uniform(-15, 15), h * 0.66, 110, c, rng, conifer, snow)
        for k in range(4):
            x = 70 + k * 160 + rng.uniform(-20, 20)
            tree(s, x, h * 0.95, 230 if conifer else 210, c, rng, conifer, snow)
            if kind == "grove":
                for _ in range(6):
                    s.circle(x + rng.uniform(-70, 70), h * 0.95 - 210 * 0.85 + rng.uniform(-45, 40),
                             9, rng.choice((LOSS, OCHRE, "#d9602a")), OUTLINE, 3)
        tufts(s, w, h * 0.8, h, mix(c["tree"], soil, 0.4), rng, 20)
    elif kind == "berries":
        s.path(f"M-10,{h * 0.62:.0f} Q{w * 0.5:.0f},{h * 0.9:.0f} {w + 10},{h * 0.6:.0f} "
               f"L{w + 10},{h + 10} L-10,{h + 10} Z", soil, OUTLINE, 5)
        for k in range(5):
            x, y = 60 + k * 120 + rng.uniform(-15, 15), h * (0.78 + 0.12 * math.sin(k * 1.3))
            bush(s, x, y, 80, c["tree2"], rng)
            for _ in range(9):
                s.circle(x + rng.uniform(-60, 60), y - rng.uniform(20, 70), 8, "#8b2d3a", OUTLINE, 2)
    elif kind in ("caveSlope", "scree", "flint"):
        hills(s, w, h * 0.7, 20, soil, rng, 4, bottom=h + 10)
        face = {"caveSlope": STONE, "scree": mix(STONE, LIGHT_STONE, 0.4),
                "flint": mix(CREAM, LIGHT_STONE, 0.35)}[kind]
        s.path(f"M{w * 0.15:.0f},{h + 10} L{w * 0.35:.0f},{h * 0.3:.0f} Q{w * 0.5:.0f},{h * 0.12:.0f} "
               f"{w * 0.75:.0f},{h * 0.2:.0f} L{w + 10},{h * 0.25:.0f} L{w + 10},{h + 10} Z",
               face, OUTLINE, 6)
        if kind == "flint":
            # Bands of dark flint nodules in the pale chalk.
            for band in range(3):
                y = h * (0.38 + band * 0.17)
                x = w * (0.4 - band * 0.05)
                while x < w:
                    s.blob(x, y + rng.uniform(-6, 6), rng.uniform(16, 26), rng.uniform(9, 14),
                           "#4d4f5e", rng, bumps=7, width=3)
                    x += rng.uniform(40, 70)
        elif kind == "caveSlope":
            s.path(f"M{w * 0.55:.0f},{h * 0.72:.0f} Q{w * 0.56:.0f},{h * 0.42:.0f} {w * 0.66:.0f},"
                   f"{h * 0.42:.0f} Q{w * 0.76:.0f},{h * 0.42:.0f} {w * 0.77:.0f},{h * 0.72:.0f} Z",
                   "#2a1d14", OUTLINE, 5)
            for _ in range(6):
                y = rng.uniform(h * 0.3, h * 0.9)
                x = rng.uniform(w * 0.4, w * 0.95)
                s.line([(x, y), (x + rng.uniform(20, 50), y + rng.uniform(-6, 6))],
                       mix(face, "#000000", 0.25), 3)
        # Loose stones at the foot of the face (a whole slope of them for a scree).
        for _ in range(26 if kind == "scree" else 8):
            x = rng.uniform(w * 0.1, w * 0.98)
            y = rng.uniform(h * 0.55 if kind == "scree" else h * 0.78, h * 0.96)
            k = 0.5 + (y - h * 0.5) / h
            rock(s, x, y, rng.uniform(18, 30) * k, rng.uniform(11, 18) * k, rng,
                 rng.choice((STONE, LIGHT_STONE, DARK_STONE)))
    elif kind == "hill":
        s.path(f"M-10,{h * 0.85:.0f} Q{w * 0.3:.0f},{h * 0.3:.0f} {w * 0.75:.0f},{h * 0.45:.0f} "
               f"T{w + 10},{h * 0.55:.0f} L{w + 10},{h + 10} L-10,{h + 10} Z", c["hill"], OUTLINE, 6)
        for _ in range(6):
            x = rng.uniform(w * 0.1, w * 0.9)
            rock(s, x, rng.uniform(h * 0.65, h * 0.92), rng.uniform(20, 34), rng.uniform(12, 18), rng)
        tufts(s, w, h * 0.55, h, mix(c["tree"], c["hill"], 0.3), rng, 30)
    elif kind in ("riverbank", "ford", "flats", "ice"):
        hills(s, w, h * 0.62, 20, soil, rng, 4, bottom=h + 10)
        water = ICE if kind == "ice" else WATER
        if kind == "flats":
            # A wide plain, the river split round gravel bars.
            for k in range(3):
                y = h * (0.7 + k * 0.1)
                s.path(f"M-10,{y:.0f} Q{w * 0.3:.0f},{y - 22:.0f} {w * 0.55:.0f},{y + 4:.0f} "
                       f"T{w + 10},{y - 6:.0f} L{w + 10},{y + 20:.0f} Q{w * 0.5:.0f},{y + 34:.0f} "
                       f"-10,{y + 22:.0f} Z", water, OUTLINE, 4)
            for _ in range(12):
                rock(s, rng.uniform(0, w), rng.uniform(h * 0.66, h * 0.98), rng.uniform(10, 18),
                     rng.uniform(6, 10), rng, LIGHT_STONE)
        else:
            top = h * (0.66 if kind == "ford" else 0.72)
            s.path(f"M-10,{top:.0f} Q{w * 0.5:.0f},{top - 30:.0f} {w + 10},{top + 10:.0f} "
                   f"L{w + 10},{h + 10} L-10,{h + 10} Z", water, OUTLINE, 5)
            for k in range(6):
                y = top + 30 + k * 22
                x = rng.uniform(20, w - 100)
                s.line([(x, y), (x + 60, y + 3)],
                       mix(water, "#ffffff", 0.6 if kind != "ice" else 0.0), 4)
            if kind == "ice":
                for _ in range(7):  # cracks in the ice
                    x, y = rng.uniform(0, w), rng.uniform(top + 20, h)
                    s.line([(x, y), (x + rng.uniform(-40, 40), y + rng.uniform(10, 30)),
                            (x + rng.uniform(-60, 60), y + rng.uniform(30, 60))],
                           mix(ICE, STONE, 0.6), 3)
            elif kind == "ford":
                for k in range(6):  # stepping stones across the shallows
                    rock(s, 40 + k * 105, top + 40 + k * 12 + rng.uniform(-8, 8), 34, 16, rng)
            else:
                # The near bank with pebbles and reeds.
                s.path(f"M-10,{h * 0.92:.0f} Q{w * 0.4:.0f},{h * 0.84:.0f} {w + 10},{h * 0.9:.0f} "
                       f"L{w + 10},{h + 10} L-10,{h + 10} Z", mix(SAND, STONE, 0.3), OUTLINE, 5)
                for k in range(8):
                    x = 30 + k * 75
                    s.line([(x, h * 0.9), (x + rng.uniform(-8, 8), h * 0.9 - rng.uniform(60, 110))],
                           DARK_MOSS, 5)
                    s.ellipse(x + 4, h * 0.9 - 80, 5, 14, SIENNA, None)
    else:
        hills(s, w, h * 0.62, 15, soil, rng, 4, bottom=h + 10)
        for k in range(5):  # a herd far off
            x = w * 0.15 + k * 38
            s.ellipse(x, h * 0.6, 14, 7, mix(DARK_FUR, far, 0.3), None)
        for _ in range(40):
            x, y = rng.uniform(0, w), rng.uniform(h * 0.66, h)
            size = 8 + (y - h * 0.66) / h * 60
            s.line([(x - size * 0.5, y), (x - size * 0.7, y - size * 2), (x, y),
                    (x + size * 0.1, y - size * 2.4), (x + size * 0.4, y),
                    (x + size * 0.8, y - size * 1.8)], mix(GRASS, SAND, 0.45), 3)
        s.limb([(w * 0.3, h * 0.9), (w * 0.42, h * 0.86)], 10, BONE, 3)


def branch_picture(s, branch, species, rng):
    """The picture of an innovation branch (600 x 400): what the group learns there."""
    w, h = s.width, s.height
    skin_ground = mix(STORY_BROWN, SIENNA, 0.3)
    s.add(f'<clipPath id="card"><rect x="24" y="24" width="{w - 48}" height="{h - 48}" '
          f'rx="36"/></clipPath>')
    if branch == "fire":
        # Night, a figure feeding a fire that lights the ground round it.
        s.rect(20, 20, w - 40, h - 40, NIGHT, 40, OUTLINE, 8)
        s.open(extra='clip-path="url(#card)"')
        for _ in range(14):
            s.circle(rng.uniform(40, w - 40), rng.uniform(40, h * 0.45), rng.uniform(2, 4), CREAM, None)
        hills(s, w, h * 0.7, 30, mix(NIGHT, "#000000", 0.3), rng, 5, bottom=h + 10)
        s.ellipse(w * 0.55, h * 0.86, 230, 70, FLAME, None, extra='fill-opacity="0.3"')
        s.ellipse(w * 0.55, h * 0.86, 140, 40, FLAME, None, extra='fill-opacity="0.35"')
        for k in range(7):
            a = k / 6 * math.pi
            rock(s, w * 0.55 + math.cos(a) * 90, h * 0.86 + math.sin(a) * 14, 20, 12, rng, DARK_STONE)
        fire(s, w * 0.55, h * 0.86, 80, 1.7)
        for k in range(7):
            s.circle(w * 0.55 + rng.uniform(-60, 60), h * 0.86 - rng.uniform(130, 230), 4, FLAME, None)
        person(s, species, "make", w * 0.24, h * 0.93, 1.5, variant=1)
        s.close()
    elif branch == "hunting":
        # A hunter stalking a grazing bison through the grass, spear ready.
        s.rect(20, 20, w - 40, h - 40, SKY, 40, OUTLINE, 8)
        s.open(extra='clip-path="url(#card)"')
        c = climate(species)
        hills(s, w, h * 0.55, 40, c["far"], rng, 5, bottom=h + 10)
        hills(s, w, h * 0.7, 25, c["ground"], rng, 4, bottom=h + 10)
        fitted_animal(s, "bison" if species == "antecessor" else "mammoth", w * 0.5, h * 0.3,
                      w * 0.42, h * 0.52)
        person(s, species, "hunt", w * 0.26, h * 0.95, 1.7, variant=2)
        for _ in range(24):
            x, y = rng.uniform(30, w - 30), rng.uniform(h * 0.82, h - 30)
            s.line([(x - 10, y), (x - 4, y - 26), (x, y), (x + 6, y - 30), (x + 10, y)],
                   mix(c["tree"], c["ground"], 0.3), 3)
        s.close()
    else:
        # Crafts: a core being knapped on a hide, the tools made laid out beside it.
        s.rect(20, 20, w - 40, h - 40, skin_ground, 40, OUTLINE, 8)
        s.open(extra='clip-path="url(#card)"')
        s.path(smooth_closed([(w * 0.12, h * 0.3), (w * 0.5, h * 0.2), (w * 0.88, h * 0.28),
                              (w * 0.92, h * 0.75), (w * 0.5, h * 0.86), (w * 0.1, h * 0.78)]),
               mix(FUR, SAND, 0.3), OUTLINE, 6)
        stone_tool(s, "handaxe", w * 0.3, h * 0.52, 95, rng)
        stone_tool(s, "scraper", w * 0.6, h * 0.42, 50, rng)
        stone_tool(s, "point", w * 0.78, h * 0.58, 55, rng)
        stone_tool(s, "hammer", w * 0.56, h * 0.68, 50, rng)
        for _ in range(8):
            x, y = rng.uniform(w * 0.2, w * 0.85), rng.uniform(h * 0.3, h * 0.78)
            s.poly([(x, y), (x + rng.uniform(8, 16), y - rng.uniform(4, 10)),
                    (x + rng.uniform(10, 20), y + rng.uniform(2, 8))], LIGHT_STONE, OUTLINE, 2)
        s.close()
    s.rect(20, 20, w - 40, h - 40, "none", 40, OUTLINE, 8)

"""Small SVG writing kit shared by the picture generator: palette, grain filter, outlined shapes.

Every picture is flat shapes with a dark outline and a soft grain; limbs and tails are drawn as
two round polylines (a wide dark one under a narrower coloured one) so that joints stay smooth.
"""

import math
import random
import zlib

# The game's palette, and the earth colours built around it.
CREAM = "#f7f1d4"
OUTLINE = "#2f1907"
NIGHT = "#332b3e"
SKY = "#ace3f1"
STORY_BROWN = "#643d16"
STORY_TEXT = "#e4ba75"
PANEL_TEXT = "#48260b"
GAIN = "#47693f"
LOSS = "#b33a1c"
OCHRE = "#c8872e"
SIENNA = "#9c5428"
SAND = "#e3c58d"
MOSS = "#6f7f3a"
DARK_MOSS = "#4b5a2a"
GRASS = "#93a04a"
STONE = "#8c8274"
LIGHT_STONE = "#b5aa96"
DARK_STONE = "#5e5448"
SNOW = "#f4f6f2"
ICE = "#cfe6ec"
FIRE = "#e8742a"
FLAME = "#f6c445"
BONE = "#eadfc0"
WOOD = "#7a4f27"
FUR = "#9a6b3c"
DARK_FUR = "#6b4424"
WATER = "#6fb7cf"

OUTLINE_WIDTH = 6

# The grain: noise of this frequency (per pixel; lower is coarser), of which the darkest
# GRAIN_COVER share becomes specks darkening the picture by its grain x GRAIN_STRENGTH.
GRAIN_FREQUENCY = 0.2
GRAIN_COVER = 0.3
GRAIN_STRENGTH = 0.6
GRAIN_STEPS = 20


def seeded(name):
    """A random generator that depends on the name only, so every build draws the same."""
    return random.Random(zlib.crc32(name.encode("utf-8")))


def num(value):
    text = f"{value:.1f}"
    return text[:-2] if text.endswith(".0") else text


def num2(value):
    return f"{value:.3f}".rstrip("0").rstrip(".")


def points(pts):
    return " ".join(f"{num(x)},{num(y)}" for x, y in pts)


def mix(a, b, t):
    """Colour between two #rrggbb colours."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


class Svg:
    """One picture being written; shapes are appended in drawing order."""

    def __init__(self, width, height, grain=0.22, room=0):
        """width x height is the drawing's size (what the drawing code sees as width and height);
        room adds that many empty pixels on every side of the canvas, the drawing still clipped
        to its own box, for pictures the game draws with an outline around them."""
        self.width = width
        self.height = height
        self.grain = grain
        self.room = room
        self.parts = []

    def add(self, text):
        self.parts.append(text)

    def open(self, transform="", extra=""):
        self.add(f'<g transform="{transform}" {extra}>' if transform else f"<g {extra}>")

    def close(self):
        self.add("</g>")

    @staticmethod
    def _style(fill, stroke, width, extra):
        style = f'fill="{fill}"'
        if stroke:
            style += f' stroke="{stroke}" stroke-width="{num(width)}" stroke-linejoin="round"'
        return style + (" " + extra if extra else "")

    def path(self, d, fill, stroke=OUTLINE, width=OUTLINE_WIDTH, extra=""):
        self.add(f'<path d="{d}" {self._style(fill, stroke, width, extra)}/>')

    def poly(self, pts, fill, stroke=OUTLINE, width=OUTLINE_WIDTH, extra=""):
        self.add(f'<polygon points="{points(pts)}" {self._style(fill, stroke, width, extra)}/>')

    def circle(self, cx, cy, r, fill, stroke=OUTLINE, width=OUTLINE_WIDTH, extra=""):
        self.add(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" '
                 f'{self._style(fill, stroke, width, extra)}/>')

    def ellipse(self, cx, cy, rx, ry, fill, stroke=OUTLINE, width=OUTLINE_WIDTH, extra=""):
        self.add(f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" '
                 f'{self._style(fill, stroke, width, extra)}/>')

    def rect(self, x, y, w, h, fill, rx=0, stroke=OUTLINE, width=OUTLINE_WIDTH, extra=""):
        if rx is None:  # rect(..., fill, None): no corner rounding and no outline
            rx, stroke = 0, None
        self.add(f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" '
                 f'rx="{num(rx)}" {self._style(fill, stroke, width, extra)}/>')

    def line(self, pts, colour, width, extra=""):
        self.add(f'<polyline points="{points(pts)}" fill="none" stroke="{colour}" '
                 f'stroke-width="{num(width)}" stroke-linecap="round" stroke-linejoin="round" '
                 f'{extra}/>')

    def limb(self, pts, width, colour, outline=OUTLINE_WIDTH):
        """A rounded stroke with a dark rim: arms, legs, tails, spear shafts."""
        self.line(pts, OUTLINE, width + 2 * outline)
        self.line(pts, colour, width)

    def text(self, x, y, size, content, fill, stroke=OUTLINE, width=0, anchor="middle"):
        rim = (f' stroke="{stroke}" stroke-width="{num(width)}" paint-order="stroke" '
               f'stroke-linejoin="round"') if width else ""
        self.add(f'<text x="{num(x)}" y="{num(y)}" font-family="Cabin Sketch" '
                 f'font-size="{num(size)}" font-weight="bold" text-anchor="{anchor}" '
                 f'fill="{fill}"{rim}>{content}</text>')

    def blob(self, cx, cy, rx, ry, fill, rng, bumps=9, jitter=0.12, stroke=OUTLINE,
             width=OUTLINE_WIDTH, extra=""):
        """An irregular rounded shape (stones, bushes, clouds of dust)."""
        pts = []
        for i in range(bumps):
            a = 2 * math.pi * i / bumps
            k = 1 + rng.uniform(-jitter, jitter)
            pts.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
        self.path(smooth_closed(pts), fill, stroke, width, extra)

    def svg(self):
        if not self.room:
            return self._drawing()
        w, h, r = self.width, self.height, self.room
        # A nested viewport clips the drawing to its own box, as the canvas edge did before.
        inner = self._drawing().replace(
            '<svg xmlns="http://www.w3.org/2000/svg" ', f'<svg x="{r}" y="{r}" ', 1)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w + 2 * r}" '
                f'height="{h + 2 * r}" viewBox="0 0 {w + 2 * r} {h + 2 * r}">\n' + inner +
                "</svg>\n")

    def _drawing(self):
        w, h = self.width, self.height
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {w} {h}">\n')
        if not self.grain:
            return head + "\n".join(self.parts) + "\n</svg>\n"
        # Grain: specks of a darker earth tone kept inside the picture's own alpha. The noise is
        # cut at one level into specks of one strength (a few pixels across) instead of a soft
        # value at every pixel: it reads as the same paper grain at phone size, and flat areas
        # stay runs of equal pixels that compress, where continuous noise made every pixel
        # differ and the pictures several times larger.
        cut = round((1 - GRAIN_COVER) * GRAIN_STEPS)
        table = " ".join(["0"] * cut + [num2(self.grain * GRAIN_STRENGTH)] * (GRAIN_STEPS - cut))
        grain = (f'<defs><filter id="grain" filterUnits="userSpaceOnUse" x="0" y="0" '
                 f'width="{w}" height="{h}" color-interpolation-filters="sRGB">'
                 f'<feTurbulence type="fractalNoise" baseFrequency="{GRAIN_FREQUENCY}" '
                 f'numOctaves="2" seed="7"/>'
                 f'<feColorMatrix type="matrix" values="0 0 0 0 0.18  0 0 0 0 0.1  '
                 f'0 0 0 0 0.03  0 0 0 -1 1"/>'
                 f'<feComponentTransfer><feFuncA type="discrete" tableValues="{table}"/>'
                 f'</feComponentTransfer>'
                 f'<feComposite in2="SourceGraphic" operator="in" result="spots"/>'
                 f'<feComposite in="spots" in2="SourceGraphic" operator="over"/>'
                 f'</filter></defs>\n')
        return head + grain + '<g filter="url(#grain)">\n' + "\n".join(self.parts) + \
            "\n</g>\n</svg>\n"


def smooth_closed(pts):
    """A closed path through the points' midpoints, with the points as quadratic controls."""
    n = len(pts)
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2)
            for i in range(n)]
    d = f"M{num(mids[-1][0])},{num(mids[-1][1])} "
    for i in range(n):
        d += f"Q{num(pts[i][0])},{num(pts[i][1])} {num(mids[i][0])},{num(mids[i][1])} "
    return d + "Z"


def smooth_open(pts):
    d = f"M{num(pts[0][0])},{num(pts[0][1])} "
    for i in range(1, len(pts) - 1):
        mx = (pts[i][0] + pts[i + 1][0]) / 2
        my = (pts[i][1] + pts[i + 1][1]) / 2
        d += f"Q{num(pts[i][0])},{num(pts[i][1])} {num(mx)},{num(my)} "
    d += f"L{num(pts[-1][0])},{num(pts[-1][1])}"
    return d


def ridge(x0, x1, base, rng, height, steps, roughness=0.5):
    """Points of a hill or mountain line from x0 to x1 (y grows down)."""
    pts = []
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        y = base - height * (0.5 + 0.5 * math.sin(i * 1.7 + rng.uniform(0, 6))) * \
            (1 - roughness + roughness * rng.random())
        pts.append((x, y))
    return pts

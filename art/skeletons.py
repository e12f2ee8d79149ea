"""The game's skeletal figures: the parts they are cut into (SVG) and their bones and animations.

Each skeleton is written as art/svg/anims/NAME.json (the format of engine/extras/SKELETON_FORMAT.md)
and one SVG per part in art/svg/anims/NAME/; the build rasterises the parts and packs them, without
trimming or turning, into gui/anims/NAME.png with its gui/anims/NAME.atlas.

A rig is laid out in figure units (those of art/figures.py: y grows down, feet at y = 0), and
`unit` says how many points one figure unit is. Every bone is given by its pivot in figure units
and starts unturned, so a part can be drawn in figure units where it stands in the whole figure;
the rig works out where its rectangle lies in its bone:

     figure units (y down)                 skeleton (points, y up)
       pivot P of the bone ----+            attachment centre = (C - P) * unit, y negated
       part's box B  [x0..x1]  |            size = box size * unit, rounded up to whole pixels
                     [y0..y1]  C = centre of B
"""

import json
import math

from figures import SPECIES, foot, fur_tunic, head, loincloth
from svgkit import BONE, CREAM, DARK_FUR, FUR, OCHRE, OUTLINE, SIENNA, WOOD, Svg, mix

OW = 2.2  # outline width in figure units, as in art/figures.py


class Rig:
    """Bones, parts (one slot each, in draw order) and animations of one skeleton."""

    def __init__(self, name, unit, width, height):
        self.name = name
        self.unit = unit
        self.width = width
        self.height = height
        self.bones = []      # (name, parent, pivot, extra)
        self.pivots = {}
        self.slots = []      # (slot, bone, setup attachment or None)
        self.parts = []      # (slot, attachment, bone, box, draw)
        self.animations = {}

    def bone(self, name, parent, pivot, **extra):
        if parent is not None and parent not in self.pivots:
            raise ValueError(f"{self.name}: bone {name} before its parent {parent}")
        self.bones.append((name, parent, pivot, extra))
        self.pivots[name] = pivot

    def part(self, slot, bone, box, draw, attachment=None, shown=True):
        """An image on a slot; the slot is created by its first part, in draw order."""
        attachment = attachment or slot
        if all(s[0] != slot for s in self.slots):
            self.slots.append([slot, bone, attachment if shown else None])
        elif shown:
            next(s for s in self.slots if s[0] == slot)[2] = attachment
        self.parts.append((slot, attachment, bone, box, draw))

    def pixel_size(self, box):
        x0, y0, x1, y1 = box
        return math.ceil((x1 - x0) * self.unit - 1e-6), math.ceil((y1 - y0) * self.unit - 1e-6)

    def part_svgs(self):
        """(attachment name, SVG text) of every part."""
        result = []
        for _, attachment, _, box, draw in self.parts:
            w, h = self.pixel_size(box)
            s = Svg(w, h, 0.2)
            u = self.unit
            s.open(f"translate({-box[0] * u:.2f},{-box[1] * u:.2f}) scale({u:.4f})")
            draw(s)
            s.close()
            result.append((attachment, s.svg()))
        return result

    def json_text(self):
        u = self.unit
        bones = []
        for name, parent, pivot, extra in self.bones:
            entry = {"name": name}
            if parent is not None:
                px, py = self.pivots[parent]
                entry["parent"] = parent
                entry["x"] = round((pivot[0] - px) * u, 2)
                entry["y"] = round(-(pivot[1] - py) * u, 2)
            entry.update(extra)
            bones.append(entry)
        slots = []
        for slot, bone, attachment in self.slots:
            entry = {"name": slot, "bone": bone}
            if attachment:
                entry["attachment"] = attachment
            slots.append(entry)
        skin = {}
        for slot, attachment, bone, box, _ in self.parts:
            w, h = self.pixel_size(box)
            px, py = self.pivots[bone]
            cx = box[0] + w / u / 2
            cy = box[1] + h / u / 2
            skin.setdefault(slot, {})[attachment] = {
                "x": round((cx - px) * u, 2), "y": round(-(cy - py) * u, 2),
                "width": w, "height": h}
        document = {"skeleton": {"width": self.width, "height": self.height}, "bones": bones,
                    "slots": slots, "skins": {"default": skin}, "animations": self.animations}
        return json.dumps(document, indent=1, sort_keys=False) + "\n"


# --- Keys --------------------------------------------------------------------------------------

def cycle(period, values, kind="angle"):
    """Linear keys spread evenly over one loop, back to the first value at the end."""
    n = len(values)
    keys = []
    for i, v in enumerate(values + [values[0]]):
        t = round(period * i / n, 4)
        if kind == "angle":
            keys.append({"time": t, "angle": v})
        else:
            keys.append({"time": t, "x": v[0], "y": v[1]})
    return keys


def shifted(values, steps):
    return values[steps:] + values[:steps]


# --- Parts of a person, in figure units, feet centre at (fx, 0), facing right -----------------

def colours(species, variant):
    p = SPECIES[species]
    skin = mix(p["skin"], "#000000", 0.06 * (variant % 3))
    hair = [p["hair"], mix(p["hair"], "#777060", 0.55), mix(p["hair"], OCHRE, 0.35)][variant % 3]
    return p, skin, hair, mix(skin, "#000000", 0.18)


def draw_leg(species, variant, fx, back):
    def draw(s):
        p, skin, _, skin_back = colours(species, variant)
        colour = skin_back if back else skin
        lw = p["limb"]
        # The leg stops above the sole so that its round end stays inside the foot.
        ankle = (fx, -lw * 0.3)
        s.limb([(fx, -44), (fx + 1, -22), ankle], lw, colour, OW)
        if p["fur"]:
            s.limb([(fx + 1, -22), ankle], lw * 1.15, mix(FUR, "#000000", 0.18) if back else FUR, OW)
    return draw


def draw_foot(species, variant, fx, back):
    def draw(s):
        p, skin, _, skin_back = colours(species, variant)
        foot(s, (fx, 0), p["limb"], p, skin_back if back else skin, OW)
    return draw


def foot_box(species, fx):
    lw = SPECIES[species]["limb"]
    return (fx - lw * 0.4 - OW - 1, -lw * 0.7 - OW - 1, fx + lw * 1.3 + OW + 1, lw * 0.2 + OW / 2 + 1)


def leg_box(species, fx):
    lw = SPECIES[species]["limb"]
    return (fx - lw / 2 - OW - 2, -44 - lw / 2 - OW - 1, fx + lw / 2 + OW + 2, lw / 2 + OW + 1)


def draw_arm(species, variant, sh, elbow, hand, back, staff=False):
    def draw(s):
        p, skin, _, skin_back = colours(species, variant)
        lw = p["limb"] * 0.85
        s.limb([sh, elbow, hand], lw, skin_back if back else skin, OW)
        if p["fur"] and not back:
            s.limb([sh, ((sh[0] + elbow[0]) / 2, (sh[1] + elbow[1]) / 2)], lw * 1.4, FUR, OW)
        if staff:
            hx, hy = hand
            s.limb([(hx + 1, hy - 36), (hx + 3, hy + 44)], 2.6, WOOD, OW * 0.8)
            s.circle(hx, hy, lw * 0.55, skin, OUTLINE, OW * 0.8)
    return draw


def arm_box(species, sh, elbow, hand, staff=False):
    # Half the stroke, its rim and a little room for the fur sleeve.
    m = SPECIES[species]["limb"] * 0.85 * 0.7 + OW + 1.5
    xs = [sh[0], elbow[0], hand[0]]
    ys = [sh[1], elbow[1], hand[1]]
    box = [min(xs) - m, min(ys) - m, max(xs) + m, max(ys) + m]
    if staff:
        box = [min(box[0], hand[0] - 3), min(box[1], hand[1] - 40), max(box[2], hand[0] + 7),
               max(box[3], hand[1] + 47)]
    return tuple(box)


def draw_torso(species, variant, fx, bundle=False, cut=None):
    def draw(s):
        p, skin, _, _ = colours(species, variant)
        j = {"sh": (fx, -74), "hip": (fx, -44)}
        if bundle:
            s.ellipse(fx - 11 - p["torso"] * 0.2, -68, 9, 12, DARK_FUR, OUTLINE, OW * 0.9)
            s.line([(fx - 4, -77), (fx - 14, -58)], OCHRE, 1.4)
        if cut is None:
            s.limb([j["sh"], j["hip"]], p["torso"], skin, OW)
        else:  # a bust: the body runs on below the picture's lower edge
            s.limb([j["sh"], (fx, cut + 20)], p["torso"], skin, OW)
        if p["fur"]:
            fur_tunic(s, j, p, OW)
        else:
            loincloth(s, j, p, OW)
    return draw


def torso_box(species, fx, bundle=False):
    t = SPECIES[species]["torso"]
    half = max(t / 2 + OW, t * 0.62 * 1.1 + OW) + 2
    left = fx - half - (t * 0.2 + 22 if bundle else 0)
    return (left, -74 - t / 2 - 4, fx + half, -28)


def draw_head(species, variant, hx, hy, sh, extra=None):
    def draw(s):
        p, skin, hair, _ = colours(species, variant)
        head(s, {"head": (hx, hy), "sh": sh}, p, skin, hair, OW)
        if extra:
            extra(s, p, skin, hair)
    return draw


def head_box(species, hx, hy, sh):
    r = SPECIES[species]["head"]
    return (hx - r * 1.35 - 2, hy - r * 1.35 - 2, hx + r * 1.7 + 2, max(sh[1] + r * 0.4, hy + r * 1.6) + 2)


# --- The group walking on the move map --------------------------------------------------------

WALK = 0.8  # seconds a stride (two steps)


def group(species):
    """Three walkers, leader in front, facing left until the map mirrors them."""
    p = SPECIES[species]
    spacing = 27 if p["fur"] else 24
    rig = Rig(f"group_{species}", 1.2, 130, 124)
    rig.bone("root", None, (0, 0))
    # The game turns the figure towards its destination by mirroring "root"; facing left
    # unmirrored, so the figure is drawn facing right under a bone that turns it round.
    rig.bone("facing", "root", (0, 0), scaleX=-1)
    walkers = [(-spacing, 1, False, True), (0, 2, False, True), (spacing, 0, True, False)]
    walk_bones, walk_slots = {}, []
    for k, (fx, variant, leader, bundle) in enumerate(walkers):
        n = f"walker{k}"
        rig.bone(n, "facing", (fx, 0))
        rig.bone(n + "_hip", n, (fx, -44))
        rig.bone(n + "_body", n + "_hip", (fx, -44))
        rig.bone(n + "_head", n + "_body", (fx, -75))
        rig.bone(n + "_armBack", n + "_body", (fx, -73))
        rig.bone(n + "_armFront", n + "_body", (fx, -73))
        rig.bone(n + "_legBack", n + "_hip", (fx, -44))
        rig.bone(n + "_legFront", n + "_hip", (fx, -44))
        # Ankles turn back as the legs swing, so that the feet meet the ground flat.
        rig.bone(n + "_footBack", n + "_legBack", (fx, 0))
        rig.bone(n + "_footFront", n + "_legFront", (fx, 0))
        sh, elbow, hand = (fx, -73), (fx + 1, -58), (fx + 3, -46)
        rig.part(n + "_armBack", n + "_armBack", arm_box(species, sh, elbow, hand),
                 draw_arm(species, variant, sh, elbow, hand, back=True))
        rig.part(n + "_legBack", n + "_legBack", leg_box(species, fx),
                 draw_leg(species, variant, fx, back=True))
        rig.part(n + "_footBack", n + "_footBack", foot_box(species, fx),
                 draw_foot(species, variant, fx, back=True))
        rig.part(n + "_body", n + "_body", torso_box(species, fx, bundle),
                 draw_torso(species, variant, fx, bundle))
        rig.part(n + "_legFront", n + "_legFront", leg_box(species, fx),
                 draw_leg(species, variant, fx, back=False))
        rig.part(n + "_footFront", n + "_footFront", foot_box(species, fx),
                 draw_foot(species, variant, fx, back=False))
        hx, hy = fx + 2, -86
        rig.part(n + "_head", n + "_head", head_box(species, hx, hy, (fx, -74)),
                 draw_head(species, variant, hx, hy, (fx, -74)))
        rig.part(n + "_armFront", n + "_armFront", arm_box(species, sh, elbow, hand, leader),
                 draw_arm(species, variant, sh, elbow, hand, back=False, staff=leader))
        walk_slots.append(n)
        # Each walker a quarter stride behind the one in front, so that they do not march.
        phase = (len(walkers) - 1 - k) % 4
        swing = shifted([24, 0, -24, 0], phase)
        drop = 44 * (1 - math.cos(math.radians(24))) * rig.unit  # hips sink as the legs spread
        walk_bones[n + "_legFront"] = {"rotate": cycle(WALK, swing)}
        walk_bones[n + "_legBack"] = {"rotate": cycle(WALK, [-a for a in swing])}
        walk_bones[n + "_footFront"] = {"rotate": cycle(WALK, [-a for a in swing])}
        walk_bones[n + "_footBack"] = {"rotate": cycle(WALK, swing)}
        walk_bones[n + "_armFront"] = {"rotate": cycle(WALK, [-a * 0.7 if not leader else -a * 0.25
                                                               for a in swing])}
        walk_bones[n + "_armBack"] = {"rotate": cycle(WALK, [a * 0.7 for a in swing])}
        bob = shifted([(0, -drop), (0, 0), (0, -drop), (0, 0)], phase)
        walk_bones[n + "_hip"] = {"translate": cycle(WALK, bob, "xy")}
        walk_bones[n + "_body"] = {"rotate": cycle(WALK, shifted([-4, -2, -4, -2], phase))}
        walk_bones[n + "_head"] = {"rotate": cycle(WALK, shifted([2, 0, 2, 0], phase))}
    rig.animations["walk"] = {"bones": walk_bones}
    idle = {}
    for k in range(len(walkers)):
        n = f"walker{k}"
        idle[n + "_body"] = {"rotate": cycle(2.4 + 0.3 * k, [0, 1.5])}
        idle[n + "_head"] = {"rotate": cycle(2.4 + 0.3 * k, [0, -3, 0, 2])}
    rig.animations["idle"] = {"bones": idle}
    return rig


# --- Speakers of the dialogues: head and shoulders, talking ----------------------------------

BUST_UNIT = 12.8  # points a figure unit: twice the portraits' 6.4, which are shown at scale 2
BUST_BOTTOM = -41  # figure y at the picture's lower edge (the hips, behind the text box)
TALK = 1.2


def speaker(name, species, variant, look):
    """A talking bust. `look` adds the character's own marks to the head and body."""
    p = SPECIES[species]
    u = BUST_UNIT
    rig = Rig(name, u, 740, 780)
    # Bottom-left of the picture at the node's origin: the dialogue places it by that corner.
    cx = 23
    rig.bone("root", None, (-cx, BUST_BOTTOM))
    rig.bone("body", "root", (0, BUST_BOTTOM))
    rig.bone("head", "body", (0, -75))
    rig.bone("armBack", "body", (0, -73))
    rig.bone("armFront", "body", (0, -73))
    rig.bone("forearm", "armFront", (12, -56))
    r = p["head"]
    hx, hy = 1.5, -86.5
    _, skin, hair, _ = colours(species, variant)

    sh = (0, -73)
    back = arm_box(species, sh, (-5, -58), (-6, -45))
    rig.part("armBack", "armBack", back[:3] + (BUST_BOTTOM,),
             draw_arm(species, variant, sh, (-5, -58), (-6, -45), back=True))
    if look.get("hair_back"):
        rig.part("hairBack", "head", look["hair_back_box"], lambda s: look["hair_back"](s, hair))
    t = p["torso"]
    half = max(t / 2 + OW, t * 0.62 * 1.1 + OW) + 3

    def body(s):
        draw_torso(species, variant, 0, cut=BUST_BOTTOM)(s)
        if look.get("body"):
            look["body"](s, p, skin, hair)
    rig.part("body", "body", (-half - 2, -74 - t / 2 - 6, half + 2, BUST_BOTTOM), body)

    def head_with_mouth(s, p_, skin_, hair_):
        mx, my = mouth_at(species, hx, hy, r)
        s.line([(mx - r * 0.2, my), (mx + r * 0.12, my - r * 0.03)], OUTLINE, 0.9)
        if look.get("head"):
            look["head"](s, p_, skin_, hair_)
    rig.part("head", "head", head_box(species, hx, hy, (0, -74)),
             draw_head(species, variant, hx, hy, (0, -74), head_with_mouth))
    mx, my = mouth_at(species, hx, hy, r)
    rig.part("mouth", "head", (mx - r * 0.3, my - r * 0.22, mx + r * 0.3, my + r * 0.3),
             lambda s: open_mouth(s, mx, my, r), attachment="mouth_open", shown=False)
    ex, ey = eye_at(species, hx, hy, r)
    rig.part("eyes", "head", (ex - r * 0.32, ey - r * 0.3, ex + r * 0.32, ey + r * 0.3),
             lambda s: closed_eye(s, ex, ey, r, skin), attachment="eyes_closed", shown=False)
    ef, hf = (12, -56), (24, -60)
    rig.part("armFront", "armFront", arm_box(species, sh, ef, ef),
             draw_arm(species, variant, sh, ef, ef, back=False))
    rig.part("forearm", "forearm", arm_box(species, ef, ((ef[0] + hf[0]) / 2, (ef[1] + hf[1]) / 2), hf),
             lambda s: forearm(s, species, variant, ef, hf))

    mouth = []
    for k, t0 in enumerate([0, 0.12, 0.26, 0.4, 0.5, 0.66, 0.78, 0.9, 1.02]):
        mouth.append({"time": t0, "name": "mouth_open" if k % 2 == 0 else None})
    rig.animations["talk"] = {
        "bones": {
            "head": {"rotate": cycle(TALK, [0, 3, -1, 2])},
            # Breathing between phrases: scaled, not turned, so the bust's lower edge stays put.
            "body": {"scale": cycle(TALK, [(1, 1), (1, 1.008), (1, 1), (1, 1.004)], "xy")},
            "armFront": {"rotate": cycle(TALK, [0, 8, 2, 10])},
            "forearm": {"rotate": cycle(TALK, [0, 14, 4, 18])},
        },
        "slots": {
            "mouth": {"attachment": mouth + [{"time": TALK, "name": None}]},
            "eyes": {"attachment": [{"time": 0, "name": None}, {"time": 0.84, "name": "eyes_closed"},
                                    {"time": 0.96, "name": None}, {"time": TALK, "name": None}]},
        },
    }
    rig.animations["idle"] = {
        "bones": {
            "head": {"rotate": cycle(3.0, [0, 1.5, 0, -1])},
            "body": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1.5, "x": 1, "y": 1.012},
                               {"time": 3.0, "x": 1, "y": 1}]},
        },
        "slots": {
            "eyes": {"attachment": [{"time": 0, "name": None}, {"time": 2.6, "name": "eyes_closed"},
                                    {"time": 2.75, "name": None}, {"time": 3.0, "name": None}]},
        },
    }
    return rig


def mouth_at(species, hx, hy, r):
    return (hx + r * 0.78, hy + r * 0.55) if SPECIES[species]["brow"] else (hx + r * 0.7, hy + r * 0.52)


def eye_at(species, hx, hy, r):
    return (hx + r * 0.62, hy - r * 0.12) if SPECIES[species]["brow"] else (hx + r * 0.5, hy - r * 0.18)


def open_mouth(s, mx, my, r):
    s.ellipse(mx - r * 0.03, my + r * 0.04, r * 0.19, r * 0.14, "#4a1c12", OUTLINE, 0.7)
    s.ellipse(mx - r * 0.03, my + r * 0.1, r * 0.1, r * 0.05, "#a8453a", None)


def closed_eye(s, ex, ey, r, skin):
    s.circle(ex, ey, r * 0.2, skin, None)
    s.line([(ex - r * 0.16, ey + r * 0.02), (ex + r * 0.16, ey + r * 0.02)], OUTLINE, 0.8)


def forearm(s, species, variant, elbow, hand):
    p, skin, _, _ = colours(species, variant)
    s.limb([elbow, hand], p["limb"] * 0.85, skin, OW)


def shell_necklace(colour):
    def draw(s, p, skin, hair):
        t = p["torso"]
        pts = [(-t * 0.35 + k * t * 0.14, -71.5 + 2.6 * math.sin(k / 5 * math.pi)) for k in range(6)]
        s.line(pts, OUTLINE, 0.6)
        for x, y in pts[1:-1]:
            s.ellipse(x, y + 0.6, 1.3, 1.6, colour, OUTLINE, 0.5)
    return draw


def look_lothia():
    # Long hair tied back over the shoulder, red ochre on the cheek, a shell necklace.
    def hair_back(s, hair):
        s.path("M-4,-93 Q-14,-90 -12,-78 Q-11,-68 -6,-62 Q-3,-66 -5,-74 Q-6,-84 2,-90 Z",
               hair, OUTLINE, OW * 0.8)
        s.circle(-8.2, -75, 1.6, SIENNA, OUTLINE, 0.6)

    def head_marks(s, p, skin, hair):
        s.line([(2.2, -85.6), (5.0, -85.2)], LOSS_RED, 0.9)
        s.line([(2.0, -83.9), (4.8, -83.5)], LOSS_RED, 0.9)
    return {"hair_back": hair_back, "hair_back_box": (-15.5, -96, 4, -59), "head": head_marks,
            "body": shell_necklace(CREAM)}


LOSS_RED = "#b33a1c"


def look_elder_antecessor():
    # Greying hair and a bone pendant.
    def pendant(s, p, skin, hair):
        s.path("M-4,-72 Q0,-66 4,-72", "none", OUTLINE, 0.7)
        s.rect(-1.1, -68.5, 2.2, 5, BONE, 1, OUTLINE, 0.6)
    return {"body": pendant}


def look_elder_neanderthal():
    # A fur cape on the shoulders with a pale trim, and a cord of teeth.
    def cape(s, p, skin, hair):
        t = p["torso"]
        s.path(f"M{-t * 0.7:.1f},-62 Q{-t * 0.75:.1f},-76 0,-77 Q{t * 0.75:.1f},-76 {t * 0.7:.1f},-62 "
               f"Q0,-66 {-t * 0.7:.1f},-62 Z", DARK_FUR, OUTLINE, OW)
        for k in range(7):
            x = -t * 0.55 + k * t * 0.18
            s.line([(x, -64.5), (x + 0.6, -62)], mix(DARK_FUR, CREAM, 0.5), 0.7)
        for k in range(4):
            x = -t * 0.18 + k * t * 0.12
            s.poly([(x - 0.8, -70.5), (x + 0.8, -70.5), (x, -67.5)], BONE, OUTLINE, 0.4)
    return {"body": cape}


def all_rigs():
    return [
        speaker("mentor_antecessor", "antecessor", 1, look_elder_antecessor()),
        speaker("mentor_neanderthal", "neanderthal", 1, look_elder_neanderthal()),
        speaker("lothia", "antecessor", 0, look_lothia()),
        group("antecessor"),
        group("neanderthal"),
    ]

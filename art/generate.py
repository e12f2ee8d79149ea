#!/usr/bin/env python3
"""Writes every picture source of the game (art/svg/...) and the inventory (art/inventory.txt).

Run from anywhere: python3 art/generate.py. It reads the story files (assets/stories/*.xml and
assets/events/*.xml) for the ids that pictures are named after, so re-run it after adding a
resource, tool, animal, area, innovation branch, portrait or story. The build never runs it: the
SVG files and the inventory it writes are committed, and the build only rasterises and packs them.
"""

import glob
import os
import shutil
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from figures import ANIMALS, POSES, fit, fitted_animal, measure, person, placement  # noqa: E402
import scenes  # noqa: E402
import figures  # noqa: E402
import skeletons  # noqa: E402
from things import draw_thing, thing_motif  # noqa: E402
from scenes import (arrow_shape, cloud, draw_motif, dust, fire, fossil, hide_panel,  # noqa: E402
                    icon_motif, meat, round_button, skull, storyteller, strata_band)
from svgkit import (BONE, CREAM, DARK_FUR, DARK_STONE, FIRE, FLAME, FUR, GAIN, LIGHT_STONE,  # noqa: E402
                    LOSS, NIGHT, OCHRE, OUTLINE, PANEL_TEXT, SAND, SIENNA, SKY, SNOW, STONE,
                    STORY_BROWN, STORY_TEXT, Svg, mix, seeded)

ART = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(ART)
SPECIES = ["antecessor", "neanderthal"]
FIXED_ANIMALS = ["bison", "deer", "horse", "turtle", "megaloceros", "mammoth", "woollyRhino"]
FIXED_CAMPS = ["cave", "shelter", "mountain", "river"]
FIXED_BLOCKS = ["rockfall", "snowAvalanche", "bear", "wolfpack", "sabertooth", "enemy"]
ACTIVITIES = ["gather", "make", "hunt", "butcher", "innovate", "move"]
ZOOMS = {"neanderthal": ["make_zoom", "butcher_zoom", "innovate_zoom"],
         "antecessor": ["innovate_zoom"]}


# --- What the stories name -------------------------------------------------------------------

class Content:
    def __init__(self):
        self.stories = {}          # story id -> species
        self.resources = set()
        self.tools = set()
        self.tool_pictures = set()  # tools of the tool-making pages
        self.animals = set(FIXED_ANIMALS)
        self.areas = set()
        self.branches = set()
        self.portraits = {}        # portrait id -> species
        self.registers = {}        # portrait id -> the character's voice register, "high" or "low"
        self.activities = set(ACTIVITIES)
        self.backgrounds = set(FIXED_CAMPS)
        self.species_of = {}       # area or innovation branch -> species of the first story naming it
        self.spots = {}            # background_species -> [(x, y, scale)] of every camp using it

    def scan(self):
        for path in sorted(glob.glob(os.path.join(ROOT, "assets", "stories", "*.xml"))):
            try:
                root = ElementTree.parse(path).getroot()
            except ElementTree.ParseError as error:
                print(f"warning: skipping {path}: {error}", file=sys.stderr)
                continue
            if root.tag != "story":
                continue
            species = root.get("species", "") or "antecessor"
            self.stories[root.get("id", "")] = species
            self.scan_story(root, species)
        for path in sorted(glob.glob(os.path.join(ROOT, "assets", "events", "*.xml"))):
            try:
                self.scan_requirements(ElementTree.parse(path).getroot())
            except ElementTree.ParseError as error:
                print(f"warning: skipping {path}: {error}", file=sys.stderr)
        self.stories.pop("", None)
        self.resources.discard("food")
        self.resources.discard("all")
        self.tools.discard("all")
        self.animals.discard("all")

    def is_woman(self, portrait):
        """A character's face follows the voice the story gives them: a "high" register is a
        woman's. An "_old" portrait is the same person as the young one."""
        young = portrait[: -len("_old")] if portrait.endswith("_old") else portrait
        register = self.registers.get(portrait) or self.registers.get(young) \
            or self.registers.get(young + "_old")
        if register not in ("high", "low"):
            raise SystemExit(f"error: no character with the portrait {portrait} has a voice register")
        return register == "high"

    def scan_story(self, root, species):
        for c in root.iter("character"):
            if c.get("portrait"):
                self.portraits[c.get("portrait")] = species
                if c.get("register"):
                    self.registers[c.get("portrait")] = c.get("register")
        for e in root.iter("resource"):
            if e.get("name"):
                self.resources.add(e.get("name"))
        for e in root.iter("tool"):
            if e.get("name"):
                self.tools.add(e.get("name"))
        for section in root.findall("tools"):
            for e in section.findall("tool"):
                if e.get("name"):
                    self.tool_pictures.add(e.get("name"))
        for tag in ("animal", "herd", "prey"):
            for e in root.iter(tag):
                if e.get("name"):
                    self.animals.add(e.get("name"))
        for section in root.findall("areas"):
            for e in section.findall("area"):
                if e.get("name"):
                    self.areas.add(e.get("name"))
                    self.species_of.setdefault(e.get("name"), species)
        for e in root.iter("innovation"):
            if e.get("branch"):
                self.branches.add(e.get("branch"))
                self.species_of.setdefault(e.get("branch"), species)
        for camp in root.iter("camp"):
            if camp.get("background"):
                self.backgrounds.add(camp.get("background"))
            spots = self.spots.setdefault(f"{camp.get('background', '')}_{species}", [])
            for a in camp.iter("activity"):
                if a.get("name"):
                    self.activities.add(a.get("name"))
                try:
                    spots.append((float(a.get("x", "")), float(a.get("y", "")),
                                  float(a.get("scale", "0"))))
                except ValueError:
                    print(f"warning: {a.get('name')} in {camp.get('name')} has no place",
                          file=sys.stderr)
        self.scan_requirements(root)

    def scan_requirements(self, root):
        for req in root.iter("req"):
            option, kind = req.get("option", ""), req.get("type", "")
            if not option:
                continue
            if kind == "resource":
                self.resources.add(option)
            elif kind == "tool":
                self.tools.add(option)
            elif kind == "prey":
                self.animals.add(option)


# --- The pictures ----------------------------------------------------------------------------

class Catalogue:
    """Every picture: its target (an atlas page or "sprites"), file name, size and drawing."""

    # Share of a 2048 x 2048 page that pictures may fill by their untrimmed size; the rest is
    # left for padding and for what the packer cannot use. The packer fails the build if a page
    # still overflows.
    PAGE_BUDGET = 0.9 * 2048 * 2048
    # Empty pixels an outlined picture gets on every side of its canvas: the packer needs that
    # much transparent room round its opaque pixels to keep inside its frame (the outline is
    # drawn 10 pixels wide, inside the sprite's quad; see outlineRoom in
    # tools/atlas-packer/Atlas.h), and fails the build when a picture has less.
    OUTLINE_ROOM = 13

    def __init__(self):
        self.entries = []
        self.floating = []
        self.footprints = {}

    def add(self, target, name, width, height, draw, grain=0.2, outlined=False, footprint=None):
        """outlined: a picture the game draws with the outline effect (a pressed button or spot).
        The inventory marks it, and the packer keeps transparent room around it for the outline.
        footprint: (w, h) of what remains once the packer trims the empty canvas, for a picture
        mostly empty (a shadow on its figure's canvas); it counts for the page's room.
        """
        self.entries.append((target, name, width, height, draw, grain, outlined))
        if footprint:
            self.footprints[name] = footprint

    def add_floating(self, candidates, name, width, height, draw, grain=0.2):
        """A picture that may go in any of the candidate pages (portraits, option pictures)."""
        self.floating.append((candidates, name, width, height, draw, grain))

    def place_floating(self):
        used = {}
        for target, name, width, height, _, _, outlined in self.entries:
            width, height = self.footprints.get(name, (width, height))
            room = 2 * self.OUTLINE_ROOM if outlined else 0  # the canvas grows by that
            used[target] = used.get(target, 0) + (width + room + 4) * (height + room + 4)
        for candidates, name, width, height, draw, grain in self.floating:
            area = (width + 4) * (height + 4)
            page = next((c for c in candidates if used.get(c, 0) + area <= self.PAGE_BUDGET), None)
            if page is None:
                raise SystemExit(f"no page has room for {name}: add a page or shrink pictures")
            used[page] = used.get(page, 0) + area
            self.entries.append((page, name, width, height, draw, grain, False))
        self.floating = []


def species_of_background(name):
    for sp in SPECIES:
        if name.endswith("_" + sp):
            return name[: -len(sp) - 1], sp
    return name, "antecessor"


def build(content):
    cat = Catalogue()
    add = cat.add

    # Main menu atlases.
    for i in range(3):
        add("menu-0", f"mainFire{i}.png", 1460, 640, lambda s, i=i: menu_fire(s, i))
    add("menu-1", "title.png", 1400, 520, title)
    add("menu-1", "logo.png", 900, 600, logo)
    add("menu-1", "storyTeller.png", 900, 900, lambda s: storyteller(s, 320, 880, 2.4, fire_x=670))
    add("menu-1", "loading.png", 160, 160, loading)
    for i, motif in enumerate(["handprint", "spiral", "tree"]):
        add("menu-1", f"support_{i}.png", 260, 260, lambda s, m=motif: emblem(s, m))

    # HUD, food bar, clouds, migration and statistics.
    add("base-0", "foodbar_background.png", 1000, 150, foodbar_background)
    add("base-0", "foodbar_01.png", 36, 96, lambda s: foodbar_slot(s, mix(SAND, CREAM, 0.3)))
    add("base-0", "foodbar_02.png", 36, 96, lambda s: foodbar_slot(s, SAND))
    add("base-0", "foodbar_full.png", 36, 96, lambda s: foodbar_slot(s, LOSS, full=True))
    add("base-0", "foodbarAdd.png", 36, 96, lambda s: foodbar_slot(s, GAIN, glow=True))
    add("base-0", "foodbarRemove.png", 36, 96, lambda s: foodbar_slot(s, "#e8d040", glow=True))
    add("base-0", "goalPanel.png", 820, 230, lambda s: hide_panel(s, 6, 6, 808, 218, radius=40))
    add("base-0", "message1Panel.png", 820, 300, lambda s: hide_panel(s, 6, 6, 808, 288, mix(CREAM, SAND, 0.3)))
    add("base-0", "message2Panel.png", 820, 300, lambda s: hide_panel(s, 6, 6, 808, 288, mix(CREAM, SAND, 0.5)))
    add("base-0", "inventory.png", 240, 1300, inventory_strip)
    add("base-0", "mainMenu.png", 170, 170, main_menu_button, outlined=True)
    add("base-0", "veyrurpedia.png", 170, 170, encyclopedia_button, outlined=True)
    add("base-0", "back.png", 170, 170, back_button, outlined=True)
    add("base-0", "run_background.png", 300, 300, lambda s: s.circle(150, 150, 140, mix(STORY_BROWN, "#000000", 0.3), OUTLINE, 8))
    add("base-0", "run_border.png", 300, 300, run_border)
    for sp in SPECIES:
        add("base-0", f"skull_{sp}_background.png", 400, 340, lambda s: skull_background(s))
        add("base-0", f"skull_{sp}.png", 200, 200, lambda s, sp=sp: skull(s, 100, 105, 72, sp))
    for i in range(1, 11):
        add("base-0", f"cloud{i}.png", 300 + (i * 37) % 260, 150 + (i * 23) % 80,
            lambda s, i=i: scenes.fitted_cloud(s, seeded(f"cloud{i}")), grain=0.08)
    add("base-0", "migration_sky.png", 1080, 620, migration_sky, grain=0.06)
    add("base-0", "migration_clouds.png", 900, 180, migration_clouds, grain=0.06)
    add("base-0", "migration_group.png", 520, 260, migration_group)
    add("base-0", "migration_land.png", 1080, 360, migration_land)
    add("base-0", "migration_fly1.png", 120, 70, lambda s: bird(s))
    add("base-0", "migration_fly2.png", 90, 56, lambda s: bird(s))
    add("base-1", "stats.png", 1000, 880, lambda s: hide_panel(s, 6, 6, 988, 868, radius=50))
    for grade, colour in (("A", GAIN), ("B", OCHRE), ("C", SIENNA), ("D", DARK_STONE)):
        add("base-1", f"score{grade}.png", 200, 200, lambda s, g=grade, c=colour: grade_stone(s, g, c))

    # Strata and fossils.
    for n in range(3):
        add("base-1", f"strata_vein_{n}.png", 1080, 120, lambda s, n=n: vein(s, n), grain=0.3)
    for n in range(4):
        add("base-1", f"strata_separator_{n}.png", 1080, 44, lambda s, n=n: separator(s, n), grain=0.3)
    for n in range(3):
        add("base-1", f"strata_root_{n}.png", 160, 240, lambda s, n=n: roots(s, n))
    add("base-1", "strata_surface.png", 1080, 70, surface_edge)
    for era, kinds in (("cambrian", ["trilobite", "fern"]), ("mesozoic", ["ammonite", "dino_tooth"])):
        for n, kind in enumerate(kinds):
            add("base-1", f"fossil_{era}_{n}.png", 220, 220,
                lambda s, k=kind: fossil(s, k, 110, 110, 85, seeded(k)))
    homo = ["skull", "jaw", "longbone", "ribs", "skull", "longbone", "jaw", "handprint", "skull"]
    for n, kind in enumerate(homo):
        add("base-1", f"fossil_homo_{n}.png", 200, 200,
            lambda s, k=kind, n=n: fossil(s, k, 100, 100, 70 + n % 3 * 6, seeded(f"homo{n}")))
    for n, kind in enumerate(["shell", "tooth", "bonebit"]):
        add("base-1", f"fossil_small_{n}.png", 90, 90, lambda s, k=kind, n=n: small_fossil(s, k))

    # Icons, for every resource, tool and animal (and food).
    icon_ids = sorted(content.resources | content.tools | content.animals | {"food"})
    for ident in icon_ids:
        add("base-1", f"icon_{ident}.png", 160, 160, lambda s, i=ident: icon(s, i))

    # Activity pages.
    add("activities-0", "strategy.png", 1040, 440, lambda s: hide_panel(s, 6, 6, 1028, 428, mix(STORY_BROWN, SIENNA, 0.3), radius=36))
    add("activities-0", "arrow.png", 130, 170, lambda s: arrow_shape(s, 70, 85, 80))
    add("activities-0", "message.png", 700, 300, lambda s: hide_panel(s, 6, 6, 688, 288))
    add("activities-0", "emergency_butcher.png", 260, 200, emergency_butcher)
    for k in range(1, 4):
        add("activities-0", f"huntCloud{k}.png", 240, 200,
            lambda s, k=k: dust(s, 120, 100, 60 + k * 14, seeded(f"hunt{k}")), grain=0.1)
    for animal in sorted(content.animals):
        add("activities-0", f"hunt_{animal}.png", 260, 190, lambda s, a=animal: fitted_animal(s, a, 8, 8, 244, 174))
        add("activities-0", f"killed_{animal}.png", 260, 190, lambda s, a=animal: killed(s, a))
    for sp in SPECIES:
        for k, pose in ((1, "stand"), (2, "hunt"), (3, "spring")):
            add("activities-0", f"hunter{k}_{sp}.png", 170, 250,
                lambda s, sp=sp, pose=pose: fit_person(s, sp, pose))
    option_pictures = [(a, "area") for a in sorted(content.areas)] + \
        [(t, "tool") for t in sorted(content.tool_pictures)] + \
        [(f"innovation_{b}", "branch") for b in sorted(content.branches)]
    option_pages = ["activities-0", "activities-1", "camps-2", "camps-0", "camps-1", "base-1"]
    for name, kind in option_pictures:
        cat.add_floating(option_pages, f"{name}.png", 600, 400,
                         lambda s, n=name, kd=kind: option_picture(s, n, kd, content.species_of.get(
                             n, content.species_of.get(n[len("innovation_"):], "antecessor"))))

    # Move map.
    for sp in SPECIES:
        add("activities-1", f"map_{sp}.png", 1000, 1150, lambda s, sp=sp: scenes.world_map(s, sp, seeded("map" + sp)))
    add("activities-1", "camp.png", 130, 130, camp_marker, outlined=True)
    add("activities-1", "block.png", 110, 110, block_marker)
    add("activities-1", "blockPanel.png", 900, 520, lambda s: hide_panel(s, 6, 6, 888, 508, mix(CREAM, LOSS, 0.12)))
    add("activities-1", "mapDescription.png", 1080, 400, lambda s: hide_panel(s, 6, 6, 1068, 388))
    for n in range(1, 10):
        add("activities-1", f"mapCloud{n}.png", 220 + (n * 41) % 200, 110 + (n * 17) % 60,
            lambda s, n=n: scenes.fitted_cloud(s, seeded(f"mapCloud{n}"), mix(SNOW, SKY, 0.15)),
            grain=0.08)

    # Camp spots (also the activity scenes' characters), their shadows, close-ups, portraits.
    for sp, page in (("antecessor", "camps-0"), ("neanderthal", "camps-1")):
        for act in sorted(content.activities):
            add(page, f"{act}_{sp}.png", *SPOT_SIZE, lambda s, a=act, sp=sp: activity_figure(s, a, sp),
                outlined=True)
            # The camp places the shadow where it places the spot, at the same scale: same canvas,
            # the ellipse under the figure's feet.
            room = Catalogue.OUTLINE_ROOM
            add(page, f"{act}_{sp}_shadow.png", SPOT_SIZE[0] + 2 * room, SPOT_SIZE[1] + 2 * room,
                lambda s, a=act, sp=sp: spot_shadow(s, a, sp, room), grain=0, footprint=(300, 90))
    for sp in SPECIES:
        for zoom in ZOOMS[sp]:
            add("camps-2", f"{zoom}_{sp}.png", 420, 560, lambda s, z=zoom, sp=sp: close_up(s, z, sp))
    for portrait, sp in sorted(content.portraits.items()):
        woman = content.is_woman(portrait)
        cat.add_floating(["camps-2", "camps-0", "camps-1", "base-1"], f"{portrait}.png", 300, 420,
                         lambda s, p=portrait, sp=sp, w=woman: portrait_bust(s, p, sp, w))

    # Loose pictures.
    backgrounds = set()
    for bg in content.backgrounds:
        for sp in SPECIES:
            if bg != "whitePlains" or sp == "neanderthal":
                backgrounds.add(f"{bg}_{sp}")
    backgrounds.add("whitePlains_neanderthal")
    for name in sorted(backgrounds):
        kind, sp = species_of_background(name)
        add("sprites", f"{name}.png", 1080, 1920,
            lambda s, k=kind, sp=sp, n=name: scenes.landscape(
                s, k, sp, seeded(n), spot_boxes(content.spots.get(n, []), sp),
                lambda y, sp=sp: spot_scale(1 - y / s.height, sp)), grain=0.12)
    for sp in SPECIES:
        add("sprites", f"huntingBackground_{sp}.jpg", 1080, 2340,
            lambda s, sp=sp: scenes.hunting_ground(s, sp, seeded("ground" + sp)), grain=0.12)
    for story, sp in sorted(content.stories.items()):
        add("sprites", f"ending_{story}.jpg", 1080, 2340,
            lambda s, st=story, sp=sp: scenes.ending(s, st, sp, seeded(st)), grain=0.12)
    for block in FIXED_BLOCKS:
        add("sprites", f"block_{block}.png", 900, 800, lambda s, b=block: obstacle(s, b))
    for animal in sorted(content.animals):
        add("sprites", f"{animal}.png", 900, 560, lambda s, a=animal: fitted_animal(s, a, 30, 20, 840, 520))
    add("sprites", "star.png", 64, 64, lambda s: soft_dot(s, "#ffffff"), grain=0)
    add("sprites", "snow.png", 32, 32, lambda s: soft_dot(s, "#ffffff"), grain=0)
    add("sprites", "run.png", 300, 300, run_ring, grain=0)
    add("sprites", "rain.png", 32, 32, rain_streak, grain=0)
    cat.place_floating()
    return cat


# --- Drawings used above ---------------------------------------------------------------------

def menu_fire(s, phase):
    rng = seeded("menuFire")
    w, h = s.width, s.height
    s.path(f"M0,{h * 0.55:.0f} Q{w * 0.3:.0f},{h * 0.42:.0f} {w * 0.55:.0f},{h * 0.5:.0f} "
           f"T{w},{h * 0.45:.0f} L{w},{h} L0,{h} Z", mix(NIGHT, "#000000", 0.35), OUTLINE, 6)
    glow = [0.16, 0.2, 0.18][phase]
    s.ellipse(w * 0.55, h * 0.8, 380, 150, FLAME, None, extra=f'fill-opacity="{glow}"')
    for k in range(5):
        scenes.rock(s, w * 0.55 - 190 + k * 95, h * 0.86, 48, 26, rng, DARK_STONE)
    fire(s, w * 0.55, h * 0.84, 130, phase * 2.1)
    for k, sp in enumerate(["antecessor", "antecessor", "neanderthal"]):
        x = [w * 0.3, w * 0.78, w * 0.9][k]
        person(s, sp, "make", x, h * 0.93, 2.6, flip=k > 0, variant=k)
    # Sparks.
    for k in range(6):
        x = w * 0.55 + ((k * 37 + phase * 23) % 160) - 80
        y = h * 0.3 - ((k * 29 + phase * 41) % 120)
        s.circle(x, y, 5, FLAME, None)


def title(s):
    s.text(700, 330, 300, "VEYRUN", CREAM, OUTLINE, 24)
    s.line([(260, 400), (1140, 400)], OCHRE, 14)
    for k in range(9):
        x = 300 + k * 100
        s.line([(x, 420), (x + 30, 470)], OCHRE, 8)


def logo(s):
    s.circle(450, 300, 260, mix(STORY_BROWN, SIENNA, 0.4), OUTLINE, 10)
    fossil(s, "handprint", 450, 300, 190, seeded("logo"))
    s.circle(450, 300, 230, "none", mix(SAND, OCHRE, 0.4), 6)


def loading(s):
    s.circle(80, 80, 70, mix(STORY_BROWN, SIENNA, 0.5), OUTLINE, 6)
    draw_thing(s, "handaxe", 80, 84, 50, seeded("loading"))


def emblem(s, motif):
    s.circle(130, 130, 120, CREAM, OUTLINE, 8)
    rng = seeded("emblem" + motif)
    if motif == "handprint":
        fossil(s, "handprint", 130, 130, 80, rng)
    elif motif == "spiral":
        fossil(s, "ammonite", 130, 130, 80, rng)
    else:
        scenes.tree(s, 130, 210, 150, scenes.climate("antecessor"), rng)


def foodbar_background(s):
    hide_panel(s, 6, 6, 988, 138, mix(STORY_BROWN, SIENNA, 0.25), radius=50, stitches=False)
    s.circle(110, 75, 60, CREAM, OUTLINE, 6)
    meat(s, 112, 78, 40)


def foodbar_slot(s, colour, full=False, glow=False):
    s.rect(4, 4, 28, 88, colour, 10, OUTLINE, 4)
    if full:
        s.rect(10, 12, 8, 60, mix(colour, "#ffffff", 0.35), 4, None)
    if glow:
        s.rect(4, 4, 28, 88, "none", 10, CREAM, 3)


def inventory_strip(s):
    hide_panel(s, 6, 6, 228, 1288, mix(STORY_BROWN, SIENNA, 0.2), radius=40)


def main_menu_button(s):
    round_button(s, 85, 80, 72, OCHRE)
    fire(s, 85, 115, 44, 0.5)


def encyclopedia_button(s):
    round_button(s, 85, 80, 72, mix(GAIN, SAND, 0.3))
    s.rect(45, 45, 80, 70, CREAM, 8, OUTLINE, 5)
    fossil(s, "handprint", 85, 80, 28, seeded("pedia"))


def back_button(s):
    round_button(s, 85, 80, 72, LOSS)
    arrow_shape(s, 80, 80, 42, CREAM)


def run_border(s):
    s.circle(150, 150, 138, "none", OUTLINE, 10)
    s.circle(150, 150, 128, "none", SAND, 6, extra='stroke-dasharray="22 14"')


def run_ring(s):
    s.circle(150, 150, 122, "none", None)
    s.add('<circle cx="150" cy="150" r="126" fill="none" stroke="#c8872e" stroke-width="24"/>')


def skull_background(s):
    s.path("M400,20 L120,20 Q10,170 120,320 L400,320 Z", mix(STORY_BROWN, "#000000", 0.15), OUTLINE, 8)


def migration_sky(s):
    w, h = s.width, s.height
    for k in range(6):
        s.rect(0, h * (0.5 + k * 0.08), w, h * 0.08 + 2, mix(NIGHT, "#7a5a7a", k / 5), None,
               extra=f'fill-opacity="{0.15 + k * 0.15:.2f}"')
    s.circle(w * 0.78, h * 0.3, 60, CREAM, OUTLINE, 5)
    s.circle(w * 0.75, h * 0.27, 12, mix(CREAM, STONE, 0.3), None)


def migration_clouds(s):
    rng = seeded("migrationClouds")
    # Four clouds in a row, the outer ones whole inside the picture.
    w, h, margin = 260, 110, 6
    first = margin + scenes.cloud_reach(w, h)
    step = (s.width - 2 * first) / 3
    for k in range(4):
        cloud(s, first + k * step, margin + h * 0.75 + 20, w, h, rng, mix(NIGHT, CREAM, 0.35))


def migration_group(s):
    def walkers(t):
        for k in range(6):
            person(t, ["antecessor", "neanderthal"][k % 2], "move", 60 + k * 80, 250 - (k % 2) * 8,
                   2.3, variant=k)
    fit(s, walkers, FIGURE_MARGIN, FIGURE_MARGIN, s.width - 2 * FIGURE_MARGIN,
        s.height - 2 * FIGURE_MARGIN)


def migration_land(s):
    rng = seeded("migrationLand")
    w, h = s.width, s.height
    scenes.hills(s, w, h * 0.35, 80, mix(STORY_BROWN, NIGHT, 0.5), rng, 6, bottom=h + 10)
    scenes.hills(s, w, h * 0.7, 50, mix(STORY_BROWN, NIGHT, 0.75), rng, 4, bottom=h + 10)


def bird(s):
    w, h = s.width, s.height
    s.path(f"M4,{h * 0.5:.0f} Q{w * 0.25:.0f},{h * 0.05:.0f} {w * 0.5:.0f},{h * 0.55:.0f} "
           f"Q{w * 0.75:.0f},{h * 0.05:.0f} {w - 4},{h * 0.5:.0f} Q{w * 0.75:.0f},{h * 0.3:.0f} "
           f"{w * 0.5:.0f},{h * 0.85:.0f} Q{w * 0.25:.0f},{h * 0.3:.0f} 4,{h * 0.5:.0f} Z",
           NIGHT, OUTLINE, 3)


def grade_stone(s, grade, colour):
    s.blob(100, 100, 88, 84, colour, seeded("grade" + grade), bumps=9, jitter=0.06, width=7)
    s.text(100, 148, 140, grade, CREAM, OUTLINE, 10)


def vein(s, n):
    colours = [mix(OCHRE, STONE, 0.4), mix(SIENNA, STONE, 0.5), mix(SAND, STONE, 0.3)]
    rng = seeded(f"vein{n}")
    strata_band(s, rng, colours[n], s.height, n * 1.3)
    for _ in range(14):
        s.ellipse(rng.uniform(0, s.width), rng.uniform(30, 90), rng.uniform(6, 14), rng.uniform(4, 8),
                  mix(colours[n], "#ffffff", 0.25), None)


def separator(s, n):
    rng = seeded(f"separator{n}")
    w, h = s.width, s.height
    pts = [(x, h * 0.5 + rng.uniform(-h * 0.3, h * 0.3)) for x in range(-10, w + 31, 40)]
    s.line(pts, mix(DARK_STONE, "#000000", 0.2), 10 + n * 2)
    s.line(pts, mix(STONE, SAND, 0.25 * n), 4)


def roots(s, n):
    rng = seeded(f"roots{n}")
    for k in range(3 + n):
        x = 80 + rng.uniform(-30, 30)
        pts = [(80, 0)]
        y = 0
        while y < 220:
            y += rng.uniform(30, 60)
            x += rng.uniform(-25, 25)
            pts.append((x, min(y, 230)))
        s.line(pts, OUTLINE, 10 - k)
        s.line(pts, mix(WOOD_LIGHT, SAND, 0.3), 5 - k * 0.7)


WOOD_LIGHT = "#9a6a3a"


def surface_edge(s):
    w = s.width
    rng = seeded("surface")
    s.rect(-10, 20, w + 20, 60, mix("#6f7f3a", "#000000", 0.1), 0, OUTLINE, 6)
    scenes.tufts(s, w, 28, 40, "#4b5a2a", rng, 70)


def small_fossil(s, kind):
    if kind == "shell":
        draw_motif(s, "shell", 45, 48, 36, seeded("sf"))
    elif kind == "tooth":
        fossil(s, "dino_tooth", 45, 45, 34, seeded("st"))
    else:
        fossil(s, "longbone", 45, 45, 30, seeded("sb"))


def icon(s, ident):
    s.circle(80, 80, 74, mix(CREAM, SAND, 0.35), OUTLINE, 6)
    draw_thing(s, thing_motif(ident), 80, 82, 50, seeded("icon" + ident), ident)


def emergency_butcher(s):
    s.circle(100, 100, 90, LOSS, OUTLINE, 6)
    draw_thing(s, "chopper", 100, 108, 60, seeded("emergency"))
    s.line([(200, 40), (250, 40)], OUTLINE, 12)


def killed(s, animal):
    s.open("translate(0,190) scale(1,-1)")
    fitted_animal(s, animal, 8, 8, 244, 174)
    s.close()


def option_picture(s, name, kind, species="antecessor"):
    rng = seeded("option" + name)
    w, h = s.width, s.height
    if kind == "area":
        s.open()
        landscape_card(s, name, rng, species)
        s.close()
    elif kind == "tool":
        s.ellipse(w / 2, h * 0.56, w * 0.42, h * 0.38, mix(CREAM, SAND, 0.3), OUTLINE, 8)
        draw_thing(s, thing_motif(name), w / 2, h * 0.56, 170, rng, name)
    else:
        scenes.branch_picture(s, name[len("innovation_"):], species, rng)


# Every gathering area the stories name, by its exact id: the place its card shows and the
# thing found there shown in the corner badge. The generator stops on an area missing here.
AREA_CARDS = {
    "beechWood": ("wood", "wood"),
    "oakWood": ("wood", "nuts"),
    "pineWood": ("pines", "wood"),
    "fruitGrove": ("grove", "berries"),
    "berryHollow": ("berries", "berries"),
    "berryScrub": ("berries", "berries"),
    "caveSlope": ("caveSlope", "stone"),
    "screeSlope": ("scree", "stone"),
    "hillside": ("hill", "stone"),
    "flintSeam": ("flint", "flint"),
    "riverbank": ("riverbank", "stone"),
    "fordShallows": ("ford", "fish"),
    "riverFlats": ("flats", "flint"),
    "iceFlats": ("ice", "flint"),
    "steppeGrass": ("steppe", "bone"),
}


def landscape_card(s, name, rng, species="antecessor"):
    """A gathering area: a vignette of the place inside a rounded card, nothing outside it."""
    if name not in AREA_CARDS:
        raise SystemExit(f"area {name} has no card: add it to AREA_CARDS in art/generate.py")
    kind, badge = AREA_CARDS[name]
    w, h = s.width, s.height
    cold = species == "neanderthal" or kind == "ice"
    c = scenes.climate("neanderthal" if cold else "antecessor")
    s.rect(10, 10, w - 20, h - 20, SKY, 40, OUTLINE, 8)
    s.add(f'<clipPath id="card"><rect x="14" y="14" width="{w - 28}" height="{h - 28}" '
          f'rx="36"/></clipPath>')
    s.open(extra='clip-path="url(#card)"')
    scenes.area_view(s, kind, c, cold, rng)
    s.close()
    s.circle(w - 110, 110, 80, CREAM, OUTLINE, 6)
    draw_motif(s, badge, w - 110, 112, 55, rng, badge)
    s.rect(10, 10, w - 20, h - 20, "none", 40, OUTLINE, 8)


def camp_marker(s):
    s.poly([(20, 115), (65, 20), (110, 115)], FUR, OUTLINE, 6)
    s.poly([(52, 115), (65, 70), (78, 115)], OUTLINE, None)
    s.line([(55, 30), (45, 8)], WOOD_LIGHT, 6)
    s.line([(75, 30), (85, 8)], WOOD_LIGHT, 6)


def block_marker(s):
    s.circle(55, 55, 48, LOSS, OUTLINE, 6)
    s.line([(32, 32), (78, 78)], CREAM, 12)
    s.line([(78, 32), (32, 78)], CREAM, 12)


# Pixels left empty inside a figure's picture, so no limb or tool meets its edge.
FIGURE_MARGIN = 3


def fit_person(s, species, pose, variant=0):
    """A person in the pose with the pose's tool, as large as the picture allows, whole, feet on
    its bottom edge."""
    m = FIGURE_MARGIN
    return fit(s, lambda t: person(t, species, pose, 0, 0, 1, variant=variant), m, m, s.width - 2 * m,
        s.height - 2 * m)


def activity_pose(activity):
    return (activity if activity in POSES else "talk",
            ACTIVITIES.index(activity) if activity in ACTIVITIES else 0)


# An activity spot's drawing (without its outline room); the lowest pixel of its figure is
# SPOT_FEET above the bottom edge (fit_person's margin). The camp scene centres the sprite at
# (x, y) of the 1080 x 1920 landscape (y from the bottom) and scales it as spot_scale says.
SPOT_SIZE = (300, 460)
SPOT_FEET = FIGURE_MARGIN


def spot_scale(y, species, scale=0.0):
    """The scale the camp scene gives a spot at height y (a fraction, from the bottom)."""
    if scale:
        return scale
    least, slope = (0.1, -0.3) if species == "antecessor" else (0.05, -0.6)
    return max(least, 1 + y * slope)


def spot_boxes(spots, species, width=1080, height=1920):
    """Where the spots' figures stand in a landscape, as boxes (x0, y0, x1, y1) with y down."""
    boxes = []
    for x, y, scale in sorted(set(spots)):
        k = spot_scale(y, species, scale)
        cx, cy = width * x, height * (1 - y)
        half_w, half_h = SPOT_SIZE[0] / 2 * k, SPOT_SIZE[1] / 2 * k
        boxes.append((cx - half_w, cy - half_h, cx + half_w, cy + half_h - SPOT_FEET * k + 4))
    return boxes


def activity_figure(s, activity, species):
    pose, variant = activity_pose(activity)
    fit_person(s, species, pose, variant)


def spot_shadow(s, activity, species, room):
    """The shadow of a camp spot's figure on a canvas the size of the spot's (drawing plus room):
    an ellipse on the ground under the figure, as wide as what it stands or sits on."""
    pose, variant = activity_pose(activity)
    m = FIGURE_MARGIN

    def figure(t):
        person(t, species, pose, 0, 0, 1, variant=variant)
    w, h = SPOT_SIZE
    scale, dx, dy = placement(figure, m, m, w - 2 * m, h - 2 * m)
    # What touches the ground: the part of the figure within a few units of its feet.
    left, _, right, _ = measure(figure)
    low_left, _, low_right, _ = measure(figure, above=-14)
    cx = room + dx + (low_left + low_right) / 2 * scale
    rx = max((low_right - low_left) / 2 * scale + 6 * scale, (right - left) * scale * 0.22)
    ry = min(7 * scale, h - dy - 2)
    s.ellipse(cx, room + dy, rx, ry, "#2f1907", None, extra='fill-opacity="0.35"')


def close_up(s, zoom, species):
    """The activity's figure seen close, for the activity scene's corner: it shows the picture
    at twice its size, centred on the screen's bottom edge and partly off its left side, so the
    head, the hands and the tool sit whole in the upper half and to the right; the legs run off
    the bottom edge."""
    pose = zoom.replace("_zoom", "")
    m = FIGURE_MARGIN
    hidden = s.width * 0.26  # the part left of the screen's edge
    # What must show, in figure units from the top down (the chest under a raised torch, the
    # stones in the knapper's hands, the butcher's meat), and how much of the picture's height
    # is above the screen's bottom edge where each scene puts it.
    cut, shown = {"innovate": (-56, 0.5), "make": (-22, 0.67), "butcher": (-4, 0.58)}.get(pose, (-44, 0.5))
    fit(s, lambda t: person(t, species, pose, 0, 0, 1, variant=1), hidden, m,
        s.width - hidden - m, s.height * shown - m, below=cut, most=7.0)


def portrait_bust(s, portrait, species, woman):
    """Head and shoulders of a named character, a face of their own; the chest runs off the
    bottom edge."""
    figures.portrait(s, figures.portrait_look(portrait, species, woman))


def obstacle(s, block):
    rng = seeded("block" + block)
    w, h = s.width, s.height
    if block == "rockfall":
        for k in range(9):
            rx, ry = rng.uniform(70, 150), rng.uniform(50, 100)
            scenes.rock(s, rng.uniform(180, 720), h - 30 - ry * 1.2 - rng.uniform(0, 300), rx, ry,
                        rng)
    elif block == "snowAvalanche":
        s.path(f"M40,{h - 10} Q100,{h * 0.3:.0f} 450,{h * 0.15:.0f} Q800,{h * 0.3:.0f} 860,{h - 10} Z",
               SNOW, OUTLINE, 8)
        for k in range(8):
            s.blob(rng.uniform(150, 750), rng.uniform(h * 0.35, h - 100), rng.uniform(50, 110), 40,
                   mix(SNOW, scenes.ICE, 0.6), rng, width=5)
    elif block in ("bear", "sabertooth"):
        fitted_animal(s, block, 40, 80, 820, 700)
    elif block == "wolfpack":
        fitted_animal(s, "wolf", 300, 80, 560, 420)
        fitted_animal(s, "wolf", 20, 300, 520, 380, flip=True)
        fitted_animal(s, "wolf", 380, 420, 500, 370)
    else:
        for k in range(3):
            fit(s, lambda t, k=k: person(t, "neanderthal" if k % 2 else "antecessor", "hunt", 0, 0, 1,
                                         flip=True, variant=k),
                20 + k * 280, 40 + k * 10, 300, h - 60 - k * 20)


def rain_streak(s):
    # The rain particles are square and never turned: the streak leans the way they fall
    # (a little left of straight down) and is brightest at its leading end.
    s.add('<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="21" y1="2" x2="12" y2="30">'
          '<stop offset="0" stop-color="#ffffff" stop-opacity="0"/>'
          '<stop offset="0.7" stop-color="#ffffff" stop-opacity="0.75"/>'
          '<stop offset="1" stop-color="#ffffff" stop-opacity="1"/></linearGradient></defs>')
    s.add('<polyline points="21,2 12,30" fill="none" stroke="url(#g)" stroke-width="3" '
          'stroke-linecap="round"/>')


def soft_dot(s, colour):
    r = s.width / 2
    s.add(f'<defs><radialGradient id="g"><stop offset="0" stop-color="{colour}" stop-opacity="1"/>'
          f'<stop offset="0.45" stop-color="{colour}" stop-opacity="0.6"/>'
          f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient></defs>')
    s.add(f'<circle cx="{r}" cy="{r}" r="{r}" fill="url(#g)"/>')


# --- Writing ---------------------------------------------------------------------------------

def main(arguments):
    """Writes art/svg and art/inventory.txt, or, with --out DIR, DIR/svg and DIR/inventory.txt."""
    base = ART
    if len(arguments) == 2 and arguments[0] == "--out":
        base = arguments[1]
    elif arguments:
        raise SystemExit("usage: generate.py [--out DIR]")
    content = Content()
    content.scan()
    cat = build(content)
    out = os.path.join(base, "svg")
    if os.path.isdir(out):
        shutil.rmtree(out)
    lines = ["# Every picture and file the game names, one per line: TARGET FILE [outlined].",
             "# TARGET is an atlas page (gui/TARGET.plist + gui/TARGET.png), \"sprites\" (gui/sprites/)",
             "# \"fonts\", or \"anims/NAME\" (a skeleton: gui/anims/NAME.json + .atlas + .png, FILE being",
             "# a region of its atlas). \"outlined\": an atlas frame the game draws with the outline",
             "# effect; the packer keeps transparent room around it. Written by art/generate.py; the",
             "# build and the art tests read it.",
             ""]
    seen = set()
    for target, name, width, height, draw, grain, outlined in cat.entries:
        if name in seen:
            raise SystemExit(f"picture named twice: {name}")
        seen.add(name)
        s = Svg(width, height, grain, Catalogue.OUTLINE_ROOM if outlined else 0)
        draw(s)
        text = s.svg()
        ElementTree.fromstring(text)  # a drawing mistake fails here, not in the build
        folder = os.path.join(out, target)
        os.makedirs(folder, exist_ok=True)
        stem = os.path.splitext(name)[0]
        with open(os.path.join(folder, stem + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)
        lines.append(f"{target} {name} outlined" if outlined else f"{target} {name}")
    anims = os.path.join(out, "anims")
    for rig in skeletons.all_rigs():
        folder = os.path.join(anims, rig.name)
        os.makedirs(folder, exist_ok=True)
        for part, text in rig.part_svgs():
            ElementTree.fromstring(text)
            with open(os.path.join(folder, part + ".svg"), "w", encoding="utf-8") as f:
                f.write(text)
            lines.append(f"anims/{rig.name} {part}")
        with open(os.path.join(anims, rig.name + ".json"), "w", encoding="utf-8") as f:
            f.write(rig.json_text())
    lines.append("fonts antecessor.ttf")
    lines.append("fonts antecessor-text.ttf")
    with open(os.path.join(base, "inventory.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print(f"{len(cat.entries)} pictures, {len(content.stories)} stories scanned")


if __name__ == "__main__":
    main(sys.argv[1:])

"""Checks of the picture generator (art/generate.py) that the built pictures cannot show: run by
ctest as ArtGenerator (python3 -m unittest)."""

import filecmp
import os
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "art"))

import generate  # noqa: E402
import scenes  # noqa: E402
from svgkit import Svg, seeded  # noqa: E402


def stories():
    content = generate.Content()
    content.scan()
    return content


class AreaCards(unittest.TestCase):
    def test_every_area_the_stories_name_has_a_card_of_a_place_that_is_drawn(self):
        content = stories()
        self.assertTrue(content.areas)
        for area in sorted(content.areas):
            with self.subTest(area=area):
                self.assertIn(area, generate.AREA_CARDS)
                kind, _ = generate.AREA_CARDS[area]
                self.assertIn(kind, scenes.AREA_KINDS)

    def test_an_area_missing_from_the_table_stops_the_generator(self):
        with self.assertRaises(SystemExit):
            generate.landscape_card(Svg(600, 400), "saltMarsh", seeded("x"))


class CampDressing(unittest.TestCase):
    def test_spots_are_scaled_as_the_camp_scene_scales_them(self):
        # (y, species, scale in the story) -> the spot's scale in the camp scene
        for y, species, given, expected in ((0.5, "antecessor", 0, 0.85), (4, "antecessor", 0, 0.1),
                                            (0.5, "neanderthal", 0, 0.7),
                                            (4, "neanderthal", 0, 0.05),
                                            (0.3, "antecessor", 1.4, 1.4)):
            with self.subTest(y=y, species=species, scale=given):
                self.assertAlmostEqual(generate.spot_scale(y, species, given), expected)

    def test_the_camp_things_stand_clear_of_every_spot_of_every_camp(self):
        content = stories()
        blocked, checked = [], 0
        for name, spots in sorted(content.spots.items()):
            kind, species = generate.species_of_background(name)
            boxes = generate.spot_boxes(spots, species)
            ground = scenes.landscape(Svg(1080, 1920), kind, species, seeded(name), boxes)
            self.assertGreaterEqual(len(ground.placed), 3, name)  # a hearth and more
            blocked += [(name, [round(v) for v in thing]) for thing in ground.placed
                        if scenes.overlap(thing, boxes)]
            checked += 1
        self.assertGreaterEqual(checked, 9)  # the nine camp backgrounds
        self.assertEqual(blocked, [], "things drawn where a spot stands")


class CommittedPictures(unittest.TestCase):
    def test_are_what_the_generator_writes(self):
        # The build rasterises the committed sources only: a generator change committed
        # without its output (or an output edited by hand) would ship unnoticed.
        with tempfile.TemporaryDirectory() as out:
            generate.main(["--out", out])
            with open(os.path.join(out, "inventory.txt"), encoding="utf-8") as f:
                written = f.read()
            with open(os.path.join(ROOT, "art", "inventory.txt"), encoding="utf-8") as f:
                self.assertEqual(f.read(), written, "art/inventory.txt: run art/generate.py")
            differ = []
            for folder, _, files in os.walk(os.path.join(out, "svg")):
                relative = os.path.relpath(folder, out)
                for name in files:
                    committed = os.path.join(ROOT, "art", relative, name)
                    if not os.path.exists(committed) or \
                            not filecmp.cmp(committed, os.path.join(folder, name), shallow=False):
                        differ.append(os.path.join(relative, name))
            for folder, _, files in os.walk(os.path.join(ROOT, "art", "svg")):
                relative = os.path.relpath(folder, os.path.join(ROOT, "art"))
                differ += [os.path.join(relative, name) for name in files
                           if not os.path.exists(os.path.join(out, relative, name))]
            self.assertEqual(differ, [], "stale or edited pictures: run art/generate.py")


if __name__ == "__main__":
    unittest.main()

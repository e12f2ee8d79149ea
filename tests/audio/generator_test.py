"""Checks of the sound generator (art/audio) that the built files cannot show: run by ctest as
AudioGenerator (python3 -m unittest)."""

import os
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "art", "audio"))

from audiolib import catalogue, voices  # noqa: E402
from audiolib.dice import Dice  # noqa: E402


def scan_of(*stories):
    """A StoryScan of story files written from the given texts."""
    with tempfile.TemporaryDirectory() as folder:
        for index, text in enumerate(stories):
            with open(os.path.join(folder, "s%d.xml" % index), "w", encoding="utf-8") as out:
                out.write(text)
        return catalogue.StoryScan.of_folder(folder)


def story(species, characters, spots):
    people = "".join('<character activity="%s" voice="%s" register="%s"/>' % c for c in characters)
    camp = "".join('<activity name="%s"/>' % s for s in spots)
    return ('<story species="%s"><characters>%s</characters><camps><camp background="cave">'
            "<activities>%s</activities></camp></camps></story>" % (species, people, camp))


class DeniedWords(unittest.TestCase):
    def test_a_curse_is_caught_however_it_is_spelled_or_split(self):
        cases = [
            ("puta", False), ("Putan", False), ("pu ta", False), ("cabrón", False),
            ("kabron", False), ("coño", False), ("verga", False), ("joder", False),
            ("kok", False), ("kum, gek", False), ("jor rongror", False),
            # Ordinary lines of the invented language pass, and an English word as a prefix
            # does not stop a longer word.
            ("tesna kolvi", True), ("mata la", True), ("titsalu", True), ("brudre drum", True),
        ]
        for text, clean in cases:
            with self.subTest(text=text):
                self.assertEqual(voices.is_clean(text), clean)

    def test_no_sentence_a_shipped_voice_draws_holds_a_denied_word(self):
        scan = catalogue.StoryScan.of_folder(os.path.join(ROOT, "assets", "stories"))
        for voice, species in catalogue.spoken_voices(scan):
            speaker = voices.Speaker(voice, species, scan.registers.get(voice, ""))
            for long in (False, True):
                for n in range(1, catalogue.LINES + 1):
                    dice = Dice("line", voice, species, "long" if long else "short", n)
                    for _ in range(6):  # every draw line() may take
                        sentence = speaker.sentence(dice, long)
                        self.assertTrue(voices.is_clean(sentence), (voice, species, n, sentence))


class Registers(unittest.TestCase):
    def test_the_register_picks_the_variant(self):
        for register, prefix in (("high", "f"), ("low", "m")):
            for voice in ("tesna", "kolvi", "mura", "oruk"):
                with self.subTest(register=register, voice=voice):
                    self.assertTrue(voices.Speaker(voice, "neanderthal", register).variant.startswith(prefix))

    def test_characters_sharing_a_voice_must_share_its_register(self):
        with self.assertRaises(ValueError):
            scan_of(story("antecessor", [("gather", "mura", "high"), ("make", "mura", "low")], []))


class Reachability(unittest.TestCase):
    def test_a_story_speaks_its_spots_and_mentor_and_borrows_what_it_lacks(self):
        scan = scan_of(
            story("antecessor", [("mentor", "ama", "high"), ("gather", "nuri", "high"),
                                 ("innovate", "ilo", "low")], ["gather", "hunt"]),
            story("neanderthal", [("mentor", "hae", "high"), ("hunt", "bran", "low"),
                                  ("innovate", "ilka", "high")], ["hunt", "innovate"]))
        pairs = set(catalogue.spoken_voices(scan))
        # Own characters of spoken activities, the prologue's two voices, and the hunter of
        # the other story for the antecessor's hunt, which has no hunter of its own.
        expected = {("ama", "antecessor"), ("nuri", "antecessor"), ("bran", "antecessor"),
                    ("hae", "neanderthal"), ("bran", "neanderthal"),
                    ("ilka", "neanderthal")} | set(catalogue.PROLOGUE_VOICES)
        # Not there: the antecessor's inventor, whose activity no camp of that story has, and
        # who is not borrowed where a story has an inventor of its own.
        self.assertEqual(pairs, expected)


if __name__ == "__main__":
    unittest.main()

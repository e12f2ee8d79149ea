"""Every sound file the game names, and what builds each one.

The fixed names come from the sound catalogue and the scenes; the voices, species and camp
backgrounds are read from the story files, so a new character gets its voice lines with
the next build.
"""

import os
import re
import sys
import xml.etree.ElementTree as ElementTree
from collections import namedtuple

# One file: its path under audio/, the builder's name and the builder's arguments.
Entry = namedtuple("Entry", "path builder args")

SPECIES = ("antecessor", "neanderthal")
BACKGROUNDS = ("cave", "shelter", "mountain", "river", "whitePlains", "plain")
# Every activity may make its acting sound; the scenes name gather, make, butcher and move.
ACTIVITIES = ("gather", "make", "hunt", "butcher", "innovate", "move")
ANIMAL_CALLS = ("llop", "oliba")
MUSIC = ("espiritu", "lacaza")
# The prologue's dialogue names these voices' lines directly.
PROLOGUE_VOICES = ("tesna", "kolvi")
# Used when no story names a voice yet: one per speaking activity and the mentor.
FALLBACK_VOICES = ("tesna", "kolvi", "aruk", "bemi", "dolan", "hesku", "mirta", "suvo")
LINES = 10

# Story data ends up in file names: only plain names are taken, nothing that could leave
# the audio folder or mean something to a shell.
_SAFE_NAME = re.compile(r"^[A-Za-z0-9][A-Za-z0-9_-]*$")


class StoryScan:
    """The voices, species and camp backgrounds named by the story files of one folder."""

    def __init__(self):
        self.voices = set()
        self.species = set()
        self.backgrounds = set()
        self.rejected = []

    @classmethod
    def of_folder(cls, folder):
        scan = cls()
        if folder and os.path.isdir(folder):
            for name in sorted(os.listdir(folder)):
                if name.endswith(".xml"):
                    scan.read(os.path.join(folder, name))
        return scan

    def read(self, path):
        try:
            root = ElementTree.parse(path).getroot()
        except (ElementTree.ParseError, OSError) as error:
            # A story being written may be half done: its voices come with a later build.
            print("audio: skipping %s (%s)" % (path, error), file=sys.stderr)
            return
        if root.tag != "story":
            return
        self._take(self.species, root.get("species", ""), path)
        for character in root.iterfind("characters/character"):
            self._take(self.voices, character.get("voice", ""), path)
        for camp in root.iterfind("camps/camp"):
            self._take(self.backgrounds, camp.get("background", ""), path)

    def _take(self, into, value, path):
        if not value:
            return
        if _SAFE_NAME.match(value):
            into.add(value)
        else:
            self.rejected.append((path, value))
            print("audio: %s names %r, not a plain file name; no sound made for it" % (path, value),
                  file=sys.stderr)


def voice_set(scan):
    voices = set(scan.voices) or set(FALLBACK_VOICES)
    return sorted(voices | set(PROLOGUE_VOICES))


def species_set(scan):
    return sorted(set(SPECIES) | scan.species)


def background_set(scan):
    return sorted(set(BACKGROUNDS) | scan.backgrounds)


def entries(scan):
    """The whole catalogue, in a fixed order."""
    result = [
        Entry("campFire_menu.mp3", "campfire", ()),
        Entry("grillo_real.mp3", "crickets", ()),
        Entry("storyTeller.mp3", "storyteller", ()),
        Entry("activityFinished.mp3", "finished", ()),
    ]
    for animal in ANIMAL_CALLS:
        for n in range(1, 4):
            result.append(Entry("%s_%d.mp3" % (animal, n), animal, (n,)))
    for n in range(1, 6):
        result.append(Entry("tap_%d.mp3" % n, "tap", (n,)))
    for activity in ACTIVITIES:
        for n in range(1, 4):
            result.append(Entry("%s%d.mp3" % (activity, n), "acting", (activity, n)))
    for background in background_set(scan):
        result.append(Entry("background/%s.mp3" % background, "background", (background,)))
    for music in MUSIC:
        result.append(Entry("music/%s.mp3" % music, music, ()))
    # Voices of every species: the voice table outlives a story, so a voice heard in one
    # species' story can be asked for in another's.
    for voice in voice_set(scan):
        for species in species_set(scan):
            for n in range(1, LINES + 1):
                result.append(Entry("voices/%s_%s_%d.mp3" % (voice, species, n), "voice",
                                    (voice, species, False, n)))
                result.append(Entry("voices/%s_%s_long_%d.mp3" % (voice, species, n), "voice",
                                    (voice, species, True, n)))
    return result

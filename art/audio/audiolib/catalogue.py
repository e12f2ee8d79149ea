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
# The prologue's dialogue names lines of these voices directly.
PROLOGUE_VOICES = (("tesna", "antecessor"), ("kolvi", "antecessor"))
# A voice's register: a woman's or a man's voice. Characters that share a voice share it.
REGISTERS = ("high", "low")
# Used when no story names a voice yet: one per speaking activity and the mentor.
FALLBACK_VOICES = ("tesna", "kolvi", "aruk", "bemi", "dolan", "hesku", "mirta", "suvo")
LINES = 10

# Story data ends up in file names: only plain names are taken, nothing that could leave
# the audio folder or mean something to a shell.
_SAFE_NAME = re.compile(r"^[A-Za-z0-9][A-Za-z0-9_-]*$")


class Story:
    """What one story file says about its sounds."""

    def __init__(self, species):
        self.species = species
        self.voices = {}  # activity -> voice, as the loader fills the game's voice table
        self.spoken = {"mentor"}  # activities whose scenes speak: the camp's spots and the mentor


class StoryScan:
    """The voices, species and camp backgrounds named by the story files of one folder."""

    def __init__(self):
        self.voices = set()
        self.species = set()
        self.backgrounds = set()
        self.registers = {}  # voice -> "high" or "low", from the characters that use it
        self.stories = []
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
        species = root.get("species", "")
        self._take(self.species, species, path)
        story = Story(species if _SAFE_NAME.match(species) else "")
        for character in root.iterfind("characters/character"):
            voice = character.get("voice", "")
            if self._take(self.voices, voice, path):
                story.voices[character.get("activity", "")] = voice
                self._register(voice, character.get("register", ""), path)
        for camp in root.iterfind("camps/camp"):
            self._take(self.backgrounds, camp.get("background", ""), path)
            for activity in camp.iterfind("activities/activity"):
                story.spoken.add(activity.get("name", ""))
        self.stories.append(story)

    def _register(self, voice, register, path):
        if register not in REGISTERS:
            if register:
                print("audio: %s gives %s the register %r, not one of %s"
                      % (path, voice, register, ", ".join(REGISTERS)), file=sys.stderr)
            return
        known = self.registers.setdefault(voice, register)
        if known != register:
            # One voice, one set of files: characters sharing it must sound alike.
            raise ValueError("%s: voice %s is %s here and %s elsewhere" % (path, voice, register, known))

    def _take(self, into, value, path):
        if not value:
            return False
        if _SAFE_NAME.match(value):
            into.add(value)
            return True
        self.rejected.append((path, value))
        print("audio: %s names %r, not a plain file name; no sound made for it" % (path, value),
              file=sys.stderr)
        return False


def spoken_voices(scan):
    """The (voice, species) pairs a game can ask a line of.

    The game's voice table maps an activity to a voice; each story loaded sets its own
    characters' entries and keeps the rest, so a story whose camps have an activity with no
    character of its own speaks with the voice of whichever earlier story had one.
    """
    if not scan.stories:
        return sorted((v, s) for v in FALLBACK_VOICES for s in SPECIES)
    pairs = set(PROLOGUE_VOICES)
    for story in scan.stories:
        if not story.species:
            continue
        for activity in story.spoken:
            if activity in story.voices:
                pairs.add((story.voices[activity], story.species))
                continue
            for other in scan.stories:
                if activity in other.voices:
                    pairs.add((other.voices[activity], story.species))
    return sorted(pairs)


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
    # Only the lines a game can reach: a voice speaks the species of the stories it is heard in.
    for voice, species in spoken_voices(scan):
        register = scan.registers.get(voice, "")
        for n in range(1, LINES + 1):
            result.append(Entry("voices/%s_%s_%d.mp3" % (voice, species, n), "voice",
                                (voice, species, register, False, n)))
            result.append(Entry("voices/%s_%s_long_%d.mp3" % (voice, species, n), "voice",
                                (voice, species, register, True, n)))
    return result

"""Voice lines: characters speaking an invented language of the first people.

Each voice name and its register (a woman's or a man's voice, from the story's characters)
fix a speaker (espeak-ng variant, pitch, speed, a shift of timbre) and an accent (the sounds
it prefers); each species has its own sound inventory, softer for the antecessor, darker and
more guttural for the neanderthal. A line is a few generated words read by espeak-ng with
Spanish letter values, which say every syllable as written. The game ships in English and
Spanish, so a word a listener of either would hear as a real one is drawn again.
"""

import os
import re
import subprocess
import tempfile
import unicodedata

from . import pcm
from .dice import Dice

# Sounds of each species' speech, as Spanish spelling reads them ("j" is a rough /x/).
_PHONES = {
    "antecessor": {
        "onsets": ("t", "k", "n", "s", "m", "l", "p", "h", "ts", "w"),
        "vowels": ("a", "e", "i", "o", "u", "a", "i"),
        "codas": ("", "", "", "n", "s", "l"),
    },
    "neanderthal": {
        "onsets": ("g", "d", "r", "b", "m", "n", "k", "j", "gr", "br", "dr"),
        "vowels": ("a", "o", "u", "e", "o", "u"),
        "codas": ("", "", "r", "k", "m", "n"),
    },
}
# espeak-ng's variants by register, and the pitch (0-99) and shift of timbre (cents) that
# keep a woman's voice a woman's after the species' darkening.
_REGISTERS = {
    "high": {"variants": ("f1", "f2", "f3", "f4", "f5"), "pitch": (55, 80), "shift": (-50, 150),
             "warmth": (5000, 7000), "darker": (6, 60)},
    "low": {"variants": ("m1", "m2", "m3", "m4", "m5", "m6", "m7"), "pitch": (20, 45),
            "shift": (-200, 0), "warmth": (3800, 5500), "darker": (12, 100)},
}
# A voice no story gave a register: either, by its name.
_ANY = ("high", "low")

# Words of the two languages a listener must not hear, spelled as the generator spells (the
# Spanish reading of its letters) and compared after folding the spellings that sound alike.
# Spanish curses and slurs match a word or its start ("putan"); English ones, written as these
# letters would sound them, match whole words.
DENIED_SPANISH = frozenset("""
    puta puto kulo kaka kagar kaga kagon kagada joder jode jodido jodida mierda kojon kabron
    konyo poya berga pene pito teta pedo mamon marika chinga pendejo gilipoyas sorra pinche
    kulero mear meon punyeta foyar foya pija pijo nalga mongol negrata nasi idiota imbesil
    tonto
""".split())
DENIED_ENGLISH = frozenset("""
    fak faker fok foker chit kok dik kunt kant pusi bich kum tits niga niger fag slat jor pis
""".split())
_PREFIX_LENGTH = 4

# Line lengths in seconds: short lines answer a tap, long ones carry a dialogue page.
SHORT_RANGE = (1.0, 2.2)
LONG_RANGE = (2.4, 3.7)


def heard_as(text):
    """`text` folded to how it sounds read with Spanish letter values."""
    text = unicodedata.normalize("NFD", text.lower())
    text = "".join(c for c in text if unicodedata.category(c) != "Mn" or c == "\u0303")
    text = text.replace("n\u0303", "ny").replace("\u0303", "")
    text = re.sub(r"[^a-z]", "", text)
    for spelled, sound in (("ch", "C"), ("qu", "k"), ("c(?=[ei])", "s"), ("c", "k"), ("z", "s"),
                           ("v", "b"), ("ll", "y"), ("g(?=[ei])", "j"), ("x", "ks"), ("h", ""),
                           ("rr", "r"), ("w", "u"), ("C", "ch")):
        text = re.sub(spelled, sound, text)
    return text


def _is_denied(word):
    sound = heard_as(word)
    return sound in DENIED_ENGLISH or sound in DENIED_SPANISH or any(
        len(entry) >= _PREFIX_LENGTH and sound.startswith(entry) for entry in DENIED_SPANISH)


def is_clean(sentence):
    """False when a word, or two words run together, sounds like a denied word."""
    words = [w for w in re.split(r"[\W\d_]+", sentence) if w]
    pairs = [a + b for a, b in zip(words, words[1:])]
    return not any(_is_denied(w) for w in words + pairs)


class Speaker:
    """How one voice of one species speaks: fixed by its name and register alone."""

    def __init__(self, voice, species, register=""):
        dice = Dice("speaker", voice)
        kind = _REGISTERS[register if register in _REGISTERS else dice.pick(_ANY)]
        self.variant = dice.pick(kind["variants"])
        self.pitch = dice.integer(*kind["pitch"])
        self.speed = dice.integer(125, 160)
        self.shift_cents = dice.integer(*kind["shift"])
        self.warmth = dice.integer(*kind["warmth"])
        phones = _PHONES.get(species, _PHONES["antecessor"])
        if species == "neanderthal":
            pitch_down, cents_down = kind["darker"]
            self.pitch = max(0, self.pitch - pitch_down)
            self.speed -= 10
            self.shift_cents -= cents_down
            self.warmth -= 800
        # The accent: a voice leans on a subset of its species' sounds.
        self.onsets = tuple(c for c in phones["onsets"] if dice.chance(0.7)) or phones["onsets"]
        self.vowels = phones["vowels"] + (dice.pick(phones["vowels"]),) * 2
        self.codas = phones["codas"]

    def word(self, dice):
        syllables = dice.pick((1, 2, 2, 3, 3))
        text = ""
        for index in range(syllables):
            onset = dice.pick(self.onsets) if index or dice.chance(0.85) else ""
            text += onset + dice.pick(self.vowels)
            if index == syllables - 1 or dice.chance(0.2):
                text += dice.pick(self.codas)
        return text

    def sentence(self, dice, long):
        """A line of words, none of them (alone or run into the next) a denied word."""
        words = dice.integer(5, 8) if long else dice.integer(2, 3)
        parts = []
        for index in range(words):
            word = self.word(dice)
            while not is_clean(" ".join(parts[-1:] + [word])):
                word = self.word(dice)
            parts.append(word)
            if long and index not in (0, words - 1) and dice.chance(0.25):
                parts[-1] += ","
        return " ".join(parts) + dice.pick((".", ".", "!", "?"))

    def say(self, text):
        """The sentence read aloud, as a float signal at our rate."""
        with tempfile.TemporaryDirectory() as folder:
            spoken = os.path.join(folder, "line.wav")
            result = subprocess.run(
                ["espeak-ng", "-v", "es+" + self.variant, "-p", str(self.pitch), "-s",
                 str(self.speed), "-g", "3", "-w", spoken, text],
                stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            )
            if result.returncode != 0:
                raise RuntimeError("espeak-ng failed: " + result.stderr.decode(errors="replace"))
            return pcm.read_wav(spoken, [
                "pitch", str(self.shift_cents),
                "highpass", "90", "lowpass", str(self.warmth),
                # Trims the silence espeak leaves around the words.
                "silence", "1", "0.02", "0.3%", "reverse", "silence", "1", "0.02", "0.3%", "reverse",
                "compand", "0.02,0.2", "-60,-60,-30,-15,-10,-8,0,-6", "0", "-90", "0.05",
            ])


def line(voice, species, register, long, n):
    """Voice line `n` of a voice: a new sentence drawn until its length fits the range."""
    speaker = Speaker(voice, species, register)
    low, high = LONG_RANGE if long else SHORT_RANGE
    dice = Dice("line", voice, species, "long" if long else "short", n)
    spoken = None
    for _ in range(6):
        spoken = speaker.say(speaker.sentence(dice, long))
        if low <= pcm.length_of(spoken) <= high:
            break
    duration = pcm.length_of(spoken)
    if duration > high:
        # Faster speech rather than a cut word.
        spoken = pcm.process(spoken, ["tempo", "-s", pcm.num(duration / high)])
    # A small room and a short breath of silence after the last word.
    wet = pcm.process(spoken, ["pad", "0.05", "0.3", "reverb", "12", "50", "30"])
    wet = pcm.fit(wet, max(pcm.seconds(low), min(len(wet), pcm.seconds(high + 0.15))))
    return pcm.fade(wet, 0.01, 0.15), 64

"""Voice lines: characters speaking an invented language of the first people.

Each voice name fixes a speaker (espeak-ng variant, pitch, speed, a shift of timbre) and an
accent (the sounds it prefers); each species has its own sound inventory, softer for the
antecessor, darker and more guttural for the neanderthal. A line is a few generated words
read by espeak-ng with Spanish letter values, which say every syllable as written.
"""

import os
import subprocess
import tempfile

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
_VARIANTS = ("m1", "m2", "m3", "m4", "m5", "m6", "m7", "f1", "f2", "f3", "f4", "f5",
             "klatt", "klatt2", "klatt3")
# Line lengths in seconds: short lines answer a tap, long ones carry a dialogue page.
SHORT_RANGE = (1.0, 2.2)
LONG_RANGE = (2.4, 3.7)


class Speaker:
    """How one voice of one species speaks: fixed by the names alone."""

    def __init__(self, voice, species):
        dice = Dice("speaker", voice)
        self.variant = dice.pick(_VARIANTS)
        self.pitch = dice.integer(25, 70)
        self.speed = dice.integer(125, 160)
        self.shift_cents = dice.integer(-250, 150)
        self.warmth = dice.integer(3500, 6000)
        phones = _PHONES.get(species, _PHONES["antecessor"])
        if species == "neanderthal":
            self.pitch = max(0, self.pitch - 12)
            self.speed -= 10
            self.shift_cents -= 150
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
        words = dice.integer(5, 8) if long else dice.integer(2, 3)
        parts = []
        for index in range(words):
            parts.append(self.word(dice))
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


def line(voice, species, long, n):
    """Voice line `n` of a voice: a new sentence drawn until its length fits the range."""
    speaker = Speaker(voice, species)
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
    return pcm.fade(wet, 0.01, 0.15), 64, -18.0

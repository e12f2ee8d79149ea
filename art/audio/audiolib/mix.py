"""How loud each kind of sound is when the game plays it, and so how loud its file must be.

The game plays every file at a fixed gain (effects) or music volume (loops on the music
channel), so a file is mastered to the loudness a player should hear minus that gain: the
camp's ambience, played at 0.2, is made 14 dB louder than it should sound. The gains are the
game's own and must move together with it: the loudness test reads them from the game.
"""

import math
from collections import namedtuple

# gain: the game's playback gain; heard: the loudness a player hears, in LUFS.
Kind = namedtuple("Kind", "gain heard")

KINDS = {
    # Speech leads; it is what the player listens for.
    "voice": Kind(1.0, -20.0),
    # Taps answer every touch: present, never louder than speech.
    "tap": Kind(1.0, -26.0),
    "acting": Kind(1.0, -21.0),
    "finished": Kind(1.0, -22.0),
    # The menu's night: a fire and, far under it, crickets and animals.
    "menuFire": Kind(0.4, -30.0),
    "crickets": Kind(0.05, -36.0),
    # Drawn gain in [0.5, 0.8]: measured at the middle.
    "animal": Kind(0.65, -29.0),
    # The beds under everything else.
    "storyteller": Kind(0.2, -30.0),
    "ambience": Kind(0.2, -30.0),
    "music": Kind(0.1, -30.0),
}

# Kinds that loop: their ends meet.
LOOPS = ("menuFire", "crickets", "storyteller", "ambience", "music")

# No decoded sample, between samples included, may pass this.
TRUE_PEAK_CEILING = -1.5


def file_loudness(kind):
    """The loudness the file of `kind` is mastered to."""
    entry = KINDS[kind]
    return entry.heard - 20.0 * math.log10(entry.gain)


def kind_of(path):
    """The kind of a file by its path under audio/."""
    name = path.rsplit("/", 1)[-1]
    if path.startswith("voices/"):
        return "voice"
    if path.startswith("music/"):
        return "music"
    if path.startswith("background/"):
        return "ambience"
    fixed = {"campFire_menu.mp3": "menuFire", "grillo_real.mp3": "crickets",
             "storyTeller.mp3": "storyteller", "activityFinished.mp3": "finished"}
    if name in fixed:
        return fixed[name]
    if name.startswith("tap_"):
        return "tap"
    if name.startswith("llop_") or name.startswith("oliba_"):
        return "animal"
    return "acting"

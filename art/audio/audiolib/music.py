"""The two pieces of music: "espiritu" (menu and narration) and "lacaza" (the hunt).

Both are a drone plus a plucked pentatonic melody written out below, looped. Each melody has
two sets of phrases, the second answering the first, so the loop is long and its turn not
obvious. The drone's tones and its swell complete whole cycles in the loop's length, so it
repeats exactly; the plucks ring on a ring of notes whose echoes fold back onto the start.
"""

import math

from . import ambience, effects, pcm
from .dice import Dice


def _pentatonic(root, steps=(0, 3, 5, 7, 10), octaves=2):
    """Frequencies of a minor pentatonic scale from `root` Hz upwards, with the top octave."""
    notes = [root * 2.0 ** ((12 * octave + step) / 12.0)
             for octave in range(octaves) for step in steps]
    return notes + [root * 2.0 ** octaves]


class Pluck:
    """Plucked notes, rendered once per pitch and reused."""

    def __init__(self, ring_seconds, chain=()):
        self._ring = ring_seconds
        self._chain = list(chain)
        self._notes = {}

    def note(self, frequency):
        key = round(frequency, 3)
        if key not in self._notes:
            self._notes[key] = pcm.fade(
                pcm.synth(self._ring, "pluck", pcm.num(frequency), effects=self._chain), 0.002,
                self._ring * 0.6)
        return self._notes[key]


def _drone(length, tones, swell_cycles, chain):
    """A held chord of (frequency, generator) tones; frequencies must fill the loop in whole
    cycles. Swells `swell_cycles` times per loop."""
    loop = pcm.seconds(length)
    generators = []
    for index, (frequency, kind) in enumerate(tones):
        generators += [kind] + (["mix"] if index else []) + [pcm.num(frequency)]

    def render(count):
        return pcm.synth(count / pcm.RATE, *generators, effects=chain)

    held = pcm.periodic(render, loop)
    swell = pcm.slow_curve(loop, lambda t: 0.75 + 0.25 * math.cos(
        2.0 * math.pi * swell_cycles * t / length))
    return pcm.multiply(held, swell)


def _melody(length, beat, score, scale, pluck, chain):
    """`score`: (beat, scale degree, gain) of each note."""
    events = [(pluck.note(scale[degree]), at * beat, gain) for at, degree, gain in score]
    return ambience.ring_of_events(length, events, chain)


def _phrase(start, notes):
    """Notes (beat offset, degree) of one phrase, from beat `start`, at a gentle gain."""
    return [(start + offset, degree, 0.8 if offset % 4 == 0 else 0.6) for offset, degree in notes]


# Two sets of four phrases of 16 beats: question, answer, a higher question, a settling
# answer; the second set starts low, climbs to the top of the scale and comes home.
_ESPIRITU_PHRASES = (
    ((0, 5), (2, 4), (3, 3), (4, 4), (6, 3), (8, 2), (10, 3), (12, 0)),
    ((0, 3), (2, 4), (4, 5), (5, 6), (6, 5), (8, 4), (10, 3), (12, 2), (14, 3)),
    ((0, 6), (2, 7), (3, 6), (4, 5), (6, 6), (8, 8), (10, 7), (11, 6), (12, 5)),
    ((0, 4), (2, 3), (3, 2), (4, 3), (6, 1), (8, 2), (10, 1), (12, 0)),
    ((0, 0), (2, 2), (4, 3), (6, 5), (7, 4), (8, 3), (12, 2)),
    ((0, 5), (1, 6), (2, 7), (4, 8), (6, 7), (8, 5), (10, 6), (12, 4), (14, 5)),
    ((0, 8), (2, 10), (4, 9), (5, 8), (6, 7), (8, 8), (10, 6), (12, 7)),
    ((0, 5), (2, 4), (4, 3), (6, 2), (8, 3), (9, 2), (10, 1), (12, 0)),
)
# The low note under each half phrase: A, A, D, E, then C, D, G, A.
_ESPIRITU_ROOTS = (110.0, 110.0, 146.83, 164.81, 130.81, 146.83, 98.0, 110.0)


def espiritu():
    """Warm and calm: A minor pentatonic over a soft A drone, 80 beats a minute, 96 s."""
    beat = 0.75
    length = 16 * len(_ESPIRITU_PHRASES) * beat
    scale = _pentatonic(220.0)
    score = []
    for index, phrase in enumerate(_ESPIRITU_PHRASES):
        score += _phrase(16 * index, phrase)
    # A low note opens every half phrase.
    bass = Pluck(4.0, ["lowpass", "900"])
    bass_events = [(bass.note(_ESPIRITU_ROOTS[i // 2]), 8 * i * beat, 0.7)
                   for i in range(2 * len(_ESPIRITU_PHRASES))]
    pluck = Pluck(3.0, ["lowpass", "2500", "lowpass", "3000"])
    room = ["pad", "0", "5", "reverb", "70", "50", "100", "100", "30"]
    melody = _melody(length, beat, score, scale, pluck, room)
    low = ambience.ring_of_events(length, bass_events, room)
    # 110 Hz and 165 Hz fill 96 s with 10560 and 15840 cycles.
    drone = _drone(length, ((110.0, "sine"), (165.0, "sine"), (220.0, "triangle")), 6,
                   ["lowpass", "700"])
    mix = pcm.silence(pcm.seconds(length))
    for layer, gain in ((drone, 0.5), (low, 0.5), (melody, 0.8)):
        pcm.mix_into(mix, layer, 0, gain)
    return mix, 80


# The hunt's two sets of five bars: a stalking figure, then a tenser one that climbs and stops.
_LACAZA_PATTERNS = (
    ((0, 0), (1, 2), (2, 3), (3, 2), (4, 4), (6, 3), (7, 2)),
    ((0, 3), (1, 4), (2, 5), (4, 4), (5, 3), (6, 5), (8, 4)),
)
_LACAZA_SHIFTS = ((0, 1, 0, 2, 0), (0, 2, 1, 3, 0))
_LACAZA_ANSWERS = ((0, 5, 3, 5, 0), (3, 7, 5, 8, 1))


def lacaza():
    """The hunt: D minor pentatonic, a heartbeat drum and a watchful melody, 100 a minute, 72 s."""
    dice = Dice("lacaza")
    beat = 0.6
    beats = 120
    length = beats * beat
    scale = _pentatonic(293.66)
    score = []
    for bar in range(beats // 12):
        part, within = divmod(bar, 5)
        shift = _LACAZA_SHIFTS[part][within]
        for offset, degree in _LACAZA_PATTERNS[part]:
            score.append((12 * bar + offset, min(len(scale) - 1, degree + shift), 0.6))
        score.append((12 * bar + 9, _LACAZA_ANSWERS[part][within], 0.5))
    pluck = Pluck(2.0, ["lowpass", "2500", "lowpass", "3000"])
    room = ["pad", "0", "4", "reverb", "50", "50", "80", "100", "20"]
    melody = _melody(length, beat, score, scale, pluck, room)
    drum = effects.glide(0.35, lambda x: 80.0 * (1.0 - 0.35 * x), [1.0, 0.3],
                         envelope=lambda x: math.exp(-7.0 * x))
    drum = pcm.fade(drum, 0.003, 0.05)
    # The skin's slap under the stick: what a phone plays of an 80 Hz drum.
    skin = pcm.process(effects.burst(dice, 0.04, 0.008, "pink"), ["bandpass", "900", "1q"])
    pcm.mix_into(drum, skin, 0, 1.2)
    hits = []
    for index in range(beats):
        hits.append((drum, index * beat, 0.9 if index % 2 == 0 else 0.45))
        if index % 2 == 1:
            hits.append((effects.burst(dice, 0.05, 0.012), index * beat + beat / 2, 0.08))
    drums = ambience.ring_of_events(length, hits, ["lowpass", "4000"] + room)
    # 73.5 Hz, 147 Hz and 220.5 Hz fill 72 s with 5292, 10584 and 15876 cycles. The root an
    # octave up carries the drone where a phone's speaker plays.
    drone = _drone(length, ((73.5, "sine"), (147.0, "triangle"), (220.5, "sine")), 4,
                   ["lowpass", "600"])
    mix = pcm.silence(pcm.seconds(length))
    for layer, gain in ((drone, 0.45), (drums, 0.6), (melody, 0.7)):
        pcm.mix_into(mix, layer, 0, gain)
    return mix, 80

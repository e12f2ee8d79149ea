"""Looping soundscapes: the menu's campfire and crickets, the storyteller's fire and one
ambience per camp background.

A loop is two layers joined differently: a bed of filtered noise rendered past its end and
crossfaded into its start, and events (crackles, chirps, drips) placed on a ring so that
what rings past the end sounds again at the start. Either way the last sample runs on into
the first one, so the loop has no click.
"""

import math
from array import array

from . import effects, pcm
from .dice import Dice

_OVERLAP = 1.5  # seconds of crossfade at the join of a noise bed


def bed(dice, length, colour, chain, swell=0.0, swell_rate=0.1):
    """Filtered noise for a loop of `length` s, optionally swelling slowly like wind."""
    total = length + _OVERLAP
    raw = pcm.noise(total + 1.2, colour, dice.real(0.0, 60.0))
    # The filters settle during the first second, which is then dropped.
    shaped = pcm.process(raw, chain)[pcm.seconds(1.0):]
    if swell > 0.0:
        phase = dice.real(0.0, 2.0 * math.pi)
        count = len(shaped)
        shaped = pcm.multiply(shaped, pcm.slow_curve(count, lambda t: 1.0 - swell * (
            0.5 + 0.5 * math.sin(2.0 * math.pi * swell_rate * t + phase))))
    return pcm.loop_crossfade(shaped, pcm.seconds(length), pcm.seconds(_OVERLAP))


def ring_of_events(length, events, chain=()):
    """Events (signal, time s, gain) mixed on a ring of `length` s, through `chain`, folded.

    The chain should pad the end ("pad 0 T") to keep the echoes of the last events: folding
    them onto the start makes the result what the ring would sound like after a full turn.
    """
    loop = pcm.seconds(length)
    ring = pcm.silence(loop)
    for signal, at, gain in events:
        pcm.mix_wrapped(ring, signal, pcm.seconds(at) % loop, gain)
    if chain:
        ring = pcm.process(ring, list(chain))
    return pcm.loop_fold(ring, loop)


def _layers(length, *layers):
    result = pcm.silence(pcm.seconds(length))
    for signal, gain in layers:
        pcm.mix_into(result, signal, 0, gain)
    return result


# --- event sounds --------------------------------------------------------------------------


def _crackle(dice):
    """A pop of splitting wood; the layer's filters give it its colour."""
    decay = dice.real(0.001, 0.006)
    count = pcm.seconds(dice.real(0.004, 0.03))
    return array("f", (dice.gauss() * math.exp(-i / (decay * pcm.RATE)) for i in range(count)))


def _chirp(pitch, pulses):
    """A cricket's chirp: a few fast pulses of one high note."""
    pulse = effects.glide(0.018, lambda x: pitch, [1.0, 0.1],
                          envelope=lambda x: math.sin(math.pi * x))
    result = pcm.silence(pcm.seconds(0.032 * pulses))
    for index in range(pulses):
        pcm.mix_into(result, pulse, pcm.seconds(0.032 * index))
    return result


def _drip(dice):
    start = dice.real(900.0, 1600.0)
    return effects.glide(0.05, lambda x: start * (1.0 + 1.5 * x), [1.0],
                         envelope=lambda x: math.sin(math.pi * x) * math.exp(-3.0 * x))


def _bird(dice):
    """A small bird: two to four quick whistled notes; pitch, pace and turns are drawn."""
    base = dice.real(2600.0, 3800.0)
    note_length = dice.real(0.05, 0.09)
    gap = note_length + dice.real(0.02, 0.06)
    notes = dice.integer(2, 4)
    result = pcm.silence(pcm.seconds(gap * notes + 0.1))
    for index in range(notes):
        up = dice.chance(0.5)
        pitch = base * dice.real(0.9, 1.1)
        note = effects.glide(note_length, lambda x, b=pitch, u=up: b * (1.0 + (0.25 if u else -0.2) * x),
                             [1.0, 0.08], envelope=lambda x: math.sin(math.pi * x))
        pcm.mix_into(result, note, pcm.seconds(gap * index))
    return result


def _cry(dice):
    """A far bird of prey: a falling whistle whose length, pitch and waver are drawn."""
    high = dice.real(1700.0, 2200.0)
    fall = dice.real(500.0, 900.0)
    length = dice.real(0.8, 1.4)
    bend = dice.real(0.7, 1.4)
    return effects.glide(length, lambda x: high - fall * x ** bend, [1.0, 0.2],
                         (dice.real(5.0, 8.0), 0.01), lambda x: math.sin(math.pi * x))


def _pebble(dice):
    """A small stone falling on rock: two or three dry ticks."""
    result = pcm.silence(pcm.seconds(0.3))
    at = 0.0
    for _ in range(dice.integer(2, 3)):
        tick = effects.struck(0.03, [(dice.real(1800.0, 2600.0), 0.6), (dice.real(3000.0, 3800.0), 0.3)],
                              0.004)
        pcm.mix_into(result, tick, pcm.seconds(at), dice.real(0.5, 1.0))
        at += dice.real(0.05, 0.1)
    return result


def _bubble(dice):
    start = dice.real(280.0, 700.0)
    return effects.glide(0.04, lambda x: start * (1.0 + 0.8 * x), [1.0],
                         envelope=lambda x: math.sin(math.pi * x))


def _fire_events(dice, length, density):
    events = []
    at = 0.0
    while at < length:
        # Crackles come in little clusters, as wood splits.
        for _ in range(dice.integer(1, 4)):
            events.append((_crackle(dice), at + dice.real(0.0, 0.08), dice.real(0.15, 1.0)))
        at += dice.real(0.2, 2.0) / density
    return events


def _cricket_events(dice, length, pitch, period, gain):
    events = []
    at = dice.real(0.0, period)
    while at < length:
        events.append((_chirp(pitch, dice.integer(3, 4)), at, gain * dice.real(0.8, 1.0)))
        at += period * dice.real(0.9, 1.1)
    return events


def _sparse(dice, length, make, count, gain):
    return [(make(dice), dice.real(0.0, length), gain * dice.real(0.5, 1.0)) for _ in range(count)]


# --- the loops -----------------------------------------------------------------------------
# Loops run 20-32 s with their events at drawn times, so no event marks the turn of the loop.
# Beds are high-passed: a phone's speaker plays nothing under 150 Hz, so what a bed has there
# only costs loudness the listener never hears.

_PHONE_LOW = ["highpass", "150", "highpass", "150"]


def _fire(dice, length, density, swell_rate):
    """A fire: the breath of flames in the low mids and its crackling wood."""
    roar = bed(dice, length, "brown", ["lowpass", "700"] + _PHONE_LOW, 0.3, swell_rate)
    crackles = ring_of_events(length, _fire_events(dice, length, density),
                              ["highpass", "900", "lowpass", "5000", "pad", "0", "0.5", "reverb", "20", "50", "40"])
    return roar, crackles


def campfire():
    """The menu's fire: a soft roar and crackling wood, 24 s."""
    dice = Dice("campfire")
    length = 24.0
    roar, crackles = _fire(dice, length, 3.0, 0.125)
    return _layers(length, (roar, 0.8), (crackles, 0.7)), 80


def crickets():
    """Three crickets in the grass, near, mid and far, 20 s."""
    dice = Dice("crickets")
    length = 20.0
    events = (_cricket_events(dice, length, 4700.0, 0.55, 1.0)
              + _cricket_events(dice, length, 4300.0, 0.8, 0.55)
              + _cricket_events(dice, length, 5100.0, 0.65, 0.4))
    chirps = ring_of_events(length, events, ["pad", "0", "0.5", "reverb", "30", "50", "60"])
    hush = bed(dice, length, "pink", ["highpass", "3000", "lowpass", "8000"])
    return _layers(length, (chirps, 1.0), (hush, 0.03)), 80


def storyteller():
    """Night around the storyteller: a low fire, a breeze and far crickets, 32 s."""
    dice = Dice("storyteller")
    length = 32.0
    roar, crackles = _fire(dice, length, 1.5, 0.0625)
    breeze = bed(dice, length, "pink", ["lowpass", "900"] + _PHONE_LOW, 0.6, 0.03125)
    far = ring_of_events(length, _cricket_events(dice, length, 4500.0, 0.7, 0.3),
                         ["lowpass", "6000", "pad", "0", "0.5", "reverb", "60", "50", "100"])
    return _layers(length, (roar, 0.6), (breeze, 0.25), (crackles, 0.5), (far, 0.3)), 80


def _cave(dice, length):
    hollow = bed(dice, length, "brown", ["lowpass", "500", "bandpass", "260", "2q"] + _PHONE_LOW,
                 0.4, 0.0625)
    air = bed(dice, length, "pink", ["bandpass", "450", "3q"] + _PHONE_LOW, 0.5, 0.03125)
    drips = ring_of_events(length, _sparse(dice, length, _drip, 14, 0.5),
                           ["pad", "0", "2", "reverb", "90", "30", "100", "100", "20"])
    # Now and then a pebble falls somewhere deeper in.
    stones = ring_of_events(length, _sparse(dice, length, _pebble, 2, 0.3),
                            ["pad", "0", "2", "reverb", "90", "40", "100", "100", "30"])
    return (hollow, 0.8), (air, 0.3), (drips, 0.6), (stones, 0.5)


def _shelter(dice, length):
    wind = bed(dice, length, "pink", ["lowpass", "800"] + _PHONE_LOW, 0.6, 0.0625)
    birds = ring_of_events(length, _sparse(dice, length, _bird, 9, 0.25),
                           ["pad", "0", "0.5", "reverb", "40", "50", "80"])
    return (wind, 0.6), (birds, 0.5)


def _mountain(dice, length):
    wind = bed(dice, length, "pink", ["lowpass", "1200"] + _PHONE_LOW, 0.7, 0.0625)
    whistle = bed(dice, length, "white", ["bandpass", "900", "12q"], 0.8, 0.125)
    # A far bird of prey, two or three times a loop, never the same cry twice.
    far = ring_of_events(length, _sparse(dice, length, _cry, dice.integer(2, 3), 0.15),
                         ["lowpass", "3000", "pad", "0", "1", "reverb", "80", "50", "100"])
    return (wind, 0.8), (whistle, 0.15), (far, 0.6)


def _river(dice, length):
    water = bed(dice, length, "pink", ["bandpass", "700", "0.7q"] + _PHONE_LOW, 0.15, 0.125)
    hiss = bed(dice, length, "white", ["bandpass", "3000", "1q"], 0.2, 0.25)
    events = []
    at = 0.0
    while at < length:
        events.append((_bubble(dice), at, dice.real(0.1, 0.4)))
        at += dice.real(0.02, 0.15)
    bubbles = ring_of_events(length, events, ["pad", "0", "0.5", "reverb", "30"])
    birds = ring_of_events(length, _sparse(dice, length, _bird, 3, 0.15),
                           ["pad", "0", "0.5", "reverb", "40", "50", "80"])
    return (water, 0.8), (hiss, 0.1), (bubbles, 0.35), (birds, 0.4)


def _white_plains(dice, length):
    gusts = bed(dice, length, "pink", ["lowpass", "900"] + _PHONE_LOW, 0.8, 0.0625)
    snow = bed(dice, length, "white", ["highpass", "2500", "lowpass", "7000"], 0.6, 0.125)
    howl = bed(dice, length, "white", ["bandpass", "600", "15q"], 0.9, 0.03125)
    return (gusts, 0.7), (snow, 0.06), (howl, 0.12)


def _plain(dice, length):
    grass = bed(dice, length, "pink", ["lowpass", "1500", "highpass", "200"], 0.5, 0.0625)
    birds = ring_of_events(length, _sparse(dice, length, _bird, 14, 0.3),
                           ["pad", "0", "0.5", "reverb", "30", "50", "80"])
    chirps = ring_of_events(length, _cricket_events(dice, length, 4400.0, 0.9, 0.15),
                            ["pad", "0", "0.5", "reverb", "40"])
    return (grass, 0.5), (birds, 0.5), (chirps, 0.3)


_BACKGROUNDS = {
    "cave": _cave,
    "shelter": _shelter,
    "mountain": _mountain,
    "river": _river,
    "whitePlains": _white_plains,
    "plain": _plain,
}
_BACKGROUND_LENGTH = 32.0


def background(name):
    """The camp ambience of background `name`; a background new to us gets the open plain's
    breeze with its own variations."""
    make = _BACKGROUNDS.get(name, _plain)
    dice = Dice("background", name)
    return _layers(_BACKGROUND_LENGTH, *make(dice, _BACKGROUND_LENGTH)), 80

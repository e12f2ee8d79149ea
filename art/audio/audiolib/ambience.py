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
        shaped = pcm.multiply(shaped, pcm.curve(count, lambda x: 1.0 - swell * (
            0.5 + 0.5 * math.sin(2.0 * math.pi * swell_rate * x * count / pcm.RATE + phase))))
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
    """A small bird: two or three quick whistled notes."""
    base = dice.real(2600.0, 3800.0)
    result = pcm.silence(pcm.seconds(0.5))
    for index in range(dice.integer(2, 3)):
        up = dice.chance(0.5)
        note = effects.glide(0.07, lambda x, b=base, u=up: b * (1.0 + (0.25 if u else -0.2) * x),
                             [1.0, 0.08], envelope=lambda x: math.sin(math.pi * x))
        pcm.mix_into(result, note, pcm.seconds(0.11 * index))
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


def campfire():
    """The menu's fire: a soft roar and crackling wood, 12 s."""
    dice = Dice("campfire")
    length = 12.0
    roar = bed(dice, length, "brown", ["lowpass", "350", "highpass", "40"], 0.3, 0.25)
    crackles = ring_of_events(length, _fire_events(dice, length, 3.0),
                              ["highpass", "900", "lowpass", "5000", "pad", "0", "0.5", "reverb", "20", "50", "40"])
    return _layers(length, (roar, 0.8), (crackles, 0.7)), 80, -22.0


def crickets():
    """Two crickets in the grass, one near and one further away, 10 s."""
    dice = Dice("crickets")
    length = 10.0
    events = (_cricket_events(dice, length, 4700.0, 0.55, 1.0)
              + _cricket_events(dice, length, 4300.0, 0.8, 0.45))
    chirps = ring_of_events(length, events, ["pad", "0", "0.5", "reverb", "30", "50", "60"])
    hush = bed(dice, length, "pink", ["highpass", "3000", "lowpass", "8000"])
    return _layers(length, (chirps, 1.0), (hush, 0.02)), 80, -24.0


def storyteller():
    """Night around the storyteller: a low fire, a breeze and far crickets, 16 s."""
    dice = Dice("storyteller")
    length = 16.0
    roar = bed(dice, length, "brown", ["lowpass", "300", "highpass", "40"], 0.3, 0.125)
    breeze = bed(dice, length, "pink", ["lowpass", "900", "highpass", "150"], 0.6, 0.0625)
    crackles = ring_of_events(length, _fire_events(dice, length, 1.5),
                              ["highpass", "900", "lowpass", "4500", "pad", "0", "0.5", "reverb", "30", "50", "50"])
    far = ring_of_events(length, _cricket_events(dice, length, 4500.0, 0.7, 0.3),
                         ["lowpass", "6000", "pad", "0", "0.5", "reverb", "60", "50", "100"])
    return _layers(length, (roar, 0.6), (breeze, 0.2), (crackles, 0.5), (far, 0.3)), 80, -24.0


def _cave(dice, length):
    hollow = bed(dice, length, "brown", ["lowpass", "200", "bandpass", "120", "3q"], 0.4, 0.125)
    air = bed(dice, length, "pink", ["bandpass", "400", "4q"], 0.5, 0.0625)
    drips = ring_of_events(length, _sparse(dice, length, _drip, 7, 0.5),
                           ["pad", "0", "2", "reverb", "90", "30", "100", "100", "20"])
    return (hollow, 1.0), (air, 0.15), (drips, 0.6)


def _shelter(dice, length):
    wind = bed(dice, length, "pink", ["lowpass", "800", "highpass", "100"], 0.6, 0.083)
    birds = ring_of_events(length, _sparse(dice, length, _bird, 4, 0.25),
                           ["pad", "0", "0.5", "reverb", "40", "50", "80"])
    return (wind, 0.6), (birds, 0.5)


def _mountain(dice, length):
    wind = bed(dice, length, "pink", ["lowpass", "1200", "highpass", "120"], 0.7, 0.071)
    whistle = bed(dice, length, "white", ["bandpass", "900", "12q"], 0.8, 0.143)
    cry = effects.glide(1.2, lambda x: 1900.0 - 700.0 * x, [1.0, 0.2], (7.0, 0.01),
                        lambda x: math.sin(math.pi * x))
    far = ring_of_events(length, [(cry, dice.real(0.0, length), 0.15)],
                         ["lowpass", "3000", "pad", "0", "1", "reverb", "80", "50", "100"])
    return (wind, 0.8), (whistle, 0.15), (far, 0.6)


def _river(dice, length):
    water = bed(dice, length, "pink", ["bandpass", "700", "0.7q", "highpass", "150"], 0.15, 0.25)
    hiss = bed(dice, length, "white", ["bandpass", "3000", "1q"], 0.2, 0.333)
    events = []
    at = 0.0
    while at < length:
        events.append((_bubble(dice), at, dice.real(0.1, 0.4)))
        at += dice.real(0.02, 0.15)
    bubbles = ring_of_events(length, events, ["pad", "0", "0.5", "reverb", "30"])
    return (water, 0.8), (hiss, 0.1), (bubbles, 0.35)


def _white_plains(dice, length):
    gusts = bed(dice, length, "pink", ["lowpass", "600", "highpass", "80"], 0.8, 0.071)
    snow = bed(dice, length, "white", ["highpass", "2500", "lowpass", "7000"], 0.6, 0.143)
    howl = bed(dice, length, "white", ["bandpass", "600", "15q"], 0.9, 0.0714)
    return (gusts, 0.7), (snow, 0.06), (howl, 0.12)


def _plain(dice, length):
    grass = bed(dice, length, "pink", ["lowpass", "1500", "highpass", "200"], 0.5, 0.083)
    birds = ring_of_events(length, _sparse(dice, length, _bird, 6, 0.3),
                           ["pad", "0", "0.5", "reverb", "30", "50", "80"])
    chirps = ring_of_events(length, _cricket_events(dice, length, 4400.0, 0.9, 0.15),
                            ["pad", "0", "0.5", "reverb", "40"])
    return (grass, 0.5), (birds, 0.5), (chirps, 0.3)


_BACKGROUNDS = {
    "cave": (_cave, 14.0),
    "shelter": (_shelter, 12.0),
    "mountain": (_mountain, 14.0),
    "river": (_river, 12.0),
    "whitePlains": (_white_plains, 14.0),
    "plain": (_plain, 12.0),
}


def background(name):
    """The camp ambience of background `name`; a background new to us gets the open plain's
    breeze with its own variations."""
    make, length = _BACKGROUNDS.get(name, (_plain, 12.0))
    dice = Dice("background", name)
    return _layers(length, *make(dice, length)), 80, -22.0

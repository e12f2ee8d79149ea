"""Short one-shot sounds: taps, acting sounds, the finishing chime and the animal calls.

Percussive sounds are sums of decaying partials and noise bursts computed here; sox adds
the filters and the room.
"""

import math
from array import array

from . import pcm
from .dice import Dice

TWO_PI = 2.0 * math.pi


def struck(length, partials, decay, attack=0.002):
    """A struck body: partials (frequency, amplitude) dying away with time constant `decay` s.

    Higher partials die faster, as in wood and stone.
    """
    count = pcm.seconds(length)
    result = pcm.silence(count)
    for frequency, amplitude in partials:
        tau = decay * min(1.0, 600.0 / max(frequency, 1.0)) ** 0.5
        step = TWO_PI * frequency / pcm.RATE
        tone = array("f", (amplitude * math.sin(step * i) * math.exp(-i / (tau * pcm.RATE))
                           for i in range(count)))
        pcm.mix_into(result, tone, 0)
    return pcm.fade(result, attack, 0.01)


def burst(dice, length, decay, colour="white"):
    """A noise burst with a sharp start and an exponential tail."""
    count = pcm.seconds(length)
    grain = pcm.noise(length, colour, dice.real(0.0, 30.0))
    envelope = array("f", (math.exp(-i / (decay * pcm.RATE)) for i in range(count)))
    return pcm.fade(pcm.multiply(grain, envelope), 0.001, 0.005)


def glide(length, contour, harmonics, vibrato=(0.0, 0.0), envelope=None):
    """A voiced tone whose pitch follows `contour(x)` Hz over x in 0..1.

    `harmonics` lists amplitudes of the 1st, 2nd, ... harmonic; `vibrato` is (rate Hz,
    depth as a fraction of the pitch); `envelope(x)` shapes the loudness.
    """
    count = pcm.seconds(length)
    rate, depth = vibrato
    phase = 0.0
    samples = array("f", bytes(4 * count))
    for i in range(count):
        x = i / count
        t = i / pcm.RATE
        frequency = contour(x) * (1.0 + depth * math.sin(TWO_PI * rate * t))
        phase += TWO_PI * frequency / pcm.RATE
        value = 0.0
        for k, amplitude in enumerate(harmonics, 1):
            value += amplitude * math.sin(k * phase)
        samples[i] = value * (envelope(x) if envelope else 1.0)
    return samples


def tap(n):
    """A soft wooden tick; the five taps differ in pitch and body."""
    dice = Dice("tap", n)
    base = (620.0, 700.0, 780.0, 880.0, 990.0)[n - 1] * dice.real(0.98, 1.02)
    body = struck(0.14, [(base, 0.8), (base * 2.76, 0.25), (base * 5.4, 0.08)], 0.035)
    pcm.mix_into(body, pcm.process(burst(dice, 0.01, 0.002), ["highpass", "2000"]), 0, 0.3)
    wet = pcm.process(body, ["highpass", "150", "pad", "0", "0.4", "reverb", "10", "50", "20"])
    return pcm.fade(pcm.trim_tail(wet), 0.0, 0.03), 80, -18.0


def finished():
    """Three rising notes of the pentatonic scale, like a wooden xylophone: a small success."""
    notes = (659.26, 783.99, 1046.5)
    result = pcm.silence(pcm.seconds(1.4))
    for index, frequency in enumerate(notes):
        note = struck(1.0, [(frequency, 0.7), (frequency * 3.99, 0.15), (frequency * 2.0, 0.1)],
                      0.35)
        pcm.mix_into(result, note, pcm.seconds(0.11 * index), 0.8 + 0.1 * index)
    wet = pcm.process(result, ["pad", "0", "0.4", "reverb", "35", "60", "40", "trim", "0", "1.6"])
    return pcm.fade(wet, 0.0, 0.2), 80, -17.0


# --- acting sounds -------------------------------------------------------------------------


def _rustle(dice):
    """Gathering: hands through grass and leaves, a few crisp rustles."""
    result = pcm.silence(pcm.seconds(0.8))
    for _ in range(dice.integer(5, 8)):
        grain = burst(dice, dice.real(0.05, 0.15), dice.real(0.02, 0.06), "pink")
        pcm.mix_into(result, grain, pcm.seconds(dice.real(0.0, 0.6)), dice.real(0.4, 1.0))
    return pcm.process(result, ["highpass", "1200", "lowpass", "7000", "pad", "0", "0.4", "reverb", "15"])


def _knap(dice):
    """Tool making: two stones striking, a sharp crack with a short stony ring."""
    result = pcm.silence(pcm.seconds(0.35))
    for hit in range(2):
        pitch = dice.real(1800.0, 2600.0)
        ring = struck(0.2, [(pitch, 0.6), (pitch * 1.63, 0.4), (pitch * 2.4, 0.2)], 0.02)
        pcm.mix_into(ring, burst(dice, 0.02, 0.003), 0, 0.8)
        pcm.mix_into(result, ring, pcm.seconds(0.12 * hit + dice.real(0.0, 0.02)), 1.0 - 0.4 * hit)
    return pcm.process(result, ["highpass", "400", "pad", "0", "0.4", "reverb", "20", "50", "30"])


def _throw(dice):
    """Hunting: a spear cutting the air and landing."""
    length = dice.real(0.45, 0.6)
    air = pcm.noise(length, "pink", dice.real(0.0, 30.0))
    swell = pcm.curve(len(air), lambda x: math.sin(math.pi * x) ** 3)
    air = pcm.process(pcm.multiply(air, swell), ["bandpass", "900", "1.2q"])
    result = pcm.silence(pcm.seconds(length + 0.2))
    pcm.mix_into(result, air, 0)
    thud = struck(0.15, [(dice.real(90.0, 120.0), 1.0), (260.0, 0.3)], 0.04)
    pcm.mix_into(result, thud, pcm.seconds(length - 0.05), 0.8)
    return pcm.process(result, ["pad", "0", "0.4", "reverb", "20"])


def _chop(dice):
    """Butchering: a blade into meat and bone, a dull wet knock."""
    result = pcm.silence(pcm.seconds(0.4))
    knock = glide(0.18, lambda x: dice.real(140.0, 170.0) * (1.0 - 0.4 * x), [1.0, 0.4, 0.1],
                  envelope=lambda x: math.exp(-8.0 * x))
    pcm.mix_into(result, pcm.fade(knock, 0.002, 0.02), 0)
    flesh = pcm.process(burst(dice, 0.12, 0.03, "brown"), ["lowpass", "1800"])
    pcm.mix_into(result, flesh, pcm.seconds(0.005), 0.9)
    return pcm.process(result, ["highpass", "60", "pad", "0", "0.4", "reverb", "15"])


def _scrape(dice):
    """Innovating: a stick turned fast in a hearth board, rhythmic rubbing, then a spark."""
    result = pcm.silence(pcm.seconds(0.9))
    for stroke in range(6):
        grain = pcm.noise(0.11, "white", dice.real(0.0, 30.0))
        shape = pcm.curve(len(grain), lambda x: math.sin(math.pi * x) ** 2)
        pcm.mix_into(result, pcm.multiply(grain, shape), pcm.seconds(0.12 * stroke), 0.5)
    spark = struck(0.1, [(dice.real(3000.0, 3600.0), 0.5)], 0.01)
    pcm.mix_into(result, spark, pcm.seconds(0.75), 0.6)
    return pcm.process(result, ["bandpass", "2200", "0.8q", "pad", "0", "0.4", "reverb", "10"])


def _steps(dice):
    """Moving camp: three footsteps on packed earth."""
    result = pcm.silence(pcm.seconds(1.0))
    for step in range(3):
        at = pcm.seconds(0.3 * step + dice.real(0.0, 0.03))
        thump = struck(0.12, [(dice.real(70.0, 95.0), 1.0), (180.0, 0.2)], 0.03)
        grit = pcm.process(burst(dice, 0.08, 0.02, "pink"), ["lowpass", "2500"])
        pcm.mix_into(result, thump, at, 0.8)
        pcm.mix_into(result, grit, at, 0.5)
    return pcm.process(result, ["highpass", "40", "pad", "0", "0.4", "reverb", "15"])


_ACTING = {
    "gather": _rustle,
    "make": _knap,
    "hunt": _throw,
    "butcher": _chop,
    "innovate": _scrape,
    "move": _steps,
}


def acting(activity, n):
    signal = _ACTING[activity](Dice("acting", activity, n))
    return pcm.fade(pcm.trim_tail(signal), 0.0, 0.03), 80, -18.0


# --- animal calls of the night menu --------------------------------------------------------


def llop(n):
    """A far wolf howl: rises, holds with a waver and sinks."""
    dice = Dice("llop", n)
    low = dice.real(330.0, 380.0)
    high = low * dice.real(1.45, 1.65)
    length = dice.real(2.2, 3.0)

    def contour(x):
        if x < 0.25:
            return low + (high - low) * math.sin(0.5 * math.pi * x / 0.25)
        return high - (high - low) * 0.35 * ((x - 0.25) / 0.75) ** 2

    def envelope(x):
        return min(1.0, x / 0.15) * min(1.0, (1.0 - x) / 0.3)

    howl = glide(length, contour, [1.0, 0.25, 0.08], (dice.real(4.5, 5.5), 0.012), envelope)
    breath = pcm.process(pcm.noise(length, "pink", dice.real(0.0, 30.0)), ["bandpass", "1200", "1q"])
    pcm.mix_into(howl, pcm.multiply(breath, pcm.curve(len(breath), envelope)), 0, 0.05)
    wet = pcm.process(howl, ["lowpass", "2500", "pad", "0", "0.4", "reverb", "70", "60", "100", "100", "40"])
    return pcm.fade(wet, 0.0, 0.4), 64, -20.0


def oliba(n):
    """An owl in the dark: two or three soft, breathy hoots."""
    dice = Dice("oliba", n)
    pitch = dice.real(360.0, 430.0)
    hoots = dice.integer(2, 3)
    result = pcm.silence(pcm.seconds(2.4))
    at = 0.0
    for hoot in range(hoots):
        length = 0.5 if hoot == hoots - 1 else 0.22
        tone = glide(length, lambda x: pitch * (1.0 - 0.06 * x), [1.0, 0.12],
                     envelope=lambda x: math.sin(math.pi * x) ** 1.5)
        pcm.mix_into(result, tone, pcm.seconds(at))
        at += length + dice.real(0.12, 0.2)
    wet = pcm.process(result, ["lowpass", "1500", "pad", "0", "0.4", "reverb", "60", "50", "100", "100", "30"])
    return pcm.fade(wet, 0.0, 0.3), 64, -21.0

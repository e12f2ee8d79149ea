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
    return pcm.fade(pcm.trim_tail(wet), 0.0, 0.03), 80


def finished():
    """Three rising notes of the pentatonic scale, like a wooden xylophone: a small success."""
    notes = (659.26, 783.99, 1046.5)
    result = pcm.silence(pcm.seconds(1.4))
    for index, frequency in enumerate(notes):
        note = struck(1.0, [(frequency, 0.7), (frequency * 3.99, 0.15), (frequency * 2.0, 0.1)],
                      0.35)
        pcm.mix_into(result, note, pcm.seconds(0.11 * index), 0.8 + 0.1 * index)
    wet = pcm.process(result, ["pad", "0", "0.4", "reverb", "35", "60", "40", "trim", "0", "1.6"])
    return pcm.fade(wet, 0.0, 0.2), 80


# --- acting sounds -------------------------------------------------------------------------


def _rustle(dice):
    """Gathering: hands through grass and leaves, a few crisp rustles."""
    result = pcm.silence(pcm.seconds(0.8))
    for _ in range(dice.integer(5, 8)):
        grain = burst(dice, dice.real(0.05, 0.15), dice.real(0.02, 0.06), "pink")
        pcm.mix_into(result, grain, pcm.seconds(dice.real(0.0, 0.6)), dice.real(0.4, 1.0))
    return pcm.process(result, ["highpass", "1200", "lowpass", "7000", "pad", "0", "0.4", "reverb", "15"])


def _grains(dice, length, count, colour="white"):
    """`count` tiny noise ticks scattered over `length` s: grit, gravel, fibres tearing."""
    result = pcm.silence(pcm.seconds(length))
    for _ in range(count):
        tick = burst(dice, dice.real(0.002, 0.008), dice.real(0.0005, 0.002), colour)
        pcm.mix_into(result, tick, pcm.seconds(dice.real(0.0, length * 0.9)), dice.real(0.3, 1.0))
    return result


def _knap(dice):
    """Tool making: three strikes of stone on stone. Stone does not ring: a dry crack, a short knock of
    the body and a few chips falling, all dead within a few tens of milliseconds."""
    result = pcm.silence(pcm.seconds(0.4))
    for hit in range(3):
        at = pcm.seconds(0.11 * hit + dice.real(0.0, 0.02))
        pitch = dice.real(1500.0, 2300.0)
        # Inharmonic and damped within 5 ms: heard as a hard body, not as a bell.
        body = struck(0.05, [(pitch, 0.5), (pitch * 1.47, 0.35), (pitch * 2.31, 0.2),
                             (dice.real(700.0, 900.0), 0.4)], 0.005)
        crack = pcm.process(burst(dice, 0.03, 0.007), ["highpass", "1500", "lowpass", "9000"])
        chips = pcm.process(_grains(dice, 0.05, dice.integer(2, 4)), ["highpass", "3000"])
        gain = (1.0, 0.7, 0.85)[hit]
        pcm.mix_into(result, body, at, 0.8 * gain)
        pcm.mix_into(result, crack, at, 0.7 * gain)
        pcm.mix_into(result, chips, at + pcm.seconds(0.015), 0.12 * gain)
    return pcm.process(result, ["highpass", "400", "pad", "0", "0.3", "reverb", "10", "50", "15"])


def _throw(dice):
    """Hunting: a spear cutting the air and landing: the shaft's crack and the point's click
    on impact carry it on a phone, the thud gives it weight where the speaker can."""
    length = dice.real(0.45, 0.6)
    air = pcm.noise(length, "pink", dice.real(0.0, 30.0))
    swell = pcm.curve(len(air), lambda x: math.sin(math.pi * x) ** 3)
    air = pcm.process(pcm.multiply(air, swell), ["bandpass", "900", "1.2q"])
    result = pcm.silence(pcm.seconds(length + 0.2))
    pcm.mix_into(result, air, 0)
    impact = pcm.seconds(length - 0.05)
    thud = struck(0.15, [(dice.real(90.0, 120.0), 1.0), (260.0, 0.5), (dice.real(480.0, 560.0), 0.3)],
                  0.03)
    pcm.mix_into(result, pcm.process(thud, ["highpass", "90"]), impact, 0.25)
    click = pcm.process(burst(dice, 0.012, 0.0015), ["highpass", "2500"])
    shaft = struck(0.06, [(dice.real(1100.0, 1300.0), 0.6), (dice.real(1900.0, 2200.0), 0.4)], 0.012)
    pcm.mix_into(result, click, impact, 0.9)
    pcm.mix_into(result, shaft, impact + pcm.seconds(0.002), 0.6)
    return pcm.process(result, ["pad", "0", "0.4", "reverb", "20"])


def _chop(dice):
    """Butchering: a blade into meat and bone: a wet smack, the crack of bone, and under them
    the dull knock of the carcass."""
    result = pcm.silence(pcm.seconds(0.4))
    knock = glide(0.16, lambda x: dice.real(150.0, 180.0) * (1.0 - 0.4 * x), [1.0, 0.6, 0.3],
                  envelope=lambda x: math.exp(-10.0 * x))
    pcm.mix_into(result, pcm.process(pcm.fade(knock, 0.002, 0.02), ["highpass", "120"]), 0, 0.6)
    # Wet: a short noise smack whose band sweeps down, then a little squelch.
    smack = pcm.process(burst(dice, 0.05, 0.01, "pink"), ["bandpass", "1400", "0.9q"])
    squelch = pcm.process(_grains(dice, 0.12, dice.integer(6, 10), "pink"),
                          ["bandpass", "900", "1.5q"])
    pcm.mix_into(result, smack, pcm.seconds(0.002), 1.0)
    pcm.mix_into(result, squelch, pcm.seconds(0.03), 0.6)
    # Bone: a dry, bright crack a moment after the blade meets the flesh.
    crack = pcm.process(burst(dice, 0.015, 0.002), ["highpass", "2000"])
    splinter = struck(0.04, [(dice.real(2200.0, 2800.0), 0.4), (dice.real(3400.0, 4000.0), 0.25)],
                      0.006)
    at = pcm.seconds(dice.real(0.015, 0.03))
    pcm.mix_into(result, crack, at, 0.8)
    pcm.mix_into(result, splinter, at, 0.5)
    return pcm.process(result, ["highpass", "90", "pad", "0", "0.4", "reverb", "15"])


def _scrape(dice):
    """Innovating: a stick turned fast in a hearth board, rhythmic rubbing, then a spark.

    The rubbing is wood on wood, a dry mid-range friction rather than a hiss."""
    result = pcm.silence(pcm.seconds(0.9))
    for stroke in range(6):
        grain = pcm.noise(0.11, "pink", dice.real(0.0, 30.0))
        shape = pcm.curve(len(grain), lambda x: math.sin(math.pi * x) ** 2)
        pcm.mix_into(result, pcm.multiply(grain, shape), pcm.seconds(0.12 * stroke), 0.5)
        squeak = glide(0.09, lambda x, f=dice.real(500.0, 650.0): f * (1.0 + 0.15 * x), [1.0, 0.5, 0.25],
                       envelope=lambda x: math.sin(math.pi * x) ** 2)
        pcm.mix_into(result, squeak, pcm.seconds(0.12 * stroke + 0.01), 0.05)
    result = pcm.process(result, ["bandpass", "1300", "0.6q", "lowpass", "5000"])
    spark = struck(0.1, [(dice.real(2600.0, 3000.0), 0.5)], 0.01)
    pcm.mix_into(result, spark, pcm.seconds(0.75), 0.25)
    return pcm.process(result, ["pad", "0", "0.4", "reverb", "10"])


def _steps(dice):
    """Moving camp: three footsteps on packed earth: the heel's scuff and the crunch of grit
    under it carry the step; the thump under them is kept light."""
    result = pcm.silence(pcm.seconds(1.0))
    for step in range(3):
        at = pcm.seconds(0.3 * step + dice.real(0.0, 0.03))
        thump = struck(0.1, [(dice.real(80.0, 100.0), 1.0), (dice.real(200.0, 240.0), 0.5)], 0.025)
        scuff = pcm.process(burst(dice, 0.07, 0.025, "pink"), ["bandpass", "1500", "0.8q"])
        crunch = pcm.process(_grains(dice, 0.09, dice.integer(8, 14)), ["bandpass", "3000", "1q"])
        pcm.mix_into(result, pcm.process(thump, ["highpass", "80"]), at, 0.15)
        pcm.mix_into(result, scuff, at, 0.9)
        pcm.mix_into(result, crunch, at + pcm.seconds(0.01), 0.7)
    return pcm.process(result, ["highpass", "60", "pad", "0", "0.4", "reverb", "15"])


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
    return pcm.fade(pcm.trim_tail(signal), 0.0, 0.03), 80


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
    return pcm.fade(wet, 0.0, 0.4), 64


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
    return pcm.fade(wet, 0.0, 0.3), 64

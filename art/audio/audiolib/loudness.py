"""Gated loudness and true peak, the two numbers every sound is mastered to.

Loudness follows the broadcast measure: K-weighting (a high shelf for the head, a high pass
for what the ear barely hears), mean square over 400 ms blocks every 100 ms, an absolute
gate at -70 LUFS and a relative gate 10 LU under the loudness of the blocks that passed it.
A sound shorter than one block is measured as one block padded with silence, so a 0.1 s tap
has a loudness at all. sox runs the filters and the oversampling; Python only sums.
"""

import math
import operator
import re
import subprocess

from . import pcm

BLOCK = 0.4
STEP = 0.1
ABSOLUTE_GATE = -70.0
RELATIVE_GATE = -10.0
OVERSAMPLE = 4


def _shelf(rate):
    """The head's high shelf, about +4 dB above 2 kHz, as biquad coefficients for `rate`."""
    f0, gain_db, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10.0 ** (gain_db / 20.0)
    vb = vh ** 0.4996667741545416
    a0 = 1.0 + k / q + k * k
    b = ((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0)
    a = (1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0)
    return b, a


def _high_pass(rate):
    """The second stage: a high pass near 38 Hz."""
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1.0 + k / q + k * k
    return (1.0, -2.0, 1.0), (1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0)


def _biquad(coefficients):
    b, a = coefficients
    return ["biquad"] + ["%.15f" % v for v in b + a]


def k_weighted(signal):
    return pcm.process(signal, _biquad(_shelf(pcm.RATE)) + _biquad(_high_pass(pcm.RATE)))


def _mean_square(part):
    return math.fsum(map(operator.mul, part, part)) / len(part) if part else 0.0


def _energy(z):
    return -0.691 + 10.0 * math.log10(z) if z > 0.0 else -math.inf


def gated_loudness(signal):
    """Integrated loudness in LUFS of a mono float signal (full scale 1.0)."""
    weighted = k_weighted(signal)
    block = pcm.seconds(BLOCK)
    step = pcm.seconds(STEP)
    if len(weighted) < block:
        weighted = weighted + pcm.silence(block - len(weighted))
    # Mean squares of 100 ms quarters; a block is four neighbouring quarters.
    quarters = [_mean_square(weighted[i : i + step]) for i in range(0, len(weighted) - step + 1, step)]
    blocks = [sum(quarters[i : i + 4]) / 4.0 for i in range(0, len(quarters) - 3)]
    passed = [z for z in blocks if _energy(z) > ABSOLUTE_GATE]
    if not passed:
        return -math.inf
    relative = _energy(sum(passed) / len(passed)) + RELATIVE_GATE
    kept = [z for z in passed if _energy(z) > relative]
    return _energy(sum(kept) / len(kept))


_PEAK = re.compile(r"Pk lev dB\s+(-?[0-9.]+|-inf)")


def _peak_of(command, stdin=None):
    result = subprocess.run(command, input=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if result.returncode != 0:
        raise RuntimeError("sox failed: " + result.stderr.decode(errors="replace"))
    found = _PEAK.search(result.stderr.decode(errors="replace"))
    if not found:
        raise RuntimeError("sox printed no peak level")
    return -math.inf if found.group(1) == "-inf" else float(found.group(1))


def _true_peak_effects():
    # Oversampled four times: the peaks between samples that a player's converter makes.
    return ["rate", "-v", str(OVERSAMPLE * pcm.RATE), "stats"]


def true_peak(signal):
    """True peak in dBTP of a float signal."""
    return _peak_of(pcm.SOX + pcm.RAW_FLOAT + ["-", "-n"] + _true_peak_effects(),
                    pcm.to_bytes(signal))


def true_peak_of_file(path):
    """True peak in dBTP of a sound file (a WAV decoded from what the game ships)."""
    return _peak_of(pcm.SOX + [path, "-n"] + _true_peak_effects())


def energy_below(signal, frequency=150.0):
    """The share of the signal's energy under `frequency` Hz, 0..1."""
    total = _mean_square(signal)
    if total <= 0.0:
        return 0.0
    low = pcm.process(signal, ["sinc", "-n", "16384", "-%d" % int(frequency)])
    return _mean_square(low[: len(signal)]) / total


def decibels(gain):
    return 20.0 * math.log10(gain)

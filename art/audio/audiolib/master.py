"""Mastering: every file to its kind's loudness, under the true-peak ceiling as shipped.

The signal is brought to its gated loudness; where that would push the peaks too high a
limiter pulls them down and the loudness is taken again. The MP3 is then decoded and measured,
because encoding moves peaks and takes off some loudness: a decoded file over the ceiling is
lowered by the excess, one off its loudness is moved back (or limited harder where the
ceiling leaves no room), and encoded again.
"""

import math
import operator
import os
import tempfile
from array import array
from itertools import repeat

from . import loudness, mix, pcm

# The limiter leaves this much room under the ceiling for what the encoder adds.
_ENCODER_ROOM = 0.7
# What the encoder usually takes off the loudness (LU): aimed over at first, so that most
# files need one encoding only.
_ENCODER_LOSS = 0.3
# Blocks of the limiter's gain curve: 0.7 ms, short against a click, long against buzz.
_BLOCK = 32
# The gain falls at most this fast ahead of a peak and recovers this fast after it (dB/block).
_ATTACK_DB = 2.0
_RELEASE_DB = 0.05
_STEPS = tuple(float(k) for k in range(_BLOCK))


def _from_db(value):
    return 10.0 ** (value / 20.0)


def limit(signal, ceiling_db, loop):
    """`signal` with every sample under `ceiling_db` dBFS, by a smooth gain curve.

    The gain of each block is what keeps its peak under the ceiling; it falls ahead of a peak
    and recovers slowly after it, and inside a block it moves in a straight line, so it never
    steps. A loop's curve runs round the ring: the gain at its end is the gain at its start.
    """
    ceiling = _from_db(ceiling_db)
    count = len(signal)
    blocks = (count + _BLOCK - 1) // _BLOCK
    wanted = []
    for index in range(blocks):
        part = signal[index * _BLOCK : (index + 1) * _BLOCK]
        top = max(max(part), -min(part))
        wanted.append(min(1.0, ceiling / top) if top > 0.0 else 1.0)
    if min(wanted) >= 1.0:
        return signal
    release = _from_db(_RELEASE_DB)
    attack = _from_db(_ATTACK_DB)
    gain = list(wanted)
    # Twice round a loop's ring settles the curve across its join.
    for _ in range(2 if loop else 1):
        for index in range(blocks):
            previous = gain[index - 1] if index or loop else 1.0
            gain[index] = min(gain[index], previous * release)
        for index in range(blocks - 1, -1, -1):
            following = gain[(index + 1) % blocks] if index < blocks - 1 or loop else 1.0
            gain[index] = min(gain[index], following * attack)
    # The gain at the start of each block: never above the gain of the blocks either side.
    edges = [min(gain[index - 1] if index or loop else gain[0], gain[index]) for index in range(blocks)]
    edges.append(edges[0] if loop else gain[-1])
    result = array("f", signal)
    for index in range(blocks):
        start, end = edges[index], edges[index + 1]
        if start >= 1.0 and end >= 1.0:
            continue
        first = index * _BLOCK
        part = result[first : first + _BLOCK]
        slope = (end - start) / _BLOCK
        steps = map(operator.mul, _STEPS[: len(part)], repeat(slope))
        result[first : first + len(part)] = array(
            "f", map(operator.mul, part, map(operator.add, repeat(start), steps)))
    return result


def _to_loudness(signal, target):
    level = loudness.gated_loudness(signal)
    if not math.isfinite(level):
        raise ValueError("silent")
    return pcm.scaled(signal, _from_db(target - level))


def _fit_under(signal, target, ceiling, loop):
    """`signal` at `target` LUFS with its true peak under `ceiling` dBTP, limited as needed.

    Limiting lowers the loudness, which the next round gains back; the limiter's ceiling is
    lowered each round by what the true peak still passes (the peaks between samples and the
    gain back), until both hold.
    """
    shaped = _to_loudness(signal, target)
    limit_at = ceiling - 0.5
    for _ in range(12):
        over = loudness.true_peak(shaped) - ceiling
        if over <= 0.0:
            break
        limit_at -= over
        shaped = _to_loudness(limit(shaped, limit_at, loop), target)
    return shaped


def master(signal, path, bitrate, kind, loop):
    """Masters `signal` as a file of `kind` and writes it to `path`; returns what it measured."""
    target = mix.file_loudness(kind)
    ceiling = mix.TRUE_PEAK_CEILING
    try:
        shaped = _fit_under(signal, target + _ENCODER_LOSS, ceiling - _ENCODER_ROOM, loop)
    except ValueError:
        raise ValueError("%s is silent" % path)
    room_left = _ENCODER_ROOM
    with tempfile.TemporaryDirectory() as scratch:
        decoded = os.path.join(scratch, "decoded.wav")
        for _ in range(8):
            pcm.encode(shaped, path, bitrate)
            pcm.decode(path, decoded)
            peak = loudness.true_peak_of_file(decoded)
            heard = loudness.gated_loudness(pcm.read_wav(decoded))
            # The encoder drops the top octave and moves peaks: what it did is measured and
            # corrected, by what the loudness misses as far as the ceiling lets it.
            wanted = target - heard
            room = ceiling - 0.1 - peak
            if peak > ceiling:
                shaped = pcm.scaled(shaped, _from_db(room))
            elif wanted < -0.2 or (wanted > 0.2 and room >= wanted):
                shaped = pcm.scaled(shaped, _from_db(wanted))
            elif wanted > 0.2:
                # Too peaky for its loudness as encoded: more room for the encoder, limit again.
                room_left += 0.5
                shaped = _fit_under(shaped, target + 0.1, ceiling - room_left, loop)
            else:
                break
        if peak > ceiling:
            raise RuntimeError("%s stays above %.1f dBTP after encoding" % (path, ceiling))
        return {"path": path, "file": heard, "peak": peak}

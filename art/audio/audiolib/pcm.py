"""Mono PCM signals as float arrays, and the sox/lame calls that make and encode them.

Every sound of the game is built here from numbers alone: sox renders tones, noise and
filters, Python places events and joins loops, lame writes the MP3. Nothing depends on
the clock or on an unseeded generator, so the same sources always give the same bytes.
"""

import itertools
import math
import operator
import os
import subprocess
import sys
from array import array

RATE = 44100

# Raw little-endian 32-bit float mono: what every sox call here reads and writes.
RAW_FLOAT = ["-t", "raw", "-e", "floating-point", "-b", "32", "-L", "-c", "1", "-r", str(RATE)]
# -R seeds sox's noise and dither with fixed numbers; -D drops dither on the final 16 bits.
SOX = ["sox", "-R", "-D", "-V1"]


def to_bytes(signal):
    if sys.byteorder != "little":
        signal = array("f", signal)
        signal.byteswap()
    return signal.tobytes()


def _from_bytes(data):
    signal = array("f")
    signal.frombytes(data[: len(data) - len(data) % 4])
    if sys.byteorder != "little":
        signal.byteswap()
    return signal


def _run(command, stdin=None):
    result = subprocess.run(command, input=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if result.returncode != 0:
        raise RuntimeError(
            "%s failed (%d): %s" % (command[0], result.returncode, result.stderr.decode(errors="replace"))
        )
    return result.stdout


def num(value):
    """Formats a number for a sox argument: fixed decimals, so the command line is stable."""
    return "%.5f" % value


def seconds(count):
    """The number of samples in `count` seconds."""
    return int(round(count * RATE))


def synth(length, *generators, effects=()):
    """Renders sox's synth for `length` seconds, e.g. synth(2, "sine", "440", effects=["fade", ...])."""
    command = SOX + ["-n"] + RAW_FLOAT + ["-", "synth", num(length)] + list(generators)
    return _from_bytes(_run(command + list(effects)))


def noise(length, colour, offset):
    """`colour` noise ("white", "pink", "brown") of `length` seconds.

    sox's noise has a fixed seed in repeatable mode, so layers start at different offsets
    into the sequence to stay uncorrelated.
    """
    raw = synth(offset + length, colour + "noise")
    start = seconds(offset)
    return raw[start : start + seconds(length)]


def process(signal, effects):
    """Runs `signal` through a chain of sox effects; the result may be longer (reverb tails)."""
    command = SOX + RAW_FLOAT + ["-"] + RAW_FLOAT + ["-"] + list(effects)
    return _from_bytes(_run(command, to_bytes(signal)))


def read_wav(path, effects=()):
    """Reads any file sox knows, resampled to our rate and mono, through optional effects."""
    command = SOX + [path] + RAW_FLOAT + ["-", "channels", "1", "rate", "-v", str(RATE)]
    return _from_bytes(_run(command + list(effects)))


def silence(count):
    return array("f", bytes(4 * count))


def length_of(signal):
    return len(signal) / RATE


def scaled(signal, gain):
    return array("f", map(operator.mul, signal, [gain] * len(signal)))


def mix_into(target, signal, offset, gain=1.0):
    """Adds `signal` × `gain` into `target` from sample `offset`; what falls past the end is dropped."""
    if offset >= len(target) or offset + len(signal) <= 0:
        return
    start = max(0, offset)
    skip = start - offset
    end = min(len(target), offset + len(signal))
    part = signal[skip : skip + end - start]
    if gain != 1.0:
        part = scaled(part, gain)
    target[start:end] = array("f", map(operator.add, target[start:end], part))


def mix_wrapped(target, signal, offset, gain=1.0):
    """Adds `signal` into `target` as into a ring: what runs past the end continues at the start."""
    size = len(target)
    offset %= size
    position = 0
    while position < len(signal):
        chunk = min(len(signal) - position, size - offset)
        mix_into(target, signal[position : position + chunk], offset, gain)
        position += chunk
        offset = 0


def multiply(signal, envelope):
    """Sample-wise product; `envelope` at least as long as `signal`."""
    return array("f", map(operator.mul, signal, envelope))


def curve(count, function):
    """`function` of the position 0..1 sampled `count` times, as a float array."""
    if count <= 1:
        return array("f", [function(0.0)] * count)
    return array("f", (function(i / (count - 1)) for i in range(count)))


def slow_curve(count, function, step=32):
    """`function` of the time in seconds, `count` samples of it, for curves that move slowly
    (swells): taken once per `step` samples and held, a step far under hearing."""
    coarse = [function(k * step / RATE) for k in range((count + step - 1) // step)]
    return array("f", itertools.chain.from_iterable(itertools.repeat(v, step) for v in coarse))[:count]


def fade(signal, fade_in, fade_out):
    """Raised-cosine fades of `fade_in` and `fade_out` seconds at the ends."""
    result = array("f", signal)
    for length, at_start in ((seconds(fade_in), True), (seconds(fade_out), False)):
        length = min(length, len(result))
        if length <= 0:
            continue
        ramp = curve(length, lambda x: 0.5 - 0.5 * math.cos(math.pi * x))
        if at_start:
            result[:length] = multiply(result[:length], ramp)
        else:
            ramp.reverse()
            result[len(result) - length :] = multiply(result[len(result) - length :], ramp)
    return result


def trim_tail(signal, threshold=0.001, keep=0.05):
    """Drops the near-silent end (below `threshold`), keeping `keep` s after the last sound."""
    end = len(signal)
    while end > 0 and abs(signal[end - 1]) < threshold:
        end -= 1
    return signal[: min(len(signal), end + seconds(keep))]


def fit(signal, count):
    """Cuts or pads with silence to exactly `count` samples."""
    if len(signal) >= count:
        return signal[:count]
    return signal + silence(count - len(signal))


def loop_crossfade(signal, loop, overlap):
    """A loop of `loop` samples from a longer signal whose end is crossfaded into its start.

    The samples past `loop` fade out over the first `overlap` samples while the start fades
    in, so the last sample of the loop runs on into its first one without a step. Equal-power
    curves suit the uncorrelated noise beds this is used for.
    """
    if len(signal) < loop + overlap:
        raise ValueError("loop_crossfade needs %d samples, got %d" % (loop + overlap, len(signal)))
    result = signal[:loop]
    rising = curve(overlap, lambda x: math.sin(0.5 * math.pi * x))
    falling = curve(overlap, lambda x: math.cos(0.5 * math.pi * x))
    head = multiply(result[:overlap], rising)
    tail = multiply(signal[loop : loop + overlap], falling)
    result[:overlap] = array("f", map(operator.add, head, tail))
    return result


def loop_fold(signal, loop):
    """A loop of `loop` samples whose overhang (echoes, decays) is added back onto its start.

    Exact for events passed through time-invariant effects: the start then sounds as if the
    loop had already been playing, and the wrap has no step.
    """
    result = fit(signal, loop)
    position = loop
    while position < len(signal):
        mix_into(result, signal[position : position + loop], 0)
        position += loop
    return result


def periodic(render, loop):
    """Renders two periods with `render(count)` and keeps the second, past filter start-up."""
    both = render(2 * loop)
    return fit(both[loop:], loop)


def peak(signal):
    return max((abs(x) for x in signal), default=0.0)


def encode(signal, path, bitrate):
    """Writes `signal` (full scale 1.0) to `path` as a mono CBR MP3, as it is.

    lame gets raw 16-bit samples and no tag options, so the file carries no ID3 tag and no
    date; its Info frame records the encoder delay and padding, which lets a gapless player
    loop the file without a gap. Written beside the target and renamed, so a failed run
    never leaves a half file under the real name.
    """
    if not signal:
        raise ValueError("no samples for " + path)
    pcm = _run(SOX + RAW_FLOAT + ["-"] + ["-t", "raw", "-e", "signed", "-b", "16", "-L", "-"],
               to_bytes(signal))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    partial = path + ".partial"
    _run(
        ["lame", "--quiet", "-r", "-s", "44.1", "--bitwidth", "16", "--signed", "--little-endian",
         "-m", "m", "--cbr", "-b", str(bitrate), "-q", "2", "-", partial],
        pcm,
    )
    os.replace(partial, path)


def decode(path, wav):
    """Decodes an MP3 into a WAV file as a gapless player does (delay and padding dropped)."""
    _run(["lame", "--quiet", "--decode", path, wav])

#!/usr/bin/env python3
"""Measures a built audio/ folder as the game plays it: loudness per kind, true peaks, lows.

    measure.py build/debug/assets/audio [--files] [--lows a.mp3,b.mp3]

Each MP3 is decoded with lame (what a player hears is the decoded file) and measured: gated
loudness, the loudness heard in the game (plus the playback gain of its kind), the true peak
and the share of energy below 150 Hz, which a phone's speaker does not play.
"""

import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

from audiolib import loudness, mix, pcm  # noqa: E402


def measure(folder, path):
    with tempfile.TemporaryDirectory() as scratch:
        wav = os.path.join(scratch, "decoded.wav")
        subprocess.run(["lame", "--quiet", "--decode", os.path.join(folder, path), wav], check=True)
        signal = pcm.read_wav(wav)
        kind = mix.kind_of(path)
        level = loudness.gated_loudness(signal)
        return {
            "path": path,
            "kind": kind,
            "file": level,
            "heard": level + loudness.decibels(mix.KINDS[kind].gain),
            "peak": loudness.true_peak_of_file(wav),
            "low": loudness.energy_below(signal),
            "seconds": pcm.length_of(signal),
        }


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    parser.add_argument("folder")
    parser.add_argument("--files", action="store_true", help="one line per file as well")
    parser.add_argument("--jobs", type=int, default=3)
    args = parser.parse_args()

    paths = sorted(os.path.relpath(os.path.join(root, name), args.folder)
                   for root, _, names in os.walk(args.folder) for name in names
                   if name.endswith(".mp3"))
    with concurrent.futures.ProcessPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(measure, [args.folder] * len(paths), paths))

    if args.files:
        for r in results:
            print("%-40s %-11s file %6.1f heard %6.1f peak %5.1f low %3.0f%% %5.1f s"
                  % (r["path"], r["kind"], r["file"], r["heard"], r["peak"], 100 * r["low"],
                     r["seconds"]))
    print("%-11s %5s %7s | %-19s | %-7s | %s" % ("kind", "files", "target", "heard min/mean/max",
                                                  "peak", "MB"))
    for kind in mix.KINDS:
        rows = [r for r in results if r["kind"] == kind]
        if not rows:
            continue
        heard = [r["heard"] for r in rows]
        size = sum(os.path.getsize(os.path.join(args.folder, r["path"])) for r in rows)
        print("%-11s %5d %7.1f | %5.1f %5.1f %5.1f | %5.1f | %.2f"
              % (kind, len(rows), mix.KINDS[kind].heard, min(heard), sum(heard) / len(heard),
                 max(heard), max(r["peak"] for r in rows), size / 1e6))
    total = sum(os.path.getsize(os.path.join(args.folder, p)) for p in paths)
    print("%d files, %.2f MB" % (len(paths), total / 1e6))
    return 0


if __name__ == "__main__":
    sys.exit(main())

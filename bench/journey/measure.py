#!/usr/bin/env python3
"""Whole-process figures of the game, for one or more builds side by side.

  bench/journey/measure.py build/release/veyrun [/tmp/base/build/release/veyrun ...] [--runs 5]
  VEYRUN_TEXTURES=png bench/journey/measure.py ...     the same with the PNG path, no ETC1

For each build, alternating runs so that the machine's load falls on all alike:
  first frame   wall time from the process start to the first drawn menu frame
                (first-frame.play prints one line after one frame)
  load          wall time from the tap that starts "neanderthal2" to "continueTap" shown
                (the "state" lines bracketing it in neanderthal2.play): mostly fixed frames of
                menu exit, fades and the intro's skip
  loader beyond fade
                what waiting for the pictures adds once the loading screen's own fade has
                ended, as the screen itself counts it (its "UILoadScreen: ... beyond the fade"
                line): in game frames and in wall time, 0 when every picture came within the
                fade; the script's own waits do not hide it
  texture MB    what the GPU holds for textures (the state report's "textureBytes") at
                "continueTap", and in hunt planning
  longest frame CPU ms in camp's first second
                the most main-thread CPU time one frame took from the loading screen's pop
                (which builds the camp) through the camp's fade in to its first second shown
                (the state report's "longestFrameCpuMs"): software GL's drawing counts in it as
                far as it runs on the main thread; the target is 4 ms
  peak RSS      VmHWM of the whole road menu -> loading -> camp -> hunt planning, offscreen at
                1080x1920 drawing every frame (what a phone draws), from the kernel's rusage
Medians are printed; every run plays in a fresh data folder, never a player's save.
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
BEYOND_FADE = re.compile(r"UILoadScreen: \d+ pictures, (\d+) frames and (\d+) ms beyond the fade")
# The heaviest story is the last one: the progress that opens it.
STORE = """<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
\t<key>progress</key>
\t<integer>3</integer>
</dict>
</plist>
"""


def play(binary, script, draw_every):
    """Runs one script offscreen; returns (seconds of each stdout line from start, the states,
    peak KiB, standard error)."""
    with tempfile.TemporaryDirectory(prefix="veyrun-measure-") as data:
        with open(os.path.join(data, "store.plist"), "w") as store:
            store.write(STORE)
        env = dict(os.environ, VEYRUN_DATA_DIR=data, SDL_AUDIODRIVER="dummy",
                   VEYRUN_REPORT_FRAME_CPU="1")
        command = [binary, "--play", os.path.join(HERE, script), "--offscreen", "--size",
                   "1080x1920", "--draw-every", str(draw_every)]
        start = time.monotonic()
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   env=env)
        stamps = []
        states = []
        for line in process.stdout:
            stamps.append(time.monotonic() - start)
            try:
                states.append(json.loads(line))
            except ValueError:
                states.append({})
        errors = process.stderr.read().decode(errors="replace")
        _, status, usage = os.wait4(process.pid, 0)
        if status != 0:
            sys.exit(f"{binary} {script} failed:\n{errors}")
        return stamps, states, usage.ru_maxrss, errors


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binaries", nargs="+")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--draw-every", type=int, default=1)
    args = parser.parse_args()
    figures = {binary: {"first frame ms": [], "load ms": [], "loader beyond fade ms": [],
                        "loader beyond fade frames": [],
                        "texture MB at continueTap": [], "texture MB in hunt": [],
                        "longest frame CPU ms in camp's first second": [],
                        "peak RSS MB": []}
               for binary in args.binaries}
    for _ in range(args.runs):
        for binary in args.binaries:
            stamps, _, _, _ = play(binary, "first-frame.play", args.draw_every)
            figures[binary]["first frame ms"].append(stamps[0] * 1000)
            stamps, states, peak, errors = play(binary, "neanderthal2.play", args.draw_every)
            figure = figures[binary]
            figure["load ms"].append((stamps[2] - stamps[0]) * 1000)
            # A build without the line reports none: shown as 0.
            beyond = BEYOND_FADE.search(errors)
            figure["loader beyond fade ms"].append(int(beyond.group(2)) if beyond else 0)
            figure["loader beyond fade frames"].append(int(beyond.group(1)) if beyond else 0)
            # A build without the figure reports none: shown as 0.
            figure["texture MB at continueTap"].append(states[2].get("textureBytes", 0) / 1e6)
            figure["texture MB in hunt"].append(states[-1].get("textureBytes", 0) / 1e6)
            figure["longest frame CPU ms in camp's first second"].append(
                states[3].get("longestFrameCpuMs", 0))
            figure["peak RSS MB"].append(peak / 1024)
    names = list(next(iter(figures.values())).keys())
    print("| figure | " + " | ".join(args.binaries) + " |")
    print("|---|" + "---|" * len(args.binaries))
    for name in names:
        cells = []
        for binary in args.binaries:
            values = figures[binary][name]
            digits = 1 if "frame CPU" in name else 0
            cells.append(f"{statistics.median(values):.{digits}f} "
                         f"({min(values):.{digits}f}-{max(values):.{digits}f})")
        print(f"| {name} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Builds every sound of the game into an asset folder "audio/".

    generate.py --stories assets/stories --out build/assets/audio --state build/audio.json

Each file is a pure function of its name and of this generator's sources, so the build
remembers a hash of both per file (the state file) and remakes only what is new or what a
changed generator would change; files it made earlier that the catalogue no longer names
are removed. --only remakes the named files alone, without touching the state.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
# The generator runs from the build: it leaves no byte-code in the source tree.
sys.dont_write_bytecode = True

from audiolib import ambience, catalogue, effects, music, voices  # noqa: E402

BUILDERS = {
    "campfire": lambda: ambience.campfire(),
    "crickets": lambda: ambience.crickets(),
    "storyteller": lambda: ambience.storyteller(),
    "background": ambience.background,
    "finished": lambda: effects.finished(),
    "tap": effects.tap,
    "acting": effects.acting,
    "llop": effects.llop,
    "oliba": effects.oliba,
    "espiritu": lambda: music.espiritu(),
    "lacaza": lambda: music.lacaza(),
    "voice": voices.line,
}


def generator_digest():
    """A hash of every source of the generator: a change to any of them remakes everything."""
    digest = hashlib.sha256()
    sources = [os.path.join(HERE, "generate.py")]
    library = os.path.join(HERE, "audiolib")
    sources += sorted(os.path.join(library, n) for n in os.listdir(library) if n.endswith(".py"))
    for path in sources:
        digest.update(os.path.relpath(path, HERE).encode("utf-8"))
        with open(path, "rb") as source:
            digest.update(source.read())
    return digest.hexdigest()


def recipe(entry, generator):
    return hashlib.sha256((generator + "|" + entry.path).encode("utf-8")).hexdigest()


def build_one(entry, out):
    """Runs in a worker process: renders one entry, masters it and writes its MP3."""
    from audiolib import master, mix

    signal, bitrate = BUILDERS[entry.builder](*entry.args)
    kind = mix.kind_of(entry.path)
    made = master.master(signal, os.path.join(out, entry.path), bitrate, kind, kind in mix.LOOPS)
    return made["file"] - mix.file_loudness(kind)


def load_state(path):
    try:
        with open(path, encoding="utf-8") as state:
            data = json.load(state)
        return data if isinstance(data, dict) else {}
    except (OSError, ValueError):
        return {}


def save_state(path, state):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    partial = path + ".partial"
    with open(partial, "w", encoding="utf-8") as out:
        json.dump(state, out, indent=0, sort_keys=True)
    os.replace(partial, path)


def remove_stale(out, previous, current):
    """Deletes the files an earlier run made that the catalogue no longer names."""
    removed = 0
    for path in sorted(set(previous) - set(current)):
        full = os.path.join(out, path)
        if os.path.isfile(full):
            os.remove(full)
            removed += 1
    if removed:
        print("audio: removed %d files no longer named" % removed)


def run(entries, out, jobs):
    failures = []
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
        futures = {pool.submit(build_one, entry, out): entry for entry in entries}
        for future in concurrent.futures.as_completed(futures):
            path = futures[future].path
            try:
                miss = future.result()
            except Exception as error:  # reported together below; the rest still builds
                failures.append((path, error))
                continue
            # A sound too peaky for its loudness under the ceiling comes out quieter.
            if abs(miss) > 1.0:
                print("audio: %s is %+.1f LU off its loudness" % (path, miss))
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    parser.add_argument("--stories", default="", help="folder of the story XML files")
    parser.add_argument("--out", required=True, help="the audio/ folder to write into")
    parser.add_argument("--state", default="", help="where to remember what was built")
    parser.add_argument("--only", default="", help="comma-separated files to (re)make alone")
    parser.add_argument("--list", action="store_true", help="print the catalogue and stop")
    parser.add_argument("--jobs", type=int, default=0, help="worker processes (default: cores, at most 8)")
    args = parser.parse_args()

    scan = catalogue.StoryScan.of_folder(args.stories)
    entries = catalogue.entries(scan)
    if args.list:
        for entry in entries:
            print(entry.path)
        return 0

    jobs = args.jobs or min(8, os.cpu_count() or 1)
    generator = generator_digest()
    started = time.monotonic()
    if args.only:
        wanted = set(p for p in args.only.split(",") if p)
        chosen = [e for e in entries if e.path in wanted]
        unknown = wanted - set(e.path for e in chosen)
        if unknown:
            print("audio: not in the catalogue: %s" % ", ".join(sorted(unknown)), file=sys.stderr)
            return 2
        failures = run(chosen, args.out, jobs)
        state = None
    else:
        previous = load_state(args.state) if args.state else {}
        state = {e.path: recipe(e, generator) for e in entries}
        chosen = [e for e in entries
                  if previous.get(e.path) != state[e.path]
                  or not os.path.isfile(os.path.join(args.out, e.path))]
        remove_stale(args.out, previous, state)
        failures = run(chosen, args.out, jobs)
        for path, _ in failures:
            del state[path]
        if args.state:
            save_state(args.state, state)

    for path, error in failures:
        print("audio: %s failed: %s" % (path, error), file=sys.stderr)
    print("audio: made %d of %d files in %.1f s with %d workers"
          % (len(chosen) - len(failures), len(entries), time.monotonic() - started, jobs))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

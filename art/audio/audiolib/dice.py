"""Deterministic draws for one sound, seeded from its name.

Only Random.random() is used, whose sequence for an integer seed is the same on every
Python 3, so the draws (and the sounds) never change between machines.
"""

import hashlib
import random


class Dice:
    def __init__(self, *parts):
        digest = hashlib.sha256("/".join(str(p) for p in parts).encode("utf-8")).digest()
        self._random = random.Random(int.from_bytes(digest[:8], "big"))

    def real(self, low, high):
        """A real in [low, high)."""
        return low + (high - low) * self._random.random()

    def integer(self, low, high):
        """An integer in low..high, both included."""
        return min(high, low + int(self._random.random() * (high - low + 1)))

    def pick(self, choices):
        return choices[self.integer(0, len(choices) - 1)]

    def chance(self, probability):
        return self._random.random() < probability

    def gauss(self):
        """Roughly normal, mean 0 and spread 1 (sum of uniforms: cheap and stable)."""
        return sum(self._random.random() for _ in range(4)) * 1.7320508 - 3.4641016

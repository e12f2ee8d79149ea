#!/usr/bin/env python3
"""Writes the engine sample scene's small atlas: sample.png (straight alpha) and sample.plist.

Frames test what the atlas format can say: a plain square, a picture with a transparent margin
(outlines), a frame stored rotated, a trimmed frame with an offset, a ring, and a bunny for the
sprite benchmark. Run it again after changing it; the outputs are committed beside it.
"""
import math
import struct
import zlib

PAGE = 256


def write_png(path, width, height, pixels):
    rows = b"".join(b"\0" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        out.write(chunk(b"IEND", b""))


page = [0] * (PAGE * PAGE * 4)


def put(x, y, rgba):
    i = (y * PAGE + x) * 4
    page[i:i + 4] = rgba


frames = []


def add(name, x, y, source, draw, rotated=False, trim=None):
    """draw(sx, sy) gives the RGBA of a source pixel; trim = (tx, ty, tw, th) in the source."""
    sw, sh = source
    tx, ty, tw, th = trim if trim else (0, 0, sw, sh)
    for sy in range(ty, ty + th):
        for sx in range(tx, tx + tw):
            lx, ly = sx - tx, sy - ty
            if rotated:  # turned 90 degrees clockwise: (lx, ly) -> (th - 1 - ly, lx)
                put(x + th - 1 - ly, y + lx, draw(sx, sy))
            else:
                put(x + lx, y + ly, draw(sx, sy))
    offset = (tx + tw / 2 - sw / 2 + 0.0, (sh / 2 - (ty + th / 2)) + 0.0)
    frames.append((name, (x, y, tw, th), rotated, offset, source))


def square(sx, sy):
    return (230, 120, 40, 255)


def circle(sx, sy):
    d = math.hypot(sx + 0.5 - 48, sy + 0.5 - 48)
    return (70, 130, 200, 255) if d <= 30 else (0, 0, 0, 0)


def arrow(sx, sy):
    return (220, 30, 30, 255) if sx < 20 else (30, 30, 220, 255)


def trimmed(sx, sy):
    return (40, 200, 60, 255)


def ring(sx, sy):
    d = math.hypot(sx + 0.5 - 64, sy + 0.5 - 64)
    return (247, 241, 212, 255) if 44 <= d <= 62 else (0, 0, 0, 0)


def bunny(sx, sy):
    ear = (sx in range(6, 10) or sx in range(16, 20)) and sy < 14
    body = math.hypot(sx - 13, sy - 24) <= 12
    return (250, 250, 250, 255) if ear or body else (0, 0, 0, 0)


add("square.png", 2, 40, (32, 32), square)
add("circle.png", 50, 2, (96, 96), circle)
add("arrow.png", 160, 2, (40, 20), arrow, rotated=True)
add("trimmed.png", 200, 2, (64, 64), trimmed, trim=(48, 0, 16, 16))
add("ring.png", 2, 114, (128, 128), ring)
add("bunny.png", 150, 120, (26, 37), bunny)

write_png("sample.png", PAGE, PAGE, page)

entries = []
for name, (x, y, w, h), rotated, (ox, oy), (sw, sh) in frames:
    entries.append(f"""        <key>{name}</key>
        <dict>
            <key>frame</key>
            <string>{{{{{x},{y}}},{{{w},{h}}}}}</string>
            <key>offset</key>
            <string>{{{ox:g},{oy:g}}}</string>
            <key>rotated</key>
            <{'true' if rotated else 'false'}/>
            <key>sourceSize</key>
            <string>{{{sw},{sh}}}</string>
        </dict>""")
with open("sample.plist", "w") as out:
    out.write(f"""<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
{chr(10).join(entries)}
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key>
        <integer>1</integer>
        <key>size</key>
        <string>{{{PAGE},{PAGE}}}</string>
        <key>textureFileName</key>
        <string>sample.png</string>
    </dict>
</dict>
</plist>
""")

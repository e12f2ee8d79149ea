#!/usr/bin/env python3
"""Shrinks screenshots for docs/screens: each PNG (8-bit RGB or RGBA, as the game writes them)
averaged over FACTOR x FACTOR blocks and written as RGB, each channel to a multiple of 8. With --sheet, the pictures side by side
in one file instead. Standard library only.

  scripts/shrink-png.py 4 out/ shot1.png shot2.png        out/shot1.png, out/shot2.png
  scripts/shrink-png.py 4 --sheet sheet.png a.png b.png    a and b in one row
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path + " is no PNG"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), path + ": only 8-bit RGB or RGBA"
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def shrink(picture, factor):
    width, height, channels, rows = picture
    small_w, small_h = width // factor, height // factor
    out = []
    for y in range(small_h):
        line = bytearray(small_w * 3)
        block = rows[y * factor:(y + 1) * factor]
        for x in range(small_w):
            for c in range(3):
                total = 0
                for row in block:
                    base = x * factor * channels + c
                    total += sum(row[base:base + factor * channels:channels])
                line[x * 3 + c] = total // (factor * factor)
        out.append(line)
    return small_w, small_h, out


def write_png(path, width, height, rows, step=8):
    # Each channel kept to multiples of `step` and each row stored as its difference from the
    # row above: the flat colours of the game's art then compress to a fraction.
    rows = [bytes(v - v % step for v in row) for row in rows]
    raw, previous = b"", bytes(len(rows[0])) if rows else b""
    for row in rows:
        raw += b"\x02" + bytes((a - b) & 255 for a, b in zip(row, previous))
        previous = row
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def main(arguments):
    factor = int(arguments[0])
    if arguments[1] == "--sheet":
        smalls = [shrink(read_png(path), factor) for path in arguments[3:]]
        height = max(s[1] for s in smalls)
        rows = [bytearray() for _ in range(height)]
        for w, h, picture in smalls:
            for y in range(height):
                rows[y] += picture[y] if y < h else bytearray(w * 3)
        write_png(arguments[2], sum(s[0] for s in smalls), height, rows)
        return 0
    for path in arguments[2:]:
        w, h, picture = shrink(read_png(path), factor)
        write_png(arguments[1] + "/" + path.rsplit("/", 1)[-1], w, h, picture)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

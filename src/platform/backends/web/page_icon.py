#!/usr/bin/env python3
"""Draws the game's home-screen icon: a palisade of sharpened stakes under a dusk sky, with a
red flag on its middle stake. Writes one PNG per size given.

Usage: page_icon.py FOLDER SIZE:NAME...   (e.g. 192:icon-192.png 512:icon-512.png)
"""
import math
import struct
import sys
import zlib

SKY_TOP = (38, 44, 82)
SKY_LOW = (214, 120, 62)
GROUND = (58, 74, 38)
WOOD = (150, 98, 52)
WOOD_DARK = (92, 56, 28)
WOOD_LIGHT = (186, 132, 76)
FLAG = (192, 40, 32)
POLE = (60, 40, 24)

# Shapes on a unit square, y downwards. Stakes: (left, right, top of the point, shoulder).
STAKES = [(0.08, 0.24, 0.44, 0.52), (0.26, 0.42, 0.38, 0.46), (0.44, 0.60, 0.34, 0.42),
          (0.62, 0.78, 0.38, 0.46), (0.80, 0.96, 0.44, 0.52)]
GROUND_TOP = 0.80
RAIL = (0.60, 0.66)


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def stake_at(x, y):
    """The colour of the stake under (x, y), or None."""
    for left, right, tip, shoulder in STAKES:
        if not left <= x <= right or y > GROUND_TOP + 0.02:
            continue
        middle = (left + right) / 2
        half = (right - left) / 2
        if y < shoulder:
            # The sharpened point: a triangle from the tip to the shoulder.
            reach = half * (y - tip) / (shoulder - tip)
            if y < tip or abs(x - middle) > reach:
                continue
        edge = min(x - left, right - x)
        if edge < 0.012:
            return WOOD_DARK
        return WOOD_LIGHT if x < middle - half * 0.35 else WOOD
    return None


def flag_at(x, y):
    pole_x, pole_top = 0.52, 0.10
    if abs(x - pole_x) < 0.012 and pole_top <= y <= 0.36:
        return POLE
    # A pennant that narrows to the right, with a gentle wave.
    if pole_x <= x <= pole_x + 0.30:
        t = (x - pole_x) / 0.30
        wave = 0.02 * math.sin(t * math.pi * 1.6)
        top = pole_top + 0.01 + wave + 0.045 * t
        bottom = pole_top + 0.13 + wave - 0.045 * t
        if top <= y <= bottom:
            return FLAG
    return None


def colour_at(x, y):
    for shape in (flag_at, stake_at):
        c = shape(x, y)
        if c:
            return c
    if RAIL[0] <= y <= RAIL[1] and 0.06 <= x <= 0.98:
        return WOOD_DARK
    if y >= GROUND_TOP:
        return GROUND
    # The sky, with a low sun behind the fence.
    sky = mix(SKY_TOP, SKY_LOW, min(1.0, y / GROUND_TOP) ** 1.6)
    sun = math.hypot(x - 0.30, y - 0.70)
    if sun < 0.16:
        sky = mix(sky, (250, 214, 120), min(1.0, (0.16 - sun) / 0.04))
    return sky


def draw(size):
    """Rows of RGB bytes, each pixel the average of 3x3 samples."""
    samples = 3
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter type: none
        for px in range(size):
            acc = [0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    acc[0] += c[0]
                    acc[1] += c[1]
                    acc[2] += c[2]
            row.extend(round(v / (samples * samples)) for v in acc)
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    folder = sys.argv[1]
    for wanted in sys.argv[2:]:
        size, name = wanted.split(":", 1)
        with open(f"{folder}/{name}", "wb") as out:
            out.write(png(int(size), draw(int(size))))


if __name__ == "__main__":
    main()

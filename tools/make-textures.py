#!/usr/bin/env python3
"""Draws the game's small HUD textures (crosshairs, icons) into assets/textures/.

Standard library only: each picture is a function of the pixel position,
written as an RGBA PNG. Run from anywhere; it writes next to the repository's
assets/ folder.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "textures")


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            r, g, b, a = pixel(x + 0.5, y + 0.5)
            rows += bytes((int(r), int(g), int(b), int(a)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def coverage(distance, half_width):
    """Anti-aliased coverage of a stroke `half_width` pixels either side."""
    return max(0.0, min(1.0, half_width + 0.5 - abs(distance)))


def crosshair(colour):
    size = 64
    c = size / 2

    def pixel(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy)
        ring = coverage(r - 20, 1.5)
        # Four ticks with a gap in the middle, so the target stays visible.
        tick = 0.0
        if 6 < abs(dx) < 28:
            tick = max(tick, coverage(dy, 1.2))
        if 6 < abs(dy) < 28:
            tick = max(tick, coverage(dx, 1.2))
        dot = coverage(r, 1.5)
        a = max(ring, tick, dot)
        return (*colour, 255 * a)

    return size, size, pixel


def pack_icon():
    """A medic pack: white cross on a red rounded square."""
    size = 64

    def pixel(x, y):
        inside = 6 < x < 58 and 6 < y < 58
        cross = (26 < x < 38 and 14 < y < 50) or (14 < x < 50 and 26 < y < 38)
        if cross:
            return (245, 245, 245, 255)
        if inside:
            return (190, 30, 30, 255)
        return (0, 0, 0, 0)

    return size, size, pixel


def damage_vignette():
    """White at the screen's edges fading to clear well before the middle:
    the damage overlay's colour tints only the rim, so the view and the
    head-shot label stay readable under fire."""
    w, h = 256, 144

    def pixel(x, y):
        # Distance from the centre in an ellipse fitted to the frame.
        dx, dy = (x - w / 2) / (w / 2), (y - h / 2) / (h / 2)
        r = math.hypot(dx, dy) / math.sqrt(2)
        t = max(0.0, min(1.0, (r - 0.38) / 0.5))
        return (255, 255, 255, 255 * t * t * (3 - 2 * t))

    return w, h, pixel


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {
        "crosshair_green.png": crosshair((80, 230, 90)),
        "crosshair_red.png": crosshair((235, 50, 40)),
        "health_pack.png": pack_icon(),
        "damage_vignette.png": damage_vignette(),
    }
    for name, (w, h, pixel) in pictures.items():
        write_png(os.path.join(OUT, name), w, h, pixel)
        print("wrote", name)


if __name__ == "__main__":
    main()

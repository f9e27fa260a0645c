#!/usr/bin/env python3
"""Paints the tileable surface textures of the game's ground, buildings,
props and figures into assets/textures/surfaces/.

Standard library only. Every picture is made from tileable value noise
with a fixed seed, so running this again writes the same files. Each is
256 x 256 and wraps at its edges (the renderer repeats them and makes the
smaller mip levels itself). Run from anywhere:
    python3 tools/make-surfaces.py
"""
import math
import os
import random
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "textures", "surfaces")
SIZE = 256


def write_png(path, width, height, pixels):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            r, g, b, a = pixels[y * width + x]
            rows += bytes((clamp8(r), clamp8(g), clamp8(b), clamp8(a)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def clamp8(v):
    return max(0, min(255, int(v + 0.5)))


class Noise:
    """Value noise that wraps every `period` lattice cells."""

    def __init__(self, seed, period):
        rnd = random.Random(seed)
        self.period = period
        self.values = [rnd.random() for _ in range(period * period)]

    def at(self, x, y):
        p = self.period
        x0, y0 = math.floor(x), math.floor(y)
        fx, fy = x - x0, y - y0
        fx = fx * fx * (3 - 2 * fx)
        fy = fy * fy * (3 - 2 * fy)
        v = self.values
        i0, i1 = int(x0) % p, int(x0 + 1) % p
        j0, j1 = int(y0) % p, int(y0 + 1) % p
        a = v[j0 * p + i0] + (v[j0 * p + i1] - v[j0 * p + i0]) * fx
        b = v[j1 * p + i0] + (v[j1 * p + i1] - v[j1 * p + i0]) * fx
        return a + (b - a) * fy


class Fbm:
    """Octaves of tileable noise over the whole picture (0..1)."""

    def __init__(self, seed, base=4, octaves=4):
        self.layers = [Noise(seed * 31 + i, base << i) for i in range(octaves)]

    def at(self, u, v):
        total, amp, norm = 0.0, 1.0, 0.0
        for n in self.layers:
            total += n.at(u * n.period, v * n.period) * amp
            norm += amp
            amp *= 0.5
        return total / norm


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def picture(fn):
    px = []
    for y in range(SIZE):
        for x in range(SIZE):
            px.append(fn(x / SIZE, y / SIZE, x, y))
    return px


def shade(colour, k, alpha=255):
    return (colour[0] * k, colour[1] * k, colour[2] * k, alpha)


def grass():
    big, fine = Fbm(11, 4), Fbm(12, 16, 3)
    dark, light, dry = (58, 82, 34), (96, 124, 52), (128, 124, 66)

    def f(u, v, x, y):
        c = mix(dark, light, big.at(u, v))
        c = mix(c, dry, max(0.0, big.at(v, u) - 0.55) * 1.6)
        return shade(c, 0.78 + 0.42 * fine.at(u, v))
    return f


def dirt():
    big, fine, stones = Fbm(21, 4), Fbm(22, 32, 2), Fbm(23, 64, 1)

    def f(u, v, x, y):
        c = mix((92, 72, 50), (124, 98, 70), big.at(u, v))
        k = 0.8 + 0.35 * fine.at(u, v)
        if stones.at(u, v) > 0.82:
            c, k = (128, 118, 104), 0.85 + 0.2 * fine.at(v, u)
        return shade(c, k)
    return f


def mud():
    big, fine = Fbm(31, 4), Fbm(32, 24, 3)

    def f(u, v, x, y):
        n = big.at(u, v)
        c = mix((52, 40, 28), (82, 64, 44), n)
        if n < 0.38:
            c = mix(c, (70, 66, 58), 0.6)  # standing water catches the sky
        return shade(c, 0.82 + 0.3 * fine.at(u, v))
    return f


def rock():
    big, fine, crack = Fbm(41, 4), Fbm(42, 32, 2), Fbm(43, 8, 3)

    def f(u, v, x, y):
        c = mix((98, 96, 92), (140, 136, 128), big.at(u, v))
        k = 0.8 + 0.35 * fine.at(u, v)
        if abs(crack.at(u, v) - 0.5) < 0.018:
            k *= 0.55
        return shade(c, k)
    return f


def brick():
    rows, cols = 8, 4
    fine = Fbm(51, 32, 2)
    rnd = random.Random(52)
    tint = [[rnd.uniform(0.8, 1.12) for _ in range(cols)] for _ in range(rows)]

    def f(u, v, x, y):
        r = int(v * rows)
        off = 0.5 if r % 2 else 0.0
        cu = (u * cols + off) % cols
        c = int(cu)
        fu, fv = cu - c, v * rows - r
        k = 0.85 + 0.25 * fine.at(u, v)
        if fu < 0.05 or fv < 0.1:
            return shade((168, 160, 146), k)  # mortar
        return shade((150, 66, 46), k * tint[r][c])
    return f


def plaster():
    big, fine, stain = Fbm(61, 4), Fbm(62, 32, 2), Fbm(63, 3, 3)

    def f(u, v, x, y):
        c = mix((196, 184, 160), (216, 206, 184), big.at(u, v))
        c = mix(c, (150, 138, 112), max(0.0, stain.at(u, v) - 0.6) * 2.0)
        return shade(c, 0.9 + 0.14 * fine.at(u, v))
    return f


def planks():
    boards = 5
    grain, knots = Fbm(71, 2, 3), Fbm(72, 16, 2)
    rnd = random.Random(73)
    tint = [rnd.uniform(0.82, 1.12) for _ in range(boards)]

    def f(u, v, x, y):
        b = int(u * boards)
        fu = u * boards - b
        if fu < 0.035:
            return (38, 26, 16, 255)  # gap between boards
        g = grain.at(u * 0.4 + b * 0.2, v)
        lines = 0.5 + 0.5 * math.sin((fu * 9 + g * 6) * math.pi)
        k = (0.8 + 0.22 * lines) * tint[b]
        if knots.at(u, v) > 0.8:
            k *= 0.7
        return shade((132, 94, 58), k)
    return f


def corrugated():
    ridges = 12
    rust, fine = Fbm(81, 4), Fbm(82, 32, 2)

    def f(u, v, x, y):
        s = math.sin(u * ridges * 2 * math.pi)
        k = 0.72 + 0.28 * (0.5 + 0.5 * s)
        c = mix((128, 132, 130), (124, 74, 40), max(0.0, rust.at(u, v) - 0.45) * 1.6)
        return shade(c, k * (0.9 + 0.15 * fine.at(u, v)))
    return f


def weave(seed, dark, light, threads=48):
    big, fine = Fbm(seed, 4), Fbm(seed + 1, 32, 2)

    def f(u, v, x, y):
        tu, tv = u * threads, v * threads
        over = (int(tu) + int(tv)) % 2
        s = math.sin((tu if over else tv) * math.pi)
        k = 0.82 + 0.18 * abs(s)
        c = mix(dark, light, big.at(u, v) * 0.7 + fine.at(u, v) * 0.3)
        return shade(c, k)
    return f


def sandbag():
    return weave(91, (138, 118, 82), (176, 156, 114), threads=40)


def concrete():
    big, fine, pits = Fbm(101, 4), Fbm(102, 64, 2), Fbm(103, 48, 1)

    def f(u, v, x, y):
        c = mix((128, 126, 120), (160, 158, 150), big.at(u, v))
        k = 0.88 + 0.18 * fine.at(u, v)
        if pits.at(u, v) > 0.8:
            k *= 0.75
        if y % 128 < 2:
            k *= 0.7  # the seam between two pours
        return shade(c, k)
    return f


def camo_net():
    patches, holes = Fbm(111, 6), Fbm(112, 24, 2)
    greens = [(62, 74, 40), (92, 96, 54), (110, 92, 60)]

    def f(u, v, x, y):
        # A knotted net with cloth scraps tied in: holes are see-through.
        mesh = (x % 16 < 2) or (y % 16 < 2)
        scrap = holes.at(u, v) > 0.46
        if not (mesh or scrap):
            return (0, 0, 0, 0)
        n = patches.at(u, v)
        c = greens[0] if n < 0.45 else greens[1] if n < 0.6 else greens[2]
        return shade(c, 0.85 + 0.2 * holes.at(v, u))
    return f


def skin():
    big = Fbm(121, 4)

    def f(u, v, x, y):
        return shade(mix((206, 160, 128), (224, 182, 150), big.at(u, v)), 1.0)
    return f


def metal():
    big, scratch = Fbm(131, 4), Fbm(132, 64, 1)

    def f(u, v, x, y):
        c = mix((70, 74, 78), (96, 100, 104), big.at(u, v))
        k = 1.0 + (0.25 if scratch.at(u * 4, v * 0.25) > 0.82 else 0.0)
        return shade(c, k)
    return f


def leaves():
    clumps, fine = Fbm(141, 8, 3), Fbm(142, 32, 2)

    def f(u, v, x, y):
        n = clumps.at(u, v)
        if n < 0.42:
            return (0, 0, 0, 0)
        c = mix((44, 66, 28), (92, 118, 46), fine.at(u, v))
        return shade(c, 0.7 + 0.5 * (n - 0.42))
    return f


def barbed_wire():
    def f(u, v, x, y):
        # Two strands twisted along u with a barb every quarter.
        a = 0.0
        for phase in (0.0, math.pi):
            cy = 0.5 + 0.06 * math.sin(u * 16 * math.pi + phase)
            a = max(a, 1.0 - abs(v - cy) * SIZE / 3.0)
        bu = (u * 4) % 1.0
        if abs(bu - 0.5) < 0.03 and abs(v - 0.5) < 0.16:
            a = max(a, 1.0 - abs(abs(v - 0.5) - (bu - 0.5) * 5) * 8)
        a = max(0.0, min(1.0, a))
        return (88, 84, 80, 255 * a)
    return f


TEXTURES = {
    "grass.png": grass,
    "dirt.png": dirt,
    "mud.png": mud,
    "rock.png": rock,
    "brick.png": brick,
    "plaster.png": plaster,
    "planks.png": planks,
    "corrugated.png": corrugated,
    "sandbag.png": sandbag,
    "concrete.png": concrete,
    "uniform_ally.png": lambda: weave(151, (70, 72, 42), (98, 98, 60)),
    "uniform_enemy.png": lambda: weave(161, (74, 80, 78), (104, 110, 106)),
    "camo_net.png": camo_net,
    "skin.png": skin,
    "metal.png": metal,
    "leaves.png": leaves,
    "barbed_wire.png": barbed_wire,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in TEXTURES.items():
        write_png(os.path.join(OUT, name), SIZE, SIZE, picture(make()))
        print("wrote", name)


if __name__ == "__main__":
    main()

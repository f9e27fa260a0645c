"""The land round each mission's field, for tools/scenes/missions.py: a
height-map picture per mission (assets/textures/terrain/missionN.png) and
the drawn ground made from it.

The field itself (the walkable ground box 260 m across, where soldiers walk
and rounds strike) stays flat at y = 0; the picture keeps that rectangle
level and lets hills, dunes or mountains rise round it, so the player's
first look has a horizon with shape. The drawn ground has neither collider
nor navigation: it only replaces the look of the flat box and the plain
land beyond it. Heights come from a fixed seed, the same every run.
"""
import math
import os
import random
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

SIZE = 1200.0       # metres along each side of the drawn land
RESOLUTION = 161    # grid points (and picture pixels) along each side: 7.5 m apart
CENTER = (0.0, 40.0)  # the field's middle (x, z)
RANGE = 80.0        # metres between pixel values 0 and 255
FLAT = 56           # the pixel value of the level field (y = 0)


def _value_noise(seed):
    rnd = random.Random(seed)
    table = [rnd.random() for _ in range(256 * 256)]

    def at(ix, iz):
        return table[(ix & 255) * 256 + (iz & 255)]

    def noise(x, z):
        ix, iz = math.floor(x), math.floor(z)
        fx, fz = x - ix, z - iz
        sx, sz = fx * fx * (3 - 2 * fx), fz * fz * (3 - 2 * fz)
        a = at(ix, iz) + (at(ix + 1, iz) - at(ix, iz)) * sx
        b = at(ix, iz + 1) + (at(ix + 1, iz + 1) - at(ix, iz + 1)) * sx
        return a + (b - a) * sz
    return noise


def _smooth(a, b, x):
    t = max(0.0, min(1.0, (x - a) / (b - a)))
    return t * t * (3 - 2 * t)


class Land:
    """The heights of one mission's land: level over the field's rectangle
    (x0, z0, x1, z1), rising over `rise` metres beyond it to hills of up to
    `hills` metres, `feature` metres across."""

    def __init__(self, seed, hills, feature, field=(-112, -92, 112, 178), rise=70.0, ridges=0.0):
        self.noise = _value_noise(seed)
        self.hills, self.feature, self.field, self.rise, self.ridges = hills, feature, field, rise, ridges

    def fbm(self, x, z):
        total, amp, f = 0.0, 0.5, 1.0 / self.feature
        for _ in range(4):
            total += amp * self.noise(x * f, z * f)
            amp *= 0.5
            f *= 2.0
        return total / 0.9375

    def height(self, x, z):
        """Metres above the field at (x, z)."""
        x0, z0, x1, z1 = self.field
        dx = max(x0 - x, 0.0, x - x1)
        dz = max(z0 - z, 0.0, z - z1)
        d = math.hypot(dx, dz)
        if d <= 0:
            return 0.0
        n = self.fbm(x, z)
        h = self.hills * (0.25 + 0.75 * n) * _smooth(0.0, self.rise, d)
        if self.ridges:
            # Sharper crests for mountains: the noise folded about its middle.
            h += self.ridges * (1.0 - abs(2.0 * self.fbm(x * 0.7 + 300, z * 0.7) - 1.0)) * _smooth(self.rise * 0.5, self.rise * 2.5, d)
        return h

    def pixels(self):
        half = SIZE / 2
        step = SIZE / (RESOLUTION - 1)
        out = []
        for j in range(RESOLUTION):
            z = CENTER[1] - half + j * step
            for i in range(RESOLUTION):
                x = CENTER[0] - half + i * step
                edge = min(i, j, RESOLUTION - 1 - i, RESOLUTION - 1 - j)
                if edge == 0:
                    # The outermost ring dips below the field, far out in
                    # the fog: the field is then not the lowest ground, so
                    # the terrain's hollows-get-mud rule leaves it alone.
                    out.append(0)
                    continue
                v = FLAT + self.height(x, z) / RANGE * 255
                out.append(max(0, min(255, int(round(v)))))
        return out


def picture(n):
    return "textures/terrain/mission%d.png" % n


def write_picture(n, land):
    path = os.path.join(ROOT, "assets", picture(n))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    px = land.pixels()
    rows = bytearray()
    for j in range(RESOLUTION):
        rows.append(0)
        rows += bytes(px[j * RESOLUTION:(j + 1) * RESOLUTION])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", RESOLUTION, RESOLUTION, 8, 0, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def terrain(n, color, layers=None, tile=4.0):
    """The drawn land of mission n: no collider, no navigation. Its
    object sits so that the level field is at y = 0 (just under the
    ground box's top, which is no longer drawn)."""
    comp = {"type": "Terrain", "size": SIZE, "resolution": RESOLUTION, "height": RANGE, "heightMap": picture(n),
            "tile": tile, "color": list(color[:3]) + [1], "navigation": False, "collision": False}
    if layers:
        comp["layers"] = ["textures/surfaces/%s.png" % name for name in layers]
    # A pixel value p stands at (p / 255 - 0.5) * RANGE in the terrain's space.
    y = -(FLAT / 255.0 - 0.5) * RANGE - 0.005
    return {"name": "Land", "transform": {"position": [CENTER[0], round(y, 4), CENTER[1]]}, "components": [comp]}

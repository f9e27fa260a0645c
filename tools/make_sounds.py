#!/usr/bin/env python3
"""Makes the game's sounds in assets/sounds from synthesis: noise bursts,
envelopes, tones and simple filters. Standard library only; the same run
always writes the same files (fixed random seed).

    python3 tools/make_sounds.py [OUTPUT_DIR]

Every file is mono, 16-bit PCM at 22050 Hz and short, so the repository
stays small. Run it again after changing a recipe and commit the WAV files.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def seconds(s):
    return int(s * RATE)


# --- building blocks -------------------------------------------------------

def noise(rng, n):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def tone(freq, n, shape="sine", phase=0.0):
    """A tone whose frequency may be a function of time in seconds."""
    out = []
    for i in range(n):
        t = i / RATE
        f = freq(t) if callable(freq) else freq
        phase += 2 * math.pi * f / RATE
        p = phase % (2 * math.pi)
        if shape == "sine":
            out.append(math.sin(p))
        elif shape == "saw":
            out.append(p / math.pi - 1.0)
        elif shape == "square":
            out.append(1.0 if p < math.pi else -1.0)
        else:  # triangle
            out.append(2 * abs(p / math.pi - 1.0) - 1.0)
    return out


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff in Hz, or a function of time."""
    out, y = [], 0.0
    for i, v in enumerate(x):
        c = cutoff(i / RATE) if callable(cutoff) else cutoff
        a = 1.0 - math.exp(-2 * math.pi * c / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, low)]


def bandpass(x, centre, q):
    """Biquad band-pass (constant peak gain) around `centre` Hz."""
    w = 2 * math.pi * centre / RATE
    alpha = math.sin(w) / (2 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
    out, x1, x2, y1, y2 = [], 0.0, 0.0, 0.0, 0.0
    for v in x:
        y = (b0 * v + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, v, y1, y
        out.append(y)
    return out


def envelope(n, attack, decay, sustain=0.0, release=0.0, curve=4.0):
    """Attack (linear), then an exponential fall towards `sustain` over
    `decay` seconds, held until `release` seconds before the end."""
    out = []
    a, r = seconds(attack), seconds(release)
    for i in range(n):
        if i < a:
            e = i / max(1, a)
        else:
            t = (i - a) / RATE
            e = sustain + (1 - sustain) * math.exp(-curve * t / max(decay, 1e-6))
        if r and i > n - r:
            e *= (n - i) / r
        out.append(e)
    return out


def mix(*parts):
    n = max(len(p) for _, p in parts)
    out = [0.0] * n
    for gain, p in parts:
        for i, v in enumerate(p):
            out[i] += gain * v
    return out


def shape(x, env):
    return [a * b for a, b in zip(x, env)]


def pad(x, n):
    return x + [0.0] * max(0, n - len(x))


def delayed(x, at):
    return [0.0] * seconds(at) + x


def normalise(x, peak=0.9):
    m = max(1e-9, max(abs(v) for v in x))
    return [v * peak / m for v in x]


def fade_edges(x, ms=3.0):
    """Short fades at both ends so nothing clicks when a sound starts or stops."""
    k = max(1, int(RATE * ms / 1000))
    x = list(x)
    for i in range(min(k, len(x))):
        x[i] *= i / k
        x[-1 - i] *= i / k
    return x


def loopable(x, overlap):
    """Cross-fades the tail into the head so the sound loops without a seam."""
    k = seconds(overlap)
    body, tail = x[:-k], x[-k:]
    for i in range(k):
        w = i / k
        body[i] = body[i] * w + tail[i] * (1 - w)
    return body


# --- the game's sounds -----------------------------------------------------

def rifle_shot(rng, length, body_hz, crack_cut, boom):
    n = seconds(length)
    crack = shape(lowpass(noise(rng, n), crack_cut), envelope(n, 0.001, 0.08, curve=5))
    thump = shape(tone(lambda t: body_hz * (1 + 2 * math.exp(-t * 40)), n), envelope(n, 0.002, 0.15, curve=4))
    tail = shape(lowpass(noise(rng, n), 600), envelope(n, 0.01, length, curve=3))
    return mix((1.0, crack), (boom, thump), (0.5, tail))


def click(rng, length, centre, ring):
    n = seconds(length)
    hit = shape(noise(rng, n), envelope(n, 0.0005, 0.01, curve=6))
    ping = shape(tone(centre, n), envelope(n, 0.0005, ring, curve=5))
    return mix((1.0, bandpass(hit, centre, 3.0)), (0.35, ping))


def double_click(rng, first, second, gap, length):
    a = click(rng, 0.08, first, 0.04)
    b = click(rng, 0.1, second, 0.06)
    return pad(mix((1.0, a), (1.0, delayed(b, gap))), seconds(length))


def explosion(rng):
    n = seconds(1.6)
    rumble = shape(lowpass(noise(rng, n), lambda t: 1800 * math.exp(-t * 3) + 90), envelope(n, 0.004, 1.2, curve=3))
    blast = shape(tone(lambda t: 45 + 60 * math.exp(-t * 8), n), envelope(n, 0.002, 0.5, curve=4))
    debris = shape(highpass(noise(rng, n), 2500), envelope(n, 0.05, 0.6, curve=5))
    return mix((1.0, rumble), (0.8, blast), (0.15, delayed(debris, 0.1)))


def plane(rng):
    n = seconds(2.5)
    # A propeller engine passing: a buzzing drone whose pitch falls as it
    # goes by, louder in the middle.
    pitch = lambda t: 95 * (1.08 - 0.16 / (1 + math.exp(-(t - 1.25) * 4)))
    drone = lowpass(tone(pitch, n, "saw"), 900)
    prop = tone(lambda t: 22.0, n)
    engine = [d * (0.7 + 0.3 * p) for d, p in zip(drone, prop)]
    wind = lowpass(noise(rng, n), 400)
    swell = [math.exp(-((i / RATE - 1.25) ** 2) / 0.6) for i in range(n)]
    return shape(mix((1.0, engine), (0.4, wind)), swell)


def siren(rng):
    n = seconds(3.0)
    # Rises over a second, holds, then winds down: the air-raid warning.
    def pitch(t):
        if t < 1.0:
            return 250 + 450 * (1 - math.exp(-t * 3))
        if t < 2.0:
            return 680 + 20 * math.sin(t * 6)
        return 250 + 430 * math.exp(-(t - 2.0) * 2)
    wail = mix((1.0, tone(pitch, n)), (0.3, tone(lambda t: pitch(t) * 2, n)))
    return shape(wail, envelope(n, 0.3, 10, sustain=1.0, release=0.4))


def medic(rng):
    notes = [523.25, 659.25, 783.99, 1046.5]
    out = [0.0] * seconds(0.8)
    for k, f in enumerate(notes):
        m = seconds(0.35)
        chime = shape(mix((1.0, tone(f, m)), (0.25, tone(f * 2, m))), envelope(m, 0.005, 0.3, curve=4))
        start = seconds(0.1 * k)
        for i, v in enumerate(chime):
            if start + i < len(out):
                out[start + i] += v
    return out


def formant_voice(rng, syllables):
    """A rough shout: a buzzing pulse through vowel formants, syllable by syllable."""
    out = []
    for length, f0_start, f0_end, formants in syllables:
        n = seconds(length)
        if not formants:  # a pause between syllables
            out += [0.0] * n
            continue
        buzz = mix((1.0, tone(lambda t: f0_start + (f0_end - f0_start) * t / length, n, "saw")),
                   (0.05, noise(rng, n)))
        voiced = mix(*[(g, bandpass(buzz, f, 6.0)) for f, g in formants])
        out += shape(voiced, envelope(n, 0.03, length, curve=1.5, release=0.06))
    return out


def help_me(rng):
    # "hel" (eh), a breath of "p", "me" (ee): two calls for help.
    return mix((1.0, formant_voice(rng, [
        (0.28, 220, 250, [(530, 1.0), (1840, 0.5), (2480, 0.25)]),
        (0.06, 0, 0, []),
        (0.38, 260, 200, [(270, 1.0), (2290, 0.45), (3010, 0.2)]),
    ])))


def hit(rng):
    n = seconds(0.3)
    thud = shape(tone(lambda t: 70 + 80 * math.exp(-t * 30), n), envelope(n, 0.002, 0.12, curve=4))
    slap = shape(lowpass(noise(rng, n), 1500), envelope(n, 0.001, 0.04, curve=5))
    return mix((1.0, thud), (0.7, slap))


def headshot(rng):
    n = seconds(0.6)
    crack = shape(highpass(noise(rng, n), 1800), envelope(n, 0.0005, 0.05, curve=6))
    ding = shape(mix((1.0, tone(1318.5, n)), (0.4, tone(1975.5, n))), envelope(n, 0.003, 0.5, curve=4))
    return mix((0.8, crack), (0.6, delayed(ding, 0.03)), (0.6, hit(rng)))


def death(rng):
    return formant_voice(rng, [(0.55, 170, 90, [(600, 1.0), (1000, 0.6), (2500, 0.15)])])


def background(rng):
    n = seconds(4.0)
    wind = lowpass(noise(rng, n), lambda t: 300 + 150 * math.sin(t * 1.7))
    out = mix((1.0, wind))
    # Distant guns: a few soft, low thumps.
    for at, gain in ((0.6, 0.5), (1.9, 0.35), (2.3, 0.25), (3.3, 0.45)):
        m = seconds(0.9)
        boom = shape(lowpass(noise(rng, m), 220), envelope(m, 0.01, 0.7, curve=3))
        start = seconds(at)
        for i, v in enumerate(boom):
            out[(start + i) % n] += gain * v
    return loopable(out, 0.4)


SOUNDS = {
    "shot": lambda r: rifle_shot(r, 0.7, 60, 5000, 1.0),
    "enemy_shot": lambda r: rifle_shot(r, 0.45, 90, 3500, 0.6),
    "bolt_start": lambda r: double_click(r, 2400, 1700, 0.09, 0.3),
    "bolt_end": lambda r: double_click(r, 1900, 2800, 0.12, 0.3),
    "reload_start": lambda r: double_click(r, 900, 1300, 0.15, 0.4),
    "reload_end": lambda r: double_click(r, 1500, 2100, 0.08, 0.35),
    "hit": hit,
    "headshot": headshot,
    "death": death,
    "explosion": explosion,
    "plane": plane,
    "siren": siren,
    "medic": medic,
    "click": lambda r: click(r, 0.06, 3000, 0.015),
    "helpme": help_me,
    "background": background,
}

LOOPED = {"background"}


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in samples))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    for name, recipe in SOUNDS.items():
        rng = random.Random(name)  # each sound its own fixed seed
        samples = normalise(recipe(rng))
        if name not in LOOPED:
            samples = fade_edges(samples)
        path = os.path.join(out_dir, name + ".wav")
        write(path, samples)
        print(f"{path}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()

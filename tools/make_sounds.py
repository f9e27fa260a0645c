#!/usr/bin/env python3
"""Makes the game's sounds in assets/sounds from synthesis: noise bursts,
envelopes, tones and simple filters. Standard library only; the same run
always writes the same files (fixed random seed).

    python3 tools/make_sounds.py [OUTPUT_DIR]
    python3 tools/make_sounds.py --levels [DIR]   # each file's loudest 100 ms, as RMS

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


def saturate(x, drive):
    """Soft clipping: the loud start is held down and the body brought up,
    so a short sound carries more of its weight."""
    return [math.tanh(drive * v) for v in normalise(x, 1.0)]


def loudest_rms(x, window=0.1):
    """The RMS of the loudest `window` seconds, in dB below full scale:
    the level a listener hears a short sound at."""
    k = min(len(x), seconds(window))
    power = sum(v * v for v in x[:k])
    best = power
    for i in range(k, len(x)):
        power += x[i] * x[i] - x[i - k] * x[i - k]
        best = max(best, power)
    return 10 * math.log10(max(best / k, 1e-12))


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


def footstep(rng):
    """A boot on earth and grit: a soft low thud under a short crunch of
    a few grains."""
    n = seconds(0.22)
    thud = shape(tone(lambda t: 85 + 40 * math.exp(-t * 40), n), envelope(n, 0.004, 0.05, curve=4))
    scuff = shape(lowpass(noise(rng, n), 1400), envelope(n, 0.006, 0.07, curve=4))
    out = mix((0.9, thud), (0.8, scuff))
    for _ in range(6):  # grains of grit under the sole
        at = rng.uniform(0.005, 0.09)
        m = seconds(0.012)
        grain = shape(highpass(noise(rng, m), 2500), envelope(m, 0.0005, 0.01, curve=6))
        start = seconds(at)
        for i, v in enumerate(grain):
            out[start + i] += rng.uniform(0.25, 0.5) * v
    return out


# The menus' march: 2/4 at 112 beats a minute, eight bars in B flat that
# come round again, a brass tune over a tuba's oom-pah and a side drum.
MARCH_BEAT = 60.0 / 112
MARCH_TUNE = [  # (semitones above B flat 3, beats); None rests
    (7, 0.5), (7, 0.5), (9, 0.5), (7, 0.5), (12, 1.0), (7, 1.0),
    (5, 0.5), (4, 0.5), (5, 0.5), (7, 0.5), (9, 1.5), (None, 0.5),
    (9, 0.5), (9, 0.5), (10, 0.5), (9, 0.5), (14, 1.0), (12, 1.0),
    (10, 0.5), (9, 0.5), (7, 0.5), (5, 0.5), (0, 1.5), (None, 0.5),
]
MARCH_BASS = [0, 7, 5, 0, 5, 0, 5, 12, 0, 7, 5, 0, 5, 12, 0, 0]  # one root a beat


def semitone(base, k):
    return base * 2 ** (k / 12)


def brass(freq, n):
    """A bright horn note: a saw through a closing filter, with a little
    vibrato once it has spoken."""
    body = tone(lambda t: freq * (1 + 0.004 * math.sin(2 * math.pi * 5.5 * t) * min(1, t * 6)), n, "saw")
    return shape(lowpass(body, lambda t: 900 + 1400 * math.exp(-t * 4)), envelope(n, 0.02, 0.35, sustain=0.7,
                                                                               release=0.04))


def add_at(out, x, at, gain):
    start = seconds(at)
    for i, v in enumerate(x):
        out[(start + i) % len(out)] += gain * v


def menu_music(rng):
    beats = sum(b for _, b in MARCH_TUNE)
    out = [0.0] * seconds(beats * MARCH_BEAT)
    at = 0.0
    for k, b in MARCH_TUNE:
        if k is not None:
            add_at(out, brass(semitone(233.08, k), seconds(b * MARCH_BEAT * 0.92)), at, 0.55)
        at += b * MARCH_BEAT
    for beat, k in enumerate(MARCH_BASS):
        tuba = lowpass(tone(semitone(58.27, k), seconds(MARCH_BEAT * 0.45), "triangle"), 400)
        add_at(out, shape(tuba, envelope(len(tuba), 0.01, 0.2, sustain=0.5, release=0.03)), beat * MARCH_BEAT, 0.6)
        # The after-beat: a soft chord of the tune's key on the "pah".
        m = seconds(MARCH_BEAT * 0.3)
        chord = mix(*[(0.3, tone(semitone(116.54, k + j), m, "triangle")) for j in (4, 7, 12)])
        add_at(out, shape(chord, envelope(m, 0.005, 0.12, curve=4)), (beat + 0.5) * MARCH_BEAT, 0.5)
        # Side drum: a tap on each beat, a short roll into every second bar.
        taps = [0.0] if beat % 4 != 3 else [0.0, 0.125, 0.25, 0.375, 0.5]
        for t in taps:
            m = seconds(0.08)
            snare = shape(bandpass(noise(rng, m), 2200, 1.2), envelope(m, 0.001, 0.06, curve=5))
            add_at(out, snare, (beat + t) * MARCH_BEAT, 0.35 if t else 0.5)
    return out


SOUNDS = {
    "shot": lambda r: saturate(rifle_shot(r, 0.7, 60, 5000, 1.0), 4.0),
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
    "footstep": footstep,
    "menu_music": menu_music,
}

LOOPED = {"background", "menu_music"}

# Peaks below the usual 0.9 set the mix inside a mission, where the
# player's own shot is the loudest thing heard (docs/audio-animation-motion.md
# gives the levels with the sources' volumes).
PEAK = {"plane": 0.35, "explosion": 0.55, "headshot": 0.6, "medic": 0.6, "helpme": 0.5, "death": 0.6}


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in samples))


def read(path):
    with wave.open(path, "rb") as w:
        n = w.getnframes()
        return [v / 32767 for v in struct.unpack("<%dh" % n, w.readframes(n))]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = [a for a in sys.argv[1:] if a != "--levels"]
    out_dir = args[0] if args else os.path.join(here, "..", "assets", "sounds")
    if "--levels" in sys.argv:
        # The files as they are: the loudest 100 ms of each, as RMS.
        for name in SOUNDS:
            print(f"{name}: {loudest_rms(read(os.path.join(out_dir, name + '.wav'))):.1f} dBFS")
        return
    os.makedirs(out_dir, exist_ok=True)
    for name, recipe in SOUNDS.items():
        rng = random.Random(name)  # each sound its own fixed seed
        samples = normalise(recipe(rng), PEAK.get(name, 0.9))
        if name not in LOOPED:
            samples = fade_edges(samples)
        path = os.path.join(out_dir, name + ".wav")
        write(path, samples)
        print(f"{path}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()

"""Draws the game's animal voices and shovel crunches sample by sample, for render_sound.py.

Two kinds of layer, each written as `KIND key value key value ...` in a recipe:

  voice   a throat: a pulse train following a pitch contour, made rough by jitter, growl and a
          half-pitch undertone, mixed with breath noise and sent through two or three resonances
          that move over time (the mouth opening and closing).
      len S                     length in seconds
      pitch T:HZ,T:HZ,...       the contour (glided smoothly between points); omitted: unvoiced
      formants T:F1/F2/F3,...   resonance centres over time, Hz
      widths B1/B2/B3           resonance bandwidths, Hz (default 90/120/180)
      fgains G1/G2/G3           resonance levels, dB (default 0/-6/-12)
      amp T:A,T:A,...           loudness envelope, 0..1
      rough R                   growl depth 0..1 (slow random pulse-to-pulse loudness, undertone)
      jitter J                  random pitch wobble, fraction of the pitch (e.g. 0.03)
      vibrato RATE:DEPTH        regular pitch wobble, Hz and fraction
      breath DB                 breath noise level against the voice
      soft K                    soft saturation drive (rounds the sharp tips of a low buzz)
      source saw|sine           the throat's wave: a buzzing sawtooth (default), or a pure
                                whistle-like sine for small, clear voices
      gain DB                   layer level (the layer's own peak is first set to 0 dBFS)
      seed N                    the random source, fixed so every build draws the same samples

  crunch  a spade biting soil: a sharp transient with a low thump, a grainy scatter of small
          clods that thins out, and a soft settling hiss.
      len S          length in seconds
      thump A:B      the thump's pitch glide, Hz
      grains N       number of clods
      band LO:HI     clod pitch range, Hz
      settle S       length of the settling hiss
      hiss DB        settling hiss level against the transient
      click HZ       centre of the bite's click (default 2600)
      bite DB        the click's level (default 0)
      body DB        the thump's level (default 0)
      tone N         the random source of the clods' pitches and loudness (default: seed)
      gain DB, seed N as for voices

Pure Python on purpose: the sounds are short, and the build needs no numeric library.
"""

import math
import random
import struct
import wave

RATE = 44100
CONTROL = 32  # samples between resonance updates


def points(text, width=1):
    """'0:1,0.5:2' -> [(0.0, (1.0,)), (0.5, (2.0,))]; values of `width` fields split on '/'."""
    out = []
    for item in text.split(","):
        t, v = item.split(":")
        values = tuple(float(x) for x in v.split("/"))
        if len(values) != width:
            raise ValueError(f"'{item}' needs {width} value(s)")
        out.append((float(t), values))
    if [t for t, _ in out] != sorted(t for t, _ in out):
        raise ValueError(f"'{text}': times must rise")
    return out


def at(curve, t, smooth):
    """The curve's value at t: linear between points, or eased (no corners) when smooth."""
    if t <= curve[0][0]:
        return curve[0][1]
    for (t0, v0), (t1, v1) in zip(curve, curve[1:]):
        if t <= t1:
            u = (t - t0) / (t1 - t0) if t1 > t0 else 1.0
            if smooth:
                u = 0.5 - 0.5 * math.cos(math.pi * u)
            return tuple(a + (b - a) * u for a, b in zip(v0, v1))
    return curve[-1][1]


class SlowNoise:
    """Random values joined by smooth steps at `rate` per second: jitter and growl."""

    def __init__(self, rng, rate):
        self.rng, self.step, self.phase = rng, rate / RATE, 1.0
        self.a = self.b = rng.uniform(-1, 1)

    def next(self):
        self.phase += self.step
        if self.phase >= 1.0:
            self.phase -= 1.0
            self.a, self.b = self.b, self.rng.uniform(-1, 1)
        u = self.phase * self.phase * (3 - 2 * self.phase)
        return self.a + (self.b - self.a) * u


class Resonance:
    """A band-pass biquad with unity gain at its centre; the centre may move between blocks."""

    def __init__(self):
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0
        self.set(1000.0, 100.0)

    def set(self, centre, width):
        centre = min(max(centre, 20.0), RATE * 0.45)
        w0 = 2 * math.pi * centre / RATE
        alpha = math.sin(w0) * width / (2 * centre)
        a0 = 1 + alpha
        self.b0, self.a1, self.a2 = alpha / a0, -2 * math.cos(w0) / a0, (1 - alpha) / a0

    def run(self, block):
        b0, a1, a2 = self.b0, self.a1, self.a2
        x1, x2, y1, y2 = self.x1, self.x2, self.y1, self.y2
        out = []
        for x in block:
            y = b0 * (x - x2) - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            out.append(y)
        self.x1, self.x2, self.y1, self.y2 = x1, x2, y1, y2
        return out


def blep(t, dt):
    """PolyBLEP correction: takes the alias-making corner off a sawtooth's reset."""
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def voice(p):
    rng = random.Random(int(p.get("seed", 1)))
    length = float(p["len"])
    n = int(length * RATE)
    pitch = points(p["pitch"]) if "pitch" in p else None
    formants = points(p["formants"], 3)
    widths = [float(x) for x in p.get("widths", "90/120/180").split("/")]
    fgains = [10 ** (float(x) / 20) for x in p.get("fgains", "0/-6/-12").split("/")]
    amp = points(p["amp"])
    rough = float(p.get("rough", 0))
    jitter = float(p.get("jitter", 0))
    vib_rate, vib_depth = (float(x) for x in p.get("vibrato", "0:0").split(":"))
    breath = 10 ** (float(p.get("breath", -20)) / 20) if pitch else 1.0
    sine = p.get("source", "saw") == "sine"
    if p.get("source", "saw") not in ("saw", "sine"):
        raise ValueError("voice: source is saw or sine")

    wobble, growl = SlowNoise(rng, 23), SlowNoise(rng, 61)
    resonances = [Resonance() for _ in range(3)]
    phase = sub = 0.0
    out = []
    for start in range(0, n, CONTROL):
        t = start / RATE
        centres = at(formants, t, True)
        for r, c, w in zip(resonances, centres, widths):
            r.set(c, w)
        source = []
        for i in range(start, min(start + CONTROL, n)):
            ti = i / RATE
            a = at(amp, ti, False)[0]
            noise = rng.uniform(-1, 1) * breath
            if pitch:
                f0 = at(pitch, ti, True)[0]
                f0 *= 1 + jitter * wobble.next() + vib_depth * math.sin(2 * math.pi * vib_rate * ti)
                dt = f0 / RATE
                phase += dt
                if phase >= 1.0:
                    phase -= 1.0
                sub = (sub + dt / 2) % 1.0
                saw = math.sin(2 * math.pi * phase) if sine else 2 * phase - 1 - blep(phase, dt)
                voiced = saw * (1 + rough * growl.next()) + rough * 0.6 * math.sin(2 * math.pi * sub)
                source.append(a * (voiced + noise))
            else:
                source.append(a * noise)
        mixed = [0.0] * len(source)
        for r, g in zip(resonances, fgains):
            for k, y in enumerate(r.run(source)):
                mixed[k] += g * y
        out.extend(mixed)
    soft = float(p.get("soft", 0))
    if soft > 0:
        peak = max(abs(x) for x in out) or 1.0
        out = [math.tanh(soft * x / peak) for x in out]
    return out


def crunch(p):
    rng = random.Random(int(p.get("seed", 1)))
    length = float(p["len"])
    n = int(length * RATE)
    out = [0.0] * n
    f_from, f_to = (float(x) for x in p.get("thump", "130:60").split(":"))
    lo, hi = (float(x) for x in p.get("band", "900:4000").split(":"))
    body = 10 ** (float(p.get("body", 0)) / 20)
    bite = 10 ** (float(p.get("bite", 0)) / 20)

    # The bite: a few milliseconds of broadband click over a short falling thump.
    thump_len = int(0.06 * RATE)
    phase = 0.0
    for i in range(min(thump_len, n)):
        u = i / thump_len
        phase += (f_from + (f_to - f_from) * u) / RATE
        out[i] += body * math.sin(2 * math.pi * phase) * (1 - u) ** 2
    click = Resonance()
    centre = float(p.get("click", 2600))
    click.set(centre, centre * 1.15)
    burst = [rng.uniform(-1, 1) * math.exp(-i / (0.004 * RATE)) for i in range(int(0.02 * RATE))]
    for i, y in enumerate(click.run(burst)):
        if i < n:
            out[i] += bite * 3.2 * y

    # Clods: tiny resonant ticks, thick just after the bite and thinning out. Their pitches and
    # loudness come from `tone` (default: the seed), when and how they fall from the seed, so
    # renderings of one soil can scatter differently and still sound of the same soil.
    tones = random.Random(int(p.get("tone", p.get("seed", 1))))
    for _ in range(int(p.get("grains", 30))):
        start = int(n * 0.75 * rng.random() ** 1.8) + int(0.008 * RATE)
        size = int(RATE * rng.uniform(0.0015, 0.006))
        level = tones.uniform(0.25, 1.0) * (1 - start / n) ** 1.5
        tick = Resonance()
        centre = lo * (hi / lo) ** tones.random()
        tick.set(centre, centre * 0.35)
        grain = [rng.uniform(-1, 1) * (1 - k / size) for k in range(size)]
        for k, y in enumerate(tick.run(grain)):
            if start + k < n:
                out[start + k] += level * 3.0 * y

    # Settling: a soft low hiss that swells a little after the bite and dies away.
    settle = min(int(float(p.get("settle", 0.15)) * RATE), n)
    hiss = 10 ** (float(p.get("hiss", -14)) / 20)
    soft = Resonance()
    soft.set(700, 900)
    begin = n - settle
    noise = [rng.uniform(-1, 1) for _ in range(n - int(0.01 * RATE))]
    for k, y in enumerate(soft.run(noise)):
        i = k + int(0.01 * RATE)
        u = i / n
        shape = min(1.0, i / (0.03 * RATE)) * (1 - u) ** 2 if i < begin else (1 - u) ** 2 * (n - i) / max(settle, 1)
        out[i] += hiss * 2.5 * y * shape
    # Soil is dull: a soft saturation rounds the sharpest grain tips off the bite.
    peak = max(abs(x) for x in out) or 1.0
    return [math.tanh(1.5 * x / peak) for x in out]


KINDS = {"voice": voice, "crunch": crunch}


def write(kind, params, path):
    """Draws one layer and writes it as a 32-bit mono WAV with its peak at `gain` dBFS."""
    samples = KINDS[kind](params)
    peak = max((abs(x) for x in samples), default=0.0) or 1.0
    scale = 10 ** (float(params.get("gain", 0)) / 20) / peak * 0.999
    limit = 2 ** 31 - 1
    frames = struct.pack(f"<{len(samples)}i", *(int(round(x * scale * limit)) for x in samples))
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(4)
        f.setframerate(RATE)
        f.writeframes(frames)


def parse_params(kind, words):
    if len(words) % 2:
        raise ValueError(f"{kind}: every key needs a value")
    params = dict(zip(words[::2], words[1::2]))
    allowed = {"voice": {"len", "pitch", "formants", "widths", "fgains", "amp", "rough", "jitter",
                         "vibrato", "breath", "soft", "gain", "seed", "source"},
               "crunch": {"len", "thump", "grains", "band", "settle", "hiss", "gain", "seed", "click", "bite", "body",
                          "tone"}}[kind]
    unknown = set(params) - allowed
    if unknown:
        raise ValueError(f"{kind}: unknown key(s) {', '.join(sorted(unknown))}")
    if "len" not in params:
        raise ValueError(f"{kind}: needs a len")
    if kind == "voice" and ("formants" not in params or "amp" not in params):
        raise ValueError("voice: needs formants and amp")
    return params

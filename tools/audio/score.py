"""Turns a score (the game's small text notation for tunes) into a standard MIDI file.

A score is a list of lines; '#' starts a comment. Directives:

  tempo BPM                    quarter-note beats per minute
  meter BEATS                  beats per bar
  bars N                       length of the piece; every part must fill it exactly
  instrument NAME PROGRAM CHANNEL VOLUME PAN [REVERB]
                               a General MIDI program (0-based) on a MIDI channel (9 = drums)
  phrase NAME TOKENS...        a named run of notes, usable in `notes` lines (may continue on
                               later `phrase NAME` lines, which append)
  notes INSTRUMENT TOKENS...   appends notes to an instrument's part, in order
  chords TOKENS...             the harmony, bar by bar: chords separated by '|', each bar's
                               chords sharing it evenly ("C | Am | F G | C")
  pattern INSTRUMENT STYLE OCTAVE VELOCITY [from BAR] [to BAR]
                               accompaniment drawn from the chords (styles below)
  drum NOTE VELOCITY GRID [from BAR] [to BAR]
                               a percussion hit on channel 9 at every 'x' ('o' softer) of GRID,
                               a per-bar string of equal steps
  end SECONDS                  silence kept after the last bar so reverb and releases ring out

Note tokens: PITCH:BEATS[:VELOCITY], PITCH like C4 (middle C), F#5 or Bb3, or 'r' for a rest;
chord tokens in `notes` are pitches joined by '+' (C4+E4+G4:2). A phrase name stands for its notes.

Pattern styles: 'pad' holds the chord for its duration, 'bass' plays the root on the first
and middle beat, 'root' holds the root, 'arp' climbs the chord in eighth notes, 'broken'
plays root-fifth-third-fifth eighths, 'pluck' strikes the chord on the off beats, 'waltz'
plays the root on the first beat and the chord an octave higher on every other beat.
"""

import struct
import sys

TICKS = 480
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITIES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11),
    "m7": (0, 3, 7, 10), "sus2": (0, 2, 7), "sus4": (0, 5, 7), "add9": (0, 4, 7, 14),
    "6": (0, 4, 7, 9), "m6": (0, 3, 7, 9), "dim": (0, 3, 6),
}


class ScoreError(Exception):
    pass


def pitch_class(text):
    if not text or text[0] not in NOTE_NAMES:
        raise ScoreError(f"bad note name '{text}'")
    pc = NOTE_NAMES[text[0]]
    rest = text[1:]
    while rest and rest[0] in "#b":
        pc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return pc, rest


def midi_pitch(text):
    pc, octave = pitch_class(text)
    try:
        value = (int(octave) + 1) * 12 + pc
    except ValueError:
        raise ScoreError(f"bad pitch '{text}'") from None
    if not 0 <= value <= 127:
        raise ScoreError(f"pitch out of range '{text}'")
    return value


def chord_tones(symbol):
    pc, quality = pitch_class(symbol)
    if quality not in QUALITIES:
        raise ScoreError(f"unknown chord quality in '{symbol}'")
    return pc % 12, QUALITIES[quality]


class Score:
    def __init__(self):
        self.tempo = 100.0
        self.meter = 4
        self.bars = None
        self.end_seconds = 0.0
        self.instruments = {}
        self.phrases = {}
        self.parts = {}
        self.chords = []  # (start beat, beats, root pc, intervals)
        self.events = []  # (tick, order, bytes)

    @property
    def beats(self):
        return self.bars * self.meter

    def add_note(self, channel, pitch, start, beats, velocity):
        on = round(start * TICKS)
        off = round((start + beats) * TICKS) - 1
        self.events.append((on, 1, bytes([0x90 | channel, pitch, velocity])))
        self.events.append((max(off, on + 1), 0, bytes([0x80 | channel, pitch, 0])))


def expand_tokens(score, tokens):
    out = []
    for token in tokens:
        if token in score.phrases:
            out.extend(score.phrases[token])
        else:
            out.append(token)
    return out


def play_notes(score, name, tokens):
    inst = score.instruments.get(name)
    if inst is None:
        raise ScoreError(f"unknown instrument '{name}'")
    beat = score.parts.get(name, 0.0)
    for token in expand_tokens(score, tokens):
        fields = token.split(":")
        if len(fields) not in (2, 3):
            raise ScoreError(f"bad note token '{token}'")
        beats = float(fields[1])
        velocity = int(fields[2]) if len(fields) == 3 else 90
        if fields[0] != "r":
            for p in fields[0].split("+"):
                score.add_note(inst["channel"], midi_pitch(p), beat, beats, velocity)
        beat += beats
    score.parts[name] = beat


def bar_range(score, args):
    first, last = 1, score.bars
    while args:
        key, value = args[0], int(args[1])
        if key == "from":
            first = value
        elif key == "to":
            last = value
        else:
            raise ScoreError(f"bad range word '{key}'")
        args = args[2:]
    return (first - 1) * score.meter, last * score.meter


def in_range(start, span):
    return span[0] <= start + 1e-9 and start < span[1] - 1e-9


def play_pattern(score, name, style, octave, velocity, span):
    channel = score.instruments[name]["channel"]
    base = (octave + 1) * 12
    for start, beats, root, intervals in score.chords:
        if not in_range(start, span):
            continue
        tones = [base + root + i for i in intervals]
        if style == "pad":
            for t in tones:
                score.add_note(channel, t, start, beats, velocity)
        elif style == "root":
            score.add_note(channel, base + root, start, beats, velocity)
        elif style == "bass":
            half = beats / 2 if beats >= 2 else beats
            score.add_note(channel, base + root, start, half, velocity)
            if half < beats:
                # The fifth, kept below the root's octave so the bass line stays low.
                fifth = base + root + 7 - (12 if root >= 5 else 0)
                score.add_note(channel, fifth, start + half, beats - half, velocity - 8)
        elif style in ("arp", "broken"):
            order = tones + [tones[0] + 12] if style == "arp" else [tones[0], tones[2], tones[1], tones[2]]
            steps = int(round(beats * 2))
            for k in range(steps):
                score.add_note(channel, order[k % len(order)], start + k * 0.5, 0.5,
                               velocity if k % 2 == 0 else velocity - 12)
        elif style == "waltz":
            score.add_note(channel, base + root, start, 1, velocity)
            k = 1
            while k < beats:
                for t in tones:
                    score.add_note(channel, t + 12, start + k, 1, velocity - 10)
                k += 1
        elif style == "pluck":
            k = 0.5
            while k < beats:
                for t in tones:
                    score.add_note(channel, t, start + k, 0.5, velocity)
                k += 1
        else:
            raise ScoreError(f"unknown pattern style '{style}'")


def play_drum(score, note, velocity, grid, span):
    step = score.meter / len(grid)
    for bar in range(score.bars):
        for k, mark in enumerate(grid):
            start = bar * score.meter + k * step
            if mark in "xo" and in_range(start, span):
                score.add_note(9, note, start, step, velocity if mark == "x" else velocity * 2 // 3)


def parse(lines):
    score = Score()
    deferred = []
    for number, raw in enumerate(lines, 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        word, *args = line.split()
        try:
            if word == "tempo":
                score.tempo = float(args[0])
            elif word == "meter":
                score.meter = int(args[0])
            elif word == "bars":
                score.bars = int(args[0])
            elif word == "end":
                score.end_seconds = float(args[0])
            elif word == "instrument":
                name, program, channel, volume, pan = args[:5]
                reverb = int(args[5]) if len(args) > 5 else 40
                score.instruments[name] = {"program": int(program), "channel": int(channel),
                                           "volume": int(volume), "pan": int(pan), "reverb": reverb}
            elif word == "phrase":
                score.phrases.setdefault(args[0], []).extend(args[1:])
            elif word == "chords":
                beat = sum(c[1] for c in score.chords)
                for bar in " ".join(args).split("|"):
                    symbols = bar.split()
                    if not symbols:
                        continue
                    share = score.meter / len(symbols)
                    for s in symbols:
                        root, intervals = chord_tones(s)
                        score.chords.append((beat, share, root, intervals))
                        beat += share
            elif word in ("notes", "pattern", "drum"):
                deferred.append((number, word, args))
            else:
                raise ScoreError(f"unknown directive '{word}'")
        except (IndexError, ValueError) as e:
            raise ScoreError(f"line {number}: {e}") from None
        except ScoreError as e:
            raise ScoreError(f"line {number}: {e}") from None
    if score.bars is None:
        raise ScoreError("the score has no 'bars' line")
    for number, word, args in deferred:
        try:
            if word == "notes":
                play_notes(score, args[0], args[1:])
            elif word == "pattern":
                if args[0] not in score.instruments:
                    raise ScoreError(f"unknown instrument '{args[0]}'")
                play_pattern(score, args[0], args[1], int(args[2]), int(args[3]), bar_range(score, args[4:]))
            else:
                play_drum(score, midi_pitch(args[0]) if args[0][0].isalpha() else int(args[0]),
                          int(args[1]), args[2], bar_range(score, args[3:]))
        except (IndexError, ValueError) as e:
            raise ScoreError(f"line {number}: {e}") from None
        except ScoreError as e:
            raise ScoreError(f"line {number}: {e}") from None
    for name, beats in score.parts.items():
        if abs(beats - score.beats) > 1e-6:
            raise ScoreError(f"part '{name}' lasts {beats} beats, the piece {score.beats}")
    harmony = sum(c[1] for c in score.chords)
    if score.chords and abs(harmony - score.beats) > 1e-6:
        raise ScoreError(f"the chords last {harmony} beats, the piece {score.beats}")
    return score


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append((n & 0x7F) | 0x80)
        n >>= 7
    return bytes(reversed(out))


def to_midi(score):
    header = []
    tempo = round(60_000_000 / score.tempo)
    header.append((0, b"\xff\x51\x03" + tempo.to_bytes(3, "big")))
    for inst in score.instruments.values():
        ch = inst["channel"]
        if ch != 9:
            header.append((0, bytes([0xC0 | ch, inst["program"]])))
        header.append((0, bytes([0xB0 | ch, 7, inst["volume"]])))
        header.append((0, bytes([0xB0 | ch, 10, inst["pan"]])))
        header.append((0, bytes([0xB0 | ch, 91, inst["reverb"]])))
        header.append((0, bytes([0xB0 | ch, 93, 0])))
    end_tick = score.beats * TICKS + round(score.end_seconds * score.tempo / 60 * TICKS)
    body = sorted(score.events, key=lambda e: (e[0], e[1], e[2]))
    data = bytearray()
    now = 0
    for tick, payload in header + [(t, b) for t, _, b in body] + [(end_tick, b"\xff\x2f\x00")]:
        data += vlq(tick - now) + payload
        now = tick
    track = b"MTrk" + struct.pack(">I", len(data)) + bytes(data)
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS) + track


def seconds(score):
    return score.beats * 60.0 / score.tempo


def main(argv):
    if len(argv) != 3:
        print("usage: score.py SCORE OUT.mid", file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        try:
            score = parse(f)
        except ScoreError as e:
            print(f"{argv[1]}: {e}", file=sys.stderr)
            return 1
    with open(argv[2], "wb") as f:
        f.write(to_midi(score))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

"""Renders one sound recipe into an MP3 with sox, FluidSynth and lame.

usage: render_sound.py RECIPE OUT.mp3 WORKDIR SOUNDFONT

A recipe is a text file, one directive a line, '#' starting a comment:

  channels N          1 (effects) or 2 (music); every layer is converted to it
  layer [at S] ARGS   a sox layer made from nothing ("synth ..." and any further effects),
                      starting S seconds into the sound
  voice [at S] ...    an animal voice drawn by creature.py (its keys are described there)
  crunch [at S] ...   a spade's crunch drawn by creature.py
  score FILE [at S]   a score beside the recipe (see score.py), played by FluidSynth with the
                      General MIDI soundfont
  effects ARGS        sox effects applied to the mix of all layers
  loop                wraps everything after the score's last bar back onto its start, so the
                      sound repeats seamlessly; its length becomes exactly the score's
  level RMS PEAK      gain that brings the RMS level to RMS dBFS, lowered if the peak would pass
                      PEAK dBFS
  bitrate KBPS        constant MP3 bit rate
  variants N          N renderings of the drawn layers, each exactly as long as the first and
                      differing in pitch (within 2 semitones), level (within 3 dB) and grain
                      (their random source): OUT.mp3, then OUT_2.mp3 .. OUT_N.mp3 beside it

Every random source is fixed (sox -R, no FluidSynth chorus), so a recipe renders to the same
samples on every run. The MP3 is written beside its final name and renamed over it.
"""

import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import creature  # noqa: E402
import score as score_tool  # noqa: E402

RATE = 44100
EDGE_FADE = 0.004  # seconds; keeps the loop seam at silence whatever the decoder pads
# The renderings of a `variants` recipe: pitch in semitones and level in dB against the first,
# spread so that neighbours in the game's stroke order differ clearly.
VARIANT_PITCH = [0.0, 0.8, -0.7, 0.35, -1.0, 1.0]
VARIANT_LEVEL = [0.0, -1.0, 0.7, -0.3, 1.1, -1.7]
VARIANT_SEED_STEP = 101
VARIANT_PEAK_LIMIT = -1.0  # dBFS


class RecipeError(Exception):
    pass


def run(args):
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        raise RecipeError(f"{' '.join(args)} failed: {result.stderr.strip()}")
    return result


def sox(*args):
    return run(["sox", "-R", "-V1", *args])


def stats(path):
    text = sox(path, "-n", "stats").stderr
    values = {}
    for line in text.splitlines():
        m = re.match(r"^(Pk lev dB|RMS lev dB|Length s)\s+(\S+)", line)
        if m:
            values[m.group(1)] = float(m.group(2)) if m.group(2) not in ("-inf", "inf") else -200.0
    return values


def parse(path):
    recipe = {"channels": 1, "layers": [], "effects": [], "loop": False, "level": None, "bitrate": 128, "variants": 1}
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            word, *args = line.split()
            try:
                if word == "channels":
                    recipe["channels"] = int(args[0])
                elif word == "layer":
                    at = 0.0
                    if args[:1] == ["at"]:
                        at, args = float(args[1]), args[2:]
                    recipe["layers"].append(("sox", args, at))
                elif word in creature.KINDS:
                    at = 0.0
                    if args[:1] == ["at"]:
                        at, args = float(args[1]), args[2:]
                    recipe["layers"].append((word, creature.parse_params(word, args), at))
                elif word == "score":
                    at = float(args[2]) if args[1:2] == ["at"] else 0.0
                    recipe["layers"].append(("score", os.path.join(os.path.dirname(path), args[0]), at))
                elif word == "effects":
                    recipe["effects"].extend(args)
                elif word == "loop":
                    recipe["loop"] = True
                elif word == "level":
                    recipe["level"] = (float(args[0]), float(args[1]))
                elif word == "bitrate":
                    recipe["bitrate"] = int(args[0])
                elif word == "variants":
                    recipe["variants"] = int(args[0])
                    if not 1 <= recipe["variants"] <= len(VARIANT_PITCH):
                        raise RecipeError(f"variants: 1 to {len(VARIANT_PITCH)}")
                else:
                    raise RecipeError(f"unknown directive '{word}'")
            except (IndexError, ValueError) as e:
                raise RecipeError(f"{path}:{number}: {e}") from None
            except RecipeError as e:
                raise RecipeError(f"{path}:{number}: {e}") from None
    if not recipe["layers"]:
        raise RecipeError(f"{path}: no layer")
    if recipe["level"] is None:
        raise RecipeError(f"{path}: no level line")
    if recipe["variants"] > 1 and any(kind not in creature.KINDS for kind, _, _ in recipe["layers"]):
        raise RecipeError(f"{path}: variants are drawn anew, so every layer must be a voice or a crunch")
    return recipe


def variant_outputs(out, count):
    stem = out[:-len(".mp3")] if out.endswith(".mp3") else out
    return [out] + [f"{stem}_{k}.mp3" for k in range(2, count + 1)]


def reseeded(kind, params, index):
    """A drawn layer's parameters for rendering `index`: its random source moved on (a crunch's
    clods keep their pitches and loudness, and fall anew)."""
    out = dict(params)
    out["seed"] = str(int(params.get("seed", 1)) + index * VARIANT_SEED_STEP)
    if kind == "crunch":
        out["tone"] = params.get("tone", params.get("seed", "1"))
    return out


def render_score(path, work, index, soundfont):
    with open(path, encoding="utf-8") as f:
        try:
            parsed = score_tool.parse(f)
        except score_tool.ScoreError as e:
            raise RecipeError(f"{path}: {e}") from None
    midi = os.path.join(work, f"layer{index}.mid")
    with open(midi, "wb") as f:
        f.write(score_tool.to_midi(parsed))
    wav = os.path.join(work, f"layer{index}-synth.wav")
    run(["fluidsynth", "-n", "-i", "-q", "-C", "0", "-R", "1", "-g", "0.5", "-r", str(RATE),
         "-O", "float", "-T", "wav", "-F", wav, soundfont, midi])
    return wav, score_tool.seconds(parsed)


def render(recipe_path, out, work, soundfont):
    recipe = parse(recipe_path)
    outputs = variant_outputs(out, recipe["variants"])
    length = first_rms = None
    for index, target in enumerate(outputs):
        variant = recipe
        if index:
            # The whole sound moves in pitch, its length kept; then the level and grain differ.
            variant = dict(recipe, layers=[(kind, reseeded(kind, what, index), at) for kind, what, at in recipe["layers"]],
                           effects=recipe["effects"] + ["pitch", f"{VARIANT_PITCH[index] * 100:.0f}"])
        final = render_one(recipe_path, variant, target, os.path.join(work, str(index)), soundfont,
                           VARIANT_LEVEL[index], first_rms, length)
        if first_rms is None:
            first_rms = stats(final)["RMS lev dB"]
        frames = int(run(["soxi", "-s", final]).stdout.strip())
        if length is not None and frames != length:
            raise RecipeError(f"{recipe_path}: rendering {index + 1} lasts {frames} samples, the first {length}")
        length = frames


def render_one(recipe_path, recipe, out, work, soundfont, level_offset=0.0, level_against=None, frames=None):
    os.makedirs(work, exist_ok=True)
    channels = str(recipe["channels"])
    layers = []
    score_seconds = None
    for index, (kind, what, at) in enumerate(recipe["layers"]):
        layer = os.path.join(work, f"layer{index}.wav")
        if kind == "sox":
            sox("-n", "-r", str(RATE), "-c", "1", "-b", "32", "-e", "floating-point", layer, *what,
                "channels", channels, "pad", str(at))
        elif kind in creature.KINDS:
            drawn = os.path.join(work, f"layer{index}-drawn.wav")
            creature.write(kind, what, drawn)
            sox(drawn, "-b", "32", "-e", "floating-point", layer, "channels", channels, "pad", str(at))
        else:
            wav, length = render_score(what, work, index, soundfont)
            score_seconds = length if score_seconds is None else score_seconds
            sox(wav, "-b", "32", "-e", "floating-point", layer, "channels", channels, "pad", str(at))
        layers.append(layer)

    mix = os.path.join(work, "mix.wav")
    if len(layers) == 1:
        sox(layers[0], mix, *recipe["effects"])
    else:
        inputs = []
        for layer in layers:
            inputs += ["-v", "1", layer]
        sox("-m", *inputs, "-b", "32", "-e", "floating-point", mix, *recipe["effects"])

    shaped = mix
    if recipe["loop"]:
        if score_seconds is None:
            raise RecipeError(f"{recipe_path}: 'loop' needs a score")
        length = f"{round(score_seconds * RATE)}s"
        head, tail, shaped = (os.path.join(work, n) for n in ("head.wav", "tail.wav", "looped.wav"))
        sox(mix, head, "trim", "0", length)
        sox(mix, tail, "trim", length)
        sox("-m", "-v", "1", head, "-v", "1", tail, shaped, "trim", "0", length)

    if frames is not None:
        # A pitch shift keeps the length but for a rounding sample: held to the first's exactly.
        exact = os.path.join(work, "exact.wav")
        sox(shaped, exact, "pad", "0", "64s", "trim", "0", f"{frames}s")
        shaped = exact

    edged = os.path.join(work, "edged.wav")
    duration = float(run(["soxi", "-D", shaped]).stdout.strip())
    sox(shaped, edged, "fade", "h", str(EDGE_FADE), str(duration), str(EDGE_FADE))

    target_rms, ceiling = recipe["level"]
    measured = stats(edged)
    if level_against is None:
        gain = min(target_rms - measured["RMS lev dB"], ceiling - measured["Pk lev dB"])
    else:
        # A rendering sits at its offset from the first, whatever its own peaks, short of clipping.
        gain = min(level_against + level_offset - measured["RMS lev dB"], VARIANT_PEAK_LIMIT - measured["Pk lev dB"])
    final = os.path.join(work, "final.wav")
    sox(edged, "-b", "16", final, "gain", f"{gain:.3f}")

    mode = "m" if recipe["channels"] == 1 else "j"
    partial = out + ".part"
    run(["lame", "--quiet", "--noreplaygain", "--cbr", "-b", str(recipe["bitrate"]), "-m", mode,
         "-q", "2", final, partial])
    os.replace(partial, out)
    result = stats(final)
    print(f"{os.path.basename(out)}: {result['Length s']:.3f} s, peak {result['Pk lev dB']:.1f} dBFS, "
          f"RMS {result['RMS lev dB']:.1f} dBFS")
    return final


def main(argv):
    if len(argv) != 5:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    recipe, out, work, soundfont = argv[1:]
    try:
        render(recipe, out, work, soundfont)
    except RecipeError as e:
        print(f"error: {e}", file=sys.stderr)
        for target in variant_outputs(out, len(VARIANT_PITCH)):
            if os.path.exists(target + ".part"):
                os.remove(target + ".part")
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

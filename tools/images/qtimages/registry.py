"""The list of every picture the game ships: path, pixel size, format and the drawing that makes it."""
import importlib
import os

from . import svg

FAMILIES = ["backgrounds", "menu", "buttons", "digging", "dinos", "drops", "panels", "promo"]

# The densest screens the game is drawn on: a 2048 x 1536 tablet shows 4.27 device pixels per
# content unit (480 x 360 units), a 2400 x 1080 phone 3.375 (570 x 320).
DENSEST = 2048 / 480


# The denser files the game reads, "@<k>x" holding k times the plain file's pixels (as the
# engine's ImageStore knows them).
LADDER = (2, 3, 4, 8)


def variants_for(magnification):
    """The denser files a picture needs when it is drawn at up to `magnification` device pixels
    per pixel of its plain file, so that no file is drawn larger than its pixels: every step of
    the ladder up to the first that holds as many (a screen of middle density reads a middle one)."""
    out = []
    for k in LADDER:
        if (out[-1] if out else 1) >= magnification - 1e-9:
            break
        out.append(k)
    return tuple(out)


class Asset:
    def __init__(self, rel, width, height, draw, fmt="png", variants=(), view=None):
        self.rel = rel            # path under the resource root
        self.width = width        # pixel size of the plain file
        self.height = height
        self.draw = draw          # () -> (body, defs) in user units of `view`
        self.fmt = fmt
        self.variants = variants  # also written at these multiples of the pixel size, as "@<k>x"
        self.view = view or (0, 0, width, height)
        self.module = None

    def svg(self, scale=1):
        body, defs = self.draw()
        return svg.doc(self.width * scale, self.height * scale, body, self.view, defs)


def variant_name(rel, k):
    stem, ext = os.path.splitext(rel)
    return f"{stem}@{k}x{ext}"


def module_files(mod):
    """The drawing module and every module of this package it uses: what its pictures depend on."""
    here = os.path.dirname(os.path.abspath(__file__))
    files = {os.path.abspath(mod.__file__), os.path.join(here, "svg.py"), os.path.abspath(__file__)}
    for value in vars(mod).values():
        src = getattr(value, "__file__", None)
        if src and os.path.dirname(os.path.abspath(src)) == here:
            files.add(os.path.abspath(src))
    files.update(os.path.abspath(extra) for extra in getattr(mod, "EXTRA_SOURCES", []))
    return sorted(files)


def all_assets():
    out = []
    for name in FAMILIES:
        mod = importlib.import_module(f"qtimages.{name}")
        deps = module_files(mod)
        for a in mod.assets():
            a.module = deps
            out.append(a)
    return out


def outputs():
    """(relative path, asset, scale) for every file written, the denser variants included."""
    for a in all_assets():
        yield a.rel, a, 1
        for k in a.variants:
            yield variant_name(a.rel, k), a, k

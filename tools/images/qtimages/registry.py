"""The list of every picture the game ships: path, pixel size, format and the drawing that makes it."""
import importlib
import os

from . import svg

FAMILIES = ["backgrounds", "menu", "buttons", "digging", "dinos", "drops", "promo"]


class Asset:
    def __init__(self, rel, width, height, draw, fmt="png", hires=False, view=None):
        self.rel = rel            # path under the resource root
        self.width = width        # pixel size of the plain file
        self.height = height
        self.draw = draw          # () -> (body, defs) in user units of `view`
        self.fmt = fmt
        self.hires = hires        # also write the "@2x" file at double pixel size
        self.view = view or (0, 0, width, height)
        self.module = None

    def svg(self, scale=1):
        body, defs = self.draw()
        return svg.doc(self.width * scale, self.height * scale, body, self.view, defs)


def hires_name(rel):
    stem, ext = os.path.splitext(rel)
    return f"{stem}@2x{ext}"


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
    """(relative path, asset, scale) for every file written, "@2x" files included."""
    for a in all_assets():
        yield a.rel, a, 1
        if a.hires:
            yield hires_name(a.rel), a, 2

#!/usr/bin/env python3
"""The browser build's icons and the splash's picture, drawn from the game's own app icon
(the promotion bundle's Quarrytale tile):

  icons.py OUT    writes OUT/icon-192.png, OUT/icon-512.png, OUT/icon-maskable-512.png
                  (full-bleed: the launcher cuts it to its own shape, so the dinosaur stays
                  inside the middle 80%) and OUT/splash.svg (the dinosaur alone, for the page)
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images"))
from qtimages import promo, svg  # noqa: E402

TILE_COLOUR = promo.ICONS["quarrytale.png"][0]


def rasterise(svg_text, size, out_png):
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-f", "png", "-o", out_png],
                   input=svg_text.encode(), check=True)
    os.chmod(out_png, 0o644)


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    os.chmod(path, 0o644)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    body, defs = promo.tile(TILE_COLOUR, promo.dino_icon)()
    tile = svg.doc(256, 256, body, defs=defs)
    for size in (192, 512):
        rasterise(tile, size, os.path.join(out, "icon-%d.png" % size))
    dino, dino_defs = promo.dino_icon()
    # The tile's dinosaur fills about 80% of it: on a full-bleed square it keeps to the safe zone.
    maskable = svg.doc(256, 256, f'<rect width="256" height="256" fill="{TILE_COLOUR}"/>'
                       f'<g transform="translate(25.6 25.6) scale(0.8)">{dino}</g>', defs=dino_defs)
    rasterise(maskable, 512, os.path.join(out, "icon-maskable-512.png"))
    write(os.path.join(out, "splash.svg"), svg.doc(220, 220, dino, view=(18, 16, 220, 220), defs=dino_defs))


if __name__ == "__main__":
    main()

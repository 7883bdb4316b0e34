#!/usr/bin/env python3
"""Splits the resource tree into the browser's download packages and packs each with
emscripten's file packager, so a phone fetches only what its screen and language need:

  core   everything else the first frame may need, the plain pictures included (the game
         reads sizes from their headers, and screens under 1.5 device pixels per unit draw them)
  hd     the "@2x" / "@4x" pictures, for denser screens
  cjk    the Chinese and Japanese font (only for those locales)
  ko     the Korean font (only for Korean)
  later  the finds, the baby dinosaurs and the Arabic font: not on the menu, fetched right
         after the first frame
  music  the music tracks, fetched after the first frame

Writes OUT/<name>.data and OUT/<name>.js for each, a brotli copy (<file>.br) of every file a
static host may send compressed, and OUT/packages.json with their sizes.
"""
import json
import os
import re
import subprocess
import sys

FONTS = {"Resource/Fonts/DroidSansFallbackFull.ttf": "cjk", "Resource/Fonts/NanumSquareRoundR.ttf": "ko"}
LATER = re.compile(r"^Resource/(gfx/drops/|gfx/babydinoanim|gfx/babylongneck|Fonts/NotoSansArabic)")
MUSIC = re.compile(r"^Resource/Sounds/(music1|cambodian_odyssey|jurassicpark)\.mp3$")
DENSITY = re.compile(r"@[24]x(?=\.[^./]+$)")


def package_of(rel):
    if rel in FONTS:
        return FONTS[rel]
    if MUSIC.match(rel):
        return "music"
    if LATER.match(rel):
        return "later"
    if DENSITY.search(rel):
        return "hd"
    return "core"


def main():
    packager, resources, out = sys.argv[1:4]
    files = set()
    for root, _, names in os.walk(resources):
        for name in names:
            files.add(os.path.relpath(os.path.join(root, name), resources).replace(os.sep, "/"))
    groups = {}
    for rel in sorted(files):
        groups.setdefault(package_of(rel), []).append(rel)
    os.makedirs(out, exist_ok=True)
    listing = {}
    for name, rels in sorted(groups.items()):
        args = [sys.executable, packager, os.path.join(out, name + ".data"), "--js-output=" + os.path.join(out, name + ".js"),
                "--no-node", "--preload"]
        # "@" separates source and destination; one in a file name is written "@@".
        args += ["%s@/resources/%s" % (os.path.join(resources, rel).replace("@", "@@"), rel.replace("@", "@@")) for rel in rels]
        subprocess.run(args, check=True, stdout=subprocess.DEVNULL)
        data = os.path.join(out, name + ".data")
        subprocess.run(["brotli", "-f", "-q", "9", data, os.path.join(out, name + ".js")], check=True)
        listing[name] = {"files": len(rels), "bytes": os.path.getsize(data), "brotli": os.path.getsize(data + ".br")}
    with open(os.path.join(out, "packages.json"), "w") as f:
        json.dump(listing, f, indent=1, sort_keys=True)


if __name__ == "__main__":
    main()

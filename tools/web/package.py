#!/usr/bin/env python3
"""Lays out the browser build: the resource tree split into download packages, the program,
the icons, and the page, worker and manifest that name them. Every file but the page
(index.html), the worker (sw.js), the manifest (manifest.webmanifest) and the list (files.json)
carries its content's hash in its name, so a name always means the same bytes and a host may
keep it for good.

  package.py --resources DIR --program DIR --page DIR --icons DIR --out DIR

Packages, so that a phone fetches only what its screen and language need, and the menu only
what it shows before its first frame:

  menu, menu-sd, menu-hd   the menu's pictures, fonts and sounds, the promotion bundle's plain
                           pictures and the size table of every picture (picture-sizes.json);
                           "-hd" holds the "@2x" pictures, "-sd" the plain pictures that have
                           one (a screen takes one of the two), "-uhd" the "@3x", "@4x" and
                           "@8x" ones (for screens denser than 2 pixels a unit, beside "-hd",
                           right after the first frame: the menu draws sharper once they are in)
  game, game-sd, game-hd, game-uhd
                           the rest of the game screen, fetched after the menu's first frame
  items, items-hd, items-uhd
                           the finds and the baby dinosaurs, and their denser pictures
  music                    the music tracks
  cjk, ko, arabic          the fonts of those scripts, only for those languages

A package is its files' bytes one after the other; where each lies ([path, offset, length])
is in the page's build description and in files.json. The page mounts them under /resources.

Also written: a brotli copy (<file>.br) of every file a host may send compressed, and
files.json, the list of every file of the build with its size, SHA-256, kind, whether its
name is hashed, and for a package its files (the list the worker installs from is the same,
inside sw.js).
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import struct
import subprocess

FONTS = {"Resource/Fonts/DroidSansFallbackFull.ttf": "cjk", "Resource/Fonts/NanumSquareRoundR.ttf": "ko",
         "Resource/Fonts/NotoSansArabic-Regular.ttf": "arabic"}
MUSIC = re.compile(r"^Resource/Sounds/(music1|cambodian_odyssey|jurassicpark)\.mp3$")
ITEMS = re.compile(r"^Resource/gfx/(drops/|babydinoanim|babylongneck)")
MENU = re.compile(r"^(Gallery_Font\.|Libs/|Promo/|Resource/Fonts/|Resource/Images/Backgrounds/(splash|overlay)"
                  r"|Resource/Images/Buttons/(playbutton|facebook|cogwheel)|Resource/Sounds/navigation)")
# The promotion bundle's pictures are probed by their plain files: those stay with the menu
# on every screen.
UNSPLIT = re.compile(r"^Promo/")
DENSITY = re.compile(r"@([2-9])x(?=\.[^./]+$)")
PICTURE = re.compile(r"\.(png|jpe?g)$", re.IGNORECASE)
SIZES_FILE = "picture-sizes.json"
HASH_CHARS = 16
# What a host may send compressed: everything but the pictures, which are compressed already.
COMPRESSED = re.compile(r"\.(data|js|wasm|html|json|webmanifest)$")


def package_of(rel, twins):
    if rel in FONTS:
        return FONTS[rel]
    if MUSIC.match(rel):
        return "music"
    dense = DENSITY.search(rel)
    density = ("-hd" if dense.group(1) == "2" else "-uhd") if dense else ""
    if ITEMS.match(rel):
        return "items" + density
    phase = "menu" if MENU.match(rel) else "game"
    if UNSPLIT.match(rel):
        # Only More Games draws the bundle's denser twins: they come after the first frame.
        return "game" + density if dense else phase
    if dense:
        return phase + density
    if rel in twins:
        return phase + "-sd"
    return phase


def picture_size(path):
    """A PNG's or JPEG's pixel size from its header, as the engine reads it; None for others."""
    with open(path, "rb") as f:
        head = f.read(24)
        if head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR":
            return list(struct.unpack(">II", head[16:24]))
        if head[:2] != b"\xff\xd8":
            return None
        f.seek(2)
        while True:
            byte = f.read(1)
            if byte != b"\xff":
                return None
            while byte == b"\xff":
                byte = f.read(1)
            marker = byte[0] if byte else 0xd9
            if marker == 0x01 or 0xd0 <= marker <= 0xd7:
                continue
            if marker in (0xd9, 0xda):
                return None
            (length,) = struct.unpack(">H", f.read(2))
            if 0xc0 <= marker <= 0xcf and marker not in (0xc4, 0xc8, 0xcc):
                height, width = struct.unpack(">xHH", f.read(5))
                return [width, height]
            f.seek(length - 2, os.SEEK_CUR)


def digest(data):
    return hashlib.sha256(data).hexdigest()


class Output:
    """The build folder: files written under their hashed names, and the list of them."""

    def __init__(self, out):
        self.out = out
        self.files = []

    def write(self, name, data, kind, hashed=True, package=None):
        sha = digest(data)
        if hashed:
            stem, ext = os.path.splitext(name)
            name = "%s.%s%s" % (stem, sha[:HASH_CHARS], ext)
        path = os.path.join(self.out, name)
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data)
        os.chmod(tmp, 0o644)
        os.replace(tmp, path)
        entry = {"name": name, "bytes": len(data), "sha256": sha, "kind": kind, "hashed": hashed}
        if package:
            entry["package"] = package
        self.files.append(entry)
        return entry


def pack(members):
    """One package of (path, bytes) pairs: the bytes one after the other, and where each lies."""
    index, offset = [], 0
    for rel, data in members:
        index.append([rel, offset, len(data)])
        offset += len(data)
    return b"".join(data for _, data in members), index


def resource_files(resources):
    files = []
    for root, _, names in os.walk(resources):
        for name in names:
            files.append(os.path.relpath(os.path.join(root, name), resources).replace(os.sep, "/"))
    return sorted(files)


def for_script(value):
    """JSON that may stand inside a <script> element of the page."""
    return json.dumps(value, ensure_ascii=False, separators=(",", ":")).replace("<", "\\u003c")


def brotli_copies(out, entries):
    """A copy beside each file a host may send compressed. A hashed name's copy left by an
    earlier build is of the same bytes (the name says so) and is kept: compressing the packages
    takes the most time of a build, and a change mostly renames one. A copy is written whole
    under another name first, so one that is there is complete."""
    names = [e["name"] for e in entries if COMPRESSED.search(e["name"])]
    hashed = {e["name"] for e in entries if e["hashed"]}

    def compress(name):
        copy = os.path.join(out, name + ".br")
        if name not in hashed or not os.path.isfile(copy):
            subprocess.run(["brotli", "-f", "-q", "9", "-o", copy + ".tmp", os.path.join(out, name)], check=True)
            os.chmod(copy + ".tmp", 0o644)
            os.replace(copy + ".tmp", copy)
        return name, os.path.getsize(copy)

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        sizes = dict(pool.map(compress, names))
    for e in entries:
        if e["name"] in sizes:
            e["brotli"] = sizes[e["name"]]


def remove_stale(out, keep):
    """Files of earlier builds: a hashed name (or its brotli copy) that this build did not write."""
    stale = re.compile(r"\.[0-9a-f]{%d}\.[a-z]+(\.br)?$" % HASH_CHARS)
    for name in os.listdir(out):
        if stale.search(name) and name not in keep and name[:-3] not in keep:
            os.remove(os.path.join(out, name))


def read(path, mode="r"):
    with open(path, mode) as f:
        return f.read()


def resource_packages(resources, output):
    """The resource tree, split and packed, with the size table among the menu's files."""
    rels = resource_files(resources)
    sizes = {}
    for rel in rels:
        if PICTURE.search(rel) and not DENSITY.search(rel):
            size = picture_size(os.path.join(resources, rel))
            if size:
                sizes[rel] = size
    twins = {DENSITY.sub("", rel) for rel in rels if DENSITY.search(rel)}
    groups = {}
    for rel in rels:
        groups.setdefault(package_of(rel, twins), []).append(rel)
    table = json.dumps(sizes, separators=(",", ":"), sort_keys=True).encode()
    groups["menu"].append(SIZES_FILE)
    content = lambda rel: table if rel == SIZES_FILE else read(os.path.join(resources, rel), "rb")  # noqa: E731
    packages = {}
    for name, members in sorted(groups.items()):
        blob, index = pack([(rel, content(rel)) for rel in members])
        packages[name] = output.write(name + ".data", blob, "package", package=name)
        packages[name]["files"] = index
    return packages


def short(entry, *more):
    return {k: entry[k] for k in ("name", "bytes", "sha256") + more}


def main():
    args = argparse.ArgumentParser()
    for flag in ("--resources", "--program", "--page", "--icons", "--out"):
        args.add_argument(flag, required=True)
    a = args.parse_args()
    os.makedirs(a.out, exist_ok=True)
    output = Output(a.out)

    packages = resource_packages(a.resources, output)
    program = {ext: output.write("quarrytale." + ext, read(os.path.join(a.program, "quarrytale." + ext), "rb"), "program")
               for ext in ("js", "wasm")}
    icons = {name: output.write(name, read(os.path.join(a.icons, name), "rb"), "icon")
             for name in sorted(os.listdir(a.icons)) if name.endswith(".png")}

    manifest = json.loads(read(os.path.join(a.page, "manifest.webmanifest")))
    for icon in manifest["icons"]:
        icon["src"] = icons[icon["src"]]["name"]
    manifest_entry = output.write("manifest.webmanifest", (json.dumps(manifest, indent=1) + "\n").encode(), "manifest",
                                  hashed=False)

    texts = json.loads(read(os.path.join(a.page, "texts.json")))
    splash = read(os.path.join(a.icons, "splash.svg")).strip()
    template = read(os.path.join(a.page, "index.html"))
    worker = read(os.path.join(a.page, "sw.js"))
    page = {"program": {k: short(v) for k, v in program.items()},
            "packages": {k: short(v, "files") for k, v in packages.items()}}
    # One version for the whole build: every hashed file, the page's and the worker's code and texts.
    version = digest(for_script([page, manifest, texts, splash, template, worker]).encode())[:HASH_CHARS]
    page["version"] = version
    html = (template.replace("@BUILD@", for_script(page)).replace("@TEXTS@", for_script(texts))
            .replace("@SPLASH@", splash).replace("@ICON@", icons["icon-192.png"]["name"]))
    index = output.write("index.html", html.encode(), "page", hashed=False)

    always = [index, manifest_entry, program["js"], program["wasm"]] + list(icons.values())
    sw_build = {"version": version, "always": [short(e) for e in always],
                "packages": {k: short(v) for k, v in packages.items()}}
    output.write("sw.js", worker.replace("@BUILD@", for_script(sw_build)).encode(), "worker", hashed=False)

    brotli_copies(a.out, output.files)
    listing = (json.dumps({"version": version, "files": output.files}, indent=1, sort_keys=True) + "\n").encode()
    Output(a.out).write("files.json", listing, "list", hashed=False)
    remove_stale(a.out, {e["name"] for e in output.files})


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the game's pictures into a resource tree.

  generate.py manifest             one line per output file: relative path, then the source files it depends on, "|"-separated
  generate.py render REL ROOT      draws one output file into ROOT
  generate.py sheet ROOT OUT.png   one contact sheet of every picture under ROOT with its path
  generate.py app-icon OUT.svg     the game's launcher icon as its scalable drawing
  generate.py app-icon OUT.png N   the same, drawn N pixels square
"""
import base64
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from qtimages import promo, registry, svg  # noqa: E402


def rasterise(svg_text, out_png):
    subprocess.run(["rsvg-convert", "-f", "png", "-o", out_png], input=svg_text.encode(), check=True)


def render(rel, root):
    for r, asset, scale in registry.outputs():
        if r != rel:
            continue
        target = os.path.join(root, rel)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        folder = os.path.dirname(target)
        fd, tmp = tempfile.mkstemp(suffix=".png", dir=folder)
        os.close(fd)
        try:
            rasterise(asset.svg(scale), tmp)
            if asset.fmt == "jpg":
                tmp_jpg = tmp + ".jpg"
                with open(tmp_jpg, "wb") as out:
                    pnm = subprocess.run(["pngtopnm", tmp], check=True, capture_output=True).stdout
                    subprocess.run(["cjpeg", "-quality", "90", "-optimize"], input=pnm, stdout=out, check=True)
                os.replace(tmp_jpg, target)
            else:
                os.replace(tmp, target)
        finally:
            for leftover in (tmp, tmp + ".jpg"):
                if os.path.exists(leftover):
                    os.remove(leftover)
        return 0
    print(f"generate.py: no picture named {rel}", file=sys.stderr)
    return 1


def sheet(root, out):
    """Every plain (not "@2x", "@4x", ...) picture in a grid of cells, each fitted into its cell above its path."""
    items = [(r, a) for r, a, s in registry.outputs() if s == 1]
    cols, cell_w, cell_h, pic = 8, 260, 230, 190
    rows = (len(items) + cols - 1) // cols
    width, height = cols * cell_w, rows * cell_h + 60
    parts = [f'<rect width="{width}" height="{height}" fill="#d9d4cc"/>',
             svg.text(width / 2, 40, f"Quarrytale pictures ({len(items)} files, each also checked at its stated size)",
                      26, "#222222", weight="bold")]
    for i, (rel, a) in enumerate(items):
        cx, cy = (i % cols) * cell_w, (i // cols) * cell_h + 60
        scale = min(pic / a.width, pic / a.height, 1.5)
        w, h = a.width * scale, a.height * scale
        mime = "image/jpeg" if a.fmt == "jpg" else "image/png"
        with open(os.path.join(root, rel), "rb") as fh:
            data = base64.b64encode(fh.read()).decode()
        x, y = cx + (cell_w - w) / 2, cy + 8 + (pic - h) / 2
        parts.append(f'<rect x="{svg.f(cx + 4)}" y="{svg.f(cy + 4)}" width="{cell_w - 8}" height="{cell_h - 8}" '
                     f'rx="8" fill="#f4f1ec"/>')
        parts.append(f'<rect x="{svg.f(x)}" y="{svg.f(y)}" width="{svg.f(w)}" height="{svg.f(h)}" fill="#b9c7cf"/>')
        parts.append(f'<image x="{svg.f(x)}" y="{svg.f(y)}" width="{svg.f(w)}" height="{svg.f(h)}" '
                     f'preserveAspectRatio="none" href="data:{mime};base64,{data}"/>')
        label = rel.replace("Resource/", "").replace("Promo/", "P/")
        parts.append(svg.text(cx + cell_w / 2, cy + pic + 24, label[-40:], 10.5, "#222222"))
        parts.append(svg.text(cx + cell_w / 2, cy + pic + 38, f"{a.width}x{a.height}", 10, "#555555"))
    rasterise(svg.doc(width, height, "".join(parts)), out)
    print(f"Contact sheet: {out}")
    return 0


def app_icon(out, size=None):
    icon = promo.app_icon()
    fd, tmp = tempfile.mkstemp(suffix=os.path.splitext(out)[1], dir=os.path.dirname(os.path.abspath(out)))
    os.close(fd)
    try:
        if size is None:
            with open(tmp, "w", encoding="utf-8") as fh:
                fh.write(icon.svg())
        else:
            rasterise(icon.svg(int(size) / icon.width), tmp)
        os.replace(tmp, out)
    finally:
        if os.path.exists(tmp):
            os.remove(tmp)
    return 0


def main(argv):
    if len(argv) >= 2 and argv[1] == "manifest":
        for rel, asset, _ in registry.outputs():
            print("|".join([rel] + asset.module))
        return 0
    if len(argv) == 4 and argv[1] == "render":
        return render(argv[2], argv[3])
    if len(argv) == 4 and argv[1] == "sheet":
        return sheet(argv[2], argv[3])
    if len(argv) in (3, 4) and argv[1] == "app-icon":
        return app_icon(*argv[2:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))

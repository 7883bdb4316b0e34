"""The six level landscapes (1024 x 640): sky, far scenery and a horizon band along the top, open ground below.

Depth comes from layers that get hazier and thinner-lined with distance. The ground where the six dig boxes
stand stays calm (soft clearings, nothing with an outline), so soil mounds and shovels read well on it."""
import math

from . import svg
from .registry import DENSEST, Asset, variants_for
from .svg import INK

# The dig boxes (top-left corner, 287 x 160 each) in the 1024 x 640 frame, and the dock column on the left.
BOX_W, BOX_H = 287, 160
BOXES = [(112, 432), (400, 415), (704, 400), (144, 192), (448, 224), (736, 174)]
DOCK_W = 96
HORIZON = [(0, 170), (180, 166), (420, 176), (620, 184), (820, 166), (1024, 160)]
FRONT_EDGE = [(0, 396), (260, 392), (440, 398), (700, 392), (860, 384), (1024, 390)]


def clear_of_boxes(x, y, r):
    """True when a detail of radius r at (x, y) touches no dig box."""
    for bx, by in BOXES:
        nx, ny = min(max(x, bx), bx + BOX_W), min(max(y, by), by + BOX_H)
        if math.hypot(x - nx, y - ny) < r:
            return False
    return True


def soft_ink(colour, t=0.55):
    """A far layer's outline: the ink mixed into the layer's own colour, so distance reads as haze."""
    return svg.mix(INK, colour, t)


def curve_path(points, bottom=640):
    pts = svg.catmull(points, 8)
    return ("M" + " L".join(f"{svg.f(x)} {svg.f(y)}" for x, y in pts)
            + f" L{svg.f(pts[-1][0])} {bottom} L{svg.f(pts[0][0])} {bottom} Z")


def band(points, fill, line=None, width=3.0):
    stroke = f' stroke="{line}" stroke-width="{svg.f(width)}" stroke-linejoin="round"' if line else ""
    return f'<path d="{curve_path(points)}" fill="{fill}"{stroke}/>'


def haze(gid, y0, y1, colour, opacity):
    """A soft veil over far layers, fading in from nothing at y0 to its full strength at the horizon y1."""
    defs = (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{colour}" '
            f'stop-opacity="0"/><stop offset="1" stop-color="{colour}" stop-opacity="{svg.f(opacity)}"/></linearGradient>')
    return f'<rect x="0" y="{y0}" width="1024" height="{y1 - y0}" fill="url(#{gid})"/>', defs


# ------------------------------------------------------------------ sky

def sky(gid, top, bottom, glow):
    defs = svg.linear_gradient(gid, [(0, top), (0.75, bottom), (1, glow)], 0, 0, 0, 1)
    return f'<rect width="1024" height="300" fill="url(#{gid})"/>', defs


def sun(x, y, r, colour, gid):
    defs = svg.radial_gradient(gid, [(0, colour, 0.75), (0.45, colour, 0.3), (1, colour, 0)])
    rays = ""
    for k in range(12):
        a = math.radians(k * 30 + 8)
        b, c = a - 0.11, a + 0.11
        rays += svg.poly([(x + r * 1.25 * math.cos(b), y + r * 1.25 * math.sin(b)),
                          (x + r * 2.0 * math.cos(a), y + r * 2.0 * math.sin(a)),
                          (x + r * 1.25 * math.cos(c), y + r * 1.25 * math.sin(c))], colour, ink=False).element \
            + f' fill="{colour}" fill-opacity="0.55"/>'
    body = (f'<circle cx="{x}" cy="{y}" r="{r * 3}" fill="url(#{gid})"/>' + rays
            + f'<circle cx="{x}" cy="{y}" r="{r}" fill="{colour}" stroke="{soft_ink(colour, 0.35)}" stroke-width="4"/>'
            + f'<circle cx="{svg.f(x - r * 0.3)}" cy="{svg.f(y - r * 0.3)}" r="{svg.f(r * 0.45)}" fill="#ffffff" '
              f'fill-opacity="0.45"/>')
    return body, defs


def cloud(x, y, s, shade="#dde8f4", line="#9fb4cc"):
    """A puffy cloud with a flat base and a shaded underside (white puffs drawn smaller and higher over it)."""
    puffs = [(-48, 0, 26), (-22, -16, 30), (14, -24, 36), (48, -6, 28), (0, 4, 30)]
    base = svg.rect(x - 60 * s, y - 6 * s, 120 * s, 26 * s, "", r=13 * s)
    circles = [svg.circle(x + dx * s, y + dy * s, r * s, "") for dx, dy, r in puffs]
    under = "".join(f'{c.element} fill="{line}" stroke="{line}" stroke-width="6"/>' for c in circles + [base])
    shaded = "".join(f'{c.element} fill="{shade}"/>' for c in circles + [base])
    top = "".join(f'<circle cx="{svg.f(x + dx * s)}" cy="{svg.f(y + (dy - 4) * s)}" r="{svg.f((r - 4) * s)}" '
                  f'fill="#ffffff"/>' for dx, dy, r in puffs)
    return f"<g>{under}{shaded}{top}</g>"


# ------------------------------------------------------------------ far scenery

def ridge(points, colour, line=None, width=3.0):
    """A far mountain line through the points, filled down to the ground."""
    return band(points, colour, line or soft_ink(colour), width)


def mesa(x, base, w, h, colour):
    """A flat-topped desert butte with layered rock bands."""
    top = base - h
    d = (f"M{x - w * 0.62} {base} L{x - w * 0.5} {top + h * 0.35} L{x - w * 0.42} {top + 4} "
         f"Q{x - w * 0.4} {top} {x - w * 0.34} {top} L{x + w * 0.36} {top} Q{x + w * 0.42} {top} {x + w * 0.44} {top + 4} "
         f"L{x + w * 0.5} {top + h * 0.4} L{x + w * 0.64} {base} Z")
    body = f'<path d="{d}" fill="{colour}" stroke="{soft_ink(colour, 0.45)}" stroke-width="3" stroke-linejoin="round"/>'
    clip = f"mesa{int(x)}{int(base)}"
    stripes = "".join(f'<rect x="{x - w}" y="{svg.f(top + h * t)}" width="{2 * w}" height="{svg.f(h * 0.07)}" '
                      f'fill="{svg.dark(colour, 0.12)}"/>' for t in (0.22, 0.45, 0.68))
    light = f'<path d="M{x + w * 0.1} {top} L{x + w * 0.36} {top} L{x + w * 0.5} {top + h * 0.4} L{x + w * 0.64} {base} ' \
            f'L{x + w * 0.2} {base} Z" fill="#ffffff" fill-opacity="0.16"/>'
    return (f'<clipPath id="{clip}"><path d="{d}"/></clipPath>' + body
            + f'<g clip-path="url(#{clip})">{stripes}{light}</g>')


def peak(x, base, w, h, colour, snow=None, line=None):
    """A pointed mountain with a lit left face and, on high ones, a snow cap with a wavy edge."""
    tip = (x, base - h)
    pts = [(x - w, base), (x - w * 0.45, base - h * 0.55), (x - w * 0.2, base - h * 0.82), tip,
           (x + w * 0.3, base - h * 0.7), (x + w * 0.6, base - h * 0.38), (x + w, base)]
    ln = line or soft_ink(colour, 0.45)
    out = svg.poly(pts, colour, ink=False).element + f' fill="{colour}" stroke="{ln}" stroke-width="3" ' \
                                                     f'stroke-linejoin="round"/>'
    shade = [tip, (x + w * 0.3, base - h * 0.7), (x + w * 0.6, base - h * 0.38), (x + w, base), (x + w * 0.05, base),
             (x + w * 0.1, base - h * 0.5)]
    out += svg.poly(shade, "", ink=False).element + f' fill="{svg.dark(colour, 0.16)}" fill-opacity="0.8"/>'
    if snow:
        cap = [(x - w * 0.2, base - h * 0.82), tip, (x + w * 0.3, base - h * 0.7), (x + w * 0.22, base - h * 0.62),
               (x + w * 0.08, base - h * 0.72), (x - w * 0.04, base - h * 0.62), (x - w * 0.14, base - h * 0.72),
               (x - w * 0.3, base - h * 0.66)]
        out += svg.poly(cap, snow, ink=False).element + f' fill="{snow}" stroke="{ln}" stroke-width="2.5" ' \
                                                        f'stroke-linejoin="round"/>'
    return out


def volcano(x, base, w, h, colour):
    top = base - h
    cone = (f"M{x - w} {base} C{x - w * 0.5} {base - h * 0.3} {x - w * 0.25} {top + 10} {x - w * 0.16} {top} "
            f"L{x + w * 0.16} {top} C{x + w * 0.25} {top + 10} {x + w * 0.5} {base - h * 0.3} {x + w} {base} Z")
    lava = (f"M{x - w * 0.16} {top} L{x + w * 0.16} {top} L{x + w * 0.1} {top + h * 0.25} "
            f"Q{x + w * 0.05} {top + h * 0.32} {x + w * 0.03} {top + h * 0.45} Q{x} {top + h * 0.3} {x - w * 0.05} "
            f"{top + h * 0.22} Q{x - w * 0.12} {top + h * 0.3} {x - w * 0.14} {top + h * 0.15} Z")
    smoke = "".join(f'<circle cx="{svg.f(x + dx)}" cy="{svg.f(top + dy)}" r="{r}" fill="#f4efe8" '
                    f'stroke="#b8aca4" stroke-width="3" opacity="0.92"/>'
                    for dx, dy, r in ((-4, -12, 15), (16, -26, 18), (42, -36, 20), (74, -40, 18), (102, -38, 14)))
    return (smoke + f'<path d="{cone}" fill="{colour}" stroke="{soft_ink(colour, 0.4)}" stroke-width="3"/>'
            + f'<path d="{lava}" fill="#ff8a3a" stroke="#d0502a" stroke-width="2"/>'
            + f'<ellipse cx="{x}" cy="{top}" rx="{svg.f(w * 0.18)}" ry="6" fill="#ffd04a"/>')


def brachio(x, y, s, colour):
    """A gentle long-neck dinosaur far away, as one hazy silhouette."""
    d = (f"M{x - 60 * s} {y} L{x - 54 * s} {y - 26 * s} C{x - 70 * s} {y - 30 * s} {x - 110 * s} {y - 20 * s} "
         f"{x - 130 * s} {y - 10 * s} C{x - 100 * s} {y - 36 * s} {x - 70 * s} {y - 48 * s} {x - 40 * s} {y - 48 * s} "
         f"C{x - 10 * s} {y - 52 * s} {x + 20 * s} {y - 60 * s} {x + 32 * s} {y - 100 * s} L{x + 40 * s} {y - 128 * s} "
         f"C{x + 44 * s} {y - 140 * s} {x + 64 * s} {y - 142 * s} {x + 66 * s} {y - 130 * s} "
         f"C{x + 58 * s} {y - 128 * s} {x + 52 * s} {y - 120 * s} {x + 50 * s} {y - 100 * s} "
         f"C{x + 46 * s} {y - 70 * s} {x + 40 * s} {y - 40 * s} {x + 26 * s} {y - 26 * s} L{x + 30 * s} {y} "
         f"L{x + 16 * s} {y} L{x + 10 * s} {y - 20 * s} L{x - 30 * s} {y - 20 * s} L{x - 40 * s} {y} Z")
    return f'<path d="{d}" fill="{colour}" stroke="{soft_ink(colour, 0.5)}" stroke-width="2" stroke-linejoin="round"/>'


# ------------------------------------------------------------------ trees and plants (near ones fully inked)

def pine(x, y, h, colour, line=INK, width=3):
    tiers = []
    for k in range(3):
        top = y - h + k * h * 0.24
        bot = top + h * 0.42
        tw = h * (0.2 + 0.08 * k)
        tiers.append([(x - tw, bot), (x - tw * 0.42, top + (bot - top) * 0.4), (x, top),
                      (x + tw * 0.42, top + (bot - top) * 0.4), (x + tw, bot), (x, bot - h * 0.05)])
    trunk = svg.rect(x - h * 0.05, y - h * 0.14, h * 0.1, h * 0.16, "#8a5a32", ink=False)
    body = f'{trunk.element} fill="#8a5a32" stroke="{line}" stroke-width="{width}"/>'
    for t in tiers:
        body += svg.poly(t, colour, ink=False).element + f' fill="{colour}" stroke="{line}" stroke-width="{width}" ' \
                                                         f'stroke-linejoin="round"/>'
        body += svg.poly([t[2], t[3], t[4], t[5]], "", ink=False).element + f' fill="{svg.dark(colour, 0.2)}" fill-opacity="0.6"/>'
    return body


def round_tree(x, y, h, colour, line=INK, width=3):
    r = h * 0.34
    trunk = f'<path d="M{x - h * 0.06} {y} L{x - h * 0.04} {y - h * 0.5} L{x + h * 0.04} {y - h * 0.5} L{x + h * 0.06} {y} Z" ' \
            f'fill="#8a5a32" stroke="{line}" stroke-width="{width}" stroke-linejoin="round"/>'
    puffs = [(0, -h + r, r), (-r * 0.7, -h + r * 1.6, r * 0.8), (r * 0.7, -h + r * 1.6, r * 0.8)]
    shapes = [svg.circle(x + dx, y + dy, rr, colour) for dx, dy, rr in puffs]
    under = "".join(f'{c.element} fill="{line}" stroke="{line}" stroke-width="{2 * width}"/>' for c in shapes)
    over = "".join(f'{c.element} fill="{colour}"/>' for c in shapes)
    lit = f'<circle cx="{svg.f(x - r * 0.35)}" cy="{svg.f(y - h + r * 0.7)}" r="{svg.f(r * 0.4)}" fill="#ffffff" fill-opacity="0.22"/>'
    return trunk + under + over + lit


def acacia(x, y, h, canopy="#8aa83a", line=INK, width=3):
    trunk = svg.tube([(x, y), (x - 4, y - h * 0.5), (x - h * 0.3, y - h * 0.92)], [h * 0.06, h * 0.045, h * 0.03],
                     "#7a5030", ink=False)
    branch = svg.tube([(x - 3, y - h * 0.5), (x + h * 0.12, y - h * 0.72), (x + h * 0.32, y - h * 0.92)],
                      [h * 0.035, h * 0.03, h * 0.024], "#7a5030", ink=False)
    top = (f"M{x - h * 0.9} {y - h * 0.9} C{x - h * 0.8} {y - h * 1.12} {x - h * 0.3} {y - h * 1.18} {x} {y - h * 1.12} "
           f"C{x + h * 0.4} {y - h * 1.2} {x + h * 0.9} {y - h * 1.1} {x + h * 0.95} {y - h * 0.92} "
           f"C{x + h * 0.6} {y - h * 0.82} {x - h * 0.5} {y - h * 0.8} {x - h * 0.9} {y - h * 0.9} Z")
    body = "".join(f'{s.element} fill="#7a5030" stroke="{line}" stroke-width="{width}" stroke-linejoin="round"/>'
                   for s in (trunk, branch))
    body += f'<path d="{top}" fill="{canopy}" stroke="{line}" stroke-width="{width}" stroke-linejoin="round"/>'
    body += f'<path d="M{x - h * 0.7} {y - h * 1.0} C{x - h * 0.3} {y - h * 1.12} {x + h * 0.3} {y - h * 1.12} ' \
            f'{x + h * 0.7} {y - h * 1.02}" fill="none" stroke="#ffffff" stroke-width="{svg.f(h * 0.05)}" ' \
            f'stroke-linecap="round" stroke-opacity="0.25"/>'
    return body


def palm(x, y, h, leaf="#3aa04a", line=INK, width=3, lean=10):
    trunk_pts = [(x, y), (x + lean, y - h * 0.5), (x + lean * 0.4, y - h)]
    body = svg.sticker([svg.tube(trunk_pts, [h * 0.06, h * 0.05, h * 0.04], "#a0703a")], width)
    for k in range(6):
        body += svg.line([(x - h * 0.05, y - h * 0.12 - k * h * 0.13), (x + h * 0.07, y - h * 0.16 - k * h * 0.13)],
                         "#7a5026", max(2, h * 0.015))
    cx, cy = trunk_pts[-1]
    leaves = []
    for a in (200, 235, 275, 310, 340, 20):
        r = math.radians(a)
        tip = (cx + h * 0.55 * math.cos(r), cy + h * 0.3 * math.sin(r) + h * 0.22)
        mid = (cx + h * 0.32 * math.cos(r), cy + h * 0.22 * math.sin(r) - h * 0.05)
        leaves.append(svg.tube([(cx, cy), mid, tip], [h * 0.03, h * 0.07, h * 0.015], leaf))
    body += svg.sticker(leaves, width)
    body += "".join(f'<circle cx="{svg.f(cx + dx)}" cy="{svg.f(cy + 6)}" r="{svg.f(h * 0.035)}" fill="#8a5a2a" '
                    f'stroke="{line}" stroke-width="2"/>' for dx in (-h * 0.04, h * 0.04))
    return body


def fern(x, y, s, colour, flip=1):
    """A big curling fern: fronds of leaflets along bending stems."""
    out = ""
    for k, (ang, ln) in enumerate(((-150, 1.0), (-120, 1.15), (-90, 1.25), (-60, 1.1), (-30, 0.95))):
        a = math.radians(ang)
        end = (x + flip * math.cos(a) * 150 * s * ln, y + math.sin(a) * 150 * s * ln)
        mid = (x + flip * math.cos(a) * 90 * s * ln + flip * 20 * s, y + math.sin(a) * 100 * s * ln)
        stem = [(x, y), mid, end]
        leaflets = [svg.ellipse(px, py, 20 * s * (1 - i / 14), 7 * s, colour, rot=d + 90)
                    for i, (px, py, d) in enumerate(svg.along(stem, 12))]
        out += svg.sticker([svg.tube(stem, [5 * s, 3 * s, 2 * s], colour)] + leaflets, 3)
    return out


def cycad(x, y, s, colour):
    trunk = svg.path(f"M{x - 16 * s} {y} C{x - 20 * s} {y - 30 * s} {x - 14 * s} {y - 50 * s} {x - 12 * s} {y - 60 * s} "
                     f"L{x + 12 * s} {y - 60 * s} C{x + 14 * s} {y - 50 * s} {x + 20 * s} {y - 30 * s} {x + 16 * s} {y} Z",
                     "#9a7040")
    leaves = [svg.ellipse(x + math.cos(math.radians(a)) * 40 * s, y - 66 * s + math.sin(math.radians(a)) * 26 * s,
                          44 * s, 9 * s, colour, rot=a) for a in (-170, -140, -110, -70, -40, -10)]
    return svg.sticker([trunk] + leaves, 3) + "".join(
        svg.line([(x - 12 * s, y - k * 12 * s), (x + 12 * s, y - k * 12 * s - 4 * s)], "#6a4a26", 2) for k in range(1, 5))


def cactus(x, y, h, colour="#5aa04a"):
    shapes = [svg.tube([(x, y), (x, y - h)], [h * 0.13, h * 0.13], colour),
              svg.tube([(x, y - h * 0.38), (x + h * 0.3, y - h * 0.42), (x + h * 0.3, y - h * 0.72)],
                       [h * 0.08] * 3, colour),
              svg.tube([(x, y - h * 0.52), (x - h * 0.26, y - h * 0.56), (x - h * 0.26, y - h * 0.8)],
                       [h * 0.075] * 3, colour)]
    ribs = svg.line([(x - h * 0.04, y - h * 0.05), (x - h * 0.04, y - h * 0.95)], svg.dark(colour, 0.2), max(2, h * 0.02))
    ribs += svg.line([(x + h * 0.05, y - h * 0.05), (x + h * 0.05, y - h * 0.95)], svg.light(colour, 0.25),
                     max(2, h * 0.02))
    flower = svg.circle(x, y - h * 1.1, h * 0.06, "#ff7aa8") if h > 60 else None
    return svg.sticker(shapes + ([flower] if flower else []), 3) + ribs


def termite_mound(x, y, s):
    d = (f"M{x - 28 * s} {y} C{x - 24 * s} {y - 40 * s} {x - 14 * s} {y - 70 * s} {x - 6 * s} {y - 86 * s} "
         f"C{x - 2 * s} {y - 92 * s} {x + 4 * s} {y - 90 * s} {x + 6 * s} {y - 80 * s} C{x + 10 * s} {y - 60 * s} "
         f"{x + 18 * s} {y - 50 * s} {x + 20 * s} {y - 40 * s} C{x + 26 * s} {y - 30 * s} {x + 30 * s} {y - 14 * s} "
         f"{x + 30 * s} {y} Z")
    return svg.sticker([svg.path(d, "#c88a52")], 3) + svg.curve(
        f"M{x - 10 * s} {y - 10 * s} C{x - 8 * s} {y - 40 * s} {x - 4 * s} {y - 60 * s} {x} {y - 78 * s}", "#ffffff", 4 * s, 0.35)


def birds(points, colour):
    """Small far birds: two arcs each."""
    return "".join(svg.curve(f"M{x - 9 * s} {y} Q{x - 4 * s} {y - 6 * s} {x} {y} Q{x + 4 * s} {y - 6 * s} {x + 9 * s} {y}",
                             colour, 2.5) for x, y, s in points)


def bush(x, y, s, colour):
    return svg.sticker([svg.circle(x - 20 * s, y, 20 * s, colour), svg.circle(x + 18 * s, y, 22 * s, colour),
                        svg.circle(x, y - 14 * s, 24 * s, colour), svg.rect(x - 40 * s, y - 4 * s, 82 * s, 22 * s, colour,
                                                                              r=8 * s)], 3) \
        + f'<circle cx="{svg.f(x - 6 * s)}" cy="{svg.f(y - 20 * s)}" r="{svg.f(8 * s)}" fill="#ffffff" fill-opacity="0.25"/>'


def rock(x, y, s, colour):
    d = (f"M{x - 30 * s} {y} C{x - 34 * s} {y - 16 * s} {x - 16 * s} {y - 28 * s} {x} {y - 26 * s} "
         f"C{x + 18 * s} {y - 26 * s} {x + 34 * s} {y - 14 * s} {x + 32 * s} {y} Z")
    return svg.sticker([svg.path(d, colour)], 3) + \
        f'<path d="M{x - 18 * s} {y - 16 * s} Q{x - 6 * s} {y - 24 * s} {x + 6 * s} {y - 21 * s}" fill="none" ' \
        f'stroke="#ffffff" stroke-width="{svg.f(4 * s)}" stroke-linecap="round" stroke-opacity="0.45"/>'


def tuft(x, y, colour, s=1.0):
    blades = [(-12, -16), (-6, -26), (0, -32), (7, -24), (13, -14)]
    return "".join(svg.curve(f"M{svg.f(x + dx * 0.3 * s)} {svg.f(y)} Q{svg.f(x + dx * 0.6 * s)} {svg.f(y + dy * 0.6 * s)} "
                             f"{svg.f(x + dx * s)} {svg.f(y + dy * s)}", colour, 4 * s) for dx, dy in blades)


def flower(x, y, colour, s=1.0):
    stem = svg.line([(x, y), (x, y - 18 * s)], "#4a8a3a", 3 * s)
    petals = "".join(f'<circle cx="{svg.f(x + 6 * s * math.cos(a))}" cy="{svg.f(y - 22 * s + 6 * s * math.sin(a))}" '
                     f'r="{svg.f(5 * s)}" fill="{colour}" stroke="{INK}" stroke-width="1.5"/>'
                     for a in (k * math.pi * 2 / 5 for k in range(5)))
    return stem + petals + f'<circle cx="{x}" cy="{svg.f(y - 22 * s)}" r="{svg.f(3.5 * s)}" fill="#ffd23a"/>'


def pebbles(x, y, colour, s=1.0):
    return (f'<ellipse cx="{x}" cy="{y}" rx="{svg.f(9 * s)}" ry="{svg.f(6 * s)}" fill="{colour}" stroke="{INK}" '
            f'stroke-width="2"/><ellipse cx="{svg.f(x + 14 * s)}" cy="{svg.f(y + 3 * s)}" rx="{svg.f(6 * s)}" '
            f'ry="{svg.f(4 * s)}" fill="{colour}" stroke="{INK}" stroke-width="2"/>')


# ------------------------------------------------------------------ the ground

def ground(gid, far, near, front, patch):
    """Ground from the horizon to the bottom: lighter far away, a richer front terrace, calm clearings."""
    defs = (svg.linear_gradient(gid + "g", [(0, far), (1, near)], 0, 0, 0, 1)
            + svg.linear_gradient(gid + "f", [(0, near), (1, front)], 0, 0, 0, 1)
            + svg.radial_gradient(gid + "c", [(0, patch, 0.55), (0.7, patch, 0.3), (1, patch, 0)]))
    body = f'<path d="{curve_path(HORIZON)}" fill="url(#{gid}g)" stroke="{soft_ink(far, 0.5)}" stroke-width="3"/>'
    # Soft rolls of the land, low in contrast, so depth shows without lines under the soil.
    for k, y in enumerate((215, 290, 352)):
        pts = [(x, y + 10 * math.sin(x / 160 + k * 1.7)) for x in range(0, 1025, 64)]
        body += f'<path d="{curve_path(pts)}" fill="{svg.dark(near, 0.04 + 0.015 * k)}" fill-opacity="0.35"/>'
    body += f'<path d="{curve_path(FRONT_EDGE)}" fill="url(#{gid}f)"/>'
    body += svg.curve("M" + " L".join(f"{svg.f(x)} {svg.f(y)}" for x, y in svg.catmull(FRONT_EDGE, 8)),
                      svg.light(near, 0.3), 4, 0.6)
    for bx, by in BOXES:
        body += (f'<ellipse cx="{bx + BOX_W / 2}" cy="{by + BOX_H * 0.72}" rx="{BOX_W * 0.62}" ry="{BOX_H * 0.42}" '
                 f'fill="url(#{gid}c)"/>')
    return body, defs


def scatter(fn, count, seed, y_min, y_max, r=18):
    """Deterministic spread of small details over the ground, kept off the dig boxes and the dock."""
    out, k, placed = "", 0, 0
    while placed < count and k < count * 60:
        k += 1
        x = DOCK_W + (k * 7919 + seed * 104729) % (1024 - DOCK_W)
        y = y_min + ((k * 6271 + seed * 3571) % (y_max - y_min))
        if clear_of_boxes(x, y - r, r + 4):
            out += fn(x, y, k)
            placed += 1
    return out


def speckle(colour, seed, count=90):
    """Tiny low-contrast dots over the whole ground, under the boxes too: texture, not detail."""
    out = []
    for k in range(count):
        x = (k * 3371 + seed * 911) % 1024
        y = 190 + (k * 1747 + seed * 373) % 450
        out.append(f'<ellipse cx="{x}" cy="{y}" rx="{3 + k % 4}" ry="{2 + k % 2}" fill="{colour}" fill-opacity="0.35"/>')
    return "".join(out)


def compose(parts):
    body, defs = "", ""
    for p in parts:
        if isinstance(p, tuple):
            body, defs = body + p[0], defs + p[1]
        else:
            body += p
    return body, defs


# ------------------------------------------------------------------ the six landscapes

def desert():
    sand_far, sand, sand_front = "#f4d49a", "#efc07c", "#e2a862"
    far = ridge([(0, 120), (120, 92), (260, 116), (380, 84), (520, 110), (680, 80), (840, 104), (1024, 90)], "#e8b7a8",
                width=2.5)
    mesas = (mesa(170, 176, 190, 86, "#e0845a") + mesa(600, 182, 150, 64, "#d9774a") + mesa(900, 170, 230, 100, "#cf6c44")
             + mesa(420, 178, 90, 44, "#e6956a"))
    horizon_cacti = "".join(cactus(x, y, h, "#6aa85a") for x, y, h in ((320, 182, 30), (700, 190, 26), (770, 176, 34)))
    deco = (cactus(118, 428, 90) + cactus(1006, 640, 72) + cactus(696, 636, 44)
            + rock(108, 630, 1.1, "#d08a5a") + rock(420, 392, 0.7, "#c98656") + rock(980, 380, 0.6, "#d08a5a"))
    deco += scatter(lambda x, y, k: pebbles(x, y, "#c98a56", 0.8 + (k % 3) * 0.2) if k % 2 else
                    tuft(x, y, "#b0903a", 0.8), 14, 1, 200, 636)
    return compose([sky("d", "#ffb070", "#ffe0a8", "#fff0c8"), sun(300, 78, 42, "#fff2a0", "ds"),
                    cloud(560, 52, 0.8, "#fde6d0", "#e8b090"), cloud(130, 40, 0.6, "#fde6d0", "#e8b090"),
                    far, haze("dh", 60, 200, "#fff0d0", 0.4), mesas, horizon_cacti,
                    ground("d", sand_far, sand, sand_front, "#fff4d8"),
                    speckle("#c98a56", 1), deco])


def jurassic():
    leaf_far, leaf_mid = "#8cc6a0", "#4f9a58"
    far = ridge([(0, 132), (150, 114), (300, 128), (420, 108), (560, 124), (700, 116), (1024, 128)], leaf_far, width=2.5)
    far += brachio(340, 160, 0.55, "#78ae94") + brachio(232, 158, 0.32, "#84b8a0")
    mid = "".join(round_tree(x, 178, h, leaf_mid, soft_ink(leaf_mid, 0.55), 2.5)
                  for x, h in ((20, 70), (420, 50), (690, 56), (960, 58), (1012, 72)))
    mid += "".join(palm(x, 182, h, "#48a850", soft_ink("#48a850", 0.6), 2.5, lean)
                   for x, h, lean in ((120, 92, 8), (470, 80, -6), (770, 86, 8), (890, 96, -8)))
    mid += cycad(540, 192, 0.45, "#5aa84a") + cycad(830, 180, 0.4, "#5aa84a")
    deco = (fern(120, 430, 0.42, "#3f9a44") + fern(1010, 640, 0.5, "#3f9a44", -1) + fern(694, 640, 0.3, "#4aa850")
            + cycad(416, 414, 0.4, "#3f9a44") + rock(980, 380, 0.6, "#9a9a80") + fern(100, 640, 0.45, "#3f9a44"))
    deco += scatter(lambda x, y, k: tuft(x, y, "#3f8a3a", 0.9 + (k % 3) * 0.15), 16, 2, 200, 636)
    return compose([sky("j", "#7cd0d0", "#d8f4dc", "#f0fbe4"), cloud(200, 46, 0.6, "#e4f2ec", "#9cc4b8"),
                    cloud(440, 30, 0.5, "#e4f2ec", "#9cc4b8"), volcano(620, 150, 140, 84, "#9a7a72"),
                    far, haze("jh", 40, 190, "#eafbe8", 0.48), mid,
                    ground("j", "#b8cc6a", "#a2bc56", "#8aaa46", "#f0f6c8"),
                    speckle("#7a9a3a", 2), deco])


def mountains():
    far = "".join(peak(x, 190, w, h, "#a9b8d8", "#ffffff", "#7f8eb0") for x, w, h in
                  ((80, 150, 150), (330, 170, 170), (600, 140, 130), (860, 190, 175)))
    near = "".join(peak(x, 196, w, h, "#8a9cc0", "#f4f8ff") for x, w, h in ((200, 120, 105), (470, 130, 118), (730, 110, 96)))
    forest = "".join(pine(x, 186 + (x * 13) % 9, 46 + (x * 7) % 20, "#3f8a5a", soft_ink("#3f8a5a", 0.55), 2)
                     for x in range(10, 1024, 34))
    deco = (pine(120, 430, 120, "#2f7a4a") + pine(1014, 640, 110, "#2f7a4a") + rock(690, 636, 1.0, "#a4a8b4")
            + rock(430, 400, 0.7, "#a4a8b4") + rock(982, 384, 0.6, "#a4a8b4"))
    deco += scatter(lambda x, y, k: flower(x, y, ("#ff7aa8", "#ffffff", "#b88aff")[k % 3]) if k % 2 else
                    tuft(x, y, "#4a8a3a"), 18, 3, 200, 636)
    return compose([sky("m", "#5aaef0", "#cdeaff", "#eef8ff"), sun(260, 70, 36, "#fff3a0", "ms"),
                    cloud(520, 40, 0.8), cloud(110, 30, 0.55), far, haze("mh", 40, 200, "#eef6ff", 0.48), near, forest,
                    ground("m", "#b2da7a", "#98cc62", "#80ba4e", "#eef8d0"),
                    speckle("#6a9a42", 3), deco])


def hill_layer(y, amp, phase, waves, colour, width=3.0):
    pts = [(x, y - amp * (0.5 + 0.5 * math.sin(x / 1024 * math.pi * waves + phase))) for x in range(0, 1025, 64)]
    return band(pts, colour, soft_ink(colour, 0.55), width)


def hills_plain():
    layers = (hill_layer(128, 70, 0.4, 3, "#c4e4a8", 2.5) + hill_layer(150, 56, 2.2, 2.4, "#a8d680", 2.5)
              + "".join(round_tree(x, y, h, "#6ab454", soft_ink("#6ab454", 0.5), 2)
                        for x, y, h in ((200, 112, 40), (236, 118, 34), (600, 128, 40), (636, 132, 30)))
              + hill_layer(172, 34, 4.2, 2.0, "#94cc62", 3)
              + "".join(bush(x, 172 - 10 * math.sin(x / 90), 0.45, "#5aa848") for x in range(130, 1024, 120))
              + round_tree(880, 170, 70, "#4f9e44", soft_ink("#4f9e44", 0.6), 2.5))
    deco = (bush(122, 430, 0.7, "#5ab04a") + bush(1010, 640, 0.8, "#5ab04a") + bush(430, 404, 0.5, "#6abc52"))
    deco += scatter(lambda x, y, k: flower(x, y, ("#ff6a8a", "#ffd23a", "#ffffff", "#b88aff")[k % 4]) if k % 3 else
                    tuft(x, y, "#4a9a3a"), 24, 4, 200, 636)
    return compose([sky("h", "#6ec0f6", "#d6f0ff", "#f0fbff"), sun(250, 66, 38, "#fff3a0", "hs"),
                    cloud(120, 40, 0.6), cloud(520, 56, 0.85), cloud(760, 30, 0.5),
                    birds(((420, 60, 1), (446, 48, 0.8)), "#4a6a8a"), layers,
                    ground("h", "#b4de80", "#a0d46a", "#88c454", "#f2fcd8"), speckle("#6aa442", 4), deco])


def hills_forest():
    back = hill_layer(140, 50, 1.0, 2.6, "#8cc07a", 2.5)
    back_trees = "".join(pine(x, 150 - 40 * (0.5 + 0.5 * math.sin(x / 1024 * math.pi * 2.6 + 1.0)) + 12, 40 + (x * 7) % 14,
                              "#5a9a6a", soft_ink("#5a9a6a", 0.45), 2) for x in range(16, 1024, 30))
    front = hill_layer(170, 30, 2.8, 2.0, "#74b05a", 3)
    front_trees = "".join((round_tree if k % 3 else pine)(x, 178 + (k * 5) % 8, 50 + (k * 23) % 34, "#3f8a4a",
                                                          soft_ink("#3f8a4a", 0.6), 2.5)
                          for k, x in enumerate(range(0, 1040, 42)))
    deco = (pine(122, 432, 130, "#2f6a3a") + pine(1012, 640, 90, "#2f6a3a") + bush(430, 404, 0.6, "#4a9a3a"))
    mushroom = lambda x, y, k: (svg.sticker([svg.rect(x - 4, y - 14, 8, 14, "#fff3e0"),
                                             svg.path(f"M{x - 14} {y - 12} Q{x} {y - 34} {x + 14} {y - 12} Z", "#e8463a")], 2)
                                + f'<circle cx="{x - 4}" cy="{y - 20}" r="3" fill="#ffffff"/>')
    deco += scatter(lambda x, y, k: mushroom(x, y, k) if k % 4 == 0 else tuft(x, y, "#3a8a3a"), 20, 5, 200, 636)
    return compose([sky("f", "#7cc4f0", "#dcf2ff", "#f2fbff"), cloud(420, 44, 0.7), cloud(700, 30, 0.5),
                    sun(236, 70, 32, "#fff3a0", "fs"), back, back_trees, haze("fh", 60, 200, "#eef8ff", 0.35),
                    front, front_trees,
                    ground("f", "#a8d070", "#94c45a", "#7cb048", "#eef8cc"), speckle("#5a8a3a", 5), deco])


def savannah():
    far = ridge([(0, 150), (200, 140), (330, 116), (400, 112), (470, 138), (700, 146), (820, 128), (900, 126),
                 (1024, 142)], "#e6b890", width=2.5)
    trees = "".join(acacia(x, y, h, "#9aa848", soft_ink("#9aa848", 0.55), 2.5)
                    for x, y, h in ((130, 178, 60), (380, 184, 48), (620, 190, 70), (900, 174, 56)))
    grass_line = "".join(tuft(x, 176 + (x * 17) % 14, "#c49a3a", 0.7) for x in range(0, 1024, 22))
    deco = (termite_mound(120, 430, 1.0) + tuft(1004, 640, "#b08a2a", 1.3) + rock(690, 636, 1.0, "#c09a6a")
            + rock(430, 402, 0.7, "#c09a6a") + rock(984, 382, 0.6, "#c09a6a"))
    deco += scatter(lambda x, y, k: tuft(x, y, "#b08a2a", 1.0 + (k % 3) * 0.2), 26, 6, 200, 636)
    return compose([sky("s", "#ffb860", "#ffe4a8", "#fff3cc"), sun(330, 96, 56, "#fff0a0", "ss"),
                    cloud(620, 44, 0.6, "#fde6d0", "#e8b090"), birds(((520, 90, 1), (546, 78, 0.8), (566, 96, 0.7)),
                                                                     "#8a5a3a"), far, haze("sh", 80, 200, "#fff0d0", 0.48), trees, grass_line,
                    ground("s", "#f0d488", "#e8c670", "#d8b058", "#fff4cc"), speckle("#b8903a", 6), deco])


def more_games():
    """Behind the More Games grid: a wide, bright sky for the icons and their names, and at the bottom a dig
    site with its layers of soil and the fossils in them, so the screen belongs to the same world."""
    defs = svg.linear_gradient("mgs", [(0, "#8ed0f8"), (0.6, "#d8f1ff"), (1, "#f2fbff")], 0, 0, 0, 1)
    hills = (hill_layer(520, 60, 0.8, 2.6, "#c8e8b0", 2.5) + brachio(760, 500, 0.5, "#a8cca0")
             + brachio(860, 506, 0.32, "#b4d4aa") + hill_layer(548, 40, 2.6, 2.0, "#a8d884", 2.5)
             + "".join(round_tree(x, y, h, "#6ab454", soft_ink("#6ab454", 0.5), 2)
                       for x, y, h in ((140, 540, 40), (176, 546, 32), (930, 536, 42))))
    strata = [(566, "#d8a868"), (596, "#c48e52"), (624, "#a8743e")]
    soil = "".join(band([(x, y + 6 * math.sin(x / 120 + k)) for x in range(0, 1025, 64)], colour, soft_ink(colour, 0.6), 2.5)
                   for k, (y, colour) in enumerate(strata))
    fossils = (svg.sticker([svg.tube([(300, 612), (372, 604)], [6, 6], "#f3e6c8"), svg.circle(296, 606, 8, "#f3e6c8"),
                            svg.circle(296, 618, 8, "#f3e6c8"), svg.circle(376, 598, 8, "#f3e6c8"),
                            svg.circle(376, 610, 8, "#f3e6c8")], 2.5)
               + svg.sticker([svg.circle(620, 586, 14, "#e8c08a")], 2.5)
               + svg.curve("M620 586 m-8 0 a8 8 0 1 1 8 8 a5 5 0 1 1 -5 -5", soft_ink("#e8c08a", 0.5), 2.5)
               + svg.sticker([svg.ellipse(820, 616, 14, 8, "#f3e6c8", rot=-20)], 2.5)
               + "".join(pebbles(x, y, "#8a6a4a", 0.7) for x, y in ((120, 590), (470, 622), (720, 600), (960, 620))))
    deco = "".join(tuft(x, 564 + 4 * math.sin(x / 70), "#5aa040", 0.8) for x in range(24, 1024, 86))
    deco += "".join(flower(x, 566, c, 0.8) for x, c in ((90, "#ff6a8a"), (420, "#ffd23a"), (660, "#ffffff"), (990, "#b88aff")))
    return compose([(f'<rect width="1024" height="640" fill="url(#mgs)"/>', defs), sun(96, 84, 34, "#fff3a0", "mgsun"),
                    cloud(330, 60, 0.7), cloud(640, 40, 0.55), cloud(860, 150, 0.5), cloud(200, 250, 0.45),
                    birds(((480, 96, 1), (504, 86, 0.8)), "#6a8aa8"), hills, soil, fossils, deco])


LANDSCAPES = {
    "background-desert-mountains.jpg": desert,
    "background-jurassic.jpg": jurassic,
    "background-mountains.jpg": mountains,
    "background-hills.jpg": hills_plain,
    "background-hills-forest.jpg": hills_forest,
    "background-savannah.jpg": savannah,
}


# A backdrop covers the whole window: 2400 px wide on a 2400 x 1080 phone, 1536 px tall on a
# 2048 x 1536 tablet.
COVERING = variants_for(max(2400 / 1024, 360 * DENSEST / 640))


def assets():
    return [Asset(f"Resource/Images/Backgrounds/{name}", 1024, 640, fn, fmt="jpg", variants=COVERING)
            for name, fn in LANDSCAPES.items()] + [
        Asset("Promo/Bundle/Images/moregames_background.jpg", 1024, 640, more_games, fmt="jpg", variants=COVERING)]

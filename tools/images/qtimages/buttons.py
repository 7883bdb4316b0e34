"""Round buttons with one big symbol each, readable at 40 units and told apart without words."""
import math

from . import svg
from .registry import Asset
from .svg import INK


def base(colour, pressed=False):
    defs = svg.radial_gradient("b", [(0, "#ffffff", 0.55), (0.6, "#ffffff", 0), (1, "#000000", 0.15)], 0.4, 0.3, 0.7)
    y = 68 if pressed else 62
    body = (f'<circle cx="64" cy="70" r="56" fill="{INK}" opacity="0.25"/>'
            f'<circle cx="64" cy="{y}" r="56" fill="{colour}" stroke="{INK}" stroke-width="7"/>'
            f'<circle cx="64" cy="{y}" r="52" fill="url(#b)"/>')
    return body, defs


def reset():
    body, defs = base("#f4f4f0")
    arc = [(64 + 30 * math.cos(math.radians(a)), 62 + 30 * math.sin(math.radians(a))) for a in range(-60, 230, 10)]
    body += svg.line(arc, INK, 20) + svg.line(arc, "#ffffff", 10)
    tip = arc[0]
    body += svg.sticker([svg.poly([(tip[0] - 20, tip[1] - 8), (tip[0] + 14, tip[1] - 14), (tip[0] + 4, tip[1] + 20)],
                                  "#ffffff")], 4)
    return body, defs


def drop_trophy():
    body, defs = base("#ffb52e")
    body += svg.sticker([svg.poly([(38, 50), (52, 34), (76, 34), (90, 50), (64, 92)], "#4ac8ff")], 4)
    body += svg.line([(38, 50), (90, 50)], INK, 4) + svg.line([(52, 34), (58, 50), (64, 92), (70, 50), (76, 34)], INK, 3)
    return body, defs


def dino_trophy():
    body, defs = base("#7cd05a")
    body += svg.sticker([svg.path("M30 90 C30 60 50 36 80 36 C100 36 106 56 100 66 L78 70 L78 90 Z", "#ffffff")], 4)
    body += '<circle cx="80" cy="50" r="6" fill="#3a2314"/>'
    return body, defs


def play(pressed):
    def draw():
        body, defs = base("#3cc45a" if not pressed else "#2a9a44", pressed)
        y = 68 if pressed else 62
        body += svg.sticker([svg.path(f"M50 {y - 28} L90 {y} L50 {y + 28} Z", "#ffffff")], 5)
        return body, defs
    return draw


def social():
    body, defs = base("#3f7fe0")
    body += svg.sticker([svg.path("M30 36 L98 36 C104 36 106 40 106 44 L106 80 C106 84 104 88 98 88 L58 88 L40 104 "
                                  "L42 88 L30 88 C24 88 22 84 22 80 L22 44 C22 40 24 36 30 36 Z", "#ffffff")], 4)
    body += svg.sticker([svg.path("M64 80 C40 64 44 46 56 46 C60 46 63 49 64 52 C65 49 68 46 72 46 C84 46 88 64 64 80 Z",
                                  "#ff4a6a")], 2)
    return body, defs


def cog():
    body, defs = base("#9aa8b8")
    pts = []
    for k in range(32):
        r = 38 if (k // 2) % 2 == 0 else 28
        a = 2 * math.pi * k / 32
        pts.append((64 + r * math.cos(a), 62 + r * math.sin(a)))
    body += svg.sticker([svg.poly(pts, "#ffffff")], 4) + f'<circle cx="64" cy="62" r="12" fill="#9aa8b8" stroke="{INK}" stroke-width="4"/>'
    return body, defs


def close():
    body, defs = base("#e8463a")
    body += svg.line([(44, 42), (84, 82)], INK, 22) + svg.line([(84, 42), (44, 82)], INK, 22)
    body += svg.line([(44, 42), (84, 82)], "#ffffff", 12) + svg.line([(84, 42), (44, 82)], "#ffffff", 12)
    return body, defs


def assets():
    folder = "Resource/Images/Buttons/"
    items = [("game_reset.png", reset), ("drop_trophy.png", drop_trophy), ("dino_trophy.png", dino_trophy),
             ("playbutton.png", play(False)), ("playbuttonon.png", play(True)), ("facebook.png", social),
             ("cogwheel.png", cog)]
    out = [Asset(folder + name, 128, 128, fn, hires=True) for name, fn in items]
    out.append(Asset("Promo/Images/close.png", 128, 128, close, hires=True))
    return out

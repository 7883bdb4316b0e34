"""Round buttons with one big symbol each, readable at 40 units and told apart without words."""
import math

from . import svg
from .registry import DENSEST, Asset, variants_for
from .svg import INK


def base(colour, pressed=False):
    defs = svg.radial_gradient("b", [(0, "#ffffff", 0.55), (0.6, "#ffffff", 0), (1, "#000000", 0.15)], 0.4, 0.3, 0.7)
    y = 68 if pressed else 62
    body = (f'<circle cx="64" cy="70" r="56" fill="{INK}" opacity="0.25"/>'
            f'<circle cx="64" cy="{y}" r="56" fill="{colour}" stroke="{INK}" stroke-width="7"/>'
            f'<circle cx="64" cy="{y}" r="52" fill="url(#b)"/>')
    return body, defs


def reset():
    """A bold circular arrow: "again". The base stays white, because the game tints this button green."""
    body, defs = base("#f4f4f0")
    a0, a1, r = -70, 215, 29
    arc = [(64 + r * math.cos(math.radians(a)), 62 + r * math.sin(math.radians(a))) for a in range(a0, a1 + 1, 5)]
    body += svg.line(arc, INK, 22) + svg.line(arc, "#ff8a2e", 12)
    end = math.radians(a1)
    px, py = 64 + r * math.cos(end), 62 + r * math.sin(end)
    tx, ty = -math.sin(end), math.cos(end)
    nx, ny = math.cos(end), math.sin(end)
    head = [(px + tx * 20, py + ty * 20), (px + nx * 19 - tx * 6, py + ny * 19 - ty * 6),
            (px - nx * 19 - tx * 6, py - ny * 19 - ty * 6)]
    body += svg.sticker([svg.poly(head, "#ff8a2e")], 4)
    return body, defs


def drop_trophy():
    body, defs = base("#ffb52e")
    body += svg.sticker([svg.poly([(38, 50), (52, 34), (76, 34), (90, 50), (64, 92)], "#4ac8ff")], 4)
    body += svg.line([(38, 50), (90, 50)], INK, 4) + svg.line([(52, 34), (58, 50), (64, 92), (70, 50), (76, 34)], INK, 3)
    body += '<path d="M46 48 L54 38 L60 38 L54 48 Z" fill="#ffffff" opacity="0.8"/>'
    return body, defs


def dino_trophy():
    """A friendly dinosaur head on purple, so it never reads as the green play button."""
    body, defs = base("#9a6ae0")
    head = svg.path("M26 92 C24 66 36 40 62 34 C84 28 104 38 106 56 C108 70 98 76 84 76 L72 78 L72 96 Z", "#8ee05a")
    body += svg.sticker([head], 4)
    body += '<path d="M72 78 L84 76 C94 76 104 72 106 62 L76 66 Z" fill="#e8f8d0"/>'
    body += svg.eye(74, 50, 9, (0.2, 0.1))
    body += "".join(f'<path d="M{x} 66 l3 6 l3 -6 Z" fill="#ffffff" stroke="{INK}" stroke-width="1.5"/>' for x in (86, 94))
    body += '<circle cx="46" cy="58" r="5" fill="#5ab83a"/><circle cx="40" cy="74" r="4" fill="#5ab83a"/>'
    body += f'<circle cx="100" cy="52" r="2.5" fill="{INK}"/>'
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
    # With the largest side each is drawn at, in content units: the game's buttons are 40 and
    # the reset button pops up to 1.3 times that, the play button is 90 and pulses to 1.1 times.
    items = [("game_reset.png", reset, 52), ("drop_trophy.png", drop_trophy, 52), ("dino_trophy.png", dino_trophy, 52),
             ("playbutton.png", play(False), 99), ("playbuttonon.png", play(True), 99), ("facebook.png", social, 60),
             ("cogwheel.png", cog, 60)]
    out = [Asset(folder + name, 128, 128, fn, variants=variants_for(side * DENSEST / 128)) for name, fn, side in items]
    out.append(Asset("Promo/Images/close.png", 128, 128, close, variants=variants_for(40 * DENSEST / 128)))
    return out

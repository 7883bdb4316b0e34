"""Icons of the maker's apps named by the bundled promotion configuration, and the placeholder icon."""
import json
import os

from . import dinos, svg
from .registry import Asset

CONFIG = os.path.join(os.path.dirname(__file__), "..", "..", "..", "assets", "promo", "promoConfig.json")
EXTRA_SOURCES = [CONFIG]


def tile(colour, inner):
    def draw():
        body = (f'<rect x="8" y="8" width="240" height="240" rx="52" fill="{colour}" stroke="{svg.INK}" stroke-width="10"/>'
                f'<rect x="20" y="20" width="216" height="90" rx="40" fill="#ffffff" opacity="0.2"/>')
        b, d = inner()
        return body + b, d
    return draw


def dino_icon():
    t, d = dinos.frame_svg("trex", dinos.KINDS["trex"]["strips"]["t_rex_orange_anim_512_2f.png"], 0)
    return f'<g transform="translate(28 26) scale(0.4)">{t}</g>', d


def fish():
    return svg.sticker([svg.ellipse(120, 128, 70, 48, "#ff8a3a"), svg.poly([(180, 128), (230, 90), (230, 166)], "#ff8a3a")],
                       6) + svg.eye(95, 115, 14), ""


def rocket():
    return svg.sticker([svg.path("M128 30 C170 70 176 140 160 190 L96 190 C80 140 86 70 128 30 Z", "#f2f2f2"),
                        svg.poly([(96, 150), (60, 210), (100, 196)], "#e8463a"), svg.poly([(160, 150), (196, 210), (156, 196)], "#e8463a"),
                        svg.path("M108 190 L148 190 L128 236 Z", "#ffb52e")], 6) + \
        '<circle cx="128" cy="110" r="20" fill="#6ac8ff" stroke="#3a2314" stroke-width="6"/>', ""


def cow():
    return svg.sticker([svg.ellipse(128, 140, 80, 70, "#ffffff"), svg.ellipse(128, 180, 50, 30, "#ffb0c0"),
                        svg.ellipse(60, 90, 26, 14, "#ffffff"), svg.ellipse(196, 90, 26, 14, "#ffffff")], 6) + \
        svg.eye(100, 120, 13) + svg.eye(156, 120, 13) + '<circle cx="170" cy="160" r="14" fill="#3a2314" opacity="0.8"/>', ""


def train():
    return svg.sticker([svg.rect(40, 100, 120, 80, "#3aa85a", r=10), svg.rect(120, 60, 60, 60, "#3aa85a", r=8),
                        svg.rect(160, 120, 60, 60, "#e8463a", r=8), svg.circle(70, 190, 24, "#4a4a4a"),
                        svg.circle(140, 190, 24, "#4a4a4a"), svg.circle(200, 190, 20, "#4a4a4a")], 6), ""


def brush():
    return svg.sticker([svg.tube([(70, 200), (180, 70)], [14, 14], "#a0602a"), svg.path("M170 60 L210 40 L200 90 L180 90 Z", "#ff4a8a")],
                       6) + svg.sticker([svg.circle(80, 80, 26, "#ffd23a"), svg.circle(190, 190, 26, "#4ac8ff")], 5), ""


def placeholder():
    return svg.sticker([svg.poly(svg.star_points(128, 134, 90, 40, 5), "#ffffff")], 6), ""


ICONS = {
    "quarrytale.png": ("#8fd8c8", dino_icon),
    "bubblefarm.png": ("#9ce07a", cow),
    "rocketpuzzle.png": ("#3a4a8a", rocket),
    "oceanfriends.png": ("#4aa8e8", fish),
    "littletrainsong.png": ("#ffd23a", train),
    "paintzoo.png": ("#f0a2d6", brush),
}


def app_icon():
    """The game's own icon, as the maker's list shows it: also the desktop's launcher icon."""
    return Asset("quarrytale.svg", 256, 256, tile(*ICONS["quarrytale.png"]))


def assets():
    with open(CONFIG, encoding="utf-8") as fh:
        named = {app["icon"] for app in json.load(fh)["apps"]}
    out = [Asset(f"Promo/Bundle/Images/{name}", 256, 256, tile(*ICONS[name])) for name in sorted(named)]
    out.append(Asset("Promo/Bundle/Images/defaulticon.png", 256, 256, tile("#b0b8c0", placeholder)))
    return out

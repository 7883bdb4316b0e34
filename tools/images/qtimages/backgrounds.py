"""The six level landscapes (1024 x 640): scenery along the top and the sides, open ground where the dig spots stand."""
import math

from . import svg
from .registry import Asset
from .svg import INK

# Where the six dig spots' soil mounds stand (box centres in the 1024 x 640 frame): kept free of scenery.
SPOTS = [(x + 143, y + 80) for x, y in ((112, 432), (400, 415), (704, 400), (144, 192), (448, 224), (736, 174))]


def free(x, y, margin=120):
    return all(math.hypot(x - sx, (y - sy) * 1.4) > margin for sx, sy in SPOTS) and x > 90


def hills(y0, amp, colour, seed, waves=3, ink=True):
    pts = [(0, 640), (0, y0)]
    for k in range(0, 1025, 16):
        pts.append((k, y0 - amp * (0.5 + 0.5 * math.sin(k / 1024 * math.pi * waves + seed))))
    pts += [(1024, 640)]
    return svg.poly(pts, colour, ink)


def peaks(base, tops, colour, snow=None):
    out = ""
    for x, h, w in tops:
        pts = [(x - w, base), (x - w * 0.3, base - h * 0.7), (x, base - h), (x + w * 0.4, base - h * 0.6), (x + w, base)]
        out += svg.sticker([svg.poly(pts, colour)], 3)
        if snow:
            out += svg.sticker([svg.poly([(x - w * 0.22, base - h * 0.78), (x, base - h), (x + w * 0.2, base - h * 0.8),
                                          (x + w * 0.08, base - h * 0.72), (x - w * 0.06, base - h * 0.8)], snow)], 2)
    return out


def cloud(x, y, s):
    return svg.sticker([svg.ellipse(x, y, 50 * s, 26 * s, "#ffffff"), svg.circle(x - 22 * s, y - 14 * s, 24 * s, "#ffffff"),
                        svg.circle(x + 16 * s, y - 20 * s, 30 * s, "#ffffff")], 2)


def tuft(x, y, colour, s=1.0):
    return svg.line([(x - 14 * s, y), (x - 8 * s, y - 22 * s), (x - 2 * s, y), (x + 4 * s, y - 28 * s), (x + 10 * s, y),
                     (x + 16 * s, y - 18 * s), (x + 20 * s, y)], colour, 5)


def pebble(x, y, colour, s=1.0):
    return svg.sticker([svg.ellipse(x, y, 16 * s, 10 * s, colour)], 2)


def palm(x, y, h, leaf):
    trunk = svg.sticker([svg.tube([(x, y), (x + 10, y - h * 0.5), (x - 6, y - h)], [14, 11, 9], "#a0703a")], 3)
    leaves = svg.sticker([svg.tube([(x - 6, y - h), (x - 6 + 70 * math.cos(a), y - h + 40 * math.sin(a) - 10),
                                    (x - 6 + 110 * math.cos(a), y - h + 80 * math.sin(a) + 20)], [12, 16, 4], leaf)
                          for a in (math.pi, math.pi * 1.2, math.pi * 1.5, math.pi * 1.8, 0)], 3)
    return trunk + leaves


def pine(x, y, h, colour):
    return svg.sticker([svg.rect(x - 6, y - 20, 12, 24, "#7a4e2a"),
                        svg.poly([(x - h * 0.35, y - 16), (x, y - h), (x + h * 0.35, y - 16)], colour)], 3)


def acacia(x, y, h):
    return svg.sticker([svg.tube([(x, y), (x - 6, y - h * 0.6), (x - 30, y - h)], [10, 8, 5], "#7a5030"),
                        svg.tube([(x - 6, y - h * 0.6), (x + 30, y - h)], [7, 5], "#7a5030"),
                        svg.ellipse(x, y - h - 6, 110, 26, "#7a9a3a")], 3)


def cactus(x, y, h):
    return svg.sticker([svg.tube([(x, y), (x, y - h)], [14, 14], "#5aa04a"),
                        svg.tube([(x, y - h * 0.4), (x + 30, y - h * 0.45), (x + 30, y - h * 0.75)], [9, 9, 9], "#5aa04a"),
                        svg.tube([(x, y - h * 0.55), (x - 26, y - h * 0.6), (x - 26, y - h * 0.85)], [8, 8, 8], "#5aa04a")], 3)


def bush(x, y, colour, s=1.0):
    return svg.sticker([svg.circle(x - 20 * s, y, 22 * s, colour), svg.circle(x + 18 * s, y, 24 * s, colour),
                        svg.circle(x, y - 16 * s, 26 * s, colour)], 3)


def scene(sky_top, sky_bottom, far, ground, ground_far, deco, sun=None, gid="sky"):
    defs = (svg.linear_gradient(gid, [(0, sky_top), (1, sky_bottom)])
            + svg.linear_gradient(gid + "g", [(0, ground_far), (1, ground)]))
    body = f'<rect width="1024" height="640" fill="url(#{gid})"/>'
    if sun:
        body += (f'<circle cx="{sun[0]}" cy="{sun[1]}" r="70" fill="{sun[2]}" opacity="0.35"/>'
                 f'<circle cx="{sun[0]}" cy="{sun[1]}" r="46" fill="{sun[2]}" stroke="{INK}" stroke-width="4"/>')
    body += far
    body += (f'<path d="M0 168 C200 150 420 176 600 160 C780 146 900 150 1024 140 L1024 640 L0 640 Z" '
             f'fill="url(#{gid}g)" stroke="{INK}" stroke-width="4"/>')
    # Soft lighter patches of ground, so each dig spot stands on a clear, calm area.
    for sx, sy in SPOTS:
        body += f'<ellipse cx="{sx}" cy="{sy + 30}" rx="150" ry="48" fill="#ffffff" opacity="0.10"/>'
    body += deco
    return body, defs


def scatter(fn, count, seed, y_min=190, y_max=630):
    """Deterministic spread of small details over the ground, away from the dig spots."""
    out, k, placed = "", 0, 0
    while placed < count and k < count * 40:
        k += 1
        x = (k * 7919 + seed * 104729) % 1000 + 12
        y = y_min + ((k * 6271 + seed * 3571) % (y_max - y_min))
        if free(x, y):
            out += fn(x, y, k)
            placed += 1
    return out


def desert():
    far = peaks(172, [(120, 90, 110), (330, 60, 90), (560, 110, 140), (820, 80, 120), (980, 70, 90)], "#d9774a")
    far += "".join(cloud(x, y, 0.8) for x, y in ((200, 60), (700, 50)))
    deco = cactus(40, 300, 90) + cactus(990, 600, 80) + cactus(620, 190, 50)
    deco += scatter(lambda x, y, k: pebble(x, y, "#c89a5a", 0.7 + (k % 3) * 0.2), 26, 1)
    return scene("#ffb86b", "#ffe3b0", far, "#f0c27a", "#e8b068", deco, (880, 70, "#fff3a0"), "d")


def jurassic():
    far = peaks(172, [(780, 130, 130)], "#7a6a6a")
    far += (f'<path d="M750 44 C720 10 760 -20 800 0 C830 -30 880 0 860 40 Z" fill="#dddddd" opacity="0.8"/>'
            f'<path d="M760 48 L800 44 L790 60 Z" fill="#ff7a2e"/>')
    far += "".join(bush(x, 166, "#2f7a3a", 1.6) for x in (60, 180, 300, 420, 560, 640, 920, 1000))
    deco = palm(40, 330, 200, "#3aa04a") + palm(1000, 620, 220, "#3aa04a") + palm(560, 200, 110, "#3aa04a")
    deco += scatter(lambda x, y, k: tuft(x, y, "#2f7a3a", 0.9 + (k % 3) * 0.2), 30, 2)
    return scene("#8fd8c8", "#e6f7d8", far, "#a8b85a", "#8fa84a", deco, None, "j")


def mountains():
    far = peaks(174, [(90, 120, 120), (300, 150, 150), (520, 110, 120), (720, 160, 160), (940, 130, 130)], "#8a9ab8",
                "#ffffff")
    far += "".join(cloud(x, y, 0.9) for x, y in ((180, 40), (620, 30), (900, 60)))
    deco = pine(40, 320, 120, "#2f7a4a") + pine(70, 360, 90, "#3a8a5a") + pine(1000, 620, 120, "#2f7a4a")
    deco += scatter(lambda x, y, k: pebble(x, y, "#9aa0a8", 0.8 + (k % 3) * 0.2) if k % 2 else tuft(x, y, "#4a8a3a"), 28, 3)
    return scene("#6ab8f0", "#d8f0ff", far, "#9ccf6a", "#86bf5a", deco, (160, 80, "#fff3a0"), "m")


def hills_plain():
    far = hills(160, 50, "#7ec45a", 0.5, 3).element + ' fill="#7ec45a" stroke="#3a2314" stroke-width="4"/>'
    far += "".join(cloud(x, y, 1.0) for x, y in ((150, 60), (500, 40), (860, 70)))
    deco = scatter(lambda x, y, k: (f'<circle cx="{x}" cy="{y}" r="7" fill="{("#ff6a8a", "#ffd23a", "#ffffff")[k % 3]}" '
                                    f'stroke="#3a2314" stroke-width="2"/>') if k % 2 else tuft(x, y, "#4a9a3a"), 40, 4)
    deco += bush(40, 320, "#4a9a3a", 1.4) + bush(1000, 610, "#4a9a3a", 1.4)
    return scene("#7cc8f8", "#e0f4ff", far, "#a6d86a", "#94cc5a", deco, (900, 80, "#fff3a0"), "h")


def hills_forest():
    far = hills(160, 60, "#5aa04a", 2.0, 2).element + ' fill="#5aa04a" stroke="#3a2314" stroke-width="4"/>'
    far += "".join(pine(x, 150 - 30 * math.sin(x / 1024 * math.pi * 2 + 2.0) + 14, 70 + (x % 3) * 10, "#2f6a3a")
                   for x in range(20, 1024, 46))
    deco = pine(40, 330, 130, "#2f6a3a") + pine(80, 380, 100, "#3a7a4a") + pine(990, 630, 140, "#2f6a3a")
    deco += scatter(lambda x, y, k: bush(x, y, "#4a9a3a", 0.5) if k % 3 == 0 else tuft(x, y, "#3a8a3a"), 30, 5)
    return scene("#88c8f0", "#eaf6ff", far, "#9cc860", "#86b850", deco, None, "f")


def savannah():
    far = f'<path d="M0 168 C300 150 700 160 1024 150 L1024 175 L0 175 Z" fill="#c8a050"/>'
    far += "".join(acacia(x, 170, 70) for x in (250, 700, 940))
    deco = acacia(40, 360, 120) + acacia(1000, 630, 120)
    deco += scatter(lambda x, y, k: tuft(x, y, "#b08a2a", 1.1), 40, 6)
    return scene("#ffc86a", "#fff0c0", far, "#e8c870", "#dcb860", deco, (520, 90, "#fff0a0"), "s")


LANDSCAPES = {
    "background-desert-mountains.jpg": desert,
    "background-jurassic.jpg": jurassic,
    "background-mountains.jpg": mountains,
    "background-hills.jpg": hills_plain,
    "background-hills-forest.jpg": hills_forest,
    "background-savannah.jpg": savannah,
}


def assets():
    return [Asset(f"Resource/Images/Backgrounds/{name}", 1024, 640, fn, fmt="jpg", hires=True)
            for name, fn in LANDSCAPES.items()]

"""The ninety collectible items (512 x 512): fossils, gems, crystals, coins, tools, toys and treasures.

Every item has its own silhouette, because the collection shows items not yet found as black shapes."""
import math

from . import svg
from .registry import DENSEST, Asset, variants_for
from .svg import INK, circle, ellipse, path, poly, rect, tube

OL = 10
NUMBERS = [n for n in range(95) if n not in (11, 13, 15, 22, 77)]


def st(shapes, extra="", transform=""):
    return svg.sticker(shapes, OL, transform) + extra


def shine(x, y, rx, ry, rot=-30, op=0.7):
    return f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#ffffff" opacity="{op}" transform="rotate({rot} {x} {y})"/>'


def lines(segments, colour=INK, width=7, op=1.0):
    return "".join(svg.line(s, colour, width, opacity=op) for s in segments)


# ------------------------------------------------------------------ gems: one cut each

def gem(points, colour):
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points)
    inner = [(cx + (x - cx) * 0.55, cy + (y - cy) * 0.55 - 10) for x, y in points]
    facets = [[p, q] for p, q in zip(points, inner)]
    body = st([poly(points, colour)])
    body += svg.poly(inner, svg.light(colour, 0.3), ink=False).element + f' fill="{svg.light(colour, 0.3)}"/>'
    body += lines(facets, svg.dark(colour, 0.35), 5) + lines([inner + [inner[0]]], svg.dark(colour, 0.25), 5)
    return body + shine(cx - 60, cy - 60, 34, 16)


def heart_pts(cx, cy, s):
    pts = []
    for k in range(40):
        t = 2 * math.pi * k / 40
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((cx + x * s, cy + y * s))
    return pts


def oval_pts(cx, cy, rx, ry, n=28):
    return [(cx + rx * math.cos(2 * math.pi * k / n), cy + ry * math.sin(2 * math.pi * k / n)) for k in range(n)]


def holed(d, fill):
    """A path whose inner loops are holes: they stay see-through, so they show in the black silhouette too."""
    return svg.Shape(f'<path fill-rule="evenodd" d="{d}"', fill)


def circle_d(cx, cy, r):
    return f"M{svg.f(cx - r)} {svg.f(cy)} A{svg.f(r)} {svg.f(r)} 0 1 0 {svg.f(cx + r)} {svg.f(cy)} " \
           f"A{svg.f(r)} {svg.f(r)} 0 1 0 {svg.f(cx - r)} {svg.f(cy)} Z"


def turned(points, degrees, cx=256, cy=256):
    """Points turned about a centre, clockwise on screen."""
    a = math.radians(degrees)
    c, n = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * n, cy + (x - cx) * n + (y - cy) * c) for x, y in points]


def pts_d(points):
    return "M" + " L".join(f"{svg.f(x)} {svg.f(y)}" for x, y in points) + " Z"


def spiral_outline(cx, cy, r_out, turn_ratio):
    """A coiled shell's outline: one turn of a widening spiral, so the mouth stands out as a step."""
    b = -math.log(turn_ratio) / (2 * math.pi)
    pts = []
    for k in range(121):
        t = 2 * math.pi * k / 120
        r = r_out * math.exp(-b * (2 * math.pi - t))
        pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return pts


def three_gems(colour):
    return (gem(svg.regular(372, 150, 92, 10), svg.light(colour, 0.15)) + gem(svg.regular(390, 372, 74, 10), colour)
            + gem(svg.regular(210, 290, 160, 12), colour))


def claw_gem(colour):
    prongs = [circle(256 + 112 * sx, 256 + 166 * sy, 44, "#ffc93a") for sx in (-1, 1) for sy in (-1, 1)]
    return st(prongs) + gem(oval_pts(256, 256, 130, 200, 16), colour)


GEMS = [
    lambda: three_gems("#e8364a"),                                                 # ruby cluster
    lambda: claw_gem("#2e8de8"),                                                   # sapphire in its claws
    lambda: gem(turned([(256, 50), (360, 230), (370, 330), (310, 440), (200, 440), (142, 330), (152, 230)], 24),
                "#3ccf6e"),
    lambda: gem(turned(heart_pts(256, 270, 11), -24), "#ff5fa8"),                 # heart, tilted
    lambda: gem(turned([(176, 50), (336, 50), (336, 462), (176, 462)], 25), "#9a5cf0"),  # amethyst baguette, aslant
    lambda: gem(turned([(204, 80), (308, 80), (350, 122), (350, 390), (308, 432), (204, 432), (162, 390), (162, 122)],
                       -30), "#22c7b8"),                                           # tall emerald cut, aslant
    lambda: gem([(52, 90), (460, 90), (256, 450)], "#ffb52e"),                     # triangle, point down
    lambda: gem(turned([(256, 30), (340, 150), (360, 256), (340, 362), (256, 482), (172, 362), (152, 256),
                        (172, 150)], -45), "#e84ad8"),                             # marquise, aslant
    lambda: gem(turned([(30, 256), (140, 140), (372, 140), (482, 256), (372, 372), (140, 372)], 18), "#47b8ff"),  # long hexagon
    lambda: gem(svg.star_points(256, 256, 230, 125, 6), "#ffd23a"),                # six-point star
    lambda: gem([(130, 120), (382, 120), (470, 210), (256, 460), (42, 210)], "#7fe0ff"),  # classic diamond
    lambda: gem(svg.regular(256, 290, 165, 5, -72), "#ff7a2e"),                     # pentagon topaz, tipped over
]


# ------------------------------------------------------------------ crystals on a rock

def crystal(prisms, colour, base=True):
    shapes = []
    if base:
        shapes.append(path("M70 420 C60 360 130 340 200 350 C260 330 360 330 430 360 C470 390 460 440 420 450 "
                           "L110 452 C84 450 72 440 70 420 Z", "#9a8a7a"))
    details = ""
    for x, y, angle, length, w in prisms:
        a = math.radians(angle)
        ux, uy = math.sin(a), -math.cos(a)
        nx, ny = -uy, ux
        tip = (x + ux * length, y + uy * length)
        pts = [(x - nx * w, y - ny * w), (x - nx * w + ux * (length - w * 1.2), y - ny * w + uy * (length - w * 1.2)),
               tip, (x + nx * w + ux * (length - w * 1.2), y + ny * w + uy * (length - w * 1.2)), (x + nx * w, y + ny * w)]
        shapes.append(poly(pts, colour))
        mid = [(x, y), (x + ux * (length - w * 1.2), y + uy * (length - w * 1.2)), tip]
        details += lines([mid], svg.light(colour, 0.5), 8, 0.8)
    return st(shapes, details)


CRYSTALS = [
    lambda: crystal([(256, 400), ][0:0] + [(256, 410, 0, 340, 60)], "#b9a2ff"),
    lambda: crystal([(200, 400, -25, 250, 45), (256, 410, 0, 330, 55), (320, 400, 25, 240, 45)], "#ff9fd0"),
    lambda: crystal([(140, 410, -40, 200, 38), (200, 400, -15, 280, 45), (262, 410, 5, 330, 50),
                     (330, 400, 22, 260, 44), (390, 410, 45, 190, 36)], "#8fe8ff"),
    lambda: crystal([(180, 420, -10, 300, 70), (330, 420, 12, 220, 60)], "#ffe066", base=False),
    lambda: crystal([(256, 300, 0, 180, 50), (256, 300, 180, 180, 50), (256, 300, 90, 160, 40),
                     (256, 300, -90, 160, 40)], "#a6ffb8", base=False),
]


def geode():
    left = "M230 90 C120 90 40 180 40 290 C40 400 120 460 230 460 Z"
    right = "M290 120 C390 120 470 200 470 300 C470 400 390 450 290 450 Z"
    body = st([path(left, "#8c7b6c"), path(right, "#8c7b6c")])
    body += f'<path d="M220 130 C140 140 84 210 84 290 C84 370 140 420 220 420 Z" fill="#f2ecff" stroke="{INK}" ' \
            f'stroke-width="8"/>'
    for k in range(9):
        a = math.pi / 2 + math.pi * (k + 0.5) / 9
        x, y = 220 + 130 * math.cos(a), 275 + 140 * math.sin(a)
        tx, ty = 220 + 50 * math.cos(a), 275 + 56 * math.sin(a)
        body += poly([(x + 20 * math.sin(a), y - 20 * math.cos(a)), (tx, ty), (x - 20 * math.sin(a), y + 20 * math.cos(a))],
                     "#a77bff", ink=False).element + ' fill="#a77bff" stroke="#6a3fc0" stroke-width="4"/>'
    body += "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#7a6a5c"/>' for x, y, r in
                    ((360, 220, 18), (410, 320, 14), (340, 380, 20), (400, 180, 10)))
    return body + shine(150, 200, 24, 12)


# ------------------------------------------------------------------ coins and money

def coin_face(cx, cy, r, colour, symbol):
    d = svg.dark(colour, 0.25)
    out = f'<circle cx="{cx}" cy="{cy}" r="{r * 0.78}" fill="none" stroke="{d}" stroke-width="10"/>'
    if symbol == "star":
        out += st([poly(svg.star_points(cx, cy, r * 0.5, r * 0.22, 5), svg.light(colour, 0.3))])
    elif symbol == "dino":
        out += st([path(f"M{cx - 80} {cy + 40} C{cx - 60} {cy - 40} {cx} {cy - 60} {cx + 40} {cy - 40} L{cx + 80} "
                        f"{cy - 70} L{cx + 70} {cy - 20} C{cx + 60} {cy + 40} {cx} {cy + 50} {cx - 80} {cy + 40} Z",
                        svg.light(colour, 0.3))])
    elif symbol == "crown":
        out += st([poly([(cx - 70, cy + 40), (cx - 80, cy - 50), (cx - 35, cy - 5), (cx, cy - 70), (cx + 35, cy - 5),
                         (cx + 80, cy - 50), (cx + 70, cy + 40)], svg.light(colour, 0.3))])
    return out + shine(cx - r * 0.45, cy - r * 0.45, r * 0.2, r * 0.08)


COINS = [
    lambda: st([poly([(60, 20), (140, 20), (256, 170), (372, 20), (452, 20), (300, 200), (212, 200)], "#e8463a"),
                circle(256, 330, 150, "#ffc93a")], coin_face(256, 330, 150, "#ffc93a", "star")),  # medal on its ribbon
    lambda: st([poly([(330 + (150 if k % 2 == 0 else 136) * math.cos(math.pi * k / 12),
                       190 + (150 if k % 2 == 0 else 136) * math.sin(math.pi * k / 12)) for k in range(24)], "#c9ced6")],
               coin_face(330, 190, 136, "#c9ced6", "star"))
    + st([poly([(190 + (160 if k % 2 == 0 else 146) * math.cos(math.pi * k / 12),
                 320 + (160 if k % 2 == 0 else 146) * math.sin(math.pi * k / 12)) for k in range(24)], "#e4e8ee")],
         coin_face(190, 320, 146, "#e4e8ee", "crown")),  # two silver coins
    lambda: st([holed("M46 256 C46 150 150 100 256 100 C362 100 466 150 466 256 C466 362 362 412 256 412 "
                      "C150 412 46 362 46 256 Z M206 206 L306 206 L306 306 L206 306 Z", "#d98a3c")],
               f'<ellipse cx="256" cy="256" rx="170" ry="118" fill="none" stroke="{svg.dark("#d98a3c", 0.25)}" '
               f'stroke-width="8"/>' + shine(150, 170, 34, 14), "rotate(-20 256 256)"),  # copper coin with a square hole
    lambda: st([holed(pts_d(svg.regular(256, 256, 205, 7)) + circle_d(256, 256, 96), "#e8b84a")],
               f'<circle cx="256" cy="256" r="150" fill="none" stroke="{svg.dark("#e8b84a", 0.25)}" stroke-width="10"/>'
               + shine(170, 150, 36, 14)),  # seven-sided coin with a hole
    lambda: "".join(st([ellipse(190, y, 120, 38, "#ffcc3a")]) for y in (440, 392, 344, 296, 248, 200, 152)) +
    st([ellipse(190, 104, 120, 38, "#ffd95e")], shine(150, 96, 30, 9, 0))
    + st([ellipse(400, 400, 52, 78, "#ffd95e")], f'<ellipse cx="400" cy="400" rx="30" ry="50" fill="none" '
         f'stroke="{svg.dark("#ffcc3a", 0.25)}" stroke-width="7"/>'),  # a pile of coins and one rolled away
    lambda: st([path("M150 200 C120 280 110 420 180 450 L332 450 C402 420 392 280 362 200 Z", "#c98b4a"),
                path("M160 214 C90 150 140 70 210 120 C230 40 300 40 306 120 C370 70 430 150 354 214 Z", "#b07434"),
                circle(256, 190, 26, "#e8c06a")],
               f'<path d="M200 320 h112" stroke="{INK}" stroke-width="8"/>' + st([circle(256, 360, 46, "#ffc93a")],
                                                                                 shine(240, 345, 12, 6))
               + st([ellipse(430, 440, 60, 30, "#ffc93a"), ellipse(70, 450, 50, 26, "#ffd95e")])),
]


# ------------------------------------------------------------------ shells and sea fossils

def ammonite(colour):
    outline = spiral_outline(256, 262, 222, 0.5)
    body = st([poly(outline, colour)])
    b = -math.log(0.5) / (2 * math.pi)
    coil = [(256 + 222 * math.exp(-b * t) * math.cos(-t) * 0.5, 262 + 222 * math.exp(-b * t) * math.sin(-t) * 0.5)
            for t in (k / 200 * 4 * math.pi for k in range(201))]
    body += svg.line(coil, svg.dark(colour, 0.45), 12)
    for k in range(22):
        t = 2 * math.pi * (k + 0.5) / 22
        r_in, r_out = 222 * math.exp(-b * (4 * math.pi - t)), 222 * math.exp(-b * (2 * math.pi - t))
        body += svg.line([(256 + (r_in + 10) * math.cos(t), 262 + (r_in + 10) * math.sin(t)),
                          (256 + (r_out - 12) * math.cos(t), 262 + (r_out - 12) * math.sin(t))],
                         svg.dark(colour, 0.25), 6)
    return body + shine(186, 150, 40, 18)


def belemnite(colour):
    """The bullet-shaped guard of a squid-like animal, lying aslant, its hollow cone at the top."""
    dark = svg.dark(colour, 0.18)
    return st([path("M204 110 C204 50 308 50 308 110 L296 390 L256 476 L216 390 Z", colour)],
              f'<path d="M210 120 L302 120 L300 176 L212 176 Z" fill="{dark}"/>'
              + carve("M256 190 L256 440", 6, dark) + shine(234, 250, 10, 70, 0), "rotate(-38 256 256)")


def sea_lily(colour):
    """A crinoid: a ringed stalk carrying a cup of feathery arms."""
    dark = svg.dark(colour, 0.3)
    arms = [[(270, 220), (190, 150), (130, 60)], [(270, 215), (240, 120), (230, 36)], [(275, 215), (315, 120), (340, 40)],
            [(280, 222), (360, 160), (440, 100)], [(265, 228), (160, 210), (70, 150)]]
    shapes = [svg.tube([(236, 480), (244, 380), (262, 290), (272, 240)], [16, 15, 14, 13], colour)]
    shapes += [svg.tube(a, [20, 14, 8], colour) for a in arms]
    shapes.append(ellipse(272, 236, 54, 40, colour))
    rings = "".join(svg.line([(232 + k * 4, 460 - k * 30), (256 + k * 4, 462 - k * 30)], dark, 5) for k in range(6))
    # Each arm is fringed with little side branches, like a fern.
    fringe = ""
    for (x0, y0), _, (x1, y1) in arms:
        for u in (0.45, 0.62, 0.79):
            x, y = x0 + (x1 - x0) * u, y0 + (y1 - y0) * u
            fringe += svg.line([(x - (y1 - y0) * 0.12, y + (x1 - x0) * 0.12), (x + (y1 - y0) * 0.12, y - (x1 - x0) * 0.12)],
                               dark, 5)
    return st(shapes, rings + fringe)


def scallop(colour):
    pts = [(256, 440)]
    for k in range(9):
        a = math.radians(200 + 140 * k / 8)
        pts += [(256 + 220 * math.cos(a), 360 + 260 * math.sin(a)),
                (256 + 200 * math.cos(a + 0.09), 360 + 240 * math.sin(a + 0.09))]
    ribs = [[(256, 430), (256 + 190 * math.cos(math.radians(205 + 130 * k / 8)),
                          360 + 230 * math.sin(math.radians(205 + 130 * k / 8)))] for k in range(9)]
    return st([poly(pts[:-1], colour), path("M200 440 L312 440 L290 470 L222 470 Z", colour)],
              lines(ribs, svg.dark(colour, 0.3), 7)) + shine(190, 190, 36, 14)


def conch(colour):
    return st([path("M120 330 C100 230 180 100 330 60 C360 120 420 190 420 260 C420 350 330 440 220 450 "
                    "C170 455 130 400 120 330 Z", colour),
               poly([(330, 60), (360, 30), (368, 80)], colour), poly([(400, 200), (450, 190), (420, 240)], colour),
               poly([(420, 290), (470, 300), (416, 330)], colour)],
              svg.curve("M180 380 C160 300 230 220 330 200 C280 260 260 330 300 400", svg.dark(colour, 0.3), 10)
              + f'<path d="M230 420 C200 360 240 300 300 280 C300 340 290 390 230 420 Z" fill="#ffb3a6"/>')


def snail_shell(colour):
    """A tall turban shell: a round body whorl under a pointed spire, its mouth open at the lower right."""
    body = st([path("M110 350 C96 270 150 210 210 190 L250 40 L300 190 C380 210 430 270 420 350 C410 420 340 460 260 460 "
                    "C180 460 120 420 110 350 Z", colour)])
    body += "".join(svg.curve(f"M{svg.f(250 - w)} {y} Q250 {y + 16} {svg.f(250 + w * 1.2)} {y - 6}", svg.dark(colour, 0.35), 9)
                    for y, w in ((100, 16), (145, 28), (190, 42)))
    body += svg.curve("M130 300 C200 260 320 260 410 300", svg.dark(colour, 0.35), 10)
    body += svg.sticker([ellipse(330, 380, 70, 54, "#fff0e0", rot=-20)], 6)
    return body + shine(180, 320, 30, 16)


SHELLS = [
    lambda: scallop("#ff9f6b"),
    lambda: conch("#f6d7a8"),
    lambda: st([path("M70 250 C50 140 150 50 256 50 C362 50 462 140 442 250 L256 238 Z", svg.dark("#9fc7e8", 0.12)),
                path("M56 300 C60 420 170 462 256 462 C342 462 452 420 456 300 Z", "#9fc7e8"),
                rect(56, 240, 60, 70, "#9fc7e8", r=20)],
               lines([[(256, 300), (256, 450)], [(180, 300), (150, 440)], [(332, 300), (362, 440)]],
                     svg.dark("#9fc7e8", 0.3), 7)
               + st([circle(256, 276, 62, "#fff8f0")], shine(236, 256, 18, 10))),  # open clam with its pearl
    lambda: snail_shell("#e8a56a"),
    lambda: st([ellipse(256, 256, 130, 196, "#f5b7c8"), circle(256, 52, 34, "#f5b7c8"), circle(256, 460, 34, "#f5b7c8")],
               svg.curve("M256 90 C222 180 222 330 256 420", INK, 10)
               + "".join(svg.line([(246, y), (224, y + 4)], INK, 6) for y in range(140, 400, 40))
               + shine(200, 170, 26, 40, 0), "rotate(-38 256 256)"),  # cowrie with its knobbed ends
    lambda: st([rect(60, 200, 392, 110, "#c7a6e8", r=55)], st([], "") + lines(
        [[(90, 230 + k * 18), (420, 230 + k * 18)] for k in range(4)], svg.dark("#c7a6e8", 0.25), 5),
        "rotate(-30 256 256)"),
    lambda: st([ellipse(256, 280, 130, 160, "#e9d3b0")] + [poly([(256 + 130 * math.cos(a), 280 + 160 * math.sin(a)),
                                                                  (256 + 230 * math.cos(a), 280 + 230 * math.sin(a)),
                                                                  (256 + 130 * math.cos(a + 0.3), 280 + 160 * math.sin(a + 0.3))],
                                                                 "#e9d3b0") for a in
                                                            [math.radians(d) for d in range(-170, 170, 40)]],
               shine(210, 220, 30, 16)),
]


def starfish(colour):
    return st([poly(svg.star_points(256, 270, 230, 90, 5), colour)],
              "".join(f'<circle cx="{svg.f(256 + r * math.cos(math.radians(-90 + 72 * k)))}" '
                      f'cy="{svg.f(270 + r * math.sin(math.radians(-90 + 72 * k)))}" r="12" fill="{svg.light(colour, 0.45)}"/>'
                      for k in range(5) for r in (60, 120, 170)))


def urchin():
    return st([poly(svg.star_points(256, 256, 200, 130, 28, 0), "#7a4fa0"), circle(256, 256, 130, "#9a6bc4")],
              "".join(f'<circle cx="{svg.f(256 + 80 * math.cos(2 * math.pi * k / 10))}" '
                      f'cy="{svg.f(256 + 80 * math.sin(2 * math.pi * k / 10))}" r="12" fill="#d6b8f0"/>' for k in range(10)))


def trilobite():
    body = st([path("M256 60 C360 60 420 130 410 200 C400 300 330 440 256 460 C182 440 112 300 102 200 "
                    "C92 130 152 60 256 60 Z", "#9c8f80")])
    body += "".join(svg.line([(140 + k * 4, 190 + k * 36), (372 - k * 4, 190 + k * 36)], svg.dark("#9c8f80", 0.35), 8)
                    for k in range(7))
    body += svg.line([(256, 120), (256, 430)], svg.dark("#9c8f80", 0.35), 10)
    return body + '<circle cx="200" cy="130" r="16" fill="#3a2a20"/><circle cx="312" cy="130" r="16" fill="#3a2a20"/>'


def slab(shape, colour="#b3a48f"):
    shapes = {
        "plate": [poly([(30, 180), (380, 110), (492, 230), (470, 350), (130, 410), (40, 330)], colour)],
        "square": [rect(50, 60, 412, 392, colour, r=50)],
        "tri": [path("M256 40 C300 40 470 390 450 430 C430 470 82 470 62 430 C42 390 212 40 256 40 Z", colour)],
    }[shape]
    return st(shapes)


def carve(d, width=10, colour="#6e5f4f"):
    return svg.curve(d, colour, width)


STONES = [
    lambda: fossil_wood("#a8906c"),
    lambda: slab("square") + svg.sticker([path("M256 400 L256 300 C140 300 110 190 150 130 C200 170 230 120 256 90 "
                                               "C282 120 312 170 362 130 C402 190 372 300 256 300 Z", "#cfe7a0")], 6),
    lambda: slab("plate") + carve("M120 256 C180 200 300 200 360 256 C300 312 180 312 120 256 Z M360 256 L420 210 L420 302 Z")
    + carve("M160 256 L330 256") + "".join(carve(f"M{x} 226 L{x} 286", 6) for x in range(190, 330, 30))
    + '<circle cx="150" cy="246" r="10" fill="#6e5f4f"/>',
    lambda: vertebra("#efe2c4"),
    lambda: footprint("#a89a86"),
    lambda: slab("tri") + carve("M256 140 C200 220 200 330 256 400 C312 330 312 220 256 140 Z") + carve("M256 160 L256 390", 6),
]


# ------------------------------------------------------------------ teeth, claws, tools of stone

TEETH = [
    lambda: st([path("M200 460 C190 330 200 170 300 50 C300 170 330 330 330 460 Z", "#fff3d6")],
               shine(265, 200, 18, 60, 10)),
    lambda: st([poly([(x - 22, 300 - (x - 256) ** 2 / 900), (x, 190 - (x - 256) ** 2 / 700 - 30 * (k % 2)),
                      (x + 22, 300 - (x - 256) ** 2 / 900)], "#fffaf0") for k, x in enumerate(range(110, 420, 52))]
               + [tube([(50, 230), (150, 320), (256, 350), (362, 320), (462, 230)], [40, 56, 62, 56, 40], "#f3ead8")],
               shine(200, 330, 40, 12, 0)),  # a jawbone with its teeth
    lambda: st([path("M120 150 C120 70 200 80 256 100 C312 80 392 70 392 150 C392 230 370 250 350 300 L330 440 "
                     "C300 450 290 360 256 330 C222 360 212 450 182 440 L162 300 C142 250 120 230 120 150 Z", "#fffaf0")],
               shine(190, 140, 30, 14)),
    lambda: st([tube([(80, 420), (150, 250), (280, 130), (450, 110)], [50, 46, 36, 18], "#f8ecd0")],
               lines([[(120, 380), (170, 360)]], "#d8c7a0", 8)),
    lambda: st([path("M150 440 C150 300 220 140 400 60 C330 180 300 300 300 440 Z", "#4a4040")],
               shine(260, 230, 16, 70, 25, 0.35)),
]

TOOLS = [
    lambda: st([path("M440 60 C420 170 340 270 250 330 L190 270 C250 180 340 100 440 60 Z", "#6f7f8f"),
                tube([(220, 300), (90, 430)], [38, 34], "#a0703c")],
               carve("M430 76 C380 170 300 250 222 300", 6, "#4a5660")
               + lines([[(150 + k * 24, 330 + k * 22), (190 + k * 24, 370 + k * 22)] for k in range(-1, 3)],
                       "#6a4420", 8)),  # stone knife
    lambda: st([path("M256 60 L430 400 L330 380 L300 460 L212 460 L182 380 L82 400 Z", "#8a6a5a")],
               carve("M256 120 L256 400", 6, "#5e4536")),
    lambda: st([path("M256 30 L330 300 L300 340 L300 480 L212 480 L212 340 L182 300 Z", "#a8a098")]),
    lambda: st([path("M90 150 C200 90 330 110 420 170 C400 270 420 370 440 420 C330 400 200 400 90 360 "
                     "C120 290 120 220 90 150 Z", "#7d8a80"), rect(220, 380, 70, 110, "#a0703c", r=12)]),
]


# ------------------------------------------------------------------ amber

def fossil_wood(colour):
    """A length of petrified log with its growth rings at the broken end and a branch stub."""
    dark = svg.dark(colour, 0.3)
    return st([rect(50, 190, 380, 150, colour, r=40), tube([(260, 200), (300, 110), (320, 80)], [34, 26, 22], colour),
               ellipse(420, 265, 56, 76, svg.light(colour, 0.25))],
              "".join(f'<ellipse cx="420" cy="265" rx="{r * 0.74}" ry="{r}" fill="none" stroke="{dark}" stroke-width="6"/>'
                      for r in (56, 36, 16))
              + lines([[(90, 230), (350, 226)], [(80, 300), (330, 306)], [(150, 264), (300, 262)]], dark, 6),
              "rotate(-12 256 256)")


def vertebra(colour):
    """A backbone: a round spool with its spine up and a wing to each side."""
    dark = svg.dark(colour, 0.3)
    return st([tube([(256, 250), (250, 140), (262, 50)], [40, 30, 22], colour),
               tube([(220, 280), (140, 250), (46, 200)], [40, 30, 20], colour),
               tube([(292, 280), (372, 250), (466, 200)], [40, 30, 20], colour),
               rect(176, 260, 160, 200, colour, r=50)],
              f'<ellipse cx="256" cy="250" rx="36" ry="26" fill="{dark}"/>' + lines([[(190, 400), (322, 400)]], dark, 7))


def footprint(colour):
    """A three-toed dinosaur footprint cast in stone: a heel pad and three clawed toes."""
    dark = svg.dark(colour, 0.3)
    toes = [[(240, 330), (160, 200), (110, 80)], [(256, 320), (262, 170), (270, 40)], [(272, 330), (360, 210), (420, 100)]]
    shapes = [svg.tube(t, [56, 44, 26], colour) for t in toes] + [ellipse(256, 390, 110, 96, colour)]
    claws = "".join(f'<circle cx="{x}" cy="{y}" r="12" fill="{dark}"/>' for x, y in ((110, 80), (270, 40), (420, 100)))
    return st(shapes, claws + shine(220, 380, 30, 16))


def resin_twig(colour):
    """A twig with drops of fresh resin hanging from it, one with a seed caught inside."""
    beads = [(150, 250, 44), (290, 300, 62), (400, 230, 34)]
    shapes = [svg.tube([(30, 190), (200, 176), (330, 180), (490, 140)], [20, 18, 16, 12], "#8a5a2a"),
              svg.tube([(250, 178), (300, 110), (340, 70)], [12, 10, 8], "#8a5a2a")]
    for x, y, r in beads:
        shapes.append(path(f"M{x} {y - r * 1.9} C{x + r * 0.5} {y - r} {x + r} {y - r * 0.4} {x + r} {y} "
                           f"C{x + r} {y + r * 0.6} {x + r * 0.55} {y + r} {x} {y + r} C{x - r * 0.55} {y + r} {x - r} "
                           f"{y + r * 0.6} {x - r} {y} C{x - r} {y - r * 0.4} {x - r * 0.5} {y - r} {x} {y - r * 1.9} Z",
                           colour))
    return st(shapes, f'<ellipse cx="290" cy="310" rx="16" ry="10" fill="#6a3a10"/>'
              + "".join(shine(x - r * 0.35, y - r * 0.2, r * 0.18, r * 0.32, 0) for x, y, r in beads))


def dragonfly(colour):
    """A dragonfly pressed flat in fine stone: four long veined wings on a slender body."""
    dark = svg.dark(colour, 0.35)
    wings = [(150, 170, -14), (362, 170, 14), (160, 250, 12), (352, 250, -12)]
    body = "".join(svg.sticker([ellipse(x, y, 112, 36, svg.light(colour, 0.45), rot=r)], 6) for x, y, r in wings)
    body += "".join(svg.line([(x - 90 * math.cos(math.radians(r)), y - 90 * math.sin(math.radians(r))),
                              (x + 90 * math.cos(math.radians(r)), y + 90 * math.sin(math.radians(r)))], dark, 4)
                    for x, y, r in wings)
    body += st([svg.tube([(256, 120), (256, 300), (256, 470)], [22, 16, 9], colour), circle(256, 100, 34, colour)])
    return body + f'<circle cx="240" cy="92" r="10" fill="{INK}"/><circle cx="272" cy="92" r="10" fill="{INK}"/>'


def amber(outline_shape, bug):
    body = st([outline_shape])
    body += bug + shine(190, 170, 40, 18)
    return body


def bug_fly(cx, cy):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="28" ry="44" fill="#4a2a10"/>'
            f'<ellipse cx="{cx - 40}" cy="{cy - 20}" rx="40" ry="18" fill="#fff6d0" opacity="0.7" stroke="#4a2a10" stroke-width="4"/>'
            f'<ellipse cx="{cx + 40}" cy="{cy - 20}" rx="40" ry="18" fill="#fff6d0" opacity="0.7" stroke="#4a2a10" stroke-width="4"/>'
            f'<circle cx="{cx}" cy="{cy - 50}" r="16" fill="#4a2a10"/>')


AMBERS = [
    lambda: amber(path("M256 50 C330 160 410 240 410 320 C410 410 340 460 256 460 C172 460 102 410 102 320 "
                       "C102 240 182 160 256 50 Z", "#f2a32c"), bug_fly(256, 330)),
    lambda: resin_twig("#ff9a1f"),
    lambda: dragonfly("#7d8794"),
]


# ------------------------------------------------------------------ nature finds

def oak_leaf(colour):
    """A lobed leaf on its stalk, lying aslant."""
    left, right = [], []
    for k in range(41):
        t = k / 40
        w = 140 * math.sin(math.pi * t) ** 0.7 * (1 + 0.5 * math.sin(7 * math.pi * t))
        y = 60 + 360 * t
        left.append((256 - w, y))
        right.append((256 + w, y))
    stalk = tube([(256, 410), (250, 480)], [12, 10], colour)
    return st([poly(left + right[::-1], colour), stalk],
              carve("M256 70 L256 420", 8, "#3f7f3a") + "".join(
                  carve(f"M256 {y} L{256 + s * 90} {y - 40}", 6, "#3f7f3a") for y in (160, 230, 300, 370) for s in (-1, 1)),
              "rotate(28 256 256)")



NATURE = [
    lambda: starfish("#ff8a5c"),
    urchin,
    trilobite,
    lambda: st([path("M256 40 C300 120 310 300 256 470 C202 300 212 120 256 40 Z", "#7fb8e8")],
               carve("M256 60 L256 470", 8, "#3f6f9f") + "".join(
                   carve(f"M256 {y} L{256 + s * 60} {y - 40}", 5, "#3f6f9f") for y in range(120, 420, 30) for s in (-1, 1)),
               "rotate(30 256 256)"),
    lambda: st(  # dog-style bone
        [tube([(130, 380), (382, 132)], [40, 40], "#f6ecd2")] + [circle(x, y, 52, "#f6ecd2") for x, y in
                                                                 ((90, 360), (150, 420), (362, 92), (422, 152))]),
    lambda: st([ellipse(256, 420, 236, 60, "#a0703c"), ellipse(256, 240, 108, 160, "#e8f0d0")],
               lines([[(70, 400), (200, 450)], [(300, 452), (440, 396)], [(120, 440), (400, 430)]], "#6a4420", 7)
               + "".join(
        f'<circle cx="{x}" cy="{y}" r="{r}" fill="#9cc46a"/>' for x, y, r in
        ((200, 170, 24), (300, 140, 16), (320, 260, 28), (210, 300, 18))) + shine(200, 120, 28, 14)),  # egg in a nest
    lambda: st([circle(x, y, r, "#ffcf3a") for x, y, r in ((170, 320, 110), (320, 300, 100), (440, 330, 50),
                                                            (250, 230, 70), (70, 300, 48), (380, 230, 40))],
               shine(210, 270, 40, 18) + shine(330, 230, 26, 12) + '<circle cx="300" cy="340" r="20" fill="#e8a81a"/>'),
    # gold nugget
    lambda: st([holed("M90 290 C70 170 190 90 280 110 C380 90 460 190 420 300 C400 400 300 440 220 420 "
                      "C140 420 100 370 90 290 Z " + circle_d(190, 230, 44) + circle_d(300, 320, 50), "#6a6270")],
               "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#4a4450" stroke="#2a2430" stroke-width="5"/>'
                       for x, y, r in ((320, 190, 26), (170, 350, 20), (380, 260, 14)))),  # stone with holes
    lambda: st([path("M256 40 C330 110 400 200 380 300 C360 400 300 460 256 470 C212 460 152 400 132 300 "
                     "C112 200 182 110 256 40 Z", "#b07a44")],
               "".join(svg.curve(f"M{160 + (y % 60)} {y} Q256 {y + 40} {352 - (y % 60)} {y}", "#7a4e24", 8)
                       for y in range(120, 440, 50))),
    lambda: st([ellipse(256, 330, 116, 136, "#c98a4a"), path("M110 270 C114 160 398 160 402 270 Z", "#8a5a2a"),
                rect(240, 90, 32, 100, "#6a4a2a", r=14)], shine(210, 320, 24, 36, 0)),
    lambda: st([rect(206, 230, 100, 250, "#fff3e0", r=36),
                path("M30 270 C40 150 160 90 256 90 C352 90 472 150 482 270 C400 250 112 250 30 270 Z", "#ff6a5a")],
               "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff"/>' for x, y, r in
                       ((180, 220, 34), (300, 160, 26), (350, 290, 30), (240, 300, 20)))),
    lambda: st([tube([(256, 460), (256, 300)], [30, 30], "#ff8aa0"), tube([(256, 330), (160, 200), (130, 100)], [26, 20, 16], "#ff8aa0"),
                tube([(256, 300), (350, 180), (390, 70)], [26, 20, 16], "#ff8aa0"),
                tube([(256, 250), (260, 120), (250, 50)], [22, 18, 14], "#ff8aa0")]),
    lambda: st([holed("M256 60 C360 60 430 150 420 240 L400 330 L340 330 L330 400 L182 400 L172 330 L112 330 "
                      "L92 240 C82 150 152 60 256 60 Z M146 230 A44 52 0 1 0 234 230 A44 52 0 1 0 146 230 Z "
                      "M278 230 A44 52 0 1 0 366 230 A44 52 0 1 0 278 230 Z", "#f6ecd2")],
               '<path d="M256 290 l-20 30 h40 Z" fill="#4a3020"/>'),  # skull, its eyes see-through
    lambda: oak_leaf("#7cc46a"),
    lambda: st([path("M110 200 L256 60 L402 200 L402 380 C402 440 352 460 256 460 C160 460 110 440 110 380 Z", "#e8e0c0")],
               carve("M160 250 C200 230 230 260 256 240 C282 260 312 230 352 250", 8, "#7a6a40")
               + carve("M160 320 C200 300 230 330 256 310 C282 330 312 300 352 320", 8, "#7a6a40")),
]


# ------------------------------------------------------------------ old toys

TOYS = [
    lambda: st([circle(256, 180, 136, "#ff5a5a"), tube([(256, 300), (256, 400)], [28, 28], "#ffd23a"),
                holed(circle_d(256, 440, 56) + circle_d(256, 440, 28), "#3a8ee8")],  # rattle
               f'<path d="M126 170 C190 136 322 136 386 170 L388 206 C322 172 190 172 124 206 Z" fill="#ffffff"/>'
               + shine(200, 110, 34, 16)),
    lambda: st([path("M256 470 L100 260 C100 160 412 160 412 260 Z", "#ffb52e"), rect(230, 70, 52, 110, "#a06a3a", r=20)],
               svg.curve("M110 250 C200 290 312 290 402 250", "#e8542e", 24)),  # spinning top
    lambda: st([path("M40 330 L60 250 L150 240 L200 160 L340 160 L400 240 L470 260 L480 330 Z", "#3a9ce8"),
                circle(140, 350, 56, "#4a4a4a"), circle(380, 350, 56, "#4a4a4a")],
               f'<path d="M215 180 L250 180 L250 240 L180 240 Z M275 180 L330 180 L375 240 L275 240 Z" fill="#cdeeff"/>'
               f'<circle cx="140" cy="350" r="22" fill="#dddddd"/><circle cx="380" cy="350" r="22" fill="#dddddd"/>'),
    lambda: st([path("M80 300 C80 240 140 220 200 240 C180 140 240 80 300 100 C360 120 360 200 320 240 "
                     "C400 220 450 260 440 330 C430 420 340 440 256 440 C160 440 80 400 80 300 Z", "#ffd43a"),
                path("M330 150 L420 170 L340 200 Z", "#ff8a2a")],
               svg.eye(300, 150, 18)),  # rubber duck
    lambda: st([circle(256, 300, 130, "#c98a4a"), circle(256, 150, 100, "#c98a4a"), circle(170, 80, 40, "#c98a4a"),
                circle(342, 80, 40, "#c98a4a"), circle(140, 300, 45, "#c98a4a"), circle(372, 300, 45, "#c98a4a"),
                circle(190, 420, 50, "#c98a4a"), circle(322, 420, 50, "#c98a4a")],
               svg.eye(220, 140, 16) + svg.eye(292, 140, 16) + '<ellipse cx="256" cy="190" rx="40" ry="28" fill="#f0d0a0"/>'
               + f'<circle cx="256" cy="180" r="10" fill="{INK}"/>'),  # teddy
    lambda: st([path("M50 320 L462 320 L400 430 L112 430 Z", "#e8542e"), rect(246, 80, 20, 240, "#8a5a2a"),
                path("M270 90 L420 290 L270 290 Z", "#ffffff")]),  # boat
    lambda: st([path("M70 420 C180 470 332 470 442 420", "#000", ink=False),
                tube([(70, 420), (256, 470), (442, 420)], [16, 16, 16], "#a0602a"),
                path("M130 400 L170 250 C140 230 130 150 190 120 L300 150 L360 120 C400 160 390 230 350 250 L380 400 "
                     "L330 400 L310 280 L210 280 L180 400 Z", "#f2f2f2")],
               svg.eye(190, 160, 12)),  # rocking horse
    lambda: st([tube([(256, 20), (256, 320)], [9, 9], "#ffffff"), ellipse(200, 330, 50, 140, "#9a5cf0"),
                ellipse(312, 330, 50, 140, "#9a5cf0"), rect(236, 300, 40, 60, "#c7a6ff")],
               shine(190, 280, 12, 40, 0)),  # yo-yo seen edge on, hanging from its string
    lambda: st([path("M90 160 L90 380 C90 440 422 440 422 380 L422 160 Z", "#e83a4a"), ellipse(256, 160, 166, 50, "#ffe8c0"),
                tube([(30, 30), (230, 150)], [12, 12], "#a0602a"), tube([(482, 30), (282, 150)], [12, 12], "#a0602a"),
                circle(30, 30, 24, "#ffe8c0"), circle(482, 30, 24, "#ffe8c0")],
               svg.line([(90, 220), (170, 380), (256, 220), (342, 380), (422, 220)], "#ffd23a", 12)),  # drum
    lambda: st([rect(150, 210, 212, 200, "#9aa8b8", r=20), rect(170, 80, 172, 120, "#b8c4d0", r=24),
                rect(80, 230, 60, 130, "#9aa8b8", r=20), rect(372, 230, 60, 130, "#9aa8b8", r=20),
                rect(170, 400, 60, 80, "#7a8898", r=12), rect(282, 400, 60, 80, "#7a8898", r=12),
                tube([(256, 80), (256, 30)], [8, 8], "#7a8898"), circle(256, 28, 20, "#ff5a5a")],
               '<circle cx="216" cy="140" r="20" fill="#6af"/><circle cx="296" cy="140" r="20" fill="#6af"/>'
               '<rect x="200" y="260" width="112" height="60" rx="10" fill="#ffd23a"/>'),  # robot
    lambda: st([rect(60, 220, 280, 170, "#3aa85a", r=16), rect(220, 120, 120, 110, "#3aa85a", r=10),
                rect(340, 280, 120, 110, "#e8542e", r=10), rect(90, 140, 50, 90, "#4a4a4a", r=8),
                circle(120, 400, 50, "#4a4a4a"), circle(260, 400, 50, "#4a4a4a"), circle(400, 410, 40, "#4a4a4a")],
               '<rect x="245" y="140" width="70" height="60" fill="#cdeeff"/>'),  # train engine
    lambda: st([path("M40 260 C40 230 80 220 120 220 L400 210 C450 210 480 240 470 270 C460 300 420 300 400 300 L120 300 "
                     "C80 300 40 290 40 260 Z", "#f2f2f2"), path("M200 230 L300 60 L340 60 L300 230 Z", "#3a8ee8"),
                path("M200 290 L300 460 L340 460 L300 290 Z", "#3a8ee8"), path("M60 240 L40 150 L90 150 L120 230 Z", "#e83a4a")],
               '<circle cx="420" cy="250" r="14" fill="#6af"/><circle cx="380" cy="250" r="14" fill="#6af"/>'),  # plane
]


# ------------------------------------------------------------------ treasures

TREASURES = [
    lambda: st([path("M70 400 L60 170 L160 280 L256 110 L352 280 L452 170 L442 400 Z", "#ffc93a"),
                rect(70, 380, 372, 70, "#ffb020", r=14)],
               '<circle cx="256" cy="300" r="30" fill="#e8364a"/><circle cx="150" cy="350" r="20" fill="#3ccf6e"/>'
               '<circle cx="362" cy="350" r="20" fill="#2e8de8"/>'),  # crown
    lambda: st([holed(circle_d(256, 310, 150) + circle_d(256, 310, 95), "#ffc93a")],
               f'<circle cx="256" cy="310" r="95" fill="none" stroke="{INK}" stroke-width="10"/>')
    + gem([(256, 40), (340, 120), (256, 200), (172, 120)], "#ff4a8a"),  # ring
    lambda: svg.curve("M80 80 C80 330 432 330 432 80", INK, 32) + svg.curve("M80 80 C80 330 432 330 432 80", "#ffd23a", 16)
    + "".join(st([circle(x, y, 26, "#ffffff")]) for x, y in ((100, 180), (160, 250), (256, 275), (352, 250), (412, 180)))
    + gem(heart_pts(256, 380, 7), "#e8364a"),  # necklace
    lambda: st([circle(140, 256, 100, "#ffc93a"), rect(220, 230, 240, 52, "#ffc93a", r=10),
                rect(360, 270, 36, 70, "#ffc93a"), rect(420, 270, 36, 90, "#ffc93a")],
               f'<circle cx="140" cy="256" r="44" fill="#b9c7cf" stroke="{INK}" stroke-width="10"/>'),  # key
    lambda: st([path("M120 70 L392 70 C392 230 320 290 256 290 C192 290 120 230 120 70 Z", "#ffc93a"),
                rect(236, 280, 40, 110, "#ffc93a"), path("M140 460 C140 400 372 400 372 460 Z", "#ffc93a")],
               '<circle cx="256" cy="170" r="30" fill="#3ccf6e"/>' + shine(180, 140, 20, 50, 0)),  # goblet
    lambda: st([rect(96, 220, 320, 250, "#b0703a", r=20), path("M96 230 C96 60 416 60 416 230 Z", "#c98040")],
               '<rect x="96" y="215" width="320" height="30" fill="#ffc93a"/><rect x="226" y="210" width="60" height="80" '
               f'rx="8" fill="#ffc93a" stroke="{INK}" stroke-width="8"/>'),  # chest
    lambda: st([path("M256 60 C360 60 370 180 380 300 L430 380 L82 380 L132 300 C142 180 152 60 256 60 Z", "#ffc93a"),
                circle(256, 420, 40, "#e8a81a"), rect(236, 30, 40, 50, "#e8a81a", r=10)], shine(200, 180, 20, 60, 10)),  # bell
    lambda: st([tube([(256, 40), (380, 20), (470, 110), (480, 250), (440, 400)], [11, 11, 11, 11, 11], "#e8b020"),
                circle(236, 300, 160, "#ffc93a"), rect(216, 90, 60, 60, "#ffc93a", r=12), circle(246, 66, 30, "#ffc93a")],
               f'<circle cx="236" cy="300" r="122" fill="#fffaf0" stroke="{INK}" stroke-width="8"/>'
               + svg.line([(236, 300), (236, 210)], INK, 12) + svg.line([(236, 300), (300, 330)], INK, 10)),  # watch
    lambda: st([circle(256, 90, 40, "#c0c8d0"), rect(126, 140, 260, 260, "#c0c8d0", r=56)],
               f'<circle cx="256" cy="270" r="100" fill="#fffaf0" stroke="{INK}" stroke-width="8"/>'
               + st([poly([(256, 186), (280, 270), (256, 354), (232, 270)], "#e83a4a")])
               + '<path d="M256 270 L280 270 L256 354 L232 270 Z" fill="#ffffff"/>'),  # compass
    lambda: st([rect(160, 150, 192, 250, "#ffe680", r=30), rect(140, 390, 232, 60, "#4a4a4a", r=12),
                rect(140, 110, 232, 60, "#4a4a4a", r=12), path("M200 110 C200 30 312 30 312 110", "#000", ink=False)],
               svg.curve("M190 110 C190 20 322 20 322 110", INK, 20)
               + '<ellipse cx="256" cy="280" rx="40" ry="70" fill="#ffb020"/>'),  # lantern
    lambda: st([path("M210 60 L302 60 L302 160 C392 200 402 260 402 320 L402 430 C402 460 110 460 110 430 L110 320 "
                     "C110 260 120 200 210 160 Z", "#9fe0c8"), rect(200, 30, 112, 50, "#a0703a", r=10)],
               '<rect x="170" y="260" width="172" height="120" rx="10" fill="#fff3d0" transform="rotate(-8 256 320)"/>'),
    lambda: st([circle(200, 200, 150, "#c0c8d0"), tube([(310, 310), (450, 450)], [34, 40], "#a0602a")],
               f'<circle cx="200" cy="200" r="108" fill="#d6f0ff" stroke="{INK}" stroke-width="8"/>'
               + shine(160, 160, 40, 18)),  # magnifying glass
]

def aslant(draw, degrees):
    return lambda: f'<g transform="rotate({degrees} 256 256)">{draw()}</g>'


# Round finds that would share a black shape with another lie aslant instead.
for family, index, degrees in ((AMBERS, 0, 35), (SHELLS, 3, -28), (NATURE, 8, 60), (NATURE, 9, 20),
                               (TREASURES, 10, -18), (STONES, 1, -12)):
    family[index] = aslant(family[index], degrees)

FAMILY_ORDER = [GEMS, CRYSTALS + [geode], COINS, SHELLS, [lambda: ammonite("#d8a46a"),
                                                          lambda: belemnite("#c8a47a"),
                                                          lambda: sea_lily("#d8b48a")],
                STONES, TEETH, TOOLS, AMBERS, NATURE, TOYS, TREASURES]


def all_items():
    """Families dealt out in turn, so neighbouring slots of the collection show different kinds of find."""
    lists = [list(f) for f in FAMILY_ORDER]
    out = []
    while any(lists):
        for lst in lists:
            if lst:
                out.append(lst.pop(0))
    return out


def assets():
    items = all_items()
    assert len(items) >= len(NUMBERS), len(items)
    # Held up at the centre with its longer side at two thirds of the screen's short side.
    held = variants_for(360 / 1.5 * DENSEST / 512)
    out = []
    for n, item in zip(NUMBERS, items):
        out.append(Asset(f"Resource/gfx/drops/drop_512x512_{n}.png", 512, 512, (lambda it: lambda: (it(), ""))(item),
                         variants=held))
    return out

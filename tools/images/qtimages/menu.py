"""The menu's background and overlay, the wordless how-to-dig picture and the dock column."""
import math

from . import backgrounds, digging, dinos, svg
from .registry import DENSEST, Asset, variants_for
from .svg import INK


def placed(kind, strip, transform):
    body, defs = dinos.frame_svg(kind, dinos.KINDS[kind]["strips"][strip], 0)
    return f'<g transform="{transform}">{body}</g>', defs


def sunburst(cx, cy, colour, opacity, count=16, reach=760):
    rays = ""
    for k in range(count):
        a0 = math.radians(360 * k / count)
        a1 = math.radians(360 * (k + 0.5) / count)
        rays += svg.poly([(cx, cy), (cx + reach * math.cos(a0), cy + reach * math.sin(a0)),
                          (cx + reach * math.cos(a1), cy + reach * math.sin(a1))], "", ink=False).element \
            + f' fill="{colour}" fill-opacity="{svg.f(opacity)}"/>'
    return rays


def dig_site(x, y, s):
    """A fresh soil mound with a shovel stuck in it and bones poking out: what the game is about."""
    soil, _ = digging.soil()
    shovel, _ = digging.shovel()
    b = dinos.B
    bones = (f'<g transform="translate({x + 40 * s} {y + 40 * s}) rotate(-24)">{b.draw(b.bone((0, 0), (70 * s, 0), 13 * s))}</g>'
             f'<g transform="translate({x + 150 * s} {y + 30 * s}) rotate(30)">{b.draw(b.bone((0, 0), (50 * s, 0), 11 * s))}</g>')
    return (bones + f'<clipPath id="mound"><rect width="256" height="151"/></clipPath>'
            f'<g transform="translate({x} {y}) scale({s})" clip-path="url(#mound)">{soil}</g>'
            f'<g transform="translate({x + 150 * s} {y - 150 * s}) rotate(24) scale({0.75 * s})">{shovel}</g>')


def splash():
    """The title screen: the game writes the title at one sixth of the height and puts the play button in the
    middle, so both places stay light and empty; the animals and a dig site frame them."""
    body, defs = backgrounds.jurassic()
    body += sunburst(512, 320, "#ffffff", 0.12)
    glow = svg.radial_gradient("mid", [(0, "#fffbe8", 0.85), (0.5, "#fffbe8", 0.35), (1, "#fffbe8", 0)])
    title = svg.radial_gradient("top", [(0, "#ffffff", 0.6), (0.6, "#ffffff", 0.2), (1, "#ffffff", 0)])
    body += f'<ellipse cx="512" cy="320" rx="200" ry="150" fill="url(#mid)"/>'
    body += f'<ellipse cx="512" cy="107" rx="360" ry="90" fill="url(#top)"/>'
    body += dig_site(424, 452, 0.7)
    for part in (placed("longneck", "babylongneckorange_1024.png", "translate(40 318) scale(0.58)"),
                 placed("ptero", "ptero_redbird_512x2_cr_h.png", "translate(330 168) scale(-0.5 0.5)"),
                 placed("trex", "t_rex_green_anim_512_2f.png", "translate(650 300) scale(0.62)"),
                 placed("stego", "stego_teal_fixed_512x2.png", "translate(1010 200) scale(-0.36 0.36)")):
        body, defs = body + part[0], defs + part[1]
    return body, defs + glow + title


def overlay():
    leaves = "".join(svg.sticker([svg.ellipse(x, y, 70, 24, c, rot=r)], 4) for x, y, r, c in
                     ((20, 20, 30, "#3aa04a"), (80, 0, 60, "#4ab85a"), (0, 90, 80, "#2f8a3a"),
                      (1004, 20, -30, "#3aa04a"), (944, 0, -60, "#4ab85a"), (1024, 90, -80, "#2f8a3a")))
    grass = "".join(svg.sticker([svg.poly([(x - 18, 640), (x - 4, 600 - (x * 37) % 30), (x + 18, 640)], "#4aa84a")], 3)
                    for x in range(0, 1040, 26))
    defs = svg.radial_gradient("vig", [(0.6, "#000000", 0), (1, "#2a1a0a", 0.35)], 0.5, 0.5, 0.75)
    return f'<rect width="1024" height="640" fill="url(#vig)"/>' + leaves + grass, defs


def pointing_hand(transform):
    """A child's hand, index finger pressing down at the origin, the palm and a blue sleeve below it."""
    skin = "#ffd2ad"
    shapes = [svg.tube([(0, 10), (4, 120)], [21, 23], skin),
              svg.path("M-22 96 C-20 80 100 80 112 100 L120 200 C116 236 40 250 -6 226 C-28 214 -30 150 -22 96 Z", skin),
              svg.circle(44, 112, 23, skin), svg.circle(78, 120, 22, skin), svg.circle(106, 134, 19, skin),
              svg.tube([(-14, 176), (-48, 140), (-56, 116)], [20, 18, 16], skin)]
    hand = svg.sticker(shapes, 6)
    hand += (f'<ellipse cx="2" cy="22" rx="11" ry="13" fill="#ffe8d8" stroke="#e0a080" stroke-width="3"/>'
             + svg.curve("M-8 70 Q4 76 16 70", "#d89070", 4) + svg.curve("M34 134 Q46 140 58 134", "#d89070", 4)
             + svg.curve("M68 142 Q80 148 92 142", "#d89070", 4))
    sleeve = svg.sticker([svg.path("M-14 214 C20 236 90 236 124 196 L150 250 C120 300 20 300 -20 270 Z", "#3f8fe0")], 6)
    sleeve += svg.curve("M-10 232 C30 256 100 250 136 214", "#ffffff", 6, 0.5)
    return f'<g transform="{transform}">{sleeve}{hand}</g>'


def instructions():
    """Without words: a finger drags the shovel back and forth over the soil, and a bone comes up."""
    body, defs = backgrounds.hills_plain()
    body += '<rect width="1024" height="640" fill="#fffdf4" fill-opacity="0.45"/>'
    body += sunburst(512, 420, "#ffffff", 0.18, 20)
    soil, _ = digging.soil()
    body += (f'<clipPath id="half"><rect x="256" width="256" height="151"/></clipPath>'
             f'<g transform="translate(269 330) scale(1.9)"><g transform="translate(-256 0)" clip-path="url(#half)">'
             f'{soil}</g></g>')
    b = dinos.B
    body += f'<g transform="translate(452 548) rotate(-10)">{b.draw(b.bone((0, 0), (110, 0), 20))}</g>'
    # The way the shovel goes: dots over the soil and a bold two-headed arc above it.
    zig = "M330 492 L430 462 L530 492 L630 462 L704 488"
    body += (f'<path d="{zig}" fill="none" stroke="#ffffff" stroke-width="10" stroke-dasharray="1 22" '
             f'stroke-linecap="round"/>')
    arc = "M318 196 C410 96 610 96 702 196"
    body += svg.curve(arc, INK, 26) + svg.curve(arc, "#ffd23a", 14)
    body += svg.sticker([svg.poly([(292, 226), (338, 164), (350, 214)], "#ffd23a"),
                         svg.poly([(728, 226), (682, 164), (670, 214)], "#ffd23a")], 5)
    body += "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{digging.DIRT_LIGHT}" stroke="{INK}" stroke-width="3"/>'
                    for x, y, r in ((320, 420, 10), (292, 392, 7), (352, 380, 6), (706, 420, 10), (736, 390, 7)))
    shovel, _ = digging.shovel()
    for dx, op in ((-200, 0.22), (-100, 0.42)):
        body += f'<g opacity="{op}" transform="translate({500 + dx} 204) rotate({12 + dx / 20}) scale(0.95)">{shovel}</g>'
    body += f'<g transform="translate(500 204) rotate(12) scale(0.95)">{shovel}</g>'
    body += pointing_hand("translate(582 250) rotate(-16)")
    return body, defs


def dock():
    """A wooden shelf with six round trays, one for each find of a level, held by pegs between them."""
    defs = svg.linear_gradient("wood", [(0, "#c88a4e"), (0.5, "#b07440"), (1, "#94602f")], 0, 0, 1, 0)
    # Lit from above, a hollow is dark at its top edge and light at its bottom one.
    tray = svg.linear_gradient("tray", [(0, "#a87440"), (0.35, "#d6aa6e"), (1, "#f0d4a0")], 0, 0, 0, 1)
    body = f'<rect x="6" y="4" width="84" height="632" rx="26" fill="url(#wood)" stroke="{INK}" stroke-width="6"/>'
    body += "".join(svg.curve(f"M{x} 20 C{x + 6} 200 {x - 6} 420 {x} 620", "#7a4a24", 3, 0.35) for x in (20, 34, 62, 76))
    body += '<rect x="14" y="14" width="10" height="612" rx="5" fill="#ffffff" fill-opacity="0.22"/>'
    h = 640 / 6
    for k in range(6):
        cy = h * (k + 0.5)
        body += (f'<circle cx="48" cy="{svg.f(cy + 3)}" r="40" fill="#5a3418" fill-opacity="0.55"/>'
                 f'<circle cx="48" cy="{svg.f(cy)}" r="38" fill="url(#tray)" stroke="{INK}" stroke-width="5"/>'
                 f'<path d="M18 {svg.f(cy - 4)} A31 31 0 0 1 78 {svg.f(cy - 4)}" fill="none" stroke="#7a4a24" '
                 f'stroke-width="6" stroke-opacity="0.45"/>'
                 f'<path d="M22 {svg.f(cy + 14)} A28 28 0 0 0 74 {svg.f(cy + 14)}" fill="none" stroke="#fff2d8" '
                 f'stroke-width="4" stroke-opacity="0.6"/>')
        if k:
            py = h * k
            body += (f'<circle cx="48" cy="{svg.f(py)}" r="6" fill="#d9dde4" stroke="{INK}" stroke-width="3"/>'
                     f'<circle cx="46" cy="{svg.f(py - 2)}" r="2" fill="#ffffff"/>')
    return body, defs + tray


def assets():
    folder = "Resource/Images/Backgrounds/"
    covering = backgrounds.COVERING
    # The dock is as tall as the visible content: 360 units on a 2048 x 1536 tablet.
    dock_variants = variants_for(360 * DENSEST / 640)
    return [Asset(folder + "splash.jpg", 1024, 640, splash, fmt="jpg", variants=covering),
            Asset(folder + "overlay.png", 1024, 640, overlay, variants=covering),
            Asset(folder + "gameinstructions.jpg", 1024, 640, instructions, fmt="jpg", variants=covering),
            Asset(folder + "dock.png", 96, 640, dock, variants=dock_variants)]

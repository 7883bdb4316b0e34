"""The menu's background and overlay, the wordless how-to-dig picture and the dock column."""
from . import backgrounds, digging, dinos, svg
from .registry import Asset
from .svg import INK


def splash():
    body, defs = backgrounds.jurassic()
    t, td = dinos.frame_svg("trex", dinos.KINDS["trex"]["strips"]["t_rex_green_anim_512_2f.png"], 0)
    s, _ = dinos.frame_svg("longneck", dinos.KINDS["longneck"]["strips"]["babylongneckorange_1024.png"], 0)
    body += f'<g transform="translate(1010 330) scale(-0.6 0.6)">{t}</g>'
    body += f'<g transform="translate(10 360) scale(0.5)">{s}</g>'
    return body, defs + td


def overlay():
    leaves = "".join(svg.sticker([svg.ellipse(x, y, 70, 24, c, rot=r)], 4) for x, y, r, c in
                     ((20, 20, 30, "#3aa04a"), (80, 0, 60, "#4ab85a"), (0, 90, 80, "#2f8a3a"),
                      (1004, 20, -30, "#3aa04a"), (944, 0, -60, "#4ab85a"), (1024, 90, -80, "#2f8a3a")))
    grass = "".join(svg.sticker([svg.poly([(x - 18, 640), (x - 4, 600 - (x * 37) % 30), (x + 18, 640)], "#4aa84a")], 3)
                    for x in range(0, 1040, 26))
    defs = svg.radial_gradient("vig", [(0.6, "#000000", 0), (1, "#2a1a0a", 0.35)], 0.5, 0.5, 0.75)
    return f'<rect width="1024" height="640" fill="url(#vig)"/>' + leaves + grass, defs


def instructions():
    body, defs = backgrounds.hills_plain()
    body += '<rect width="1024" height="640" fill="#ffffff" opacity="0.35"/>'
    soil, _ = digging.soil()
    body += f'<g transform="translate(300 330) scale(1.6)"><clipPath id="f2"><rect x="256" width="256" height="151"/></clipPath>' \
            f'<g transform="translate(-256 0)" clip-path="url(#f2)">{soil}</g></g>'
    shovel, _ = digging.shovel()
    body += f'<g transform="translate(560 190) rotate(20) scale(0.9)">{shovel}</g>'
    hand = svg.sticker([svg.path("M620 330 C600 300 610 270 640 280 L660 330 L700 300 C730 290 760 330 740 360 "
                                 "L700 420 C680 450 620 450 600 420 Z", "#ffd0a8"),
                        svg.tube([(640, 320), (626, 240)], [16, 14], "#ffd0a8")], 6)
    body += hand
    body += svg.curve("M380 300 C440 260 520 260 580 300", INK, 16) + svg.curve("M380 300 C440 260 520 260 580 300", "#ffffff", 8)
    body += svg.sticker([svg.poly([(360, 290), (396, 276), (390, 314)], "#ffffff"), svg.poly([(600, 290), (566, 276), (572, 314)], "#ffffff")], 4)
    b = dinos.B
    body += f'<g transform="translate(430 250) rotate(-20)">{b.draw(b.bone((0, 0), (90, 0), 16))}</g>'
    return body, defs


def dock():
    body = svg.sticker([svg.rect(6, 4, 84, 632, "#a8703c", r=30)], 6)
    body += '<rect x="18" y="14" width="12" height="612" rx="6" fill="#ffffff" opacity="0.25"/>'
    for k in range(6):
        cy = 640 / 6 * (k + 0.5)
        body += (f'<circle cx="48" cy="{svg.f(cy)}" r="38" fill="#6e4424" stroke="{INK}" stroke-width="5"/>'
                 f'<circle cx="48" cy="{svg.f(cy + 4)}" r="30" fill="#5a3418"/>'
                 f'<text x="48" y="{svg.f(cy + 12)}" font-family="DejaVu Sans" font-weight="bold" font-size="30" '
                 f'fill="#8a5a30" text-anchor="middle">{k + 1}</text>')
    return body, ""


def assets():
    folder = "Resource/Images/Backgrounds/"
    return [Asset(folder + "splash.jpg", 1024, 640, splash, fmt="jpg", hires=True),
            Asset(folder + "overlay.png", 1024, 640, overlay, hires=True),
            Asset(folder + "gameinstructions.jpg", 1024, 640, instructions, fmt="jpg", hires=True),
            Asset(folder + "dock.png", 96, 640, dock, hires=True)]

"""What a dig spot is made of: the soil sheet, the shovel, the finished-spot sign and the dust particle."""
from . import svg
from .registry import DENSEST, Asset, variants_for
from .svg import INK

DIRT, DIRT_DARK, DIRT_LIGHT = "#a8703c", "#6e4424", "#c89058"


def clods(points):
    return svg.sticker([svg.ellipse(x, y, r * 1.3, r, DIRT_LIGHT) for x, y, r in points], 3)


def soil():
    """Three frames of 256 x 151: a fresh mound, half dug, a deep hole."""
    mound = svg.sticker([svg.path("M12 146 C30 70 90 40 128 40 C166 40 226 70 244 146 Z", DIRT)], 5)
    mound += clods([(90, 80, 8), (150, 70, 7), (120, 110, 9), (190, 115, 7), (60, 120, 6)])
    half = svg.sticker([svg.path("M10 146 C24 90 60 70 90 72 C110 60 146 60 166 72 C196 70 232 90 246 146 Z", DIRT)], 5)
    half += svg.sticker([svg.ellipse(128, 108, 70, 24, DIRT_DARK)], 4) + clods([(40, 110, 9), (214, 112, 9), (70, 86, 7),
                                                                                 (186, 84, 8)])
    hole = svg.sticker([svg.path("M6 146 C10 110 40 90 70 92 L186 92 C216 90 246 110 250 146 Z", DIRT)], 5)
    hole += svg.sticker([svg.ellipse(128, 120, 100, 28, "#3a2212")], 4)
    hole += '<ellipse cx="128" cy="126" rx="70" ry="16" fill="#22140a"/>'
    hole += clods([(20, 120, 10), (236, 122, 10), (60, 96, 8), (200, 96, 9), (128, 90, 7)])
    return mound + f'<g transform="translate(256 0)">{half}</g><g transform="translate(512 0)">{hole}</g>', ""


def shovel():
    body = svg.sticker([svg.rect(78, 20, 30, 120, "#d2452e", r=12), svg.rect(40, 10, 106, 34, "#d2452e", r=16),
                        svg.rect(80, 130, 26, 40, "#8a96a4", r=6),
                        svg.path("M30 168 C30 160 156 160 156 168 L156 196 C156 236 120 250 93 252 "
                                 "C66 250 30 236 30 196 Z", "#c4ced8")], 6)
    body += '<path d="M50 180 C50 220 70 236 93 238" fill="none" stroke="#ffffff" stroke-width="10" opacity="0.7" stroke-linecap="round"/>'
    body += '<rect x="86" y="30" width="8" height="100" rx="4" fill="#ff9a7a" opacity="0.7"/>'
    return body, ""


def roadblock():
    body = svg.sticker([svg.rect(40, 90, 24, 130, "#8a96a4", r=6), svg.rect(192, 90, 24, 130, "#8a96a4", r=6),
                        svg.rect(10, 70, 236, 70, "#ffffff", r=16), svg.rect(24, 200, 56, 20, "#6a7480", r=6),
                        svg.rect(176, 200, 56, 20, "#6a7480", r=6)], 6)
    body += ('<clipPath id="board"><rect x="10" y="70" width="236" height="70" rx="16"/></clipPath><g clip-path="url(#board)">'
             + "".join(f'<path d="M{x} 70 L{x + 40} 70 L{x} 140 L{x - 40} 140 Z" fill="#e8402e"/>' for x in range(20, 300, 80))
             + f'</g><rect x="10" y="70" width="236" height="70" rx="16" fill="none" stroke="{INK}" stroke-width="8"/>')
    body += svg.sticker([svg.circle(52, 50, 22, "#ffb52e"), svg.circle(204, 50, 22, "#ffb52e")], 5)
    body += '<circle cx="46" cy="44" r="7" fill="#ffffff" opacity="0.8"/><circle cx="198" cy="44" r="7" fill="#ffffff" opacity="0.8"/>'
    return body, ""


def particle():
    defs = svg.radial_gradient("dot", [(0, "#ffffff", 1), (0.45, "#ffffff", 0.8), (1, "#ffffff", 0)])
    return '<circle cx="32" cy="32" r="32" fill="url(#dot)"/>', defs


def assets():
    # Drawn at their own pixels times the spot's scales (soil 0.33, road block 0.25), the dust
    # up to 0.6 of 32 units.
    return [Asset("Resource/gfx/soil.png", 768, 151, soil, variants=variants_for(0.33 * DENSEST)),
            Asset("Resource/gfx/shovel_186x256.png", 186, 256, shovel),
            Asset("Resource/gfx/roadblock_256x226.png", 256, 226, roadblock, variants=variants_for(0.25 * DENSEST)),
            Asset("Resource/gfx/particle_point.png", 64, 64, particle, variants=variants_for(0.6 * 32 * DENSEST / 64))]

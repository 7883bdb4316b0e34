"""What a dig spot is made of: the soil sheet, the loose earth under an untouched shovel, the shovel, the
finished-spot sign, the dust particle and the clods flung while digging; and the stars of the skeleton's snap."""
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


WOOD, WOOD_DARK, WOOD_LIGHT = "#d4964f", "#a8683a", "#f0c27e"


def grain(x0, x1, ys, colour=WOOD_DARK):
    """Soft wavy lines along a plank."""
    return "".join(svg.curve(f"M{svg.f(x0)} {svg.f(y)} C{svg.f(x0 + (x1 - x0) * 0.3)} {svg.f(y - 4)} "
                             f"{svg.f(x0 + (x1 - x0) * 0.6)} {svg.f(y + 4)} {svg.f(x1)} {svg.f(y)}", colour, 3, 0.5)
                   for y in ys)


def roadblock():
    """A spot dug out: a little wooden fence, two round-topped posts in a heap of earth holding two planks."""
    posts = [svg.rect(50, 30, 30, 182, WOOD_DARK, r=15), svg.rect(176, 30, 30, 182, WOOD_DARK, r=15)]
    planks = [svg.rect(10, 62, 236, 54, WOOD, r=22), svg.rect(26, 134, 204, 42, WOOD, r=18)]
    heaps = [svg.ellipse(65, 205, 40, 13, DIRT), svg.ellipse(191, 205, 40, 13, DIRT)]
    body = svg.sticker(posts + heaps, 6) + svg.sticker(planks, 6)
    body += grain(28, 228, (80, 98)) + grain(42, 214, (150, 162))
    # A light edge along the top of each plank and post, and a nail at each crossing.
    body += "".join(svg.curve(f"M{x0} {y} L{x1} {y}", WOOD_LIGHT, 5, 0.8) for x0, x1, y in ((34, 222, 70), (46, 210, 141)))
    body += "".join(svg.curve(f"M{x} 46 L{x} 56", WOOD_LIGHT, 5, 0.8) for x in (60, 186))
    body += "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="{INK}"/><circle cx="{x - 1.5}" cy="{y - 1.5}" r="1.6" '
                    f'fill="#ffffff" opacity="0.7"/>' for x in (65, 191) for y in (89, 155))
    body += clods([(30, 204, 6), (100, 208, 5), (156, 206, 5), (226, 204, 6)])
    return body, ""


def patch():
    """Loose earth under an untouched shovel: a low ring of turned soil that says "dig here"."""
    body = svg.sticker([svg.ellipse(128, 60, 118, 30, DIRT)], 5)
    body += svg.sticker([svg.ellipse(128, 62, 80, 16, DIRT_DARK, ink=False)], 3)
    body += clods([(30, 52, 8), (66, 38, 7), (112, 34, 6), (160, 36, 7), (204, 44, 8), (226, 62, 6), (92, 80, 7),
                   (168, 80, 7)])
    return body, ""


def clod():
    """One lump of soil flung by the shovel (tinted darker or lighter by the game)."""
    body = svg.sticker([svg.path("M14 30 C10 16 24 8 34 10 C46 6 56 18 52 30 C56 44 42 56 30 52 C16 56 8 44 14 30 Z",
                                 DIRT)], 4)
    body += svg.curve("M22 22 C26 16 34 14 40 16", DIRT_LIGHT, 5, 0.9)
    return body, ""


def star():
    """A spark of the skeleton's snap: a round-cornered yellow star with a bright middle."""
    points = svg.star_points(32, 33, 27, 12, 5)
    body = (f'<path d="M{" L".join(f"{svg.f(x)} {svg.f(y)}" for x, y in points)} Z" fill="#ffd23a" stroke="{INK}" '
            f'stroke-width="5" stroke-linejoin="round"/>')
    body += f'<circle cx="32" cy="33" r="7" fill="#fff6c8"/>'
    return body, ""


def particle():
    """A puff of dust, tinted by the game: a little cloud of grains round a soft middle, so it reads
    as thrown-up soil rather than smoke."""
    defs = svg.radial_gradient("dot", [(0, "#ffffff", 0.55), (0.6, "#ffffff", 0.25), (1, "#ffffff", 0)])
    body = '<circle cx="32" cy="32" r="22" fill="url(#dot)"/>'
    grains = ((32, 30, 6), (18, 24, 4.5), (45, 22, 4), (14, 40, 4), (48, 42, 5), (30, 48, 4.5), (24, 12, 3),
              (40, 10, 3), (8, 30, 3), (56, 32, 3), (22, 55, 3), (42, 56, 3.5))
    body += "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" fill-opacity="{svg.f(0.65 + 0.05 * (k % 4))}"/>'
                    for k, (x, y, r) in enumerate(grains))
    return body, defs


def assets():
    # Drawn at their own pixels times the spot's scales (soil and loose earth 0.33, road block
    # 0.25), the dust up to 0.6 of 32 units, a clod up to 12 units, a star up to 20.
    return [Asset("Resource/gfx/soil.png", 768, 151, soil, variants=variants_for(0.33 * DENSEST)),
            Asset("Resource/gfx/soil_patch.png", 256, 96, patch, variants=variants_for(0.33 * DENSEST)),
            Asset("Resource/gfx/shovel_186x256.png", 186, 256, shovel),
            Asset("Resource/gfx/roadblock_256x226.png", 256, 226, roadblock, variants=variants_for(0.25 * DENSEST)),
            Asset("Resource/gfx/particle_point.png", 64, 64, particle, variants=variants_for(0.6 * 32 * DENSEST / 64)),
            Asset("Resource/gfx/particle_clod.png", 64, 64, clod, variants=variants_for(12 * DENSEST / 64)),
            Asset("Resource/gfx/particle_star.png", 64, 64, star, variants=variants_for(20 * DENSEST / 64))]

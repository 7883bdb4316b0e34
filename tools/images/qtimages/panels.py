"""The collection panels' page: a parchment sheet in a rounded, outlined frame, drawn as a small picture the
game stretches to any window without stretching its frame (its corners are kept, its edges and middle
stretched)."""
from . import svg
from .registry import DENSEST, Asset, variants_for
from .svg import INK

SIDE, CORNER = 192, 64  # the picture and each corner slice, in pixels
CORNER_UNITS = 24       # a corner's side drawn on the screen, in content units

FRAME, PARCHMENT, RULE = "#9a6636", "#f8edd2", "#e4cd9c"


def page():
    """Opaque everywhere (a JPEG), so an open panel hides the level beneath it."""
    body = f'<rect width="{SIDE}" height="{SIDE}" fill="{FRAME}"/>'
    body += svg.curve(f"M0 4 L{SIDE} 4", "#c08a52", 4)
    body += (f'<rect x="12" y="12" width="{SIDE - 24}" height="{SIDE - 24}" rx="34" fill="{PARCHMENT}" '
             f'stroke="{INK}" stroke-width="8"/>')
    body += (f'<rect x="26" y="26" width="{SIDE - 52}" height="{SIDE - 52}" rx="22" fill="none" stroke="{RULE}" '
             f'stroke-width="4"/>')
    return body, ""


def assets():
    return [Asset("Resource/Images/Backgrounds/collection_page.jpg", SIDE, SIDE, page, fmt="jpg",
                  variants=variants_for(CORNER_UNITS * DENSEST / CORNER))]

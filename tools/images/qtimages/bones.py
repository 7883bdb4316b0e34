"""Cartoon bones and egg shells: the pieces a child digs up, drawn on the same canvas as the living animal."""
import math

from . import svg

BONE = "#f6ecd2"
BONE_SHADE = "#dccaa0"
HOLE = "#6b4a33"
OUTLINE = 4


def bone(p, q, r):
    """A long bone from p to q: a shaft of radius r with a knobbly end on each side."""
    dx, dy = q[0] - p[0], q[1] - p[1]
    ln = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / ln * r * 0.62, dx / ln * r * 0.62
    ux, uy = dx / ln * r * 0.3, dy / ln * r * 0.3
    shapes = [svg.tube([p, q], [r * 0.7, r * 0.7], BONE)]
    for (cx, cy), s in ((p, -1), (q, 1)):
        for side in (-1, 1):
            shapes.append(svg.circle(cx + side * nx - s * ux, cy + side * ny - s * uy, r * 0.72, BONE))
    return shapes


def chain(points, count, size, shrink=0.55):
    """Vertebrae along a centre line, getting smaller towards the end."""
    out = []
    for k, (x, y, angle) in enumerate(svg.along(points, count)):
        s = size * (1 - shrink * k / max(count - 1, 1))
        rad = math.radians(angle)
        ca, sa = math.cos(rad), math.sin(rad)
        corners = []
        for lx, ly in ((-s * 0.55, -s * 0.5), (s * 0.55, -s * 0.5), (s * 0.55, s * 0.5), (-s * 0.55, s * 0.5)):
            corners.append((x + lx * ca - ly * sa, y + lx * sa + ly * ca))
        out.append(svg.poly(corners, BONE))
    return out


def rib(top, bottom, bend, r):
    mid = ((top[0] + bottom[0]) / 2 + bend, (top[1] + bottom[1]) / 2)
    return svg.tube([top, mid, bottom], [r, r * 0.9, r * 0.6], BONE)


def draw(shapes, extra=""):
    """Bone shapes under one outline, with a soft shade along each shape's lower side."""
    return svg.sticker(shapes, OUTLINE) + extra

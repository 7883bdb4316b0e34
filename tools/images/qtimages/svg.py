"""Small SVG building blocks shared by every drawing: documents, colours, outlined shapes, tubes."""
import math

INK = "#3a2314"  # the one dark outline colour of the whole game


def doc(width, height, body, view=None, defs=""):
    """An SVG document of width x height pixels showing the user-space rectangle `view` (default: all)."""
    vx, vy, vw, vh = view if view else (0, 0, width, height)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="{vx} {vy} {vw} {vh}"><defs>{defs}</defs>{body}</svg>')


def f(v):
    """Numbers printed short and stable, so the same drawing always gives the same text."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    ca, cb = rgb(a), rgb(b)
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def light(c, t=0.35):
    return mix(c, "#ffffff", t)


def dark(c, t=0.3):
    return mix(c, "#000000", t)


class Shape:
    """One closed shape: an SVG element without paint, and its fill."""

    def __init__(self, element, fill, ink=True):
        self.element = element  # e.g. '<path d="..."' (no closing '/>')
        self.fill = fill
        self.ink = ink  # takes part in the shared dark outline


def path(d, fill, ink=True):
    return Shape(f'<path d="{d}"', fill, ink)


def circle(cx, cy, r, fill, ink=True):
    return Shape(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"', fill, ink)


def ellipse(cx, cy, rx, ry, fill, ink=True, rot=0):
    t = f' transform="rotate({f(rot)} {f(cx)} {f(cy)})"' if rot else ""
    return Shape(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"{t}', fill, ink)


def rect(x, y, w, h, fill, r=0, ink=True):
    return Shape(f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}"', fill, ink)


def poly(points, fill, ink=True):
    return path("M" + " L".join(f"{f(x)} {f(y)}" for x, y in points) + " Z", fill, ink)


def sticker(shapes, width, transform=""):
    """Shapes under one shared outline: every shape is first drawn fat in ink, then all are painted.

    That merges touching parts into one silhouette with a single clean outline, the cartoon look."""
    t = f' transform="{transform}"' if transform else ""
    inked = [s for s in shapes if s.ink]
    under = "".join(f'{s.element}/>' for s in inked)
    over = "".join(f'{s.element} fill="{s.fill}"/>' for s in shapes)
    return (f'<g{t}><g fill="{INK}" stroke="{INK}" stroke-width="{f(2 * width)}" '
            f'stroke-linejoin="round" stroke-linecap="round">{under}</g>{over}</g>')


def line(points, colour, width, cap="round", opacity=1.0):
    op = f' stroke-opacity="{f(opacity)}"' if opacity < 1 else ""
    return (f'<path d="M{" L".join(f"{f(x)} {f(y)}" for x, y in points)}" fill="none" '
            f'stroke="{colour}" stroke-width="{f(width)}" stroke-linecap="{cap}" stroke-linejoin="round"{op}/>')


def curve(d, colour, width, opacity=1.0):
    op = f' stroke-opacity="{f(opacity)}"' if opacity < 1 else ""
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{f(width)}" '
            f'stroke-linecap="round" stroke-linejoin="round"{op}/>')


def catmull(points, samples=12):
    """A smooth curve through the points, as a dense list of points."""
    out = []
    n = len(points)
    for i in range(n - 1):
        p0 = points[max(i - 1, 0)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(i + 2, n - 1)]
        for k in range(samples):
            t = k / samples
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2
                                    + (-a + 3 * b - 3 * c + d) * t3)
                             for a, b, c, d in zip(p0, p1, p2, p3)))
    out.append(points[-1])
    return out


def lerp_list(values, count):
    """`values` spread evenly over `count` samples."""
    if count == 1:
        return [values[0]]
    out = []
    for k in range(count):
        u = k / (count - 1) * (len(values) - 1)
        i = min(int(u), len(values) - 2)
        t = u - i
        out.append(values[i] + (values[i + 1] - values[i]) * t)
    return out


def tube_points(points, radii, samples=10):
    """Outline of a tapering tube along a smooth centre line, with round ends."""
    centre = catmull(points, samples)
    rs = lerp_list(radii, len(centre))
    left, right = [], []
    for i, (x, y) in enumerate(centre):
        a = centre[max(i - 1, 0)]
        b = centre[min(i + 1, len(centre) - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        left.append((x + nx * rs[i], y + ny * rs[i]))
        right.append((x - nx * rs[i], y - ny * rs[i]))

    def cap(c, r, side_angle):
        """Half a circle round an end, walked from the left side (at side_angle) back to the right side."""
        return [(c[0] + r * math.cos(side_angle - math.pi * k / 8), c[1] + r * math.sin(side_angle - math.pi * k / 8))
                for k in range(1, 8)]

    (x0, y0), (x1, y1) = centre[-2], centre[-1]
    end_angle = math.atan2(y1 - y0, x1 - x0) + math.pi / 2
    (s0x, s0y), (s1x, s1y) = centre[0], centre[1]
    start_angle = math.atan2(s0y - s1y, s0x - s1x) + math.pi / 2
    return left + cap(centre[-1], rs[-1], end_angle) + right[::-1] + cap(centre[0], rs[0], start_angle)


def tube(points, radii, fill, ink=True):
    return poly(tube_points(points, radii), fill, ink)


def along(points, count, samples=10):
    """`count` evenly spaced points (with their direction in degrees) along a smooth centre line."""
    c = catmull(points, samples)
    lengths = [0.0]
    for a, b in zip(c, c[1:]):
        lengths.append(lengths[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    total = lengths[-1]
    out = []
    j = 0
    for k in range(count):
        target = total * (k + 0.5) / count
        while j < len(lengths) - 2 and lengths[j + 1] < target:
            j += 1
        a, b = c[j], c[j + 1]
        seg = lengths[j + 1] - lengths[j] or 1.0
        t = (target - lengths[j]) / seg
        out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t,
                    math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))))
    return out


def star_points(cx, cy, r_out, r_in, n, rot=-90):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(rot + 180 * k / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def regular(cx, cy, r, n, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + 360 * k / n)), cy + r * math.sin(math.radians(rot + 360 * k / n)))
            for k in range(n)]


def linear_gradient(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{f(o)}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}">{s}</linearGradient>'


def radial_gradient(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(f'<stop offset="{f(o)}" stop-color="{c}" stop-opacity="{f(a)}"/>' for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}">{s}</radialGradient>'


def eye(cx, cy, r, look=(-0.25, 0.05), closed=False):
    """A big friendly cartoon eye; `closed` draws a happy curved lid line instead."""
    if closed:
        return curve(f"M{f(cx - r)} {f(cy)} Q{f(cx)} {f(cy - r)} {f(cx + r)} {f(cy)}", INK, r * 0.35)
    px, py = cx + look[0] * r, cy + look[1] * r
    return (f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="#ffffff" stroke="{INK}" stroke-width="{f(r * 0.22)}"/>'
            f'<circle cx="{f(px)}" cy="{f(py)}" r="{f(r * 0.58)}" fill="#2a1a10"/>'
            f'<circle cx="{f(px - r * 0.2)}" cy="{f(py - r * 0.22)}" r="{f(r * 0.2)}" fill="#ffffff"/>')


def text(x, y, s, size, fill="#000000", anchor="middle", weight="normal"):
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return (f'<text x="{f(x)}" y="{f(y)}" font-family="DejaVu Sans" font-size="{f(size)}" '
            f'font-weight="{weight}" fill="{fill}" text-anchor="{anchor}">{s}</text>')

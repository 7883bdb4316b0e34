/*
 * Draws rectangles by turning their local bounds into an outline, filling it, then laying a stroke
 * over it. The outline stays in local units and the transform is passed on to the drawing calls
 * with each polygon. Fill and stroke of a rounded rectangle share one list of points, so their
 * corners match.
 */
#include "engine/display/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

Color withAlpha(Color c, float opacity) {
  c.a *= opacity;
  return c;
}

// Outline of a rounded rectangle, clockwise, with enough corner points to look round at this density.
std::vector<Point> roundedOutline(double x0, double y0, double x1, double y1, double r, double pixelsPerUnit) {
  // At most half the shorter side, so opposite corners never overlap.
  r = std::clamp(r, 0.0, std::min(x1 - x0, y1 - y0) / 2);
  std::vector<Point> pts;
  if (r <= 0) return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  // A radius of 10 at one pixel per unit gives 5 steps, so 6 points a corner and 24 in all.
  const int steps = std::clamp(int(std::ceil(r * pixelsPerUnit / 2)), 2, 16);
  // Top right, bottom right, bottom left, top left: the order must match the start angles below,
  // -90, 0, 90 and 180 degrees with y pointing down.
  const Point centres[4] = {{x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
  for (int corner = 0; corner < 4; ++corner) {
    const double start = -std::numbers::pi / 2 + corner * std::numbers::pi / 2;
    // Both ends of the arc are included; the straight sides are the gaps between one corner's last
    // point and the next one's first.
    for (int i = 0; i <= steps; ++i) {
      const double a = start + (std::numbers::pi / 2) * i / steps;
      pts.push_back({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
    }
  }
  return pts;
}

// A stroke as one quad per outline edge, centred on the outline.
void strokeOutline(const DrawContext& ctx, const Affine& m, const std::vector<Point>& pts, double width, Color c) {
  for (size_t i = 0; i < pts.size(); ++i) {
    const Point a = pts[i], b = pts[(i + 1) % pts.size()];
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // Neighbouring arcs can meet in one point when the radius is half a side; such an edge has no
    // direction to divide by.
    if (len <= 0) continue;
    // The edge's normal, half the stroke long. For (0,0) to (10,0) at width 2 it is (0,1), and the
    // quad spans (-1,-1) to (11,1).
    const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    // Extend along the edge by half the width so corners meet without gaps.
    const double ex = dx / len * width / 2, ey = dy / len * width / 2;
    const Point quad[4] = {{a.x - ex + nx, a.y - ey + ny},
                           {b.x + ex + nx, b.y + ey + ny},
                           {b.x + ex - nx, b.y + ey - ny},
                           {a.x - ex - nx, a.y - ey - ny}};
    drawConvexPolygon(ctx, m, quad, 4, c);
  }
}

}  // namespace

void Rect::draw(const DrawContext& ctx, const Affine& toPixels, float opacity) {
  const Bounds b = localBounds();
  // Fill goes first, since the inner half of the stroke lies over it.
  drawQuad(ctx, toPixels, b.xMin, b.yMin, b.xMax, b.yMax, nullptr, withAlpha(fill, opacity));
  if (strokeWidth > 0)
    strokeOutline(ctx, toPixels, {{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}}, strokeWidth,
                  withAlpha(stroke, opacity));
}

void RoundedRect::draw(const DrawContext& ctx, const Affine& toPixels, float opacity) {
  const Bounds b = localBounds();
  const auto pts = roundedOutline(b.xMin, b.yMin, b.xMax, b.yMax, cornerRadius, ctx.pixelsPerUnit);
  drawConvexPolygon(ctx, toPixels, pts.data(), int(pts.size()), withAlpha(fill, opacity));
  if (strokeWidth > 0) strokeOutline(ctx, toPixels, pts, strokeWidth, withAlpha(stroke, opacity));
}

}  // namespace engine

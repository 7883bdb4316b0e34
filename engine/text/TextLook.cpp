/*
 * Paints rendered glyphs into a larger picture, layering shadow, outline and gradient fill pixel
 * by pixel. The glyphs' alpha is copied in at the margins and grown into a second mask; the grown
 * mask shapes both shadow and outline, the first one the fill. Margins and painting round the
 * outline and shadow offset through the same helpers, so the picture has room for exactly what is
 * painted.
 */
#include "engine/text/TextLook.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {
namespace {

int lookPixels(double units, double ppu) { return int(std::lround(std::abs(units) * ppu)); }

// The shadow's offset in pixels; none without a shadow colour.
std::pair<int, int> lookShadowOffset(const TextLook& look, double ppu) {
  if (!(look.shadowColor.a > 0)) return {0, 0};
  return {int(std::lround(look.shadowX * ppu)), int(std::lround(look.shadowY * ppu))};
}

// A premultiplied colour, channels 0..1.
struct LookColour {
  float r = 0, g = 0, b = 0, a = 0;
};

LookColour lookCoverage(Color c, float alpha) {
  const float a = std::clamp(c.a * alpha, 0.0f, 1.0f);
  return {c.r * a, c.g * a, c.b * a, a};
}

// Source-over for premultiplied colours: alpha 0.25 over alpha 0.5 gives 0.25 + 0.5 * 0.75 =
// 0.625.
void lookOver(LookColour& dst, const LookColour& src) {
  const float keep = 1 - src.a;
  dst = {src.r + dst.r * keep, src.g + dst.g * keep, src.b + dst.b * keep, src.a + dst.a * keep};
}

// Each pixel's greatest alpha within `radius` of it: the glyphs grown round by an outline.
std::vector<float> lookGrown(const std::vector<float>& alpha, int w, int h, int radius) {
  if (radius <= 0) return alpha;
  std::vector<std::pair<int, int>> disc;
  // The added radius loosens the circle so small discs are not bare crosses: for radius 1 the
  // limit is 2, which lets the diagonals in; for radius 2 it is 6, which takes (2,1) but not
  // (2,2).
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (dx * dx + dy * dy <= radius * radius + radius) disc.push_back({dx, dy});
  std::vector<float> out(alpha.size(), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float a = alpha[size_t(y * w + x)];
      if (a <= 0) continue;
      // Spread each glyph pixel over the disc round it (most pixels of a text are empty).
      for (const auto& [dx, dy] : disc) {
        const int px = x + dx, py = y + dy;
        if (px < 0 || py < 0 || px >= w || py >= h) continue;
        float& o = out[size_t(py * w + px)];
        // The maximum, not a sum, so overlapping discs of 0.4 and 0.9 give 0.9 in whichever order
        // they come.
        o = std::max(o, a);
      }
    }
  return out;
}

}  // namespace

TextLookMargins lookMargins(const TextLook& look, double ppu) {
  const int ring = lookPixels(look.outline, ppu);
  const auto [sx, sy] = lookShadowOffset(look, ppu);
  // The shadow widens only the sides it falls towards: ring 2 with offset (3, -1) gives left 2,
  // top 3, right 5, bottom 2.
  return {ring + std::max(0, -sx), ring + std::max(0, -sy), ring + std::max(0, sx), ring + std::max(0, sy)};
}

SurfacePtr paintGlyphs(const SDL_Surface& glyphs, const TextLook& look, double ppu) {
  const TextLookMargins m = lookMargins(look, ppu);
  const int w = glyphs.w + m.left + m.right, h = glyphs.h + m.top + m.bottom;
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return nullptr;
  // The glyphs' alpha where they land in the larger picture.
  std::vector<float> alpha(size_t(w) * size_t(h), 0);
  for (int y = 0; y < glyphs.h; ++y) {
    // Rows are stepped by pitch, in bytes, as a surface's rows may be padded; only the top byte,
    // alpha, is read.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs.pixels) + y * glyphs.pitch);
    for (int x = 0; x < glyphs.w; ++x)
      alpha[size_t((y + m.top) * w + x + m.left)] = float(row[x] >> 24) / 255.0f;
  }
  const std::vector<float> ring = lookGrown(alpha, w, h, lookPixels(look.outline, ppu));
  const auto [sx, sy] = lookShadowOffset(look, ppu);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    // The fill's gradient runs over the glyphs' own height.
    const float t = glyphs.h > 1 ? std::clamp(float(y - m.top) / float(glyphs.h - 1), 0.0f, 1.0f) : 0.0f;
    const Color fill{look.fillTop.r + (look.fillBottom.r - look.fillTop.r) * t,
                     look.fillTop.g + (look.fillBottom.g - look.fillTop.g) * t,
                     look.fillTop.b + (look.fillBottom.b - look.fillTop.b) * t,
                     look.fillTop.a + (look.fillBottom.a - look.fillTop.a) * t};
    for (int x = 0; x < w; ++x) {
      LookColour p;
      // The shadow here is the grown mask sx, sy back. The index means nothing until both
      // coordinates pass the test below: a column outside the picture would otherwise read from a
      // neighbouring row.
      const int shadowFrom = (y - sy) * w + (x - sx);
      if ((sx || sy) && x - sx >= 0 && x - sx < w && y - sy >= 0 && y - sy < h)
        lookOver(p, lookCoverage(look.shadowColor, ring[size_t(shadowFrom)]));
      lookOver(p, lookCoverage(look.outlineColor, ring[size_t(y * w + x)]));
      lookOver(p, lookCoverage(fill, alpha[size_t(y * w + x)]));
      // Stored straight (not premultiplied), as the renderer blends.
      const float a = p.a;
      // Undoes the premultiplying: 0.25 at alpha 0.5 is stored as 128. Alpha 0 gives 0 instead of
      // a division by zero.
      auto channel = [a](float v) { return Uint32(std::lround(std::clamp(a > 0 ? v / a : 0.0f, 0.0f, 1.0f) * 255)); };
      row[x] = Uint32(std::lround(a * 255)) << 24 | channel(p.r) << 16 | channel(p.g) << 8 | channel(p.b);
    }
  }
  return out;
}

}  // namespace engine

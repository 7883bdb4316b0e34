#include "engine/display/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {
SDL_Color toSdl(Color c) {
  auto u8 = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
}
}  // namespace

void drawQuad(const DrawContext& ctx, const Affine& m, double x0, double y0, double x1, double y1,
              SDL_Texture* texture, Color color, float u0, float v0, float u1, float v1) {
  if (!ctx.renderer || color.a <= 0) return;
  const SDL_Color c = toSdl(color);
  // Unrotated quads (nearly all of them) take the renderer's rectangle path, which is much
  // cheaper than triangles in the software renderer.
  if (m.b == 0 && m.c == 0) {
    const Point p0 = m.apply({x0, y0}), p1 = m.apply({x1, y1});
    // Snapped to whole pixels: renderers truncate fractional sizes, and a 63.999-pixel quad
    // of a 64-pixel texture would take the far slower scaling path. The size is rounded on
    // its own, not as the distance of two rounded edges, so a picture kept at its drawn size
    // (rounded the same way) is copied unscaled wherever its edges fall.
    const float left = std::round(float(std::min(p0.x, p1.x))), top = std::round(float(std::min(p0.y, p1.y)));
    const SDL_FRect dst{left, top, std::round(float(std::abs(p1.x - p0.x))), std::round(float(std::abs(p1.y - p0.y)))};
    if (!texture) {
      SDL_SetRenderDrawColor(ctx.renderer, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(ctx.renderer, &dst);
      return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Rect src{int(std::lround(u0 * tw)), int(std::lround(v0 * th)), int(std::lround((u1 - u0) * tw)),
                       int(std::lround((v1 - v0) * th))};
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const int flip = (p1.x < p0.x ? SDL_FLIP_HORIZONTAL : 0) | (p1.y < p0.y ? SDL_FLIP_VERTICAL : 0);
    if (flip)
      SDL_RenderCopyExF(ctx.renderer, texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    else
      SDL_RenderCopyF(ctx.renderer, texture, &src, &dst);
    return;
  }
  if (texture) {
    // Tint comes from the vertex colours here; a modulation left by the rectangle path must not add to it.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  const Point p[4] = {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1})};
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {{float(p[i].x), float(p[i].y)}, c, uv[i]};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(ctx.renderer, texture, v, 4, kIndices, 6);
}

void drawConvexPolygon(const DrawContext& ctx, const Affine& m, const Point* points, int count, Color color) {
  if (!ctx.renderer || count < 3 || color.a <= 0) return;
  const SDL_Color c = toSdl(color);
  std::vector<SDL_Vertex> v(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Point p = m.apply(points[i]);
    v[size_t(i)] = {{float(p.x), float(p.y)}, c, {0, 0}};
  }
  std::vector<int> idx;
  idx.reserve(size_t(count - 2) * 3);
  for (int i = 1; i + 1 < count; ++i) idx.insert(idx.end(), {0, i, i + 1});
  SDL_RenderGeometry(ctx.renderer, nullptr, v.data(), count, idx.data(), int(idx.size()));
}

}  // namespace engine

#include "engine/display/DrawContext.h"

#include <algorithm>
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

#include "engine/display/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/display/DrawRecording.h"
#include "engine/display/FillTiles.h"

namespace engine {
namespace {
SDL_Color toSdl(Color c) {
  auto u8 = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
}

// True when the points' bounding box lies wholly outside the output.
bool outside(const DrawContext& ctx, const Point* p, int n) {
  if (ctx.outputWidth <= 0 || ctx.outputHeight <= 0) return false;
  double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, p[i].x);
    x1 = std::max(x1, p[i].x);
    y0 = std::min(y0, p[i].y);
    y1 = std::max(y1, p[i].y);
  }
  return x1 <= 0 || y1 <= 0 || x0 >= ctx.outputWidth || y0 >= ctx.outputHeight;
}

// The texture's serial in the renderer's ledger, for a recording (0 where there is none).
Uint64 serialOf(const DrawContext& ctx, SDL_Texture* texture) {
  if (!texture) return 0;
  const auto ledger = ctx.rendererLife.lock();
  return ledger ? ledger->serial(texture) : 0;
}

// Copies `tile` (FillTiles::kSide square) unscaled over the whole of `dst`.
void tileOver(const DrawContext& ctx, SDL_Texture* tile, const SDL_FRect& dst) {
  constexpr float side = FillTiles::kSide;
  for (float y = dst.y; y < dst.y + dst.h; y += side) {
    for (float x = dst.x; x < dst.x + dst.w; x += side) {
      const float w = std::min(side, dst.x + dst.w - x), h = std::min(side, dst.y + dst.h - y);
      const SDL_Rect src{0, 0, int(w), int(h)};
      const SDL_FRect to{x, y, float(src.w), float(src.h)};
      if (src.w <= 0 || src.h <= 0) continue;
      if (!ctx.recordOnly) SDL_RenderCopyF(ctx.renderer, tile, &src, &to);
      if (ctx.recording)
        ctx.recording->add({.kind = DrawCall::Kind::Copy, .texture = tile, .serial = serialOf(ctx, tile), .src = src,
                            .dst = to, .exact = to, .blend = SDL_BLENDMODE_BLEND});
    }
  }
}

// `dst` snapped to whole pixels, `exact` as the transform put it (for recordings).
void fill(const DrawContext& ctx, const SDL_FRect& dst, const SDL_FRect& exact, SDL_Color c) {
  if (c.a < 255 && ctx.fillTiles) {
    if (SDL_Texture* tile = ctx.fillTiles->tile(ctx, c)) {
      if (!ctx.recordOnly) {
        SDL_SetTextureColorMod(tile, 255, 255, 255);
        SDL_SetTextureAlphaMod(tile, 255);
      }
      tileOver(ctx, tile, dst);
      return;
    }
  }
  // An opaque fill replaces what is below: no blending needed.
  const SDL_BlendMode blend = c.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  if (!ctx.recordOnly) {
    SDL_SetRenderDrawBlendMode(ctx.renderer, blend);
    SDL_SetRenderDrawColor(ctx.renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(ctx.renderer, &dst);
  }
  if (ctx.recording)
    ctx.recording->add({.kind = DrawCall::Kind::Fill, .dst = dst, .exact = exact, .blend = blend, .color = c});
}

void copy(const DrawContext& ctx, SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
          const SDL_FRect& exact, double angle, int flip, SDL_Color c) {
  const bool plain = angle == 0 && flip == 0;
  const SDL_ScaleMode scale = angle != 0 && ctx.software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  if (!ctx.recordOnly) {
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    if (plain) {
      SDL_RenderCopyF(ctx.renderer, texture, &src, &dst);
    } else {
      SDL_SetTextureScaleMode(texture, scale);
      SDL_RenderCopyExF(ctx.renderer, texture, &src, &dst, angle, nullptr, SDL_RendererFlip(flip));
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
  }
  if (ctx.recording) {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &blend);
    ctx.recording->add({.kind = plain ? DrawCall::Kind::Copy : DrawCall::Kind::CopyEx, .texture = texture,
                        .serial = serialOf(ctx, texture), .src = src, .dst = dst, .exact = exact, .angle = angle,
                        .flip = SDL_RendererFlip(flip), .blend = blend, .scale = scale, .color = c});
  }
}

SDL_Rect sourceRect(SDL_Texture* texture, float u0, float v0, float u1, float v1) {
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  return {int(std::lround(u0 * tw)), int(std::lround(v0 * th)), int(std::lround((u1 - u0) * tw)),
          int(std::lround((v1 - v0) * th))};
}

void geometry(const DrawContext& ctx, SDL_Texture* texture, std::vector<SDL_Vertex> v, std::vector<int> idx) {
  if (!ctx.recordOnly) {
    if (!texture) SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(ctx.renderer, texture, v.data(), int(v.size()), idx.data(), int(idx.size()));
  }
  if (ctx.recording) {
    DrawCall call{.kind = DrawCall::Kind::Geometry, .texture = texture, .serial = serialOf(ctx, texture),
                  .blend = SDL_BLENDMODE_BLEND};
    if (texture) SDL_GetTextureBlendMode(texture, &call.blend);
    call.vertices = std::move(v);
    call.indices = std::move(idx);
    ctx.recording->add(std::move(call));
  }
}
}  // namespace

bool quadOutside(const DrawContext& ctx, const Affine& m, double x0, double y0, double x1, double y1) {
  const Point p[4] = {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1})};
  return outside(ctx, p, 4);
}

void drawQuad(const DrawContext& ctx, const Affine& m, double x0, double y0, double x1, double y1,
              SDL_Texture* texture, Color color, float u0, float v0, float u1, float v1) {
  if (!ctx.renderer || color.a <= 0) return;
  const Point p[4] = {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1})};
  // Hidden panels below the screen and the like cost nothing.
  if (outside(ctx, p, 4)) return;
  const SDL_Color c = toSdl(color);
  // Unrotated quads (nearly all of them) take the renderer's rectangle path, which is much
  // cheaper than triangles in the software renderer.
  if (m.b == 0 && m.c == 0) {
    const Point p0 = p[0], p1 = p[2];
    // Snapped to whole pixels: renderers truncate fractional sizes, and a 63.999-pixel quad
    // of a 64-pixel texture would take the far slower scaling path. The size is rounded on
    // its own, not as the distance of two rounded edges, so a picture kept at its drawn size
    // (rounded the same way) is copied unscaled wherever its edges fall.
    const float left = std::round(float(std::min(p0.x, p1.x))), top = std::round(float(std::min(p0.y, p1.y)));
    const SDL_FRect dst{left, top, std::round(float(std::abs(p1.x - p0.x))), std::round(float(std::abs(p1.y - p0.y)))};
    const SDL_FRect exact{float(std::min(p0.x, p1.x)), float(std::min(p0.y, p1.y)), float(std::abs(p1.x - p0.x)),
                          float(std::abs(p1.y - p0.y))};
    if (!texture) {
      fill(ctx, dst, exact, c);
      return;
    }
    const int flip = (p1.x < p0.x ? SDL_FLIP_HORIZONTAL : 0) | (p1.y < p0.y ? SDL_FLIP_VERTICAL : 0);
    copy(ctx, texture, sourceRect(texture, u0, v0, u1, v1), dst, exact, 0, flip, c);
    return;
  }
  // Turned but not skewed (the axes stay square): a turned rectangle copy, far cheaper than
  // two textured triangles. The transform is a turn of `angle` after scales sx and +-sy.
  const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  if (texture && sx > 0 && sy > 0 && std::abs(m.a * m.c + m.b * m.d) <= 1e-9 * sx * sy) {
    const bool mirrored = m.a * m.d - m.b * m.c < 0;
    const double w = (x1 - x0) * sx, h = (y1 - y0) * sy;
    int flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | ((h < 0) != mirrored ? SDL_FLIP_VERTICAL : 0);
    const Point centre = m.apply({(x0 + x1) / 2, (y0 + y1) / 2});
    const float pw = std::round(float(std::abs(w))), ph = std::round(float(std::abs(h)));
    const SDL_FRect dst{float(centre.x) - pw / 2, float(centre.y) - ph / 2, pw, ph};
    const SDL_FRect exact{float(centre.x - std::abs(w) / 2), float(centre.y - std::abs(h) / 2), float(std::abs(w)),
                          float(std::abs(h))};
    const double angle = std::atan2(m.b, m.a) * 180.0 / 3.14159265358979323846;
    copy(ctx, texture, sourceRect(texture, u0, v0, u1, v1), dst, exact, angle, flip, c);
    return;
  }
  if (texture && !ctx.recordOnly) {
    // Tint comes from the vertex colours here; a modulation left by the rectangle path must not add to it.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  std::vector<SDL_Vertex> v(4);
  for (size_t i = 0; i < 4; ++i) v[i] = {{float(p[i].x), float(p[i].y)}, c, uv[i]};
  geometry(ctx, texture, std::move(v), {0, 1, 2, 0, 2, 3});
}

void drawConvexPolygon(const DrawContext& ctx, const Affine& m, const Point* points, int count, Color color) {
  if (!ctx.renderer || count < 3 || color.a <= 0) return;
  const SDL_Color c = toSdl(color);
  std::vector<Point> p(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) p[size_t(i)] = m.apply(points[i]);
  if (outside(ctx, p.data(), count)) return;
  std::vector<SDL_Vertex> v(static_cast<size_t>(count));
  for (size_t i = 0; i < p.size(); ++i) v[i] = {{float(p[i].x), float(p[i].y)}, c, {0, 0}};
  std::vector<int> idx;
  idx.reserve(size_t(count - 2) * 3);
  for (int i = 1; i + 1 < count; ++i) idx.insert(idx.end(), {0, i, i + 1});
  geometry(ctx, nullptr, std::move(v), std::move(idx));
}

void clearOutput(const DrawContext& ctx, Color color) {
  if (!ctx.renderer) return;
  const SDL_Color c = toSdl(color);
  if (!ctx.recordOnly) {
    SDL_SetRenderDrawColor(ctx.renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(ctx.renderer);
  }
  if (ctx.recording) ctx.recording->add({.kind = DrawCall::Kind::Clear, .blend = SDL_BLENDMODE_BLEND, .color = c});
}

void setClip(const DrawContext& ctx, const SDL_Rect* clip) {
  if (!ctx.renderer) return;
  if (!ctx.recordOnly) SDL_RenderSetClipRect(ctx.renderer, clip);
  if (ctx.recording) {
    DrawCall call{.kind = clip ? DrawCall::Kind::Clip : DrawCall::Kind::Unclip};
    if (clip) call.clip = *clip;
    ctx.recording->add(std::move(call));
  }
}

bool currentClip(const DrawContext& ctx, SDL_Rect* clip) {
  if (!ctx.renderer) return false;
  if (!ctx.recordOnly) {
    if (!SDL_RenderIsClipEnabled(ctx.renderer)) return false;
    SDL_RenderGetClipRect(ctx.renderer, clip);
    return true;
  }
  // Only noted so far: the renderer has not seen the limit.
  if (!ctx.recording) return false;
  const auto& calls = ctx.recording->calls();
  for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
    if (it->kind == DrawCall::Kind::Unclip) return false;
    if (it->kind == DrawCall::Kind::Clip) {
      *clip = it->clip;
      return true;
    }
  }
  return false;
}

bool drawsInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void noteTextureMade(const DrawContext& ctx) {
  if (ctx.recording) ctx.recording->textureMade();
}

}  // namespace engine

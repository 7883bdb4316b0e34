/*
 * Compares recorded frames call by call and makes recorded calls on a renderer. Two measures of
 * equality live side by side: looksLike() forgives differences too small to notice and judges
 * rectangles before snapping, while samePrefix() compares values without tolerance and uses the
 * snapped ones. replay() makes the calls from a given index on, in recorded order, and sets the
 * colour, blend and modulation each drawing call needs.
 */
#include "engine/display/DrawRecording.h"

#include <cmath>
#include <cstdlib>

namespace engine {
namespace {
// Less than this many pixels apart is the same place on screen.
constexpr double kSamePlace = 1;

bool sameColor(SDL_Color a, SDL_Color b) {
  auto near = [](Uint8 x, Uint8 y) { return std::abs(int(x) - int(y)) <= 1; };
  return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

bool samePlace(double a, double b) { return std::abs(a - b) < kSamePlace; }

bool sameRect(const SDL_FRect& a, const SDL_FRect& b) {
  // Far edges are compared instead of sizes, as errors add up: x and w each 0.6 larger move the
  // right edge by 1.2.
  return samePlace(a.x, b.x) && samePlace(a.y, b.y) && samePlace(a.x + a.w, b.x + b.w) && samePlace(a.y + a.h, b.y + b.h);
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// A turned copy's corners lie half its diagonal from its centre: the turn moves them by that
// radius times the angle between.
bool sameTurn(const DrawCall& a, const DrawCall& b) {
  // For a 60 x 80 copy the radius is 50: one degree moves a corner about 0.87 pixels and passes,
  // two degrees about 1.75 and fail. The size of `a` serves for both, since the caller matches the
  // rectangles first.
  const double radius = std::hypot(a.dst.w, a.dst.h) / 2;
  // remainder() takes the short way round, so 359 and 1 degrees are 2 apart, not 358.
  const double apart = std::abs(std::remainder(a.angle - b.angle, 360.0)) * 3.14159265358979323846 / 180;
  return radius * apart < kSamePlace;
}

bool sameVertices(const DrawCall& a, const DrawCall& b) {
  if (a.vertices.size() != b.vertices.size() || a.indices != b.indices) return false;
  for (size_t i = 0; i < a.vertices.size(); ++i) {
    const SDL_Vertex &p = a.vertices[i], &q = b.vertices[i];
    if (!samePlace(p.position.x, q.position.x) || !samePlace(p.position.y, q.position.y)) return false;
    if (!sameColor(p.color, q.color)) return false;
    if (std::abs(p.tex_coord.x - q.tex_coord.x) > 1e-4f || std::abs(p.tex_coord.y - q.tex_coord.y) > 1e-4f) return false;
  }
  return true;
}

bool looksTheSame(const DrawCall& a, const DrawCall& b) {
  // A freed texture's address can be given to a new one, so the serial must match as well as the
  // pointer.
  if (a.kind != b.kind || a.texture != b.texture || a.serial != b.serial || a.blend != b.blend) return false;
  switch (a.kind) {
    case DrawCall::Kind::Clear: return sameColor(a.color, b.color);
    // Snapping would exaggerate: a left edge going from 10.4 to 10.6 moves 0.2, yet its rounded
    // place jumps from 10 to 11 and would count as a change.
    case DrawCall::Kind::Fill: return sameColor(a.color, b.color) && sameRect(a.exact, b.exact);
    case DrawCall::Kind::Copy:
      return a.flip == b.flip && sameColor(a.color, b.color) && sameRect(a.src, b.src) && sameRect(a.exact, b.exact);
    case DrawCall::Kind::CopyEx:
      return a.flip == b.flip && sameColor(a.color, b.color) && sameRect(a.src, b.src) &&
             sameRect(a.exact, b.exact) && sameTurn(a, b);
    case DrawCall::Kind::Geometry: return sameVertices(a, b);
    case DrawCall::Kind::Clip: return sameRect(a.clip, b.clip);
    case DrawCall::Kind::Unclip: return true;
  }
  return false;
}
}  // namespace

bool DrawRecording::looksLike(const DrawRecording& shown) const {
  if (calls_.size() != shown.calls_.size()) return false;
  for (size_t i = 0; i < calls_.size(); ++i)
    if (!looksTheSame(calls_[i], shown.calls_[i])) return false;
  return true;
}

bool sameCall(const DrawCall& a, const DrawCall& b) {
  auto sameF = [](const SDL_FRect& p, const SDL_FRect& q) { return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h; };
  auto sameC = [](SDL_Color p, SDL_Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; };
  if (a.kind != b.kind || a.texture != b.texture || a.serial != b.serial || a.blend != b.blend || a.flip != b.flip ||
      a.angle != b.angle || !sameRect(a.src, b.src) || !sameF(a.dst, b.dst) || !sameRect(a.clip, b.clip) ||
      !sameC(a.color, b.color) || a.indices != b.indices || a.vertices.size() != b.vertices.size())
    return false;
  for (size_t i = 0; i < a.vertices.size(); ++i) {
    const SDL_Vertex &p = a.vertices[i], &q = b.vertices[i];
    if (p.position.x != q.position.x || p.position.y != q.position.y || !sameC(p.color, q.color) ||
        p.tex_coord.x != q.tex_coord.x || p.tex_coord.y != q.tex_coord.y)
      return false;
  }
  return true;
}

size_t DrawRecording::samePrefix(const DrawRecording& other) const {
  size_t n = 0;
  while (n < calls_.size() && n < other.calls_.size() && sameCall(calls_[n], other.calls_[n])) ++n;
  // This is also the index of the first call that differs, or the shorter length when one list
  // begins with the other.
  return n;
}

// Calls before `from` are skipped along with the state they set, so a clip limit among them must
// already be in force on `r`. The recorded textures must still exist.
void DrawRecording::replay(SDL_Renderer* r, size_t from) const {
  for (size_t i = from; i < calls_.size(); ++i) {
    const DrawCall& c = calls_[i];
    switch (c.kind) {
      case DrawCall::Kind::Clear:
        SDL_SetRenderDrawBlendMode(r, c.blend);
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderClear(r);
        break;
      case DrawCall::Kind::Fill:
        SDL_SetRenderDrawBlendMode(r, c.blend);
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(r, &c.dst);
        break;
      case DrawCall::Kind::Copy:
      case DrawCall::Kind::CopyEx:
        // Several calls can share one texture with different tints, so its state is set again
        // before each copy.
        SDL_SetTextureBlendMode(c.texture, c.blend);
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        if (c.kind == DrawCall::Kind::Copy) {
          SDL_RenderCopyF(r, c.texture, &c.src, &c.dst);
        } else {
          SDL_SetTextureScaleMode(c.texture, c.scale);
          SDL_RenderCopyExF(r, c.texture, &c.src, &c.dst, c.angle, nullptr, c.flip);
          // Plain copies set no scale mode, so another mode left here would carry over to them.
          SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
        }
        break;
      case DrawCall::Kind::Geometry:
        if (c.texture) {
          SDL_SetTextureBlendMode(c.texture, c.blend);
          // The tint is in the vertex colours; a leftover modulation would multiply into it.
          SDL_SetTextureColorMod(c.texture, 255, 255, 255);
          SDL_SetTextureAlphaMod(c.texture, 255);
        } else {
          SDL_SetRenderDrawBlendMode(r, c.blend);
        }
        SDL_RenderGeometry(r, c.texture, c.vertices.data(), int(c.vertices.size()), c.indices.data(),
                           int(c.indices.size()));
        break;
      case DrawCall::Kind::Clip: SDL_RenderSetClipRect(r, &c.clip); break;
      case DrawCall::Kind::Unclip: SDL_RenderSetClipRect(r, nullptr); break;
    }
  }
}

}  // namespace engine

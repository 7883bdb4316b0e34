#include "engine/display/BackdropCache.h"

#include <algorithm>

#include "engine/display/Textures.h"

namespace engine {
namespace {
// A backdrop is kept when drawing its calls costs at least this many window-sized opaque
// copies (the one copy that replaces them, and as much again): a background alone is not
// worth the window-sized texture, a background under a translucent overlay or a panel's
// shade is.
constexpr double kWorthKeeping = 2;
// The backdrop only saves drawing: it is not made, and is let go, where the textures held in
// the renderer would come to more than this with it (a phone gives a game little texture
// memory, and pictures matter more).
constexpr size_t kTextureBudget = size_t(12) << 20;

// What drawing the first `count` calls costs, in window-sized opaque copies: the pixels each
// covers within the output, blended ones twice (they read what is below).
double drawingCost(const DrawRecording& frame, size_t count, int w, int h) {
  double pixels = 0;
  for (size_t i = 0; i < count; ++i) {
    const DrawCall& c = frame.calls()[i];
    if (c.kind == DrawCall::Kind::Clear) {
      pixels += double(w) * h;
      continue;
    }
    if (c.kind != DrawCall::Kind::Copy && c.kind != DrawCall::Kind::CopyEx && c.kind != DrawCall::Kind::Fill) continue;
    const double cw = std::clamp(double(c.dst.x + c.dst.w), 0.0, double(w)) - std::clamp(double(c.dst.x), 0.0, double(w));
    const double ch = std::clamp(double(c.dst.y + c.dst.h), 0.0, double(h)) - std::clamp(double(c.dst.y), 0.0, double(h));
    pixels += cw * ch * (c.blend == SDL_BLENDMODE_NONE ? 1 : 2);
  }
  return pixels / (double(w) * h);
}

// The first `count` calls, shortened to end before any clip (replayed into a texture, a clip
// would not carry over to the window).
size_t withoutClips(const DrawRecording& frame, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const DrawCall::Kind k = frame.calls()[i].kind;
    if (k == DrawCall::Kind::Clip || k == DrawCall::Kind::Unclip) return i;
  }
  return count;
}
}  // namespace

bool BackdropCache::draw(SDL_Renderer* renderer, TextureLedger& ledger, const DrawRecording& frame,
                         const DrawRecording& previous) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  const size_t kept = kept_.calls().size();
  const bool fits = texture_ && w == width_ && h == height_ && frame.samePrefix(kept_) == kept &&
                    ledger.bytes() <= kTextureBudget;
  if (!fits) {
    reset(ledger);
    const size_t stays = withoutClips(frame, frame.samePrefix(previous));
    const bool worth = w > 0 && h > 0 && drawingCost(frame, stays, w, h) >= kWorthKeeping &&
                       ledger.bytes() + size_t(w) * size_t(h) * 4 <= kTextureBudget;
    if (!worth || !keep(renderer, ledger, frame, stays, w, h)) {
      frame.replay(renderer);
      return false;
    }
  }
  // What the backdrop's calls drew, pixel for pixel (they start from a cleared or covered output).
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture_, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture_, 255);
  SDL_RenderCopy(renderer, texture_, nullptr, nullptr);
  frame.replay(renderer, kept_.calls().size());
  return true;
}

bool BackdropCache::keep(SDL_Renderer* renderer, TextureLedger& ledger, const DrawRecording& frame, size_t count,
                         int w, int h) {
  if (!SDL_RenderTargetSupported(renderer) || w <= 0 || h <= 0) return false;
  SDL_Texture* t = targetTexture(renderer, w, h);
  if (!t) return false;
  ledger.made(t);
  DrawRecording first;
  for (size_t i = 0; i < count; ++i) first.add(frame.calls()[i]);
  if (SDL_SetRenderTarget(renderer, t) != 0) {
    ledger.destroy(t);
    return false;
  }
  first.replay(renderer);
  SDL_SetRenderTarget(renderer, nullptr);
  texture_ = t;
  width_ = w;
  height_ = h;
  kept_ = std::move(first);
  return true;
}

void BackdropCache::reset(TextureLedger& ledger) {
  if (texture_) ledger.destroy(texture_);
  texture_ = nullptr;
  kept_.clear();
}

}  // namespace engine

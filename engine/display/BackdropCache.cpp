#include "engine/display/BackdropCache.h"

namespace engine {
namespace {
// Fewer calls than this cost no more to draw than the copy that would replace them.
constexpr size_t kWorthKeeping = 2;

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
  const bool fits = texture_ && w == width_ && h == height_ && frame.samePrefix(kept_) == kept;
  if (!fits) {
    reset(ledger);
    const size_t stays = withoutClips(frame, frame.samePrefix(previous));
    if (stays < kWorthKeeping || !keep(renderer, ledger, frame, stays, w, h)) {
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
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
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

#include "engine/display/Picture.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/display/Textures.h"

namespace engine {

Picture::Picture(std::string path, std::string file, std::filesystem::path fullPath, const DecodedPicture& d)
    : path_(std::move(path)),
      file_(std::move(file)),
      fullPath_(std::move(fullPath)),
      fileW_(d.fileW),
      fileH_(d.fileH),
      kept_{d.surface->w, d.surface->h, d.cellW, d.cellH, d.keptCellW, d.keptCellH},
      surface_(d.surface),
      opaque_(d.opaque) {}

Picture::~Picture() {
  tinted_.reset();
  texture_.reset();
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Picture::texture(SDL_Renderer* renderer) { return texture(DrawContext{renderer}); }

void Picture::blendFor(SDL_Texture* texture, float alpha) const {
  SDL_SetTextureBlendMode(texture, opaque_ && alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

SDL_Texture* Picture::texture(const DrawContext& ctx) {
  SDL_Texture* t = plainTexture(ctx);
  if (t) drawnPlain_ = true;
  return t;
}

SDL_Texture* Picture::plainTexture(const DrawContext& ctx) {
  if (SDL_Texture* t = texture_.get(ctx)) return t;
  if (!ctx.renderer || unreadable_) return nullptr;
  if (!surface_) {
    // The pixels went into the texture of a renderer that is gone (or another one): read
    // them again, at the same kept size.
    surface_ = decodeAtKeptSize(fullPath_, kept_);
    if (!surface_) {
      // Said once; the picture then draws nothing rather than trying every frame.
      unreadable_ = true;
      logLine("Image not readable: " + path_);
      return nullptr;
    }
  }
  SDL_Texture* t = textureFromSurface(ctx.renderer, surface_);
  if (!t) {
    logLine("Cannot make a texture of " + file_ + ": " + SDL_GetError());
    return nullptr;
  }
  texture_.set(ctx, t);
  ++texturesMade_;
  noteTextureMade(ctx);
  // The texture holds the pixels now; keeping the surface too would double the memory.
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
  return t;
}

namespace {

// The render state a tinted copy is drawn under, put back afterwards.
class SavedRenderState {
public:
  explicit SavedRenderState(SDL_Renderer* r) : r_(r), target_(SDL_GetRenderTarget(r)) {
    SDL_RenderGetViewport(r, &viewport_);
    SDL_RenderGetScale(r, &scaleX_, &scaleY_);
    clipped_ = SDL_RenderIsClipEnabled(r) == SDL_TRUE;
    SDL_RenderGetClipRect(r, &clip_);
    SDL_GetRenderDrawColor(r, &color_.r, &color_.g, &color_.b, &color_.a);
    SDL_GetRenderDrawBlendMode(r, &blend_);
  }
  ~SavedRenderState() {
    SDL_SetRenderTarget(r_, target_);
    // Back on the window SDL restores its own viewport, scale and clip; a texture target does not.
    if (target_) {
      SDL_RenderSetScale(r_, scaleX_, scaleY_);
      SDL_RenderSetViewport(r_, &viewport_);
      SDL_RenderSetClipRect(r_, clipped_ ? &clip_ : nullptr);
    }
    SDL_SetRenderDrawColor(r_, color_.r, color_.g, color_.b, color_.a);
    SDL_SetRenderDrawBlendMode(r_, blend_);
  }
  SavedRenderState(const SavedRenderState&) = delete;
  SavedRenderState& operator=(const SavedRenderState&) = delete;

private:
  SDL_Renderer* r_;
  SDL_Texture* target_;
  SDL_Rect viewport_{}, clip_{};
  float scaleX_ = 1, scaleY_ = 1;
  bool clipped_ = false;
  SDL_Color color_{};
  SDL_BlendMode blend_ = SDL_BLENDMODE_NONE;
};

Uint8 tintChannel(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

SDL_Texture* Picture::tintedTexture(const DrawContext& ctx, Color tint) {
  const Uint8 r = tintChannel(tint.r), g = tintChannel(tint.g), b = tintChannel(tint.b);
  const Uint32 key = Uint32(r) << 16 | Uint32(g) << 8 | b;
  if (tintVaries_) return nullptr;
  if (tinted_.current() && key != tintKey_) {
    // A tint that changes (a fade, a flash) is left to modulation: a copy per tint would
    // cost a draw into a texture, and maybe a decode, every time.
    tintVaries_ = true;
    tinted_.reset();
    return nullptr;
  }
  if (SDL_Texture* t = tinted_.get(ctx)) return t;
  if (!SDL_RenderTargetSupported(ctx.renderer)) return nullptr;
  SDL_Texture* plain = plainTexture(ctx);
  if (!plain) return nullptr;
  int w = 0, h = 0;
  SDL_QueryTexture(plain, nullptr, nullptr, &w, &h);
  SDL_Texture* copy = targetTexture(ctx.renderer, w, h);
  if (!copy) return nullptr;
  bool ok = false;
  {
    SavedRenderState saved(ctx.renderer);
    if (SDL_SetRenderTarget(ctx.renderer, copy) == 0) {
      SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(ctx.renderer, 0, 0, 0, 0);
      SDL_RenderClear(ctx.renderer);
      // Copied, not blended, so the copy holds the modulated pixels with their own alpha.
      SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_NONE);
      SDL_SetTextureColorMod(plain, r, g, b);
      SDL_SetTextureAlphaMod(plain, 255);
      ok = SDL_RenderCopy(ctx.renderer, plain, nullptr, nullptr) == 0;
      SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(plain, 255, 255, 255);
    }
  }
  if (!ok) {
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  tinted_.set(ctx, copy);
  ++texturesMade_;
  noteTextureMade(ctx);
  tintKey_ = key;
  // A silhouette is seldom drawn plain; until it is, its plain pixels are not kept twice.
  if (!drawnPlain_) texture_.reset();
  return copy;
}

}  // namespace engine

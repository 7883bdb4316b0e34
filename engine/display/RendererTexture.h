#pragma once
// A texture made for one renderer. SDL frees a renderer's textures together with it, so a
// texture is destroyed here only while its renderer still lives, and a new renderer that
// happens to get the old one's address is never handed the old texture. Renderers are told
// apart by the life token in the DrawContext (see RendererLife); a context without one is
// matched by its renderer's address alone. Textures of a renderer with a token are counted
// in its TextureLedger.
#include <SDL.h>

#include <memory>

#include "engine/display/DrawContext.h"

namespace engine {

class RendererTexture {
public:
  RendererTexture() = default;
  ~RendererTexture() { reset(); }
  RendererTexture(const RendererTexture&) = delete;
  RendererTexture& operator=(const RendererTexture&) = delete;

  // The texture when it was made for the context's renderer, else null.
  SDL_Texture* get(const DrawContext& ctx) const;
  // Takes ownership of `texture`, made with ctx.renderer (the previous one is let go).
  void set(const DrawContext& ctx, SDL_Texture* texture);
  // The texture as last set, whatever renderer asks (for drawing right after get/set).
  SDL_Texture* current() const { return texture_; }
  void reset();

private:
  bool rendererAlive() const;

  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::weak_ptr<TextureLedger> life_;
  bool tracked_ = false;
};

}  // namespace engine

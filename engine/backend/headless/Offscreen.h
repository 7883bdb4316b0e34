#pragma once
// Software rendering into a surface, with no window and no display at all.
#include <SDL.h>

#include <filesystem>

#include "engine/display/DrawContext.h"

namespace engine {

class Engine;

class Offscreen {
public:
  Offscreen(int width, int height);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return surface_; }
  // Draws the engine's current frame; pixels are in surface() afterwards.
  void render(Engine& engine);
  bool savePng(const std::filesystem::path& file) const;

private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  RendererLife rendererLife_ = makeRendererLife();
};

}  // namespace engine

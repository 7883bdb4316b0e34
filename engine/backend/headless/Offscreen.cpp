/*
 * Draws engine frames with SDL's software renderer into a memory surface, which can then be saved
 * as a PNG.
 */
#include "engine/backend/headless/Offscreen.h"

#include <SDL_image.h>

#include "engine/backend/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Offscreen::Offscreen(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // If the surface or the renderer cannot be made, renderer_ stays null and render() does nothing.
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) logLine(std::string("Offscreen rendering unavailable: ") + SDL_GetError());
}

Offscreen::~Offscreen() {
  // Textures cached for the renderer must learn first that it (and they) will be gone.
  rendererLife_.reset();
  // The renderer draws into the surface, so it is destroyed first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Offscreen::render(Engine& engine) {
  if (!renderer_) return;
  engine.render(renderer_, rendererLife_);
  // SDL may batch draw commands; the flush makes them reach the surface before its pixels are
  // read.
  SDL_RenderFlush(renderer_);
}

bool Offscreen::savePng(const std::filesystem::path& file) const {
  return surface_ && IMG_SavePNG(surface_, file.string().c_str()) == 0;
}

}  // namespace engine

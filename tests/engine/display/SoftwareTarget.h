#pragma once
// A software renderer (the headless driver's kind) on a surface of its own, with its life
// token, cleared to black.
#include <SDL.h>

#include "engine/display/DrawContext.h"

namespace engine::testing {

struct SoftwareTarget {
  explicit SoftwareTarget(int w = 8, int h = 8)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface)) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  ~SoftwareTarget() {
    life.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  // Drawing into it, its output's size known; `recording` notes the calls.
  DrawContext context(DrawRecording* recording = nullptr) const {
    DrawContext ctx{renderer, 1, 0, life};
    ctx.outputWidth = surface->w;
    ctx.outputHeight = surface->h;
    ctx.recording = recording;
    return ctx;
  }
  Uint8 redAt(int x, int y) const {
    SDL_RenderFlush(renderer);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x], surface->format, &r, &g, &b);
    return r;
  }

  SDL_Surface* surface;
  SDL_Renderer* renderer;
  RendererLife life = makeRendererLife();
};

}  // namespace engine::testing

#pragma once
// Solid-colour PNG files written for a test.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

namespace engine::testing {

inline bool writePng(const std::filesystem::path& file, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
  const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine::testing

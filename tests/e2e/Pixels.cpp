/*
 * Decodes two image files into surfaces of one pixel format and counts the positions whose 32-bit
 * values differ, alpha included.
 */
#include "Pixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

namespace pixelse2e {

int differingPixels(const std::filesystem::path& a, const std::filesystem::path& b) {
  using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
  auto read = [](const std::filesystem::path& png) {
    Surface raw(IMG_Load(png.string().c_str()), SDL_FreeSurface);
    // A null result stands for a file that does not load or convert, and the caller turns it into
    // -1.
    return Surface(raw ? SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr, SDL_FreeSurface);
  };
  const Surface x = read(a), y = read(b);
  if (!x || !y || x->w != y->w || x->h != y->h) return -1;
  int count = 0;
  for (int row = 0; row < x->h; ++row) {
    // Each surface's own pitch, in bytes, finds the row, because SDL may pad rows beyond w * 4.
    const auto* px = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(x->pixels) + row * x->pitch);
    const auto* py = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(y->pixels) + row * y->pitch);
    for (int col = 0; col < x->w; ++col) count += px[col] != py[col];
  }
  return count;
}

}  // namespace pixelse2e

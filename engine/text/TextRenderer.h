#pragma once
// Turns a string into a picture through the font chain: split into runs by font and
// direction, shaped by HarfBuzz inside SDL_ttf, wrapped between words (or between
// ideographs), lines ordered right to left when the paragraph starts right to left.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/text/BitmapTextLayout.h"
#include "engine/text/FontRegistry.h"

namespace engine {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The largest texture side every renderer the game runs on can take (phones' GPUs among
// them); the software renderer takes any size.
inline constexpr int kMaxTextSurfaceSide = 4096;

struct TextRenderRequest {
  std::string font;
  int pixelSize = 16;
  std::string text;  // UTF-8; '\n' starts a new line
  TextAlign align = TextAlign::Left;
  int wrapWidth = 0;  // pixels; 0 never wraps
  // Neither side of the picture goes past this: a word wider than the wrap width is broken,
  // a line wider than this is cut, and lines below this height are left out.
  int maxSide = kMaxTextSurfaceSide;
};

struct RenderedText {
  SurfacePtr surface;  // white glyphs on transparent; empty for an empty text
  int width = 0;       // pixels
  int height = 0;
};

RenderedText renderText(FontRegistry& fonts, const TextRenderRequest& request);

}  // namespace engine

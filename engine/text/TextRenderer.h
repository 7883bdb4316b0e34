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

struct TextRenderRequest {
  std::string font;
  int pixelSize = 16;
  std::string text;  // UTF-8; '\n' starts a new line
  TextAlign align = TextAlign::Left;
  int wrapWidth = 0;  // pixels; 0 never wraps
};

struct RenderedText {
  SurfacePtr surface;  // white glyphs on transparent; empty for an empty text
  int width = 0;       // pixels
  int height = 0;
};

RenderedText renderText(FontRegistry& fonts, const TextRenderRequest& request);

}  // namespace engine

#pragma once
// How a text's glyphs are painted beyond their shape: filled top to bottom with a gradient,
// ringed by an outline, and cast a shadow (the menu title's sweet-shop look, counts readable on
// any picture). The glyphs, rendered white, are painted once into a picture of their own, so
// drawing the text stays one copy.
#include <SDL.h>

#include <memory>

#include "engine/display/Color.h"
#include "engine/text/TextRenderer.h"

namespace engine {

struct TextLook {
  Color fillTop{1, 1, 1, 1}, fillBottom{1, 1, 1, 1};
  double outline = 0;  // content units round every glyph
  Color outlineColor{0, 0, 0, 1};
  double shadowX = 0, shadowY = 0;  // content units, of the outlined glyphs' shadow
  Color shadowColor{0, 0, 0, 0};
};

// The margins the look adds round the glyphs, in pixels at `pixelsPerUnit`.
struct TextLookMargins {
  int left = 0, top = 0, right = 0, bottom = 0;
};
TextLookMargins lookMargins(const TextLook& look, double pixelsPerUnit);

// `glyphs` (white on transparent, ARGB8888) painted with `look`: a larger picture, by the margins.
SurfacePtr paintGlyphs(const SDL_Surface& glyphs, const TextLook& look, double pixelsPerUnit);

}  // namespace engine

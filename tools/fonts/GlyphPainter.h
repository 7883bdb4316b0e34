#pragma once
// Draws single characters of a typeface in the title look: a soft drop shadow, a dark
// rounded outline, a vertical gradient fill and a light band along the top edges.
#include <memory>
#include <string>

#include "tools/fonts/Image.h"
#include "tools/fonts/Style.h"

namespace fonttool {

struct PaintedGlyph {
  Image image;
  int xoffset = 0;   // from the pen position to the image's left edge
  int yoffset = 0;   // from the top of the line to the image's top edge
  int xadvance = 0;
};

class GlyphPainter {
public:
  GlyphPainter(const std::filesystem::path& fontFile, const Style& style);
  ~GlyphPainter();
  GlyphPainter(const GlyphPainter&) = delete;
  GlyphPainter& operator=(const GlyphPainter&) = delete;

  std::string familyName() const;
  // Throws std::runtime_error when the typeface has no glyph for `code`.
  PaintedGlyph paint(char32_t code) const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fonttool

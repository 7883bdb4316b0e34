#pragma once
// The look and the metrics of a generated bitmap font, read from a small text file:
// one "key value..." line each; a line whose first word starts with '#' is a comment.
#include <array>
#include <filesystem>
#include <string>

namespace fonttool {

struct Colour {
  std::array<double, 3> rgb{};  // 0..1
  double alpha = 1;
};

struct Style {
  int size = 64;            // the font's nominal size, as the description states it
  int em = 64;              // pixels per em the glyphs are drawn at
  int lineHeight = 97;
  int base = 75;            // from the top of a line to the baseline
  int pageWidth = 1024;
  int pageHeight = 512;
  int spacing = 2;          // empty pixels between glyphs on the page
  int spaceAdvance = 22;
  double outline = 4;       // outline width, pixels
  Colour outlineColour{{0.29, 0.14, 0.07}, 1};
  int shadowX = 0;
  int shadowY = 4;
  Colour shadowColour{{0.2, 0.1, 0.04}, 0.45};
  Colour fillTop{{1.0, 0.95, 0.48}, 1};
  Colour fillBottom{{1.0, 0.55, 0.1}, 1};
  Colour highlight{{1, 1, 1}, 0.55};
  int highlightDepth = 3;   // how far below a top edge the highlight reaches
};

// Throws std::runtime_error naming the file and line of the first bad line.
Style readStyle(const std::filesystem::path& file);

}  // namespace fonttool

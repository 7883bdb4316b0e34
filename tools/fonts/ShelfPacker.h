#pragma once
// Places rectangles on a page in rows ("shelves"), tallest first, keeping a gap between them.
#include <optional>
#include <vector>

namespace fonttool {

struct Size {
  int width = 0;
  int height = 0;
};

struct Place {
  int x = 0;
  int y = 0;
};

// One place per size, in the order given; nothing when they do not all fit.
std::optional<std::vector<Place>> packShelves(const std::vector<Size>& sizes, int pageWidth, int pageHeight, int gap);

}  // namespace fonttool

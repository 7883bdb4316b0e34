/*
 * Fills a page row by row from the tallest rectangle down, giving up as soon as one does not fit.
 */
#include "tools/fonts/ShelfPacker.h"

#include <algorithm>
#include <numeric>

namespace fonttool {

std::optional<std::vector<Place>> packShelves(const std::vector<Size>& sizes, int pageWidth, int pageHeight, int gap) {
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorting indices leaves `sizes` untouched, and equal heights keep their input order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].height > sizes[b].height; });

  std::vector<Place> places(sizes.size());
  int x = 0;
  int y = 0;
  int shelfHeight = 0;
  for (size_t i : order) {
    const Size& s = sizes[i];
    if (s.width > pageWidth) return std::nullopt;
    // No gap is needed at the page edge: on a 100-wide page with gap 2, widths 60 and 38 share a
    // row (62 + 38 = 100).
    if (x > 0 && x + s.width > pageWidth) {
      y += shelfHeight + gap;
      x = 0;
      shelfHeight = 0;
    }
    if (y + s.height > pageHeight) return std::nullopt;
    places[i] = {x, y};
    x += s.width + gap;
    shelfHeight = std::max(shelfHeight, s.height);
  }
  return places;
}

}  // namespace fonttool

/*
 * Places items in a single pass: the current row gathers width and height until it ends, and
 * closeRow then writes its placements, since centring needs the finished totals.
 */
#include "engine/gui/FlowLayout.h"

#include <algorithm>

namespace engine::gui {

FlowResult flowLayout(const std::vector<FlowItem>& items, double availableWidth, double spacing) {
  FlowResult out;
  out.places.resize(items.size());
  size_t rowStart = 0;
  double rowWidth = 0, rowHeight = 0, top = 0;
  int row = 0;
  auto closeRow = [&](size_t end) {
    double left = std::max(0.0, (availableWidth - rowWidth) / 2);
    double x = left;
    for (size_t i = rowStart; i < end; ++i) {
      out.places[i] = {x, top + (rowHeight - items[i].height) / 2, row};
      x += items[i].width + spacing;
    }
  };
  for (size_t i = 0; i < items.size(); ++i) {
    bool empty = i == rowStart;
    // With 300 available and spacing 10, three 100-wide items measure 100, 210, then 320, so the
    // third wraps. The first item of a row is exempt, so an oversized one is still placed.
    bool overflow = !empty && rowWidth + spacing + items[i].width > availableWidth;
    if (!empty && (items[i].newRowBefore || overflow)) {
      closeRow(i);
      top += rowHeight + spacing;
      ++row;
      rowStart = i;
      rowWidth = rowHeight = 0;
      empty = true;
    }
    rowWidth += (empty ? 0 : spacing) + items[i].width;
    rowHeight = std::max(rowHeight, items[i].height);
  }
  if (!items.empty()) {
    closeRow(items.size());
    out.height = top + rowHeight;
  }
  return out;
}

}  // namespace engine::gui

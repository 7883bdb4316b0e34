#pragma once
// Automatic layout: items left to right, a new row when asked for or when the next
// item would not fit; each row centred in the available width.
#include <vector>

namespace engine::gui {

struct FlowItem {
  double width = 0, height = 0;
  bool newRowBefore = false;
};

struct FlowPlacement {
  double x = 0, y = 0;  // top-left
  int row = 0;
};

struct FlowResult {
  std::vector<FlowPlacement> places;
  double height = 0;  // from the first row's top to the last row's bottom
};

FlowResult flowLayout(const std::vector<FlowItem>& items, double availableWidth, double spacing);

}  // namespace engine::gui

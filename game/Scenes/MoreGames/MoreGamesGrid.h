#pragma once
// The More Games grid's arithmetic, apart from any display object: which apps go in
// and in what order, and where the next icon's centre lies.
#include <optional>
#include <vector>

#include "game/Promo/Classes/PromoJson.h"

namespace game {

// One app to try, with its place in the pop-in order (1 = first to pop in).
struct GridEntry {
  Json id;
  int position = 0;
};

// The menu's current app leads (position 1) whether or not the list names it; then
// every other id of the list, in list order, from position 2. Every id tried takes a
// position, whether or not its icon turns out to be shown.
std::vector<GridEntry> gridOrder(const std::optional<Json>& currentId, const Json& list);

// 2 icons a row on a portrait screen, 4 on a landscape one.
int iconsPerRowFor(double contentWidth, double contentHeight);

// Walks the grid's rows, icon by icon: call next() once per icon that is shown.
class GridCursor {
public:
  // `firstRowY` is the first row's centre line; `step` the content width / (iconsPerRow + 1).
  GridCursor(int iconsPerRow, double step, double iconSize, double firstRowY);

  struct Point {
    double x, y;
  };
  Point next();

  int iconCount() const { return iconCount_; }

private:
  int iconsPerRow_;
  double step_, iconSize_;
  int iconCount_ = 0;
  double currentX_ = 0, currentY_;
};

}  // namespace game

/*
 * Works out which apps the More Games grid lists and where each icon goes. gridOrder numbers the
 * current app and then the list without repeats, and GridCursor gives one point per call to
 * next(), left to right and then down, so each call moves the cursor on.
 */
#include "game/Scenes/MoreGamesGrid.h"

#include <algorithm>

namespace game {

// The list's first new app takes position 2 even when there is no current app. Current 5 with the
// list 5, 7, 7, 9 gives 5, 7, 9 at 1, 2, 3.
std::vector<GridEntry> gridOrder(const std::optional<Json>& currentId, const Json& list) {
  std::vector<GridEntry> order;
  int position = 1;
  if (currentId) order.push_back({*currentId, position});
  if (!list.is_array()) return order;
  for (const Json& id : list) {
    // The same JSON type and value: 2 and "2" are different apps. An app listed twice is shown once.
    const bool shown = std::any_of(order.begin(), order.end(), [&](const GridEntry& e) { return e.id == id; });
    if (shown) continue;
    order.push_back({id, ++position});
  }
  return order;
}

int iconsPerRowFor(double contentWidth, double contentHeight) { return contentHeight > contentWidth ? 2 : 4; }

GridCursor::GridCursor(int iconsPerRow, double step, double iconSize, double firstRowY)
    : iconsPerRow_(iconsPerRow), step_(step), iconSize_(iconSize), currentY_(firstRowY) {}

GridCursor::Point GridCursor::next() {
  const bool twoPerRow = iconsPerRow_ == 2;
  ++iconCount_;
  // With four per row, the fifth call starts a row at 0.7 steps, 1.5 icon sizes lower, and the
  // next three land at 1.9, 3.1 and 4.3 steps.
  if (iconCount_ > iconsPerRow_) {
    iconCount_ = 1;
    currentX_ = (twoPerRow ? 0.8 : 0.7) * step_;
    currentY_ += 1.5 * iconSize_;
  } else if (twoPerRow) {
    currentX_ += (iconCount_ == 1 ? 0.8 : 1.4) * step_;
  } else {
    currentX_ += (iconCount_ == 1 ? 0.7 : 1.2) * step_;
  }
  return {currentX_, currentY_};
}

}  // namespace game

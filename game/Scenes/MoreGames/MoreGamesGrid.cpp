#include "game/Scenes/MoreGames/MoreGamesGrid.h"

#include <algorithm>

namespace game {
namespace {

constexpr int kPortraitIconsPerRow = 2, kLandscapeIconsPerRow = 4;
// An icon's centre from the last one's, in steps: the first of a row, and each one after it.
struct ColumnSpacing {
  double first, next;
};
constexpr ColumnSpacing kTwoARow{0.8, 1.4}, kFourARow{0.7, 1.2};
constexpr double kRowPitch = 1.5;  // in icon sizes

}  // namespace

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

int iconsPerRowFor(double contentWidth, double contentHeight) {
  return contentHeight > contentWidth ? kPortraitIconsPerRow : kLandscapeIconsPerRow;
}

GridCursor::GridCursor(int iconsPerRow, double step, double iconSize, double firstRowY)
    : iconsPerRow_(iconsPerRow), step_(step), iconSize_(iconSize), currentY_(firstRowY) {}

GridCursor::Point GridCursor::next() {
  const ColumnSpacing& spacing = iconsPerRow_ == kPortraitIconsPerRow ? kTwoARow : kFourARow;
  ++iconCount_;
  if (iconCount_ > iconsPerRow_) {
    iconCount_ = 1;
    currentX_ = spacing.first * step_;
    currentY_ += kRowPitch * iconSize_;
  } else {
    currentX_ += (iconCount_ == 1 ? spacing.first : spacing.next) * step_;
  }
  return {currentX_, currentY_};
}

}  // namespace game

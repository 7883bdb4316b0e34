/*
 * Measures the smallest box round all the pieces and uses only its size to centre it.
 */
#include "game/Scenes/Game/SkeletonLayout.h"

#include <algorithm>
#include <limits>

namespace game {

SkeletonBox skeletonBox(const PieceList& pieces) {
  if (pieces.empty()) return {};
  // Inverted infinities let the first piece set all four sides, even at negative positions. An
  // empty list must return earlier, or the width would be minus infinity.
  SkeletonBox b{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (const Piece& p : pieces) {
    b.xMin = std::min(b.xMin, p.x);
    b.yMin = std::min(b.yMin, p.y);
    b.xMax = std::max(b.xMax, p.x + p.width);
    b.yMax = std::max(b.yMax, p.y + p.height);
  }
  return b;
}

SkeletonOrigin skeletonOrigin(const PieceList& pieces, double viewableWidth, double viewableHeight) {
  SkeletonBox b = skeletonBox(pieces);
  // A box of 600 x 400 in an area of 1000 x 700 gives (200, 150); a box larger than the area gives
  // a negative origin.
  return {(viewableWidth - b.width()) / 2, (viewableHeight - b.height()) / 2};
}

}  // namespace game

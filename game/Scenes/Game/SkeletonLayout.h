#pragma once
// Where an assembled skeleton stands: the bounding box of its four pieces (at show scale,
// relative to the animation frame) centred on the viewable area. The frame's top-left
// corner goes to the origin; the box's own offset is not subtracted.
#include "game/Configs/GameConfig.h"

namespace game {

struct SkeletonBox {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  double width() const { return xMax - xMin; }
  double height() const { return yMax - yMin; }
};

SkeletonBox skeletonBox(const PieceList& pieces);
// The frame's top-left corner on screen.
struct SkeletonOrigin {
  double x = 0, y = 0;
};
SkeletonOrigin skeletonOrigin(const PieceList& pieces, double viewableWidth, double viewableHeight);

}  // namespace game

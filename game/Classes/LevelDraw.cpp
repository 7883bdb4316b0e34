/*
 * Draws a level's numbers by rejection and works out the covering scale; up to three values are
 * barred for the second item, so maxDrop must be at least 4.
 */
#include "game/Classes/LevelDraw.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace game {

LevelDraw drawLevel(std::mt19937& random, int lastDino, int lastDrop1, int lastDrop2, int maxDino, int maxDrop) {
  LevelDraw d;
  do d.dino = engine::uniformInt(random, 1, maxDino);
  while (d.dino == lastDino && maxDino > 1);
  do d.drop1 = engine::uniformInt(random, 1, maxDrop);
  while (d.drop1 == lastDrop1 || d.drop1 == lastDrop2);
  do d.drop2 = engine::uniformInt(random, 1, maxDrop);
  while (d.drop2 == lastDrop1 || d.drop2 == lastDrop2 || d.drop2 == d.drop1);
  return d;
}

double coverScale(double imageWidth, double imageHeight, double viewableWidth, double viewableHeight) {
  if (imageWidth <= 0 || imageHeight <= 0) return 1;
  // The larger ratio wins: 1000x500 in 800x600 gives max(1.2, 0.8) = 1.2, hence 1200x600.
  return std::max(viewableHeight / imageHeight, viewableWidth / imageWidth);
}

}  // namespace game

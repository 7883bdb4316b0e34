#pragma once
// The random draw of one level: the landscape, and the dinosaur and two items the dig spots
// hide, never those of the previous level.
#include <random>

namespace game {

struct LevelDraw {
  int dino = 0;   // 1..maxDino
  int drop1 = 0;  // 1..maxDrop
  int drop2 = 0;
};

// Draws uniformly; a dinosaur equal to lastDino, or an item equal to lastDrop1 or lastDrop2
// (or to the first item), is drawn again.
LevelDraw drawLevel(std::mt19937& random, int lastDino, int lastDrop1, int lastDrop2, int maxDino, int maxDrop);

// The uniform scale that makes an image of imageWidth x imageHeight cover the whole viewable area.
double coverScale(double imageWidth, double imageHeight, double viewableWidth, double viewableHeight);

}  // namespace game

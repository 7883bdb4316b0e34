#pragma once
// How the particles of one type look and move, and how an emitter releases them.
#include <limits>
#include <string>

#include "engine/display/Color.h"

namespace engine {

struct ParticleType {
  std::string image;          // resource path
  double imageWidth = 32;     // content units at scale 1
  double imageHeight = 32;
  Color tint{1, 1, 1, 1};
  double alphaStart = 1;            // at birth, plus a uniform random amount up to alphaStartRandom
  double alphaStartRandom = 0;
  double scaleStart = 1;
  double scaleGrowthPerSecond = 0;
  double scaleMax = std::numeric_limits<double>::infinity();
  double directionSpread = 0;       // degrees either side of the emitter's direction
  double speedStart = 0;            // units per second, plus a uniform random amount up to speedRandom
  double speedRandom = 0;
  double dampingPerSecond = 0;      // the speed loses this fraction of itself per second, compounded per ms
  double gravityX = 0;              // units per second per second (y grows downwards)
  double gravityY = 0;
  double fadeStartMs = std::numeric_limits<double>::infinity();  // age at which the opacity starts to fall
  double fadePerSecond = 0;
  double maxLifeMs = 1000;
  bool killOutsideScreen = true;
  // Turned by up to this many degrees either way at birth, and spinning at spinPerSecond
  // plus up to spinRandom either way (clods tumble, stars twirl); 0 draws it unturned.
  double rotationRandom = 0;
  double spinPerSecond = 0;
  double spinRandom = 0;
};

struct EmitterSpec {
  double x = 0;
  double y = 0;
  double direction = 0;  // degrees clockwise from straight up
};

struct Particle {
  double x = 0, y = 0;
  double vx = 0, vy = 0;  // units per second
  double alpha = 1;
  double scale = 1;
  double ageMs = 0;
  double rotation = 0, spin = 0;  // degrees, degrees per second
};

}  // namespace engine

/*
 * Builds one particle system with two emitters, one for a piece snapping in and one for the
 * finished skeleton, and fires short bursts from them. create() ties the particle types to the
 * emitters by name, so a burst call names only an emitter and a number. The burst and clear calls
 * do nothing while particles_ has no system.
 */
#include "game/Scenes/Game/SkeletonBursts.h"

#include <cmath>
#include <numbers>

namespace game {
namespace {

// Tints are written as 0 to 255 and divided down to the 0 to 1 range: 246 becomes about 0.96.
constexpr float kBurstChannelMax = 255.0f;
constexpr const char* kBoneDust = "BoneDust";
constexpr const char* kSnapStar = "SnapStar";
constexpr const char* kFanfareStar = "FanfareStar";
constexpr const char* kStarPicture = "Resource/gfx/particle_star.png";

}  // namespace

// A puff grows from 0.35 to its limit of 0.6 in 625 ms (0.25 / 0.4 per second), within its 800 ms
// life.
engine::ParticleType boneDustParticle() {
  return {
      .image = "Resource/gfx/particle_point.png",
      .imageWidth = 24,
      .imageHeight = 24,
      .tint = {246 / kBurstChannelMax, 236 / kBurstChannelMax, 210 / kBurstChannelMax, 1},  // the bones' cream
      .alphaStart = 0.8,
      .alphaStartRandom = 0.2,
      .scaleStart = 0.35,
      .scaleGrowthPerSecond = 0.4,
      .scaleMax = 0.6,
      .directionSpread = 180,
      .speedStart = 60,
      .speedRandom = 60,
      .dampingPerSecond = 3,
      .gravityY = 30,
      .fadeStartMs = 250,
      .fadePerSecond = 1.6,
      .maxLifeMs = 800,
  };
}

// From full alpha the fade takes about 556 ms (1 / 1.8 per second); starting at 300 ms, it is over
// shortly before the life limit of 900 ms cuts the star off.
engine::ParticleType snapStarParticle() {
  return {
      .image = kStarPicture,
      .imageWidth = 14,
      .imageHeight = 14,
      .scaleStart = 0.8,
      .directionSpread = 180,
      .speedStart = 90,
      .speedRandom = 70,
      .dampingPerSecond = 2.5,
      .gravityY = 120,
      .fadeStartMs = 300,
      .fadePerSecond = 1.8,
      .maxLifeMs = 900,
      .rotationRandom = 180,
      .spinRandom = 360,
  };
}

// The spread is much narrower than the snap's 180, so the direction given for each point in
// fanfareAround() shows in the flight.
engine::ParticleType fanfareStarParticle() {
  return {
      .image = kStarPicture,
      .imageWidth = 20,
      .imageHeight = 20,
      .scaleStart = 0.7,
      .scaleGrowthPerSecond = 0.4,
      .scaleMax = 1,
      .directionSpread = 40,
      .speedStart = 140,
      .speedRandom = 90,
      .dampingPerSecond = 1.5,
      .gravityY = 160,
      .fadeStartMs = 500,
      .fadePerSecond = 1.4,
      .maxLifeMs = 1300,
      .rotationRandom = 180,
      .spinRandom = 300,
  };
}

void SkeletonBursts::create(const engine::GroupPtr& group) {
  engine::ParticleSystem& system = particles_.create(group, "BurstLayer");
  system.createEmitter(kSnap, {});
  system.createEmitter(kFanfare, {});
  system.createParticleType(kBoneDust, boneDustParticle());
  system.createParticleType(kSnapStar, snapStarParticle());
  system.createParticleType(kFanfareStar, fanfareStarParticle());
  // Both kinds hang on the one emitter, so a single burst call in snapAt() sends out dust and
  // stars together.
  system.attach(kBoneDust, kSnap);
  system.attach(kSnapStar, kSnap);
  system.attach(kFanfareStar, kFanfare);
}

void SkeletonBursts::remove() { particles_.remove(); }

void SkeletonBursts::snapAt(double x, double y) {
  engine::ParticleSystem* system = particles_.system();
  if (!system) return;
  system->setPosition(kSnap, x, y);
  system->burst(kSnap, kSnapSparks);
}

void SkeletonBursts::fanfareAround(double x, double y, double width, double height) {
  engine::ParticleSystem* system = particles_.system();
  if (!system) return;
  // From points round the box's edge, each flying outwards from its middle.
  const double cx = x + width / 2, cy = y + height / 2;
  for (int k = 0; k < kFanfarePoints; ++k) {
    // The angle runs clockwise from the top, with y growing downwards. For a box 200 wide and 100
    // high at (0, 0), k = 2 gives 90 degrees and the point (200, 50), the middle of the right
    // side.
    const double a = 2 * std::numbers::pi * k / kFanfarePoints;
    const double dx = std::sin(a), dy = -std::cos(a);
    system->createEmitter(kFanfare, {.x = cx + dx * width / 2, .y = cy + dy * height / 2,
                                     .direction = a * 180 / std::numbers::pi});
    // The one emitter is set up anew for each point, so its burst has to come before the next
    // round moves it on.
    system->burst(kFanfare, kFanfareStars);
  }
}

void SkeletonBursts::clear() {
  if (auto* system = particles_.system()) system->clearParticles();
}

}  // namespace game

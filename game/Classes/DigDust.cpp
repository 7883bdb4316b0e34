/*
 * Runs two emitters in one particle system: a steady one for dust that follows the finger, and one
 * that throws clods in bursts. create() must come first, since the system exists only between it
 * and remove(); outside that span the start, move, stop and fling calls do nothing and emitting()
 * is false. Both emitters are placed in the coordinates of the group given to create().
 */
#include "game/Classes/DigDust.h"

#include "engine/display/ContentArea.h"

namespace game {
namespace {

// Brings 0..255 colour values to the 0..1 range of a tint: 133 becomes about 0.52.
constexpr float kChannelMax = 255.0f;
// A standard gravity of 0.98 at 0.02 of its strength, in units per second per second.
constexpr double kGravity = 0.02 * 0.98 * 1000;
constexpr const char* kClodLight = "Clod";
constexpr const char* kClodDark = "DarkClod";

}  // namespace

// Growing by 0.5 a second from 0.4, a particle reaches its 0.6 limit after 400 ms, before the fade
// begins at 500 ms. A starting alpha of 0.7 then takes another 700 ms to go, within the 1500 ms
// life.
engine::ParticleType dustParticle() {
  return {
      .image = "Resource/gfx/particle_point.png",
      .imageWidth = 32,
      .imageHeight = 32,
      .tint = {133 / kChannelMax, 88 / kChannelMax, 27 / kChannelMax, 1},  // brown
      .alphaStart = 0.7,
      .alphaStartRandom = 0.3,
      .scaleStart = 0.4,
      .scaleGrowthPerSecond = 0.5,
      .scaleMax = 0.6,
      .directionSpread = 90,
      .speedStart = 100,
      .speedRandom = 50,
      .dampingPerSecond = 4,
      .gravityY = kGravity,
      .fadeStartMs = 500,
      .fadePerSecond = 1.0,
      .maxLifeMs = 1500,
      .killOutsideScreen = true,
  };
}

// One shade multiplies all three channels, so a clod darkens without changing hue. The fade is
// matched to the life: from 400 ms, 3.5 a second takes away a full alpha in about 286 ms, just
// short of 700 ms.
engine::ParticleType clodParticle(double size, float shade) {
  return {
      .image = "Resource/gfx/particle_clod.png",
      .imageWidth = size,
      .imageHeight = size,
      .tint = {shade, shade, shade, 1},
      .directionSpread = 55,
      .speedStart = 120,
      .speedRandom = 90,
      .dampingPerSecond = 0.6,
      .gravityY = 700,
      .fadeStartMs = 400,
      .fadePerSecond = 3.5,
      .maxLifeMs = 700,
      .killOutsideScreen = true,
      .rotationRandom = 180,
      .spinRandom = 420,
  };
}

// content_ is declared before particles_, so the content area is read before the services are
// moved away; keep that member order.
DigDust::DigDust(engine::ParticleServices services) : content_(services.content), particles_(std::move(services)) {}

DigDust::~DigDust() = default;

void DigDust::create(const engine::GroupPtr& group) {
  // Inside the screen, not above every scene.
  engine::ParticleSystem& system = particles_.create(group, "DustLayer");
  system.createEmitter(kEmitter,
                       {.x = content_.contentWidth() * kRestXFraction, .y = content_.contentHeight(), .direction = kStraightUp});
  system.createParticleType(kDust, dustParticle());
  system.attach(kDust, kEmitter);
  // No position here, as flingClods() sets one before each burst.
  system.createEmitter(kClods, {.direction = kStraightUp});
  system.createParticleType(kClodLight, clodParticle(11, 1));
  system.createParticleType(kClodDark, clodParticle(8, 0.72f));
  system.attach(kClodLight, kClods);
  system.attach(kClodDark, kClods);
}

void DigDust::remove() { particles_.remove(); }

void DigDust::startEmitter(double x, double y) {
  engine::ParticleSystem* system = particles_.system();
  if (!system) return;
  // Placed before starting, so that the first dust does not appear where the last dig ended.
  system->setPosition(kEmitter, x, y);
  system->start(kEmitter, kPeriodMs, kParticlesPerSecond);
}

void DigDust::setEmitterPosition(double x, double y) {
  if (auto* system = particles_.system()) system->setPosition(kEmitter, x, y);
}

void DigDust::stopEmitter() {
  if (auto* system = particles_.system()) system->stop(kEmitter);
}

void DigDust::flingClods(double x, double y) {
  engine::ParticleSystem* system = particles_.system();
  if (!system) return;
  system->setPosition(kClods, x, y);
  system->burst(kClods, kClodsPerStroke);
}

bool DigDust::emitting() const {
  const engine::ParticleSystem* system = particles_.system();
  return system && system->emitting(kEmitter);
}

}  // namespace game

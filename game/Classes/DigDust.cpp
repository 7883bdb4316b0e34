#include "game/Classes/DigDust.h"

#include "engine/display/ContentArea.h"

namespace game {
namespace {

constexpr float kChannelMax = 255.0f;
// A standard gravity of 0.98 at 0.02 of its strength, in units per second per second.
constexpr double kGravity = 0.02 * 0.98 * 1000;
constexpr const char* kClodLight = "Clod";
constexpr const char* kClodDark = "DarkClod";

}  // namespace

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

DigDust::DigDust(engine::ParticleServices services) : services_(std::move(services)) {}

DigDust::~DigDust() {
  if (system_) system_->cleanUp();
}

void DigDust::create(const engine::GroupPtr& group) {
  remove();
  // Inside the screen, not above every scene.
  layer_ = engine::Group::create();
  layer_->name = "DustLayer";
  group->insert(layer_);
  system_.emplace(engine::ParticleServices{services_.clock, services_.random, services_.images, services_.content,
                                           services_.frames, layer_});
  system_->startUpdates();
  const engine::ContentArea& c = services_.content;
  system_->createEmitter(kEmitter,
                         {.x = c.contentWidth() * kRestXFraction, .y = c.contentHeight(), .direction = kStraightUp});
  system_->createParticleType(kDust, dustParticle());
  system_->attach(kDust, kEmitter);
  system_->createEmitter(kClods, {.direction = kStraightUp});
  system_->createParticleType(kClodLight, clodParticle(11, 1));
  system_->createParticleType(kClodDark, clodParticle(8, 0.72f));
  system_->attach(kClodLight, kClods);
  system_->attach(kClodDark, kClods);
}

void DigDust::remove() {
  if (system_) system_->cleanUp();
  system_.reset();
  if (layer_) layer_->removeSelf();
  layer_.reset();
}

void DigDust::startEmitter(double x, double y) {
  if (!system_) return;
  system_->setPosition(kEmitter, x, y);
  system_->start(kEmitter, kPeriodMs, kParticlesPerSecond);
}

void DigDust::setEmitterPosition(double x, double y) {
  if (system_) system_->setPosition(kEmitter, x, y);
}

void DigDust::stopEmitter() {
  if (system_) system_->stop(kEmitter);
}

void DigDust::flingClods(double x, double y) {
  if (!system_) return;
  system_->setPosition(kClods, x, y);
  system_->burst(kClods, kClodsPerStroke);
}

bool DigDust::emitting() const { return system_ && system_->emitting(kEmitter); }

}  // namespace game

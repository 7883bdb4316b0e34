#pragma once
// The dust that follows the shovel while a finger digs, and the clods of soil each stroke
// flings from the blade: a particle system in its own layer of the game screen's group, the
// dust's emitter and particle type, and the clods' emitter with a light and a dark clod.

#include "engine/display/Group.h"
#include "engine/fx/LayeredParticles.h"

namespace game {

class DigDust {
public:
  static constexpr const char* kEmitter = "Emitter";
  static constexpr const char* kDust = "Dust";
  static constexpr const char* kClods = "Clods";
  static constexpr int kClodsPerStroke = 3;  // of each of the two clods
  // Each start emits for longer than any dig, until stop().
  static constexpr double kPeriodMs = 99999;
  static constexpr double kParticlesPerSecond = 25;
  // Where the emitter waits: at the bottom, halfway across.
  static constexpr double kRestXFraction = 0.5;
  static constexpr double kStraightUp = 0;

  explicit DigDust(engine::ParticleServices services);
  ~DigDust();

  // The dust layer on top of `group` (revealed finds and the panels cover the dust), and the
  // system's per-frame updates. Again after remove(): a fresh system.
  void create(const engine::GroupPtr& group);
  // The whole system goes: emitter, type, live particles and updates.
  void remove();

  void startEmitter(double x, double y);
  void setEmitterPosition(double x, double y);
  void stopEmitter();
  bool emitting() const;
  // A stroke's clods, thrown up from (x, y) to tumble and fall.
  void flingClods(double x, double y);
  engine::ParticleSystem* system() { return particles_.system(); }

private:
  const engine::ContentArea& content_;
  engine::LayeredParticles particles_;
};

// The dust particle's look and movement.
engine::ParticleType dustParticle();
// A clod's: `size` units, `shade` times the soil's own colours.
engine::ParticleType clodParticle(double size, float shade);

}  // namespace game

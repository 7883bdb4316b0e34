#pragma once
// Named emitters releasing particles of the types attached to them. Particles live in
// the system, not in any scene, and are drawn by one layer object (normally in the
// stage's overlay, above every scene). The simulation runs from a frame listener.
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FrameListeners.h"
#include "engine/core/Tasks.h"
#include "engine/display/ContentArea.h"
#include "engine/display/Group.h"
#include "engine/display/ImageStore.h"
#include "engine/fx/ParticleTypes.h"

namespace engine {

struct ParticleServices {
  const Clock& clock;
  std::mt19937& random;
  ImageStore& images;
  const ContentArea& content;  // particles leaving the visible screen are removed
  FrameListeners& frames;
  GroupPtr layer;              // where the particles are drawn
};

class ParticleLayer;

class ParticleSystem {
public:
  explicit ParticleSystem(ParticleServices services);
  ~ParticleSystem();
  ParticleSystem(const ParticleSystem&) = delete;
  ParticleSystem& operator=(const ParticleSystem&) = delete;

  // Creating a name again replaces it (an emitter keeps its live particles).
  void createEmitter(const std::string& name, EmitterSpec spec);
  void createParticleType(const std::string& name, ParticleType type);
  // Unknown names are logged and ignored.
  void attach(const std::string& typeName, const std::string& emitterName);

  // Emits `ratePerSecond` particles of every attached type for `periodMs`, starting now.
  void start(const std::string& emitterName, double periodMs, double ratePerSecond);
  // No new particles; those already out finish their life.
  void stop(const std::string& emitterName);
  // Releases `count` particles of every attached type at once, from where the emitter stands
  // (a burst), whether it is emitting or not.
  void burst(const std::string& emitterName, int count);
  void setPosition(const std::string& emitterName, double x, double y);
  bool emitting(const std::string& emitterName) const;

  // Registers update() with the frame listeners (once); cleanUp() cancels it.
  void startUpdates();
  // Advances every particle to `nowMs` and releases the new ones.
  void update(double nowMs);
  // Removes every emitter, type and live particle, the drawing layer and the per-frame update.
  void cleanUp();
  // Every live particle goes and no emitter emits; emitters and types stay.
  void clearParticles();

  size_t liveParticles() const;
  // Live particles of one emitter, per attached type name (tests, dumps).
  std::vector<const Particle*> particles(const std::string& emitterName) const;

private:
  friend class ParticleLayer;
  struct Flock {
    std::string type;
    std::vector<Particle> particles;
    double owed = 0;  // particles due but not yet released (fractions carry over between frames)
  };
  struct Emitter {
    EmitterSpec spec;
    bool emitting = false;
    double startMs = 0;
    double periodMs = 0;
    double rate = 0;
    std::vector<Flock> flocks;
  };

  void release(Emitter& e, Flock& f, const ParticleType& type);
  void advance(Particle& p, const ParticleType& type, double dtMs) const;
  bool offScreen(const Particle& p) const;

  ParticleServices services_;
  std::map<std::string, Emitter> emitters_;
  std::map<std::string, ParticleType> types_;
  std::map<std::string, PicturePtr> pictures_;
  std::shared_ptr<ParticleLayer> layer_;
  TaskHandle updates_;
  double lastMs_;
  bool cleared_ = false;  // particles went outside update(): the next frame draws them gone
};

}  // namespace engine

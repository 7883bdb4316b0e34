/*
 * Simulates particles in flocks, one flock per type attached to an emitter. Types, pictures and
 * emitters are looked up by name, and a type must exist before attach() accepts it. Each update()
 * ages and moves the living, removes the dead, then releases what the emission rate owes. The
 * layer object reads the same maps to draw, and the frame listener tells the frame loop whether
 * the particles need a redraw.
 */
#include "engine/core/Random.h"
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/fx/ParticleLayer.h"

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

ParticleSystem::ParticleSystem(ParticleServices services)
    : services_(std::move(services)), lastMs_(services_.clock.nowMs()) {
  layer_ = std::make_shared<ParticleLayer>(this);
  if (services_.layer) services_.layer->insert(layer_);
}

ParticleSystem::~ParticleSystem() {
  updates_.cancel();
  // The layer is shared and may outlive this system, so its pointer back must be cleared.
  layer_->detach();
  if (layer_->parent()) layer_->removeSelf();
}

void ParticleSystem::createEmitter(const std::string& name, EmitterSpec spec) {
  Emitter& e = emitters_[name];
  // Only the spec is replaced: flocks and any running emission carry on.
  e.spec = spec;
  // cleanUp() takes the layer out of the tree; making an emitter afterwards puts it back.
  if (!layer_->parent() && services_.layer) services_.layer->insert(layer_);
}

void ParticleSystem::createParticleType(const std::string& name, ParticleType type) {
  // Kept at the largest size a particle grows to (when it grows no further than its picture),
  // so each is drawn from few pixels.
  const double largest = std::isfinite(type.scaleMax) ? std::min(1.0, std::max(type.scaleStart, type.scaleMax)) : 1.0;
  // A 32-unit picture with scaleStart 0.5 and scaleMax 0.8 is loaded for 25.6 units; with no
  // finite scaleMax, for the full 32. This must come before the type is moved away below.
  pictures_[name] = services_.images.load(type.image, type.imageWidth * largest, type.imageHeight * largest);
  types_[name] = std::move(type);
}

void ParticleSystem::attach(const std::string& typeName, const std::string& emitterName) {
  auto e = emitters_.find(emitterName);
  if (e == emitters_.end() || !types_.count(typeName)) {
    logLine("Particles: cannot attach type '" + typeName + "' to emitter '" + emitterName + "'");
    return;
  }
  auto& flocks = e->second.flocks;
  bool attached = std::any_of(flocks.begin(), flocks.end(), [&](const Flock& f) { return f.type == typeName; });
  // Attaching the same type twice changes nothing, so its rate is not doubled.
  if (!attached) flocks.push_back({typeName, {}, 0});
}

void ParticleSystem::start(const std::string& emitterName, double periodMs, double ratePerSecond) {
  auto e = emitters_.find(emitterName);
  if (e == emitters_.end()) {
    logLine("Particles: no emitter '" + emitterName + "'");
    return;
  }
  e->second.emitting = true;
  e->second.startMs = services_.clock.nowMs();
  e->second.periodMs = periodMs;
  e->second.rate = ratePerSecond;
  // A fraction left from an earlier run would otherwise release the first particle too soon.
  for (auto& f : e->second.flocks) f.owed = 0;
}

void ParticleSystem::stop(const std::string& emitterName) {
  auto e = emitters_.find(emitterName);
  if (e != emitters_.end()) e->second.emitting = false;
}

void ParticleSystem::burst(const std::string& emitterName, int count) {
  auto e = emitters_.find(emitterName);
  if (e == emitters_.end()) {
    logLine("Particles: no emitter '" + emitterName + "'");
    return;
  }
  for (auto& f : e->second.flocks) {
    auto type = types_.find(f.type);
    if (type == types_.end()) continue;
    for (int i = 0; i < count; ++i) release(e->second, f, type->second);
  }
}

void ParticleSystem::setPosition(const std::string& emitterName, double x, double y) {
  auto e = emitters_.find(emitterName);
  if (e == emitters_.end()) return;
  e->second.spec.x = x;
  e->second.spec.y = y;
}

bool ParticleSystem::emitting(const std::string& emitterName) const {
  auto e = emitters_.find(emitterName);
  return e != emitters_.end() && e->second.emitting;
}

void ParticleSystem::startUpdates() {
  if (updates_.active()) return;
  // Time that passed before the updates began is not simulated.
  lastMs_ = services_.clock.nowMs();
  // With nothing alive and nothing emitting the screen holds still for the particles.
  updates_ = services_.frames.addReporting([this](double nowMs) {
    // Particles cleared since the last frame are still on the screen until it is drawn again.
    const bool before = liveParticles() > 0 || std::exchange(cleared_, false);
    update(nowMs);
    // Looks at both sides of the step: when the last particle dies in it, one more drawing is
    // needed to take it off the screen.
    if (before || liveParticles() > 0) return true;
    for (const auto& [name, e] : emitters_)
      if (e.emitting) return true;
    return false;
  });
}

void ParticleSystem::release(Emitter& e, Flock& f, const ParticleType& t) {
  Particle p;
  p.x = e.spec.x;
  p.y = e.spec.y;
  p.alpha = std::min(1.0, t.alphaStart + t.alphaStartRandom * engine::uniformUnit(services_.random));
  // A start scale above the maximum is cut down at birth.
  p.scale = std::min(t.scaleStart, t.scaleMax);
  // Maps the random 0..1 to -1..1: direction 90 with spread 30 gives 60 to 120 degrees.
  double angle = (e.spec.direction + (engine::uniformUnit(services_.random) * 2 - 1) * t.directionSpread) * kPi / 180;
  double speed = t.speedStart + t.speedRandom * engine::uniformUnit(services_.random);
  p.vx = speed * std::sin(angle);
  // Angle 0 points up, hence the minus on y, which grows downwards; 90 degrees goes right.
  p.vy = -speed * std::cos(angle);
  // Drawn only when there is a turn to it, so types that never turn draw no differently.
  if (t.rotationRandom > 0) p.rotation = (engine::uniformUnit(services_.random) * 2 - 1) * t.rotationRandom;
  if (t.spinPerSecond != 0 || t.spinRandom > 0)
    p.spin = t.spinPerSecond + (engine::uniformUnit(services_.random) * 2 - 1) * t.spinRandom;
  f.particles.push_back(p);
}

void ParticleSystem::advance(Particle& p, const ParticleType& t, double dtMs) const {
  double dt = dtMs / 1000;
  p.ageMs += dtMs;
  // Compounding by elapsed milliseconds makes the damping independent of the frame rate: a value
  // of 1 keeps 0.999 per ms, about 0.984 over 16 ms and 0.37 over a second. The floor at 0 keeps a
  // large damping from giving pow() a negative base.
  double keep = std::pow(std::max(0.0, 1 - t.dampingPerSecond / 1000), dtMs);
  p.vx = p.vx * keep + t.gravityX * dt;
  p.vy = p.vy * keep + t.gravityY * dt;
  // Uses the velocity just updated, so gravity already shows in this step's movement.
  p.x += p.vx * dt;
  p.y += p.vy * dt;
  p.scale = std::min(t.scaleMax, p.scale + t.scaleGrowthPerSecond * dt);
  p.rotation += p.spin * dt;
  if (p.ageMs > t.fadeStartMs) {
    // Only the part of the step past the fade start counts: going from age 490 to 506 with a start
    // at 500 fades for 6 ms, not 16.
    double fadingFor = std::min(dtMs, p.ageMs - t.fadeStartMs) / 1000;
    p.alpha -= t.fadePerSecond * fadingFor;
  }
}

// Tests the centre alone, so a large picture can vanish while part of it is still in view.
bool ParticleSystem::offScreen(const Particle& p) const {
  const ContentArea& c = services_.content;
  double left = c.screenOriginX(), top = c.screenOriginY();
  return p.x < left || p.y < top || p.x > left + c.viewableContentWidth() || p.y > top + c.viewableContentHeight();
}

void ParticleSystem::update(double nowMs) {
  // A clock that steps back counts as no time passed.
  double dtMs = std::max(0.0, nowMs - lastMs_);
  lastMs_ = nowMs;
  for (auto& [name, e] : emitters_) {
    // Checked before releasing, so the frame that reaches the end of the period adds no particles,
    // even for the time just before it.
    if (e.emitting && nowMs >= e.startMs + e.periodMs) e.emitting = false;
    for (auto& f : e.flocks) {
      auto typeIt = types_.find(f.type);
      if (typeIt == types_.end()) continue;
      const ParticleType& t = typeIt->second;
      // The living move before new ones are released, so a newborn is first drawn at the emitter
      // with age 0.
      for (auto& p : f.particles) advance(p, t, dtMs);
      std::erase_if(f.particles, [&](const Particle& p) {
        return p.ageMs >= t.maxLifeMs || p.alpha <= 0 || (t.killOutsideScreen && offScreen(p));
      });
      if (!e.emitting) continue;
      // At 25 per second and 20 ms frames, 0.5 is owed per frame, so one particle comes out every
      // second frame.
      f.owed += e.rate * dtMs / 1000;
      // Rounding guard: 25 per second over 60 frames must give 25, not 24.
      while (f.owed >= 1 - 1e-9) {
        f.owed -= 1;
        release(e, f, t);
      }
    }
  }
}

// The layer object is kept and still points here, so the system can be filled again;
// startUpdates() must then be called anew.
void ParticleSystem::cleanUp() {
  updates_.cancel();
  emitters_.clear();
  types_.clear();
  pictures_.clear();
  if (layer_->parent()) layer_->removeSelf();
}

void ParticleSystem::clearParticles() {
  for (auto& [name, e] : emitters_) {
    e.emitting = false;
    for (auto& f : e.flocks) {
      // Remembered for the frame listener, which would otherwise see nothing alive and report no
      // change.
      cleared_ = cleared_ || !f.particles.empty();
      f.particles.clear();
    }
  }
}

size_t ParticleSystem::liveParticles() const {
  size_t n = 0;
  for (const auto& [name, e] : emitters_)
    for (const auto& f : e.flocks) n += f.particles.size();
  return n;
}

// The pointers lead into the flocks' vectors: any release or removal of particles can leave them
// dangling, so use them before the next update().
std::vector<const Particle*> ParticleSystem::particles(const std::string& emitterName) const {
  std::vector<const Particle*> out;
  auto e = emitters_.find(emitterName);
  if (e == emitters_.end()) return out;
  for (const auto& f : e->second.flocks)
    for (const auto& p : f.particles) out.push_back(&p);
  return out;
}

}  // namespace engine

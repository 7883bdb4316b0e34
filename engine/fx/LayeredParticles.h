#pragma once
// A particle system drawn in a layer of its own inside a group (a screen's), made afresh with
// create() and gone with remove(): its emitters, types, live particles, layer and per-frame
// update at once.
#include <optional>
#include <string>

#include "engine/display/Group.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {

class LayeredParticles {
public:
  // `services.layer` is not used: the layer is made by create().
  explicit LayeredParticles(ParticleServices services) : services_(std::move(services)) {}
  ~LayeredParticles() { remove(); }
  LayeredParticles(const LayeredParticles&) = delete;
  LayeredParticles& operator=(const LayeredParticles&) = delete;

  // A fresh system, updating every frame, in a layer named `layerName` on top of `parent`.
  ParticleSystem& create(const GroupPtr& parent, std::string layerName);
  void remove();

  ParticleSystem* system() { return system_ ? &*system_ : nullptr; }
  const ParticleSystem* system() const { return system_ ? &*system_ : nullptr; }
  const GroupPtr& layer() const { return layer_; }

private:
  ParticleServices services_;
  std::optional<ParticleSystem> system_;
  GroupPtr layer_;
};

}  // namespace engine

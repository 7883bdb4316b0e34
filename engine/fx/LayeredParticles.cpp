/*
 * Pairs a particle system with a layer group of its own. create() drops any earlier pair first, so
 * references to the old system end there; remove() cleans up the system before its layer goes, and
 * does nothing when there is none.
 */
#include "engine/fx/LayeredParticles.h"

namespace engine {

ParticleSystem& LayeredParticles::create(const GroupPtr& parent, std::string layerName) {
  remove();
  layer_ = Group::create();
  layer_->name = std::move(layerName);
  parent->insert(layer_);
  system_.emplace(ParticleServices{services_.clock, services_.random, services_.images, services_.content,
                                   services_.frames, layer_});
  system_->startUpdates();
  return *system_;
}

void LayeredParticles::remove() {
  if (system_) system_->cleanUp();
  system_.reset();
  if (layer_) layer_->removeSelf();
  layer_.reset();
}

}  // namespace engine

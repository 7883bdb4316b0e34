#pragma once
// Draws the live particles of one particle system: each a tinted quad of its type's
// picture, centred on the particle, scaled and faded.
#include "engine/display/DisplayObject.h"

namespace engine {

class ParticleSystem;

class ParticleLayer : public DisplayObject {
public:
  explicit ParticleLayer(ParticleSystem* system) : system_(system) { anchorX = anchorY = 0; }

  // The system is going away; draw nothing from now on.
  void detach() { system_ = nullptr; }

  void draw(const DrawContext& ctx, const Affine& toPixels, float opacity) override;
  bool hitsLocal(Point) const override { return false; }
  const char* typeName() const override { return "particles"; }
  void describe(nlohmann::json& out) const override;

private:
  ParticleSystem* system_;
};

}  // namespace engine

#include "engine/fx/ParticleLayer.h"

#include "engine/fx/ParticleSystem.h"

namespace engine {

void ParticleLayer::draw(const DrawContext& ctx, const Affine& toPixels, float opacity) {
  if (!system_) return;
  for (auto& entry : system_->emitters_) {
    const auto& emitter = entry.second;
    for (const auto& flock : emitter.flocks) {
      auto type = system_->types_.find(flock.type);
      auto pic = system_->pictures_.find(flock.type);
      if (type == system_->types_.end() || pic == system_->pictures_.end() || !pic->second) continue;
      SDL_Texture* texture = pic->second->texture(ctx);
      const ParticleType& t = type->second;
      for (const Particle& p : flock.particles) {
        double hw = t.imageWidth * p.scale / 2, hh = t.imageHeight * p.scale / 2;
        Color c{t.tint.r, t.tint.g, t.tint.b, static_cast<float>(t.tint.a * p.alpha * opacity)};
        drawQuad(ctx, toPixels, p.x - hw, p.y - hh, p.x + hw, p.y + hh, texture, c);
      }
    }
  }
}

void ParticleLayer::describe(nlohmann::json& out) const {
  out["particles"] = system_ ? system_->liveParticles() : 0;
}

}  // namespace engine

/*
 * Draws a particle system's flocks straight from its private maps, one quad per particle, using
 * the type for size and tint and the picture for the texture. It holds a plain pointer to the
 * system, which must call detach() before it dies.
 */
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
      if (flock.particles.empty()) continue;
      const ParticleType& t = type->second;
      // The type's tint is baked into a copy of the picture: each particle is then only faded.
      Color tint = t.tint;
      SDL_Texture* texture = nullptr;
      if (tint.r < 1 || tint.g < 1 || tint.b < 1) texture = pic->second->tintedTexture(ctx, tint);
      // With the tint already in the pixels, the colour goes back to white so it is not applied
      // twice. Without a tinted copy, the plain texture is coloured through the quad instead.
      if (texture)
        tint.r = tint.g = tint.b = 1;
      else
        texture = pic->second->texture(ctx);
      for (const Particle& p : flock.particles) {
        // Half sizes: 32 units wide at scale 0.5 gives 8 either side of the centre.
        double hw = t.imageWidth * p.scale / 2, hh = t.imageHeight * p.scale / 2;
        Color c{tint.r, tint.g, tint.b, static_cast<float>(tint.a * p.alpha * opacity)};
        if (p.rotation == 0) {
          drawQuad(ctx, toPixels, p.x - hw, p.y - hh, p.x + hw, p.y + hh, texture, c);
          continue;
        }
        // Read from the right: turned about its own centre, moved to its place, then taken to
        // pixels.
        const Affine turned = toPixels * Affine::translate(p.x, p.y) * Affine::rotateDegrees(p.rotation);
        drawQuad(ctx, turned, -hw, -hh, hw, hh, texture, c);
      }
    }
  }
}

void ParticleLayer::describe(nlohmann::json& out) const {
  out["particles"] = system_ ? system_->liveParticles() : 0;
}

}  // namespace engine

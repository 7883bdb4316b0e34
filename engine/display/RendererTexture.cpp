#include "engine/display/RendererTexture.h"

namespace engine {
namespace {
bool sameOwner(const std::weak_ptr<TextureLedger>& a, const std::weak_ptr<TextureLedger>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}
// True when the context carries a life token (even one that has since expired).
bool hasToken(const std::weak_ptr<TextureLedger>& life) { return !sameOwner(life, std::weak_ptr<TextureLedger>{}); }
}  // namespace

bool RendererTexture::rendererAlive() const { return !tracked_ || !life_.expired(); }

SDL_Texture* RendererTexture::get(const DrawContext& ctx) const {
  if (!texture_ || renderer_ != ctx.renderer || !rendererAlive()) return nullptr;
  if (hasToken(ctx.rendererLife) != tracked_) return nullptr;
  if (tracked_ && !sameOwner(life_, ctx.rendererLife)) return nullptr;
  return texture_;
}

void RendererTexture::set(const DrawContext& ctx, SDL_Texture* texture) {
  reset();
  texture_ = texture;
  renderer_ = ctx.renderer;
  life_ = ctx.rendererLife;
  tracked_ = hasToken(ctx.rendererLife);
  if (auto ledger = life_.lock()) ledger->made(texture);
}

void RendererTexture::reset() {
  // A texture whose renderer is gone was freed with it.
  if (texture_ && rendererAlive()) {
    if (auto ledger = life_.lock())
      ledger->destroy(texture_);
    else
      SDL_DestroyTexture(texture_);
  }
  texture_ = nullptr;
  renderer_ = nullptr;
  life_.reset();
  tracked_ = false;
}

}  // namespace engine

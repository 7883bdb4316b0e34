/*
 * Each tile() call marks its entry used; beginFrame() drops the entries left unmarked and then
 * clears the marks, so it has to run before the frame's first tile() call.
 */
#include "engine/display/FillTiles.h"

#include "engine/display/Textures.h"

namespace engine {

void FillTiles::beginFrame() {
  std::erase_if(tiles_, [](const auto& kv) { return !kv.second->used; });
  for (auto& [key, entry] : tiles_) entry->used = false;
}

SDL_Texture* FillTiles::tile(const DrawContext& ctx, SDL_Color c) {
  // Packed as ARGB8888, so one number serves as map key and pixel value: red 255 at alpha 128
  // gives 0x80FF0000.
  const Uint32 key = Uint32(c.a) << 24 | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
  auto& entry = tiles_[key];
  if (!entry) entry = std::make_unique<Entry>();
  entry->used = true;
  if (SDL_Texture* t = entry->texture.get(ctx)) return t;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, key);
  SDL_Texture* t = textureFromSurface(ctx.renderer, s);
  SDL_FreeSurface(s);
  if (!t) return nullptr;
  entry->texture.set(ctx, t);
  return t;
}

}  // namespace engine

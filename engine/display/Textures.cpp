/*
 * Makes textures from surfaces and as render targets, passing both through one helper that sets
 * alpha blending and linear scaling. A null from SDL goes through untouched, so the caller must
 * check for it.
 */
#include "engine/display/Textures.h"

namespace engine {
namespace {

SDL_Texture* asTheEngineDraws(SDL_Texture* texture) {
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace

SDL_Texture* textureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  return asTheEngineDraws(SDL_CreateTextureFromSurface(renderer, surface));
}

SDL_Texture* targetTexture(SDL_Renderer* renderer, int w, int h) {
  return asTheEngineDraws(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
}

bool filteredLikeTheEngine(SDL_Texture* texture) {
  // Linear has to come from the query itself; null or a failed query answers false.
  SDL_ScaleMode mode = SDL_ScaleModeNearest;
  return texture && SDL_GetTextureScaleMode(texture, &mode) == 0 && mode == SDL_ScaleModeLinear;
}

}  // namespace engine

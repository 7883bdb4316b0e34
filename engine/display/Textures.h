#pragma once
// Every texture the engine makes is made here, so that all of them are drawn alike: blended,
// and filtered linearly, so that a picture drawn larger or smaller than its pixels is smooth
// instead of stair-stepped (SDL's default is the nearest pixel).
#include <SDL.h>

namespace engine {

// A texture of `surface`'s pixels for `renderer` (null, with SDL's error, when none can be made).
SDL_Texture* textureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
// A texture `renderer` can draw into, w x h pixels of ARGB8888.
SDL_Texture* targetTexture(SDL_Renderer* renderer, int w, int h);
// True when `texture` is filtered as the engine draws its textures.
bool filteredLikeTheEngine(SDL_Texture* texture);

}  // namespace engine

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/display/DrawContext.h"

namespace engine {
namespace {

// A picture kept at the rounded size it is drawn at must be copied pixel for pixel wherever
// its fractional edges fall (a scaled copy would blur it, and is far slower).
TEST(DrawQuad, PictureOfItsRoundedDrawnSizeIsCopiedUnscaledAtAnyOffset) {
  constexpr int kW = 9;
  SDL_Surface* stripes = SDL_CreateRGBSurfaceWithFormat(0, kW, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int x = 0; x < kW; ++x) static_cast<Uint32*>(stripes->pixels)[x] = x % 2 ? 0xffffffff : 0xff000000;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, stripes);
  for (double offset : {0.0, 0.25, 0.6, 1.4}) {
    SDL_SetRenderDrawColor(r, 255, 0, 0, 255);
    SDL_RenderClear(r);
    // 8.5 pixels wide: the kept picture is 9 (rounded), drawn from wherever the offset puts it.
    drawQuad(DrawContext{r, 1, 0}, Affine{}, offset, 0, offset + 8.5, 1, t, Color{1, 1, 1, 1});
    SDL_RenderFlush(r);
    const int left = int(std::round(offset));
    for (int x = 0; x < kW; ++x)
      EXPECT_EQ(static_cast<Uint32*>(target->pixels)[left + x], x % 2 ? 0xffffffffu : 0xff000000u)
          << "offset " << offset << ", column " << x;
  }
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  SDL_FreeSurface(stripes);
}

}  // namespace
}  // namespace engine

// A text outlives the renderer that drew it (the driver's offscreen renderer goes first):
// it draws again in the next one, and its old texture is neither used nor freed twice.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/text/FontRegistry.h"
#include "engine/text/Text.h"

namespace engine {
namespace {

const std::filesystem::path kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

size_t redPixels(SDL_Surface* s) {
  size_t n = 0;
  const auto* px = static_cast<const Uint32*>(s->pixels);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Uint8 r = 0, g = 0, b = 0;
      SDL_GetRGB(px[y * (s->pitch / 4) + x], s->format, &r, &g, &b);
      n += r > 200 && g < 60 && b < 60;
    }
  return n;
}

TEST(TextRendererLife, DrawsAgainInEachNewRenderer) {
  if (!std::filesystem::exists(kFont)) GTEST_SKIP() << kFont << " is absent (deps/widgets.txt)";
  FontRegistry fonts;
  fonts.registerFont(std::string(kDefaultFont), {kFont});
  Text t(fonts, {"Dig", std::string(kDefaultFont), 20});
  t.fill = {1, 0, 0, 1};
  t.x = 50;
  t.y = 25;
  for (int round = 0; round < 3; ++round) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 50, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    RendererLife life = makeRendererLife();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    t.draw(DrawContext{renderer, 1, 0, life}, t.localTransform(), 1);
    SDL_RenderFlush(renderer);
    EXPECT_GT(redPixels(surface), 20u) << "renderer " << round;
    life.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
}

}  // namespace
}  // namespace engine

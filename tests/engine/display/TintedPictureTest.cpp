// Pictures drawn in one tint come from a pre-tinted copy: same look as the modulated draw,
// own colours back when drawn plain, no plain pixels held twice for a silhouette.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/ImageStore.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

constexpr int kSide = 16;

// Orange, its alpha falling from opaque on the left to clear on the right.
void writeFadingPng(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, 250, 140, 20, Uint8(255 - x * 17));
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

class TintedPictureTest : public testsupport::TempDirTest {
protected:
  void SetUp() override {
    writeFadingPng(tmp / "res/fade.png");
    target = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(target);
  }
  void TearDown() override {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }
  void clear() {
    SDL_SetRenderDrawColor(renderer, 60, 120, 200, 255);
    SDL_RenderClear(renderer);
  }
  std::vector<Uint32> drawn(Image& image) {
    clear();
    image.anchorX = image.anchorY = 0;
    image.draw(DrawContext{renderer, 1, 0}, image.localTransform(), 1);
    return pixels();
  }
  // The tint as the renderer's colour modulation gives it, straight from the file.
  std::vector<Uint32> modulated(Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* loaded = IMG_Load((tmp / "res/fade.png").string().c_str());
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, argb);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(loaded);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, r, g, b);
    clear();
    SDL_RenderCopy(renderer, t, nullptr, nullptr);
    SDL_DestroyTexture(t);
    return pixels();
  }
  std::vector<Uint32> pixels() {
    SDL_RenderFlush(renderer);
    std::vector<Uint32> out;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) out.push_back(static_cast<Uint32*>(target->pixels)[y * target->pitch / 4 + x]);
    return out;
  }
  // The largest difference of any channel of any pixel.
  int difference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
      for (int shift : {0, 8, 16, 24}) worst = std::max(worst, std::abs(int((a[i] >> shift) & 255) - int((b[i] >> shift) & 255)));
    return worst;
  }

  io::FileSystem files{tmp / "docs", tmp / "caches", tmp / "res"};
  ImageStore store{files};
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
};

TEST_F(TintedPictureTest, TintedDrawLooksLikeTheModulatedOne) {
  const struct {
    float r, g, b;
  } tints[] = {{0, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 0.2f, 0}};
  for (const auto& t : tints) {
    Image image(store, "fade.png");
    image.setFillColor(t.r, t.g, t.b);
    const auto ours = drawn(image);
    // The renderer blends a plain copy with its fast blitter, whose rounding of half-clear
    // pixels differs from the modulating one's by up to two steps of 255.
    EXPECT_LE(difference(ours, modulated(Uint8(t.r * 255 + 0.5f), Uint8(t.g * 255 + 0.5f), Uint8(t.b * 255 + 0.5f))), 2)
        << t.r << " " << t.g << " " << t.b;
  }
}

TEST_F(TintedPictureTest, SilhouetteKeepsOneCopyAndGetsItsColoursBackWhenDrawnPlain) {
  Image image(store, "fade.png");
  image.setFillColor(0, 0, 0);
  drawn(image);
  EXPECT_EQ(store.liveBytes(), size_t(kSide * kSide * 4)) << "the plain pixels are not held beside the copy";
  image.setFillColor(1, 1, 1);
  EXPECT_EQ(difference(drawn(image), modulated(255, 255, 255)), 0);
  image.setFillColor(0, 0, 0);
  EXPECT_LE(difference(drawn(image), modulated(0, 0, 0)), 2);
  EXPECT_EQ(store.liveBytes(), size_t(kSide * kSide * 4 * 2)) << "drawn both ways, both are kept";
}

TEST_F(TintedPictureTest, ChangingTintIsDrawnByModulation) {
  Image image(store, "fade.png");
  image.setFillColor(0, 0, 0);
  drawn(image);
  for (float grey : {0.3f, 0.6f, 0.3f, 0.0f}) {
    image.setFillColor(grey, grey, grey);
    const Uint8 g = Uint8(grey * 255 + 0.5f);
    EXPECT_EQ(difference(drawn(image), modulated(g, g, g)), 0) << grey;
  }
  EXPECT_EQ(store.liveBytes(), size_t(kSide * kSide * 4)) << "no tinted copy kept once the tint changes";
}

}  // namespace
}  // namespace engine

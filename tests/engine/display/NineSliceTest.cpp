// A framed picture spread to any size: its corners kept, its edges and middle repeated,
// and no gap between the slices wherever they fall.
#include "engine/display/NineSlice.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace engine {
namespace {

class NineSliceTest : public testsupport::TempDirTest {
protected:
  void SetUp() override {
    // 6 x 6 without alpha: 2-pixel corners red, edges green, the middle blue.
    std::filesystem::create_directories(tmp / "res");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 6, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) {
        const bool edgeX = x < 2 || x >= 4, edgeY = y < 2 || y >= 4;
        SDL_Rect px{x, y, 1, 1};
        SDL_FillRect(s, &px, SDL_MapRGB(s->format, edgeX && edgeY ? 255 : 0, edgeX != edgeY ? 255 : 0,
                                        !edgeX && !edgeY ? 255 : 0));
      }
    ASSERT_EQ(IMG_SavePNG(s, (tmp / "res/frame.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    target = SDL_CreateRGBSurfaceWithFormat(0, 31, 21, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(target);
  }
  void TearDown() override {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }
  Uint32 at(int x, int y) const { return static_cast<const Uint32*>(target->pixels)[y * target->pitch / 4 + x] & 0xffffff; }

  io::FileSystem files{tmp / "docs", tmp / "caches", tmp / "res"};
  ImageStore store{files};
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
};

TEST_F(NineSliceTest, CornersKeepTheirSizeEdgesAndMiddleRepeatAndTheSlicesMeetWithoutAGap) {
  NineSlice page(store, "frame.png", 2, 2);
  page.anchorX = page.anchorY = 0;
  page.x = 0.4;  // seams at fractional pixels
  page.width = 30;
  page.height = 20;
  SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
  SDL_RenderClear(renderer);
  DrawContext ctx{renderer, 1, 0};
  ctx.outputWidth = 31;
  ctx.outputHeight = 21;
  page.draw(ctx, page.localTransform(), 1);
  SDL_RenderFlush(renderer);
  EXPECT_EQ(at(0, 0), 0xff0000u);
  EXPECT_EQ(at(1, 1), 0xff0000u) << "a corner is 2 pixels, as in the file";
  EXPECT_EQ(at(29, 19), 0xff0000u);
  EXPECT_EQ(at(15, 0), 0x00ff00u) << "the top edge, along";
  EXPECT_EQ(at(0, 10), 0x00ff00u) << "the left edge";
  EXPECT_EQ(at(15, 10), 0x0000ffu) << "the middle";
  // Wherever its edges fall, no pixel between the slices is left undrawn.
  for (double offset : {0.2, 0.45, 0.7})
    for (double width : {28.3, 28.6, 29.2}) {
      page.x = page.y = offset;
      page.width = width;
      page.height = width - 10;
      SDL_RenderClear(renderer);
      page.draw(ctx, page.localTransform(), 1);
      SDL_RenderFlush(renderer);
      for (int y = 1; y < int(width) - 10; ++y)
        for (int x = 1; x < int(width); ++x)
          ASSERT_NE(at(x, y), 0xff00ffu) << "a gap at " << x << ", " << y << " drawn from " << offset << " " << width << " wide";
    }
  // Opaque and over all of it, it covers the output: what lies below need not be drawn.
  page.x = page.y = 0;
  page.width = 31;
  page.height = 21;
  EXPECT_TRUE(page.coversOutput(ctx, page.localTransform(), 1));
  EXPECT_FALSE(page.coversOutput(ctx, page.localTransform(), 0.5f));
}

}  // namespace
}  // namespace engine

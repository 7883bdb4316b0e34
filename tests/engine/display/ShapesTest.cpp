// Plain and rounded rectangles as they come out of the software renderer.
#include "engine/display/Shapes.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ShapesTest : public ::testing::Test {
protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 60, 60, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  void TearDown() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  // A 40 x 40 box centred on the 60 x 60 surface: it spans pixels 10..50.
  void draw(Rect& shape) {
    shape.x = shape.y = 30;
    shape.fill = {1, 1, 1, 1};
    shape.stroke = {1, 0, 0, 1};
    shape.strokeWidth = 2;
    shape.draw(DrawContext{renderer_, 1, 0}, shape.localTransform(), 1);
    SDL_RenderFlush(renderer_);
  }
  SDL_Color at(int x, int y) const {
    SDL_Color c{};
    SDL_GetRGB(static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x], surface_->format, &c.r,
               &c.g, &c.b);
    return c;
  }
  static bool is(SDL_Color c, Uint8 r, Uint8 g, Uint8 b) { return c.r == r && c.g == g && c.b == b; }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(ShapesTest, RectIsFilledWithItsStrokeOnTheOutline) {
  Rect r(40, 40);
  draw(r);
  EXPECT_TRUE(is(at(30, 30), 255, 255, 255));
  for (auto [x, y] : {std::pair{30, 10}, {10, 30}, {49, 30}, {30, 49}, {10, 10}, {49, 49}})
    EXPECT_TRUE(is(at(x, y), 255, 0, 0)) << x << "," << y;
  EXPECT_TRUE(is(at(5, 5), 0, 0, 0));
}

TEST_F(ShapesTest, RoundedRectLeavesItsCornersOutAndStrokesTheCurve) {
  RoundedRect r(40, 40, 10);
  draw(r);
  EXPECT_TRUE(is(at(30, 30), 255, 255, 255));
  for (auto [x, y] : {std::pair{30, 10}, {10, 30}, {49, 30}, {30, 49}})
    EXPECT_TRUE(is(at(x, y), 255, 0, 0)) << x << "," << y;
  // The box's own corners lie outside the rounding.
  for (auto [x, y] : {std::pair{11, 11}, {48, 11}, {11, 48}, {48, 48}})
    EXPECT_TRUE(is(at(x, y), 0, 0, 0)) << x << "," << y;
  // Further in along the diagonal through a corner: the stroke on the curve, then the fill.
  EXPECT_TRUE(is(at(12, 12), 255, 0, 0));
  EXPECT_TRUE(is(at(18, 18), 255, 255, 255)) << "inside the curve is fill";
}

}  // namespace
}  // namespace engine

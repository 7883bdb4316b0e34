// Painted glyphs: a gradient fill, an outline round them and a shadow below, on a white square
// standing for a glyph.
#include "engine/text/TextLook.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Argb {
  int a, r, g, b;
};

Argb pixelAt(const SDL_Surface& s, int x, int y) {
  const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch)[x];
  return {int(p >> 24), int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff)};
}

TEST(TextLook, GlyphsAreFilledTopToBottomRingedByTheOutlineAndCastTheirShadowBelow) {
  // A 10 x 10 "glyph" in a 20 x 20 picture, as renderText gives glyphs: white on transparent.
  SurfacePtr glyphs(SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(glyphs.get(), nullptr, 0);
  SDL_Rect square{5, 5, 10, 10};
  SDL_FillRect(glyphs.get(), &square, 0xffffffff);
  const TextLook look{.fillTop = {1, 0, 0, 1},
                      .fillBottom = {0, 0, 1, 1},
                      .outline = 1,
                      .outlineColor = {0, 1, 0, 1},
                      .shadowY = 2,
                      .shadowColor = {0, 0, 0, 0.5f}};
  // Two pixels a unit: a 2-pixel outline and a shadow 4 pixels down.
  const TextLookMargins m = lookMargins(look, 2);
  EXPECT_EQ(m.left, 2);
  EXPECT_EQ(m.top, 2);
  EXPECT_EQ(m.right, 2);
  EXPECT_EQ(m.bottom, 6);
  SurfacePtr painted = paintGlyphs(*glyphs, look, 2);
  ASSERT_TRUE(painted);
  ASSERT_EQ(painted->w, 24);
  ASSERT_EQ(painted->h, 28);
  // The square now lies at (7, 7) - (17, 17).
  const Argb top = pixelAt(*painted, 12, 7), bottom = pixelAt(*painted, 12, 16);
  EXPECT_EQ(top.a, 255);
  // The gradient runs over the text's line, of which the square is the middle half.
  EXPECT_GT(top.r, 2 * top.b) << "red at its top";
  EXPECT_GT(bottom.b, 2 * bottom.r) << "blue at its bottom";
  const Argb ring = pixelAt(*painted, 12, 5);
  EXPECT_EQ(ring.a, 255);
  EXPECT_EQ(ring.g, 255) << "the outline, two pixels out";
  const Argb shadow = pixelAt(*painted, 12, 22);
  EXPECT_NEAR(shadow.a, 128, 2) << "half-dark, below the outline";
  EXPECT_EQ(shadow.r + shadow.g + shadow.b, 0);
  EXPECT_EQ(pixelAt(*painted, 1, 1).a, 0) << "nothing far from the glyph";
}

}  // namespace
}  // namespace engine

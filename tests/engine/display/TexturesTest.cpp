// Every texture the engine makes is filtered, so a picture drawn larger than its pixels is
// smooth; and what an opaque cover hides is not drawn at all.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/display/DrawRecording.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/display/Textures.h"
#include "tests/engine/display/SoftwareTarget.h"
#include "tests/engine/display/TestImages.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using TexturesTarget = testing::SoftwareTarget;

class Textures : public testsupport::TempDirTest {
protected:
  io::FileSystem files{tmp / "docs", tmp / "caches", tmp / "res"};
  ImageStore store{files};
};

TEST_F(Textures, APictureDrawnLargerThanItsPixelsIsSmoothNotStairStepped) {
  // Two pixels, black and white, drawn 32 pixels wide: the nearest pixel would give only
  // black and white, filtering the shades between.
  std::filesystem::create_directories(tmp / "res");
  SDL_Surface* two = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  static_cast<Uint32*>(two->pixels)[0] = 0xff000000;
  static_cast<Uint32*>(two->pixels)[1] = 0xffffffff;
  ASSERT_EQ(IMG_SavePNG(two, (tmp / "res/two.png").string().c_str()), 0);
  SDL_FreeSurface(two);
  TexturesTarget t(32, 1);
  Image img(store, "two.png");
  img.anchorX = img.anchorY = 0;
  img.xScale = 16;
  img.draw(t.context(), img.localTransform(), 1);
  int shades = 0;
  for (int x = 0; x < 32; ++x) shades += t.redAt(x, 0) > 20 && t.redAt(x, 0) < 235;
  EXPECT_GE(shades, 8) << "left " << int(t.redAt(0, 0)) << ", middle " << int(t.redAt(16, 0));
}

TEST_F(Textures, EveryTextureTheEngineMakesIsFilteredAndTheLedgerTellsOneThatIsNot) {
  testing::writePng(tmp / "res/red.png", 8, 8, 255, 0, 0);
  TexturesTarget t(16, 16);
  Image plain(store, "red.png");
  Image tinted(store, "red.png", 4, 4);
  tinted.setFillColor(0, 0, 0);
  Rect shade(16, 16);
  shade.setFillColor(0, 0, 0, 0.5f);
  for (DisplayObject* o : std::initializer_list<DisplayObject*>{&plain, &tinted, &shade}) o->draw(t.context(), Affine{}, 1);
  const auto ledger = t.life;
  ASSERT_GE(ledger->count(), 2u);
  EXPECT_EQ(ledger->unfiltered(), 0u);

  // One made past the engine, with SDL's own default, is counted.
  SDL_Texture* own = SDL_CreateTexture(t.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
  ledger->made(own);
  EXPECT_EQ(ledger->unfiltered(), 1u);
  EXPECT_FALSE(filteredLikeTheEngine(own));
  ledger->destroy(own);
  EXPECT_EQ(ledger->unfiltered(), 0u);
}

TEST_F(Textures, InASoftwareRendererOnlyATurnedCopyTakesTheNearestPixelAndTheTextureStaysFiltered) {
  testing::writePng(tmp / "res/red.png", 8, 8, 255, 0, 0);
  TexturesTarget t(16, 16);
  ASSERT_TRUE(drawsInSoftware(t.renderer));
  Image img(store, "red.png");
  img.x = img.y = 8;
  img.xScale = 1.5;
  DrawRecording rec;
  DrawContext ctx = t.context(&rec);
  ctx.software = true;
  img.draw(ctx, img.localTransform(), 1);
  img.rotation = 30;
  img.draw(ctx, img.localTransform(), 1);
  ASSERT_EQ(rec.calls().size(), 2u);
  EXPECT_EQ(rec.calls()[0].kind, DrawCall::Kind::Copy);
  EXPECT_EQ(rec.calls()[0].scale, SDL_ScaleModeLinear) << "scaled, unturned: filtered";
  EXPECT_EQ(rec.calls()[1].kind, DrawCall::Kind::CopyEx);
  EXPECT_EQ(rec.calls()[1].scale, SDL_ScaleModeNearest) << "turned: the nearest pixel, at a quarter of the cost";
  EXPECT_TRUE(filteredLikeTheEngine(img.picture()->texture(ctx))) << "and the texture is filtered again afterwards";
}

TEST_F(Textures, WhatAnOpaqueCoverHidesIsNotDrawn) {
  testing::writePng(tmp / "res/below.png", 8, 8, 255, 0, 0);
  std::filesystem::create_directories(tmp / "res");
  TexturesTarget t(16, 16);
  auto root = Group::create();
  auto inner = Group::create(root);
  auto below = std::make_shared<Image>(store, "below.png");
  inner->insert(below);
  // The cover: an opaque picture (a JPEG-like PNG without alpha) over the whole output.
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 24, SDL_PIXELFORMAT_RGB24);
  SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 0, 0, 255));
  ASSERT_EQ(IMG_SavePNG(rgb, (tmp / "res/cover.png").string().c_str()), 0);
  SDL_FreeSurface(rgb);
  auto panel = Group::create(root);
  auto cover = std::make_shared<Image>(store, "cover.png");
  cover->anchorX = cover->anchorY = 0;
  panel->insert(cover);
  auto above = std::make_shared<Image>(store, "below.png");
  panel->insert(above);

  auto copies = [&] {
    DrawRecording rec;
    root->draw(t.context(&rec), Affine{}, 1);
    return rec.calls().size();
  };
  EXPECT_EQ(copies(), 2u) << "the cover and what lies on it";
  panel->y = 1;  // no longer covering all of it: what is below shows at the bottom edge
  EXPECT_EQ(copies(), 3u);
  panel->y = 0;
  cover->alpha = 0.5;
  EXPECT_EQ(copies(), 3u) << "a translucent cover hides nothing";
}

}  // namespace
}  // namespace engine

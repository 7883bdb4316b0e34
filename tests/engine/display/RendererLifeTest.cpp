// Pictures and texts outlive the renderers that drew them: the driver's offscreen renderer
// goes before the scenes do, and a screenshot after a resize makes a new one.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/RendererTexture.h"
#include "tests/engine/display/SoftwareTarget.h"
#include "tests/engine/display/TestImages.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using Target = testing::SoftwareTarget;

class RendererLifeTest : public testsupport::TempDirTest {
protected:
  void SetUp() override { testing::writePng(tmp / "res/red.png", 8, 8, 255, 0, 0); }
  void drawInto(Image& img, const Target& t) {
    img.anchorX = img.anchorY = 0;
    img.draw(t.context(), img.localTransform(), 1);
  }
  io::FileSystem files{tmp / "docs", tmp / "caches", tmp / "res"};
  ImageStore store{files};
};

TEST_F(RendererLifeTest, ImageDrawsAgainInANewRendererAfterTheOldOneIsGone) {
  Image img(store, "red.png");
  for (int round = 0; round < 3; ++round) {
    Target t;
    drawInto(img, t);
    EXPECT_EQ(t.redAt(4, 4), 255) << "renderer " << round;
  }
}

TEST_F(RendererLifeTest, APictureGoneFromDiskBeforeTheNextRendererSaysSoOnce) {
  Image img(store, "red.png");
  { Target first; drawInto(img, first); }
  std::filesystem::remove(tmp / "res/red.png");
  LogCapture logs;
  Target second;
  for (int frame = 0; frame < 3; ++frame) drawInto(img, second);
  EXPECT_EQ(second.redAt(4, 4), 0);
  EXPECT_EQ(logs.count("Image not readable: red.png"), 1u);
}

TEST_F(RendererLifeTest, TwoLiveRenderersBothGetThePicture) {
  Image img(store, "red.png");
  Target a, b;
  drawInto(img, a);
  drawInto(img, b);
  EXPECT_EQ(a.redAt(4, 4), 255);
  EXPECT_EQ(b.redAt(4, 4), 255);
}

TEST_F(RendererLifeTest, TextureOfAGoneRendererIsNeitherUsedNorDestroyed) {
  RendererTexture cached;
  auto first = std::make_unique<Target>();
  cached.set(first->context(), SDL_CreateTexture(first->renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STATIC, 2, 2));
  EXPECT_NE(cached.get(first->context()), nullptr);
  const DrawContext stale = first->context();
  first.reset();  // frees the texture with the renderer
  EXPECT_EQ(cached.get(stale), nullptr);
  Target second;
  EXPECT_EQ(cached.get(second.context()), nullptr);
  cached.reset();  // must not hand the freed texture back to SDL
}

}  // namespace
}  // namespace engine

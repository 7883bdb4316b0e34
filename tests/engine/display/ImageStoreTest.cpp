#include "engine/display/ImageStore.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "tests/engine/display/TestImages.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

TEST(ImageVariants, SuffixFollowsTheDensityThresholds) {
  const struct {
    double ppu;
    const char* suffix;
  } cases[] = {{0.5, ""}, {1, ""}, {1.49, ""}, {1.5, "@2x"}, {2.9, "@2x"}, {3, "@4x"}, {5, "@4x"}};
  for (const auto& c : cases) EXPECT_EQ(variantSuffix(c.ppu), c.suffix) << c.ppu;
}

TEST(ImageVariants, SuffixGoesBeforeTheExtension) {
  EXPECT_EQ(variantPath("Resource/Images/a.png", "@2x"), "Resource/Images/a@2x.png");
  EXPECT_EQ(variantPath("dir.v2/file", "@4x"), "dir.v2/file@4x");
  EXPECT_EQ(variantPath("a.png", ""), "a.png");
}

class ImageStoreTest : public testsupport::TempDirTest {
protected:
  void SetUp() override {
    testing::writePng(tmp / "res/pic.png", 40, 20, 255, 0, 0);
    testing::writePng(tmp / "res/pic@2x.png", 80, 40, 0, 255, 0);
    testing::writePng(tmp / "res/pic@4x.png", 160, 80, 0, 0, 255);
    testing::writePng(tmp / "res/only2x.png", 40, 20, 255, 0, 0);
    testing::writePng(tmp / "res/only2x@2x.png", 80, 40, 0, 255, 0);
    testing::writePng(tmp / "res/big.png", 512, 512, 9, 9, 9);
  }
  io::FileSystem files{tmp / "docs", tmp / "caches", tmp / "res"};
  ImageStore store{files};
};

TEST_F(ImageStoreTest, StatedSizeReadsTheDensitysVariantAndKeepsTheStatedSize) {
  const struct {
    double ppu;
    const char* path;
    const char* file;
  } cases[] = {{1, "pic.png", "pic.png"},       {2, "pic.png", "pic@2x.png"},       {3, "pic.png", "pic@4x.png"},
               {3, "only2x.png", "only2x@2x.png"}, {1.5, "only2x.png", "only2x@2x.png"}, {1.4, "only2x.png", "only2x.png"}};
  for (const auto& c : cases) {
    store.setPixelsPerUnit(c.ppu);
    Image img(store, c.path, 40, 20);
    ASSERT_TRUE(img.loaded()) << c.path;
    EXPECT_EQ(img.picture()->file(), c.file) << c.ppu;
    EXPECT_EQ(img.width, 40);
    EXPECT_EQ(img.height, 20);
  }
}

TEST_F(ImageStoreTest, OwnSizeImageUsesThePlainFilesPixels) {
  store.setPixelsPerUnit(3);
  Image img(store, "pic.png");
  EXPECT_EQ(img.width, 40);
  EXPECT_EQ(img.height, 20);
  EXPECT_EQ(img.picture()->file(), "pic.png");
}

TEST_F(ImageStoreTest, LargePicturesDrawnSmallAreKeptAtTheDrawnSize) {
  store.setPixelsPerUnit(1);
  std::vector<std::shared_ptr<Image>> images;
  for (int i = 0; i < 90; ++i) images.push_back(std::make_shared<Image>(store, "big.png", 32, 32));
  // Decoded once, shared, and 32 x 32 pixels instead of 512 x 512.
  EXPECT_EQ(store.liveCount(), 1u);
  EXPECT_EQ(images[0]->picture()->pixelWidth(), 32);
  EXPECT_EQ(images[0]->picture()->filePixelWidth(), 512);
  EXPECT_EQ(store.liveBytes(), 32u * 32u * 4u);
  EXPECT_EQ(images[0]->picture(), images[89]->picture());
}

TEST_F(ImageStoreTest, PicturesAreFreedWhenNoImageUsesThem) {
  {
    Image img(store, "pic.png");
    EXPECT_EQ(store.liveCount(), 1u);
  }
  EXPECT_EQ(store.liveCount(), 0u);
}

TEST_F(ImageStoreTest, MissingImageLogsOneLineNamingItAndDrawsNothing) {
  LogCapture logs;
  Image img(store, "Resource/none.png", 10, 10);
  EXPECT_FALSE(img.loaded());
  EXPECT_EQ(logs.count("Resource/none.png"), 1u);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  img.draw(DrawContext{r, 1, 0}, Affine{}, 1);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
}

TEST_F(ImageStoreTest, SheetFramesAreCutLeftToRightTopToBottom) {
  testing::writePng(tmp / "res/sheet.png", 30, 20, 1, 2, 3);
  auto sheet = std::make_shared<ImageSheet>(store, "sheet.png", 10, 10, 6);
  const SDL_Rect r5 = sheet->frameRect(5);
  EXPECT_EQ(r5.x, 10);
  EXPECT_EQ(r5.y, 10);
  const SDL_Rect r3 = sheet->frameRect(3);
  EXPECT_EQ(r3.x, 20);
  EXPECT_EQ(r3.y, 0);
}

}  // namespace
}  // namespace engine

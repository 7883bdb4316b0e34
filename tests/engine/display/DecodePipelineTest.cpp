/*
 * Tests how a picture file becomes pixels. keptSize works out, from a file's size and a request,
 * the size to keep; decodePicture reads a file and applies that, while decodeAtKeptSize takes a
 * size already worked out. The first test is arithmetic on a table with no file; the others write
 * PNGs into a temporary folder and compare what comes back. The caller owns the surfaces returned
 * and frees them.
 */
#include "engine/display/DecodePipeline.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "tests/engine/display/TestImages.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// What is kept of a 100 x 50 file: never more than is drawn, never more than the file, and a
// sheet frame by frame only when its frames are drawn smaller than they are stored.
TEST(KeptSizes, NeverMoreThanIsDrawnNorMoreThanTheFile) {
  // A request holds the whole drawn size, then a frame's size in the file and its drawn size. With
  // 10 x 10 frames the file has 10 columns and 5 rows, so frames drawn at 5 x 5 give 50 x 25. A
  // frame 200 wide does not fit the file, which is then kept whole.
  const struct {
    const char* name;
    KeepRequest request;
    KeptSize kept;
  } cases[] = {
      {"its own size", {}, {100, 50}},
      {"drawn smaller", {40, 20}, {40, 20}},
      {"drawn larger: never enlarged", {200, 100}, {100, 50}},
      {"smaller on one axis only", {40, 80}, {40, 50}},
      {"a sheet drawn at half", {0, 0, 10, 10, 5, 5}, {50, 25, 10, 10, 5, 5}},
      {"a sheet drawn at its size", {0, 0, 10, 10, 10, 10}, {100, 50}},
      {"a sheet drawn larger on one axis: the frame is never enlarged", {0, 0, 10, 10, 20, 5}, {100, 25, 10, 10, 10, 5}},
      {"frames larger than the file", {0, 0, 200, 10, 5, 5}, {100, 50}},
  };
  for (const auto& c : cases) {
    const KeptSize k = keptSize(100, 50, c.request);
    EXPECT_EQ(k.w, c.kept.w) << c.name;
    EXPECT_EQ(k.h, c.kept.h) << c.name;
    // Rows that list only two numbers expect the frame fields at their defaults, so a sheet kept
    // whole must not report frames.
    EXPECT_EQ(k.cellW, c.kept.cellW) << c.name;
    EXPECT_EQ(k.cellH, c.kept.cellH) << c.name;
    EXPECT_EQ(k.keptCellW, c.kept.keptCellW) << c.name;
    EXPECT_EQ(k.keptCellH, c.kept.keptCellH) << c.name;
  }
}

class DecodePipelineTest : public testsupport::TempDirTest {
protected:
  void SetUp() override { std::filesystem::create_directories(tmp / "res"); }
};

TEST_F(DecodePipelineTest, AFileDecodesToTheKeptSizeInOneFormat) {
  testing::writePng(tmp / "res/sheet.png", 40, 20, 10, 20, 30);
  // 40 x 20 in frames of 10 x 10 is 4 columns by 2 rows; at 4 x 4 each, that makes 16 x 8.
  const DecodedPicture sheet = decodePicture(tmp / "res/sheet.png", KeepRequest{0, 0, 10, 10, 4, 4});
  ASSERT_TRUE(sheet.surface);
  EXPECT_EQ(sheet.surface->format->format, Uint32(SDL_PIXELFORMAT_ARGB8888));
  EXPECT_EQ(sheet.surface->w, 16);
  EXPECT_EQ(sheet.surface->h, 8);
  EXPECT_EQ(sheet.fileW, 40);
  EXPECT_EQ(sheet.fileH, 20);
  EXPECT_EQ(sheet.keptCellW, 4) << "kept frame by frame";
  SDL_Surface* again = decodeAtKeptSize(tmp / "res/sheet.png", keptSize(40, 20, KeepRequest{0, 0, 10, 10, 4, 4}));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->w, 16) << "read again at the same kept size";
  SDL_FreeSurface(again);
  SDL_FreeSurface(sheet.surface);
}

TEST_F(DecodePipelineTest, AFileThatDoesNotDecodeGivesNoPixels) {
  testing::writePng(tmp / "res/cut.png", 30, 30, 1, 2, 3);
  // 60 bytes keep the PNG signature and size header but cut the pixel data.
  std::filesystem::resize_file(tmp / "res/cut.png", 60);
  for (const char* file : {"cut.png", "missing.png"}) {
    EXPECT_FALSE(decodePicture(tmp / "res" / file, KeepRequest{}).surface) << file;
    EXPECT_FALSE(decodeAtKeptSize(tmp / "res" / file, KeptSize{30, 30})) << file;
  }
}

// A picture with alpha is scaled before it is converted to the kept format: its pixels are the
// ones converting first and scaling after gives, channel for channel.
TEST_F(DecodePipelineTest, AShrunkPictureWithAlphaKeepsEveryChannelWhereItWas) {
  SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
  // Each channel follows its own slope (blue falls from 255 to 129, alpha rises from 64 to 250),
  // so a swapped channel changes the bytes.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x)
      static_cast<Uint32*>(drawn->pixels)[y * drawn->pitch / 4 + x] =
          SDL_MapRGBA(drawn->format, Uint8(x * 4), Uint8(y * 8), Uint8(255 - x * 2), Uint8(64 + y * 6));
  ASSERT_EQ(IMG_SavePNG(drawn, (tmp / "res/gradient.png").string().c_str()), 0);
  SDL_FreeSurface(drawn);

  SDL_Surface* read = IMG_Load((tmp / "res/gradient.png").string().c_str());
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_EQ(SDL_SoftStretchLinear(argb, nullptr, expected, nullptr), 0);
  const DecodedPicture kept = decodePicture(tmp / "res/gradient.png", KeepRequest{20, 10});
  ASSERT_TRUE(kept.surface);
  ASSERT_EQ(kept.surface->format->format, Uint32(SDL_PIXELFORMAT_ARGB8888));
  ASSERT_EQ(kept.surface->w, 20);
  // Compared row by row because a pitch may exceed the 80 bytes of pixels.
  for (int y = 0; y < 10; ++y)
    EXPECT_EQ(std::memcmp(static_cast<Uint8*>(kept.surface->pixels) + y * kept.surface->pitch,
                          static_cast<Uint8*>(expected->pixels) + y * expected->pitch, 20 * 4),
              0)
        << "row " << y;
  for (SDL_Surface* s : {read, argb, expected, kept.surface}) SDL_FreeSurface(s);
}

}  // namespace
}  // namespace engine

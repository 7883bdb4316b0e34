/*
 * Checks that the cache shares one live picture per file and kept size, remembers file sizes, and
 * logs a missing path once. A picture goes in by two steps: decodePicture reads the file without
 * being given the cache, then keep takes the result and returns the picture for that size. The
 * returned PicturePtr is what holds a picture alive, so the handles a test still has decide what
 * find can see.
 */
#include "engine/display/PictureCache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "tests/engine/display/TestImages.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

class PictureCacheTest : public testsupport::TempDirTest {
protected:
  void SetUp() override { testing::writePng(tmp / "pic.png", 40, 20, 255, 0, 0); }
  DecodedPicture decoded(const KeepRequest& request) { return decodePicture(tmp / "pic.png", request); }
  // Decodes on every call, even when the picture is already kept, so a repeat hands keep a
  // duplicate.
  PicturePtr keepPic(const KeepRequest& request) { return cache.keep("pic.png", "pic.png", tmp / "pic.png", decoded(request)); }
  PictureCache cache;
};

// Two decodes of the same file to the same kept size give one picture; what the second decode
// made is let go (the sanitizer build would see a leak).
TEST_F(PictureCacheTest, OnePicturePerFileAndKeptSizeAsLongAsAnImageHoldsIt) {
  EXPECT_FALSE(cache.find("pic.png", tmp / "pic.png", {20, 10})) << "nothing kept yet";
  PicturePtr half = keepPic({20, 10});
  ASSERT_TRUE(half);
  EXPECT_EQ(keepPic({20, 10}), half);
  EXPECT_EQ(cache.find("pic.png", tmp / "pic.png", {20, 10}), half);
  EXPECT_EQ(cache.find("pic.png", tmp / "pic.png", {21, 10}), nullptr) << "another kept size";
  EXPECT_EQ(cache.find("pic.png", tmp / "pic.png", {80, 40}), nullptr) << "never enlarged: the file's own size, not kept";
  const PicturePtr own = keepPic({});
  EXPECT_EQ(cache.find("pic.png", tmp / "pic.png", {80, 40}), own);
  EXPECT_EQ(cache.liveCount(), 2u);
  // At four bytes a pixel, 200 pixels and 800 pixels make 4000 bytes.
  EXPECT_EQ(cache.liveBytes(), (20u * 10u + 40u * 20u) * 4u);
  // Three keep calls, the duplicate included; the finds add nothing.
  EXPECT_EQ(cache.decodeCount(), 3u);
  half.reset();
  EXPECT_EQ(cache.liveCount(), 1u) << "let go with the last image";
  EXPECT_FALSE(cache.find("pic.png", tmp / "pic.png", {20, 10}));
  EXPECT_TRUE(keepPic({20, 10})) << "and made anew when asked again";
}

TEST_F(PictureCacheTest, SizesComeFromTheTableFromTheHeaderOrAreUnknown) {
  cache.knowSizes({{"far.png", {64, 32}}});
  EXPECT_EQ(cache.sizeKnown("far.png"), std::make_pair(64, 32)) << "a file the device never fetched";
  // sizeKnown gets no path, so it can answer only from what the cache has already learnt.
  EXPECT_FALSE(cache.sizeKnown("pic.png")) << "not read yet";
  EXPECT_EQ(cache.knownSize("pic.png", tmp / "pic.png"), std::make_pair(40, 20)) << "from its header";
  EXPECT_EQ(cache.sizeKnown("pic.png"), std::make_pair(40, 20)) << "and remembered";
  std::ofstream(tmp / "huge.png", std::ios::binary) << testing::lyingPng(20000, 20000);
  EXPECT_FALSE(cache.knownSize("huge.png", tmp / "huge.png")) << "a size the decoder would refuse is no size";
  EXPECT_FALSE(cache.knownSize("none.png", tmp / "none.png"));
}

TEST_F(PictureCacheTest, AFileThatDoesNotDecodeIsSaidMissingOncePerPath) {
  LogCapture logs;
  // Three failed keeps and the first reportMissing name the same path, yet make one log line
  // between them.
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(cache.keep("none.png", "none.png", tmp / "none.png", decodePicture(tmp / "none.png", {})));
  cache.reportMissing("none.png");
  cache.reportMissing("other.png");
  EXPECT_EQ(logs.count("Image not found: none.png"), 1u);
  EXPECT_EQ(logs.count("Image not found: other.png"), 1u);
  EXPECT_EQ(cache.decodeCount(), 3u) << "each decode counts, readable or not";
}

}  // namespace
}  // namespace engine

// A device that fetched only the "@2x" twins: the build's size table answers for the plain
// files it never got, and a picture drawn at a stated size takes the twin that is there.
#include "engine/display/PictureSizes.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/ImageStore.h"
#include "tests/engine/display/TestImages.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

class DenseTwinsOnly : public testsupport::TempDirTest {
protected:
  void SetUp() override {
    testing::writePng(tmp / "res/Resource/pic@2x.png", 80, 40, 0, 255, 0);
    tmp.write("res/picture-sizes.json", R"({"Resource/pic.png": [40, 20], "Resource/bad.png": [0, 5],
                                            "Resource/huge.png": [100000, 100000], "Resource/words.png": "big"})");
  }
  io::FileSystem files{tmp / "docs", tmp / "caches", tmp / "res"};
};

TEST_F(DenseTwinsOnly, TheTableGivesThePlainSizeAndTheTwinIsDrawn) {
  ImageStore store(files);
  store.knowSizes(readPictureSizes(files));
  LogCapture log;
  EXPECT_EQ(store.pixelSize("Resource/pic.png"), (std::pair{40, 20}));
  // A screen just below the "@2x" threshold (the page's guess and the engine's may differ).
  store.setPixelsPerUnit(1.2);
  Image img(store, "Resource/pic.png", 40, 20);
  ASSERT_TRUE(img.loaded());
  EXPECT_EQ(img.picture()->file(), "Resource/pic@2x.png");
  EXPECT_EQ(img.picture()->pixelWidth(), 48) << "kept at the drawn size";
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(DenseTwinsOnly, AnOwnSizeImageReadsTheTwinKeptAtThePlainSize) {
  ImageStore store(files);
  store.knowSizes(readPictureSizes(files));
  store.setPixelsPerUnit(3);
  LogCapture log;
  Image img(store, "Resource/pic.png");
  ASSERT_TRUE(img.loaded());
  EXPECT_EQ(img.width, 40);
  EXPECT_EQ(img.height, 20);
  EXPECT_EQ(img.picture()->file(), "Resource/pic@2x.png");
  EXPECT_EQ(img.picture()->pixelWidth(), 40);
  EXPECT_EQ(store.keptPicture("Resource/pic.png"), img.picture()) << "found again without a decode";
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(DenseTwinsOnly, EntriesThatAreNoPictureSizeAreLeftOutAndADamagedTableIsNone) {
  const auto table = readPictureSizes(files);
  EXPECT_EQ(table.size(), 1u);
  EXPECT_TRUE(table.count("Resource/pic.png"));

  tmp.write("res/picture-sizes.json", "{\"Resource/pic.png\": [40,");
  LogCapture log;
  EXPECT_TRUE(readPictureSizes(files).empty());
  EXPECT_EQ(log.count("picture-sizes.json is damaged"), 1u);
}

}  // namespace
}  // namespace engine

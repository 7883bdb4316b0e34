/*
 * Runs a table of device models and pixel sizes through chooseContentArea and compares the width,
 * height and scale mode it returns. Rows lie on both sides of the size and ratio limits, so a
 * shifted comparison fails in a row that names its device.
 */
#include <gtest/gtest.h>

#include "engine/system/DeviceInfo.h"
#include "game/Classes/ContentAreaRules.h"

namespace game {
namespace {

using engine::ScaleMode;

struct RuleCase {
  const char* model;
  int pixelWidth, pixelHeight;
  double width, height;
  ScaleMode mode;
};

TEST(ContentAreaTest, FirstMatchingRuleWins) {
  // The ratio limit is strict: 1720 / 1000 is 1.72 and still stretches, 1721 / 1000 is 1.721 and
  // fits at 570. The "ipad" row shows that model names match by case, and the 0x0 row that a size
  // of nothing ends in the stretch case.
  const RuleCase cases[] = {
      // iPad wins whatever the pixel size.
      {"iPad", 768, 1024, 480, 360, ScaleMode::Fit},
      {"iPad Pro", 1080, 1920, 480, 360, ScaleMode::Fit},
      {"iPad", 640, 1136, 480, 360, ScaleMode::Fit},
      // iP with a long side above 960 fills; 960 itself fits.
      {"iPhone", 640, 960, 480, 320, ScaleMode::Fit},
      {"iPhone", 640, 961, 568, 320, ScaleMode::Fill},
      {"iPhone", 640, 1136, 568, 320, ScaleMode::Fill},
      {"iPod touch", 320, 480, 480, 320, ScaleMode::Fit},
      // Other devices: taller than 1.72 fits at 570, anything else stretches to 512.
      {"Pixel", 1080, 1920, 570, 320, ScaleMode::Fit},
      {"Pixel", 800, 1280, 512, 320, ScaleMode::Stretch},
      {"Pixel", 1000, 1720, 512, 320, ScaleMode::Stretch},
      {"Pixel", 1000, 1721, 570, 320, ScaleMode::Fit},
      {"ipad", 768, 1024, 512, 320, ScaleMode::Stretch},
      {"Pixel", 0, 0, 512, 320, ScaleMode::Stretch},
  };
  for (const auto& tc : cases) {
    engine::ContentConfig a = chooseContentArea(tc.model, tc.pixelWidth, tc.pixelHeight);
    std::string what = std::string(tc.model) + " " + std::to_string(tc.pixelWidth) + "x" + std::to_string(tc.pixelHeight);
    EXPECT_EQ(a.width, tc.width) << what;
    EXPECT_EQ(a.height, tc.height) << what;
    EXPECT_EQ(a.mode, tc.mode) << what;
  }
}

}  // namespace
}  // namespace game

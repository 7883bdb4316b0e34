// How the settings screen's sliders read at each of their positions.
#include <gtest/gtest.h>

#include "game/Scenes/Settings/SettingsSliderText.h"

namespace game {
namespace {

TEST(SettingsSliders, SpeedReadsAtEachStep) {
  EXPECT_EQ(speedText(-100), "Very Slow");
  EXPECT_EQ(speedText(-50), "Slow");
  EXPECT_EQ(speedText(0), "Normal");
  EXPECT_EQ(speedText(50), "Fast");
}

TEST(SettingsSliders, SizeReadsAtEachStepAlsoAfterDecimalDrift) {
  const char* expected[] = {"Tiny", "Normal", "Large", "Very Large", "BIG!"};
  double summed = 0.2;  // as a slider adds its steps up
  for (int i = 0; i < 5; ++i) {
    const double exact = 0.2 * (i + 1);
    EXPECT_EQ(sizeText(exact), expected[i]) << exact;
    EXPECT_EQ(sizeText(summed), expected[i]) << summed;
    summed += 0.2;
  }
}

}  // namespace
}  // namespace game

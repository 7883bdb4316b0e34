// The content area the game starts on: the device's pixels, or the window's on the desktop.
#include <gtest/gtest.h>

#include "engine/system/DeviceInfo.h"
#include "game/config.h"

namespace game {
namespace {

TEST(ContentAreaTest, WindowStandsInForTheScreenOnTheDesktop) {
  engine::system::DeviceInfo desktop;  // no --device, no --pixels
  engine::ContentConfig a = config(desktop, 1280, 720);
  EXPECT_EQ(a.width, 570);
  EXPECT_EQ(a.height, 320);
  EXPECT_EQ(a.mode, engine::ScaleMode::Fit);

  engine::system::DeviceInfo phone;
  phone.model = "iPhone";
  phone.pixelWidth = 640;
  phone.pixelHeight = 1136;
  a = config(phone, 1280, 720);  // the device's own pixels win over the window's
  EXPECT_EQ(a.width, 568);
  EXPECT_EQ(a.mode, engine::ScaleMode::Fill);

  phone.pixelWidth = 0;
  phone.pixelHeight = 0;
  a = config(phone, 960, 640);  // a landscape window is measured in portrait
  EXPECT_EQ(a.width, 480);
  EXPECT_EQ(a.mode, engine::ScaleMode::Fit);
}

}  // namespace
}  // namespace game

#include "engine/display/ContentArea.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct MappingCase {
  const char* what;
  ContentConfig content;
  int windowW, windowH;
  double originX, originY, viewW, viewH, pixelsPerUnit;
};

const MappingCase kCases[] = {
    {"fill, same aspect", {568, 320, ScaleMode::Fill}, 1136, 640, 0, 0, 568, 320, 2},
    {"fill, taller screen cuts the sides", {568, 320, ScaleMode::Fill}, 1024, 768, 70.6666667, 0, 426.6666667, 320, 2.4},
    {"fill, wider screen cuts top and bottom", {480, 320, ScaleMode::Fill}, 1136, 640, 0, 24.7887324, 480, 270.4225352, 2.3666667},
    {"fit, wider screen leaves side strips", {480, 320, ScaleMode::Fit}, 1136, 640, -44, 0, 480, 320, 2},
    {"fit, taller screen leaves top and bottom strips", {570, 320, ScaleMode::Fit}, 1024, 768, 0, -53.75, 570, 320, 1.7964912},
    {"stretch fills both axes exactly", {512, 320, ScaleMode::Stretch}, 1280, 800, 0, 0, 512, 320, 2.5},
    {"stretch with unequal axes", {512, 320, ScaleMode::Stretch}, 1024, 768, 0, 0, 512, 320, 2.4},
};

TEST(ContentArea, MapsEachScaleModeWithOriginViewableSizeAndDensity) {
  for (const auto& c : kCases) {
    ContentArea area;
    area.configure(c.content);
    area.fitWindow(c.windowW, c.windowH);
    EXPECT_NEAR(area.screenOriginX(), c.originX, 1e-4) << c.what;
    EXPECT_NEAR(area.screenOriginY(), c.originY, 1e-4) << c.what;
    EXPECT_NEAR(area.viewableContentWidth(), c.viewW, 1e-4) << c.what;
    EXPECT_NEAR(area.viewableContentHeight(), c.viewH, 1e-4) << c.what;
    EXPECT_NEAR(area.pixelsPerUnit(), c.pixelsPerUnit, 1e-4) << c.what;
    EXPECT_NEAR(area.contentScale(), 1 / c.pixelsPerUnit, 1e-6) << c.what;

    // The window's corners are the screen origin and the far corner of the visible area.
    const Point topLeft = area.pixelsToContent(0, 0);
    EXPECT_NEAR(topLeft.x, c.originX, 1e-4) << c.what;
    EXPECT_NEAR(topLeft.y, c.originY, 1e-4) << c.what;
    const Point back = area.toPixels().apply(area.pixelsToContent(123, 77));
    EXPECT_NEAR(back.x, 123, 1e-6) << c.what;
    EXPECT_NEAR(back.y, 77, 1e-6) << c.what;
  }
}

TEST(ContentArea, ContentCentreLandsOnWindowCentre) {
  for (const auto& c : kCases) {
    ContentArea area;
    area.configure(c.content);
    area.fitWindow(c.windowW, c.windowH);
    const Point p = area.toPixels().apply({area.centerX(), area.centerY()});
    EXPECT_NEAR(p.x, c.windowW / 2.0, 1e-6) << c.what;
    EXPECT_NEAR(p.y, c.windowH / 2.0, 1e-6) << c.what;
  }
}

TEST(ContentArea, RefitsOnResize) {
  ContentArea area;
  area.configure({480, 320, ScaleMode::Fit});
  area.fitWindow(480, 320);
  EXPECT_DOUBLE_EQ(area.screenOriginX(), 0);
  area.fitWindow(1136, 640);
  EXPECT_DOUBLE_EQ(area.screenOriginX(), -44);
  EXPECT_DOUBLE_EQ(area.pixelsPerUnit(), 2);
}

}  // namespace
}  // namespace engine

/*
 * Checks how a content size and a scale mode are fitted to a window. Each test configures a
 * ContentArea first and then gives it a window size, after which origin, visible size, density and
 * the two point mappings must agree with one another. One table of cases serves both the check of
 * the numbers and the check that the centres meet.
 */
#include "engine/display/ContentArea.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Origin, view and screen sizes are in content units, the window in pixels. The view is the part
// of the content that can be seen; the screen is the whole window, strips included.
struct MappingCase {
  const char* what;
  ContentConfig content;
  int windowW, windowH;
  double originX, originY, viewW, viewH, pixelsPerUnit;
  double screenW, screenH;
};

// Fill takes the larger of the two axis scales and fit the smaller. 568 x 320 filling 1024 x 768
// has 1.803 and 2.4: at 2.4 the window shows 1024 / 2.4 = 426.67 units, so the origin is (568 -
// 426.67) / 2 = 70.67. 480 x 320 fitted to 1136 x 640 takes 2: the window is 568 units wide and
// the origin (480 - 568) / 2 = -44.
const MappingCase kCases[] = {
    {"fill, same aspect", {568, 320, ScaleMode::Fill}, 1136, 640, 0, 0, 568, 320, 2, 568, 320},
    {"fill, taller screen cuts the sides", {568, 320, ScaleMode::Fill}, 1024, 768, 70.6666667, 0, 426.6666667, 320, 2.4, 426.6666667, 320},
    {"fill, wider screen cuts top and bottom", {480, 320, ScaleMode::Fill}, 1136, 640, 0, 24.7887324, 480, 270.4225352, 2.3666667, 480, 270.4225352},
    {"fit, wider screen leaves side strips", {480, 320, ScaleMode::Fit}, 1136, 640, -44, 0, 480, 320, 2, 568, 320},
    {"fit, taller screen leaves top and bottom strips", {570, 320, ScaleMode::Fit}, 1024, 768, 0, -53.75, 570, 320, 1.7964912, 570, 427.5},
    {"stretch fills both axes exactly", {512, 320, ScaleMode::Stretch}, 1280, 800, 0, 0, 512, 320, 2.5, 512, 320},
    // Another shape is drawn as fit: one scale, a spare strip, round buttons stay round.
    {"stretch on a 4:3 screen is fit", {512, 320, ScaleMode::Stretch}, 1024, 768, 0, -32, 512, 320, 2, 512, 384},
    {"stretch on a portrait window is fit", {512, 320, ScaleMode::Stretch}, 450, 800, 0, -295.1111111, 512, 320, 0.87890625, 512, 910.2222222},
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
    EXPECT_NEAR(area.screenWidth(), c.screenW, 1e-4) << c.what;
    EXPECT_NEAR(area.screenHeight(), c.screenH, 1e-4) << c.what;

    // The window's corners are the screen origin and the far corner of the visible area.
    const Point topLeft = area.pixelsToContent(0, 0);
    EXPECT_NEAR(topLeft.x, c.originX, 1e-4) << c.what;
    EXPECT_NEAR(topLeft.y, c.originY, 1e-4) << c.what;
    const Point bottomRight = area.pixelsToContent(c.windowW, c.windowH);
    EXPECT_NEAR(bottomRight.x, area.screenRight(), 1e-4) << c.what;
    EXPECT_NEAR(bottomRight.y, area.screenBottom(), 1e-4) << c.what;
    // Both axes share one scale.
    EXPECT_NEAR(area.toPixels().apply({1, 0}).x - area.toPixels().apply({0, 0}).x,
                area.toPixels().apply({0, 1}).y - area.toPixels().apply({0, 0}).y, 1e-9)
        << c.what;
    // An arbitrary pixel off the centre and the corners: going to content and back must return it,
    // so the two mappings are inverses.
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
  // The same area is fitted again without a new configure, so the content settings must outlast a
  // fit and nothing of the old window may remain.
  area.fitWindow(1136, 640);
  EXPECT_DOUBLE_EQ(area.screenOriginX(), -44);
  EXPECT_DOUBLE_EQ(area.pixelsPerUnit(), 2);
}

}  // namespace
}  // namespace engine

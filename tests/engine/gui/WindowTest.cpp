/*
 * Tests windows as a whole: finding them by name, sizing and centring them, fading, dragging, and
 * blocking touches behind them. Most tests adapt the spec from gate(), create the window through
 * the Gui, and call layout() before reading positions. The Gui keeps open windows as children of
 * the fixture's layer, whose last child is the front one. Expected sizes are worked out from the
 * theme, so they follow changes to its heights.
 */
#include <gtest/gtest.h>

#include "GuiFixture.h"

namespace engine::gui {
namespace {

class Windows : public GuiTest {};

// A window with a fixed width and no stated height, so its height comes from the content but is at
// least minHeight.
WindowSpec gate() {
  WindowSpec s;
  s.name = "WIN_PARENT_LOCK";
  s.caption = "Ask a grown-up";
  s.width = 300;
  s.minHeight = 50;
  s.margin = 20;
  s.fadeInMs = 500;
  return s;
}

TEST_F(Windows, FoundAndDestroyedByName) {
  EXPECT_EQ(gui->findWindow("WIN_PARENT_LOCK"), nullptr);
  EXPECT_FALSE(gui->destroyWindow("WIN_PARENT_LOCK"));
  auto first = gui->createWindow(gate());
  // Two open windows may share a name; lookup and destruction by name both take the newer one.
  auto second = gui->createWindow(gate());
  auto other = gui->createWindow({.name = "Window"});
  EXPECT_EQ(gui->findWindow("WIN_PARENT_LOCK"), second) << "the most recent of the name";
  EXPECT_TRUE(gui->destroyWindow("WIN_PARENT_LOCK"));
  EXPECT_EQ(second->parent(), nullptr);
  EXPECT_EQ(gui->findWindow("WIN_PARENT_LOCK"), first) << "the older one is left as it was";
  // The older window of that name and the one called "Window" remain.
  EXPECT_EQ(gui->openWindows(), 2u);
  gui->destroyAll();
  EXPECT_EQ(gui->openWindows(), 0u);
  EXPECT_EQ(layer->numChildren(), 0u);
  EXPECT_EQ(gui->findWindow("Window"), nullptr);
  (void)other;
}

TEST_F(Windows, HeightFitsTheKeypadAndTheWindowIsCentred) {
  auto w = gui->createWindow(gate());
  w->addLabel({.name = "question", .text = "3 + 1 = ?", .align = TextAlign::Center});
  for (int n = 1; n <= 9; ++n) {
    // The break before 1 starts the keypad on a row of its own below the label.
    if (n == 1 || n == 4 || n == 7) w->newRow();
    w->addButton({.name = "BUT_" + std::to_string(n), .caption = std::to_string(n)});
  }
  w->layout();
  const Theme& th = gui->theme();
  // caption bar + margin + label + 3 rows of buttons with spacing + margin
  double expected = th.captionHeight + 20 + th.labelHeight + 10 + 3 * th.buttonHeight + 2 * 10 + 20;
  EXPECT_DOUBLE_EQ(w->frameHeight(), expected);
  // (570 - 300) / 2 puts the left edge at 135.
  EXPECT_DOUBLE_EQ(w->left(), (570 - 300) / 2.0);
  EXPECT_DOUBLE_EQ(w->top(), (320 - expected) / 2);
  auto b1 = w->widget("BUT_1"), b3 = w->widget("BUT_3"), b4 = w->widget("BUT_4"), b9 = w->widget("BUT_9");
  ASSERT_TRUE(b1 && b3 && b4 && b9);
  EXPECT_DOUBLE_EQ(b1->y, b3->y);
  EXPECT_DOUBLE_EQ(b4->y, b1->y + th.buttonHeight + 10);
  EXPECT_DOUBLE_EQ(b4->x, b1->x);
  // 300 less the margin of 20 on either side.
  EXPECT_DOUBLE_EQ(w->widget("question")->widgetWidth(), 260) << "the label fills the client width";

  auto empty = gui->createWindow({.name = "tiny", .caption = "", .minHeight = 50, .closeButton = false});
  empty->layout();
  EXPECT_DOUBLE_EQ(empty->frameHeight(), 50) << "never below the minimum";
}

TEST_F(Windows, FractionsOfAStatedSize) {
  WindowSpec s{.name = "Window", .caption = "Settings", .width = 420, .height = 300, .modal = false};
  s.closeButton = false;
  auto w = gui->createWindow(s);
  auto label = w->addLabel({.name = "musicSliderLabel", .text = "Music", .place = {Dim::frac(0.1), Dim::frac(0), Dim::frac(0.4)}});
  auto sw = w->addSwitch({.name = "musicSwitch", .on = true,
                          .place = {Dim::frac(0.7), Dim::frac(0.15), Dim::frac(0.5), Dim::units(40)}});
  w->layout();
  // Fractions refer to the client area, without the caption bar and the margins of 10 on each
  // side. The width left is 400, so 0.1 gives x = 40 and 0.4 a label 160 wide.
  double clientW = 420 - 20, clientH = 300 - gui->theme().captionHeight - 20;
  EXPECT_DOUBLE_EQ(w->frameHeight(), 300);
  EXPECT_DOUBLE_EQ(label->x, 0.1 * clientW);
  EXPECT_DOUBLE_EQ(label->widgetWidth(), 0.4 * clientW);
  EXPECT_DOUBLE_EQ(sw->y, 0.15 * clientH);
  EXPECT_DOUBLE_EQ(sw->widgetHeight(), 40);
}

TEST_F(Windows, CloseButtonDestroysAndModalSwallowsTouches) {
  bool below = false;
  auto under = std::make_shared<Rect>(0, 0, 570, 320);
  under->anchorX = under->anchorY = 0;
  under->addTouchListener([&](const TouchEvent&) { return below = true; });
  // Goes in at index 0, behind the window layer, and covers the screen from the origin because its
  // anchors are 0.
  root->insert(0, under);

  auto w = gui->createWindow(gate());
  w->layout();
  // The window starts at x = 135, so this tap is outside its frame and can be stopped just by the
  // modal blocking.
  tap(5, 5);
  EXPECT_FALSE(below) << "a modal window keeps touches from what lies under it";
  auto close = w->closeButton();
  ASSERT_TRUE(close);
  Point c = close->localToContent({10, 10});
  tap(c.x, c.y);
  EXPECT_EQ(gui->findWindow("WIN_PARENT_LOCK"), nullptr);
  // The local w still holds the closed window, so the touch gets through because the window left
  // the tree, not because it was freed.
  tap(5, 5);
  EXPECT_TRUE(below);
}

// A modal window with a dim lays it over the whole screen behind it; without one it only blocks.
TEST_F(Windows, AModalWindowDimsTheWholeScreenOnlyWhenAsked) {
  for (float dim : {0.0f, 0.6f}) {
    WindowSpec spec = gate();
    spec.dim = {0, 0, 0, dim};
    auto w = gui->createWindow(spec);
    w->layout();
    auto blocker = std::dynamic_pointer_cast<Rect>(w->child(0));
    ASSERT_TRUE(blocker) << dim;
    EXPECT_FLOAT_EQ(blocker->fill.a, dim);
    EXPECT_EQ(blocker->alpha > 0, dim > 0) << dim;
    // The blocker is a child of the centred window, so its corners must be converted to content
    // coordinates before they can be compared with the 570 by 320 screen.
    Point topLeft = blocker->localToContent({0, 0});
    Point bottomRight = blocker->localToContent({blocker->width, blocker->height});
    EXPECT_LE(topLeft.x, 0);
    EXPECT_LE(topLeft.y, 0);
    EXPECT_GE(bottomRight.x, 570);
    EXPECT_GE(bottomRight.y, 320);
    gui->destroyAll();
  }
}

TEST_F(Windows, FadesInAndReportsBodyTouches) {
  std::vector<std::string> seen;
  WindowSpec s = gate();
  s.onPress = [&](const TouchEvent&) { seen.push_back("press"); };
  s.onDrag = [&](const TouchEvent&) { seen.push_back("drag"); };
  s.onRelease = [&](const TouchEvent&) { seen.push_back("release"); };
  auto w = gui->createWindow(s);
  w->layout();
  // An update without any time passing puts the fade's starting value in place. Then 250 of 500 ms
  // gives 0.5, and 550 ms in total is past the end.
  advance(0);
  EXPECT_NEAR(w->alpha, 0, 1e-9);
  advance(250);
  EXPECT_NEAR(w->alpha, 0.5, 1e-6);
  advance(300);
  EXPECT_NEAR(w->alpha, 1, 1e-9);

  // Five units above the bottom edge lies within the margin of 20, so the touch meets the window's
  // body and not a widget.
  double bx = w->left() + 150, by = w->top() + w->frameHeight() - 5;
  double l = w->left();
  touch(TouchPhase::Began, bx, by);
  touch(TouchPhase::Moved, bx + 30, by);
  touch(TouchPhase::Ended, bx + 30, by);
  EXPECT_EQ(seen, (std::vector<std::string>{"press", "drag", "release"}));
  EXPECT_DOUBLE_EQ(w->left(), l) << "not draggable";
}

TEST_F(Windows, DraggableWindowFollowsTheFingerAndComesToFront) {
  WindowSpec s = gate();
  s.draggable = true;
  // Without this the second window would keep touches from the first.
  s.modal = false;
  auto a = gui->createWindow(s);
  a->layout();
  s.name = "other";
  auto b = gui->createWindow(s);
  b->layout();
  // Both windows open centred with the same size, so b would cover a. Moving b to the corner
  // uncovers the spot near a's lower edge that is touched below.
  b->moveTo(0, 0);
  EXPECT_EQ(layer->children().back(), b);
  double x = a->left() + 100, y = a->top() + a->frameHeight() - 5;
  touch(TouchPhase::Began, x, y);
  EXPECT_EQ(layer->children().back(), a) << "a tap brings it to the front";
  touch(TouchPhase::Moved, x + 20, y - 10);
  touch(TouchPhase::Ended, x + 20, y - 10);
  // The window moves by as much as the finger does: 135 + 20 = 155.
  EXPECT_DOUBLE_EQ(a->left(), (570 - 300) / 2.0 + 20);
}

}  // namespace
}  // namespace engine::gui

/*
 * Exercises buttons, switches and sliders inside real windows, using the touch helpers of the
 * shared fixture. A test creates a window, adds widgets, calls layout() to give them positions,
 * and then touches points computed from those positions. Callbacks write into local variables,
 * which the test compares with the expected sequence. Much of the attention goes to who holds a
 * press: a second finger, a cancelled touch, and a window destroyed while a finger is down.
 */
#include <gtest/gtest.h>

#include "GuiFixture.h"

namespace engine::gui {
namespace {

class Widgets : public GuiTest {
protected:
  // Builds a three-by-three keypad whose buttons append their number on release. The callbacks
  // keep a reference to pressed, so that vector must outlive the window's use, while n is copied
  // for each button.
  std::shared_ptr<Window> keypad(std::vector<int>& pressed) {
    auto w = gui->createWindow({.name = "WIN_PARENT_LOCK", .caption = "?", .margin = 20});
    for (int n = 1; n <= 9; ++n) {
      if (n == 4 || n == 7) w->newRow();
      w->addButton({.name = "BUT_" + std::to_string(n), .caption = std::to_string(n),
                    .onRelease = [&pressed, n] { pressed.push_back(n); }});
    }
    w->layout();
    return w;
  }
};

TEST_F(Widgets, ButtonActsOnReleaseOverIt) {
  std::vector<int> pressed;
  auto w = keypad(pressed);
  auto b5 = std::static_pointer_cast<Button>(w->widget("BUT_5"));
  Point c = centreOf(*b5);
  touch(TouchPhase::Began, c.x, c.y);
  EXPECT_TRUE(b5->pressed());
  EXPECT_TRUE(pressed.empty()) << "nothing on the way down";
  touch(TouchPhase::Moved, c.x + 200, c.y);
  EXPECT_FALSE(b5->pressed()) << "shown released while the finger is off it";
  touch(TouchPhase::Ended, c.x + 200, c.y);
  EXPECT_TRUE(pressed.empty()) << "released away from the button";
  tap(*b5);
  EXPECT_EQ(pressed, std::vector<int>{5});
  touch(TouchPhase::Began, c.x, c.y);
  touch(TouchPhase::Cancelled, c.x, c.y);
  EXPECT_EQ(pressed, std::vector<int>{5}) << "a cancelled touch does nothing";
}

TEST_F(Widgets, SecondFingerPressesNoSecondButton) {
  std::vector<int> pressed;
  auto w = keypad(pressed);
  Point p3 = centreOf(*w->widget("BUT_3")), p7 = centreOf(*w->widget("BUT_7"));
  // The hold belongs to the first finger across the window, not per button, so BUT_7 neither shows
  // as pressed nor fires when its finger lifts.
  touch(TouchPhase::Began, p3.x, p3.y, 1);
  touch(TouchPhase::Began, p7.x, p7.y, 2);
  EXPECT_FALSE(std::static_pointer_cast<Button>(w->widget("BUT_7"))->pressed());
  touch(TouchPhase::Ended, p7.x, p7.y, 2);
  touch(TouchPhase::Ended, p3.x, p3.y, 1);
  EXPECT_EQ(pressed, std::vector<int>{3});
  // Once the first finger is up, the next touch works again.
  tap(p7.x, p7.y, 2);
  EXPECT_EQ(pressed, (std::vector<int>{3, 7}));
  // A palm: three fingers landing together press only the first.
  Point p1 = centreOf(*w->widget("BUT_1")), p2 = centreOf(*w->widget("BUT_2"));
  touch(TouchPhase::Began, p1.x, p1.y, 4);
  touch(TouchPhase::Began, p2.x, p2.y, 5);
  touch(TouchPhase::Began, p3.x, p3.y, 6);
  touch(TouchPhase::Ended, p2.x, p2.y, 5);
  touch(TouchPhase::Ended, p3.x, p3.y, 6);
  // The first finger lifts last and still counts, because landing order decides and not release
  // order.
  touch(TouchPhase::Ended, p1.x, p1.y, 4);
  EXPECT_EQ(pressed, (std::vector<int>{3, 7, 1}));
}

TEST_F(Widgets, ReleaseThatDestroysTheWindowIsSafe) {
  std::shared_ptr<Window> w = gui->createWindow({.name = "WIN_PARENT_LOCK"});
  bool ran = false;
  w->addButton({.name = "BUT_1", .caption = "1", .onRelease = [&] {
                  gui->destroyWindow("WIN_PARENT_LOCK");
                  // Set after destroyWindow() returns, so it shows that the callback runs to its
                  // end although its own window has been destroyed.
                  ran = true;
                }});
  w->layout();
  // Keeps the button itself alive through the tap. The local window pointer is dropped below, so
  // the expiry check shows that neither the button nor the Gui still owns the window.
  auto button = w->widget("BUT_1");
  std::weak_ptr<Window> weak = w;
  w.reset();
  tap(*button);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(weak.expired());
  // The press hold went with the window: a new window's button works at once.
  std::vector<int> pressed;
  auto again = keypad(pressed);
  tap(*again->widget("BUT_2"));
  EXPECT_EQ(pressed, std::vector<int>{2});
}

TEST_F(Widgets, PressHoldOfADestroyedWindowIsFreed) {
  std::vector<int> pressed;
  auto w = keypad(pressed);
  Point p = centreOf(*w->widget("BUT_2"));
  touch(TouchPhase::Began, p.x, p.y, 1);
  // The local w keeps the old window and its buttons in memory, so their later silence comes from
  // the freed hold and not from their destruction.
  gui->destroyWindow(w);  // the auto-close, while a finger is still down
  auto fresh = keypad(pressed);
  // A different finger presses while the first is still down; a hold left over from the old window
  // would block it.
  tap(*fresh->widget("BUT_4"), 2);
  EXPECT_EQ(pressed, std::vector<int>{4});
  touch(TouchPhase::Ended, p.x, p.y, 1);
  EXPECT_EQ(pressed, std::vector<int>{4}) << "the old window's button stays silent";
}

TEST_F(Widgets, ACaptionShrinksToOneLineThenItsButtonWidens) {
  fonts.registerFont(std::string(kDefaultFont), {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"});
  int pressed = 0;
  auto w = gui->createWindow({.name = "WIN", .caption = "?", .margin = 20});
  // The three buttons have the same width of 80 and differ in caption length: one fits at full
  // size, one must shrink, and one is too long even at the smallest size.
  w->addButton({.name = "short", .caption = "OK", .place = {.x = Dim::units(10), .y = Dim::units(10), .width = Dim::units(80)}});
  w->addButton({.name = "shrinks", .caption = "In Ordnung", .place = {.x = Dim::units(10), .y = Dim::units(60), .width = Dim::units(80)}});
  w->addButton({.name = "widens",
                .caption = "A caption far too long for eighty units",
                .onRelease = [&] { ++pressed; },
                .place = {.x = Dim::units(10), .y = Dim::units(110), .width = Dim::units(80)}});
  w->layout();
  // Finds the button's text object by looking through the group that is its first child. Returns
  // the button as well, since the checks need its overhang.
  auto caption = [&](const char* name) {
    auto b = std::static_pointer_cast<Button>(w->widget(name));
    std::shared_ptr<Text> found;
    auto visuals = std::static_pointer_cast<Group>(b->child(0));
    for (size_t i = 0; i < visuals->numChildren(); ++i) {
      if (auto t = std::dynamic_pointer_cast<Text>(visuals->child(i))) found = t;
    }
    return std::make_pair(b, found);
  };
  // The short caption's height serves as the measure of one line; wrapped text would be taller.
  const double lineHeight = caption("short").second->height;
  EXPECT_EQ(caption("short").second->options().size, gui->theme().textSize);
  for (const char* name : {"shrinks", "widens"}) {
    auto [button, text] = caption(name);
    ASSERT_TRUE(text) << name;
    EXPECT_LE(text->height, lineHeight) << name << ": one line";
    EXPECT_LT(text->options().size, gui->theme().textSize) << name;
    EXPECT_GE(text->options().size, gui->theme().captionFloor) << name;
  }
  auto [shrunk, shrunkText] = caption("shrinks");
  EXPECT_EQ(shrunk->overhang(), 0);
  // The caption has the button's width less 12 units of padding, so 68 here.
  EXPECT_LE(shrunkText->width, 80 - 12);
  auto [wide, wideText] = caption("widens");
  EXPECT_EQ(wideText->options().size, gui->theme().captionFloor);
  EXPECT_GT(wide->overhang(), 0);
  // The overhang is added on both sides, so the text gains twice its amount over the 68 units.
  EXPECT_NEAR(wideText->width, 80 - 12 + 2 * wide->overhang(), 1e-6);
  // The widened face takes touches too, just past the box the window gave it.
  const Point c = centreOf(*wide);
  // 40 is half of the button's 80 units, so this point lies in the middle of the right overhang.
  touch(TouchPhase::Began, c.x + 40 + wide->overhang() / 2, c.y);
  touch(TouchPhase::Ended, c.x + 40 + wide->overhang() / 2, c.y);
  EXPECT_EQ(pressed, 1);
}

TEST_F(Widgets, SwitchFlipsOnTapAndReports) {
  auto w = gui->createWindow({.name = "Window", .modal = false});
  std::vector<bool> changes;
  auto sw = w->addSwitch({.name = "musicSwitch", .on = true, .onChange = [&](bool on) { changes.push_back(on); }});
  w->layout();
  EXPECT_TRUE(sw->on());
  tap(*sw);
  EXPECT_FALSE(sw->on());
  tap(*sw);
  EXPECT_TRUE(sw->on());
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  // Leaves the switch off, which is the state the stray release below must not change.
  sw->setOn(false);
  EXPECT_EQ(changes.size(), 2u) << "setting it from code is no change by the player";
  Point c = centreOf(*sw);
  touch(TouchPhase::Began, c.x, c.y);
  touch(TouchPhase::Ended, c.x + 300, c.y);
  EXPECT_FALSE(sw->on()) << "released elsewhere: no flip";
}

std::string speedText(double v) { return v < -50 ? "Very Slow" : v < 0 ? "Slow" : v < 50 ? "Normal" : "Fast"; }
// The limits are the slider's own steps, so each step takes the name that begins at it: 0.6 reads
// "Large". A snapped value a hair below 0.6 would read "Normal", which is why the size check
// further down also prints the value.
std::string sizeText(double v) {
  return v < 0.4 ? "Tiny" : v < 0.6 ? "Normal" : v < 0.8 ? "Large" : v < 1 ? "Very Large" : "BIG!";
}

TEST_F(Widgets, SliderSnapsToStepsAndShowsItsValueText) {
  auto w = gui->createWindow({.name = "Window", .modal = false});
  auto speed = w->addSlider({.name = "speedSlider", .min = -100, .max = 50, .step = 50, .value = 0, .valueText = speedText});
  auto size = w->addSlider({.name = "sizeSlider", .min = 0.2, .max = 1, .step = 0.2, .value = 0.6, .valueText = sizeText});
  w->layout();
  struct Case {
    double raw, speed;
    const char* text;
  };
  // Values go to the nearest step after clamping: -76 is 24 from -100 and 26 from -50, so it
  // becomes -100, while -74 becomes -50. 900 and -900 end at the limits.
  for (const Case& c : {Case{-100, -100, "Very Slow"}, {-76, -100, "Very Slow"}, {-74, -50, "Slow"}, {0, 0, "Normal"},
                        {24, 0, "Normal"}, {26, 50, "Fast"}, {900, 50, "Fast"}, {-900, -100, "Very Slow"}}) {
    speed->setValue(c.raw);
    EXPECT_DOUBLE_EQ(speed->value(), c.speed) << c.raw;
    EXPECT_EQ(speed->caption(), c.text) << c.raw;
  }
  const char* names[] = {"Tiny", "Normal", "Large", "Very Large", "BIG!"};
  for (int k = 0; k < 5; ++k) {
    size->setValue(0.2 + 0.2 * k);
    EXPECT_EQ(size->caption(), names[k]) << "position " << k << " reads " << size->value();
  }
}

TEST_F(Widgets, SliderFollowsTheFingerAndReportsEachChange) {
  auto w = gui->createWindow({.name = "Window", .width = 420, .modal = false});
  std::vector<double> changes;
  auto s = w->addSlider({.name = "speedSlider", .min = -100, .max = 50, .step = 50, .value = 0,
                         .onChange = [&](double v) { changes.push_back(v); }});
  w->layout();
  Point left = s->localToContent({0, s->widgetHeight() / 2});
  Point right = s->localToContent({s->widgetWidth(), s->widgetHeight() / 2});
  touch(TouchPhase::Began, left.x, left.y);
  touch(TouchPhase::Moved, left.x + 2, left.y);  // same step: no report
  touch(TouchPhase::Moved, right.x, right.y);
  touch(TouchPhase::Ended, right.x, right.y);
  // Touching the left end reports -100 at once. The jump to the right end crosses two steps in one
  // move and gives a single report, and lifting the finger adds none.
  EXPECT_EQ(changes, (std::vector<double>{-100, 50}));
  EXPECT_DOUBLE_EQ(s->value(), 50);
}

TEST_F(Widgets, AllowedOrientationsAreStored) {
  // Two orientations are allowed before anything is set; the call below replaces that set with
  // four.
  EXPECT_EQ(gui->allowedOrientations().size(), 2u);
  gui->setAllowedOrientations({Orientation::LandscapeRight, Orientation::LandscapeLeft, Orientation::Portrait,
                               Orientation::PortraitUpsideDown});
  EXPECT_EQ(gui->allowedOrientations().size(), 4u);
}

}  // namespace
}  // namespace engine::gui

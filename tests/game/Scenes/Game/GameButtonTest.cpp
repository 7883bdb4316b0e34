// The game screen's buttons: pressed at 1.1, acting on release wherever the finger is, not
// on a cancelled touch, and swallowing touches while disabled.
#include <gtest/gtest.h>

#include "engine/display/Shapes.h"
#include "game/Scenes/Game/GameButton.h"
#include "tests/game/Scenes/Game/DiggingTestBed.h"

namespace game {
namespace {

using engine::TouchPhase;

// Each test sends finger events through the bed's input and then reads two counters: actions for
// runs of the button's callback, belowTouches for touches that got past the button to the
// rectangle behind it.
class GameButtonTest : public testsupport::TempDirTest {
protected:
  void SetUp() override {
    bed = std::make_unique<testing::DiggingTestBed>(tmp);
    // Something under the button that would take the touch if it got through.
    below = engine::make<engine::Rect>(bed->group, 570, 320);
    // Anchors of 0 measure the 570 by 320 area from its corner, so it lies under the button and
    // can catch a touch that leaks through.
    below->anchorX = below->anchorY = 0;
    below->addTouchListener([this](const engine::TouchEvent&) {
      ++belowTouches;
      return true;
    });
    button = GameButton::create(bed->engine->images(), bed->engine->input(), "Resource/Images/Buttons/game_reset.png",
                                [this] { ++actions; });
    button->x = 510;
    button->y = 28;
    // The button goes into the same group after the rectangle, which makes it the upper of the
    // two.
    bed->group->insert(button);
  }
  bool touch(TouchPhase phase, double x, double y, int id = 1) {
    return bed->engine->input().touch(phase, x, y, id, 0);
  }

  std::unique_ptr<testing::DiggingTestBed> bed;
  std::shared_ptr<engine::Rect> below;
  std::shared_ptr<GameButton> button;
  int actions = 0, belowTouches = 0;
};

TEST_F(GameButtonTest, ItsReferencePointIsTheLeftEdgeAtTheVerticalCentre) {
  // The button sits at x 510, y 28 and its picture measures 40 by 40, so x runs from 510 to 550
  // while y runs 20 either side of 28, from 8 to 48.
  engine::Bounds b = button->contentBounds();
  EXPECT_DOUBLE_EQ(b.xMin, 510);
  EXPECT_DOUBLE_EQ(b.xMax, 550);
  EXPECT_DOUBLE_EQ(b.yMin, 8);
  EXPECT_DOUBLE_EQ(b.yMax, 48);
}

TEST_F(GameButtonTest, ReleasingAnywhereRunsTheAction) {
  touch(TouchPhase::Began, 530, 28);
  EXPECT_DOUBLE_EQ(button->xScale, 1.1);
  // The point (200, 200) is far outside the button's bounds, so the action can run only if the
  // button goes on following the touch that began on it.
  touch(TouchPhase::Moved, 200, 200);
  touch(TouchPhase::Ended, 200, 200);
  EXPECT_EQ(actions, 1);
  EXPECT_DOUBLE_EQ(button->xScale, 1);
  EXPECT_EQ(belowTouches, 0);
}

TEST_F(GameButtonTest, ACancelledTouchRunsNothing) {
  touch(TouchPhase::Began, 530, 28);
  touch(TouchPhase::Cancelled, 530, 28);
  EXPECT_EQ(actions, 0);
  EXPECT_DOUBLE_EQ(button->xScale, 1);
}

TEST_F(GameButtonTest, ADisabledButtonSwallowsTouches) {
  button->enabled = false;
  // A true result says that something took the touch; together with belowTouches staying 0 it
  // shows that the disabled button took it.
  EXPECT_TRUE(touch(TouchPhase::Began, 530, 28));
  touch(TouchPhase::Ended, 530, 28);
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(belowTouches, 0);
  EXPECT_DOUBLE_EQ(button->xScale, 1);
  // The same button is used again, to show that a touch swallowed while disabled leaves nothing
  // behind that blocks the next press.
  button->enabled = true;
  touch(TouchPhase::Began, 530, 28);
  touch(TouchPhase::Ended, 530, 28);
  EXPECT_EQ(actions, 1);
}

}  // namespace
}  // namespace game

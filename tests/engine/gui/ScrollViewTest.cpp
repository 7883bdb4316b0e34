/*
 * Drags fingers over a 570 by 320 view with 800 units of content and checks the scroll offset. The
 * offset grows as the finger moves up and stays between 0 and the content height less the view
 * height. One test lets a child take a touch first and then pass it to the view.
 */
#include "engine/gui/ScrollView.h"

#include <gtest/gtest.h>

namespace engine::gui {
namespace {

class ScrollViews : public ::testing::Test {
protected:
  ScrollViews() : input(errors, root) {
    view = ScrollView::create(input, {.width = 570, .height = 320, .transparent = true, .scrollHeight = 800});
    root->insert(view);
  }
  bool touch(TouchPhase phase, double x, double y, int id = 1) { return input.touch(phase, x, y, id, 0); }

  ErrorReporter errors;
  GroupPtr root = Group::create();
  InputRouter input;
  std::shared_ptr<ScrollView> view;
};

TEST_F(ScrollViews, DragScrollsVerticallyWithinTheContent) {
  touch(TouchPhase::Began, 300, 300);
  touch(TouchPhase::Moved, 250, 200);
  // The finger went up from 300 to 200, so the content scrolled by 100.
  EXPECT_DOUBLE_EQ(view->scrollY(), 100);
  EXPECT_DOUBLE_EQ(view->scrollX(), 0) << "no sideways scrolling";
  touch(TouchPhase::Moved, 250, -500);
  EXPECT_DOUBLE_EQ(view->scrollY(), 800 - 320) << "stops at the bottom of the content";
  touch(TouchPhase::Ended, 250, -500);
  touch(TouchPhase::Began, 300, 10);
  touch(TouchPhase::Moved, 300, 2000);
  touch(TouchPhase::Ended, 300, 2000);
  EXPECT_DOUBLE_EQ(view->scrollY(), 0) << "and at the top";
  view->scrollTo(200);
  view->scrollToTop();
  EXPECT_DOUBLE_EQ(view->scrollY(), 0);
}

TEST_F(ScrollViews, ChildHandsItsTouchOver) {
  auto icon = std::make_shared<Rect>(100, 100, 80, 80);
  bool opened = false;
  // The icon will live inside the view's content, so a strong pointer in its listener would make a
  // cycle that keeps both alive.
  std::weak_ptr<ScrollView> weakView = view;
  icon->addTouchListener([&, weakView](const TouchEvent& e) {
    if (e.phase == TouchPhase::Began) input.setFocus(e.target, e.id);
    if (e.phase == TouchPhase::Moved && std::abs(e.y - e.yStart) > 10) {
      // Releasing names just the touch id, so it has to come before takeFocus(); afterwards it
      // would drop the view's hold as well.
      input.releaseFocus(e.id);
      weakView.lock()->takeFocus(e);
    }
    if (e.phase == TouchPhase::Ended) opened = true;
    return true;
  });
  view->content()->insert(icon);
  touch(TouchPhase::Began, 100, 100);
  touch(TouchPhase::Moved, 100, 95);
  EXPECT_FALSE(view->dragging());
  touch(TouchPhase::Moved, 100, 89);  // 11 units: the icon lets go
  EXPECT_TRUE(view->dragging());
  EXPECT_DOUBLE_EQ(view->scrollY(), 0) << "the drag starts where the finger is now";
  touch(TouchPhase::Moved, 100, 39);
  // Measured from the handover at 89, not from the first touch at 100: 89 - 39 = 50.
  EXPECT_DOUBLE_EQ(view->scrollY(), 50);
  touch(TouchPhase::Ended, 100, 39);
  EXPECT_FALSE(opened);
  EXPECT_FALSE(view->dragging());
}

TEST_F(ScrollViews, ShortContentDoesNotScroll) {
  // With 200 units in a 320-high view the limit must be 0, not 200 - 320 = -120.
  view->setScrollHeight(200);
  touch(TouchPhase::Began, 300, 300);
  touch(TouchPhase::Moved, 300, 100);
  EXPECT_DOUBLE_EQ(view->scrollY(), 0);
}

}  // namespace
}  // namespace engine::gui

/*
 * Sends touches through an input router to one image button and compares the callbacks it makes,
 * in order, with an expected list. The callbacks append words to log, so a test reads the whole
 * sequence at once, including the order between the specific callbacks and the general onEvent.
 * The button's children show which picture is visible.
 */
#include "engine/gui/ImageButton.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine::gui {
namespace {

class ImageButtons : public ::testing::Test {
protected:
  ImageButtons() : files("/nonexistent", "/nonexistent", "/nonexistent"), images(files), input(errors, root) {}

  std::shared_ptr<ImageButton> make(std::string over = "Resource/Images/Buttons/playbuttonon.png") {
    ImageButtonSpec s;
    s.defaultFile = "Resource/Images/Buttons/playbutton.png";
    s.overFile = std::move(over);
    // The touch area comes from this stated size, so the tests work although no picture can be
    // loaded.
    s.width = s.height = 90;
    s.onPress = [this](const ImageButtonEvent&) { log.push_back("press"); };
    // Distinguishes a release over the button from one elsewhere; both end the press.
    s.onRelease = [this](const ImageButtonEvent& e) { log.push_back(e.inside ? "release in" : "release out"); };
    s.onEvent = [this](const ImageButtonEvent& e) { log.push_back(touchPhaseName(e.phase)); };
    auto b = ImageButton::create(images, input, s);
    b->x = 285;
    b->y = 160;
    root->insert(b);
    return b;
  }

  bool touch(TouchPhase phase, double x, double y, int id = 1) { return input.touch(phase, x, y, id, 0); }

  LogCapture quiet;  // the pictures are absent here
  io::FileSystem files;
  ImageStore images;
  ErrorReporter errors;
  GroupPtr root = Group::create();
  InputRouter input;
  std::vector<std::string> log;
};

TEST_F(ImageButtons, PressHoldsTheTouchAndReleaseReportsWhereTheFingerIs) {
  auto b = make();
  EXPECT_TRUE(touch(TouchPhase::Began, 285, 160));
  EXPECT_TRUE(b->pressed());
  EXPECT_EQ(b->child(0)->visible, false) << "the pressed picture shows";
  EXPECT_EQ(b->child(1)->visible, true);
  touch(TouchPhase::Moved, 500, 300);  // far off: still this button's touch
  EXPECT_EQ(b->child(0)->visible, true) << "the default picture while the finger is off";
  touch(TouchPhase::Ended, 500, 300);
  EXPECT_FALSE(b->pressed());
  // The press and release callbacks run before onEvent for the same touch, and the far move
  // reaches the button because it holds the touch.
  EXPECT_EQ(log, (std::vector<std::string>{"press", "began", "moved", "release out", "ended"}));
  log.clear();
  touch(TouchPhase::Began, 300, 170);
  touch(TouchPhase::Ended, 300, 170);
  EXPECT_EQ(log, (std::vector<std::string>{"press", "began", "release in", "ended"}));
}

TEST_F(ImageButtons, CancelledTouchIsNoRelease) {
  auto b = make();
  touch(TouchPhase::Began, 285, 160);
  touch(TouchPhase::Cancelled, 285, 160);
  // The cancelled phase still reaches onEvent, but onRelease stays silent, so code acting on a
  // release does nothing here.
  EXPECT_EQ(log, (std::vector<std::string>{"press", "began", "cancelled"}));
  EXPECT_FALSE(b->pressed());
}

TEST_F(ImageButtons, SecondFingerIsSwallowedAndDisabledPassesThrough) {
  auto b = make("");
  touch(TouchPhase::Began, 285, 160, 1);
  // The second touch is reported as handled, so nothing underneath receives it, yet neither its
  // start nor its end adds to log.
  EXPECT_TRUE(touch(TouchPhase::Began, 290, 165, 2));
  touch(TouchPhase::Ended, 290, 165, 2);
  touch(TouchPhase::Ended, 285, 160, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"press", "began", "release in", "ended"}));
  EXPECT_EQ(b->numChildren(), 1u) << "one picture for both states";

  log.clear();
  b->enabled = false;
  // A false result means that the disabled button did not take the touch, leaving it for whatever
  // lies below.
  EXPECT_FALSE(touch(TouchPhase::Began, 285, 160));
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(touch(TouchPhase::Began, 10, 10, 3)) << "outside the stated size";
}

}  // namespace
}  // namespace engine::gui

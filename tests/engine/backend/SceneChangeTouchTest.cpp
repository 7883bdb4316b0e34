// Touches while a scene change runs: a child's second tap must not reach the scene that is
// leaving, nor the one arriving before it has fully arrived.
#include <gtest/gtest.h>

#include "engine/backend/Engine.h"
#include "engine/display/Shapes.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// A scene that is one full-screen box, noting every touch phase it gets.
class TapScene : public Scene {
public:
  // The scene keeps only a reference, so the vector must outlive every scene made with it.
  explicit TapScene(std::vector<std::string>& log) : log_(log) {}
  void created(const SceneEvent&) override {
    auto box = make<Rect>(view(), 240, 160, 480, 320);
    box->addTouchListener([this](const TouchEvent& e) {
      // Entries join scene name and phase, so a press on scene A logs "A.began".
      log_.push_back(sceneName() + "." + touchPhaseName(e.phase));
      return true;
    });
  }

private:
  std::vector<std::string>& log_;
};

class SceneChangeTouch : public testsupport::TempDirTest,
                         public ::testing::WithParamInterface<SceneEffect> {
protected:
  // `options()` runs while members are still being built; it may read `tmp` because the base class
  // is already complete. Entering A here lets a test touch it before running a frame.
  SceneChangeTouch() : engine_(options()) {
    for (const char* n : {"A", "B"}) engine_.scenes().registerScene(n, [this] { return std::make_unique<TapScene>(log); });
    engine_.scenes().gotoScene("A");
  }
  EngineOptions options() {
    EngineOptions o;
    o.files = io::FileSystem(tmp / "d", tmp / "c", tmp / "r");
    o.content = {480, 320, ScaleMode::Fit};
    return o;
  }
  // (240, 160) is the middle of the 480 by 320 content area, so it lands on either scene's box.
  void touch(TouchPhase phase, int id = 1) { engine_.dispatchInput(QueuedTouch{phase, 240, 160, id}); }
  void tap(int id = 1) {
    touch(TouchPhase::Began, id);
    touch(TouchPhase::Ended, id);
  }
  void frames(int n) {
    // `frame_` carries over between calls, so time keeps rising: `frames(5)` then `frames(30)`
    // passes 1 to 5, then 6 to 35, times `kFrameMs`.
    for (int i = 0; i < n; ++i) engine_.frame(++frame_ * kFrameMs);
  }
  void change() { engine_.scenes().gotoScene("B", {GetParam(), 400, nullptr}); }

  // Declared before `engine_`, so it is destroyed after it and the scenes' references stay valid.
  std::vector<std::string> log;
  Engine engine_;
  int frame_ = 0;
};

TEST_P(SceneChangeTouch, TapsDuringTheChangeReachNeitherScene) {
  change();
  frames(5);
  ASSERT_TRUE(engine_.scenes().inTransition());
  tap();
  // A second finger must be swallowed too, not just the first one's id.
  tap(2);
  EXPECT_TRUE(log.empty());
  frames(30);
  ASSERT_FALSE(engine_.scenes().inTransition());
  tap();
  // Comparing the whole log also shows that no earlier tap was held back and delivered late.
  EXPECT_EQ(log, (std::vector<std::string>{"B.began", "B.ended"}));
}

TEST_P(SceneChangeTouch, AFingerDownWhenTheChangeStartsIsCancelledOnce) {
  touch(TouchPhase::Began);
  change();
  // No frame has run since `change()`, so the change is still under way; after the cancel, neither
  // this move nor the lift may be logged.
  touch(TouchPhase::Moved);
  touch(TouchPhase::Ended);
  EXPECT_EQ(log, (std::vector<std::string>{"A.began", "A.cancelled"}));
}

TEST_P(SceneChangeTouch, ATouchBegunDuringTheChangeStaysSwallowedUntilLifted) {
  change();
  touch(TouchPhase::Began);
  frames(30);
  ASSERT_FALSE(engine_.scenes().inTransition());
  // The finger went down before B had arrived, so B must not get a move or an end without a began.
  touch(TouchPhase::Moved);
  touch(TouchPhase::Ended);
  EXPECT_TRUE(log.empty());
}

TEST_P(SceneChangeTouch, AnAlertOpenDuringTheChangeStillTakesItsTouches) {
  engine::TaskScope held;
  int answer = 0;
  held.add(engine_.showAlert("T", "M", {"OK"}, [&](int i) { answer = i; }));
  change();
  // Bounds are read after the change starts, so the tap aims at where the button is then.
  const Bounds b = engine_.stage().modal()->findByName("alertButton1")->contentBounds();
  const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
  engine_.dispatchInput(QueuedTouch{TouchPhase::Began, cx, cy, 1});
  engine_.dispatchInput(QueuedTouch{TouchPhase::Ended, cx, cy, 1});
  // The first button answers 1, which the initial 0 tells apart from a callback that never ran.
  EXPECT_EQ(answer, 1);
  EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(Effects, SceneChangeTouch,
                         ::testing::Values(SceneEffect::Fade, SceneEffect::CrossFade, SceneEffect::SlideFromBottom),
                         [](const ::testing::TestParamInfo<SceneEffect>& p) {
                           switch (p.param) {
                             case SceneEffect::Fade: return "fade";
                             case SceneEffect::CrossFade: return "crossFade";
                             case SceneEffect::SlideFromBottom: return "slideFromBottom";
                             case SceneEffect::None: break;
                           }
                           // Test names must be unique within the suite, so an added effect needs
                           // its own case above: two falling through to "none" would clash.
                           return "none";
                         });

}  // namespace
}  // namespace engine

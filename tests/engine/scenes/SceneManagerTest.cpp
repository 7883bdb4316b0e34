/*
 * Drives a SceneManager through scene changes and checks the order of scene events, the state of
 * the views and what happens when changes overlap. RecordingScene objects write their events into
 * the fixture's shared log, and an optional hook lets a test act from inside an event. Time moves
 * only when runFor steps the fixture's clock, so a change with a duration stays half done until
 * the test runs it on. Many tests clear the log after their first changes, so that the comparison
 * holds just the change under test.
 */
#include "engine/scenes/SceneManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/display/Shapes.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

class RecordingScene : public Scene {
public:
  RecordingScene(Log& log, std::function<void(RecordingScene&, const char*)> hook = nullptr)
      : log_(log), hook_(std::move(hook)) {}
  void created(const SceneEvent& e) override { note("created", e); }
  void aboutToEnter(const SceneEvent& e) override { note("aboutToEnter", e); }
  void entered(const SceneEvent& e) override { note("entered", e); }
  void exited(const SceneEvent& e) override { note("exited", e); }
  void destroyed(const SceneEvent& e) override { note("destroyed", e); }

private:
  void note(const char* what, const SceneEvent& e) {
    std::string entry = sceneName() + "." + what;
    // With params {"n": 7} the entry reads "B.created(7)"; a change without such params logs the
    // bare name.
    if (e.params.is_object() && e.params.contains("n")) entry += "(" + e.params["n"].dump() + ")";
    log_.push_back(entry);
    // The hook runs after the entry is logged, so an event whose hook throws or changes the scene
    // still stands in the log before whatever it causes.
    if (hook_) hook_(*this, what);
  }
  Log& log_;
  std::function<void(RecordingScene&, const char*)> hook_;
};

class ScenesTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* n : {"A", "B", "C"})
      scenes.registerScene(n, [this] { return std::make_unique<RecordingScene>(log); });
  }
  // Steps the clock in whole frames, timers before tweens. A remainder shorter than a frame is not
  // run, so the clock can stop a little short of ms; the 1e-9 keeps rounding in the sums from
  // losing the last frame.
  void runFor(double ms) {
    const double end = clock.nowMs() + ms;
    while (clock.nowMs() + kFrameMs <= end + 1e-9) {
      clock.setNow(clock.nowMs() + kFrameMs);
      timers.update();
      tweens.update();
    }
  }
  // Declared in the order of use: timers and tweens take the clock and errors, the manager takes
  // the layer, tweens and errors. Moving one above what it takes would hand it a member not yet
  // constructed.
  Clock clock;
  ErrorReporter errors;
  Timers timers{clock, errors};
  Tweens tweens{clock, errors};
  GroupPtr layer = Group::create();
  SceneManager scenes{layer, tweens, errors, [] { return 320.0; }};
  Log log;
};

TEST_F(ScenesTest, EventOrderOfAChangeWithParams) {
  scenes.gotoScene("A");
  log.clear();
  scenes.gotoScene("B", {SceneEffect::CrossFade, 300, {{"n", 7}}});
  // The 300 ms effect is still running here, so A has not exited and B has not entered, although B
  // already counts as the current scene.
  EXPECT_EQ(log, (Log{"B.created(7)", "B.aboutToEnter(7)"}));
  EXPECT_EQ(scenes.currentSceneName(), "B");
  EXPECT_TRUE(scenes.inTransition());
  runFor(400);
  EXPECT_EQ(log, (Log{"B.created(7)", "B.aboutToEnter(7)", "A.exited", "B.entered(7)"}));
  EXPECT_EQ(scenes.previousSceneName(), "A");
}

TEST_F(ScenesTest, SecondVisitDoesNotCreateAgain) {
  scenes.gotoScene("A");
  scenes.gotoScene("B");
  log.clear();
  scenes.gotoScene("A");
  // A was created on its first visit, so no "A.created" appears. Without an effect the change ends
  // inside gotoScene, and exited and entered are logged with no frame run.
  EXPECT_EQ(log, (Log{"A.aboutToEnter", "B.exited", "A.entered"}));
}

struct EffectCase {
  SceneEffect effect;
  const char* name;
  // midNewY serves as a flag: a negative value asks for the new view to lie between 0 and 320
  // halfway through, and other values are not compared.
  double midNewAlpha, midNewY;  // halfway through
};

TEST_F(ScenesTest, EffectsAnimateAndEndInTheSameFinalState) {
  const EffectCase cases[] = {{SceneEffect::None, "none", 1, 0},
                              {SceneEffect::Fade, "fade", 0, 0},
                              {SceneEffect::CrossFade, "crossFade", 0.5, 0},
                              {SceneEffect::SlideFromBottom, "slideFromBottom", 1, -1}};
  for (const auto& c : cases) {
    // Dropping both scenes makes each round start from new views, with no alpha or position left
    // by the effect before. In the first round there is nothing to remove yet.
    scenes.removeScene("A");
    scenes.removeScene("B");
    scenes.gotoScene("A");
    scenes.gotoScene("B", {c.effect, 600, nullptr});
    runFor(300);
    const GroupPtr a = scenes.scene("A")->view(), b = scenes.scene("B")->view();
    // The tolerance allows for runFor stopping just short of 300 of the 600 ms, which leaves a
    // cross-fade slightly off 0.5.
    EXPECT_NEAR(b->alpha, c.midNewAlpha, 0.06) << c.name;
    if (c.midNewY < 0) {
      EXPECT_GT(b->y, 0) << c.name;
      EXPECT_LT(b->y, 320) << c.name;
    }
    runFor(400);
    EXPECT_FALSE(scenes.inTransition()) << c.name;
    EXPECT_DOUBLE_EQ(b->alpha, 1) << c.name;
    EXPECT_DOUBLE_EQ(b->y, 0) << c.name;
    EXPECT_TRUE(b->visible) << c.name;
    EXPECT_FALSE(a->visible) << c.name;
    // The old view is hidden by its visible flag and gets its full alpha back, so a later visit
    // does not find it faded out.
    EXPECT_DOUBLE_EQ(a->alpha, 1) << c.name;
    EXPECT_EQ(layer->children().back(), b) << c.name;
  }
}

TEST_F(ScenesTest, ChangeDuringAChangeFinishesTheFirstAtOnce) {
  scenes.gotoScene("A");
  scenes.gotoScene("B", {SceneEffect::Fade, 1000, nullptr});
  log.clear();
  scenes.gotoScene("C");
  // The fade has had no frame of its 1000 ms, yet its outstanding events, A.exited and B.entered,
  // come before C is even created.
  EXPECT_EQ(log, (Log{"A.exited", "B.entered", "C.created", "C.aboutToEnter", "B.exited", "C.entered"}));
  // Runs past the length of the fade to show that no leftover step of it brings B back.
  runFor(2000);
  EXPECT_EQ(scenes.currentSceneName(), "C");
  EXPECT_FALSE(scenes.scene("B")->view()->visible);
}

TEST_F(ScenesTest, ExitCancelsTheScenesScope) {
  int fired = 0;
  scenes.gotoScene("A");
  // Due at 500 ms, but held by A's scope, which leaving A cancels; the 1000 ms run below goes well
  // past that time.
  scenes.currentScene()->scope().add(timers.after(500, [&] { ++fired; }));
  scenes.gotoScene("B");
  runFor(1000);
  EXPECT_EQ(fired, 0);
}

TEST_F(ScenesTest, PurgeDropsTheViewButKeepsTheScene) {
  scenes.gotoScene("A");
  // A weak pointer, because a shared one held here would keep the view alive and the expiry check
  // could not pass.
  std::weak_ptr<Group> view = scenes.scene("A")->view();
  make<Rect>(view.lock(), 1, 1);
  scenes.gotoScene("B");
  Scene* a = scenes.scene("A");
  log.clear();
  scenes.purgeScene("A");
  EXPECT_EQ(log, (Log{"A.destroyed"}));
  EXPECT_TRUE(view.expired());
  EXPECT_EQ(scenes.scene("A"), a);
  scenes.gotoScene("A");
  // log[0] is the "A.destroyed" of the purge. The entry after it shows that a purged scene is
  // created anew on its next visit, though the scene object is the same one.
  EXPECT_EQ(log[1], "A.created");
}

TEST_F(ScenesTest, RemoveAllOtherScenesKeepsTheCurrentOne) {
  scenes.gotoScene("A");
  scenes.gotoScene("B");
  scenes.gotoScene("C");
  log.clear();
  scenes.removeAllOtherScenes();
  EXPECT_EQ(log, (Log{"A.destroyed", "B.destroyed"}));
  EXPECT_EQ(scenes.scene("A"), nullptr);
  EXPECT_NE(scenes.scene("C"), nullptr);
  EXPECT_EQ(layer->numChildren(), 1u);
}

TEST_F(ScenesTest, SceneMayRemoveItselfWhenLeftAndGoOnFromEntered) {
  // The error-restart pattern: a scene that goes on at once and removes itself when left.
  scenes.registerScene("Restart", [this] {
    return std::make_unique<RecordingScene>(log, [this](RecordingScene& self, const char* what) {
      // This change starts inside the event that ends the one before. The expected log shows A
      // created before Restart exits, and Restart destroyed from its own exited event before A is
      // entered.
      if (std::string(what) == "entered") scenes.gotoScene("A");
      if (std::string(what) == "exited") scenes.removeScene(self.sceneName());
    });
  });
  scenes.gotoScene("B");
  log.clear();
  scenes.gotoScene("Restart", {SceneEffect::CrossFade, 200, nullptr});
  runFor(300);
  EXPECT_EQ(scenes.currentSceneName(), "A");
  EXPECT_EQ(scenes.scene("Restart"), nullptr);
  EXPECT_EQ(log, (Log{"Restart.created", "Restart.aboutToEnter", "B.exited", "Restart.entered", "A.created",
                      "A.aboutToEnter", "Restart.exited", "Restart.destroyed", "A.entered"}));
}

TEST_F(ScenesTest, UnknownSceneLogsAndChangesNothing) {
  LogCapture logs;
  scenes.gotoScene("A");
  scenes.gotoScene("Nope");
  EXPECT_EQ(scenes.currentSceneName(), "A");
  EXPECT_TRUE(logs.contains("Nope"));
}

TEST_F(ScenesTest, ExceptionInASceneEventReachesTheHandlerAndTheChangeCompletes) {
  std::string seen;
  // The comma expression stores the message first and then returns true.
  errors.setHandler([&](const std::string& m) { return seen = m, true; });
  scenes.registerScene("Bad", [this] {
    return std::make_unique<RecordingScene>(log, [](RecordingScene&, const char* what) {
      if (std::string(what) == "created") throw std::runtime_error("scene fault");
    });
  });
  scenes.gotoScene("Bad");
  EXPECT_EQ(seen, "scene fault");
  EXPECT_EQ(scenes.currentSceneName(), "Bad");
  // "Bad.created" was logged before its hook threw, and the later events still follow, ending with
  // this one.
  EXPECT_EQ(log.back(), "Bad.entered");
}

}  // namespace
}  // namespace engine

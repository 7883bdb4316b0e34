/*
 * Drives tweens with a hand-set clock and reads the animated fields back from the target. The
 * fixture ties a clock, an error reporter and a small display tree to one Tweens object; a test
 * starts tweens, lets runFor step time and update them, then checks positions, order or callbacks.
 * Time stands still between calls of runFor, so whatever a test changes there happens between two
 * frames. Most handles are put into a TaskScope, because a tween whose scope goes away is
 * cancelled.
 */
#include "engine/display/Tweens.h"

#include <gtest/gtest.h>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"

namespace engine {
namespace {

class TweensTest : public ::testing::Test {
protected:
  // Steps in whole frames and drops the remainder, so the clock may stop short of the requested
  // time: at 60 frames a second, runFor(100) makes six steps and runFor(10) none. The 1e-9 keeps a
  // last frame that rounding puts a hair past the end. The clock must move before update(), or the
  // tweens would see the old time.
  void runFor(double ms) {
    const double end = clock.nowMs() + ms;
    while (clock.nowMs() + kFrameMs <= end + 1e-9) {
      clock.setNow(clock.nowMs() + kFrameMs);
      tweens.update();
    }
  }
  // The clock and the reporter stay declared above the tweens, since members are built in
  // declaration order and tweens is built from both.
  Clock clock;
  ErrorReporter errors;
  Tweens tweens{clock, errors};
  GroupPtr root = Group::create();
  std::shared_ptr<Rect> box = make<Rect>(root, 10, 10);
};

TEST_F(TweensTest, ReachesEveryEndValueAndCompletesOnce) {
  engine::TaskScope held;
  int completed = 0;
  // OutBack overshoots its end before settling, so the exact comparisons below show that the last
  // update lands on the end values. Running on to 1000 ms would also expose a second completion.
  held.add(tweens.to(box, {.x = 100.0, .y = -50.0, .xScale = 2.0, .yScale = 3.0, .rotation = 90.0, .width = 40.0,
                  .height = 30.0, .alpha = 0.0, .durationMs = 300, .easing = Easing::OutBack,
                  .onComplete = [&] { ++completed; }}));
  runFor(1000);
  EXPECT_DOUBLE_EQ(box->x, 100);
  EXPECT_DOUBLE_EQ(box->y, -50);
  EXPECT_DOUBLE_EQ(box->xScale, 2);
  EXPECT_DOUBLE_EQ(box->yScale, 3);
  EXPECT_DOUBLE_EQ(box->rotation, 90);
  EXPECT_DOUBLE_EQ(box->width, 40);
  EXPECT_DOUBLE_EQ(box->height, 30);
  EXPECT_DOUBLE_EQ(box->alpha, 0);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, FollowsTheEasingOnTheWay) {
  engine::TaskScope held;
  held.add(tweens.to(box, {.x = 100.0, .durationMs = 1000, .easing = Easing::InCubic}));
  runFor(500);
  // Half-way through, the cubic gives 0.5 * 0.5 * 0.5 = 0.125, so x is about 12.5, not the 50 of a
  // linear tween.
  EXPECT_NEAR(box->x, 100 * ease(Easing::InCubic, 0.5), 1e-6);
}

TEST_F(TweensTest, ARetargetedTweenCarriesOnFromWhereItIsAndEndsOnTimeAtTheNewValues) {
  // Still waiting out its delay: it simply ends elsewhere.
  auto later = tweens.to(box, {.y = 100.0, .delayMs = 100, .durationMs = 200});
  // Under way, eased: no jump where it stands, then on to the new end in the time left.
  auto now = tweens.to(box, {.x = 100.0, .width = 40.0, .durationMs = 400, .easing = Easing::OutCubic});
  // At 200 ms `later` is 100 ms past its delay and half-way through its run, and `now` is half-way
  // too: OutCubic has brought x to 100 * (1 - 0.125) = 87.5.
  runFor(200);
  const double x = box->x;
  tweens.retarget(now, {.x = -60.0});
  tweens.retarget(later, {.y = 30.0, .alpha = 0.0});
  EXPECT_DOUBLE_EQ(box->x, x);
  runFor(1000.0 / 60);
  EXPECT_LT(box->x, x) << "on its way to the new end";
  runFor(400);
  EXPECT_DOUBLE_EQ(box->x, -60);
  EXPECT_DOUBLE_EQ(box->width, 40) << "a field not named keeps its end";
  EXPECT_DOUBLE_EQ(box->y, 30);
  EXPECT_DOUBLE_EQ(box->alpha, 1) << "a field the tween does not animate stays";
  // Done: nothing changes any more.
  tweens.retarget(now, {.x = 500.0});
  runFor(100);
  EXPECT_DOUBLE_EQ(box->x, -60);
}

TEST_F(TweensTest, DelayHoldsTheStartAndStartValuesAreReadWhenItEnds) {
  engine::TaskScope held;
  held.add(tweens.to(box, {.x = 100.0, .delayMs = 200, .durationMs = 100}));
  runFor(100);
  EXPECT_DOUBLE_EQ(box->x, 0);
  box->x = 50;  // moved during the delay: the tween starts from here
  runFor(150);
  // At 250 ms the tween is 50 of its 100 ms in, so x is half-way from 50 to 100, which is 75. A
  // start read when the tween was created would give 50.
  EXPECT_NEAR(box->x, 50 + 50 * (250.0 - 200.0) / 100.0, 1e-6);
  runFor(100);
  EXPECT_DOUBLE_EQ(box->x, 100);
}

TEST_F(TweensTest, CompletionsRunInTheOrderTheTweensEnd) {
  engine::TaskScope held;
  std::vector<std::string> order;
  held.add(tweens.to(box, {.x = 1.0, .durationMs = 300, .onComplete = [&] { order.push_back("long"); }}));
  held.add(tweens.to(box, {.y = 1.0, .durationMs = 100, .onComplete = [&] { order.push_back("short"); }}));
  runFor(500);
  EXPECT_EQ(order, (std::vector<std::string>{"short", "long"}));
}

TEST_F(TweensTest, CancelOneOrAllOfATarget) {
  engine::TaskScope held;
  auto other = make<Rect>(root, 1, 1);
  bool completed = false;
  // This handle stays out of the scope so that it can be cancelled by itself; cancelAll then has
  // the y tween of the same box left to stop.
  auto h = tweens.to(box, {.x = 100.0, .durationMs = 100, .onComplete = [&] { completed = true; }});
  held.add(tweens.to(box, {.y = 100.0, .durationMs = 100}));
  held.add(tweens.to(other, {.y = 100.0, .durationMs = 100}));
  runFor(50);
  h.cancel();
  tweens.cancelAll(box.get());
  const double xAt = box->x, yAt = box->y;
  runFor(200);
  EXPECT_DOUBLE_EQ(box->x, xAt);
  EXPECT_DOUBLE_EQ(box->y, yAt);
  EXPECT_FALSE(completed);
  EXPECT_DOUBLE_EQ(other->y, 100);
}

TEST_F(TweensTest, TweenOfADestroyedTargetDoesNothing) {
  engine::TaskScope held;
  bool completed = false;
  // The tween was given a shared pointer, yet the box must expire once the group and the fixture
  // let go: a tween may not keep its target alive.
  std::weak_ptr<Rect> weak = box;
  held.add(tweens.to(box, {.x = 100.0, .durationMs = 100, .onComplete = [&] { completed = true; }}));
  root->remove(box);
  box.reset();
  ASSERT_TRUE(weak.expired());
  runFor(200);
  EXPECT_FALSE(completed);
  EXPECT_EQ(tweens.pending(), 0u);
}

TEST_F(TweensTest, RemovingAGroupStopsTheTweensOfEverythingInsideEvenIfStillHeld) {
  engine::TaskScope held;
  auto inner = Group::create(root);
  auto kept = make<Rect>(inner, 1, 1);  // someone still holds a strong reference
  bool completed = false;
  held.add(tweens.to(kept, {.x = 100.0, .durationMs = 100, .onComplete = [&] { completed = true; }}));
  runFor(50);
  root->remove(inner);
  const double at = kept->x;
  runFor(200);
  EXPECT_DOUBLE_EQ(kept->x, at);
  EXPECT_FALSE(completed);
  // Back in the tree, new tweens work again.
  root->insert(inner);
  // Shorter than one frame, so the first update already takes it to its end.
  held.add(tweens.to(kept, {.x = 7.0, .durationMs = 10}));
  runFor(50);
  EXPECT_DOUBLE_EQ(kept->x, 7);
}

TEST_F(TweensTest, TweenStartedInACompletionRunsFromTheNextFrame) {
  engine::TaskScope held;
  held.add(tweens.to(box, {.x = 10.0, .durationMs = 50, .onComplete = [&] { held.add(tweens.to(box, {.x = 20.0, .durationMs = 50})); }}));
  runFor(300);
  EXPECT_DOUBLE_EQ(box->x, 20);
}

TEST_F(TweensTest, ExceptionInCompletionGoesToTheHandler) {
  engine::TaskScope held;
  std::string seen;
  errors.setHandler([&](const std::string& m) {
    seen = m;
    return true;
  });
  // Both tweens end in the same frame and the throwing one was started first, so `other` reaching
  // 5 shows that the exception does not cut the update short.
  held.add(tweens.to(box, {.x = 1.0, .durationMs = 10, .onComplete = [] { throw std::runtime_error("tween fault"); }}));
  auto other = make<Rect>(root, 1, 1);
  held.add(tweens.to(other, {.x = 5.0, .durationMs = 10}));
  runFor(100);
  EXPECT_EQ(seen, "tween fault");
  EXPECT_DOUBLE_EQ(other->x, 5);
}

TEST_F(TweensTest, FromJumpsToTheGivenValuesAndReturns) {
  engine::TaskScope held;
  box->alpha = 0.8;
  held.add(tweens.from(box, {.alpha = 0.0, .durationMs = 100}));
  // Checked before any frame runs: from() sets the start value itself and takes the current 0.8 as
  // the end.
  EXPECT_DOUBLE_EQ(box->alpha, 0);
  runFor(200);
  EXPECT_DOUBLE_EQ(box->alpha, 0.8);
}

TEST_F(TweensTest, ScopeCancelsTweens) {
  {
    TaskScope scope;
    scope.add(tweens.to(box, {.x = 100.0, .durationMs = 100}));
  }
  runFor(200);
  EXPECT_DOUBLE_EQ(box->x, 0);
}

}  // namespace
}  // namespace engine

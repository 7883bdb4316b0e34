/*
 * Drives timers and frame listeners on a clock set by hand, so due times pass without real
 * waiting. A timer test schedules work, keeps its handle or adds it to a TaskScope, and then calls
 * runFor, which moves the clock and updates the timers once a frame; the checks read what the
 * callbacks recorded. A scope cancels its pending work when it is destroyed, so `held` must
 * outlive the runs that are meant to fire its timers. Exceptions thrown by callbacks go through
 * the ErrorReporter given to the service.
 */
#include "engine/core/Timers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameListeners.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

class TimersTest : public ::testing::Test {
protected:
  // Advances frame by frame, as the driver does.
  void runFor(double ms) {
    const double end = clock.nowMs() + ms;
    // Only whole frames are run; a remainder is dropped, not carried to the next call. The 1e-9
    // keeps rounding in the repeated sums from losing the last frame, as when runFor(kFrameMs)
    // must run exactly one.
    while (clock.nowMs() + kFrameMs <= end + 1e-9) {
      clock.setNow(clock.nowMs() + kFrameMs);
      timers.update();
    }
  }
  Clock clock;
  ErrorReporter errors;
  Timers timers{clock, errors};
  std::vector<std::string> log;
};

TEST_F(TimersTest, FireInDueOrderWithTiesInCreationOrder) {
  engine::TaskScope held;
  held.add(timers.after(100, [&] { log.push_back("b100"); }));
  held.add(timers.after(50, [&] { log.push_back("a50"); }));
  held.add(timers.after(100, [&] { log.push_back("c100"); }));
  held.add(timers.after(0, [&] { log.push_back("zero"); }));
  runFor(200);
  EXPECT_EQ(log, (std::vector<std::string>{"zero", "a50", "b100", "c100"}));
}

TEST_F(TimersTest, OneShotFiresOnTheFirstFrameAtOrAfterItsTime) {
  engine::TaskScope held;
  double firedAt = -1;
  // 40 ms falls between the second and third frames, so the timer fires on the third, not at 40.
  held.add(timers.after(40, [&] { firedAt = clock.nowMs(); }));
  runFor(30);
  EXPECT_EQ(firedAt, -1);
  runFor(40);
  EXPECT_NEAR(firedAt, 3 * kFrameMs, 1e-9);
}

TEST_F(TimersTest, RepeatingTimerFiresItsCountThenStops) {
  std::vector<int> counts;
  auto h = timers.every(100, 3, [&](const TimerEvent& e) { counts.push_back(e.count); });
  runFor(1000);
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(h.active());
}

TEST_F(TimersTest, ForeverRunsUntilCancelledFromInside) {
  engine::TaskScope held;
  int n = 0;
  held.add(timers.every(100, 0, [&](const TimerEvent& e) {
    if (++n == 4) e.handle.cancel();
  }));
  runFor(2000);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(timers.pending(), 0u);
}

TEST_F(TimersTest, CancelledTimerNeverFires) {
  bool fired = false;
  auto h = timers.after(100, [&] { fired = true; });
  runFor(50);
  h.cancel();
  runFor(200);
  EXPECT_FALSE(fired);
  h.cancel();  // twice is harmless
}

TEST_F(TimersTest, TimerWhoseOwnerIsGoneDoesNothing) {
  auto owner = std::make_shared<int>(1);
  bool fired = false;
  auto h = timers.after(100, std::weak_ptr<const void>(owner), [&] { fired = true; });
  owner.reset();
  runFor(200);
  EXPECT_FALSE(fired);
  EXPECT_FALSE(h.active());
}

TEST_F(TimersTest, TimerMadeInACallbackWaitsForTheNextFrame) {
  engine::TaskScope held;
  int inner = 0;
  // The inner timer is due at once, yet an update does not run what its own callbacks add.
  held.add(timers.after(0, [&] { held.add(timers.after(0, [&] { ++inner; })); }));
  runFor(kFrameMs);
  EXPECT_EQ(inner, 0);
  runFor(kFrameMs);
  EXPECT_EQ(inner, 1);
}

TEST_F(TimersTest, ScopeCancelsEverythingRegisteredWithIt) {
  engine::TaskScope held;
  int fired = 0;
  {
    TaskScope scope;
    scope.add(timers.after(100, [&] { ++fired; }));
    scope.add(timers.every(50, 0, [&](const TimerEvent&) { ++fired; }));
    EXPECT_EQ(scope.pending(), 2u);
  }  // destroyed: both cancelled
  // Adds 100 where the cancelled timers would add 1 each, so exactly 100 shows that the service
  // still runs and neither of them fired.
  held.add(timers.after(100, [&] { fired += 100; }));
  runFor(500);
  EXPECT_EQ(fired, 100);
}

// A long-lived scope forgets finished work as it grows past 64 tasks; every task still pending
// is cancelled all the same.
TEST_F(TimersTest, AScopeOfManyTasksCancelsEveryOneStillPending) {
  int fired = 0;
  {
    TaskScope scope;
    for (int i = 0; i < 300; ++i) {
      scope.add(timers.after(i < 50 ? 10 : 1000, [&] { ++fired; }));
      // Ending these before the 64th is added gives the scope finished work to forget; 300 less 50
      // leaves 250 pending.
      if (i == 49) runFor(50);  // the first fifty have run out
    }
    EXPECT_EQ(fired, 50);
    EXPECT_EQ(scope.pending(), 250u);
  }
  runFor(2000);
  EXPECT_EQ(fired, 50) << "a task of the scope ran after it had gone";
}

TEST_F(TimersTest, ScopeCancelAllCanBeReused) {
  TaskScope scope;
  int fired = 0;
  scope.add(timers.after(100, [&] { ++fired; }));
  scope.cancelAll();
  scope.add(timers.after(100, [&] { fired += 10; }));
  runFor(200);
  EXPECT_EQ(fired, 10);
}

TEST_F(TimersTest, ExceptionReachesTheHandlerAndLaterTimersStillRun) {
  engine::TaskScope held;
  std::vector<std::string> messages;
  errors.setHandler([&](const std::string& m) {
    messages.push_back(m);
    return true;
  });
  bool later = false;
  // Due together with the next timer but created first, so the throw comes before `later` is set.
  held.add(timers.after(10, [] { throw std::runtime_error("boom in timer"); }));
  held.add(timers.after(10, [&] { later = true; }));
  runFor(50);
  EXPECT_EQ(messages, (std::vector<std::string>{"boom in timer"}));
  EXPECT_TRUE(later);
}

TEST_F(TimersTest, UnhandledExceptionIsLoggedInFull) {
  engine::TaskScope held;
  LogCapture logs;
  errors.setHandler([](const std::string&) { return false; });
  // The 150 characters would expose a shortened message; a handler returning false leaves the
  // error to the log.
  held.add(timers.after(0, [] { throw std::runtime_error("kept whole: " + std::string(150, 'x')); }));
  runFor(kFrameMs);
  EXPECT_TRUE(logs.contains("kept whole: " + std::string(150, 'x')));
}

TEST(FrameListenersTest, RunEveryFrameUntilCancelledAndSurviveExceptions) {
  engine::TaskScope held;
  ErrorReporter errors;
  LogCapture logs;
  FrameListeners listeners(errors);
  std::vector<double> seen;
  auto h = listeners.add([&](double now) { seen.push_back(now); });
  // Throws in all three runs, hence three log entries, while the cancelled listener misses the run
  // at 30.
  held.add(listeners.add([](double) { throw std::runtime_error("listener fault"); }));
  listeners.run(10);
  listeners.run(20);
  h.cancel();
  listeners.run(30);
  EXPECT_EQ(seen, (std::vector<double>{10, 20}));
  EXPECT_EQ(logs.count("listener fault"), 3u);
}

}  // namespace
}  // namespace engine

// Session start and end events of the two instances.
#include <cstdio>

#include "tests/game/Analytics/AnalyticsFixture.h"

namespace game::test {
namespace {

// Pads with a zero, so hour 7 becomes "07". The "ev" of a session start is compared in this form.
std::string twoDigits(int hour) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", hour);
  return text;
}

TEST_F(AnalyticsTest, GameSessionsFollowTheAppLifecycle) {
  auto ga = started();
  clock = 500;
  // The hour comes from the real wall clock, not from the test's clock, and may change while the
  // event is sent. Reading it before and after lets the check accept either hour.
  const int hourBefore = wallClock.localHour();
  ga->onAppEvent(AppLifecycleEvent::Start);
  const int hourAfter = wallClock.localHour();
  // 61999.9 ms after the start is 61.9999 s, which must be reported as "61": whole seconds are
  // cut, not rounded up to 62.
  clock = 500 + 61999.9;
  ga->onAppEvent(AppLifecycleEvent::Suspend);
  ga->onAppEvent(AppLifecycleEvent::Resume);
  ga->onAppEvent(AppLifecycleEvent::Exit);
  // Start, Suspend and Resume each send a hit. Exit adds none, even though Resume has opened a new
  // session.
  ASSERT_EQ(http.requests.size(), 3u);

  auto start = http.params(0);
  EXPECT_EQ(start.at("t"), "event");
  EXPECT_EQ(start.at("ec"), "Sessions");
  EXPECT_EQ(start.at("ea"), "Session control");
  EXPECT_EQ(start.at("el"), "start");
  EXPECT_EQ(start.at("sc"), "start");
  EXPECT_TRUE(start.at("ev") == twoDigits(hourBefore) || start.at("ev") == twoDigits(hourAfter)) << start.at("ev");
  EXPECT_EQ(start.at("ev").size(), 2u);

  auto end = http.params(1);
  EXPECT_EQ(end.at("el"), "end");
  EXPECT_EQ(end.at("sc"), "end");
  EXPECT_EQ(end.at("ev"), "61");
  EXPECT_EQ(http.params(2).at("el"), "start");
}

TEST_F(AnalyticsTest, SuspendWithoutAStartSendsNothingAndTheStartTimeStays) {
  auto ga = started();
  ga->onAppEvent(AppLifecycleEvent::Suspend);
  EXPECT_TRUE(http.requests.empty());
  ga->onAppEvent(AppLifecycleEvent::Start);
  clock = 3000;
  ga->onAppEvent(AppLifecycleEvent::Suspend);
  clock = 5000;
  ga->onAppEvent(AppLifecycleEvent::Suspend);
  // One start and two ends. The first Suspend does not reset the start time, so the second end
  // counts from the same start and gives 5 seconds; counting from the first end would give 2.
  ASSERT_EQ(http.requests.size(), 3u);
  EXPECT_EQ(http.params(1).at("ev"), "3");
  EXPECT_EQ(http.params(2).at("ev"), "5");
}

TEST_F(AnalyticsTest, SessionStartCarriesSessionParams) {
  auto ga = make(AnalyticsRole::Game);
  auto o = options();
  o.sessionParams = {{"cd1", "tablet"}};
  ga->init(o);
  ga->onAppEvent(AppLifecycleEvent::Start);
  ga->onAppEvent(AppLifecycleEvent::Suspend);
  EXPECT_EQ(http.params(0).at("cd1"), "tablet");
  // The session parameters go with the start hit and are not repeated on the end hit.
  EXPECT_EQ(http.params(1).count("cd1"), 0u);
}

TEST_F(AnalyticsTest, PromotionExitWithoutEnterSendsNothing) {
  auto promo = started(AnalyticsRole::Promotion);
  // With no "enter" before it there is no session to end, so the call is dropped.
  promo->customSessionControlEvent("exit");
  EXPECT_TRUE(http.requests.empty());
  promo->onAppEvent(AppLifecycleEvent::Start);  // the promotion instance ignores the app's lifecycle
  EXPECT_TRUE(http.requests.empty());

  clock = 100;
  promo->customSessionControlEvent("enter");
  clock = 4100;
  promo->customSessionControlEvent("exit");
  ASSERT_EQ(http.requests.size(), 2u);
  EXPECT_EQ(http.params(0).at("sc"), "start");
  EXPECT_EQ(http.params(1).at("sc"), "end");
  // From 100 to 4100 ms is 4000 ms, sent as 4 seconds.
  EXPECT_EQ(http.params(1).at("ev"), "4");
}

// Custom session control works on the promotion instance; the game's takes its sessions from the
// app's lifecycle events instead.
TEST_F(AnalyticsTest, GameInstanceIgnoresCustomSessionControl) {
  auto ga = started();
  ga->customSessionControlEvent("enter");
  EXPECT_TRUE(http.requests.empty());
}

}  // namespace
}  // namespace game::test

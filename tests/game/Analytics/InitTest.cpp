// init: the build faults it reports and the guard on the game's instance.
#include <stdexcept>

#include "tests/game/Analytics/AnalyticsFixture.h"

namespace game::test {
namespace {

TEST_F(AnalyticsTest, MissingRequiredOptionsRaiseTheirMessages) {
  const struct {
    // A plain function pointer is enough because the lambdas capture nothing. Each one spoils a
    // single field of otherwise complete options, so the message can be traced to that field. An
    // empty test id is treated like a missing one.
    void (*change)(GoogleAnalyticsOptions&);
    const char* message;
  } cases[] = {
      {[](GoogleAnalyticsOptions& o) { o.testTrackingID.reset(); },
       "Google Analytics fatal error. Test tracking ID is required."},
      {[](GoogleAnalyticsOptions& o) { o.testTrackingID = ""; },
       "Google Analytics fatal error. Test tracking ID is required."},
      {[](GoogleAnalyticsOptions& o) { o.isLive.reset(); },
       "Google Analytics fatal error. isLive parameter is required. Set to true or false"},
      {[](GoogleAnalyticsOptions& o) { o.productionTrackingID.reset(); },
       "Google Analytics fatal error. Production tracking ID is required when Live."},
  };
  for (const auto& c : cases) {
    auto o = options();
    c.change(o);
    auto ga = make(AnalyticsRole::Game);
    try {
      ga->init(o);
      // ADD_FAILURE records the failure without throwing, so the catch below does not swallow it.
      // An exception of another type would leave the test and fail it.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // An init that throws must not leave the client marked as ready.
    EXPECT_FALSE(ga->initialised());
  }
}

// The counterpart of the last case above: without a production id, init fails just when isLive is
// true.
TEST_F(AnalyticsTest, ProductionIdIsOptionalWhenNotLive) {
  auto ga = make(AnalyticsRole::Game);
  auto o = options();
  o.isLive = false;
  o.productionTrackingID.reset();
  EXPECT_NO_THROW(ga->init(o));
  EXPECT_TRUE(ga->initialised());
}

TEST_F(AnalyticsTest, SecondInitOfTheGameInstanceRaises) {
  auto ga = started();
  try {
    ga->init(options());
    ADD_FAILURE() << "second init accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Google Analytics should only be initialized once");
  }
  // The refused call must not disturb the first set-up, so hits still carry the live id.
  ga->event("a", "b");
  EXPECT_EQ(http.params(0).at("tid"), "UA-LIVE-1");
}

TEST_F(AnalyticsTest, PromotionInstanceMayBeInitialisedAgain) {
  auto promo = started(AnalyticsRole::Promotion);
  auto o = options();
  o.isLive = false;
  EXPECT_NO_THROW(promo->init(o));
  // The second init takes full effect: the id changes from the live to the test one.
  promo->event("a", "b");
  EXPECT_EQ(http.params(0).at("tid"), "UA-TEST-1");
}

}  // namespace
}  // namespace game::test

// The unhandled-error handler: the log line, the analytics hit, and by store either the
// restart alert or the engine's own report; ErrorScene's restart at the menu.
#include <gtest/gtest.h>

#include "AppTestBed.h"
#include "engine/core/Log.h"

namespace game::testing {
namespace {

using testsupport::TempDirTest;

const char* kWindowsError = "C:\\dev\\Scenes\\GameScene.cpp:42: attempt to index a nil value";

// A screen that counts how often it is built, standing in for the game screen.
struct CountingScene : engine::Scene {
  // The counter is touched only while constructing and the reference is not kept, so the scene may
  // outlive the test's variable.
  explicit CountingScene(int& made) { ++made; }
};

// A store and whether the handler deals with the error there itself, by the alert, instead of
// passing it on.
struct MarketCase {
  const char* store;
  bool handled;
};

class ErrorHandler : public TempDirTest {};

// TempDirTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ErrorByMarket : public TempDirTest, public ::testing::WithParamInterface<MarketCase> {};

TEST_P(ErrorByMarket, AlertsOnAmazonAndAppleAndLeavesTheRestToTheEngine) {
  engine::TaskScope held;
  AppSetup setup;
  setup.store = GetParam().store;
  AppTestBed bed(tmp, setup);
  bed.start();
  // Capturing begins after start-up, so the lines counted below come from the error alone.
  engine::LogCapture log;

  // Thrown from a timer, as any handler's error reaches it.
  held.add(bed.engine->timers().after(0, [] { throw std::runtime_error(kWindowsError); }));
  bed.frames(1);

  // This line is expected for every store, before the branch: a tab, then the message cut down to
  // start at the file name.
  EXPECT_TRUE(log.contains("LOGGED ERROR: \tGameScene.cpp:42: attempt to index a nil value"));
  const auto alerts = bed.engine->alerts().openAlerts();
  if (GetParam().handled) {
    ASSERT_EQ(alerts.size(), 1u);
    const Translation& tr = *bed.app->translation;
    EXPECT_EQ(alerts[0].title, tr.getString(StringId::ErrorTitle));
    EXPECT_EQ(alerts[0].message, tr.getString(StringId::ErrorBody));
    EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{tr.getString(StringId::ErrorButton)});
    EXPECT_FALSE(tr.getString(StringId::ErrorTitle).empty());
    // When the handler answers true the engine must stay silent, or the error would be reported
    // twice.
    EXPECT_EQ(log.count("Unhandled error in"), 0u);
  } else {
    EXPECT_TRUE(alerts.empty());
    // The engine reports it with the whole message and carries on.
    EXPECT_TRUE(log.contains(std::string("Unhandled error in timer: ") + kWindowsError));
  }
  // A second timer proves that the throw ended one callback and not the timers or the frame loop.
  bool later = false;
  held.add(bed.engine->timers().after(0, [&] { later = true; }));
  bed.frames(1);
  EXPECT_TRUE(later) << "the loop goes on after the error";
}

INSTANTIATE_TEST_SUITE_P(Markets, ErrorByMarket,
                         ::testing::Values(MarketCase{"amazon", true}, MarketCase{"apple", true},
                                           MarketCase{"google", false}, MarketCase{"samsung", false},
                                           MarketCase{"none", false}));

// Calls the handler directly to check its return value, which the timer test sees only through its
// effects. True keeps the engine's report away, false asks for it.
TEST_F(ErrorHandler, TheHandlerAnswersHandledOnlyWhereItAlerts) {
  for (const auto& [store, handled] : {std::pair{"amazon", true}, {"apple", true}, {"google", false}, {"samsung", false}}) {
    AppSetup setup;
    setup.store = store;
    AppTestBed bed(tmp, setup);
    bed.app->startUp();
    EXPECT_EQ(bed.app->onUnhandledError("boom"), handled) << store;
  }
}

TEST_F(ErrorHandler, TheRestartButtonRebuildsEveryScreenAndLandsOnTheMenu) {
  AppSetup setup;
  setup.store = "apple";
  AppTestBed bed(tmp, setup);
  bed.start();
  int gameScreensMade = 0;
  // Registering under the game screen's name makes the scene manager build the counting scene in
  // its place, so a rebuild shows up as a second construction.
  bed.engine->scenes().registerScene("GameScene", [&] { return std::make_unique<CountingScene>(gameScreensMade); });
  engine::SceneManager& scenes = bed.engine->scenes();
  scenes.gotoScene("GameScene");
  ASSERT_EQ(scenes.currentSceneName(), "GameScene");
  // The menu must still be held while the game screen shows, so that the restart has more than one
  // screen to remove.
  engine::Scene* menuBefore = scenes.scene("MenuScene");
  ASSERT_NE(menuBefore, nullptr);

  ASSERT_TRUE(bed.app->onUnhandledError("GameScene.cpp:1: boom"));
  // Buttons count from 1, and the alert has just one. Pressing it goes through ErrorScene, which
  // drops the screens and moves on to the menu.
  ASSERT_TRUE(bed.engine->alerts().press(1));
  bed.frames(60);  // the cross-fade

  EXPECT_EQ(scenes.currentSceneName(), "MenuScene");
  EXPECT_EQ(scenes.scene("GameScene"), nullptr) << "the game screen is removed, to be built again";
  EXPECT_EQ(scenes.scene("ErrorScene"), nullptr) << "ErrorScene removes itself once left";
  EXPECT_FALSE(scenes.inTransition());
  // The first visit made the count 1. The restart removed that scene, so going back has to call
  // the factory again, which makes it 2; a kept scene would leave it at 1.
  scenes.gotoScene("GameScene");
  EXPECT_EQ(gameScreensMade, 2);
}

TEST_F(ErrorHandler, DismissingTheAlertOtherwiseLeavesTheScreenAsItWas) {
  AppSetup setup;
  setup.store = "amazon";
  AppTestBed bed(tmp, setup);
  bed.start();
  ASSERT_TRUE(bed.app->onUnhandledError("boom"));
  const auto alerts = bed.engine->alerts().openAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  // Closes the alert with no button pressed, so the restart is not requested and the menu stays
  // current.
  bed.engine->alerts().dismissTop();
  bed.frames(60);
  EXPECT_EQ(bed.engine->scenes().currentSceneName(), "MenuScene");
  EXPECT_NE(bed.engine->scenes().scene("MenuScene"), nullptr);
}

TEST_F(ErrorHandler, TheGamesAnalyticsGetsTheTrimmedMessageAsANonFatalException) {
  AppSetup setup;
  // The ID has to be in the flags before the bed is built, because App receives them in its
  // constructor.
  setup.flags.analytics.gaID = "UA-424242-1";
  AppTestBed bed(tmp, setup);
  bed.start();
  bed.app->onUnhandledError(std::string(kWindowsError) + std::string(150, '!'));
  std::string hit;
  for (const auto& body : bed.http->posts) {
    // Other analytics instances may post too, so a hit counts only if it is an exception and
    // carries the ID set above.
    if (body.find("t=exception") != std::string::npos && body.find("tid=UA-424242-1") != std::string::npos) hit = body;
  }
  ASSERT_FALSE(hit.empty());
  // The body is percent-encoded: ":" appears as %3A and a space as %20. An untrimmed path would
  // begin with "C%3A", which the next check rules out.
  EXPECT_NE(hit.find("exd=GameScene.cpp%3A42%3A%20attempt"), std::string::npos) << hit;
  EXPECT_EQ(hit.find("exd=C%3A"), std::string::npos) << hit;
  // In the Measurement Protocol exf=1 marks an exception as fatal.
  EXPECT_EQ(hit.find("exf=1"), std::string::npos) << hit;
  // 100 bytes at most: the text, then as many of the 150 "!" (escaped as %21) as fit.
  size_t bangs = 0;
  // Steps over the three characters of the escape just found, so that each "!" is counted once.
  for (size_t at = hit.find("%21"); at != std::string::npos; at = hit.find("%21", at + 3)) ++bangs;
  // The trimmed text takes 46 bytes, so 54 of the 150 marks fit. The limit applies before
  // escaping, since those 54 marks alone fill 162 bytes of the body.
  EXPECT_EQ(bangs, 100u - std::string("GameScene.cpp:42: attempt to index a nil value").size());
}

TEST_F(ErrorHandler, WithoutTheGamesAnalyticsNoExceptionIsSent) {
  AppTestBed bed(tmp);
  bed.start();
  bed.app->onUnhandledError("boom");
  // Looks for the message itself instead of expecting no posts, as start-up hits from other
  // instances are allowed.
  for (const auto& body : bed.http->posts) {
    EXPECT_EQ(body.find("exd=boom"), std::string::npos) << "only the game's instance reports errors: " << body;
  }
}

}  // namespace
}  // namespace game::testing

/*
 * Checks how the game's command-line flags are parsed and how the starting content area is chosen.
 * The flag tests pass their arguments through one helper to parseGameFlag, which writes into a
 * GameFlags and returns how many arguments it used. Zero means the flag was not taken, and the
 * error text then tells a refused value from an unknown flag. The last two tests cover the content
 * area, first by calling config directly and then through the hook that GameProgram hands out.
 */
#include "game/GameFlags.h"

#include <gtest/gtest.h>

#include "engine/system/DeviceInfo.h"
#include "game/GameProgram.h"
#include "game/config.h"

namespace game {
namespace {

// Puts a program name at index 0 and parses from index 1, as with a real command line. The result
// is 2 for a flag with a value, 1 for a bare switch and 0 for a flag not taken.
int parse(GameFlags& flags, std::vector<std::string> args, std::string* error) {
  args.insert(args.begin(), "quarrytale");
  return parseGameFlag(flags, args, 1, error);
}

TEST(GameFlags, TakeTheirValuesForTesters) {
  // One GameFlags and one error string serve all the calls, so the checks at the end also show
  // that no later flag undoes an earlier one.
  GameFlags f;
  std::string error;
  EXPECT_EQ(parse(f, {"--start-scene", "GameScene"}, &error), 2);
  EXPECT_EQ(parse(f, {"--settings-button"}, &error), 1);
  EXPECT_EQ(parse(f, {"--autoplay"}, &error), 1);
  EXPECT_EQ(parse(f, {"--analytics-url", "http://127.0.0.1:8080/collect"}, &error), 2);
  EXPECT_EQ(parse(f, {"--ga-id", "UA-123456-7"}, &error), 2);
  EXPECT_EQ(parse(f, {"--ga-test-id", "UA-1-1"}, &error), 2);
  EXPECT_EQ(parse(f, {"--promo-ga-id", "UA-9-9"}, &error), 2);
  EXPECT_EQ(parse(f, {"--promo-url", "https://127.0.0.1:8443/xp"}, &error), 2);
  EXPECT_EQ(parse(f, {"--apple-id", "1234567890"}, &error), 2);
  EXPECT_EQ(error, "");
  EXPECT_EQ(f.appleID, "1234567890");
  EXPECT_EQ(f.startScene, "GameScene");
  EXPECT_TRUE(f.settingsButton);
  EXPECT_TRUE(f.autoplay);
  EXPECT_EQ(f.analytics.collectUrl, "http://127.0.0.1:8080/collect");
  EXPECT_EQ(f.analytics.gaID, "UA-123456-7");
  EXPECT_EQ(f.analytics.gaTestID, "UA-1-1");
  EXPECT_EQ(f.analytics.promoGaID, "UA-9-9");
  // The configuration's file name is appended to the base.
  EXPECT_EQ(f.promoUrl, "https://127.0.0.1:8443/xp/");
}

TEST(GameFlags, BuildValuesStandWithoutFlags) {
  GameFlags f;
  // The start screen and the promotion address are unset here, not merely empty, so a build's own
  // choice can be told from a tester's.
  EXPECT_FALSE(f.startScene);
  EXPECT_FALSE(f.settingsButton);
  EXPECT_FALSE(f.autoplay);
  EXPECT_EQ(f.analytics.gaID, "") << "the game's analytics must stay off unless a build or a tester sets it";
  EXPECT_FALSE(f.promoUrl);
}

// The flag comes first, because the test expects the error to name args[0]; its value follows, if
// there is one.
struct Refused {
  std::vector<std::string> args;
};

class RefusedFlag : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedFlag, StopsTheRunWithAReasonAndChangesNothing) {
  GameFlags f;
  std::string error;
  EXPECT_EQ(parse(f, GetParam().args, &error), 0);
  EXPECT_NE(error.find(GetParam().args[0]), std::string::npos) << error;
  // Compared with freshly made settings, so the test holds whatever defaults the build carries.
  EXPECT_EQ(f.analytics.collectUrl, AnalyticsSettings{}.collectUrl);
  EXPECT_EQ(f.analytics.gaID, "");
  EXPECT_EQ(f.analytics.gaTestID, AnalyticsSettings{}.gaTestID);
  EXPECT_FALSE(f.promoUrl);
  EXPECT_FALSE(f.startScene);
}

// Most rows hold a value that would change meaning where it is used: "UA-1&tid=UA-2" would add a
// second tid to a form body, and a file name appended to "/xp?x=1" would land in the query. The
// last row lacks its value altogether.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedFlag,
    ::testing::Values(Refused{{"--analytics-url", "ftp://127.0.0.1/collect"}},
                      Refused{{"--analytics-url", "file:///etc/passwd"}},
                      Refused{{"--analytics-url", "http://"}},
                      Refused{{"--analytics-url", "http://127.0.0.1/a b"}},
                      Refused{{"--analytics-url", "http://127.0.0.1/collect#x"}},
                      Refused{{"--promo-url", "javascript:alert(1)"}},
                      Refused{{"--promo-url", "http://user@127.0.0.1/"}},
                      Refused{{"--promo-url", "http://127.0.0.1/xp?x=1"}},
                      Refused{{"--promo-url", "http://127.0.0.1/\nHost: x"}},
                      Refused{{"--ga-id", ""}},
                      Refused{{"--ga-id", "UA-1&tid=UA-2"}},
                      Refused{{"--ga-test-id", "UA 1"}},
                      Refused{{"--start-scene", "../GameScene"}},
                      Refused{{"--apple-id", "12&x=3"}},
                      Refused{{"--apple-id", ""}},
                      Refused{{"--start-scene"}}));

TEST(GameFlags, AnUnknownFlagIsLeftToTheEngineToReport) {
  GameFlags f;
  std::string error;
  EXPECT_EQ(parse(f, {"--no-such-flag"}, &error), 0);
  // Zero with no error text says the flag is not the game's; a message here would make it look
  // like a refused value.
  EXPECT_EQ(error, "");
}

TEST(GameProgram, TheContentAreaFollowsTheDeviceOrTheWindow) {
  engine::system::DeviceInfo desktop;
  auto c = config(desktop, kDesktopWindowWidth, kDesktopWindowHeight);
  EXPECT_EQ(c.width, 570);
  EXPECT_EQ(c.height, 320);
  EXPECT_EQ(c.mode, engine::ScaleMode::Fit);

  engine::system::DeviceInfo phone;
  phone.model = "iPhone";
  phone.pixelWidth = 640;
  phone.pixelHeight = 1136;
  // The window size is zero because the device's own pixels decide: 1136 / 640 = 1.775, and 1.775
  // x 320 = 568.
  c = config(phone, 0, 0);
  EXPECT_EQ(c.width, 568);
  EXPECT_EQ(c.height, 320);
  EXPECT_EQ(c.mode, engine::ScaleMode::Fill);

  engine::system::DeviceInfo tablet;
  tablet.pixelWidth = 800;
  tablet.pixelHeight = 1280;
  c = config(tablet, 0, 0);
  // 1280 / 800 = 1.6, and 1.6 x 320 = 512.
  EXPECT_EQ(c.width, 512);
  EXPECT_EQ(c.mode, engine::ScaleMode::Stretch);
}

TEST(GameProgram, AWindowSizeOnTheCommandLineStandsInForTheScreen) {
  GameProgram program;
  const auto hooks = program.hooks();
  // A default DeviceInfo has no pixels, so the window's 800 by 500 is measured instead.
  const auto c = hooks.chooseContent(engine::system::DeviceInfo{}, 800, 500);
  EXPECT_EQ(c.width, 512);  // 1.6 is not wider than 1.72: the last rule
  EXPECT_EQ(c.mode, engine::ScaleMode::Stretch);
}

}  // namespace
}  // namespace game

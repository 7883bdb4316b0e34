// The start-up sequence and the system events, on a fresh App over a headless engine.
#include <gtest/gtest.h>

#include "AppTestBed.h"
#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "game/Classes/SavedState.h"

namespace game::testing {
namespace {

using testsupport::TempDirTest;

// Reads the saved state back from disk. When the file yields nothing the result is a null value;
// looking up a key in it gives null, so a comparison with a number fails instead of throwing.
nlohmann::json savedFile(const AppTestBed& bed) {
  return engine::io::readJsonFile(bed.documents() / "data.json").value_or(nlohmann::json());
}

// Finds the first captured line that starts with the prefix; rfind with position 0 tries a match
// only there. When there is none the answer is the number of lines, which is larger than any real
// index, so a missing line breaks an order check.
size_t lineIndex(const engine::LogCapture& log, std::string_view prefix) {
  for (size_t i = 0; i < log.lines().size(); ++i) {
    if (log.lines()[i].rfind(prefix, 0) == 0) return i;
  }
  return log.lines().size();
}

class StartUp : public TempDirTest {};

TEST_F(StartUp, FirstRunCountsOneLaunchAndTwoSessionsAndOpensTheMenu) {
  AppTestBed bed(tmp);
  engine::LogCapture log;
  bed.app->startUp();
  // The file the first start creates holds the defaults, before the launch is counted.
  EXPECT_EQ(savedFile(bed)["numberOfLaunches"], 0);
  EXPECT_EQ(bed.app->state.numberOfLaunches, 1);
  EXPECT_EQ(bed.app->state.sessions, 1);
  // startUp leaves the count at one session and opens no scene. The Start event below brings the
  // second session and the menu.
  EXPECT_EQ(bed.engine->scenes().currentSceneName(), "");

  bed.engine->systemEvent(engine::SystemEvent::Start);
  EXPECT_EQ(bed.app->state.sessions, 2);
  EXPECT_EQ(bed.engine->scenes().currentSceneName(), "MenuScene");
  EXPECT_FALSE(bed.engine->scenes().inTransition()) << "the menu opens at once, with no effect";
  EXPECT_TRUE(log.contains("system event:\tapplicationStart"));
}

TEST_F(StartUp, LogsItsStepsInOrder) {
  AppSetup setup;
  setup.packageName = "org.example.dig";
  setup.locale = "de_AT";
  AppTestBed bed(tmp, setup);
  // The capture must exist before startUp runs, or the lines compared below would be missed.
  engine::LogCapture log;
  bed.app->startUp();

  const size_t market = lineIndex(log, "Market: google");
  const size_t package = lineIndex(log, "Package name: org.example.dig");
  const size_t language = lineIndex(log, "FOUND LANGUAGE\tde");
  const size_t launches = lineIndex(log, "Launches: 1");
  EXPECT_LT(market, package);
  EXPECT_LT(package, language);
  EXPECT_LT(language, launches);
  // If the last line were missing, its index would be the line count and the three checks above
  // could still pass. This one rules that out.
  EXPECT_LT(launches, log.lines().size());
  EXPECT_EQ(bed.app->state.packageName, "org.example.dig");
  EXPECT_EQ(bed.app->state.currentLocaleShort, "de");
  EXPECT_EQ(log.count("Google Analytics enabled: "), 0u) << "the game's analytics is off without a production ID";
  EXPECT_EQ(bed.app->ga, nullptr);
}

TEST_F(StartUp, WithoutAReportedPackageNameTheBuildsOneStays) {
  AppTestBed bed(tmp);
  bed.app->startUp();
  EXPECT_EQ(bed.app->state.packageName, "com.velmora.quarrytale");
}

struct StoreCase {
  const char* store;
  const char* market;
};

// TempDirTest is already a gtest fixture, so only the parameter interface is added. TestWithParam
// would bring in a second ::testing::Test base.
class StoreIdentifier : public TempDirTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreIdentifier, BecomesTheMarket) {
  AppSetup setup;
  setup.store = GetParam().store;
  AppTestBed bed(tmp, setup);
  engine::LogCapture log;
  bed.app->startUp();
  EXPECT_EQ(bed.app->state.Market, GetParam().market);
  EXPECT_TRUE(log.contains(std::string("Market: ") + GetParam().market));
}

// The "none" row shows that google is the market when no store is identified; the other
// identifiers pass through unchanged.
INSTANTIATE_TEST_SUITE_P(Stores, StoreIdentifier,
                         ::testing::Values(StoreCase{"none", "google"}, StoreCase{"google", "google"},
                                           StoreCase{"amazon", "amazon"}, StoreCase{"samsung", "samsung"},
                                           StoreCase{"apple", "apple"}));

struct AudioCase {
  const char* saved;  // data.json before the start; empty: none
  double music, effects;
};

class AudioSettings : public TempDirTest, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(AudioSettings, SetMusicOnChannelOneAndEffectsOnEveryOther) {
  AppTestBed bed(tmp);
  // The file has to be in place before startUp, which sets the volumes from it. The row without a
  // file expects full volume on every channel.
  if (*GetParam().saved) tmp.write("documents/data.json", GetParam().saved);
  bed.app->startUp();
  engine::Audio& audio = bed.engine->audio();
  ASSERT_GE(audio.channelCount(), 2);
  EXPECT_EQ(audio.volume(1), GetParam().music);
  // Channels are numbered from 1, so the last one is channelCount() itself and the loop includes
  // it.
  for (int c = 2; c <= audio.channelCount(); ++c) EXPECT_EQ(audio.volume(c), GetParam().effects) << "channel " << c;
}

// With music off and sound on, channel 1 gets 0 and channels 2 and up get 1; the third row is the
// reverse. Together the rows show that neither setting affects the other's channels.
INSTANTIATE_TEST_SUITE_P(
    Settings, AudioSettings,
    ::testing::Values(AudioCase{"", 1, 1}, AudioCase{R"({"musicSetting":false,"soundSetting":true})", 0, 1},
                      AudioCase{R"({"musicSetting":true,"soundSetting":false})", 1, 0},
                      AudioCase{R"({"musicSetting":false,"soundSetting":false})", 0, 0}));

TEST_F(StartUp, SuspendAndExitWriteTheStateAndResumeDoesNot) {
  AppTestBed bed(tmp);
  bed.start();
  GlobalState& state = bed.app->state;

  state.lastDino = 5;
  bed.engine->systemEvent(engine::SystemEvent::Suspend);
  auto saved = savedFile(bed);
  EXPECT_EQ(saved["lastDino"], 5);
  EXPECT_EQ(saved["numberOfLaunches"], 1);
  EXPECT_EQ(saved["sessions"], 2);

  state.lastDino = 7;
  bed.engine->systemEvent(engine::SystemEvent::Resume);
  // The resume counts only in memory: the state now has 3 sessions while the file keeps 2 until
  // the Exit event writes it.
  EXPECT_EQ(state.sessions, 3);
  saved = savedFile(bed);
  EXPECT_EQ(saved["lastDino"], 5) << "a resume must not write";
  EXPECT_EQ(saved["sessions"], 2);

  bed.engine->systemEvent(engine::SystemEvent::Exit);
  saved = savedFile(bed);
  EXPECT_EQ(saved["lastDino"], 7);
  EXPECT_EQ(saved["sessions"], 3);
}

TEST_F(StartUp, ASecondStartKeepsTheInstallsIdAndCountsOn) {
  std::string uuid;
  {
    // This bed lives in its own block so that it is gone before the second one opens the same
    // folder. The Exit event saves the counts the second start goes on from.
    AppTestBed bed(tmp);
    bed.start();
    uuid = bed.app->state.UUID;
    bed.engine->systemEvent(engine::SystemEvent::Exit);
  }
  AppTestBed bed(tmp);
  bed.start();
  EXPECT_EQ(bed.app->state.UUID, uuid);
  EXPECT_EQ(bed.app->state.numberOfLaunches, 2);
  // The first run ended with 2 sessions saved, and the whole second start adds just one, unlike
  // the fresh install, which reaches 2 by itself.
  EXPECT_EQ(bed.app->state.sessions, 3);
  EXPECT_EQ(bed.app->state.difficulty, 1) << "the second start takes the difficulty the first file lacked";
}

TEST_F(StartUp, TheSettingsButtonFlagOverridesTheCatalogue) {
  {
    AppTestBed bed(tmp);
    bed.app->startUp();
    EXPECT_FALSE(bed.app->state.showSettingsButton);
  }
  // The block above shows that the button is off without the flag, so the value seen below can
  // only come from the flag.
  AppSetup setup;
  setup.flags.settingsButton = true;
  AppTestBed bed(tmp, setup);
  bed.app->startUp();
  EXPECT_TRUE(bed.app->state.showSettingsButton);
}

TEST_F(StartUp, AStartSceneThatDoesNotExistFallsBackToTheMenu) {
  AppSetup setup;
  setup.flags.startScene = "NoSuchScene";
  AppTestBed bed(tmp, setup);
  engine::LogCapture log;
  bed.start();
  EXPECT_EQ(bed.engine->scenes().currentSceneName(), "MenuScene");
  EXPECT_TRUE(log.contains("--start-scene: no scene named NoSuchScene"));
}

TEST_F(StartUp, AStartSceneFlagOpensThatScene) {
  AppSetup setup;
  setup.flags.startScene = "Probe";
  AppTestBed bed(tmp, setup);
  bed.app->startUp();
  // The scene is looked up no earlier than the Start event, so it can still be registered after
  // startUp. That is why the two steps are run separately here.
  bed.engine->scenes().registerScene("Probe", [] { return std::make_unique<engine::Scene>(); });
  bed.engine->systemEvent(engine::SystemEvent::Start);
  EXPECT_EQ(bed.engine->scenes().currentSceneName(), "Probe");
}

TEST_F(StartUp, TheGamesAnalyticsRunsOnlyWithAProductionIdAndFollowsTheSessions) {
  AppSetup setup;
  setup.flags.analytics.gaID = "UA-424242-1";
  AppTestBed bed(tmp, setup);
  engine::LogCapture log;
  bed.start();
  ASSERT_NE(bed.app->ga, nullptr);
  EXPECT_TRUE(bed.app->ga->initialised());
  EXPECT_TRUE(log.contains("Google Analytics enabled: UA-424242-1"));

  // Counts the session events with the given label sent to the tested ID. Each match adds a bool,
  // so 0 or 1, to n. The tid condition keeps posts for other IDs out of the count.
  auto sessionHits = [&](const char* label) {
    size_t n = 0;
    for (const auto& body : bed.http->posts) {
      n += body.find("ec=Sessions") != std::string::npos && body.find(std::string("el=") + label) != std::string::npos &&
           body.find("tid=UA-424242-1") != std::string::npos;
    }
    return n;
  };
  EXPECT_EQ(sessionHits("start"), 1u);
  bed.engine->systemEvent(engine::SystemEvent::Suspend);
  EXPECT_EQ(sessionHits("end"), 1u);
  bed.engine->systemEvent(engine::SystemEvent::Resume);
  // The recorded posts accumulate, so 2 means the first start and the one after the resume.
  EXPECT_EQ(sessionHits("start"), 2u);
  const std::string cid = "cid=" + bed.app->state.UUID;
  for (const auto& body : bed.http->posts) {
    // Only posts for the game's own ID must carry the install's UUID as client ID; others are
    // passed over.
    if (body.find("tid=UA-424242-1") != std::string::npos) {
      EXPECT_NE(body.find(cid), std::string::npos) << body;
    }
  }
}

TEST_F(StartUp, TheDumpHoldsEverySavedFieldAndALevelOnlyWhenThereIsOne) {
  AppTestBed bed(tmp);
  bed.start();
  nlohmann::json dump;
  bed.app->dump(dump);
  // Comparing the whole object with savedStateJson covers newly saved fields without a change
  // here. The two checks after it pin real values, in case both sides were wrong alike.
  EXPECT_EQ(dump["globalState"], savedStateJson(bed.app->state));
  EXPECT_EQ(dump["globalState"]["numberOfLaunches"], 1);
  EXPECT_EQ(dump["globalState"]["uuid"], bed.app->state.UUID);
  EXPECT_FALSE(dump.contains("levelInfo"));

  // The game screen's level while the screen is shown, and none once it is left.
  bed.engine->scenes().gotoScene(kGameScene);
  nlohmann::json playing;
  bed.app->dump(playing);
  ASSERT_TRUE(playing.contains("levelInfo"));
  EXPECT_GE(playing["levelInfo"]["level"].get<int>(), 1);
  EXPECT_TRUE(playing["levelInfo"].contains("digging"));
  bed.engine->scenes().gotoScene(kMenuScene);
  // Each dump gets a fresh object, since a levelInfo left over from the call before would hide
  // that this one adds none.
  nlohmann::json left;
  bed.app->dump(left);
  EXPECT_FALSE(left.contains("levelInfo"));
}

TEST_F(StartUp, ATestersPromotionServerReceivesTheConfigurationRequest) {
  if (!std::filesystem::exists(builtResources() / "Promo/Bundle/promoConfig.json")) {
    GTEST_SKIP() << "no generated resource tree at " << builtResources();
  }
  AppSetup setup;
  setup.realResources = true;
  setup.today = engine::system::Date{2026, 12, 10};  // nine days after "never": the configuration is fetched
  setup.flags.promoUrl = "http://127.0.0.1:1/xp/";
  AppTestBed bed(tmp, setup);
  bed.app->startUp();
  // This has to be an ASSERT because the next line reads the first element.
  ASSERT_FALSE(bed.http->downloads.empty());
  EXPECT_EQ(bed.http->downloads[0].rfind("http://127.0.0.1:1/xp/", 0), 0u) << bed.http->downloads[0];
  // Every download must begin with the tester's base, so that no request goes to the built-in
  // server.
  for (const auto& url : bed.http->downloads) EXPECT_EQ(url.rfind("http://127.0.0.1:1/xp/", 0), 0u) << url;
}

}  // namespace
}  // namespace game::testing

// The settings screen through the headless driver: reached by the tester's settings button
// and the gate, switches acting on the channels at once, "data.json" written on leaving.
#include <gtest/gtest.h>

#include "MenuSupport.h"

namespace menue2e {
namespace {

using testsupport::findNode;
using testsupport::TempDirTest;

// Without this flag the menu has no settings button, so each run that goes to the settings screen
// has to pass it.
const std::vector<std::string> kTester = {"--settings-button"};
// Waits for the menu to settle, taps the settings button's corner and gives the gate 600 ms to
// open before the dump that its question is read from.
const std::string kOpenSettingsGate = "wait 2500\ntouch down 27 27\ntouch up 27 27\nwait 600\ndump gate.json\n";

class Settings : public TempDirTest {
protected:
  // The script that answers the gate rightly and waits for the settings screen.
  std::string reachSettings(const std::string& folder = "run") {
    // This launch gets its own folder, "run-ask" by default, so it changes nothing in the saved
    // state of the later runs. Its answer holds for them too, because each run gets the same seed
    // and so the same question.
    auto first = run(tmp, kOpenSettingsGate, kTester, folder + "-ask");
    gate = first.dumpByFile.at("gate.json");
    const int answer = gateAnswer(gate);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros return nothing and so don't compile
    // in a function that returns a string.
    EXPECT_GE(answer, 2) << first.out;
    // Each run is a new launch, so the script opens the gate again before answering: a question of
    // "3 + 1" taps BUT_4.
    return kOpenSettingsGate + tapLines(gate, "BUT_" + std::to_string(answer)) + "wait 400\ndump settings.json\n";
  }
  // Call it after a run in the same folder that has left the settings screen, since leaving is
  // what writes the file.
  nlohmann::json savedState(const std::string& folder = "run") const {
    return nlohmann::json::parse(tmp.read(folder + "/data/data.json"));
  }

  // The gate dump from the last reachSettings call.
  nlohmann::json gate;
};

// Channels are numbered from 1 as in the game, the dump's array from 0: channel 1, the music, is
// element 0.
double volume(const nlohmann::json& dump, int channel) { return dump.at("channels").at(channel - 1).at("volume"); }

TEST_F(Settings, SwitchesActAtOnceAndAreSavedOnLeaving) {
  std::string script = reachSettings();
  // The probe run finds out where the switches and the OK button lie. It has its own folder, so
  // the real run still starts with both switches on.
  auto probe = run(tmp, script, kTester, "probe");
  const auto& settings = probe.dumpByFile.at("settings.json");
  ASSERT_EQ(settings.at("scene"), "settingScene") << probe.out;
  EXPECT_TRUE(findNode(settings.at("tree"), "Window"));

  // No wait stands between a tap and its dump: a volume that changed only later, or on leaving,
  // would fail here.
  script += tapLines(settings, "musicSwitch") + "dump music.json\n" + tapLines(settings, "soundSwitch") +
            "dump sound.json\n" + tapLines(settings, "okButton") + "wait 400\ndump menu.json\n";
  auto r = run(tmp, script, kTester);
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  const auto& music = r.dumpByFile.at("music.json");
  // The music switch silences channel 1 and leaves the effects on channel 2 at full volume.
  EXPECT_EQ(volume(music, 1), 0.0);
  EXPECT_EQ(volume(music, 2), 1.0);
  const auto& sound = r.dumpByFile.at("sound.json");
  // Starts at channel 2 because the music on channel 1 was already off, so its silence would prove
  // nothing about the sound switch.
  for (size_t ch = 2; ch <= sound.at("channels").size(); ++ch) EXPECT_EQ(volume(sound, static_cast<int>(ch)), 0.0) << ch;
  EXPECT_EQ(r.dumpByFile.at("menu.json").at("scene"), "MenuScene");

  const auto saved = savedState();
  EXPECT_FALSE(saved.at("musicSetting").get<bool>());
  EXPECT_FALSE(saved.at("soundSetting").get<bool>());
}

TEST_F(Settings, MusicBackOnIsFullVolumeUntilTheMenuTurnsItDown) {
  // Three launches follow: the gate question in "run-ask", the layout in "probe" and the real run
  // in "run". All three folders start with the music off, so the one tap in the real run turns it
  // on.
  seedSavedState(tmp, {{"musicSetting", false}}, "run-ask");
  seedSavedState(tmp, {{"musicSetting", false}}, "probe");
  seedSavedState(tmp, {{"musicSetting", false}});
  std::string script = reachSettings();
  auto probe = run(tmp, script, kTester, "probe");
  const auto& settings = probe.dumpByFile.at("settings.json");
  // The stored setting is applied at launch, before any switch is touched.
  EXPECT_EQ(volume(settings, 1), 0.0);
  auto r = run(tmp, script + tapLines(settings, "musicSwitch") + "dump on.json\n" + tapLines(settings, "okButton") +
                        "wait 400\ndump menu.json\n",
               kTester);
  // Dumped directly after the tap, still on the settings screen. Back in the menu 400 ms later,
  // the same channel is down to 0.3.
  EXPECT_EQ(volume(r.dumpByFile.at("on.json"), 1), 1.0);
  EXPECT_DOUBLE_EQ(volume(r.dumpByFile.at("menu.json"), 1), 0.3);
  EXPECT_TRUE(savedState().at("musicSetting").get<bool>());
}

TEST_F(Settings, TheBackKeyLeavesOnKeyUpAndDoesNotQuit) {
  // Press and release are sent apart, with a dump between them, to show that the press alone
  // leaves the screen open.
  auto r = run(tmp, reachSettings() + "key back down\nwait 200\ndump down.json\nkey back up\nwait 400\ndump up.json\n",
               kTester);
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_EQ(r.dumpByFile.at("down.json").at("scene"), "settingScene");
  EXPECT_EQ(r.dumpByFile.at("up.json").at("scene"), "MenuScene");
  EXPECT_FALSE(quit(r));
  // An empty object, "{}", is two characters long, so more than that means fields were written.
  EXPECT_TRUE(tmp.read("run/data/data.json").size() > 2) << "leaving writes the saved state";
}

TEST_F(Settings, AStoredHighContrastSettingHidesTheBackground) {
  // Two folders are enough here: nothing on the settings screen is tapped, so there is no probe
  // run.
  for (const char* folder : {"run-ask", "run"}) seedSavedState(tmp, {{"cviSetting", true}}, folder);
  auto r = run(tmp, reachSettings(), kTester);
  auto background = findNode(r.dumpByFile.at("settings.json").at("tree"), "settingsBackground");
  ASSERT_TRUE(background);
  // The background stays in the tree and is just invisible, so it has to be found first.
  EXPECT_FALSE(background->at("visible").get<bool>());
  EXPECT_FALSE(findNode(r.dumpByFile.at("settings.json").at("tree"), "contrastButton")) << "this game offers no switch";
}

TEST_F(Settings, TheRateButtonOpensTheStorePageEveryTime) {
  // Amazon's rating page is a plain address (Google Play's is the store's own pop-up).
  const std::vector<std::string> amazon = {"--settings-button", "--store", "amazon"};
  // Written out instead of calling reachSettings, which launches with kTester and so without the
  // store flag.
  auto ask = run(tmp, kOpenSettingsGate, amazon, "amazon-ask");
  const std::string script = kOpenSettingsGate + tapLines(ask.dumpByFile.at("gate.json"),
                                                  "BUT_" + std::to_string(gateAnswer(ask.dumpByFile.at("gate.json")))) +
                             "wait 400\ndump settings.json\n";
  auto probe = run(tmp, script, amazon, "amazon-probe");
  const auto& settings = probe.dumpByFile.at("settings.json");
  ASSERT_EQ(settings.at("scene"), "settingScene");
  auto r = run(tmp, script + tapLines(settings, "rateButton") + "wait 300\n" + tapLines(settings, "rateButton") +
                        "dump rated.json\n",
               amazon);
  const auto& rated = r.dumpByFile.at("rated.json");
  const std::string page = "https://www.amazon.com/gp/mas/dl/android?p=com.velmora.quarrytale";
  // Two taps give the same address twice: the rateApp flag doesn't stop the second one.
  EXPECT_EQ(rated.at("openedUrls"), (nlohmann::json{page, page}));
  EXPECT_TRUE(rated.at("globalState").at("rateApp").get<bool>());
}

TEST_F(Settings, WithoutTheTestersFlagTheMenuHasNoSettingsButton) {
  auto r = run(tmp, "wait 2500\ndump menu.json\n");
  EXPECT_FALSE(findNode(r.dumpByFile.at("menu.json").at("tree"), "settingsButton"));
}

}  // namespace
}  // namespace menue2e

// The main menu through the headless driver: the rating prompt, play, the parental gate
// before the social page, the back key, and the settings screen.
#include <gtest/gtest.h>

#include "MenuSupport.h"
#include "engine/io/Json.h"

namespace menue2e {
namespace {

using testsupport::findNode;
using testsupport::TempDirTest;

constexpr const char* kSocialPage = "https://m.facebook.com/velmoragames";
// The menu has faded its buttons in by then.
constexpr const char* kSettle = "wait 2500\n";

class Menu : public TempDirTest {};

// Matches by title, so other open alerts don't count.
bool ratingPromptOpen(const nlohmann::json& dump) {
  for (const auto& a : dump.at("alerts")) {
    if (a.value("title", "") == "Enjoying the game?") return true;
  }
  return false;
}

TEST_F(Menu, RatingPromptOnTheThirdLaunchOnlyAndLaterBringsItBackTwoLaunchesOn) {
  const std::string look = "wait 500\ndump d.json\n";
  // The launches share the default "run" folder, so the launch count carries over from one to the
  // next.
  for (int launch = 1; launch <= 2; ++launch) {
    auto r = run(tmp, look);
    ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
    EXPECT_FALSE(ratingPromptOpen(r.dumps.at(0))) << "launch " << launch;
  }
  // Third launch: the prompt, with three answers; "later" is the third.
  auto third = run(tmp, "wait 500\ndump before.json\nalert 3\nwait 100\ndump after.json\n");
  ASSERT_EQ(third.exitStatus, 0) << third.out << third.err;
  const auto& before = third.dumpByFile.at("before.json");
  ASSERT_TRUE(ratingPromptOpen(before));
  // The order matters: the script's "alert N" picks a button by its place here, so 1 is OK, 2 is
  // "No, thanks" and 3 is "Later".
  EXPECT_EQ(before.at("alerts").at(0).at("buttons"), (nlohmann::json{"OK", "No, thanks", "Later"}));
  EXPECT_FALSE(ratingPromptOpen(third.dumpByFile.at("after.json"))) << "shown once";
  EXPECT_EQ(third.dumpByFile.at("after.json").at("openedUrls"), nlohmann::json::array());

  // The counter went back to 1: launches 2 and 3 again, and the prompt on the second of them.
  EXPECT_FALSE(ratingPromptOpen(run(tmp, look).dumps.at(0)));
  auto again = run(tmp, look);
  EXPECT_TRUE(ratingPromptOpen(again.dumps.at(0)));
  // "Later" leaves rateApp false, which is why the prompt can come back.
  EXPECT_FALSE(again.dumps.at(0).at("globalState").at("rateApp").get<bool>());
}

TEST_F(Menu, NoAnswerKeepsThePromptAwayForGood) {
  // Two launches are already counted, so this one is the third and shows the prompt.
  seedSavedState(tmp, {{"numberOfLaunches", 2}});
  auto r = run(tmp, "wait 500\nalert 2\nwait 100\ndump d.json\n");
  EXPECT_TRUE(r.dumps.at(0).at("openedUrls").empty());
  // Launches 4 to 6 use the same folder. "Later" would have brought the prompt back on the fifth.
  for (int launch = 4; launch <= 6; ++launch) EXPECT_FALSE(ratingPromptOpen(run(tmp, "wait 500\ndump d.json\n").dumps.at(0)));
}

struct StoreCase {
  const char* store;
  // The addresses expected after the right answer; empty where the store has no page to open.
  std::vector<std::string> opened;
  const char* logged;  // why nothing opened, when nothing did
};

class RatingYes : public TempDirTest, public ::testing::WithParamInterface<StoreCase> {};

// Three separate launches, each in its own folder seeded with two launches, so each is a third
// launch with the prompt. The first reads the gate's question, the second answers it wrongly and
// the third rightly; the shared seed keeps the question the same.
TEST_P(RatingYes, OpensTheStoresPageOrSaysWhyNotOnlyAfterTheParentalGate) {
  seedSavedState(tmp, {{"numberOfLaunches", 2}}, "ask");
  auto ask = run(tmp, "wait 500\nalert 1\nwait 600\ndump gate.json\n", {"--store", GetParam().store}, "ask");
  ASSERT_EQ(ask.exitStatus, 0) << ask.out << ask.err;
  const auto& gate = ask.dumpByFile.at("gate.json");
  // "OK" opened the gate, and nothing else yet.
  const int answer = gateAnswer(gate);
  // gateAnswer gives 0 when it finds no question, so a sum of at least 2 also shows that the gate
  // is open.
  ASSERT_GE(answer, 2) << "no gate after OK";
  EXPECT_TRUE(gate.at("openedUrls").empty());
  EXPECT_TRUE(gate.at("ratingRequests").empty());
  // Pressing OK doesn't count as rated yet; the flag is set after the right answer.
  EXPECT_FALSE(gate.at("globalState").at("rateApp").get<bool>());

  // A wrong answer leads nowhere.
  seedSavedState(tmp, {{"numberOfLaunches", 2}}, "wrong");
  // Taps 5, or 6 when 5 is the right answer.
  auto bad = run(tmp, "wait 500\nalert 1\nwait 600\n" + tapLines(gate, "BUT_" + std::to_string(answer == 5 ? 6 : 5)) +
                          "wait 100\ndump d.json\n",
                 {"--store", GetParam().store}, "wrong");
  ASSERT_EQ(bad.exitStatus, 0) << bad.out << bad.err;
  EXPECT_TRUE(bad.dumps.at(0).at("openedUrls").empty());
  EXPECT_TRUE(bad.dumps.at(0).at("ratingRequests").empty());

  seedSavedState(tmp, {{"numberOfLaunches", 2}});
  auto r = run(tmp, "wait 500\nalert 1\nwait 600\n" + tapLines(gate, "BUT_" + std::to_string(answer)) +
                        "wait 100\ndump d.json\n",
               {"--store", GetParam().store});
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  const auto& d = r.dumps.at(0);
  EXPECT_EQ(d.at("openedUrls"), nlohmann::json(GetParam().opened));
  // Set even for the stores where nothing could be opened, so those players aren't asked again
  // either.
  EXPECT_TRUE(d.at("globalState").at("rateApp").get<bool>());
  if (GetParam().opened.empty()) {
    EXPECT_NE(r.out.find(GetParam().logged), std::string::npos) << r.out;
  }
  // Launches once more from the folder of the right answer, so the saved rateApp is what keeps the
  // prompt away.
  EXPECT_FALSE(ratingPromptOpen(run(tmp, "wait 500\ndump d.json\n", {"--store", GetParam().store}).dumps.at(0)))
      << "rated: never asked again";
}

// The store's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Stores, RatingYes,
    ::testing::Values(StoreCase{"google", {"https://play.google.com/store/apps/details?id=com.velmora.quarrytale"}, ""},
                      StoreCase{"amazon", {"https://www.amazon.com/gp/mas/dl/android?p=com.velmora.quarrytale"}, ""},
                      StoreCase{"samsung", {}, "Rating page not opened: no Samsung store link prefix"},
                      StoreCase{"apple", {}, "Rating page not opened: no App Store id"}),
    [](const ::testing::TestParamInfo<StoreCase>& p) { return std::string(p.param.store); });

TEST_F(Menu, PlayShowsTheLoadingTextAndFadesIntoTheGame) {
  // The first dump directly follows the release of the touch, to catch the menu with its text up
  // and its buttons hidden before the scene changes. The game is there 400 ms later.
  auto r = run(tmp, std::string(kSettle) + "touch down 285 160\ntouch up 285 160\ndump loading.json\nwait 400\ndump game.json\n");
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  const auto& loading = r.dumpByFile.at("loading.json");
  EXPECT_TRUE(findNode(loading.at("tree"), "LoadingText")->at("visible").get<bool>());
  EXPECT_FALSE(findNode(loading.at("tree"), "buttons")->at("visible").get<bool>());
  EXPECT_EQ(loading.at("scene"), "MenuScene");
  EXPECT_EQ(r.dumpByFile.at("game.json").at("scene"), "GameScene");
}

// Opens the gate with the social button; the seed makes the same question come every run.
const std::string kOpenGate = std::string(kSettle) + "touch down 30 290\ntouch up 30 290\nwait 600\ndump gate.json\n";

TEST_F(Menu, SocialPageOpensOnlyAfterTheRightAnswer) {
  auto first = run(tmp, kOpenGate, {}, "ask");
  const auto& gate = first.dumpByFile.at("gate.json");
  const int answer = gateAnswer(gate);
  ASSERT_GE(answer, 2) << "no question in the dump";
  // Together with the check above, this holds the sum to between 2 and 8, the range that the wrong
  // answers 5 and 6 also lie in.
  ASSERT_LE(answer, 8);
  // Element 1 is channel 2: the sound that played as the gate opened.
  EXPECT_EQ(gate.at("channels").at(1).at("sound"), "Resource/Sounds/navigationBlocked.mp3");

  auto right = run(tmp, kOpenGate + tapLines(gate, "BUT_" + std::to_string(answer)) + "wait 100\ndump after.json\n",
                   {}, "right");
  // The button to tap was chosen from the first run's dump, so a different question here would
  // make the tap a wrong answer.
  ASSERT_EQ(gateAnswer(right.dumpByFile.at("gate.json")), answer) << "the same question with the same seed";
  EXPECT_EQ(right.dumpByFile.at("after.json").at("openedUrls"), (nlohmann::json{kSocialPage}));
  EXPECT_FALSE(findNode(right.dumpByFile.at("after.json").at("tree"), "WIN_PARENT_LOCK"));

  // Any number but the sum will do: a sum of 4 taps 5, a sum of 5 taps 6.
  const int wrong = answer == 5 ? 6 : 5;
  auto bad = run(tmp, kOpenGate + tapLines(gate, "BUT_" + std::to_string(wrong)) + "wait 100\ndump after.json\n", {},
                 "wrong");
  EXPECT_TRUE(bad.dumpByFile.at("after.json").at("openedUrls").empty());
  EXPECT_FALSE(findNode(bad.dumpByFile.at("after.json").at("tree"), "WIN_PARENT_LOCK")) << "a wrong answer closes it";
}

TEST_F(Menu, AnUnansweredGateClosesAfterSevenSeconds) {
  // kOpenGate has already waited 600 ms after the tap, so the dumps come at about 6600 ms and 7100
  // ms, just before and just after the seven seconds.
  auto r = run(tmp, kOpenGate + "wait 6000\ndump open.json\nwait 500\ndump closed.json\n");
  EXPECT_TRUE(findNode(r.dumpByFile.at("open.json").at("tree"), "WIN_PARENT_LOCK"));
  EXPECT_FALSE(findNode(r.dumpByFile.at("closed.json").at("tree"), "WIN_PARENT_LOCK"));
  EXPECT_TRUE(r.dumpByFile.at("closed.json").at("openedUrls").empty());
}

// One full press of the key; the tests below count presses by it.
const std::string kBack = "key back down\nkey back up\n";

TEST_F(Menu, BackTwiceWithinThreeSecondsLeavesTheApp) {
  // The toast names the key the device has: Escape on a desktop, the back key on a phone.
  for (const auto& [device, text] : std::vector<std::pair<std::string, std::string>>{
           {"Desktop", "Press Esc twice to exit"}, {"Nexus 5", "Press back again to exit"}}) {
    // The presses are 600 + 1000 = 1600 ms apart, well within the three seconds. The device's name
    // also serves as the folder, so the two runs share no saved state.
    auto r = run(tmp, std::string(kSettle) + kBack + "wait 600\ndump toast.json\nwait 1000\n" + kBack +
                          "wait 100\ndump late.json\n",
                 {"--device", device}, device);
    ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
    auto toast = findNode(r.dumpByFile.at("toast.json").at("tree"), "toastText");
    ASSERT_TRUE(toast) << device;
    EXPECT_EQ(toast->at("text"), text);
    EXPECT_TRUE(quit(r)) << r.out;
    // A missing dump shows that the app left at once, before the script's last 100 ms were over.
    EXPECT_FALSE(r.dumpByFile.count("late.json")) << "the run ended at the second press";
  }
}

TEST_F(Menu, AfterThreeSecondsTheBackKeyToastsAgain) {
  // The second press comes 3100 ms after the first, too late to leave, so it toasts and starts a
  // new three seconds. The third follows 600 ms later and leaves.
  auto r = run(tmp, std::string(kSettle) + kBack + "wait 3100\n" + kBack + "wait 600\ndump again.json\n" + kBack);
  const auto& again = r.dumpByFile.at("again.json");
  EXPECT_TRUE(findNode(again.at("tree"), "toastText")) << "a second toast";
  EXPECT_TRUE(quit(r)) << "the press after it, within 3 s, leaves";
}

TEST_F(Menu, BackWithTheGateOpenClosesOnlyTheGate) {
  // Three presses: the first closes the gate, the second toasts and the third leaves. Had the
  // first counted towards leaving, the second, 100 ms later, would have ended the run before
  // toast.json was written.
  auto r = run(tmp, kOpenGate + kBack + "wait 100\ndump closed.json\n" + kBack + "wait 600\ndump toast.json\n" + kBack);
  const auto& closed = r.dumpByFile.at("closed.json");
  EXPECT_FALSE(findNode(closed.at("tree"), "WIN_PARENT_LOCK"));
  EXPECT_FALSE(findNode(closed.at("tree"), "toastText")) << "closing the gate counts for nothing else";
  EXPECT_TRUE(findNode(r.dumpByFile.at("toast.json").at("tree"), "toastText"));
  EXPECT_TRUE(quit(r));
}

}  // namespace
}  // namespace menue2e

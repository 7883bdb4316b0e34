// The More Games screen through the headless driver, with a configuration a previous start
// cached and icons from a local promotion server: the grid's order and layout with installed
// apps left out, the "OtherApps" report, taps and drags, store links and overrides by store,
// the parental gate, leaving, and how it looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "MenuSupport.h"
#include "PromoSupport.h"

namespace promoe2e {
namespace {

using testsupport::findNode;
using testsupport::TempDirTest;

// Width of the screen's content in the units of the dumps. Expected positions derive from it: the
// first column's centre, for example, is at 0.14 * 570 = 79.8.
constexpr double kContentWidth = 570;
// Images fetched, then the screen entered and every icon popped in.
const std::string kOpen = std::string("wait 100\nnet-idle 5000\n") + kMoreGamesSettled;
// The wait gives the change back to the menu time to happen before the script goes on to a dump or
// to the reports sent on leaving.
const std::string kBackKey = "key back down\nkey back up\nwait 200\n";

// A configuration and its icons cached and up to date on 2026-04-12 (the screen is built
// at start-up, before any download could finish); the rotation stands at 0 so this start
// promotes the first app of "mainmenu".
void seedUpToDate(const testsupport::TempDir& tmp, const Json& config, const std::string& folder = "run") {
  // The icons are taken from the configuration's own list, so that each app has its picture in the
  // cache before the grid is built. A background is not among them and has to be seeded by the
  // test that wants one.
  seedCachedConfig(tmp, config, folder);
  std::vector<std::string> icons;
  for (const auto& app : config.at("apps")) icons.push_back(app.at("icon"));
  seedCachedImages(tmp, icons, folder);
  seedPromoData(tmp, {{"promoLastLaunch", "12"}, {"promoLastGame", 0}, {"promoFrequency", 7}}, folder);
}

// The date is the day seedUpToDate saves as that of the last download. The two belong together:
// with another date here the start could find a refresh due and ask for a new configuration.
std::vector<std::string> moreGamesArgs(std::vector<std::string> extra = {}) {
  std::vector<std::string> args{"--today", "2026-04-12", "--start-scene", "MoreGamesScene"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// Centre of a named object on screen, as "X Y".
std::string at(const Json& dump, const std::string& name, double dy = 0) {
  const auto p = menue2e::touchPoint(dump.at("tree"), name);
  // An object that is not in the dump gives a point outside the content. The script stays well
  // formed, and the test fails on the tap that had no effect.
  if (!p) return "-1 -1";
  char text[64];
  // y grows downwards, so a positive dy moves the point down the screen and a drag upwards passes
  // a negative one.
  std::snprintf(text, sizeof text, "%.2f %.2f", p->first, p->second + dy);
  return text;
}

// Down and up fall on the same point, with no move between them that could turn the press into a
// drag.
std::string tap(const Json& dump, const std::string& name) {
  return "touch down " + at(dump, name) + "\ntouch up " + at(dump, name) + "\nwait 100\n";
}

// A script that opens the screen, then taps each named element of `layout` in turn and answers
// the parental gate each tap opens. The seed fixes the questions: a first run with its own
// folders and server reads them, closing each gate with the back key instead.
std::string tapsThroughTheGate(const testsupport::TempDir& tmp, const Json& config, const Json& layout,
                               const std::vector<std::string>& names, const std::vector<std::string>& args) {
  // Both passes tap the same elements in the same order with the same wait before the gate is
  // used, so the gate read as gate0.json here is the first one answered in the script returned,
  // gate1.json the second, and so on.
  std::string asked = kOpen;
  for (size_t i = 0; i < names.size(); ++i)
    asked += tap(layout, names[i]) + "wait 600\ndump gate" + std::to_string(i) + ".json\nkey back down\nkey back up\n";
  PromoServer quiet;
  // The separate server keeps this pass's screen views and reports out of the counts that the
  // caller makes on its own server.
  seedUpToDate(tmp, config, "questions");
  auto questions = runGame(tmp, quiet, asked, args, "questions");
  EXPECT_EQ(questions.exitStatus, 0) << questions.out << questions.err;
  std::string script = kOpen;
  for (size_t i = 0; i < names.size(); ++i) {
    const Json& gate = questions.dumpByFile.at("gate" + std::to_string(i) + ".json");
    // A value below 2 stands for a dump in which no gate was open. The buttons are named after
    // their numbers, so an answer of 7 is given by tapping BUT_7.
    const int answer = menue2e::gateAnswer(gate);
    EXPECT_GE(answer, 2) << "no gate after the tap on " << names[i];
    script += tap(layout, names[i]) + "wait 600\n" + menue2e::tapLines(gate, "BUT_" + std::to_string(answer)) + "wait 100\n";
  }
  return script;
}

// The ids of the grid's icons in the order they were added.
std::vector<int> gridIds(const Json& tree) {
  std::vector<int> ids;
  const auto scroll = findNode(tree, "moreGamesScroll");
  // Without a scroll view the list is empty, so a comparison by the caller fails with a readable
  // difference instead of on a missing node.
  if (!scroll) return ids;
  // Walks depth first and takes a node before its children, so the ids come out in the order of
  // the child lists. It is a std::function because the lambda has to call itself.
  std::function<void(const Json&)> walk = [&](const Json& node) {
    const std::string name = node.value("name", "");
    // The number starts after the five characters of "icon:", so "icon:12" gives 12. Labels and
    // boxes, such as "name:12" or "adBox:12", are passed over.
    if (name.rfind("icon:", 0) == 0) ids.push_back(std::stoi(name.substr(5)));
    for (const auto& child : node.value("children", Json::array())) walk(child);
  };
  walk(*scroll);
  return ids;
}

class MoreGames : public TempDirTest {};

// Ten apps are listed and five of them shown: 3, 5 and 7 are installed, 10 has the game's own
// package and 11 is not offered in this store. The menu's app 1 comes in front although the list
// does not name it, which makes six icons.
TEST_F(MoreGames, MenuAppFirstInstalledAndIneligibleLeftOutRowsOfFourAndTheOtherAppsCount) {
  PromoServer server;
  Json config = remoteConfig(9);
  config["moregames"]["apps"] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11};  // the menu's app 1 is not listed
  config["apps"].push_back(appEntry(10, "Ourselves", {{"package", kOwnPackage}}));
  config["apps"].push_back(appEntry(11, "Not on Play", {{"google", 0}}));
  // Index 1 is app 2, since the ids start at 1.
  config["apps"][1]["pubid"] = 9;
  seedUpToDate(tmp, config);

  // Three moments in one run: the grid just built, the grid after its pop-ins, and the menu after
  // the back key. The last net-idle lets the reports sent on leaving reach the server before the
  // hits are read.
  auto r = runGame(tmp, server,
                   "wait 40\ndump early.json\n" + kOpen + "dump grid.json\n" + kBackKey + "net-idle 3000\ndump menu.json\n",
                   moreGamesArgs({"--installed", "com.velmora.app3,com.velmora.app5,com.velmora.app7"}));
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  const auto& grid = r.dumpByFile.at("grid.json");
  const auto& tree = grid.at("tree");
  EXPECT_EQ(gridIds(tree), (std::vector<int>{1, 2, 4, 6, 8, 9}));
  EXPECT_NE(r.out.find("App with package name  com.velmora.app5 installed, not showing"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Filtered Out 3 apps"), std::string::npos) << r.out;

  // Centres at 0.14, 0.38, 0.62 and 0.86 of the width; the second row 120 units lower.
  const double fractions[] = {0.14, 0.38, 0.62, 0.86, 0.14, 0.38};
  // Neighbouring columns are 0.24 * 570 = 136.8 units apart.
  const std::vector<int> ids = gridIds(tree);
  const double firstRow = findNode(tree, "icon:1")->at("y").get<double>();
  const auto heading = findNode(tree, "moreGamesHeading");
  ASSERT_TRUE(heading);
  // y is the centre of the heading, so half its height is added to reach its bottom edge; the
  // first row stands at twice that. A heading centred at 30 and 20 high would put the row at 2 *
  // 40 = 80.
  EXPECT_NEAR(firstRow, 2 * (heading->at("y").get<double>() + heading->at("height").get<double>() / 2), 1e-6);
  for (size_t i = 0; i < ids.size(); ++i) {
    const auto icon = findNode(tree, "icon:" + std::to_string(ids[i]));
    EXPECT_NEAR(icon->at("x").get<double>(), fractions[i] * kContentWidth, 1e-6) << ids[i];
    // Four icons fill a row: 1, 2, 4 and 6 stand in the first, 8 and 9 in the second.
    EXPECT_DOUBLE_EQ(icon->at("y").get<double>(), firstRow + (i < 4 ? 0 : 120)) << ids[i];
    EXPECT_DOUBLE_EQ(icon->at("width").get<double>(), 80);
    EXPECT_DOUBLE_EQ(icon->at("xScale").get<double>(), 1) << "popped in";
    const auto label = findNode(tree, "name:" + std::to_string(ids[i]));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->at("text"), "App " + std::to_string(ids[i]));
    // 40 is half of the 80 unit icon. The label's centre therefore lies 0.55 of its own height
    // below the icon's lower edge, which leaves a gap of 0.05 of that height between them.
    EXPECT_NEAR(label->at("y").get<double>(), icon->at("y").get<double>() + 40 + 0.55 * label->at("height").get<double>(), 1e-6);
  }
  EXPECT_NE(findNode(tree, "icon:1")->at("image").get<std::string>().find("app1.png"), std::string::npos)
      << "the downloaded icon from the caches folder";
  // The last row's centre is firstRow + 120 here, and the scrolled content goes on for 84 units
  // below it.
  EXPECT_DOUBLE_EQ(findNode(tree, "moreGamesScroll")->at("scrollHeight").get<double>(), firstRow + 120 + 84);

  // Publisher 9: the box behind the icon, as wide as the name plus 2, and its label above.
  const auto box = findNode(tree, "adBox:2");
  const auto adLabel = findNode(tree, "adLabel:2");
  ASSERT_TRUE(box && adLabel);
  EXPECT_EQ(adLabel->at("text"), "Advertisement");
  EXPECT_DOUBLE_EQ(box->at("width").get<double>(), findNode(tree, "name:2")->at("width").get<double>() + 2);
  EXPECT_FALSE(findNode(tree, "adBox:1"));

  // Before the pop-ins: every element still at its starting scale.
  const auto& early = r.dumpByFile.at("early.json").at("tree");
  // Icon 9 is the last of the six, so finding it in the early dump also shows that the grid was
  // complete by then and merely still shrunk.
  EXPECT_DOUBLE_EQ(findNode(early, "icon:9")->at("xScale").get<double>(), 0.001);
  EXPECT_DOUBLE_EQ(findNode(early, "adBox:2")->at("xScale").get<double>(), 0.001);

  EXPECT_EQ(r.dumpByFile.at("menu.json").at("scene"), "MenuScene");
  const auto hits = server.hits();
  // The value counts the installed apps that were left out, 3, 5 and 7. The game itself and the
  // app not offered in this store are not part of it.
  const auto other = hitsWith(hits, {{"t", "event"}, {"ec", "Statistics"}, {"ea", "OtherApps"}});
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(other[0].at("ev"), "3");
  EXPECT_FALSE(other[0].count("el")) << "no label";
  EXPECT_EQ(hitsWith(hits, {{"sc", "start"}}).size(), 1u) << "the session opened on entry";
  EXPECT_EQ(hitsWith(hits, {{"sc", "end"}}).size(), 1u) << "and closed on exit";
}

// Forty apps are too many to take for granted in the first frame, so the early dump may hold any
// number of icons from one upwards. What must hold is the order, and after the longer wait the
// full count.
TEST_F(MoreGames, ManyAppsAreBuiltInOrderOverTheFirstFramesAndEachShowsItsOwnIcon) {
  PromoServer server;
  constexpr int kApps = 40;
  seedUpToDate(tmp, remoteConfig(kApps));
  auto r = runGame(tmp, server, "wait 20\ndump early.json\n" + kOpen + "wait 1000\ndump grid.json\n", moreGamesArgs());
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  // The icons were seeded, so each has to be found in the cache when its place in the grid is
  // built.
  EXPECT_EQ(r.out.find("not downloaded yet"), std::string::npos) << r.out;

  std::vector<int> all;
  for (int id = 1; id <= kApps; ++id) all.push_back(id);
  // However many the first frames built, they are the first of the order.
  const std::vector<int> early = gridIds(r.dumpByFile.at("early.json").at("tree"));
  ASSERT_FALSE(early.empty());
  EXPECT_TRUE(std::equal(early.begin(), early.end(), all.begin())) << ::testing::PrintToString(early);

  const auto& tree = r.dumpByFile.at("grid.json").at("tree");
  ASSERT_EQ(gridIds(tree), all);
  const double firstRow = findNode(tree, "icon:1")->at("y").get<double>();
  for (int id = 1; id <= kApps; ++id) {
    const auto icon = findNode(tree, "icon:" + std::to_string(id));
    const std::string image = icon->at("image");
    // The slash and the ending bound the number on both sides, so app 4 does not pass with the
    // picture of app 40.
    EXPECT_NE(image.find("/app" + std::to_string(id) + ".png"), std::string::npos) << image;
    EXPECT_DOUBLE_EQ(icon->at("xScale").get<double>(), 1) << id << " popped in";
    // The integer division gives the row: ids 1 to 4 are in row 0, id 5 in row 1 and id 40 in row
    // 9.
    EXPECT_DOUBLE_EQ(icon->at("y").get<double>(), firstRow + 120 * ((id - 1) / 4)) << id;
    EXPECT_TRUE(findNode(tree, "name:" + std::to_string(id))) << id;
  }
  EXPECT_DOUBLE_EQ(findNode(tree, "moreGamesScroll")->at("scrollHeight").get<double>(),
                   firstRow + 120 * ((kApps - 1) / 4) + 84);
}

// A first run finds out where the promoted app's button stands, and the second taps it there. The
// rotation 4, 5 starts with app 4, which therefore leads the grid and is not shown again at its
// usual place between 3 and 5.
TEST_F(MoreGames, TheMenusPromotedAppOpensTheScreenWhichShowsItFirst) {
  PromoServer server;
  Json config = remoteConfig(6);
  config["mainmenu"]["apps"] = {4, 5};
  seedUpToDate(tmp, config, "look");
  auto look = runGame(tmp, server, "wait 100\nnet-idle 5000\n" + std::string(kMenuSettled) + "dump menu.json\n",
                      {"--today", "2026-04-12"}, "look");
  ASSERT_EQ(look.exitStatus, 0) << look.out << look.err;
  const auto& menu = look.dumps.at(0);
  ASSERT_TRUE(findNode(menu.at("tree"), "promoButton")) << look.out;

  // The same seed in a folder of its own puts the rotation back to 0. Continuing in the first
  // run's folder could promote app 5 instead.
  seedUpToDate(tmp, config);
  auto r = runGame(tmp, server,
                   "wait 100\nnet-idle 5000\n" + std::string(kMenuSettled) + menue2e::tapLines(menu, "promoButton") +
                       kMoreGamesSettled + "dump grid.json\n",
                   {"--today", "2026-04-12"});
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  const auto& grid = r.dumps.at(0);
  EXPECT_EQ(grid.at("scene"), "MoreGamesScene");
  EXPECT_EQ(gridIds(grid.at("tree")), (std::vector<int>{4, 1, 2, 3, 5, 6}));
}

// One drag on icon 6, given as the finger's way, and what it must leave behind.
struct DragCase {
  const char* name;
  std::vector<double> moves;  // finger offsets upwards, one move each
  // The way covered after the scroll view took over, not the whole way: with the moves 5, 11 and
  // 71 it is 71 - 11 = 60.
  double scrolled;
  bool taps;  // a tap: the app's gate opens
};

class Drag : public TempDirTest, public ::testing::WithParamInterface<DragCase> {};

// The first run reads where icon 6 stands, the second drags from there. Three signs tell a drag
// from a tap: how far the grid has scrolled, whether the gate is open, and how large the icon is
// while the finger is still down.
TEST_P(Drag, MoreThanTenUnitsScrollsTheGridAndOpensNothing) {
  const auto& c = GetParam();
  PromoServer server;
  // Fourteen apps make four rows, which gives the grid something to scroll.
  seedUpToDate(tmp, remoteConfig(14), "layout");
  auto layout = runGame(tmp, server, kOpen + "dump layout.json\n", moreGamesArgs(), "layout");
  ASSERT_EQ(layout.exitStatus, 0) << layout.out << layout.err;
  const auto& dump = layout.dumps.at(0);

  std::string script = kOpen + "touch down " + at(dump, "icon:6") + "\n";
  for (double dy : c.moves) script += "touch move " + at(dump, "icon:6", -dy) + "\nwait 17\n";
  // The finger is lifted where the last move left it, so lifting adds no way of its own. held.json
  // is taken before that and after.json when the touch is over.
  script += "dump held.json\ntouch up " + at(dump, "icon:6", -c.moves.back()) + "\nwait 100\ndump after.json\n";
  seedUpToDate(tmp, remoteConfig(14));
  auto r = runGame(tmp, server, script, moreGamesArgs());
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  const auto& after = r.dumpByFile.at("after.json");
  EXPECT_DOUBLE_EQ(findNode(after.at("tree"), "moreGamesScroll")->at("scrollY").get<double>(), c.scrolled);
  EXPECT_EQ(bool(findNode(after.at("tree"), "WIN_PARENT_LOCK")), c.taps);
  EXPECT_TRUE(after.at("openedUrls").empty()) << after.at("openedUrls");
  EXPECT_DOUBLE_EQ(findNode(after.at("tree"), "icon:6")->at("xScale").get<double>(), 1);
  const double held = findNode(r.dumpByFile.at("held.json").at("tree"), "icon:6")->at("xScale").get<double>();
  // A pressed icon shrinks to 0.9. Once the scroll view has taken over, it is back at 1 although
  // the finger has not been lifted.
  EXPECT_DOUBLE_EQ(held, c.taps ? 0.9 : 1) << "pressed while it still may be a tap";
}

// The offsets count from the point first touched and do not add up: 5 and then 10 is 10 in all,
// which is not more than 10. A single move to 11 passes the limit but leaves no further way to
// scroll by.
INSTANTIATE_TEST_SUITE_P(
    Moves, Drag,
    ::testing::Values(DragCase{"TenUnitsIsStillATap", {5, 10}, 0, true},
                      // The scroll view takes over where the finger is once it has gone past 10.
                      DragCase{"ElevenUnitsThenOn", {5, 11, 71}, 60, false},
                      DragCase{"ElevenUnitsAndUp", {11}, 0, false}),
    [](const ::testing::TestParamInfo<DragCase>& p) { return std::string(p.param.name); });

struct LinkCase {
  const char* store;
  std::string storeLink;  // what a tap on app 1 (no override) opens
};

class Links : public TempDirTest, public ::testing::WithParamInterface<LinkCase> {};

// An empty override counts as none and gives the store's link, a web address replaces that link,
// and a javascript one is refused with a line in the log. App 2 is tapped on its label and on its
// icon, so its address is opened twice and four taps leave three addresses.
TEST_P(Links, StoreLinkOverrideOrNothingForAnAddressNotAllowed) {
  PromoServer server;
  Json config = remoteConfig(3);
  config["apps"][0]["override"] = "";
  config["apps"][1]["override"] = "https://www.velmora.test/two";
  config["apps"][2]["override"] = "javascript:alert(1)";
  seedUpToDate(tmp, config, "layout");
  auto layout = runGame(tmp, server, kOpen + "dump layout.json\n", moreGamesArgs({"--store", GetParam().store}), "layout");
  ASSERT_EQ(layout.exitStatus, 0) << layout.out << layout.err;
  const auto& dump = layout.dumps.at(0);

  const auto args = moreGamesArgs({"--store", GetParam().store});
  // The helper expects a gate after each tap, so app 3 must put one up as well, although its
  // address is refused.
  const std::string taps = tapsThroughTheGate(tmp, config, dump, {"icon:1", "name:2", "icon:2", "icon:3"}, args);
  seedUpToDate(tmp, config);
  auto r = runGame(tmp, server, taps + "dump after.json\n" + kBackKey + "net-idle 3000\n", args);
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  const Json opened = r.dumpByFile.at("after.json").at("openedUrls");
  EXPECT_EQ(opened, (Json{GetParam().storeLink, "https://www.velmora.test/two", "https://www.velmora.test/two"}));
  EXPECT_NE(r.out.find("scheme not allowed"), std::string::npos) << r.out;
  EXPECT_EQ(r.dumpByFile.at("after.json").at("channels").at(1).at("sound"), "Resource/Sounds/navigation.mp3");

  const auto hits = server.hits();
  EXPECT_EQ(hitsWith(hits, {{"t", "screenview"}, {"cd", "App 1"}}).size(), 1u);
  // Label and icon count as a choice of their own each, hence two views for app 2.
  EXPECT_EQ(hitsWith(hits, {{"t", "screenview"}, {"cd", "App 2"}}).size(), 2u);
  // Sent before the screen name is cleared: it carries the app chosen last.
  EXPECT_EQ(hitsWith(hits, {{"ea", "OtherApps"}, {"cd", "App 3"}, {"ev", "0"}}).size(), 1u);
}

// In the google link the referrer is percent-encoded, %3D for "=" and %26 for "&", so its inner
// parameters remain one value. The apple link goes by the app's number, 1001 for app 1, where the
// other three use the package name.
INSTANTIATE_TEST_SUITE_P(
    Stores, Links,
    ::testing::Values(
        LinkCase{"google",
                 "market://details?id=com.velmora.app1&referrer=utm_source%3DVelmora%26utm_medium%3DMoreGames"
                 "%26utm_campaign%3Dcom.velmora.quarrytale"},
        LinkCase{"amazon", "https://www.amazon.com/gp/mas/dl/android?p=com.velmora.app1"},
        LinkCase{"apple", "https://itunes.apple.com/app/id1001?mt=8&ct=xp&at=1010lVmr"},
        LinkCase{"samsung", "market://details?id=com.velmora.app1"}),
    [](const ::testing::TestParamInfo<LinkCase>& p) { return std::string(p.param.store); });

// The gate stands in front of every app whatever the configuration's flags say (here both off).
TEST_F(MoreGames, ATapOpensTheGateAndOnlyTheRightAnswerOpensTheApp) {
  PromoServer server;
  Json config = remoteConfig(3);
  config["moregames"]["parentgate"] = 0;
  config["moregames"]["appleparentgate"] = 0;
  seedUpToDate(tmp, config, "ask");
  // The layout dump is part of this common beginning, so that the runs are the same up to the tap
  // and the gate asks the question that was read once.
  const std::string open = kOpen + "dump layout.json\n";
  auto ask = runGame(tmp, server, open, moreGamesArgs(), "ask");
  const Json layout = ask.dumps.at(0);
  // A start moves the saved rotation on. Without seeding again this run could promote another app,
  // which would come first in the grid and shift the icon away from the place read before.
  seedUpToDate(tmp, config, "ask");
  ask = runGame(tmp, server, open + tap(layout, "icon:2") + "wait 600\ndump gate.json\n", moreGamesArgs(), "ask");
  ASSERT_EQ(ask.exitStatus, 0) << ask.out << ask.err;
  const auto& gate = ask.dumpByFile.at("gate.json");
  const int answer = menue2e::gateAnswer(gate);
  ASSERT_GE(answer, 2) << "no gate open";
  EXPECT_TRUE(gate.at("openedUrls").empty());
  bool blocked = false;
  // The sound may be on whichever channel was free, and a channel without a "sound" entry counts
  // as an empty name.
  for (const auto& channel : gate.at("channels")) blocked |= channel.value("sound", "") == "Resource/Sounds/navigationBlocked.mp3";
  EXPECT_TRUE(blocked);

  for (const bool right : {false, true}) {
    const std::string folder = right ? "right" : "wrong";
    // The wrong button is BUT_5, or BUT_6 when 5 happens to be the right answer.
    const int pressed = right ? answer : (answer == 5 ? 6 : 5);
    seedUpToDate(tmp, config, folder);
    auto r = runGame(tmp, server,
                     open + tap(layout, "icon:2") + "wait 600\n" + menue2e::tapLines(gate, "BUT_" + std::to_string(pressed)) +
                         "wait 200\ndump after.json\n",
                     moreGamesArgs(), folder);
    ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
    const auto& after = r.dumpByFile.at("after.json");
    // The gate closes after a wrong answer as well as after the right one, so the list of opened
    // addresses is what tells the two runs apart.
    EXPECT_FALSE(findNode(after.at("tree"), "WIN_PARENT_LOCK")) << folder;
    if (right) {
      ASSERT_EQ(after.at("openedUrls").size(), 1u);
      // rfind from position 0 is a test for a prefix. What follows the referrer key is compared in
      // full by the Links cases.
      EXPECT_EQ(after.at("openedUrls").at(0).get<std::string>().rfind("market://details?id=com.velmora.app2&referrer=", 0), 0u);
    } else {
      EXPECT_TRUE(after.at("openedUrls").empty());
    }
  }
}

// Leaves the screen in two ways, each in a folder of its own. left.json is taken soon after the
// tap or the key press, while a navigation sound would still be on its channel; menu.json shows
// where the run ended up.
TEST_F(MoreGames, BackButtonWithItsSoundAndBackKeyWithoutGoBackToTheMenu) {
  PromoServer server;
  seedUpToDate(tmp, remoteConfig(3), "layout");
  auto layout = runGame(tmp, server, kOpen + "dump layout.json\n", moreGamesArgs(), "layout");
  const auto& dump = layout.dumps.at(0);
  const auto back = findNode(dump.at("tree"), "moreGamesBack");
  ASSERT_TRUE(back);
  // The button's centre is 20 units in from the right edge, at 570 - 20 = 550, and 20 from the
  // top.
  EXPECT_DOUBLE_EQ(back->at("x").get<double>(), kContentWidth - 20);
  EXPECT_DOUBLE_EQ(back->at("y").get<double>(), 20);

  for (const bool button : {true, false}) {
    const std::string folder = button ? "button" : "key";
    seedUpToDate(tmp, remoteConfig(3), folder);
    auto r = runGame(tmp, server,
                     kOpen + (button ? tap(dump, "moreGamesBack") + "dump left.json\n"
                                     : "key back down\nwait 10\ndump left.json\nkey back up\n") +
                         "wait 200\ndump menu.json\n",
                     moreGamesArgs(), folder);
    ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
    // A back key that the screen did not handle would show here as the program quitting.
    EXPECT_FALSE(menue2e::quit(r)) << "the key was handled: " << folder;
    EXPECT_EQ(r.dumpByFile.at("menu.json").at("scene"), "MenuScene") << folder;
    bool navigation = false;
    for (const auto& channel : r.dumpByFile.at("left.json").at("channels")) {
      navigation |= channel.value("sound", "") == "Resource/Sounds/navigation.mp3";
    }
    EXPECT_EQ(navigation, button) << folder;
  }
}

// Without the section there is no list to build a grid from. The screen must still open, say so in
// the log and let the back key lead out of it without ending the program.
TEST_F(MoreGames, WithoutAMoreGamesSectionOnlyBackgroundHeadingAndBack) {
  PromoServer server;
  Json config = remoteConfig(3);
  config.erase("moregames");
  seedUpToDate(tmp, config);
  auto r = runGame(tmp, server, kOpen + "dump d.json\n" + kBackKey, moreGamesArgs());
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  const auto& tree = r.dumps.at(0).at("tree");
  EXPECT_FALSE(findNode(tree, "moreGamesScroll"));
  EXPECT_TRUE(findNode(tree, "moreGamesHeading"));
  EXPECT_TRUE(findNode(tree, "moreGamesBack"));
  EXPECT_EQ(findNode(tree, "promoBackground")->at("type"), "rect");
  EXPECT_NE(r.out.find("'moregames' section not found in promo config file"), std::string::npos);
  EXPECT_FALSE(menue2e::quit(r));
}

TEST_F(MoreGames, BackgroundFromTheCacheOrTheSolidColourWithItsReport) {
  PromoServer server;
  server.imageStatus("missing.png", 404);
  for (const std::string background : {"bg.png", "missing.png"}) {
    Json config = remoteConfig(2);
    config["moregames"]["background"] = background;
    // Each background gets a folder of its own, named after it, so the picture cached for the
    // first run is not there in the second.
    seedUpToDate(tmp, config, background);
    if (background == "bg.png") seedCachedImages(tmp, {background}, background);
    auto r = runGame(tmp, server, kOpen + "dump d.json\n", moreGamesArgs(), background);
    ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
    const auto node = findNode(r.dumps.at(0).at("tree"), "promoBackground");
    ASSERT_TRUE(node);
    if (background == "bg.png") {
      EXPECT_EQ(node->at("type"), "image");
      EXPECT_DOUBLE_EQ(node->at("width").get<double>(), kContentWidth);
    } else {
      EXPECT_EQ(node->at("type"), "rect");
    }
  }
  const auto reports =
      hitsWith(server.hits(), {{"t", "exception"}, {"exd", "Could not find background image missing.png, defaulting to solid color"}});
  EXPECT_EQ(reports.size(), 1u);
}

// The shipped configuration names the drawn background that comes with the game.
TEST_F(MoreGames, TheBundledConfigurationShowsTheBundledBackground) {
  PromoServer server;
  // Nothing is seeded, so the game reads its bundled copy. On the 1st the day rule gives 1 - 1 =
  // 0, so no download is due either.
  auto r = runGame(tmp, server, kOpen + "dump d.json\n", {"--today", "2026-03-01", "--start-scene", "MoreGamesScene"});
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  const auto node = findNode(r.dumps.at(0).at("tree"), "promoBackground");
  ASSERT_TRUE(node);
  EXPECT_EQ(node->at("type"), "image");
  EXPECT_EQ(node->at("image"), "Promo/Bundle/Images/moregames_background.jpg");
  EXPECT_TRUE(hitsWith(server.hits(), {{"t", "exception"}}).empty()) << "no missing background to report";
}

TEST_F(MoreGames, ADamagedCachedIconShowsThePlaceholder) {
  PromoServer server;
  seedUpToDate(tmp, remoteConfig(2));
  // Written after the seeding, which puts a sound app2.png there first. The file then exists under
  // the right name and fails only when it is read as a picture; app 1 must not be affected.
  tmp.write("run/cache/app2.png", "<html>not a picture</html>");
  auto r = runGame(tmp, server, kOpen + "dump d.json\n", moreGamesArgs());
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  const auto& tree = r.dumps.at(0).at("tree");
  EXPECT_EQ(findNode(tree, "icon:2")->at("image"), "Promo/Bundle/Images/defaulticon.png");
  EXPECT_NE(findNode(tree, "icon:1")->at("image").get<std::string>().find("app1.png"), std::string::npos);
  EXPECT_NE(r.out.find("Image 'app2.png' not found, or not downloaded yet, showing generic icon"), std::string::npos)
      << r.out;
}

// Two ways of having no App Store id: app 2 lacks the key and app 3 carries a 0. Both stay in the
// grid, but tapping either, one on its icon and one on its label, opens no address and reports no
// screen view.
TEST_F(MoreGames, OnTheAppStoreAnAppWithoutAnAppStoreIdOpensNothing) {
  PromoServer server;
  Json config = remoteConfig(1);
  // No "google" key: the store flags do not count, so the app is shown.
  config["apps"].push_back({{"id", 2}, {"package", "com.velmora.two"}, {"icon", "app2.png"}, {"name", "Two"}});
  config["apps"].push_back(
      {{"id", 3}, {"package", "com.velmora.three"}, {"icon", "app3.png"}, {"name", "Three"}, {"appleid", 0}});
  config["moregames"]["apps"] = {1, 2, 3};
  seedUpToDate(tmp, config, "layout");
  auto layout = runGame(tmp, server, kOpen + "dump layout.json\n", moreGamesArgs({"--store", "apple"}), "layout");
  ASSERT_EQ(gridIds(layout.dumps.at(0).at("tree")), (std::vector<int>{1, 2, 3}));
  seedUpToDate(tmp, config);
  auto r = runGame(tmp, server,
                   kOpen + tap(layout.dumps.at(0), "icon:2") + tap(layout.dumps.at(0), "name:3") + "dump after.json\n" +
                       kBackKey + "net-idle 3000\n",
                   moreGamesArgs({"--store", "apple"}));
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_TRUE(r.dumpByFile.at("after.json").at("openedUrls").empty());
  EXPECT_TRUE(hitsWith(server.hits(), {{"t", "screenview"}}).empty()) << "nothing chosen to report";
}

TEST_F(MoreGames, DownloadedIconsShowAlsoWithACachesFolderGivenRelatively) {
  PromoServer server;
  Json config = remoteConfig(2);
  config["moregames"]["background"] = "bg.png";
  seedUpToDate(tmp, config);
  // Seeded separately because seedUpToDate covers the icons of the apps and not the background.
  seedCachedImages(tmp, {"bg.png"});
  // The program runs in `tmp`, so "run/cache" is the seeded folder.
  auto r = testsupport::runHeadless(std::filesystem::path(QT_BINARY_DIR) / "game" / "quarrytale",
                                    {"--data-dir", "run/data", "--cache-dir", "run/cache", "--analytics-url",
                                     server.collector(), "--promo-url", server.base(), "--today", "2026-04-12",
                                     "--start-scene", "MoreGamesScene"},
                                    kOpen + "dump d.json\n", tmp.path());
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_EQ(r.out.find("Image not found"), std::string::npos) << r.out;
  const auto& tree = r.dumps.at(0).at("tree");
  EXPECT_EQ(findNode(tree, "promoBackground")->at("type"), "image");
  const std::string icon = findNode(tree, "icon:1")->at("image");
  // The image must be named by its full path although the folder was given as "run/cache".
  EXPECT_TRUE(std::filesystem::path(icon).is_absolute()) << icon;
  // Compares the files themselves and not the text of the paths, so a symbolic link on the way to
  // the temporary folder makes no difference.
  EXPECT_TRUE(std::filesystem::equivalent(icon, tmp / "run" / "cache" / "app1.png")) << icon;
}

}  // namespace
}  // namespace promoe2e

// The promotion configuration's refresh at start-up through the headless driver, against a
// local promotion server: the day-of-month rule, incomplete cached files, error statuses
// for the configuration and for images, a server that never answers, and image names
// that try to leave the caches folder.
#include <gtest/gtest.h>

#include "PromoSupport.h"

namespace promoe2e {
namespace {

using testsupport::findNode;
using testsupport::TempDirTest;

class PromoLoader : public TempDirTest {};

// Long enough for the start-up's requests to finish, on a clock that stands still meanwhile.
constexpr const char* kStartAndSettle = "wait 200\nnet-idle 5000\nwait 100\nnet-idle 5000\n";

// The question mark is part of the match because the configuration is asked for with query
// parameters, pn and m among them.
bool configRequested(const PromoServer& server) { return server.requested("index.php?"); }

// One start of the game: what earlier starts left behind, the day it runs on and the decision
// expected of it. An empty optional means that the file is not written at all, rather than written
// empty.
struct RefreshCase {
  const char* name;
  std::optional<Json> promodata;  // nothing: the first start ever
  std::optional<int> cachedFrequency;  // nothing: no cached configuration
  const char* today;
  // Decides three checks: whether the request was seen, whether one latency report or none is
  // expected, and whether the log must say that the configuration is up to date.
  bool fetches;
};

class Refresh : public TempDirTest, public ::testing::WithParamInterface<RefreshCase> {};

// The server offers the same valid configuration in each case, so a missing request comes from the
// day rule and not from the answer. A start that does not download is confirmed twice, by the
// absent request and by the line in the log.
TEST_P(Refresh, DownloadsByTheDayOfTheMonth) {
  const auto& c = GetParam();
  PromoServer server;
  server.serveConfig(200, remoteConfig().dump());
  if (c.promodata) seedPromoData(tmp, *c.promodata);
  // The case's frequency goes into the cached copy, the one this start reads. The served copy
  // keeps its default, which has no part in the decision.
  if (c.cachedFrequency) seedCachedConfig(tmp, remoteConfig(6, *c.cachedFrequency));

  auto r = runGame(tmp, server, kStartAndSettle, {"--today", c.today});
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_EQ(configRequested(server), c.fetches) << r.out;
  const auto latency = hitsWith(server.hits(), {{"t", "event"}, {"ec", "Statistics"}, {"ea", "ConfigLatency"}});
  EXPECT_EQ(latency.size(), c.fetches ? 1u : 0u) << "one latency report per completed download";
  if (!c.fetches) {
    EXPECT_NE(r.out.find("> Promo config up to date"), std::string::npos) << r.out;
  }
}

// The day numbers are subtracted and compared with the frequency: 12 - 10 = 2 is below 3 and does
// not fetch, 13 - 10 = 3 reaches it, and 12 - 12 = 0 already reaches a frequency of 0. For the new
// month 3 - 28 = -25 is negative and still fetches. With nothing saved the last day counts as 1,
// so the 10th gives 9 against the bundled copy's 7.
INSTANTIATE_TEST_SUITE_P(
    Days, Refresh,
    ::testing::Values(
        // The first start ever reads the bundled copy (refreshed weekly): on the 1st, d = 0.
        RefreshCase{"FirstStartOnThe1st", std::nullopt, std::nullopt, "2026-03-01", false},
        RefreshCase{"FirstStartOnThe10th", std::nullopt, std::nullopt, "2026-03-10", true},
        // A new month: the 3rd comes after the 28th.
        RefreshCase{"Day28ThenDay03", Json{{"promoLastLaunch", "28"}, {"promoLastGame", 1}}, 7, "2026-04-03", true},
        RefreshCase{"TwoDaysOfThree", Json{{"promoLastLaunch", "10"}, {"promoLastGame", 1}}, 3, "2026-04-12", false},
        RefreshCase{"ThreeDaysOfThree", Json{{"promoLastLaunch", "10"}, {"promoLastGame", 1}}, 3, "2026-04-13", true},
        RefreshCase{"FrequencyZeroSameDay", Json{{"promoLastLaunch", "12"}, {"promoLastGame", 1}}, 0, "2026-04-12",
                    true}),
    [](const ::testing::TestParamInfo<RefreshCase>& p) { return std::string(p.param.name); });

// Two starts share the same folders. The first runs on the bundled copy and downloads a new one;
// the second must read that file and find 11 - 10 = 1 below its frequency of 30.
TEST_F(PromoLoader, TheDownloadDayIsSavedWhenTheMenuIsLeftAndTheNextStartUsesTheNewCopy) {
  PromoServer server;
  // A frequency of 30 differs from the bundled 7, so the saved promoFrequency and the log show
  // which copy a start was reading.
  server.serveConfig(200, remoteConfig(6, 30).dump());
  // Play leaves the menu, which saves the promotion data.
  auto first = runGame(tmp, server, std::string(kStartAndSettle) + kMenuSettled + "touch down 285 160\ntouch up 285 160\nwait 500\n",
                       {"--today", "2026-03-10"});
  ASSERT_EQ(first.exitStatus, 0) << first.out << first.err;
  ASSERT_TRUE(configRequested(server));
  const auto data = promoData(tmp);
  ASSERT_TRUE(data) << "promodata.json";
  // A completed download saves the day as text. A start whose download does not complete keeps the
  // number 1 instead, so the JSON type matters in these comparisons as well as the value.
  EXPECT_EQ(data->at("promoLastLaunch"), "10");
  EXPECT_EQ(data->at("promoFrequency"), 7) << "the start-up read the bundled copy";
  // The configuration must be the first thing asked for, ahead of the images. The server keeps the
  // statistics hits in a list of their own, so they do not get in the way here.
  const auto request = server.requests().front();
  EXPECT_EQ(request.rfind("index.php?", 0), 0u) << request;
  EXPECT_NE(request.find("pn=com.velmora.quarrytale"), std::string::npos) << request;
  EXPECT_NE(request.find("m=google"), std::string::npos) << request;

  // The next day: the downloaded copy (refreshed monthly) is up to date.
  PromoServer second;
  // A new server records this start alone, so the first start's request for the configuration
  // cannot be mistaken for one made now.
  auto next = runGame(tmp, second, std::string(kStartAndSettle) + "dump d.json\n", {"--today", "2026-03-11"});
  ASSERT_EQ(next.exitStatus, 0) << next.out << next.err;
  EXPECT_NE(next.out.find("Loaded JSON from CACHE"), std::string::npos) << next.out;
  EXPECT_FALSE(configRequested(second));
  EXPECT_TRUE(second.requested("images/1/icons/app1.png")) << "the new copy's icons are fetched";
  EXPECT_NE(next.out.find("Today: 11, lastLaunch: 10, frequency: 30"), std::string::npos) << next.out;
}

// A cached copy with one part cut out, and the rotation position that must be saved once the start
// has dealt with it.
struct IncompleteCase {
  const char* name;
  const char* dropSection;  // dotted: "globalconfig.frequency" or a top-level key
  double promoLastGame;     // saved after the start
  int idOffset = 0;         // the cached copy's app ids, moved out of the bundled copy's range
};

class IncompleteCache : public TempDirTest, public ::testing::WithParamInterface<IncompleteCase> {};

// The cached file is still valid JSON but lacks something the game needs. The saved day is the day
// of the run, so the day rule alone, 12 - 12 = 0 against the bundled 7, would not download. The
// request seen below therefore comes from giving up the cached copy.
TEST_P(IncompleteCache, FallsBackToTheBundleReportsItAndDownloadsAtOnce) {
  const auto& c = GetParam();
  PromoServer server;
  server.serveConfig(200, remoteConfig().dump());
  Json cached = remoteConfig();
  // The ids in the app list, the menu's rotation and the grid's list move together, so the copy
  // stays consistent in itself. With an offset of 10, app 1 becomes app 11 in all three.
  for (auto& app : cached["apps"]) app["id"] = app["id"].get<int>() + c.idOffset;
  for (const char* list : {"mainmenu", "moregames"}) {
    for (auto& id : cached[list]["apps"]) id = id.get<int>() + c.idOffset;
  }
  const std::string drop = c.dropSection;
  // A dotted name removes one key inside a section: "globalconfig.frequency" splits into
  // "globalconfig" and "frequency" and leaves the rest of that section alone. A name without a dot
  // removes the whole section.
  if (const auto dot = drop.find('.'); dot != std::string::npos) {
    cached[drop.substr(0, dot)].erase(drop.substr(dot + 1));
  } else {
    cached.erase(drop);
  }
  seedCachedConfig(tmp, cached);
  // Starting the rotation at 0 makes the saved promoLastGame readable as a number of steps: one
  // taken on the copy that is given up and one on the bundled copy, 2 in all.
  seedPromoData(tmp, {{"promoLastLaunch", "12"}, {"promoLastGame", 0}});

  auto r = runGame(tmp, server, std::string(kStartAndSettle) + "dump d.json\n", {"--today", "2026-04-12"});
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  const auto hits = server.hits();
  EXPECT_EQ(hitsWith(hits, {{"t", "exception"}, {"exd", "Core vars missing in remote config, using bundle"}}).size(), 1u);
  EXPECT_NE(r.out.find("* Error extracting core vars, reloading JSON from BUNDLE"), std::string::npos) << r.out;
  EXPECT_TRUE(configRequested(server)) << "the same start downloads a replacement";
  const auto data = promoData(tmp);
  ASSERT_TRUE(data);
  // The replacement's download completed that day, and the day was kept at once.
  EXPECT_EQ(data->at("promoLastLaunch"), "12");
  EXPECT_EQ(data->at("promoLastGame"), c.promoLastGame);
  // The menu promotes the bundled copy's second app: its rotation list, not the given-up one's.
  EXPECT_EQ(r.out.find("No app info for id"), std::string::npos) << r.out;
  const auto& tree = r.dumps.at(0).at("tree");
  ASSERT_TRUE(findNode(tree, "promoHeading"));
  // The replacement has arrived by now, yet the menu still shows the bundled heading and icon: a
  // downloaded copy is used from the next start on.
  EXPECT_EQ(findNode(tree, "promoHeading")->at("text"), "More fun from Velmora");
  EXPECT_EQ(findNode(tree, "promoButton")->at("image"), "Promo/Bundle/Images/bubblefarm.png");
}

INSTANTIATE_TEST_SUITE_P(
    Sections, IncompleteCache,
    ::testing::Values(
        // Both advances succeed: the rotation moved two places.
        IncompleteCase{"NoFrequency", "globalconfig.frequency", 2},
        // The first advance fails (not saved, 1), the one on the bundled copy saves 2.
        IncompleteCase{"NoMainmenu", "mainmenu", 2},
        // The given-up copy's rotation names apps 11 to 16, which the bundled copy lacks.
        IncompleteCase{"NoFrequencyOtherIds", "globalconfig.frequency", 2, 10}),
    [](const ::testing::TestParamInfo<IncompleteCase>& p) { return std::string(p.param.name); });

// The parameter is the HTTP status sent together with an HTML page.
class ConfigError : public TempDirTest, public ::testing::WithParamInterface<int> {};

// The saved 9th, a run on the 10th and a frequency of 1 make the download due. The second start
// checks that the file left in the cache can still be loaded, not just that it looks unchanged.
TEST_P(ConfigError, AnErrorPageNeverReplacesTheCachedCopy) {
  PromoServer server;
  server.serveConfig(GetParam(), "<html>the server is unwell</html>");
  Json cached = remoteConfig(6, 1);
  // A heading of its own tells this copy from the one remoteConfig builds by default.
  cached["mainmenu"]["heading"] = "Cached heading";
  seedCachedConfig(tmp, cached);
  seedPromoData(tmp, {{"promoLastLaunch", "09"}, {"promoLastGame", 1}});

  auto r = runGame(tmp, server, kStartAndSettle, {"--today", "2026-04-10"});
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  ASSERT_TRUE(configRequested(server));
  // Both sides are compared as parsed JSON, so spacing and key order do not matter, only the
  // content.
  EXPECT_EQ(Json::parse(tmp.read("run/cache/promoConfig.json")), cached);
  // The download still counts as completed.
  EXPECT_EQ(hitsWith(server.hits(), {{"ec", "Statistics"}, {"ea", "ConfigLatency"}}).size(), 1u);
  EXPECT_NE(r.out.find("Config file downloaded"), std::string::npos) << r.out;

  auto next = runGame(tmp, server, "wait 100\n", {"--today", "2026-04-11"});
  EXPECT_NE(next.out.find("Loaded JSON from CACHE"), std::string::npos) << next.out;
}

INSTANTIATE_TEST_SUITE_P(Statuses, ConfigError, ::testing::Values(404, 500));

// An unusable answer that the status does not give away, with the reason expected in the exception
// report.
struct BadAnswerCase {
  const char* name;
  std::string body;  // served with status 200
  // Completes the text "Failed to get remote config: ", for example to "Failed to get remote
  // config: no mainmenu.apps".
  const char* reason;
};

class BadAnswer : public TempDirTest, public ::testing::WithParamInterface<BadAnswerCase> {};

// The counterpart of the error statuses above. There the download counts as completed and sends a
// latency report; here the content is refused, an exception report takes the place of the latency
// report, and the saved day stays "09".
TEST_P(BadAnswer, ThatIsNoConfigurationKeepsTheCachedCopyAndCountsAsAFailedDownload) {
  const auto& c = GetParam();
  PromoServer server;
  server.serveConfig(200, c.body);
  Json cached = remoteConfig(6, 1);
  cached["mainmenu"]["heading"] = "Cached heading";
  seedCachedConfig(tmp, cached);
  seedPromoData(tmp, {{"promoLastLaunch", "09"}, {"promoLastGame", 1}});

  // Five of the menu's once-a-second polls after the download.
  auto r = runGame(tmp, server, std::string(kStartAndSettle) + "wait 5000\ndump d.json\nquit\n", {"--today", "2026-04-10"});
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  ASSERT_TRUE(configRequested(server));
  EXPECT_EQ(Json::parse(tmp.read("run/cache/promoConfig.json")), cached);
  // A refused body may not leave its partial file behind either.
  EXPECT_FALSE(std::filesystem::exists(folders(tmp).cache / "promoConfig.json.part"));
  // The menu goes on polling after the download. This line in the log would mean that something
  // unreadable had been taken up as a configuration.
  EXPECT_EQ(r.out.find("* Error parsing JSON"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Network error - download failed"), std::string::npos) << r.out;
  const auto hits = server.hits();
  EXPECT_EQ(hitsWith(hits, {{"t", "exception"}, {"exd", std::string("Failed to get remote config: ") + c.reason}}).size(), 1u);
  EXPECT_TRUE(hitsWith(hits, {{"ec", "Statistics"}, {"ea", "ConfigLatency"}}).empty());
  // The day is not taken: the next start downloads again.
  EXPECT_EQ(promoData(tmp)->at("promoLastLaunch"), "09");
  EXPECT_EQ(findNode(r.dumps.at(0).at("tree"), "promoHeading")->at("text"), "Cached heading");
}

// The first two bodies do not parse; the 80 characters of the cut one end inside the JSON object.
// The last two are valid JSON and fail on what they lack, so the reason names the key.
INSTANTIATE_TEST_SUITE_P(
    Bodies, BadAnswer,
    ::testing::Values(BadAnswerCase{"Html", "<html>Sign in to the hotel network</html>", "not JSON"},
                      BadAnswerCase{"CutShort", remoteConfig().dump().substr(0, 80), "not JSON"},
                      BadAnswerCase{"NoFrequency",
                                    [] {
                                      // The lambda is called on the spot because erasing a key
                                      // takes a statement, while the case needs a finished string.
                                      Json j = remoteConfig();
                                      j["globalconfig"].erase("frequency");
                                      return j.dump();
                                    }(),
                                    "no globalconfig.frequency"},
                      BadAnswerCase{"EmptyRotation",
                                    [] {
                                      // The key stays and its list is emptied. The expected reason
                                      // is worded as for an absent key, since an empty rotation
                                      // offers nothing to promote.
                                      Json j = remoteConfig();
                                      j["mainmenu"]["apps"] = Json::array();
                                      return j.dump();
                                    }(),
                                    "no mainmenu.apps"}),
    [](const ::testing::TestParamInfo<BadAnswerCase>& p) { return std::string(p.param.name); });

// Nothing is seeded, so the saved day counts as 1 and 10 - 1 = 9 reaches the bundled frequency of
// 7. The file in the cache must hold the served configuration in full.
TEST_F(PromoLoader, TheDownloadDayIsSavedWhenTheDownloadCompletesAndTheLatencyIsWholeMilliseconds) {
  PromoServer server;
  server.serveConfig(200, remoteConfig(6, 30).dump());
  // Quit from the menu: nothing else saves the promotion data.
  auto r = runGame(tmp, server, "wait 250\nnet-idle 5000\nwait 100\nnet-idle 5000\nquit\n", {"--today", "2026-03-10"});
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  ASSERT_TRUE(configRequested(server));
  EXPECT_EQ(promoData(tmp)->at("promoLastLaunch"), "10");
  EXPECT_EQ(Json::parse(tmp.read("run/cache/promoConfig.json")), remoteConfig(6, 30));
  const auto latency = hitsWith(server.hits(), {{"ec", "Statistics"}, {"ea", "ConfigLatency"}});
  ASSERT_EQ(latency.size(), 1u);
  const std::string value = latency[0].at("ev");
  EXPECT_FALSE(value.empty());
  // A decimal point, a minus sign or an exponent would be found by this search and fail the check.
  // The empty value is excluded separately, as the search would find nothing in it.
  EXPECT_EQ(value.find_first_not_of("0123456789"), std::string::npos) << value;
}

// Three icons take three ways in one start: app 1 arrives, app 2 meets a 404 and app 3 a 500. The
// saved day is the day of the run, so the configuration is not asked for and its report cannot mix
// with those of the images.
TEST_F(PromoLoader, ImagesBy404And500AndSuccess) {
  PromoServer server;
  server.imageStatus("app2.png", 404);
  server.imageStatus("app3.png", 500);
  seedCachedConfig(tmp, remoteConfig(3, 7));
  seedPromoData(tmp, {{"promoLastLaunch", "12"}, {"promoLastGame", 1}});

  auto r = runGame(tmp, server, kStartAndSettle, {"--today", "2026-04-12"});
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_FALSE(configRequested(server));
  const auto hits = server.hits();
  const auto cache = folders(tmp).cache;

  EXPECT_TRUE(std::filesystem::exists(cache / "app1.png"));
  EXPECT_EQ(hitsWith(hits, {{"ec", "Images"}, {"ea", "Download"}, {"el", "app1.png"}}).size(), 1u);

  // A 404 leaves no file and is reported as an exception in place of the download event, never as
  // both.
  EXPECT_FALSE(std::filesystem::exists(cache / "app2.png"));
  EXPECT_EQ(hitsWith(hits, {{"t", "exception"}, {"exd", "Network error - download failed for image app2.png"}}).size(), 1u);
  EXPECT_TRUE(hitsWith(hits, {{"ea", "Download"}, {"el", "app2.png"}}).empty());

  // A server error is reported like any download, but its page never becomes an icon.
  EXPECT_FALSE(std::filesystem::exists(cache / "app3.png"));
  EXPECT_EQ(hitsWith(hits, {{"ec", "Images"}, {"ea", "Download"}, {"el", "app3.png"}}).size(), 1u);
  EXPECT_NE(r.out.find("downloaded image 'app3.png' not found"), std::string::npos) << r.out;
  // Going through the whole folder also finds leftovers under other names, such as a partial file,
  // which the checks by name would miss.
  for (const auto& entry : std::filesystem::directory_iterator(cache)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "promoConfig.json" || name == "app1.png") << "left in the cache: " << name;
  }
}

// The statistics still have a server that answers; the last argument sends the promotion requests
// to the silent one. The dump stands after net-idle in the script, so it exists only if that wait
// gives up after its 1500 with the request still open.
TEST_F(PromoLoader, AServerThatNeverAnswersDoesNotHoldTheRunUp) {
  PromoServer collector;
  SilentServer silent;
  auto r = runGame(tmp, collector, "wait 200\nnet-idle 1500\ndump d.json\nwait 500\n", {"--today", "2026-03-10"}, "run",
                   silent.base());
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  ASSERT_EQ(r.dumps.size(), 1u) << "the script went on past net-idle";
  EXPECT_EQ(r.dumps[0].at("scene"), "MenuScene");
  // This is the number a first start begins with, not the text "10" that a completed download
  // would have saved.
  EXPECT_EQ(promoData(tmp)->at("promoLastLaunch"), 1) << "no download completed";
}

// The names try a parent folder, an absolute path, the parent folder alone, a subfolder and a
// leading dot. App 3 keeps a plain name, to show that the other images are still fetched beside
// the refused ones.
TEST_F(PromoLoader, ImageNamesThatLeaveTheCachesFolderAreNeverFetchedOrWritten) {
  PromoServer server;
  Json config = remoteConfig(3, 7);
  config["apps"][0]["icon"] = "../escaped.png";
  config["apps"][1]["icon"] = "/tmp/absolute.png";
  config["moregames"]["background"] = "..";
  config["mainmenu"]["background"] = "sub/inner.png";
  config["thankyou"] = {{"background", ".hidden.png"}};
  seedCachedConfig(tmp, config);
  seedPromoData(tmp, {{"promoLastLaunch", "12"}, {"promoLastGame", 1}});

  auto r = runGame(tmp, server, std::string(kStartAndSettle) + "dump d.json\n",
                   {"--today", "2026-04-12", "--start-scene", "MoreGamesScene"});
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  // The screen shows the placeholder for both and the solid colour for the background.
  const auto& tree = r.dumps.at(0).at("tree");
  for (const char* icon : {"icon:1", "icon:2"}) {
    ASSERT_TRUE(findNode(tree, icon)) << icon;
    EXPECT_EQ(findNode(tree, icon)->at("image"), "Promo/Bundle/Images/defaulticon.png") << icon;
  }
  EXPECT_EQ(findNode(tree, "promoBackground")->at("type"), "rect");
  // Stating the one request allowed, instead of those forbidden, also catches a refused name that
  // is asked for in an altered form, for instance with its folder part removed.
  for (const auto& request : server.requests()) {
    EXPECT_TRUE(request == "images/1/icons/app3.png") << "requested: " << request;
  }
  EXPECT_TRUE(std::filesystem::exists(folders(tmp).cache / "app3.png")) << "a plain name is fetched as usual";
  // The caches folder is run/cache, so "../escaped.png" written from there would land in run.
  EXPECT_FALSE(std::filesystem::exists(tmp / "run" / "escaped.png"));
  EXPECT_FALSE(std::filesystem::exists(tmp / "run" / "cache" / "sub"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/absolute.png"));
  EXPECT_NE(r.out.find("Image name '../escaped.png' is not a plain file name, skipped"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace promoe2e

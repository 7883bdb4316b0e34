// The configuration in memory: the lookup that keeps its first answers, the section
// accessors that always read the current configuration, and the request URL.
#include <gtest/gtest.h>

#include "PromoTestBed.h"
#include "engine/core/Log.h"

namespace game::testing {
namespace {

// Tests PromoInfo by replacing its configuration and asking again: an answer that survives came
// from its memory, one that changes was read from the current configuration. Values found by
// getValue and by the screens' accessors are remembered, while the apps, global and flag lookups
// follow each setConfig. The URL tests use the bed's state and device instead, and build the bed
// again after changing the device or the package name. The last tests cover the preview log and
// the function names it prints.
class PromoInfoTest : public ::testing::Test {
protected:
  void SetUp() override { bed.build(); }
  PromoTestBed bed;
};

TEST_F(PromoInfoTest, PathFoundOnceKeepsItsValueAfterTheConfigurationIsReplaced) {
  bed.info->setConfig(bundledConfig());
  EXPECT_EQ(bed.info->getValue("mainmenu.heading"), Json("Bundled heading"));

  bed.info->setConfig(remoteConfig());
  EXPECT_EQ(bed.info->getValue("mainmenu.heading"), Json("Bundled heading"));
  // The section accessors already answer from the new configuration.
  EXPECT_EQ(bed.info->getGlobalConfig("frequency"), Json(3));
  EXPECT_EQ(bed.info->getAppConfig("thankyou"), true);
  // The remote configuration has no app with the number 1 as its id, and an app lookup does not
  // fall back on the configuration before it.
  EXPECT_FALSE(bed.info->getAppInfo(Json(1)));
  EXPECT_EQ(bed.info->getAppInfo(Json("a")).value().name, "Alpha");
}

// Neither a miss nor the default given with it is remembered: the second call, without a default,
// gets nothing. Once a configuration has the path, its value is kept and wins over both the
// default and later configurations.
TEST_F(PromoInfoTest, AbsentPathAnswersTheDefaultEachTimeUntilAConfigurationHasIt) {
  Json config = bundledConfig();
  config.erase("mainmenu");
  bed.info->setConfig(config);
  EXPECT_EQ(bed.info->getValue("mainmenu.heading", Json("Fallback")), Json("Fallback"));
  EXPECT_EQ(bed.info->getValue("mainmenu.heading"), std::nullopt);

  bed.info->setConfig(bundledConfig());
  EXPECT_EQ(bed.info->getValue("mainmenu.heading", Json("Fallback")), Json("Bundled heading"));
  bed.info->setConfig(remoteConfig());
  EXPECT_EQ(bed.info->getValue("mainmenu.heading"), Json("Bundled heading"));
}

// What counts is that the path exists, not whether its value is truthy; otherwise 0, "" and false
// would be lost with the next configuration. Empty path segments are dropped, so "..a..zero."
// leads to a, then zero.
TEST_F(PromoInfoTest, FalsyValuesAndWholeObjectsAreCachedToo) {
  bed.info->setConfig(Json::parse(R"({"a": {"zero": 0, "empty": "", "no": false, "obj": {"x": 1}}})"));
  for (const char* path : {"a.zero", "a.empty", "a.no", "a.obj", "..a..zero."}) ASSERT_TRUE(bed.info->getValue(path)) << path;
  // With an empty configuration in place, the answers below can come only from what the loop above
  // made PromoInfo remember.
  bed.info->setConfig(Json::object());
  EXPECT_EQ(bed.info->getValue("a.zero"), Json(0));
  EXPECT_EQ(bed.info->getValue("a.empty"), Json(""));
  EXPECT_EQ(bed.info->getValue("a.no"), Json(false));
  EXPECT_EQ(bed.info->getValue("a.obj"), Json::parse(R"({"x": 1})"));
  EXPECT_EQ(bed.info->getValue("..a..zero."), Json(0));
}

TEST_F(PromoInfoTest, TheScreensValuesReadTheirOwnPathsKeepTheirFirstAnswersAndFallBack) {
  bed.info->setConfig(Json::parse(R"({
    "mainmenu": {"heading": {"de": "Mehr Spiele"}},
    "moregames": {"apps": [1, 2], "background": "bg.png",
                  "googleprefix": "g:", "appleprefix": "a:", "applesuffix": "?s", "amazonprefix": "z:"},
    "thankyou": {"background": "ty.png"}})"));
  auto expectFirstAnswers = [&] {
    EXPECT_EQ(bed.info->heading("de"), "Mehr Spiele") << "the device's language, de_AT having none of its own";
    EXPECT_EQ(bed.info->moreGamesApps(), Json::parse("[1, 2]"));
    EXPECT_EQ(bed.info->moreGamesBackground(), "bg.png");
    // Each accessor is given "-" as its fallback, so a dash in the joined text would show which
    // value was not found.
    EXPECT_EQ(bed.info->googlePrefix("-") + bed.info->applePrefix("-") + bed.info->appleSuffix("-") +
                  bed.info->amazonPrefix("-"),
              "g:a:?sz:");
    // The main menu has no background here, so the list holds only the names that are set, with no
    // empty entry for it.
    EXPECT_EQ(bed.info->backgroundNames(), (std::vector<std::string>{"bg.png", "ty.png"}));
  };
  expectFirstAnswers();
  bed.info->setConfig(Json::object());
  expectFirstAnswers();

  // A second bed is needed because the first has already remembered good answers for these paths.
  PromoTestBed other;
  other.build();
  // Values of the wrong type count as absent: the text "1" is no list, the number 5 no picture
  // name and the number 7 no prefix, so each accessor gives nothing, an empty text or the caller's
  // fallback.
  other.info->setConfig(Json::parse(R"({"moregames": {"apps": "1", "background": 5, "googleprefix": 7}})"));
  EXPECT_EQ(other.info->heading("en"), std::nullopt);
  EXPECT_EQ(other.info->moreGamesApps(), std::nullopt) << "a list or nothing";
  EXPECT_EQ(other.info->moreGamesBackground(), "");
  EXPECT_EQ(other.info->googlePrefix("market://details?id="), "market://details?id=");
  EXPECT_EQ(other.info->amazonPrefix("z"), "z");
  EXPECT_TRUE(other.info->backgroundNames().empty());
}

// A path goes through objects only. An index such as 0 is not applied to a list, and a step below
// a text gives the default instead of an error.
TEST_F(PromoInfoTest, ListElementsAndValuesBelowALeafAreNotAddressable) {
  bed.info->setConfig(bundledConfig());
  EXPECT_EQ(bed.info->getValue("mainmenu.apps.0"), std::nullopt);
  EXPECT_EQ(bed.info->getValue("mainmenu.heading.x", Json(7)), Json(7));
}

TEST_F(PromoInfoTest, OnlyTheNumberOneSetsAFlag) {
  struct Case {
    const char* value;
    std::optional<bool> expected;
  };
  // The values are parsed as JSON to keep their types: 1.0 equals 1 as a number, while the text
  // "1" and true do not. The expected result is optional because false and "no such section" are
  // different answers.
  const Case cases[] = {{"1", true}, {"1.0", true}, {"\"1\"", false}, {"true", false}, {"0", false}, {"2", false}, {"null", false}};
  for (const auto& c : cases) {
    Json config = bundledConfig();
    config["appconfig"]["moregames"] = Json::parse(c.value);
    bed.info->setConfig(config);
    EXPECT_EQ(bed.info->getAppConfig("moregames"), c.expected) << c.value;
  }
  // A missing key inside "appconfig" is false, not nothing: the configuration stays complete.
  EXPECT_EQ(bed.info->getAppConfig("gridinterstitial"), false);
}

// Each failed lookup logs one line naming its section. An unknown id in a list that does exist
// gets a message of its own, so the log tells a broken configuration from a wrong id.
TEST_F(PromoInfoTest, MissingSectionsAreLoggedAndAnswerNothing) {
  engine::LogCapture capture;
  bed.info->setConfig(Json::object());
  EXPECT_FALSE(bed.info->getAppInfo(Json(1)));
  EXPECT_EQ(bed.info->getGlobalConfig("urlBase"), std::nullopt);
  EXPECT_EQ(bed.info->getAppConfig("moregames"), std::nullopt);
  EXPECT_EQ(capture.count("'apps' section not found or is empty in promo config file"), 1u);
  EXPECT_EQ(capture.count("'globalconfig' section not found or is empty in promo config file"), 1u);
  EXPECT_EQ(capture.count("'appconfig' section not found or is empty in promo config file"), 1u);

  bed.info->setConfig(bundledConfig());
  EXPECT_FALSE(bed.info->getAppInfo(Json(9)));
  EXPECT_TRUE(capture.contains("App ID 9 not found or is empty in promo config file"));
}

// The number 5 and the text "5" are different ids. An entry without an id is passed over, so
// asking for null does not find it.
TEST_F(PromoInfoTest, AppIdsMatchByTypeAndValueAndTheFirstDuplicateWins) {
  bed.info->setConfig(Json::parse(R"({"apps": [
    {"id": 5, "name": "first"}, {"id": "5", "name": "text"}, {"id": 5, "name": "second"}, {"name": "no id"}]})"));
  EXPECT_EQ(bed.info->getAppInfo(Json(5)).value().name, "first");
  EXPECT_EQ(bed.info->getAppInfo(Json("5")).value().name, "text");
  EXPECT_FALSE(bed.info->getAppInfo(Json(nullptr)));
}

TEST_F(PromoInfoTest, DefaultsAreAppliedOnlyByTheFirstInit) {
  bed.info->init();
  EXPECT_EQ(bed.state.urlBase, Json("https://xp.velmora-games.com/xp/"));
  bed.state.iconSize = 50;
  engine::LogCapture capture;
  bed.info->init();
  EXPECT_EQ(bed.state.iconSize, 50);
  // The capture starts after the first init, so this line comes from the second: it still logs,
  // but leaves the changed icon size alone.
  EXPECT_EQ(capture.count("Initializing global config variables"), 1u);
}

TEST_F(PromoInfoTest, ConfigUrlCarriesTheStoreThePackageAndEscapedDeviceValues) {
  bed.state.urlBase = Json("http://127.0.0.1:9/xp/");
  bed.state.configName = Json("index.php");
  // The bed is a preview unless told otherwise, and a preview would put l=en in the URL in place
  // of the device's language.
  bed.device.preview = false;
  bed.build();
  EXPECT_EQ(bed.info->getConfigURL(),
            "http://127.0.0.1:9/xp/index.php?m=google&p=1&pn=com.velmora.quarrytale&l=de&ll=de_at");

  // Unusual values cannot break the request: each one is percent-encoded.
  bed.state.packageName = "a&b=c";
  // The language is put in lower case and then escaped, which gives "en%20us".
  bed.device.language = "EN US";
  bed.build();
  EXPECT_EQ(bed.info->getConfigURL(), "http://127.0.0.1:9/xp/index.php?m=google&p=1&pn=a%26b%3Dc&l=en%20us&ll=de_at");
}

TEST_F(PromoInfoTest, PreviewAsksForEnglishButKeepsTheRealLocale) {
  bed.state.urlBase = Json("http://h/xp/");
  bed.state.configName = Json("c");
  engine::LogCapture capture;
  EXPECT_EQ(bed.info->getConfigURL(), "http://h/xp/c?m=google&p=1&pn=com.velmora.quarrytale&l=en&ll=de_at");
  EXPECT_TRUE(capture.contains("URL http://h/xp/c?m=google"));
}

// The base brings its own slash and the folder has none, so one is added at the end and a file
// name can follow directly.
TEST_F(PromoInfoTest, ImageUrlsJoinBaseFolderAndSlash) {
  bed.state.urlBase = Json("http://h/xp/");
  bed.state.iconsFolder = Json("images/1/icons");
  bed.state.backgroundsFolder = Json("images/1/backgrounds");
  EXPECT_EQ(bed.info->getIconsURL(), "http://h/xp/images/1/icons/");
  EXPECT_EQ(bed.info->getBackgroundsURL(), "http://h/xp/images/1/backgrounds/");
  EXPECT_EQ(bed.info->getCacheDirectory(), bed.root / "caches");
}

TEST(PromoLog, PrintsLabelLineAndCallerOnlyInThePreview) {
  engine::LogCapture capture;
  PromoLog(false).promoprint("Label", "quiet");
  EXPECT_TRUE(capture.lines().empty());

  // The log prints the line of the call, so the promoprint statement must stay directly below this
  // one. TestBody in the expected text is the method GoogleTest generates for the test.
  const int line = __LINE__ + 1;
  PromoLog(true).promoprint("Label", "hello");
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0], "Promo: Label:(" + std::to_string(line) + "):TestBody(): hello");
}

// The return type, the scope and the parameters are cut away, even when the return type holds
// templates and spaces. A call operator yields an empty name, and text without parentheses comes
// back as it is.
TEST(PromoLog, BareFunctionNames) {
  EXPECT_EQ(bareFunctionName("void game::PromoLoader::init()"), "init");
  EXPECT_EQ(bareFunctionName("std::optional<nlohmann::basic_json<> > game::PromoInfo::getValue(const std::string&)"),
            "getValue");
  // A lambda is reported by the function it was written in.
  EXPECT_EQ(bareFunctionName("game::PromoLoader::fetchConfigFile()::<lambda(const engine::net::HttpEvent&)>"),
            "fetchConfigFile");
  EXPECT_EQ(bareFunctionName("void Functor::operator()() const"), "");
  EXPECT_EQ(bareFunctionName("main"), "main");
}

}  // namespace
}  // namespace game::testing

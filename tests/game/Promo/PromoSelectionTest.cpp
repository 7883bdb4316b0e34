// Which app the main menu promotes: the rotation, the store rule and the installed-app test.
#include <gtest/gtest.h>

#include "PromoTestBed.h"
#include "engine/core/Log.h"

namespace game::testing {
namespace {

// Must equal the package name the bed gives the game state, or the game's own app would not be
// recognised.
constexpr const char* kOwn = "com.velmora.quarrytale";

// The entry is the JSON text of one app, parsed in the test, so that a missing key, a number and a
// string can be told apart.
struct StoreRuleCase {
  const char* entry;
  const char* market;
  bool excluded;
};

class StoreRule : public ::testing::TestWithParam<StoreRuleCase> {};

TEST_P(StoreRule, ExcludesByStoreAndPackage) {
  const auto& c = GetParam();
  EXPECT_EQ(isExcludedFromStore(PromoApp::from(Json::parse(c.entry)), c.market, kOwn), c.excluded) << c.entry << " on " << c.market;
}

// The game's own package is excluded on google, amazon and apple, but not on samsung. A numeric 0
// under "google" excludes on google, while the string "0" does not. The amazon and apple flags
// count only if the entry also has a "google" key: {"google": 1, "amazon": 0} is out on amazon,
// {"amazon": 0} alone stays in. On apple a 0 in either "apple" or "appleid" is enough. An entry
// without a package is kept.
INSTANTIATE_TEST_SUITE_P(
    ByStore, StoreRule,
    ::testing::Values(
        StoreRuleCase{R"({"package": "com.velmora.quarrytale"})", "google", true},
        StoreRuleCase{R"({"package": "com.velmora.quarrytale"})", "amazon", true},
        StoreRuleCase{R"({"package": "com.velmora.quarrytale"})", "apple", true},
        StoreRuleCase{R"({"package": "com.velmora.quarrytale"})", "samsung", false},
        StoreRuleCase{R"({"package": "x", "google": 0})", "google", true},
        StoreRuleCase{R"({"package": "x", "google": 0})", "amazon", false},
        StoreRuleCase{R"({"package": "x", "google": 0})", "apple", false},
        StoreRuleCase{R"({"package": "x", "google": 1, "amazon": 0})", "amazon", true},
        StoreRuleCase{R"({"package": "x", "amazon": 0})", "amazon", false},
        StoreRuleCase{R"({"package": "x", "google": 1, "apple": 0})", "apple", true},
        StoreRuleCase{R"({"package": "x", "google": 1, "appleid": 0})", "apple", true},
        StoreRuleCase{R"({"package": "x", "google": 1, "appleid": 0})", "google", false},
        StoreRuleCase{R"({"package": "x", "apple": 0, "appleid": 0})", "apple", false},
        StoreRuleCase{R"({"package": "x", "google": "0"})", "google", false},
        StoreRuleCase{R"({"package": "x", "google": 0, "amazon": 0, "apple": 0})", "none", false},
        StoreRuleCase{R"({"google": 1})", "google", false}));

// Replaces the app list and the main menu's rotation independently, so a rotation can name an id
// that has no app. Pass one-element lists as Json::array({...}), since plain braces around a
// single Json may copy the element, and an empty list as Json::array(), since {} gives null.
Json listConfig(const Json& apps, const Json& rotation) {
  Json config = bundledConfig();
  config["apps"] = apps;
  config["mainmenu"]["apps"] = rotation;
  return config;
}

Json app(const std::string& id, const std::string& package, Json extra = Json::object()) {
  Json entry = {{"id", id}, {"package", package}, {"icon", "one.png"}, {"name", id}};
  // Extra keys win over the defaults, so a test can swap the icon. The default one.png is among
  // the bed's resources and needs no placeholder.
  entry.update(extra);
  return entry;
}

struct PromoSelectionTest : ::testing::Test {
  // Puts the configuration straight into PromoInfo without running the loader, so no advance,
  // fallback or download disturbs the position. Positions count from 1: with promoLastGame 1 the
  // first id of the rotation is current.
  void start(const std::string& market, const Json& config, double promoLastGame) {
    bed.state.Market = market;
    bed.build();
    bed.info->setConfig(config);
    bed.state.promoLastGame = promoLastGame;
  }
  PromoTestBed bed;
};

// From 3 the step leads to 4, past the end of a list of three, and so back to 1. The selection
// then takes A where it stands, without a further step.
TEST_F(PromoSelectionTest, RotationWrapsAfterTheLastApp) {
  start("google", listConfig({app("A", "a"), app("B", "b"), app("C", "c")}, {"A", "B", "C"}), 3);
  ASSERT_TRUE(bed.info->selectNextPromoGame());
  EXPECT_EQ(bed.state.promoLastGame, 1);
  EXPECT_EQ(bed.promoData()["promoLastGame"], 1);
  EXPECT_EQ(bed.selection->getNextPromoGame().value().app.id, Json("A"));
}

TEST_F(PromoSelectionTest, FailedAdvanceKeepsTheIncreaseAndSavesNothing) {
  start("google", listConfig(Json::array({app("A", "a")}), Json::array()), 4);
  engine::LogCapture capture;
  EXPECT_FALSE(bed.info->selectNextPromoGame());
  EXPECT_EQ(bed.state.promoLastGame, 5);
  // The bed returns null for a missing file, so this shows that nothing was written.
  EXPECT_EQ(bed.promoData(), Json(nullptr));
  EXPECT_TRUE(capture.contains("'mainmenu' section not found or is empty in promo config file"));
  EXPECT_EQ(bed.selection->getNextPromoGame(), std::nullopt);
}

// The first lookup keeps its list, and a later configuration does not change it. A test must
// therefore set its configuration before anything asks for the rotation.
TEST_F(PromoSelectionTest, RotationListFoundFirstServesTheWholeProcess) {
  start("google", listConfig({app("A", "a"), app("B", "b")}, {"A", "B"}), 1);
  EXPECT_EQ(bed.info->getCurrentPromoGameId(), Json("A"));
  bed.info->setConfig(listConfig({app("A", "a"), app("B", "b")}, Json::array({"B"})));
  // In the new list position 1 would be B.
  EXPECT_EQ(bed.info->getCurrentPromoGameId(), Json("A"));
  EXPECT_EQ(bed.info->rotationLength(), 2u);
}

// The own app at position 1 is passed over. The step to 2 is saved at once, so the next start
// continues from the app really shown.
TEST_F(PromoSelectionTest, OwnAppIsSkippedAndTheNextOneSaved) {
  start("google", listConfig({app("own", kOwn), app("B", "b")}, {"own", "B"}), 1);
  const auto choice = bed.selection->getNextPromoGame();
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->app.id, Json("B"));
  EXPECT_EQ(bed.state.promoLastGame, 2);
  EXPECT_EQ(bed.promoData()["promoLastGame"], 2);
}

// Starting at 2 the search tries B, C and A, wrapping from 3 to 1, and steps once more to 2. It
// ends after as many tries as there are apps, which keeps it from looping for ever.
TEST_F(PromoSelectionTest, EveryAppInstalledOnAmazonPromotesNothingAndEndsWhereItBegan) {
  start("amazon", listConfig({app("A", "a"), app("B", "b"), app("C", "c")}, {"A", "B", "C"}), 2);
  bed.installed = {"a", "b", "c"};
  engine::LogCapture capture;
  EXPECT_EQ(bed.selection->getNextPromoGame(), std::nullopt);
  EXPECT_EQ(bed.state.promoLastGame, 2);
  EXPECT_EQ(bed.promoData()["promoLastGame"], 2);
  // The two spaces after "name" belong to the logged text.
  EXPECT_EQ(capture.count("App with package name  b installed, not showing"), 1u);
  EXPECT_EQ(capture.count("App id to promote: "), 3u);
}

// On google and amazon the installed test runs for the excluded own app too, hence 2 calls for two
// apps. On apple and samsung it is never asked, and on samsung the own app is not excluded either,
// so it is promoted.
TEST_F(PromoSelectionTest, InstalledTestIsMadeOnAndroidStoresOnlyEvenForExcludedApps) {
  struct Case {
    const char* market;
    size_t calls;
    bool promotesOwn;
  };
  for (const Case c : {Case{"google", 2, false}, Case{"amazon", 2, false}, Case{"apple", 0, false}, Case{"samsung", 0, true}}) {
    // A new bed for each market, because the rotation list and the position would otherwise carry
    // over.
    PromoTestBed fresh;
    fresh.state.Market = c.market;
    size_t calls = 0;
    fresh.build();
    // Replaces the selection made by build() with one that counts its calls and reports no app as
    // installed.
    fresh.selection = std::make_unique<PromoSelection>(fresh.state, *fresh.info, *fresh.images, fresh.log,
                                                       [&calls](const std::string&) {
                                                         ++calls;
                                                         return false;
                                                       });
    fresh.info->setConfig(listConfig({app("own", kOwn, {{"appleid", 5}}), app("B", "b", {{"appleid", 6}})}, {"own", "B"}));
    fresh.state.promoLastGame = 1;
    const auto choice = fresh.selection->getNextPromoGame();
    ASSERT_TRUE(choice) << c.market;
    EXPECT_EQ(choice->app.id, Json(c.promotesOwn ? "own" : "B")) << c.market;
    EXPECT_EQ(calls, c.calls) << c.market;
  }
}

TEST_F(PromoSelectionTest, StoreFlagsDecideOnEachStore) {
  // On apple A drops out through its appleid 0 and the search moves on to B. On amazon A has no
  // amazon flag and on google its flag is 1, so it is taken at once on both.
  const Json apps = {app("A", "a", {{"google", 1}, {"appleid", 0}}), app("B", "b", {{"amazon", 0}}),
                     app("C", "c", {{"google", 1}, {"appleid", 33}})};
  struct Case {
    const char* market;
    const char* promoted;
  };
  // On the App Store, B carries no "google" key, so its flags do not count and it stays eligible.
  for (const Case c : {Case{"apple", "B"}, Case{"amazon", "A"}, Case{"google", "A"}}) {
    PromoTestBed fresh;
    fresh.state.Market = c.market;
    fresh.build();
    fresh.info->setConfig(listConfig(apps, {"A", "B", "C"}));
    fresh.state.promoLastGame = 1;
    EXPECT_EQ(fresh.selection->getNextPromoGame().value().app.id, Json(c.promoted)) << c.market;
  }
}

// An id without an app entry ends the search instead of being skipped, although A behind it could
// be shown.
TEST_F(PromoSelectionTest, UnknownIdStopsWithoutMovingOn) {
  start("google", listConfig(Json::array({app("A", "a")}), {"X", "A"}), 1);
  engine::LogCapture capture;
  EXPECT_EQ(bed.selection->getNextPromoGame(), std::nullopt);
  EXPECT_TRUE(capture.contains("No app info for id 'X' (for mainmenu)"));
  EXPECT_EQ(bed.state.promoLastGame, 1);
}

TEST_F(PromoSelectionTest, IconFromTheCacheTheResourcesOrThePlaceholder) {
  // One app for each outcome: a cached file, a bundled file, a name found nowhere, a name that is
  // a path leading upwards, and a number instead of a name. The last three must all end at the
  // placeholder.
  const Json apps = {app("A", "a", {{"icon", "cached.png"}}), app("B", "b", {{"icon", "one.png"}}),
                     app("C", "c", {{"icon", "nowhere.png"}}), app("D", "d", {{"icon", "../../etc/passwd"}}),
                     app("E", "e", {{"icon", 12}})};
  struct Case {
    double position;
    const char* path;
    engine::io::Dir dir;
  };
  const Case cases[] = {{1, "cached.png", engine::io::Dir::Caches},
                        {2, "Promo/Bundle/Images/one.png", engine::io::Dir::Resources},
                        {3, "Promo/Bundle/Images/defaulticon.png", engine::io::Dir::Resources},
                        {4, "Promo/Bundle/Images/defaulticon.png", engine::io::Dir::Resources},
                        {5, "Promo/Bundle/Images/defaulticon.png", engine::io::Dir::Resources}};
  // With market "none" neither the store rule nor the installed test turns an app away, so
  // position n always yields the nth app.
  start("none", listConfig(apps, {"A", "B", "C", "D", "E"}), 1);
  bed.writeCacheImage("cached.png");
  for (const auto& c : cases) {
    // Set directly rather than by advancing, so each case stands on its own.
    bed.state.promoLastGame = c.position;
    engine::LogCapture capture;
    const auto choice = bed.selection->getNextPromoGame();
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->imagePath, c.path);
    EXPECT_EQ(choice->dir, c.dir);
  }
  EXPECT_EQ(bed.images->getImagePath("cached.png"), engine::io::Dir::Caches);
  EXPECT_EQ(bed.images->getImagePath("defaulticon.png"), engine::io::Dir::Resources);
  // The image cache itself reports a missing image; putting the placeholder in its place is the
  // selection's work.
  EXPECT_EQ(bed.images->getImagePath("nowhere.png"), std::nullopt);
}

TEST_F(PromoSelectionTest, PlaceholderIsLogged) {
  start("none", listConfig(Json::array({app("C", "c", {{"icon", "nowhere.png"}})}), Json::array({"C"})), 1);
  engine::LogCapture capture;
  // Only the log line matters here, so the choice is dropped.
  bed.selection->getNextPromoGame();
  EXPECT_TRUE(capture.contains("MenuScene icon nowhere.png not found, using placeholder"));
}

}  // namespace
}  // namespace game::testing

// What each kind of hit puts into its body, and the default parameters every hit carries.
#include <optional>

#include "tests/game/Analytics/AnalyticsFixture.h"

namespace game::test {
namespace {

using Params = std::map<std::string, std::string>;

// The hit's own parameters: the body minus the default ones.
Params own(Params p) {
  // The parameter p is a copy, so the recorded request stays whole. Erasing a key that is absent
  // does nothing, which lets a hit without "aid" pass through as well. Keys outside this list,
  // such as "cd" or "qt", stay in, so the exact comparisons below fail if one turns up
  // unexpectedly.
  for (const char* name : {"tid", "v", "aip", "cid", "an", "aid", "aiid", "av", "ul"}) p.erase(name);
  return p;
}

// Comparing the whole map is what proves that no "el" was sent; looking up single keys would not
// notice an extra one. The number 0 still counts as a value and goes out as "0".
TEST_F(AnalyticsTest, EventWithEmptyLabelSendsNoElAndZeroValue) {
  auto ga = started();
  ga->event("Statistics", "ConfigLatency", "", 0);
  // ASSERT stops the test here, since the next line reads request 0 and needs it to exist.
  ASSERT_EQ(http.requests.size(), 1u);
  EXPECT_EQ(own(http.params(0)), (Params{{"t", "event"}, {"ec", "Statistics"}, {"ea", "ConfigLatency"}, {"ev", "0"}}));
}

TEST_F(AnalyticsTest, EventValuesKeepTheirFraction) {
  auto ga = started();
  // 1234.75 has an exact binary form, so the expected text does not depend on how a double is
  // rounded when printed.
  ga->event("Statistics", "ConfigLatency", {}, 1234.75);
  EXPECT_EQ(http.params(0).at("ev"), "1234.75");
}

TEST_F(AnalyticsTest, ErrorIsFatalOnlyForTrueOrTheNumberOne) {
  // The type of the value matters, not just how it reads: the boolean true and the numbers 1 and
  // 1.0 give "1", while the strings "1" and "true", the number 2 and an absent value all give "0".
  const struct {
    GaValue fatal;
    const char* exf;
  } cases[] = {{true, "1"}, {1, "1"}, {1.0, "1"}, {false, "0"}, {GaValue(), "0"}, {"1", "0"}, {2, "0"}, {"true", "0"}};
  auto ga = started();
  for (size_t i = 0; i < std::size(cases); ++i) {
    ga->error("boom", cases[i].fatal);
    // Hits leave at once without waiting for an answer to the one before, so request i belongs to
    // case i.
    EXPECT_EQ(own(http.params(i)), (Params{{"t", "exception"}, {"exd", "boom"}, {"exf", cases[i].exf}}))
        << "case " << i;
  }
}

TEST_F(AnalyticsTest, TimeSendsWholeMillisecondsAndZeroForNonNumbers) {
  // Fractions are cut towards zero, so 12.9 gives "12" and -3.7 gives "-3", where rounding down
  // would give "-4". The string "12.9" is not parsed as a number and gives "0", just as "slow"
  // does.
  const struct {
    GaValue ms;
    const char* utt;
  } cases[] = {{12.9, "12"}, {"12.9", "0"}, {"slow", "0"}, {GaValue(), "0"}, {-3.7, "-3"}, {5000, "5000"}};
  auto ga = started();
  for (size_t i = 0; i < std::size(cases); ++i) {
    ga->time(cases[i].ms, "Loading", "config", "cold");
    EXPECT_EQ(own(http.params(i)),
              (Params{{"t", "timing"}, {"utt", cases[i].utt}, {"utc", "Loading"}, {"utv", "config"}, {"utl", "cold"}}))
        << "case " << i;
  }
}

TEST_F(AnalyticsTest, SocialHit) {
  auto ga = started();
  ga->social("facebook", "https://example.org/page", "like");
  EXPECT_EQ(own(http.params(0)),
            (Params{{"t", "social"}, {"sn", "facebook"}, {"st", "https://example.org/page"}, {"sa", "like"}}));
}

TEST_F(AnalyticsTest, AbsentAndFalseValuesAreLeftOutAndExtrasMergeOver) {
  auto ga = started();
  // The last argument is merged over the hit's own parameters: "ec" changes from "Cat" to
  // "Replaced" and the number 7 becomes the text "7". The absent action, the false label, the
  // false "cd2" and the absent "el" leave no key behind, not even an empty one.
  ga->event("Cat", GaValue(), false, GaValue(), {{"ec", "Replaced"}, {"cm1", 7}, {"cd2", false}, {"el", GaValue()}});
  EXPECT_EQ(own(http.params(0)), (Params{{"t", "event"}, {"ec", "Replaced"}, {"cm1", "7"}}));
}

TEST_F(AnalyticsTest, BodyIsFormEncodedAndEndsWithAmpersand) {
  auto ga = started();
  ga->error("Network error - download failed for image a&b=c.png", false);
  const auto& request = http.requests.at(0);
  // Every pair ends with its own ampersand, the last one too, so the search below can include the
  // closing "&" wherever "exd" stands in the body.
  EXPECT_EQ(request.body.back(), '&');
  // Spaces become %20 rather than "+". The "&" and "=" inside the file name must be escaped, or
  // the text would end at "image a" and the rest would be read as a new parameter "b".
  EXPECT_NE(request.body.find("exd=Network%20error%20-%20download%20failed%20for%20image%20a%26b%3Dc.png&"),
            std::string::npos)
      << request.body;
  EXPECT_EQ(request.headers, (std::map<std::string, std::string>{{"Content-Type", "application/x-www-form-urlencoded"}}));
  EXPECT_EQ(request.url, kCollect) << "the hit's id stays with the client";
}

TEST_F(AnalyticsTest, PayloadIdsCountUpPerInstance) {
  auto o = options();
  o.debug = true;
  auto ga = make(AnalyticsRole::Game);
  ga->init(o);
  auto promo = make(AnalyticsRole::Promotion);
  promo->init(o);
  // The capture starts after both init calls, so the counts cover just the three events.
  engine::LogCapture log;
  ga->event("a", "b");
  ga->event("a", "b");
  promo->event("a", "b");
  // Each client numbers from 1: the game's sends pid1 and pid2, the promotion's sends pid1, which
  // makes two lines for pid1 and one for pid2. A counter shared by both would reach pid3 and log
  // each id once.
  EXPECT_EQ(log.count("Sending payload: pid1: "), 2u);
  EXPECT_EQ(log.count("Sending payload: pid2: "), 1u);
}

TEST_F(AnalyticsTest, DefaultParametersComeFromOptionsAndDevice) {
  // The device is filled in before the clients exist, so the values are there whether they are
  // read at init or with each hit.
  device.appName = "Quarrytale";
  device.appVersion = "3.1.4";
  device.store = "none";
  device.language = "pt-BR";
  auto ga = started();
  auto promo = make(AnalyticsRole::Promotion);
  auto promoOptions = options();
  promoOptions.appVersion = "2015.09.29";
  promo->init(promoOptions);
  auto bare = make(AnalyticsRole::Promotion);
  // Just the two settings that a client which is not live cannot do without; everything else has
  // to come from a fallback.
  GoogleAnalyticsOptions minimal;
  minimal.testTrackingID = "UA-TEST-1";
  minimal.isLive = false;
  bare->init(minimal);

  ga->event("a", "b");
  promo->event("a", "b");
  bare->event("a", "b");
  const Params gameDefaults{{"tid", "UA-LIVE-1"}, {"v", "1"}, {"aip", "1"}, {"cid", "c1d2"}, {"an", "Quarrytale"},
                            {"aid", "com.example.dig"}, {"aiid", "none"}, {"av", "3.1.4"}, {"ul", "pt-BR"}};
  Params expected = gameDefaults;
  // std::map::merge moves over those keys that the target does not have yet. None of the three
  // clashes with a default, so nothing is lost.
  expected.merge(Params{{"t", "event"}, {"ec", "a"}, {"ea", "b"}});
  EXPECT_EQ(http.params(0), expected);
  // The version given in the options wins over the device's "3.1.4".
  EXPECT_EQ(http.params(1).at("av"), "2015.09.29");
  auto bareParams = http.params(2);
  EXPECT_EQ(bareParams.at("tid"), "UA-TEST-1");
  EXPECT_EQ(bareParams.at("cid"), "00000000-0000-0000-0000-000000000000");
  // This client does not fall back to the device's "3.1.4" when its options name no version.
  EXPECT_EQ(bareParams.at("av"), "Unknown");
  // A missing "aid" is left out of the body, not sent empty.
  EXPECT_EQ(bareParams.count("aid"), 0u);
}

TEST_F(AnalyticsTest, TrackingIdFollowsLiveFlagAndPreview) {
  // The production id needs both live and no preview. The warning belongs to the one mixed case,
  // live in a preview, where the test id is used although the options say live.
  const struct {
    bool live;
    bool preview;
    const char* tid;
    bool warns;
  } cases[] = {{true, false, "UA-LIVE-1", false},
               {true, true, "UA-TEST-1", true},
               {false, false, "UA-TEST-1", false},
               {false, true, "UA-TEST-1", false}};
  for (const auto& c : cases) {
    device.preview = c.preview;
    // Emptied each round so that request 0 is the hit of this case.
    http.requests.clear();
    // Opened before init so that the warning is caught whether init or the event logs it, and
    // closed with the loop body so that it cannot count for the next case.
    engine::LogCapture log;
    auto ga = make(AnalyticsRole::Game);
    auto o = options();
    o.isLive = c.live;
    ga->init(o);
    ga->event("a", "b");
    EXPECT_EQ(http.params(0).at("tid"), c.tid) << c.live << c.preview;
    EXPECT_EQ(log.contains("Google Analytics: We are doing it live but simulator still uses test tracking ID, device "
                           "uses production ID."),
              c.warns);
  }
}

TEST_F(AnalyticsTest, AdditionalDefaultParamsReplaceDefaults) {
  auto ga = make(AnalyticsRole::Game);
  auto o = options();
  o.protocolVersion = 2;
  // The extra defaults go over the built-in ones: an absent value removes "aip", "ds" is added and
  // "cid" is replaced.
  o.additionalDefaultParams = {{"aip", GaValue()}, {"ds", "app"}, {"cid", "override"}};
  ga->init(o);
  ga->event("a", "b");
  auto p = http.params(0);
  EXPECT_EQ(p.at("v"), "2");
  EXPECT_EQ(p.at("ds"), "app");
  EXPECT_EQ(p.at("cid"), "override");
  EXPECT_EQ(p.count("aip"), 0u);
}

TEST_F(AnalyticsTest, ScreenNameIsAddedAsCdToLaterHitsUnlessTheyBringTheirOwn) {
  auto ga = started();
  ga->event("before", "x");
  ga->screenView(3);
  ga->error("oops", false);
  ga->event("own", "x", {}, {}, {{"cd", "Menu"}});
  ga->screenView(5);
  ga->event("after", "x");
  ga->resetSceneName();  // not offered by the game's instance
  ga->event("still", "x");

  // The requests in order: 0 "before", 1 screen 3, 2 the error, 3 "own", 4 screen 5, 5 "after", 6
  // "still". resetSceneName sends nothing and so takes no index.
  EXPECT_EQ(http.params(0).count("cd"), 0u);
  EXPECT_EQ(own(http.params(1)), (Params{{"t", "screenview"}, {"cd", "3"}}));
  EXPECT_EQ(http.params(2).at("cd"), "3");
  EXPECT_EQ(http.params(3).at("cd"), "Menu");
  EXPECT_EQ(http.params(5).at("cd"), "5");
  EXPECT_EQ(http.params(6).at("cd"), "5");
}

TEST_F(AnalyticsTest, PromotionInstanceForgetsItsScreenName) {
  auto promo = started(AnalyticsRole::Promotion);
  promo->screenView("Dino Puzzle");
  promo->resetSceneName();
  promo->event("Statistics", "OtherApps", {}, 2);
  EXPECT_EQ(http.params(0).at("cd"), "Dino Puzzle");
  // The same resetSceneName call that leaves the game's instance unchanged does clear the name
  // here.
  EXPECT_EQ(http.params(1).count("cd"), 0u);
}

}  // namespace
}  // namespace game::test

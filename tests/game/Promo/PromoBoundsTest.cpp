/*
 * Feeds oversized, repetitive and oddly shaped configurations to boundPromoConfig and checks both
 * the result and the lines it logs. The helper bounded() makes the call and gathers the lines when
 * given a vector. Limits are tested from both sides: a result may not exceed them, nor fall short
 * by more than the rules require.
 */
#include <gtest/gtest.h>

#include "game/Promo/Classes/PromoBounds.h"

namespace game {
namespace {

// Steps from lead byte to lead byte without looking at the bytes between. That is enough to notice
// a cut inside a character: the last length then runs past the end.
bool wholeUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    i += n;
  }
  return true;
}

Json bounded(const Json& config, std::vector<std::string>* lines = nullptr) {
  return boundPromoConfig(config, [&](const std::string& line) {
    if (lines) lines->push_back(line);
  });
}

std::string repeated(const std::string& unit, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += unit;
  return out;
}

TEST(PromoBounds, TextsAreCutAtWholeCharacters) {
  // One character each of 1, 2, 3 and 4 bytes, so that the limits fall inside some of them.
  for (const std::string unit : {"a", "\xc3\xa9", "\xe6\x81\x90", "\xf0\x9f\xa6\x96"}) {
    SCOPED_TRACE(unit);
    const Json config = {{"mainmenu", {{"heading", repeated(unit, 300000)}}},
                         {"moregames", {{"heading", {{"de", repeated(unit, 300000)}}}}},
                         {"apps", {{{"id", 1}, {"name", repeated(unit, 100000)}, {"package", repeated(unit, 5000)}}}}};
    std::vector<std::string> lines;
    const Json out = bounded(config, &lines);
    for (const std::string& text : {out["mainmenu"]["heading"].get<std::string>(),
                                    out["moregames"]["heading"]["de"].get<std::string>(),
                                    out["apps"][0]["name"].get<std::string>()}) {
      EXPECT_LE(text.size(), kMaxPromoNameBytes);
      // The cut may lose less than one character. With 3-byte characters, 85 fit into 256 bytes,
      // giving 255, which is above 256 - 3.
      EXPECT_GT(text.size(), kMaxPromoNameBytes - unit.size());
      EXPECT_TRUE(wholeUtf8(text));
    }
    const std::string package = out["apps"][0]["package"];
    EXPECT_LE(package.size(), kMaxPromoTextBytes);
    EXPECT_GT(package.size(), kMaxPromoTextBytes - unit.size());
    EXPECT_TRUE(wholeUtf8(package));
    // The three names are both headings and the app name; the one text is the package, which has
    // the larger limit.
    EXPECT_EQ(lines, (std::vector<std::string>{"Promo config: 3 names or headings cut to 256 bytes",
                                               "Promo config: 1 texts cut to 2048 bytes"}));
  }
}

TEST(PromoBounds, SectionsListAnAppOnceAndAtMostTheLimit) {
  Json many = Json::array(), apps = Json::array();
  // The list is 5000 times the id 1, then 0 to 99. Its distinct ids are 1, 0, 2, 3 and so on, 100
  // in all, so 5000 are repeats and 36 exceed the limit of 64. The second 3 of the main menu makes
  // 5001 repeats, and 300 app entries exceed 256 by 44.
  for (int i = 0; i < 5000; ++i) many.push_back(1);
  for (int i = 0; i < 100; ++i) many.push_back(i);
  for (int i = 0; i < 300; ++i) apps.push_back({{"id", i}, {"name", "App"}});
  std::vector<std::string> lines;
  const Json out = bounded({{"moregames", {{"apps", many}}}, {"mainmenu", {{"apps", {3, "3", 3}}}}, {"apps", apps}},
                           &lines);
  ASSERT_EQ(out["moregames"]["apps"].size(), kMaxAppsPerSection);
  EXPECT_EQ(out["moregames"]["apps"][0], 1);
  EXPECT_EQ(out["moregames"]["apps"][1], 0);
  EXPECT_EQ(out["moregames"]["apps"][2], 2) << "first places kept";
  // The number 3 and the text "3" are different ids, so both stay.
  EXPECT_EQ(out["mainmenu"]["apps"], Json({3, "3"}));
  EXPECT_EQ(out["apps"].size(), kMaxAppEntries);
  EXPECT_EQ(lines, (std::vector<std::string>{"Promo config: 5001 repeated app ids dropped from the sections",
                                             "Promo config: 36 app ids dropped past 64 in a section",
                                             "Promo config: 44 app entries dropped past 256"}));
}

TEST(PromoBounds, AConfigurationWithinTheLimitsIsUntouchedAndUnlogged) {
  const Json config = {{"globalconfig", {{"urlBase", "http://127.0.0.1/xp/"}, {"frequency", 1}}},
                       {"mainmenu", {{"apps", {1, 2}}, {"heading", "More fun"}}},
                       {"moregames", {{"apps", {2, 1}}}},
                       {"apps", {{{"id", 1}, {"name", "Ocean"}}, {{"id", 2}, {"name", "\xe6\x81\x90\xe7\xab\x9c"}}}}};
  std::vector<std::string> lines;
  EXPECT_EQ(bounded(config, &lines), config);
  EXPECT_TRUE(lines.empty());
  // Null, a list, a plain text and sections of the wrong type come back unchanged instead of
  // throwing.
  for (const Json& odd : {Json(), Json::array({1}), Json("text"), Json({{"apps", "x"}, {"mainmenu", 3}})})
    EXPECT_EQ(bounded(odd), odd);
}

}  // namespace
}  // namespace game

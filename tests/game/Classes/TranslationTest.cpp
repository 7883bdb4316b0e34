/*
 * Checks how a device locale identifier is turned into a language code and how texts are then
 * looked up in that language. Building a Translation makes the choice at once: the code goes into
 * the GlobalState passed in, and a matched language leaves one log line. getString answers in the
 * chosen language and falls back to English with a warning when that language lacks the text. A
 * LogCapture must exist before the Translation does if the choice line is to be seen.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/Classes/GlobalState.h"
#include "game/Classes/Translation.h"

namespace game {
namespace {

TEST(TranslationTest, LocaleChoiceFromTheDeviceIdentifier) {
  struct Case {
    const char* identifier;
    const char* code;
    bool found;  // a supported code matched, so the choice is logged
  };
  // "en_US" and "nb_NO" both end as "en", so the flag is what separates a match from the fallback.
  // Letter case is ignored. Most rows match on the language part alone, but Chinese needs its
  // region too: "zh" and "zh_HK" fall back, and so does "zh_tw_x", which has something after the
  // region.
  const Case cases[] = {
      {"en_US", "en", true},     {"EN_us", "en", true},     {"pt_BR", "pt", true},  {"pt_br", "pt", true},
      {"de_AT", "de", true},     {"DE_AT", "de", true},     {"zh_TW", "zh_tw", true}, {"ZH_TW", "zh_tw", true},
      {"zh_CN", "zh_cn", true},  {"zh_HK", "en", false},    {"zh", "en", false},    {"nb_NO", "en", false},
      {"sv_SE", "sv", true},     {"ar_EG", "ar", true},     {"ja", "ja", true},     {"", "en", false},
      {"e", "en", false},        {"zh_tw_x", "en", false}};
  for (const auto& tc : cases) {
    GlobalState state;
    engine::LogCapture log;
    Translation t(tc.identifier, state);
    EXPECT_EQ(t.currentLocaleShort(), tc.code) << tc.identifier;
    EXPECT_EQ(state.currentLocaleShort, tc.code) << tc.identifier;
    if (tc.found) {
      // Comparing the whole list also proves that the choice is logged once and that nothing else
      // is logged with it.
      EXPECT_EQ(log.lines(), std::vector<std::string>{std::string("FOUND LANGUAGE\t") + tc.code}) << tc.identifier;
    } else {
      EXPECT_TRUE(log.lines().empty()) << tc.identifier;
    }
  }
}

TEST(TranslationTest, TextsComeFromTheChosenLocale) {
  GlobalState state;
  EXPECT_EQ(Translation("zh_TW", state).getString(StringId::SettingsMusic), "音樂");
  EXPECT_EQ(Translation("zh_CN", state).getString(StringId::SettingsMusic), "音乐");
  EXPECT_EQ(Translation("de_DE", state).getString(StringId::SettingsTitle), "Einstellungen");
  EXPECT_EQ(Translation("en_GB", state).getString(StringId::RatingTitle), "Enjoying the game?");
}

// Swedish has its own word for Ok but no rating texts, so one object shows both the fallback and
// the normal lookup.
TEST(TranslationTest, SwedishFallsBackToEnglishWithAWarningEachTime) {
  GlobalState state;
  engine::LogCapture log;
  Translation t("sv_SE", state);
  EXPECT_EQ(t.getString(StringId::RatingTitle), "Enjoying the game?");
  EXPECT_EQ(t.getString(StringId::RatingTitle), "Enjoying the game?");
  EXPECT_EQ(t.getString(StringId::RatingText).substr(0, 18), "Help us spread the");
  // The title was asked for twice and the text once, so the counts are 2 and 1: a missing text is
  // reported at every lookup, not just the first.
  EXPECT_EQ(log.count("Warning: Translation not found at index:\t1"), 2u);
  EXPECT_EQ(log.count("Warning: Translation not found at index:\t2"), 1u);
  // The earlier warnings have to go, or the last check would find them instead of testing the Ok
  // lookup.
  log.clear();
  EXPECT_EQ(t.getString(StringId::Ok), "Okej");
  EXPECT_FALSE(log.contains("Warning"));
}

TEST(TranslationTest, EveryNamedTextSaysWhatItsNameSays) {
  // A name bound to the wrong id would show a child another screen's words.
  struct Case {
    StringId id;
    const char* english;
  };
  const Case cases[] = {{StringId::RatingTitle, "Enjoying the game?"},
                        {StringId::Ok, "OK"},
                        {StringId::RatingNo, "No, thanks"},
                        {StringId::RatingLater, "Later"},
                        {StringId::BackAgainToExit, "Press back again to exit"},
                        {StringId::GateTitle, "Parents only"},
                        {StringId::MoreGames, "More Games"},
                        {StringId::SettingsTitle, "Settings"},
                        {StringId::SettingsMusic, "Music"},
                        {StringId::SettingsSound, "Sounds"},
                        {StringId::SettingsHighContrast, "High contrast"},
                        {StringId::SettingsRate, "Rate this game"},
                        {StringId::SettingsRewards, "Rewards"},
                        {StringId::ErrorTitle, "Oops!"},
                        {StringId::ErrorButton, "Start again"},
                        {StringId::SaveFailedTitle, "The collection cannot be saved"},
                        {StringId::ExitTwice, "Press back twice to exit game"},
                        {StringId::EscapeExitTwice, "Press Esc twice to exit"},
                        {StringId::Loading, "Loading..."}};
  GlobalState state;
  engine::LogCapture log;
  Translation t("en_US", state);
  for (const auto& c : cases) EXPECT_EQ(t.getString(c.id), c.english) << static_cast<int>(c.id);
  // The long texts are checked for length only, so their wording can change without touching this
  // test, while an empty or very short one still fails.
  for (StringId id : {StringId::RatingText, StringId::ErrorBody, StringId::SaveFailedBody, StringId::StartupFailure})
    EXPECT_GT(t.getString(id).size(), 20u) << static_cast<int>(id);
  EXPECT_FALSE(log.contains("Warning"));
}

TEST(TranslationTest, UnknownIdGivesEmptyTextAndAWarning) {
  GlobalState state;
  engine::LogCapture log;
  Translation t("fr_FR", state);
  // The braces turn the bare number 6 into a StringId. English has no text for it either, so the
  // fallback ends in an empty string rather than an exception.
  EXPECT_EQ(t.getString(StringId{6}), "");
  EXPECT_TRUE(log.contains("Warning: Translation not found at index:\t6"));
}

}  // namespace
}  // namespace game

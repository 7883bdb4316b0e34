/*
 * Walks the whole translation table and checks its completeness and its text encoding. The first
 * test compares the ids and locales found with fixed lists, in both directions, so a surplus entry
 * fails as well as a lacking one. The second looks up the English text of an entry and compares
 * the other locales with it.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "game/Configs/TranslationConfig.h"

namespace game {
namespace {

bool isValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length: 0xC3 >> 5 is 6, so two bytes. Zero marks a byte
    // that cannot start a character.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // Must come before the inner loop, which would otherwise read past the end of a truncated
    // text.
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    }
    i += n;
  }
  return true;
}

TEST(TranslationConfigTest, EveryIdHasATextInEveryLocaleThatNeedsOne) {
  const std::set<int> ids{1, 2, 3, 4, 5, 23, 30, 40, 70, 71, 72, 73, 75, 76, 80, 81, 82, 83, 84, 85, 86, 87, 88};
  std::set<int> found;
  for (const auto& entry : translationConfig()) {
    found.insert(entry.id);
    std::set<std::string_view> locales;
    for (const auto& t : entry.texts) {
      EXPECT_FALSE(t.text.empty()) << entry.id << " " << t.locale;
      EXPECT_TRUE(isValidUtf8(t.text)) << entry.id << " " << t.locale;
      EXPECT_TRUE(locales.insert(t.locale).second) << entry.id << " repeats " << t.locale;
    }
    for (std::string_view locale : supportedLocales) {
      bool exempt = (entry.id == 1 || entry.id == 2) && locale == "sv";
      // Checks equality, not mere presence: Swedish must be absent for ids 1 and 2, and adding it
      // there means changing the exemption.
      EXPECT_EQ(locales.contains(locale), !exempt) << "id " << entry.id << " locale " << locale;
    }
    for (std::string_view locale : locales) {
      EXPECT_NE(std::find(supportedLocales.begin(), supportedLocales.end(), locale), supportedLocales.end())
          << entry.id << " has a text for unsupported " << locale;
    }
  }
  EXPECT_EQ(found, ids);
}

// A text left in English in another locale is an untranslated copy.
TEST(TranslationConfigTest, NoLocaleCopiesTheEnglishText) {
  for (const auto& entry : translationConfig()) {
    std::string_view english;
    for (const auto& t : entry.texts) {
      if (t.locale == "en") english = t.text;
    }
    // Without an English text the comparisons below would prove nothing, so the test stops here.
    ASSERT_FALSE(english.empty()) << entry.id;
    for (const auto& t : entry.texts) {
      if (t.locale != "en") {
        EXPECT_NE(t.text, english) << "id " << entry.id << " in " << t.locale;
      }
    }
  }
}

}  // namespace
}  // namespace game

/*
 * Checks parseLocale against a table of locale strings and localeFromEnvironment against sets of
 * variables. The latter takes a lookup function, so each case supplies its own map and the real
 * environment plays no part.
 */
#include "engine/system/Locale.h"

#include <gtest/gtest.h>

#include <map>

using engine::system::localeFromEnvironment;
using engine::system::parseLocale;

namespace {

TEST(Locale, ParseTable) {
  struct Case {
    const char* in;
    const char* locale;  // nullptr: nothing
    const char* language;
  } cases[] = {
      {"de_AT.UTF-8", "de_AT", "de"},  {"en_US", "en_US", "en"},       {"pt_BR.utf8@var", "pt_BR", "pt"},
      {"sv", "sv", "sv"},              {"zh-TW", "zh_TW", "zh"},       {"fil_PH.UTF-8", "fil_PH", "fil"},
      {"FR_fr", "FR_fr", "fr"},        {"sr_RS@latin", "sr_RS", "sr"}, {"C", nullptr, nullptr},
      {"C.UTF-8", nullptr, nullptr},   {"POSIX", nullptr, nullptr},    {"", nullptr, nullptr},
      {"x", nullptr, nullptr},         {"de1_AT", nullptr, nullptr},   {"../../etc", nullptr, nullptr},
  };
  // Whatever follows "." or "@" is dropped and a hyphen becomes an underscore. The locale keeps
  // its letter case but the language is lowered: "FR_fr" gives "FR_fr" and "fr".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    auto got = parseLocale(c.in);
    if (!c.locale) {
      EXPECT_FALSE(got);
      continue;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(got->locale, c.locale);
    EXPECT_EQ(got->language, c.language);
  }
}

TEST(Locale, EnvironmentOrder) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* locale;
  } cases[] = {
      {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "es_ES"}}, "fr_FR"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "es_ES"}}, "de_DE"},
      {{{"LANG", "es_ES.UTF-8"}}, "es_ES"},
      {{{"LC_ALL", "C"}, {"LANG", "es_ES"}}, "en_US"},  // C wins, as it would for every program
      {{}, "en_US"},
  };
  for (const auto& c : cases) {
    auto info = localeFromEnvironment([&](const char* name) -> const char* {
      auto it = c.env.find(name);
      // An unset variable gives nullptr, a set but empty one gives "", and both are passed over
      // for the next in order. The pointer stays good because the map outlives the call.
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(info.locale, c.locale);
  }
}

}  // namespace

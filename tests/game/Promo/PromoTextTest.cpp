// Which text of the configuration the player sees: a downloaded plain string everywhere, the
// shipped one only with English texts, a per-locale object by the full locale, then the
// language; and the heading keeps the source of the configuration it was first found in.
#include <gtest/gtest.h>

#include "PromoTestBed.h"
#include "game/Promo/Classes/PromoText.h"

namespace game::testing {
namespace {

struct PromoTextCase {
  const char* what;
  const char* value;  // JSON
  PromoSource source;
  const char* locale;
  const char* language;
  const char* textLocale;
  std::optional<std::string> shown;
};

TEST(PromoTextFor, PlainStringsByTheirSourceObjectsByLocaleThenLanguage) {
  constexpr auto D = PromoSource::Downloaded, B = PromoSource::Bundled;
  const char* const zh = R"({"zh": "中文", "zh_TW": "繁體"})";
  const PromoTextCase cases[] = {
      {"a downloaded plain string, German device", R"("Mehr Spaß")", D, "de_DE", "de", "de", "Mehr Spaß"},
      {"a downloaded plain string, Japanese device", R"("More")", D, "ja_JP", "ja", "ja", "More"},
      {"the shipped plain string with English texts", R"("More")", B, "en_GB", "en", "en", "More"},
      {"the shipped plain string with German texts", R"("More")", B, "de_DE", "de", "de", std::nullopt},
      {"the full locale before the language", zh, D, "zh_TW", "zh", "zh_tw", "繁體"},
      {"the language where the locale has none", zh, D, "zh_CN", "zh", "zh_cn", "中文"},
      {"keys without regard to case or dash", R"({"PT-br": "Mais"})", D, "pt_BR", "pt", "pt", "Mais"},
      {"the shipped object is read the same way", zh, B, "zh_TW", "zh", "zh_tw", "繁體"},
      {"no entry for the device", R"({"en": "Fun", "de": "Spaß"})", D, "fr_FR", "fr", "fr", std::nullopt},
      {"an entry that is no text", R"({"fr": 5})", D, "fr_FR", "fr", "fr", std::nullopt},
      {"neither a text nor an object", "7", D, "en_US", "en", "en", std::nullopt},
  };
  for (const auto& c : cases) {
    engine::system::DeviceInfo device;
    device.locale = c.locale;
    device.language = c.language;
    EXPECT_EQ(promoTextFor(Json::parse(c.value), c.source, device, c.textLocale), c.shown) << c.what;
  }
}

// The lookup keeps a path's first answer; the heading keeps where that answer came from too.
TEST(PromoHeadingSource, AHeadingFirstFoundInTheShippedCopyStaysEnglishOnly) {
  PromoTestBed bed;
  bed.device.locale = "de_DE";
  bed.build();
  bed.info->setConfig(Json::parse(R"({"mainmenu": {"heading": "Shipped"}})"), PromoSource::Bundled);
  EXPECT_EQ(bed.info->heading("de"), std::nullopt);
  bed.info->setConfig(Json::parse(R"({"mainmenu": {"heading": "Geladen"}})"));
  EXPECT_EQ(bed.info->heading("de"), std::nullopt) << "still the shipped copy's answer";
  EXPECT_EQ(bed.info->heading("en"), "Shipped");

  PromoTestBed other;
  other.device.locale = "de_DE";
  other.build();
  other.info->setConfig(Json::parse(R"({"mainmenu": {"heading": "Geladen"}})"), PromoSource::Downloaded);
  other.info->replaceConfig(Json::parse(R"({"mainmenu": {"heading": "Shipped"}})"), PromoSource::Bundled);
  EXPECT_EQ(other.info->heading("de"), std::nullopt) << "the fallback to the shipped copy forgets the download";
}

}  // namespace
}  // namespace game::testing

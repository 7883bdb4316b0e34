/*
 * Copies two configuration sections into structs that no longer depend on the Json they came from,
 * and looks their members up by key. Each key is spelled both in the builder and in find, and the
 * two must agree.
 */
#include "game/Promo/Classes/PromoSections.h"

namespace game {
namespace {

// Only an absent key gives nothing; a JSON null under the key is still a value.
std::optional<Json> sectionValue(const Json& section, const char* key) {
  const Json* value = member(section, key);
  return value != nullptr ? std::optional<Json>(*value) : std::nullopt;
}

bool flagOf(const Json& section, const char* key) {
  const Json* value = member(section, key);
  return value != nullptr && isFlagOne(*value);
}

}  // namespace

// Null means an unknown key, while a pointer to an empty optional means a known key the section
// lacks. The pointer refers into this object.
const std::optional<Json>* PromoGlobalConfig::find(std::string_view key) const {
  if (key == "urlBase") return &urlBase;
  if (key == "configname") return &configName;
  if (key == "icons") return &icons;
  if (key == "backgrounds") return &backgrounds;
  if (key == "frequency") return &frequency;
  return nullptr;
}

bool PromoAppFlags::find(std::string_view key) const {
  if (key == "moregames") return moreGames;
  if (key == "thankyou") return thankYou;
  return key == "gridinterstitial" && gridInterstitial;
}

std::optional<PromoGlobalConfig> promoGlobalConfig(const Json& config) {
  const Json* section = member(config, "globalconfig");
  if (section == nullptr || !section->is_object() || section->empty()) return std::nullopt;
  return PromoGlobalConfig{sectionValue(*section, "urlBase"), sectionValue(*section, "configname"), sectionValue(*section, "icons"),
                           sectionValue(*section, "backgrounds"), sectionValue(*section, "frequency")};
}

std::optional<PromoAppFlags> promoAppFlags(const Json& config) {
  const Json* section = member(config, "appconfig");
  if (section == nullptr || !section->is_object()) return std::nullopt;
  // The initialisers follow the member order of the struct; swapping two would still compile. An
  // empty section passes the check above and gives three false flags.
  return PromoAppFlags{flagOf(*section, "moregames"), flagOf(*section, "thankyou"), flagOf(*section, "gridinterstitial")};
}

}  // namespace game

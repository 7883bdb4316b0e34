#pragma once
// The two sections of the promotion configuration that are read directly rather than
// through the cached lookup, read once when a configuration is taken up.
#include <optional>
#include <string>
#include <string_view>

#include "game/Promo/Classes/PromoJson.h"

namespace game {

// "globalconfig": the promotion server's layout and the refresh interval, each value as
// the configuration gives it (the loader keeps them so).
struct PromoGlobalConfig {
  std::optional<Json> urlBase;      // "urlBase"
  std::optional<Json> configName;   // "configname"
  std::optional<Json> icons;        // "icons"
  std::optional<Json> backgrounds;  // "backgrounds"
  std::optional<Json> frequency;    // "frequency", in days

  // The value under a key of the section; nothing for a key the game does not read.
  const std::optional<Json>* find(std::string_view key) const;
};

// "appconfig": a flag is set only by the number 1; a missing one is not set.
struct PromoAppFlags {
  bool moreGames = false;         // "moregames": the menu's promoted app opens More Games
  bool thankYou = false;          // "thankyou"
  bool gridInterstitial = false;  // "gridinterstitial": ends the menu's repeating check

  // The flag under a key; false for a key the game does not read.
  bool find(std::string_view key) const;
};

// Nothing when "globalconfig" is no object or an empty one.
std::optional<PromoGlobalConfig> promoGlobalConfig(const Json& config);
// Nothing when "appconfig" is no object.
std::optional<PromoAppFlags> promoAppFlags(const Json& config);

}  // namespace game

#pragma once
// What each promotion screen would show with a configuration, store by store, worked out by the
// game's own readers: the menu's rotation and what its button opens, the More Games grid in
// order with what each tap opens, and the heading over both in each locale.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/Promo/Classes/PromoJson.h"
#include "game/Promo/Classes/PromoText.h"

namespace game {

struct PromoScreenRequest {
  std::vector<std::string> stores;   // as --store names them
  std::vector<std::string> locales;  // device locales ("de", "zh_TW", "pt_BR")
  std::string package;               // the game's own package name; empty: the build's
  std::filesystem::path resources;   // where the shipped pictures are
};

// Device locales for every language the game's texts are in ("en" ... "zh_TW").
std::vector<std::string> everyTextLocale();

void describePromoScreens(const Json& config, PromoSource source, const PromoScreenRequest& request, std::ostream& out);

}  // namespace game

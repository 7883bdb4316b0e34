#pragma once
// What a tap on an app of the More Games grid opens once the parental gate is answered: the
// app's page in the build's store (or its "override" address), found by its id in that store.
#include <optional>
#include <string>

#include "game/Promo/Classes/PromoApp.h"

namespace game {

struct GlobalState;
class PromoInfo;
class PromoLog;

// The tapped app as the screen keeps it until the gate is answered.
struct MoreGamesChoice {
  std::optional<std::string> storeId;  // App Store number on Apple builds, package name elsewhere
  std::optional<std::string> name;
  std::optional<std::string> override;
};

// No store id (an App Store id of 0, an empty package name): a tap opens nothing.
MoreGamesChoice moreGamesChoice(const PromoApp& app, bool appleStore);

// The address to open for the choice; nothing without a store id or with a scheme not allowed.
std::optional<std::string> moreGamesLink(const MoreGamesChoice& choice, PromoInfo& info, const GlobalState& state,
                                         const PromoLog& log);

}  // namespace game

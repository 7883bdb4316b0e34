#include "game/Scenes/MoreGames/MoreGamesLink.h"

#include "game/Classes/GlobalState.h"
#include "game/Promo/Classes/StoreLink.h"

namespace game {
namespace {

std::optional<std::string> moreGamesText(const Json& value) {
  if (!value.is_string() || value.get<std::string>().empty()) return std::nullopt;
  return value.get<std::string>();
}

// The app's id in the build's store: its App Store number on Apple builds (0 means it has
// none), its package name everywhere else.
std::optional<std::string> moreGamesStoreId(const PromoApp& app, bool appleStore) {
  if (!appleStore) return moreGamesText(app.package);
  if (app.appleid.is_number()) {
    if (app.appleid.get<double>() == 0) return std::nullopt;
    return jsonText(app.appleid);
  }
  return moreGamesText(app.appleid);
}

}  // namespace

MoreGamesChoice moreGamesChoice(const PromoApp& app, bool appleStore) {
  return {moreGamesStoreId(app, appleStore), moreGamesText(app.name), moreGamesText(app.overrideUrl)};
}

std::optional<std::string> moreGamesLink(const MoreGamesChoice& choice, PromoInfo& info, const GlobalState& state,
                                         const PromoLog& log) {
  if (!choice.storeId) return std::nullopt;
  PromoApp entry;
  (state.Market == "apple" ? entry.appleid : entry.package) = *choice.storeId;
  if (choice.override) entry.overrideUrl = *choice.override;
  // The store link or the override, and only with a scheme that may be opened.
  return promoLinkFor(entry, info, state, log);
}

}  // namespace game

/*
 * Reads entries of the "apps" list into plain structs, keeping values in their JSON form so that
 * odd types do no harm here. Entries are converted one for one, so list positions are preserved.
 */
#include "game/Promo/Classes/PromoApp.h"

namespace game {
namespace {

Json valueOf(const Json& entry, const char* key) {
  const Json* value = member(entry, key);
  return value != nullptr ? *value : Json();
}

// An absent key gives false, so a store is ruled out only by an explicit zero.
bool flagIsZero(const Json& entry, const char* key) {
  const Json* value = member(entry, key);
  return value != nullptr && isFlagZero(*value);
}

}  // namespace

PromoApp PromoApp::from(const Json& entry) {
  PromoApp app;
  // An entry without an id leaves the optional empty, which differs from an id holding a JSON
  // null.
  if (const Json* id = member(entry, "id")) app.id = *id;
  app.package = valueOf(entry, "package");
  app.icon = valueOf(entry, "icon");
  app.name = valueOf(entry, "name");
  app.appleid = valueOf(entry, "appleid");
  app.overrideUrl = valueOf(entry, "override");
  app.pubid = valueOf(entry, "pubid");
  app.hasStoreFlags = member(entry, "google") != nullptr;
  app.notOnGoogle = flagIsZero(entry, "google");
  app.notOnAmazon = flagIsZero(entry, "amazon");
  app.notOnApple = flagIsZero(entry, "apple");
  return app;
}

std::optional<std::vector<PromoApp>> promoApps(const Json& config) {
  const Json* list = member(config, "apps");
  if (list == nullptr || !list->is_array() || list->empty()) return std::nullopt;
  std::vector<PromoApp> apps;
  apps.reserve(list->size());
  for (const Json& entry : *list) apps.push_back(PromoApp::from(entry));
  return apps;
}

}  // namespace game

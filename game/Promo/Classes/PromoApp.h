#pragma once
// One entry of the promotion configuration's "apps" list, read once when a configuration
// is taken up. The configuration comes from a server, so each value is kept as it was
// sent (null when the key is absent) and each reader takes only the types it can use.
#include <optional>
#include <vector>

#include "game/Promo/Classes/PromoJson.h"

namespace game {

struct PromoApp {
  std::optional<Json> id;  // the lists name apps by it, same JSON type and value; nothing: never found
  Json package;            // Android package name: the Google Play and Amazon id, the installed-app key
  Json icon;               // file name of the icon
  Json name;               // shown under the icon, and the screen name of a chosen app
  Json appleid;            // App Store number; 0: none
  Json overrideUrl;        // "override": opened instead of the store link
  Json pubid;              // publisher number; 9 marks an advertisement
  // A "google" key switches the per-store flags on; a flag excludes only as the number 0.
  bool hasStoreFlags = false;
  bool notOnGoogle = false;
  bool notOnAmazon = false;
  bool notOnApple = false;

  static PromoApp from(const Json& entry);
};

// The "apps" list, in order; nothing when the configuration has no list or an empty one.
std::optional<std::vector<PromoApp>> promoApps(const Json& config);

}  // namespace game

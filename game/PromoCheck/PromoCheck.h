#pragma once
// `quarrytale --check-promo FILE`: reads a promotion configuration with the game's own loader,
// limits and readers, prints every problem and note one a line with where it is
// (FILE:LINE: PLACE: ...), whether the game would take it as it stands, and what each screen
// would show with it for each store and locale.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace game {

struct PromoCheckRequest {
  std::filesystem::path file;
  bool shipped = false;               // FILE is the copy shipped with the game, not a download
  std::optional<std::string> store;   // only this store; every store otherwise
  std::optional<std::string> locale;  // only this device locale; one of each language otherwise
  std::string package;                // the game's own package name; empty: the build's
  std::filesystem::path resources;    // the game's resource tree
};

// 0 when the game would take the configuration as it stands, 1 when it has a problem, 2 when
// the file cannot be read at all.
int checkPromoConfig(const PromoCheckRequest& request, std::ostream& out);

}  // namespace game

#pragma once
// What a promotion configuration may hold once it is read, whoever sent it: the server's
// answer comes over plain HTTP and stays cached, and every name and list entry becomes a
// label and a picture on screen. Values past a limit are cut or dropped, with a log line.
#include <cstddef>
#include <functional>
#include <string>

#include "game/Promo/Classes/PromoJson.h"

namespace game {

// App names and headings are shown: a few words, not a book.
inline constexpr size_t kMaxPromoNameBytes = 256;
// Every other text (URLs, folders, package names).
inline constexpr size_t kMaxPromoTextBytes = 2048;
// Ids in one section's "apps" list (the grid shows a few dozen at most).
inline constexpr size_t kMaxAppsPerSection = 64;
// Entries in the configuration's "apps" catalogue.
inline constexpr size_t kMaxAppEntries = 256;

// `config` within the limits: texts cut at whole characters, each section's "apps" list
// without repeats and cut to its limit, the catalogue cut to its limit. `log` gets one
// line per kind of cut.
Json boundPromoConfig(Json config, const std::function<void(const std::string&)>& log);

}  // namespace game

#pragma once
// A text of the promotion configuration, shown only in the language it was written for: a
// plain string counts as English (the shipped configuration is English), an object maps
// locale codes ("de", "zh_tw") to texts. Elsewhere the screen shows its translated string.
#include <optional>
#include <string>

#include "game/Promo/Classes/PromoJson.h"

namespace game {

// The configuration's text for `locale` (a code of the string table), or nothing.
std::optional<std::string> promoTextFor(const std::optional<Json>& value, const std::string& locale);

}  // namespace game

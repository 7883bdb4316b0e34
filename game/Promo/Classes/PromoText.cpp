/*
 * Looks a configured text up for one locale and gives nothing for a missing or non-text entry
 * instead of falling back to another language.
 */
#include "game/Promo/Classes/PromoText.h"

namespace game {

std::optional<std::string> promoTextFor(const std::optional<Json>& value, const std::string& locale) {
  if (!value) return std::nullopt;
  if (value->is_string()) {
    if (locale == "en") return value->get<std::string>();
    return std::nullopt;
  }
  const Json* text = member(*value, locale);
  if (text != nullptr && text->is_string()) return text->get<std::string>();
  return std::nullopt;
}

}  // namespace game

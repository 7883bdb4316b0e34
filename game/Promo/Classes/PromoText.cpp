/*
 * Picks the text a device sees from a configuration value that is either one plain string or an
 * object of texts by locale.
 */
#include "game/Promo/Classes/PromoText.h"

#include <algorithm>
#include <cctype>

namespace game {
namespace {

// "zh-TW", "zh_TW" and "zh_tw" name one locale.
std::string localeKey(std::string text) {
  // The characters go in as unsigned char because std::tolower is undefined for negative values,
  // which bytes beyond ASCII can be.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
    return c == '-' ? '_' : static_cast<char>(std::tolower(c));
  });
  return text;
}

}  // namespace

std::optional<std::string> promoTextFor(const Json& value, PromoSource source, const engine::system::DeviceInfo& device,
                                        const std::string& textLocale) {
  if (value.is_string()) {
    if (source == PromoSource::Downloaded || textLocale == "en") return value.get<std::string>();
    return std::nullopt;
  }
  if (!value.is_object()) return std::nullopt;
  for (const std::string& wanted : {localeKey(device.locale), localeKey(device.language)}) {
    // A device without a locale or language gives an empty key, which must not match an object's
    // "" entry.
    if (wanted.empty()) continue;
    for (const auto& [key, text] : value.items())
      if (text.is_string() && localeKey(key) == wanted) return text.get<std::string>();
  }
  return std::nullopt;
}

}  // namespace game

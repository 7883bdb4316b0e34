/*
 * Tests a value's JSON type before converting it, so a mismatch ends as nullopt, false or a null
 * pointer, or as dumped JSON in jsonText, rather than as a type error.
 */
#include "game/Promo/Classes/PromoJson.h"

#include <charconv>

namespace game {

std::string jsonText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}

std::optional<double> jsonNumber(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  const auto& text = value.get_ref<const std::string&>();
  // Nine digits at most keep the number within a 32-bit long: 999999999 is below 2147483647.
  if (text.empty() || text.size() > 9) return std::nullopt;
  long number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Parsing stops at the first non-digit, so "12a" is refused because end falls short of the
  // text's end.
  if (ec != std::errc() || end != text.data() + text.size() || text.front() == '-') return std::nullopt;
  return static_cast<double>(number);
}

bool isFlagOne(const Json& value) { return value.is_number() && value.get<double>() == 1.0; }

bool isFlagZero(const Json& value) { return value.is_number() && value.get<double>() == 0.0; }

const Json* member(const Json& object, const std::string& key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace game

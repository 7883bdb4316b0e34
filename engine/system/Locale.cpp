/*
 * Picks the user's locale from environment variables and reduces it to a language code and a
 * locale name, with the LocaleInfo defaults when nothing usable is found.
 */
#include "engine/system/Locale.h"

#include <cstdlib>

namespace engine::system {

std::optional<LocaleInfo> parseLocale(std::string_view value) {
  auto cut = value.find_first_of(".@");
  if (cut != std::string_view::npos) value = value.substr(0, cut);
  if (value.empty() || value == "C" || value == "POSIX") return std::nullopt;
  auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  size_t letters = 0;
  while (letters < value.size() && isLetter(value[letters])) ++letters;
  if (letters < 2 || letters > 3) return std::nullopt;
  // The language must end the text or be followed by a separator, so "de1" is refused.
  if (letters < value.size() && value[letters] != '_' && value[letters] != '-') return std::nullopt;
  LocaleInfo info;
  info.language = std::string(value.substr(0, letters));
  for (char& c : info.language)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // Only the language is put in lower case: "DE-at" gives language "de" and locale "DE_at".
  info.locale = std::string(value);
  for (char& c : info.locale)
    if (c == '-') c = '_';
  return info;
}

LocaleInfo localeFromEnvironment(const std::function<const char*(const char*)>& getenv) {
  auto get = getenv ? getenv : [](const char* name) -> const char* { return std::getenv(name); };
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = get(name);
    if (!value || !*value) continue;
    if (auto info = parseLocale(value)) return *info;
    // A set but unusable value still ends the search: LC_ALL=C with LANG=de_DE gives en_US.
    break;
  }
  return LocaleInfo{};
}

}  // namespace engine::system

/*
 * Picks one supported locale at construction and looks texts up by id in the translation table.
 * The choice is stored here and copied to the global state. A lookup tries the chosen locale, then
 * English, then gives an empty string.
 */
#include "game/Classes/Translation.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "game/Classes/GlobalState.h"
#include "game/Configs/TranslationConfig.h"

namespace game {
namespace {

const TranslationEntry* findEntry(int id) {
  const auto& entries = translationConfig();
  auto it = std::find_if(entries.begin(), entries.end(), [id](const TranslationEntry& e) { return e.id == id; });
  return it == entries.end() ? nullptr : &*it;
}

const std::string_view* findText(const TranslationEntry& entry, std::string_view locale) {
  for (const auto& t : entry.texts) {
    if (t.locale == locale) return &t.text;
  }
  return nullptr;
}

}  // namespace

Translation::Translation(std::string_view deviceLocale, GlobalState& state) : locale_(chooseLocale(deviceLocale)) {
  state.currentLocaleShort = locale_;
}

std::string Translation::chooseLocale(std::string_view deviceLocale) {
  std::string id(deviceLocale);
  // tolower is undefined for negative values, so each byte is passed as unsigned char.
  std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string_view shortCode = std::string_view(id).substr(0, 2);
  // Two-letter codes match by language whatever the region; the Chinese scripts only
  // by the exact identifier.
  for (std::string_view code : supportedLocales) {
    // "en_US" becomes "en_us" and matches a code "en" by its first two letters. A longer code must
    // equal the whole lowercased identifier, so it has to be listed in lower case itself.
    if (code.substr(0, 2) == shortCode && (code.size() == 2 || code == id)) {
      engine::logLine("FOUND LANGUAGE\t" + std::string(code));
      return std::string(code);
    }
  }
  return "en";
}

std::string Translation::getString(StringId name) const {
  const int id = static_cast<int>(name);
  const TranslationEntry* entry = findEntry(id);
  if (const std::string_view* text = entry ? findText(*entry, locale_) : nullptr) return std::string(*text);
  // Logged before the English fallback, so an unknown id and a missing text both leave a trace.
  engine::logLine("Warning: Translation not found at index:\t" + std::to_string(id));
  if (const std::string_view* english = entry ? findText(*entry, "en") : nullptr) return std::string(*english);
  return {};
}

}  // namespace game

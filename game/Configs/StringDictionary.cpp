/*
 * Keeps each language's texts in a map of its own; lookups are exact and report a miss as nullopt.
 */
#include "game/Configs/StringDictionary.h"

namespace game {

void StringDictionary::addLanguage(Language language) {
  if (languages_.empty()) current_ = language.name;
  // Adding a name again replaces all its texts instead of merging them, and leaves current_ alone.
  languages_[language.name] = std::move(language.strings);
}

bool StringDictionary::setCurrentLanguage(const std::string& name) {
  if (!languages_.contains(name)) return false;
  current_ = name;
  return true;
}

std::optional<std::string> StringDictionary::get(const std::string& key, const std::string& language) const {
  auto lang = languages_.find(language);
  if (lang == languages_.end()) return std::nullopt;
  auto text = lang->second.find(key);
  if (text == lang->second.end()) return std::nullopt;
  return text->second;
}

}  // namespace game

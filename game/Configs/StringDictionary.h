#pragma once
// Named texts per language, with a current language to fall back on.
#include <map>
#include <optional>
#include <string>

namespace game {

class StringDictionary {
public:
  struct Language {
    std::string name;                            // a locale code, "en"
    std::map<std::string, std::string> strings;  // string name -> text
  };

  // The first language added becomes the current one.
  void addLanguage(Language language);
  // False (and nothing changed) when the language is not registered.
  bool setCurrentLanguage(const std::string& name);
  const std::string& currentLanguage() const { return current_; }

  // The text of `key` in `language`; nothing when the language is not registered
  // or has no such name.
  std::optional<std::string> get(const std::string& key, const std::string& language) const;
  // The same in the current language.
  std::optional<std::string> get(const std::string& key) const { return get(key, current_); }

private:
  std::map<std::string, std::map<std::string, std::string>> languages_;
  std::string current_;
};

}  // namespace game

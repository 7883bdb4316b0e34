#pragma once
// Localized interface texts by string id, in the locale chosen once at start.
#include <string>
#include <string_view>

#include "game/Configs/StringIds.h"

namespace game {

struct GlobalState;

class Translation {
public:
  // Chooses the locale from the platform's identifier (en_US, zh_TW) and publishes it
  // as GlobalState's currentLocaleShort.
  Translation(std::string_view deviceLocale, GlobalState& state);

  // The supported code an identifier matches, or "en". Logs "FOUND LANGUAGE" on a match.
  static std::string chooseLocale(std::string_view deviceLocale);

  // The text of `id` in the chosen locale; the English text, with a warning line, when
  // that locale has none; empty for an id the game does not have.
  std::string getString(StringId id) const;

  const std::string& currentLocaleShort() const { return locale_; }
  // Arabic, the one right-to-left language: its labels align right.
  bool rightToLeft() const { return locale_ == "ar"; }

private:
  std::string locale_;
};

}  // namespace game

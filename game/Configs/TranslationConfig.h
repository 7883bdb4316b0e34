#pragma once
// Every interface text the game shows in the player's language, by string id.
// Each id belongs to a group and a key (the topic it serves) and holds one text per
// locale; every id has an English text, the fallback.
#include <array>
#include <string_view>
#include <vector>

namespace game {

// Lower-case locale codes: two letters, or language_region for the two Chinese scripts.
inline constexpr std::array<std::string_view, 18> supportedLocales{
    "en", "ja", "es", "ko", "de", "ru", "zh_tw", "fr", "pt", "ar", "it", "nl", "tr", "da", "cs", "zh_cn", "pl", "sv"};

struct TranslationText {
  std::string_view locale;
  std::string_view text;
};

struct TranslationEntry {
  int id = 0;
  std::string_view group;
  std::string_view key;
  std::vector<TranslationText> texts;
};

// All entries in id order; also the list a font-coverage check walks.
const std::vector<TranslationEntry>& translationConfig();

}  // namespace game

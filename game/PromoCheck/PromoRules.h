#pragma once
// The promotion checker's rules: everything in a configuration that the game would refuse,
// fall back from, cut, leave out or read otherwise than it is written, judged by the game's own
// loader, limits and readers wherever they decide it.
#include <filesystem>
#include <string>

#include "game/Promo/Classes/PromoJson.h"
#include "game/PromoCheck/PromoFindings.h"

namespace game {

struct PromoRuleContext {
  std::filesystem::path resources;   // the game's resource tree, with the pictures it ships
  std::filesystem::path besideFile;  // the configuration's own folder, where a maker keeps its pictures
  std::string imageDir;              // the shipped pictures' folder in the resource tree
  std::string iconsUrl;              // where a device downloads the pictures it does not have
};

// The sections, their keys and values, the app entries and the lists that name them.
void checkPromoStructure(const Json& config, PromoFindings& findings);
// What the game's limits cut or drop (texts, repeated or surplus ids, surplus entries).
void checkPromoLimits(const Json& config, PromoFindings& findings);
// Every icon and background name: a plain file name of a picture the game can show.
void checkPromoPictures(const Json& config, const PromoRuleContext& context, PromoFindings& findings);

// The core values the loader needs, every one that is missing (the loader stops at the first).
std::vector<std::string> missingCoreValues(const Json& config);

}  // namespace game

/*
 * Sorts a path by its folder prefix: pictures count at once, sounds only when they are not music,
 * anything else not at all.
 */
#include "game/Scenes/Game/GameScreenFiles.h"

#include <algorithm>

#include "game/Configs/GameConfig.h"
#include "game/Scenes/Shared/SharedAssets.h"

namespace game {

bool gameScreenReads(const GameConfig& catalogue, const std::string& path) {
  const auto under = [&path](const std::string& folder) { return path.compare(0, folder.size(), folder) == 0; };
  if (under(catalogue.imagesFolder) || under(catalogue.graphicsFolder)) return true;
  if (!under(catalogue.soundsFolder)) return false;
  // The menu's track is tested by itself, besides the catalogue's list.
  const bool music = path == kMenuMusic || std::find(catalogue.music.begin(), catalogue.music.end(), path) !=
                                              catalogue.music.end();
  return !music;
}

}  // namespace game

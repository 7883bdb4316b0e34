#pragma once
// The current level's record, overwritten in place by every new level.
#include <string>

#include <nlohmann/json.hpp>

#include "game/Configs/GameConfig.h"

namespace game {

struct LevelInfo {
  int level = 0;                       // background number 1..6
  const DinoInfo* dinoInfo = nullptr;  // the hidden dinosaur's strip, pieces and sound
  int dino = 0;                        // 1..24
  std::string dinoName;                // the dinosaur collection's counter key
  int drop1 = 0, drop2 = 0;            // drop slots 1..90
};

// The record as the driver's dump shows it; null before the first level.
nlohmann::json levelInfoJson(const LevelInfo& level);

}  // namespace game

/*
 * Turns the level record into JSON, giving null while dinoInfo is null, which also guards its
 * dereferences.
 */
#include "game/Classes/LevelInfo.h"

namespace game {

nlohmann::json levelInfoJson(const LevelInfo& l) {
  if (l.dinoInfo == nullptr) return nullptr;
  return {{"level", l.level},         {"dino", l.dino},   {"dinoName", l.dinoName}, {"anim", l.dinoInfo->anim},
          {"sound", l.dinoInfo->sound}, {"drop1", l.drop1}, {"drop2", l.drop2}};
}

}  // namespace game

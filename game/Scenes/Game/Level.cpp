/*
 * Owns the parts of a level and passes each request on to them in a fixed order, from building to
 * teardown.
 */
#include "game/Scenes/Game/Level.h"

#include "engine/backend/Engine.h"

namespace game {

// Members are built in the order the class declares them, whatever the order here: both panels
// must come before the manager, and the manager and dock before the spots.
Level::Level(Services s, const engine::GroupPtr& view)
    : dinoTrophies_(s.engine, s.state, s.catalogue, s.userData),
      dropTrophies_(s.engine, s.state, s.catalogue, s.userData),
      manager_(s.engine, s.state, s.catalogue, dinoTrophies_, dropTrophies_, DinoTrophyScene::findName, view),
      dock_(s.engine.images(), s.engine.content()),
      spots_(s.engine, s.catalogue, manager_, dock_, dinoTrophies_, dropTrophies_, s.viewableShortSide) {}

Level::~Level() {
  spots_.leave();
  manager_.destroy();
  dinoTrophies_.leave();
  dropTrophies_.leave();
}

const LevelInfo& Level::next() {
  manager_.initLevel();
  // Follows initLevel, since the spots are reset from the levelInfo it prepares.
  spots_.reset(manager_.levelInfo());
  dock_.reset();
  return manager_.levelInfo();
}

void Level::layout() {
  manager_.layoutBackground();
  dock_.layout();
  spots_.layout();
  dinoTrophies_.layout();
  dropTrophies_.layout();
}

nlohmann::json Level::dump() const {
  if (!manager_.hasLevel()) return nullptr;
  nlohmann::json out = manager_.levelInfoJson();
  out["digging"] = spots_.dumpJson();
  return out;
}

}  // namespace game

#pragma once
// What the game screen plays on during one visit: the level set-up (landscape, music, dust,
// both collection panels), the dock and the six dig spots, all in the screen's group. The
// screen owns one: leaving the screen drops it, and with it everything the level still had
// pending. A reset is two calls on it: cancel() when the child asks, next() when the new
// level is built; the spots, the dock and the panels stay in place (and in their order in
// the screen's group) from one level to the next.
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/display/Group.h"
#include "game/Classes/Manager.h"
#include "game/Scenes/Game/DiggingSpots.h"
#include "game/Scenes/Game/Dock.h"
#include "game/Scenes/Game/Trophies/DinoTrophyScene.h"
#include "game/Scenes/Game/Trophies/DropTrophyScene.h"

namespace engine {
class Engine;
}

namespace game {

struct GlobalState;
class GameConfig;
class UserData;

class Level {
public:
  struct Services {
    engine::Engine& engine;
    GlobalState& state;
    const GameConfig& catalogue;
    UserData& userData;           // the collections write their counts at once
    double viewableShortSide;     // measured once, at start-up: the size finds are shown at
  };

  Level(Services services, const engine::GroupPtr& view);
  ~Level();
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

  Manager& manager() { return manager_; }
  const Manager& manager() const { return manager_; }
  Dock& dock() { return dock_; }
  DiggingSpots& spots() { return spots_; }
  const DiggingSpots& spots() const { return spots_; }
  void layout();

  // Everything the current level still has pending stops, and a dig in progress ends.
  void cancel() { spots_.cancelLevel(); }
  // The next level: a new draw (landscape, music, the hidden finds), fresh spots, an empty dock.
  const LevelInfo& next();

  // `levelInfo` with the dig spots' state, for the driver's dump; null before the first draw.
  nlohmann::json dump() const;

private:
  DinoTrophyScene dinoTrophies_;
  DropTrophyScene dropTrophies_;
  Manager manager_;
  Dock dock_;
  DiggingSpots spots_;
};

}  // namespace game

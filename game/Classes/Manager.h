#pragma once
// Level set-up: each new level's landscape, music track, dinosaur and two items (kept in
// `levelInfo`), the dust that follows the shovel while digging, and the two collection
// panels, built into the game screen and opened on request. Each of these is an object of
// its own; the Manager draws the level and hands the draw to them.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/Classes/CollectionPanels.h"
#include "game/Classes/DigDust.h"
#include "game/Classes/GlobalState.h"
#include "game/Classes/LevelBackground.h"
#include "game/Classes/LevelInfo.h"
#include "game/Classes/LevelMusic.h"
#include "game/Configs/GameConfig.h"

namespace engine {
class Engine;
}

namespace game {

class Manager {
public:
  // `dinoName` turns a dinosaur entry number into its collection name; `group` is the game
  // screen's, where each level's landscape goes.
  Manager(engine::Engine& engine, GlobalState& state, const GameConfig& catalogue, CollectionPanel& dinos,
          CollectionPanel& drops, std::function<std::string(int)> dinoName, std::weak_ptr<engine::Group> group);

  // A new level in the screen's group: background, music, then the draw.
  void initLevel();
  void setMusic();
  // The level's landscape covers the window again (after a resize).
  void layoutBackground() { background_.layout(); }
  // Both panels into the game screen's group, and the dust effect.
  void setup(const engine::GroupPtr& group);

  void raise(const engine::DisplayObjectPtr& object) { panels_.raise(object); }
  void startEmitter(double x, double y) { dust_.startEmitter(x, y); }
  void setEmitterPosition(double x, double y) { dust_.setEmitterPosition(x, y); }
  void stopEmitter() { dust_.stopEmitter(); }
  void flingClods(double x, double y) { dust_.flingClods(x, y); }
  bool emitting() const { return dust_.emitting(); }
  void toggleDinos(ButtonHost& host) { panels_.toggleDinos(host); }
  void toggleDrops(ButtonHost& host) { panels_.toggleDrops(host); }

  // The dust system goes; the rest stays for the next visit.
  void destroy();

  const LevelInfo& levelInfo() const { return levelInfo_; }
  bool hasLevel() const { return levelInfo_.dinoInfo != nullptr; }
  nlohmann::json levelInfoJson() const { return game::levelInfoJson(levelInfo_); }
  engine::ParticleSystem* dust() { return dust_.system(); }

private:
  void setBackground();
  void draw();

  engine::Engine& engine_;
  GlobalState& state_;
  const GameConfig& catalogue_;
  std::function<std::string(int)> dinoName_;
  std::weak_ptr<engine::Group> group_;
  LevelInfo levelInfo_;
  LevelBackground background_;
  LevelMusic music_;
  DigDust dust_;
  CollectionPanels panels_;
};

}  // namespace game

#pragma once
// Level set-up: each new level's landscape, music track, dinosaur and two items (kept in
// `levelInfo`), the dust that follows the shovel while digging, and the two collection
// panels, built into the game screen and opened on request.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/display/Image.h"
#include "engine/fx/ParticleSystem.h"
#include "game/Classes/CollectionPanel.h"
#include "game/Classes/GlobalState.h"
#include "game/Configs/GameConfig.h"

namespace engine {
class Engine;
}

namespace game {

// The current level, overwritten in place by every new level.
struct LevelInfo {
  int level = 0;                      // background number 1..6
  const DinoInfo* dinoInfo = nullptr;  // the hidden dinosaur's strip, pieces and sound
  int dino = 0;                       // 1..24
  std::string dinoName;               // the dinosaur collection's counter key
  int drop1 = 0, drop2 = 0;           // drop slots 1..90
};

class Manager {
public:
  static constexpr const char* kEmitter = "Emitter";
  static constexpr const char* kDust = "Dust";
  static constexpr double kMusicVolume = 0.3;

  // `dinoName` turns a dinosaur entry number into its collection name.
  Manager(engine::Engine& engine, GlobalState& state, const GameConfig& catalogue, CollectionPanel& dinos,
          CollectionPanel& drops, std::function<std::string(int)> dinoName);
  ~Manager();

  // A new level in GlobalState's group: background, music, then the draw.
  void initLevel();
  void setMusic();
  // The level's landscape covers the window again (after a resize).
  void layoutBackground();
  // Both panels into the game screen's group, and the dust effect.
  void setup(const engine::GroupPtr& group);

  // Brings `object` to the top of its group, but below both panels: an open panel stays above
  // everything of the level.
  void raise(const engine::DisplayObjectPtr& object);

  void startEmitter(double x, double y);
  void setEmitterPosition(double x, double y);
  void stopEmitter();
  bool emitting() const;

  void toggleDinos(ButtonHost& host);
  void toggleDrops(ButtonHost& host);

  // The dust system goes; the rest stays for the next visit.
  void destroy();

  const LevelInfo& levelInfo() const { return levelInfo_; }
  bool hasLevel() const { return levelInfo_.dinoInfo != nullptr; }
  nlohmann::json levelInfoJson() const;
  engine::ParticleSystem* dust() { return dust_ ? &*dust_ : nullptr; }

private:
  void setBackground();
  std::pair<double, double> coveredSize(const std::string& path);
  // Puts the level's picture (decoded by now) in place of the last one.
  void showBackground(const std::string& path);
  void draw();

  engine::Engine& engine_;
  GlobalState& state_;
  const GameConfig& catalogue_;
  CollectionPanel& dinos_;
  CollectionPanel& drops_;
  std::function<std::string(int)> dinoName_;
  LevelInfo levelInfo_;
  std::shared_ptr<engine::Image> background_;
  std::shared_ptr<int> backgroundRequest_;  // the latest background decode asked for
  engine::SoundHandle music_;
  std::optional<engine::ParticleSystem> dust_;
  engine::GroupPtr dustLayer_;  // in the screen's group, below the finds the level brings up
};

// The dust particle's look and movement.
engine::ParticleType dustParticle();

}  // namespace game

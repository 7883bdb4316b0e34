#pragma once
// The show of the fourth dinosaur piece: the pieces fly from the dock into the skeleton and
// snap together with sparks and a click, the living dinosaur fades in over them, moves and
// calls out (and again when touched), shrinks into its collection button, which bounces, and
// the reset button pops up, green.
//
// Its steps are registered with the level's TaskScope and its sounds with the level's sounds,
// so cancelling the level cuts the show short wherever it is.
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Tasks.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/Tweens.h"
#include "game/Configs/GameConfig.h"
#include "game/Scenes/Game/DinosaurLife.h"
#include "game/Scenes/Game/SkeletonBursts.h"

namespace engine {
class Engine;
}

namespace game {

class LevelSounds;
class Manager;
struct SkeletonOrigin;

class AssemblyShow {
public:
  static constexpr double kAssembleMs = 1000;
  static constexpr double kDinoFadeInAt = 1500, kDinoFadeInMs = 1000;
  static constexpr double kAnimateAt = 2500, kPiecesFadeMs = 300;
  static constexpr double kShrinkAt = kAnimateAt + kAnimDuration, kShrinkMs = 1000;
  static constexpr double kResetPopAt = kShrinkAt + kShrinkMs, kResetPopMs = 500;
  static constexpr double kResetPopScale = 1.3;
  // The most the living dinosaur is scaled to as it moves; its strip is kept for that.
  static constexpr double kDinoLargestScale = kBoneShowScale * DinosaurLife::kLargestPose;
  // The dinosaur button's bounce as the dinosaur arrives in it.
  static constexpr double kBounceScale = 1.25, kBounceUpMs = 110, kBounceDownMs = 260;

  // A dug-up piece: its picture and its place in the level's piece list.
  struct Bone {
    std::shared_ptr<engine::Image> icon;
    int index = 0;
    double showScale = 1;
  };

  AssemblyShow(engine::Engine& engine, const GameConfig& catalogue, Manager& manager, LevelSounds& sounds,
               engine::TaskScope& levelTasks);
  ~AssemblyShow();
  AssemblyShow(const AssemblyShow&) = delete;
  AssemblyShow& operator=(const AssemblyShow&) = delete;

  // The sparks' layer in the game screen's group, where the dinosaur goes too.
  void create(const engine::GroupPtr& group);
  // The buttons the show animates.
  void setButtons(std::weak_ptr<engine::DisplayObject> resetButton, std::weak_ptr<engine::DisplayObject> dinoButton);
  // The level's dinosaur and its call, hidden until assembled; none for a level without one.
  void newLevel(const DinoInfo* dino);
  // One frame of the dinosaur's strip, in the plain file's pixels ({0, 0}: no dinosaur).
  std::pair<int, int> dinoFrame() const { return dinoFrame_; }

  // The show of `bones` (dug up, at their dock places) as the pieces of `skeleton`.
  void start(std::vector<Bone> bones, std::shared_ptr<const PieceList> skeleton, DinoMotion motion);
  bool running() const { return running_; }
  // Cut short (the level's tasks are cancelled by their owner): the dinosaur stops moving,
  // the sparks go.
  void stop();
  // The screen is going.
  void leave();
  // The window has a new size: the dinosaur shrinking into its button flies to where it is now.
  void layout();

private:
  void piecesToSkeleton(const SkeletonOrigin& origin);
  void fadeInDinosaur(const SkeletonOrigin& origin);
  void snapTogether(const SkeletonOrigin& origin);
  void bringDinosaurToLife();
  void shrinkDinosaurIntoItsButton();
  // Where the dinosaur ends: its frame's shape fitted into the button's box, centred on it.
  engine::TweenSpec intoTheButton() const;
  void popUpResetButton();
  void bounceDinoButton();
  // Where `bone` stands in the skeleton: the centre of its piece.
  engine::Point placeOf(const Bone& bone, const SkeletonOrigin& origin) const;

  engine::Engine& engine_;
  Manager& manager_;
  LevelSounds& sounds_;
  engine::TaskScope& levelTasks_;

  engine::SoundHandle tadaa_, pop_, snap_, dinoSound_;
  engine::GroupPtr group_;
  std::shared_ptr<engine::Sprite> dino_;
  std::pair<int, int> dinoFrame_{0, 0};
  DinosaurLife life_;
  SkeletonBursts bursts_;
  engine::TaskHandle shrink_;
  std::weak_ptr<engine::DisplayObject> resetButton_, dinoButton_;

  bool running_ = false;
  std::vector<Bone> bones_;
  std::shared_ptr<const PieceList> skeleton_;
  DinoMotion motion_ = DinoMotion::BreatheAndStamp;
};

}  // namespace game

#pragma once
// The digging itself: six dig spots, each a shovel on a patch of loose earth over three
// frames of soil. Dragging a shovel inside its box counts dig strokes at the dig sound's pace,
// each flinging clods of soil; every few strokes the soil moves on a frame, and a frame may
// reveal a hidden find, which flies to the centre and on to the dock. The fourth dinosaur
// piece counts the dinosaur (so a reset cannot lose it) and starts the assembly show
// (AssemblyShow).
//
// Everything a level schedules (flights, the assembly's steps, the shovel's glide home) is
// registered with the level's TaskScope, so a new level or a left screen cancels it in one
// call and no step acts on a level that has been replaced.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Tasks.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/Tweens.h"
#include "game/Configs/GameConfig.h"
#include "game/Scenes/Game/AssemblyShow.h"
#include "game/Scenes/Game/LevelSounds.h"
#include "game/Scenes/Game/StrokePacer.h"

namespace engine {
class Engine;
}

namespace game {

class Manager;
class Dock;
class DinoTrophyScene;
class DropTrophyScene;
struct LevelInfo;

class DiggingSpots {
public:
  // The values are the ones the driver's dump shows.
  enum class State { Ready = 0, Digging = 1, Complete = 2 };
  // A dinosaur piece, or an item for the item collection.
  enum class FindKind { Bone, Drop };

  static constexpr double kShovelScale = 0.2;
  static constexpr double kSoilScale = 0.33;
  static constexpr double kPatchScale = kSoilScale;  // the loose earth, as wide as the soil
  static constexpr double kRoadBlockScale = 0.25;
  static constexpr double kShovelHomeMs = 500;
  static constexpr double kToDockMs = 300;

  struct Find {
    std::shared_ptr<engine::Image> icon;
    double dock_scale = 1, found_scale = 1, show_scale = 1;
    FindKind kind = FindKind::Drop;
    int index = 0;  // a piece's place in the level's piece list, an item's drop slot
    int dockPlace = 0;        // the dock place it flies to (1..6), 0 before it is found
    engine::Point dockedAt;  // that place's centre when it was handed out
    engine::TaskHandle flight;  // its way to the dock, aimed again when the dock moves
  };

  struct Spot {
    int id = 0;
    State state = State::Ready;
    Rect rect;
    std::shared_ptr<engine::Image> shovel;
    double ox = 0, oy = 0;
    std::map<int, Find> layers;  // soil frame 1..3 -> find
    std::shared_ptr<engine::Sprite> soil;
    std::shared_ptr<engine::Image> patch;  // loose earth under the shovel until the first stroke
    std::shared_ptr<engine::Image> roadBlock;
    int dragCount = 0;
    int soilFrame = 1;
    int dragToNextFrame = 1;
    engine::TaskHandle glide;
  };

  // `viewableShortSide`: the viewable area's short side, measured once, at start-up; finds
  // are shown at a share of it.
  DiggingSpots(engine::Engine& engine, const GameConfig& catalogue, Manager& manager, Dock& dock,
               DinoTrophyScene& dinos, DropTrophyScene& drops, double viewableShortSide);
  ~DiggingSpots();

  void loadSounds();
  // Six fresh spots in the game screen's group, which becomes the receiver of digging touches.
  void create(const engine::GroupPtr& group);
  void addSpot(const engine::GroupPtr& group, int id, const Rect& box);
  void reset(const LevelInfo& level);
  // The buttons the assembly animates.
  void setButtons(std::weak_ptr<engine::DisplayObject> resetButton, std::weak_ptr<engine::DisplayObject> dinoButton);
  // Cancels everything the current level still has pending and ends a dig in progress.
  void cancelLevel();
  // The screen is going: nothing of this set of spots may act any more.
  void leave();
  // The window has a new size: finds in the dock, or on their way to it, follow it to its new
  // place and size, and the dinosaur shrinking into its button flies to where the button is now.
  void layout();

  const std::vector<Spot>& spots() const { return spots_; }
  int piecesFound() const { return piecesFound_; }
  bool assembling() const { return show_.running(); }
  // Delayed work of the current level still to run.
  size_t pendingTasks() const { return levelTasks_.pending(); }
  // The shovel test: strictly inside a box twice the shovel's shown size around it.
  bool hitsShovel(const Spot& spot, double x, double y) const;
  nlohmann::json dumpJson() const;

private:
  bool onTouch(const engine::TouchEvent& e);
  void began(const engine::TouchEvent& e);
  void moved(Spot& spot, const engine::TouchEvent& e);
  void ended();
  void step(Spot& spot);
  void finish(Spot& spot);
  void reveal(Spot& spot, Find& find);
  void toDock(Find& find, engine::Point place, double delayMs);
  // Every spot back to untouched soil with its shovel home, no find in it.
  void clearSpots();
  void hideFinds(const LevelInfo& level);
  // The level's finds and dinosaur strip, decoded on the worker while the level starts and
  // kept until the next one, so showing them decodes nothing.
  void askForLevelPictures(const DinoInfo* dino);
  // A find whose picture has not arrived yet: the soil above it holds until it has.
  bool awaitingPicture(const Spot& spot) const;
  // The fourth piece's show, of the pieces where they lie now.
  void assemble();
  // Where a find lies: its spot and soil frame. Spots and their layers stay put for a level.
  struct FindPlace {
    size_t spot = 0;
    int frame = 0;
  };
  Find& findAt(const FindPlace& place) { return spots_[place.spot].layers.at(place.frame); }

  Find makeFind(const std::string& image, FindKind kind, int index);
  // The rendering of the touch's dig sound this stroke of the spot plays.
  const engine::SoundHandle& strokeSound(const Spot& spot) const;

  engine::Engine& engine_;
  const GameConfig& catalogue_;
  Manager& manager_;
  Dock& dock_;
  DinoTrophyScene& dinos_;
  DropTrophyScene& drops_;

  engine::SoundHandle plopp_, klonk_, clink_, grab_;
  // Per dig sound its renderings, the first being the sound itself, whose length paces the strokes.
  std::vector<std::vector<engine::SoundHandle>> digSounds_;
  engine::ImageSheetPtr soilSheet_;
  double foundSide_ = 0;  // the viewable area's short side, measured at start-up

  engine::GroupPtr group_;
  engine::TaskHandle touchListener_;
  std::vector<Spot> spots_;
  std::vector<FindPlace> pieces_;  // the level's dinosaur pieces, in piece-list order
  int piecesFound_ = 0;
  // What the level's finds need, copied from the draw: a new draw cannot change them.
  struct LevelFinds {
    std::string dinoName;                    // the dinosaur collection's counter key
    std::shared_ptr<const PieceList> bones;  // null for a level without a dinosaur
    DinoMotion motion = DinoMotion::BreatheAndStamp;
  };
  std::optional<LevelFinds> level_;

  std::optional<int> digTouch_;  // the finger that is digging
  std::optional<size_t> digSpot_;
  size_t digSound_ = 0;  // the touch's dig sound in digSounds_
  StrokePacer pacer_;

  engine::TaskScope levelTasks_;
  LevelSounds levelSounds_;
  AssemblyShow show_;  // after the level's tasks and sounds, which it uses
  engine::TaskScope pictureRequests_;
  std::set<std::string> awaitedPictures_;
  std::vector<engine::PicturePtr> levelPictures_;
};

}  // namespace game

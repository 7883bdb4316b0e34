#include "game/Scenes/Game/DiggingSpots.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/Engine.h"
#include "engine/core/Random.h"
#include "game/Classes/LevelDraw.h"
#include "game/Classes/Manager.h"
#include "game/Scenes/Game/Dock.h"
#include "game/Scenes/Game/Trophies/DinoTrophyScene.h"
#include "game/Scenes/Game/Trophies/DropTrophyScene.h"

namespace game {
namespace {

constexpr const char* kSoilSheet = "Resource/gfx/soil.png";
constexpr const char* kShovel = "Resource/gfx/shovel_186x256.png";
constexpr const char* kRoadBlock = "Resource/gfx/roadblock_256x226.png";
constexpr const char* kPatch = "Resource/gfx/soil_patch.png";
constexpr int kSoilFrameW = 256, kSoilFrameH = 151, kSoilFrames = 3;
constexpr int kFinds = 6;
constexpr int kPieces = 4;  // the first four finds are the dinosaur's pieces, the rest items
// Strokes from one soil frame to the next: a random number in this range.
constexpr int kFewestStrokes = 3, kMostStrokes = 5;
constexpr double kRevealScale = 0.1;
constexpr double kRevealRotation = 180;  // a find comes out upside down
constexpr double kDockFit = 0.9;         // a docked find's share of a dock place
constexpr double kFoundDivisor = 1.5;  // a shown find is the visible area's short side over this
constexpr double kPopFromScale = 0.01;   // the road block pops up from this
constexpr double kRoadBlockPopMs = 100;
constexpr double kBladeBelowCentre = 0.35;  // of the shovel's height: where its blade bites
// The order a spot's strokes go through the dig sound's renderings: never the same twice running,
// and no climb or fall in pitch a child could hear as a pattern.
constexpr int kRenderingOrder[] = {0, 3, 5, 1, 4, 2};
static_assert(std::size(kRenderingOrder) == GameConfig::digRenderings_max);

// The find's kind as the driver's dump names it.
const char* findKindName(DiggingSpots::FindKind kind) { return kind == DiggingSpots::FindKind::Bone ? "bone" : "drop"; }

bool strictlyInside(const Rect& r, double x, double y) {
  return x > r.x && x < r.x + r.width && y > r.y && y < r.y + r.height;
}

// Scaled, hidden, and standing with the middle of its bottom edge on (x, foot): the soil
// and the road block both rest on the shovel's foot.
void standHidden(engine::DisplayObject& object, double scale, double x, double foot) {
  object.xScale = object.yScale = scale;
  object.anchorX = 0.5;
  object.anchorY = 1;
  object.x = x;
  object.y = foot;
  object.visible = false;
}

}  // namespace

DiggingSpots::DiggingSpots(engine::Engine& engine, const GameConfig& catalogue, Manager& manager, Dock& dock,
                           DinoTrophyScene& dinos, DropTrophyScene& drops, double viewableShortSide)
    : engine_(engine),
      catalogue_(catalogue),
      manager_(manager),
      dock_(dock),
      dinos_(dinos),
      drops_(drops),
      foundSide_(viewableShortSide),
      levelSounds_(engine),
      show_(engine, catalogue, manager, levelSounds_, levelTasks_) {
  engine::Audio& audio = engine_.audio();
  const std::string& sounds = catalogue_.soundsFolder;
  plopp_ = audio.loadSound(sounds + "plopp.mp3");
  klonk_ = audio.loadSound(sounds + "klonk.mp3");
  clink_ = audio.loadSound(sounds + "clink.mp3");
  grab_ = audio.loadSound(sounds + "grab.mp3");
  // Kept at the size the soil is drawn at, not scaled down every frame.
  soilSheet_ =
      std::make_shared<engine::ImageSheet>(engine_.images(), kSoilSheet, kSoilFrameW, kSoilFrameH, kSoilFrames, kSoilScale);
}

DiggingSpots::~DiggingSpots() {
  leave();
  engine::Audio& audio = engine_.audio();
  for (auto* s : {&plopp_, &klonk_, &clink_, &grab_}) audio.release(*s);
  for (auto& renderings : digSounds_)
    for (auto& s : renderings) audio.release(s);
}

void DiggingSpots::loadSounds() {
  engine::Audio& audio = engine_.audio();
  for (auto& renderings : digSounds_)
    for (auto& s : renderings) audio.release(s);
  digSounds_.clear();
  for (const auto& renderings : catalogue_.digRenderings) {
    digSounds_.emplace_back();
    // A rendering that cannot be read (it logs) leaves the others; the sound itself always stays.
    for (const std::string& path : renderings) {
      engine::SoundHandle sound = audio.loadSound(path);
      if (sound || digSounds_.back().empty()) digSounds_.back().push_back(std::move(sound));
    }
  }
}

void DiggingSpots::create(const engine::GroupPtr& group) {
  leave();
  spots_.clear();
  pieces_.clear();
  group_ = group;
  for (size_t i = 0; i < catalogue_.digBoxes.size(); ++i) addSpot(group, int(i) + 1, catalogue_.digBoxes[i]);
  show_.create(group);
  touchListener_ = group->addTouchListener([this](const engine::TouchEvent& e) { return onTouch(e); });
}

void DiggingSpots::addSpot(const engine::GroupPtr& group, int id, const Rect& box) {
  Spot s;
  s.id = id;
  s.rect = box;
  s.ox = box.x + box.width / 2;
  s.oy = box.y + box.height / 2;

  double shovelW = 0, shovelH = 0;
  if (const auto own = engine_.images().pixelSize(kShovel)) {
    shovelW = own->first;
    shovelH = own->second;
  }
  // Drawn at its shown size, so the picture is kept at the pixels it fills.
  s.shovel = std::make_shared<engine::Image>(engine_.images(), kShovel, shovelW * kShovelScale, shovelH * kShovelScale);
  s.shovel->name = "shovel" + std::to_string(id);
  s.shovel->x = s.ox;
  s.shovel->y = s.oy;
  const double foot = s.oy + s.shovel->height / 2;

  s.soil = std::make_shared<engine::Sprite>(soilSheet_, std::vector<engine::SpriteSequence>{
                                                            engine::frameRun("soil", 1, kSoilFrames, 0, 1)});
  s.soil->name = "soil" + std::to_string(id);
  s.soil->setFrame(1);
  standHidden(*s.soil, kSoilScale, s.ox, foot);

  s.patch = std::make_shared<engine::Image>(engine_.images(), kPatch, engine::Image::UpToScale{kPatchScale});
  s.patch->name = "patch" + std::to_string(id);
  standHidden(*s.patch, kPatchScale, s.ox, foot);
  s.patch->visible = true;

  s.roadBlock = std::make_shared<engine::Image>(engine_.images(), kRoadBlock, engine::Image::UpToScale{kRoadBlockScale});
  s.roadBlock->name = "roadBlock" + std::to_string(id);
  standHidden(*s.roadBlock, kRoadBlockScale, s.ox, foot);

  group->insert(s.patch);
  group->insert(s.soil);
  group->insert(s.shovel);
  group->insert(s.roadBlock);
  spots_.push_back(std::move(s));
}

void DiggingSpots::setButtons(std::weak_ptr<engine::DisplayObject> resetButton,
                              std::weak_ptr<engine::DisplayObject> dinoButton) {
  show_.setButtons(std::move(resetButton), std::move(dinoButton));
}

void DiggingSpots::cancelLevel() {
  levelTasks_.cancelAll();
  levelSounds_.stopAll();
  if (digTouch_) {
    engine_.input().releaseFocus(*digTouch_);
    manager_.stopEmitter();
  }
  digTouch_.reset();
  digSpot_.reset();
  show_.stop();
}

void DiggingSpots::leave() {
  cancelLevel();
  pictureRequests_.cancelAll();
  awaitedPictures_.clear();
  levelPictures_.clear();
  touchListener_.cancel();
  show_.leave();
  group_.reset();
  level_.reset();
}

DiggingSpots::Find DiggingSpots::makeFind(const std::string& image, FindKind kind, int index) {
  Find f;
  f.kind = kind;
  f.index = index;
  const bool bone = kind == FindKind::Bone;
  f.show_scale = bone ? kBoneShowScale : kDropShowScale;
  if (const auto own = engine_.images().pixelSize(image)) {
    const double size = std::max(own->first, own->second);
    f.dock_scale = dock_.getWidth() / size * kDockFit;
    f.found_scale = foundSide_ / kFoundDivisor / size;
  }
  // Hidden until dug up and kept for the largest it is shown at, held up at the centre; its
  // picture comes from the worker (askForLevelPictures), so a new level does not wait for six.
  f.icon = std::make_shared<engine::Image>(engine_.images(), image,
                                           engine::Image::UpToScale{std::max(f.found_scale, f.show_scale)},
                                           engine::Image::WhenDrawn{});
  f.icon->name = bone ? "find_bone_" + std::to_string(index + 1) : "find_drop_" + std::to_string(index);
  f.icon->visible = false;
  if (group_) group_->insert(f.icon);
  return f;
}

void DiggingSpots::reset(const LevelInfo& level) {
  cancelLevel();
  level_ = LevelFinds{level.dinoName, level.dinoInfo ? level.dinoInfo->bones : nullptr,
                      level.dinoInfo ? level.dinoInfo->motion : DinoMotion::BreatheAndStamp};
  show_.newLevel(level.dinoInfo);
  clearSpots();
  hideFinds(level);
  askForLevelPictures(level.dinoInfo);
  piecesFound_ = 0;
}

void DiggingSpots::askForLevelPictures(const DinoInfo* dino) {
  // The last level's pictures stay until these are asked for: one the levels share is
  // handed over, not decoded again.
  const auto previous = std::move(levelPictures_);
  pictureRequests_.cancelAll();
  awaitedPictures_.clear();
  levelPictures_.clear();
  engine::ImageStore& images = engine_.images();
  auto arrived = [this](const std::string& path) {
    return [this, path](engine::PicturePtr picture) {
      awaitedPictures_.erase(path);
      if (!picture) return;
      levelPictures_.push_back(std::move(picture));
      // Its texture too, so the frame it is dug up in only draws it.
      for (const Spot& s : spots_)
        for (const auto& [frame, find] : s.layers)
          if (find.icon->path() == path) engine_.prepareAhead(find.icon);
    };
  };
  for (const Spot& s : spots_)
    for (const auto& [frame, find] : s.layers) {
      const std::string& path = find.icon->path();
      if (!awaitedPictures_.insert(path).second) continue;
      const double largest = std::max(find.found_scale, find.show_scale);
      pictureRequests_.add(
          images.loadInBackground(path, find.icon->width * largest, find.icon->height * largest, arrived(path)));
    }
  const auto [frameW, frameH] = show_.dinoFrame();
  if (dino && frameW > 0) {
    awaitedPictures_.insert(dino->anim);
    pictureRequests_.add(images.loadSheetInBackground(dino->anim, frameW, frameH, AssemblyShow::kDinoLargestScale,
                                                      arrived(dino->anim)));
  }
}

bool DiggingSpots::awaitingPicture(const Spot& s) const {
  const int next = s.soil->visible ? s.soilFrame + 1 : s.soilFrame;
  const auto it = s.layers.find(next);
  return it != s.layers.end() && awaitedPictures_.count(it->second.icon->path()) > 0;
}

void DiggingSpots::clearSpots() {
  pieces_.clear();
  for (Spot& s : spots_) {
    for (auto& [frame, find] : s.layers) find.icon->removeSelf();
    s.layers.clear();
    s.glide.cancel();
    s.shovel->x = s.ox;
    s.shovel->y = s.oy;
    s.shovel->visible = true;
    s.dragCount = 0;
    s.soilFrame = 1;
    s.dragToNextFrame = 1;
    s.soil->setFrame(1);
    s.soil->visible = false;
    s.patch->visible = true;
    s.roadBlock->visible = false;
    s.state = State::Ready;
  }
}

void DiggingSpots::hideFinds(const LevelInfo& level) {
  if (spots_.empty() || !level_->bones) return;
  // Four pieces and two items; no spot ever holds all three layers.
  std::mt19937& random = engine_.random();
  int placed = 0;
  while (placed < kFinds) {
    const size_t spot = size_t(engine::uniformInt(random, 1, int(spots_.size())) - 1);
    Spot& s = spots_[spot];
    int n = engine::uniformInt(random, 1, kSoilFrames);
    if (s.layers.count(n) || s.layers.size() >= 2) continue;
    if (placed < kPieces) {
      s.layers.emplace(n, makeFind((*level_->bones)[size_t(placed)].image, FindKind::Bone, placed));
      pieces_.push_back({spot, n});
    } else {
      int slot = placed == kPieces ? level.drop1 : level.drop2;
      s.layers.emplace(n, makeFind(drops_.getIconName(slot), FindKind::Drop, slot));
    }
    ++placed;
  }
}

bool DiggingSpots::hitsShovel(const Spot& spot, double x, double y) const {
  const auto& sh = *spot.shovel;
  const double halfW = sh.width * sh.xScale, halfH = sh.height * sh.yScale;
  return x > sh.x - halfW && x < sh.x + halfW && y > sh.y - halfH && y < sh.y + halfH;
}

bool DiggingSpots::onTouch(const engine::TouchEvent& e) {
  if (e.phase == engine::TouchPhase::Began) {
    // A second finger or a palm while one finger digs changes nothing.
    if (digTouch_) return true;
    began(e);
    return digTouch_.has_value();
  }
  if (!digTouch_ || *digTouch_ != e.id) return digTouch_.has_value();
  if (e.phase == engine::TouchPhase::Moved) {
    if (digSpot_) moved(spots_[*digSpot_], e);
  } else {
    ended();
  }
  return true;
}

void DiggingSpots::began(const engine::TouchEvent& e) {
  digSpot_.reset();
  std::optional<size_t> hit;
  for (size_t i = 0; i < spots_.size(); ++i) {
    if (hitsShovel(spots_[i], e.x, e.y)) hit = i;
  }
  if (!hit || spots_[*hit].state == State::Complete || !level_) return;
  Spot& s = spots_[*hit];
  digSpot_ = hit;
  levelSounds_.play(grab_);
  digSound_ = digSounds_.empty() ? 0 : size_t(engine::uniformInt(engine_.random(), 1, int(digSounds_.size())) - 1);
  pacer_.start(digSounds_.empty() ? 0.0 : engine_.audio().durationMs(digSounds_[digSound_].front()));
  if (s.state == State::Ready) {
    s.state = State::Digging;
    s.dragCount = 0;
    s.soilFrame = 1;
    s.dragToNextFrame = 1;
  }
  s.glide.cancel();
  digTouch_ = e.id;
  engine_.input().setFocus(group_, e.id);
  manager_.startEmitter(e.x, e.y);
}

void DiggingSpots::moved(Spot& s, const engine::TouchEvent& e) {
  if (s.state != State::Digging || !strictlyInside(s.rect, e.x, e.y)) return;
  s.shovel->x = e.x;
  s.shovel->y = e.y;
  manager_.setEmitterPosition(e.x, e.y);
  if (pacer_.stroke(engine_.nowMs())) {
    levelSounds_.play(strokeSound(s));
    ++s.dragCount;
    // Each stroke throws up a few clods from the blade.
    manager_.flingClods(e.x, e.y + s.shovel->height * kBladeBelowCentre);
  }
  // At or past the stroke due: a step held for a find's picture comes with a later stroke.
  if (s.dragCount >= s.dragToNextFrame && !awaitingPicture(s)) step(s);
}

const engine::SoundHandle& DiggingSpots::strokeSound(const Spot& s) const {
  static const engine::SoundHandle kNone;
  if (digSound_ >= digSounds_.size() || digSounds_[digSound_].empty()) return kNone;
  const auto& renderings = digSounds_[digSound_];
  const size_t turn = size_t(s.dragCount + s.id) % std::size(kRenderingOrder);
  return renderings[size_t(kRenderingOrder[turn]) % renderings.size()];
}

void DiggingSpots::step(Spot& s) {
  if (s.soilFrame >= kSoilFrames) {
    finish(s);
    return;
  }
  if (!s.soil->visible) {
    // The first stroke turns the loose earth into a mound.
    s.patch->visible = false;
    s.soil->visible = true;
    s.soil->setFrame(1);
  } else {
    ++s.soilFrame;
    s.soil->setFrame(s.soilFrame);
  }
  s.dragToNextFrame += engine::uniformInt(engine_.random(), kFewestStrokes, kMostStrokes);
  auto it = s.layers.find(s.soilFrame);
  if (it != s.layers.end()) reveal(s, it->second);
}

void DiggingSpots::finish(Spot& s) {
  s.state = State::Complete;
  s.shovel->visible = false;
  manager_.stopEmitter();
  levelSounds_.play(klonk_);
  s.roadBlock->xScale = s.roadBlock->yScale = kPopFromScale;
  s.roadBlock->visible = true;
  levelTasks_.add(engine_.tweens().to(s.roadBlock, {.xScale = kRoadBlockScale,
                                                    .yScale = kRoadBlockScale,
                                                    .durationMs = kRoadBlockPopMs,
                                                    .easing = engine::Easing::OutBack}));
}

void DiggingSpots::ended() {
  engine_.input().releaseFocus(*digTouch_);
  digTouch_.reset();
  if (digSpot_) {
    Spot& s = spots_[*digSpot_];
    if (s.state == State::Digging) {
      s.glide = levelTasks_.add(engine_.tweens().to(s.shovel, {.x = s.ox, .y = s.oy, .durationMs = kShovelHomeMs}));
      manager_.stopEmitter();
    }
  }
  digSpot_.reset();
}

void DiggingSpots::reveal(Spot& s, Find& find) {
  engine::Point place = dock_.nextPosition();
  find.dockPlace = dock_.placesHandedOut();
  find.dockedAt = place;
  auto& icon = find.icon;
  const double w = icon->width * kRevealScale, h = icon->height * kRevealScale;
  // Upside down, its top-left corner on the shovel: the centre lies up and to the left.
  icon->x = s.shovel->x - w / 2;
  icon->y = s.shovel->y - h / 2;
  icon->rotation = kRevealRotation;
  icon->xScale = icon->yScale = kRevealScale;
  icon->alpha = 1;
  icon->visible = true;
  manager_.raise(icon);
  // The spade strikes the find, and out it pops.
  levelSounds_.play(clink_);
  levelSounds_.play(plopp_);
  const auto& c = engine_.content();
  levelTasks_.add(engine_.tweens().to(icon, {.x = c.centerX(),
                                             .y = c.centerY(),
                                             .xScale = find.found_scale,
                                             .yScale = find.found_scale,
                                             .rotation = 0,
                                             .durationMs = kItemShowTime}));
  const double held = kItemShowTime + kItemShowDelay;
  if (find.kind == FindKind::Bone) {
    ++piecesFound_;
    if (piecesFound_ == kPieces) {
      // Counted now: the assembly is only the show, and a reset may cut it short.
      dinos_.incCounter(level_->dinoName);
      dinos_.save();
      levelTasks_.add(engine_.timers().after(held, [this] { assemble(); }));
      return;
    }
    toDock(find, place, held);
    return;
  }
  drops_.incCounter(find.index);
  drops_.save();
  toDock(find, place, held);
}

void DiggingSpots::layout() {
  for (Spot& spot : spots_) {
    for (auto& [frame, find] : spot.layers) {
      const double size = std::max(find.icon->width, find.icon->height);
      if (size > 0) find.dock_scale = dock_.getWidth() / size * kDockFit;
      if (find.dockPlace == 0) continue;
      // A find on its way (or waiting at the centre to go) lands where its place now is; one
      // that has landed moves there, unless it has left the dock for the skeleton.
      const bool resting = !(show_.running() && find.kind == FindKind::Bone) &&
                           std::abs(find.icon->x - find.dockedAt.x) < 1e-6 &&
                           std::abs(find.icon->y - find.dockedAt.y) < 1e-6;
      find.dockedAt = dock_.placeCentre(find.dockPlace);
      if (find.flight.active()) {
        engine_.tweens().retarget(find.flight, {.x = find.dockedAt.x,
                                                .y = find.dockedAt.y,
                                                .xScale = find.dock_scale,
                                                .yScale = find.dock_scale});
      } else if (resting) {
        find.icon->x = find.dockedAt.x;
        find.icon->y = find.dockedAt.y;
        find.icon->xScale = find.icon->yScale = find.dock_scale;
      }
    }
  }
  show_.layout();
}

void DiggingSpots::toDock(Find& find, engine::Point place, double delayMs) {
  find.flight = levelTasks_.add(engine_.tweens().to(find.icon, {.x = place.x,
                                                  .y = place.y,
                                                  .xScale = find.dock_scale,
                                                  .yScale = find.dock_scale,
                                                  .delayMs = delayMs,
                                                  .durationMs = kToDockMs}));
}

void DiggingSpots::assemble() {
  if (!level_) return;
  std::vector<AssemblyShow::Bone> bones;
  for (const FindPlace& place : pieces_) {
    const Find& f = findAt(place);
    bones.push_back({f.icon, f.index, f.show_scale});
  }
  show_.start(std::move(bones), level_->bones, level_->motion);
}

nlohmann::json DiggingSpots::dumpJson() const {
  nlohmann::json spots = nlohmann::json::array();
  for (const Spot& s : spots_) {
    nlohmann::json layers = nlohmann::json::object();
    for (const auto& [frame, f] : s.layers) layers[std::to_string(frame)] = {{"type", findKindName(f.kind)}, {"index", f.index}};
    spots.push_back({{"id", s.id},
                     {"state", int(s.state)},
                     {"rect", {{"x", s.rect.x}, {"y", s.rect.y}, {"width", s.rect.width}, {"height", s.rect.height}}},
                     {"home", {{"x", s.ox}, {"y", s.oy}}},
                     {"shovel", {{"x", s.shovel->x}, {"y", s.shovel->y}, {"visible", s.shovel->visible}}},
                     {"dragCount", s.dragCount},
                     {"soilFrame", s.soilFrame},
                     {"soilVisible", s.soil->visible},
                     {"dragToNextFrame", s.dragToNextFrame},
                     {"layers", layers}});
  }
  return {{"spots", spots},
          {"piecesFound", piecesFound_},
          {"assembling", show_.running()},
          {"digging", digTouch_.has_value()},
          {"strokeIntervalMs", pacer_.intervalMs()},
          {"pendingTasks", levelTasks_.pending()}};
}

}  // namespace game

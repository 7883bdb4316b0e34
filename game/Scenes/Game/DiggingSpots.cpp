#include "game/Scenes/Game/DiggingSpots.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/Engine.h"
#include "engine/core/Random.h"
#include "game/Classes/LevelDraw.h"
#include "game/Classes/Manager.h"
#include "game/Configs/AudioChannels.h"
#include "game/Scenes/Game/Dock.h"
#include "game/Scenes/Game/SkeletonLayout.h"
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
constexpr double kPopFromScale = 0.01;   // the road block and the reset button pop up from this
constexpr double kRoadBlockPopMs = 100;
constexpr double kDinoFrameMs = 1000;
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
      life_(engine),
      bursts_(engine::ParticleServices{engine.clock(), engine.random(), engine.images(), engine.content(),
                                       engine.frameListeners(), nullptr}) {
  engine::Audio& audio = engine_.audio();
  const std::string& sounds = catalogue_.soundsFolder;
  plopp_ = audio.loadSound(sounds + "plopp.mp3");
  klonk_ = audio.loadSound(sounds + "klonk.mp3");
  tadaa_ = audio.loadSound(sounds + "star_tadaa.mp3");
  pop_ = audio.loadSound(sounds + "star_pop.mp3");
  snap_ = audio.loadSound(sounds + "snap.mp3");
  clink_ = audio.loadSound(sounds + "clink.mp3");
  grab_ = audio.loadSound(sounds + "grab.mp3");
  // Kept at the size the soil is drawn at, not scaled down every frame.
  soilSheet_ =
      std::make_shared<engine::ImageSheet>(engine_.images(), kSoilSheet, kSoilFrameW, kSoilFrameH, kSoilFrames, kSoilScale);
}

DiggingSpots::~DiggingSpots() {
  leave();
  engine::Audio& audio = engine_.audio();
  for (auto* s : {&plopp_, &klonk_, &tadaa_, &pop_, &snap_, &clink_, &grab_, &dinoSound_}) audio.release(*s);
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
  bursts_.create(group);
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
  resetButton_ = std::move(resetButton);
  dinoButton_ = std::move(dinoButton);
}

int DiggingSpots::play(const engine::SoundHandle& sound, bool ducks) {
  int channel = engine_.audio().play(sound, {.firstFreeFrom = kFirstEffectChannel, .ducks = ducks});
  if (channel > 0) levelChannels_.emplace_back(channel, sound.path());
  return channel;
}

void DiggingSpots::stopLevelSounds() {
  engine::Audio& audio = engine_.audio();
  auto channels = audio.channels();
  for (const auto& [channel, path] : levelChannels_) {
    size_t i = size_t(channel - 1);
    if (i < channels.size() && channels[i].playing && channels[i].sound == path) audio.stop(channel);
  }
  levelChannels_.clear();
}

void DiggingSpots::cancelLevel() {
  levelTasks_.cancelAll();
  stopLevelSounds();
  if (digTouch_) {
    engine_.input().releaseFocus(*digTouch_);
    manager_.stopEmitter();
  }
  digTouch_.reset();
  digSpot_.reset();
  assembling_ = false;
  life_.stop();
  bursts_.clear();
}

void DiggingSpots::leave() {
  cancelLevel();
  pictureRequests_.cancelAll();
  awaitedPictures_.clear();
  levelPictures_.clear();
  touchListener_.cancel();
  bursts_.remove();
  group_.reset();
  dino_.reset();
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
  makeDinosaur(level.dinoInfo);
  engine::Audio& audio = engine_.audio();
  audio.release(dinoSound_);
  if (level.dinoInfo) dinoSound_ = audio.loadSound(level.dinoInfo->sound);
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
  if (dino && dinoFrame_.first > 0) {
    awaitedPictures_.insert(dino->anim);
    pictureRequests_.add(images.loadSheetInBackground(dino->anim, dinoFrame_.first, dinoFrame_.second,
                                                      kDinoLargestScale, arrived(dino->anim)));
  }
}

bool DiggingSpots::awaitingPicture(const Spot& s) const {
  const int next = s.soil->visible ? s.soilFrame + 1 : s.soilFrame;
  const auto it = s.layers.find(next);
  return it != s.layers.end() && awaitedPictures_.count(it->second.icon->path()) > 0;
}

void DiggingSpots::makeDinosaur(const DinoInfo* dino) {
  if (dino_) dino_->removeSelf();
  dino_.reset();
  dinoFrame_ = {0, 0};
  if (!dino) return;
  // Two frames side by side in its strip, whose size comes from the file's header: the strip
  // is decoded when the dinosaur first shows.
  int w = 0, h = 0;
  if (const auto own = engine_.images().pixelSize(dino->anim)) {
    w = own->first;
    h = own->second;
  }
  dinoFrame_ = {w / 2, h};
  // Kept at the pixels of the largest it is drawn at, from the strip's denser file where the
  // screen needs it.
  auto sheet = std::make_shared<engine::ImageSheet>(engine_.images(), dino->anim, std::max(1, w / 2), std::max(1, h),
                                                     2, engine::ImageSheet::WhenDrawn{kDinoLargestScale});
  dino_ = std::make_shared<engine::Sprite>(
      sheet, std::vector<engine::SpriteSequence>{engine::SpriteSequence{"anim", {1, 2}, kDinoFrameMs, 0}});
  dino_->name = "dinoSprite";
  dino_->anchorX = dino_->anchorY = 0;
  dino_->xScale = dino_->yScale = kBoneShowScale;
  dino_->visible = false;
  if (group_) group_->insert(dino_);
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
  play(grab_);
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
    play(strokeSound(s));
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
  play(klonk_);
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
  play(clink_);
  play(plopp_);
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
      const bool resting = !(assembling_ && find.kind == FindKind::Bone) &&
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
  if (shrink_.active()) engine_.tweens().retarget(shrink_, intoTheButton());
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
  if (!level_ || !level_->bones) return;
  assembling_ = true;
  play(tadaa_, true);
  const auto& c = engine_.content();
  SkeletonOrigin o = skeletonOrigin(*level_->bones, c.viewableContentWidth(), c.viewableContentHeight());
  // Centred in the visible part of the content, which fill mode may start past its corner.
  o.x += c.viewableLeft();
  o.y += c.viewableTop();
  piecesToSkeleton(o);
  levelTasks_.add(engine_.timers().after(kAssembleMs, [this, o] { snapTogether(o); }));
  fadeInDinosaur(o);
  levelTasks_.add(engine_.timers().after(kAnimateAt, [this] { bringDinosaurToLife(); }));
  levelTasks_.add(engine_.timers().after(kShrinkAt, [this] { shrinkDinosaurIntoItsButton(); }));
  levelTasks_.add(engine_.timers().after(kResetPopAt, [this] { popUpResetButton(); }));
}

void DiggingSpots::snapTogether(const SkeletonOrigin& o) {
  // Every piece has reached its place: each snaps in with a puff of bone dust and stars, and
  // the whole skeleton shines.
  for (const FindPlace& place : pieces_) {
    const Piece& p = (*level_->bones)[size_t(findAt(place).index)];
    bursts_.snapAt(o.x + p.x + p.width / 2, o.y + p.y + p.height / 2);
  }
  const SkeletonBox box = skeletonBox(*level_->bones);
  bursts_.fanfareAround(o.x + box.xMin, o.y + box.yMin, box.width(), box.height());
  manager_.raise(bursts_.layer());
  play(snap_, true);
}

void DiggingSpots::piecesToSkeleton(const SkeletonOrigin& o) {
  for (const FindPlace& place : pieces_) {
    Find& f = findAt(place);
    const Piece& p = (*level_->bones)[size_t(f.index)];
    manager_.raise(f.icon);
    const bool docked = f.icon->xScale < f.show_scale;
    levelTasks_.add(engine_.tweens().to(f.icon, {.x = o.x + p.x + p.width / 2,
                                                 .y = o.y + p.y + p.height / 2,
                                                 .xScale = f.show_scale,
                                                 .yScale = f.show_scale,
                                                 .durationMs = kAssembleMs,
                                                 .easing = docked ? engine::Easing::OutBack : engine::Easing::Linear}));
  }
}

void DiggingSpots::fadeInDinosaur(const SkeletonOrigin& o) {
  if (!dino_) return;
  manager_.raise(dino_);
  dino_->alpha = 0;
  dino_->x = o.x;
  dino_->y = o.y;
  dino_->visible = true;
  levelTasks_.add(engine_.tweens().to(dino_, {.alpha = 1, .delayMs = kDinoFadeInAt, .durationMs = kDinoFadeInMs}));
}

void DiggingSpots::bringDinosaurToLife() {
  // The bones go, the dinosaur calls out and moves.
  for (const FindPlace& place : pieces_)
    levelTasks_.add(engine_.tweens().to(findAt(place).icon, {.alpha = 0, .durationMs = kPiecesFadeMs}));
  play(dinoSound_, true);
  if (!dino_) return;
  manager_.raise(dino_);
  dino_->setSequence("anim");
  dino_->play();
  life_.start(dino_, level_->motion, kAnimDuration, engine_.audio().durationMs(dinoSound_),
              [this] { play(dinoSound_, true); });
}

engine::TweenSpec DiggingSpots::intoTheButton() const {
  auto button = dinoButton_.lock();
  if (!button || !dino_ || dinoFrame_.first <= 0 || dinoFrame_.second <= 0) return {};
  // The button's own box (its reference point is its left edge at its vertical centre) and
  // the frame's shape fitted into it, centred: the Part's rule (the frame's corner on the
  // reference point) landed it half below the button.
  const double fit = std::min(button->width / dinoFrame_.first, button->height / dinoFrame_.second);
  const double w = dinoFrame_.first * fit, h = dinoFrame_.second * fit;
  const double scale = dino_->xScale > 0 ? dino_->xScale : kBoneShowScale;
  return {.x = button->x + button->width / 2 - w / 2,
          .y = button->y - h / 2,
          .width = w / scale,
          .height = h / scale};
}

void DiggingSpots::shrinkDinosaurIntoItsButton() {
  life_.stop();
  if (!dino_ || dinoButton_.expired()) return;
  engine::TweenSpec into = intoTheButton();
  into.durationMs = kShrinkMs;
  shrink_ = levelTasks_.add(engine_.tweens().to(dino_, into));
}

void DiggingSpots::popUpResetButton() {
  // Green, so the child sees where the next level is.
  if (auto button = resetButton_.lock()) {
    button->setFillColor(0, 1, 0);
    button->xScale = button->yScale = kPopFromScale;
    levelTasks_.add(engine_.tweens().to(button, {.xScale = kResetPopScale,
                                                 .yScale = kResetPopScale,
                                                 .durationMs = kResetPopMs,
                                                 .easing = engine::Easing::OutBack}));
  }
  play(pop_, true);
  if (dino_) dino_->visible = false;
  bounceDinoButton();
}

void DiggingSpots::bounceDinoButton() {
  // The dinosaur has gone into it.
  auto button = dinoButton_.lock();
  if (!button) return;
  std::weak_ptr<engine::DisplayObject> weak = button;
  levelTasks_.add(engine_.tweens().to(button, {.xScale = kBounceScale,
                                               .yScale = kBounceScale,
                                               .durationMs = kBounceUpMs,
                                               .easing = engine::Easing::OutCubic,
                                               .onComplete = [this, weak] {
                                                 if (auto b = weak.lock())
                                                   levelTasks_.add(engine_.tweens().to(
                                                       b, {.xScale = 1,
                                                           .yScale = 1,
                                                           .durationMs = kBounceDownMs,
                                                           .easing = engine::Easing::OutBack}));
                                               }}));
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
          {"assembling", assembling_},
          {"digging", digTouch_.has_value()},
          {"strokeIntervalMs", pacer_.intervalMs()},
          {"pendingTasks", levelTasks_.pending()}};
}

}  // namespace game

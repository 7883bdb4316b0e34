/*
 * Plays the finale of a level as a chain of timers and tweens, set going by start() and owned by
 * the level's task scope. newLevel() prepares the dinosaur, hidden; start() then stores the bones
 * and skeleton that later steps read back. The skeleton's origin is worked out once and handed to
 * the steps that place things, so bones, sparks and dinosaur line up. stop() halts the dinosaur's
 * motion and the bursts but leaves the scheduled steps to the scope's owner.
 */
#include "game/Scenes/Game/AssemblyShow.h"

#include <algorithm>

#include "engine/backend/Engine.h"
#include "game/Classes/Manager.h"
#include "game/Scenes/Game/LevelSounds.h"
#include "game/Scenes/Game/SkeletonLayout.h"

namespace game {
namespace {

constexpr double kAssemblyPopFromScale = 0.01;  // the reset button pops up from this
constexpr double kDinoFrameMs = 1000;

}  // namespace

AssemblyShow::AssemblyShow(engine::Engine& engine, const GameConfig& catalogue, Manager& manager, LevelSounds& sounds,
                           engine::TaskScope& levelTasks)
    : engine_(engine),
      manager_(manager),
      sounds_(sounds),
      levelTasks_(levelTasks),
      life_(engine),
      bursts_(engine::ParticleServices{engine.clock(), engine.random(), engine.images(), engine.content(),
                                       engine.frameListeners(), nullptr}) {
  engine::Audio& audio = engine_.audio();
  const std::string& folder = catalogue.soundsFolder;
  tadaa_ = audio.loadSound(folder + "star_tadaa.mp3");
  pop_ = audio.loadSound(folder + "star_pop.mp3");
  snap_ = audio.loadSound(folder + "snap.mp3");
}

AssemblyShow::~AssemblyShow() {
  leave();
  engine::Audio& audio = engine_.audio();
  for (auto* s : {&tadaa_, &pop_, &snap_, &dinoSound_}) audio.release(*s);
}

void AssemblyShow::create(const engine::GroupPtr& group) {
  group_ = group;
  bursts_.create(group);
}

void AssemblyShow::setButtons(std::weak_ptr<engine::DisplayObject> resetButton,
                              std::weak_ptr<engine::DisplayObject> dinoButton) {
  resetButton_ = std::move(resetButton);
  dinoButton_ = std::move(dinoButton);
}

void AssemblyShow::newLevel(const DinoInfo* dino) {
  bones_.clear();
  skeleton_.reset();
  // The group holds the sprite as well, so dropping this pointer alone would leave the last
  // level's dinosaur on the screen.
  if (dino_) dino_->removeSelf();
  dino_.reset();
  dinoFrame_ = {0, 0};
  engine::Audio& audio = engine_.audio();
  audio.release(dinoSound_);
  if (!dino) return;
  dinoSound_ = audio.loadSound(dino->sound);
  // Two frames side by side in its strip, whose size comes from the file's header: the strip
  // is decoded when the dinosaur first shows.
  int w = 0, h = 0;
  if (const auto own = engine_.images().pixelSize(dino->anim)) {
    w = own->first;
    h = own->second;
  }
  // A strip 400 wide gives frames 200 wide. If the size cannot be read the frame stays {0, 0},
  // which intoTheButton() takes as nothing to fit, while the sheet below is given at least 1 by 1.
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

// running_ falls back to false only here, so running() stays true after the last step until the
// show is stopped.
void AssemblyShow::stop() {
  running_ = false;
  life_.stop();
  bursts_.clear();
}

void AssemblyShow::leave() {
  stop();
  bursts_.remove();
  group_.reset();
  dino_.reset();
  bones_.clear();
  skeleton_.reset();
}

// Times count from this call: the bones fly until 1000 ms, the dinosaur fades in from 1500 to
// 2500, moves for kAnimDuration, then shrinks for 1000 before the reset button pops up. Without a
// skeleton nothing starts.
void AssemblyShow::start(std::vector<Bone> bones, std::shared_ptr<const PieceList> skeleton, DinoMotion motion) {
  if (!skeleton) return;
  bones_ = std::move(bones);
  skeleton_ = std::move(skeleton);
  motion_ = motion;
  running_ = true;
  sounds_.play(tadaa_, true);
  const auto& c = engine_.content();
  SkeletonOrigin o = skeletonOrigin(*skeleton_, c.viewableContentWidth(), c.viewableContentHeight());
  // Centred in the visible part of the content, which fill mode may start past its corner.
  o.x += c.viewableLeft();
  o.y += c.viewableTop();
  piecesToSkeleton(o);
  // The origin is captured by value because the timer fires after this function has returned.
  levelTasks_.add(engine_.timers().after(kAssembleMs, [this, o] { snapTogether(o); }));
  // Comes after piecesToSkeleton() so that the dinosaur is raised last and lies over the bones.
  fadeInDinosaur(o);
  levelTasks_.add(engine_.timers().after(kAnimateAt, [this] { bringDinosaurToLife(); }));
  levelTasks_.add(engine_.timers().after(kShrinkAt, [this] { shrinkDinosaurIntoItsButton(); }));
  levelTasks_.add(engine_.timers().after(kResetPopAt, [this] { popUpResetButton(); }));
}

// bone.index must be a valid place in skeleton_. A piece at 100, 40 wide, with the origin at 20,
// puts the bone's centre at 140.
engine::Point AssemblyShow::placeOf(const Bone& bone, const SkeletonOrigin& o) const {
  const Piece& p = (*skeleton_)[size_t(bone.index)];
  return {o.x + p.x + p.width / 2, o.y + p.y + p.height / 2};
}

void AssemblyShow::piecesToSkeleton(const SkeletonOrigin& o) {
  for (const Bone& bone : bones_) {
    const engine::Point place = placeOf(bone, o);
    manager_.raise(bone.icon);
    // A bone still smaller than its show scale, say 0.3 against 0.5, grows as it flies and
    // overshoots a little before settling; one already at that scale glides evenly.
    const bool docked = bone.icon->xScale < bone.showScale;
    levelTasks_.add(engine_.tweens().to(bone.icon, {.x = place.x,
                                                    .y = place.y,
                                                    .xScale = bone.showScale,
                                                    .yScale = bone.showScale,
                                                    .durationMs = kAssembleMs,
                                                    .easing = docked ? engine::Easing::OutBack : engine::Easing::Linear}));
  }
}

void AssemblyShow::snapTogether(const SkeletonOrigin& o) {
  // Every piece has reached its place: each snaps in with a puff of bone dust and stars, and
  // the whole skeleton shines.
  for (const Bone& bone : bones_) {
    const engine::Point place = placeOf(bone, o);
    bursts_.snapAt(place.x, place.y);
  }
  const SkeletonBox box = skeletonBox(*skeleton_);
  bursts_.fanfareAround(o.x + box.xMin, o.y + box.yMin, box.width(), box.height());
  manager_.raise(bursts_.layer());
  sounds_.play(snap_, true);
}

void AssemblyShow::fadeInDinosaur(const SkeletonOrigin& o) {
  if (!dino_) return;
  manager_.raise(dino_);
  // Made transparent before it is shown, since the fade waits 1500 ms and the dinosaur would
  // otherwise stand over the flying bones.
  dino_->alpha = 0;
  dino_->x = o.x;
  dino_->y = o.y;
  dino_->visible = true;
  levelTasks_.add(engine_.tweens().to(dino_, {.alpha = 1, .delayMs = kDinoFadeInAt, .durationMs = kDinoFadeInMs}));
}

void AssemblyShow::bringDinosaurToLife() {
  // The bones go, the dinosaur calls out and moves.
  for (const Bone& bone : bones_)
    levelTasks_.add(engine_.tweens().to(bone.icon, {.alpha = 0, .durationMs = kPiecesFadeMs}));
  sounds_.play(dinoSound_, true);
  if (!dino_) return;
  // snapTogether() raised the bursts' layer in the meantime, so the dinosaur is raised again.
  manager_.raise(dino_);
  dino_->setSequence("anim");
  dino_->play();
  life_.start(dino_, motion_, kAnimDuration, engine_.audio().durationMs(dinoSound_),
              [this] { sounds_.play(dinoSound_, true); });
}

// A frame of 200 by 100 and a button of 50 by 50 give a fit of 0.25, so 50 by 25 on screen. At a
// sprite scale of 0.5 the tween aims at 100 by 50, because the scale stays and still multiplies
// width and height. The spec is empty when the button, the dinosaur or the frame's size is
// missing.
engine::TweenSpec AssemblyShow::intoTheButton() const {
  auto button = dinoButton_.lock();
  if (!button || !dino_ || dinoFrame_.first <= 0 || dinoFrame_.second <= 0) return {};
  // The button's own box (its reference point is its left edge at its vertical centre) and
  // the frame's shape fitted into it, centred: the frame's corner on the reference point
  // would land it half below the button.
  const double fit = std::min(button->width / dinoFrame_.first, button->height / dinoFrame_.second);
  const double w = dinoFrame_.first * fit, h = dinoFrame_.second * fit;
  const double scale = dino_->xScale > 0 ? dino_->xScale : kBoneShowScale;
  return {.x = button->x + button->width / 2 - w / 2,
          .y = button->y - h / 2,
          .width = w / scale,
          .height = h / scale};
}

void AssemblyShow::shrinkDinosaurIntoItsButton() {
  // The motion ends first, so that it does not work against the tween and the scale that
  // intoTheButton() reads no longer changes.
  life_.stop();
  if (!dino_ || dinoButton_.expired()) return;
  engine::TweenSpec into = intoTheButton();
  into.durationMs = kShrinkMs;
  shrink_ = levelTasks_.add(engine_.tweens().to(dino_, into));
}

void AssemblyShow::layout() {
  // Only a shrink in flight needs a new target; one that starts later reads the button's place at
  // that time.
  if (shrink_.active()) engine_.tweens().retarget(shrink_, intoTheButton());
}

void AssemblyShow::popUpResetButton() {
  // Green, so the child sees where the next level is.
  if (auto button = resetButton_.lock()) {
    button->setFillColor(0, 1, 0);
    button->xScale = button->yScale = kAssemblyPopFromScale;
    levelTasks_.add(engine_.tweens().to(button, {.xScale = kResetPopScale,
                                                 .yScale = kResetPopScale,
                                                 .durationMs = kResetPopMs,
                                                 .easing = engine::Easing::OutBack}));
  }
  sounds_.play(pop_, true);
  // This step is timed at kShrinkAt + kShrinkMs, the moment the shrink ends, so the sprite
  // vanishes at the size of the button.
  if (dino_) dino_->visible = false;
  bounceDinoButton();
}

void AssemblyShow::bounceDinoButton() {
  // The dinosaur has gone into it.
  auto button = dinoButton_.lock();
  if (!button) return;
  // The callback holds the button weakly so as not to keep it alive; if the button is gone by
  // then, the return to scale 1 is skipped.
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

}  // namespace game

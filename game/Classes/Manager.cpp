#include "game/Classes/Manager.h"

#include "engine/backend/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Classes/LevelDraw.h"
#include "game/Configs/AudioChannels.h"

namespace game {

engine::ParticleType dustParticle() {
  engine::ParticleType t;
  t.image = "Resource/gfx/particle_point.png";
  t.imageWidth = t.imageHeight = 32;
  t.tint = {133 / 255.0f, 88 / 255.0f, 27 / 255.0f, 1};
  t.alphaStart = 0.7;
  t.alphaStartRandom = 0.3;
  t.scaleStart = 0.4;
  t.scaleGrowthPerSecond = 0.5;
  t.scaleMax = 0.6;
  t.directionSpread = 90;
  t.speedStart = 100;
  t.speedRandom = 50;
  t.dampingPerSecond = 4;
  t.gravityY = 0.02 * 0.98 * 1000;
  t.fadeStartMs = 500;
  t.fadePerSecond = 1.0;
  t.maxLifeMs = 1500;
  t.killOutsideScreen = true;
  return t;
}

namespace {
constexpr double kDustPeriodMs = 99999;
constexpr double kDustRate = 25;
}  // namespace

Manager::Manager(engine::Engine& engine, GlobalState& state, const GameConfig& catalogue, CollectionPanel& dinos,
                 CollectionPanel& drops, std::function<std::string(int)> dinoName)
    : engine_(engine), state_(state), catalogue_(catalogue), dinos_(dinos), drops_(drops), dinoName_(std::move(dinoName)) {}

Manager::~Manager() {
  if (dust_) dust_->cleanUp();
}

void Manager::initLevel() {
  setBackground();
  setMusic();
  draw();
}

void Manager::setBackground() {
  backgroundRequest_.reset();
  levelInfo_.level = engine::uniformInt(engine_.random(), 1, GameConfig::levels_max);
  auto group = state_.group.lock();
  if (!group || catalogue_.levels.size() < size_t(levelInfo_.level)) {
    if (background_) background_->removeSelf();
    background_.reset();
    return;
  }
  const std::string path = catalogue_.levels[size_t(levelInfo_.level - 1)];
  // Decoded in the background, once, at the pixels it fills on screen: the last level's
  // picture stays until this one has arrived, so a new level never waits for a decode. A
  // newer level (or leaving the screen) outdates the request.
  const auto [w, h] = coveredSize(path);
  backgroundRequest_ = std::make_shared<int>(0);
  std::weak_ptr<int> request = backgroundRequest_;
  engine_.images().loadInBackground(path, w, h, [this, request, path](const engine::PicturePtr&) {
    if (!request.expired()) showBackground(path);
  });
}

void Manager::showBackground(const std::string& path) {
  auto group = state_.group.lock();
  if (!group) return;
  if (background_) background_->removeSelf();
  // The store keeps the picture just decoded (the completion holds it): found, not decoded
  // again, unless the window changed size meanwhile.
  const auto [w, h] = coveredSize(path);
  background_ = std::make_shared<engine::Image>(engine_.images(), path, w, h);
  background_->name = "GameBackground";
  layoutBackground();
  group->insert(0, background_);
}

std::pair<double, double> Manager::coveredSize(const std::string& path) {
  const auto& c = engine_.content();
  // The file's size from its header, scaled uniformly to cover the whole window (spare
  // strips included).
  const auto own = engine_.images().pixelSize(path);
  const double w = own ? own->first : c.screenWidth();
  const double h = own ? own->second : c.screenHeight();
  const double s = coverScale(w, h, c.screenWidth(), c.screenHeight());
  return {w * s, h * s};
}

void Manager::layoutBackground() {
  if (!background_) return;
  const auto& c = engine_.content();
  const auto [w, h] = coveredSize(background_->path());
  background_->setStatedSize(w, h);
  background_->x = c.centerX();
  background_->y = c.centerY();
}

void Manager::setMusic() {
  engine::Audio& audio = engine_.audio();
  int track = engine::uniformInt(engine_.random(), 1, GameConfig::music_max);
  if (audio.isPlaying(kMusicChannel)) audio.stop(kMusicChannel);
  if (music_) audio.release(music_);
  // The level's music plays softly, and not at all when the music setting is off.
  audio.setVolume(kMusicChannel, state_.musicSetting ? kMusicVolume : 0);
  if (catalogue_.music.size() < size_t(track)) return;
  music_ = audio.loadStream(catalogue_.music[size_t(track - 1)]);
  audio.play(music_, {.channel = kMusicChannel, .loops = -1});
}

void Manager::draw() {
  LevelDraw d = drawLevel(engine_.random(), state_.lastDino, state_.lastDrop1, state_.lastDrop2,
                          GameConfig::MaxDinoIcon, GameConfig::MaxDropIcon);
  state_.lastDino = d.dino;
  levelInfo_.dino = d.dino;
  levelInfo_.dinoInfo = &catalogue_.dinoInfo.at(size_t(d.dino - 1));
  levelInfo_.dinoName = dinoName_(d.dino);
  levelInfo_.drop1 = d.drop1;
  levelInfo_.drop2 = d.drop2;
  state_.lastDrop1 = d.drop1;
  state_.lastDrop2 = d.drop2;
}

void Manager::setup(const engine::GroupPtr& group) {
  if (dust_) dust_->cleanUp();
  if (dustLayer_) dustLayer_->removeSelf();
  // Inside the screen, not above every scene: revealed finds and the panels cover the dust.
  dustLayer_ = engine::Group::create();
  dustLayer_->name = "DustLayer";
  group->insert(dustLayer_);
  dinos_.create(group);
  drops_.create(group);
  dust_.emplace(engine::ParticleServices{engine_.clock(), engine_.random(), engine_.images(), engine_.content(),
                                         engine_.frameListeners(), dustLayer_});
  dust_->startUpdates();
  const auto& c = engine_.content();
  dust_->createEmitter(kEmitter, {.x = c.contentWidth() * 0.5, .y = c.contentHeight(), .direction = 0});
  dust_->createParticleType(kDust, dustParticle());
  dust_->attach(kDust, kEmitter);
}

void Manager::raise(const engine::DisplayObjectPtr& object) {
  if (auto parent = object->parent()) parent->toFront(object);
  // The open one last, so it stays above the other while that one slides away.
  CollectionPanel& open = dinos_.shown() ? dinos_ : drops_;
  CollectionPanel& other = &open == &dinos_ ? drops_ : dinos_;
  other.toFront();
  open.toFront();
}

void Manager::startEmitter(double x, double y) {
  if (!dust_) return;
  dust_->setPosition(kEmitter, x, y);
  dust_->start(kEmitter, kDustPeriodMs, kDustRate);
}

void Manager::setEmitterPosition(double x, double y) {
  if (dust_) dust_->setPosition(kEmitter, x, y);
}

void Manager::stopEmitter() {
  if (dust_) dust_->stop(kEmitter);
}

bool Manager::emitting() const { return dust_ && dust_->emitting(kEmitter); }

void Manager::toggleDinos(ButtonHost& host) {
  host.enableButtons(false);
  dinos_.show(host);
}

void Manager::toggleDrops(ButtonHost& host) {
  host.enableButtons(false);
  drops_.show(host);
}

void Manager::destroy() {
  engine::logLine("destroy");
  if (dust_) dust_->cleanUp();
  dust_.reset();
  if (dustLayer_) dustLayer_->removeSelf();
  dustLayer_.reset();
  // The background left with the screen's group; one still decoding is not shown.
  backgroundRequest_.reset();
  background_.reset();
}

nlohmann::json Manager::levelInfoJson() const {
  if (!hasLevel()) return nullptr;
  return {{"level", levelInfo_.level},     {"dino", levelInfo_.dino},   {"dinoName", levelInfo_.dinoName},
          {"anim", levelInfo_.dinoInfo->anim}, {"sound", levelInfo_.dinoInfo->sound}, {"drop1", levelInfo_.drop1}, {"drop2", levelInfo_.drop2}};
}

}  // namespace game

/*
 * Sets up each level by drawing its landscape, music, dinosaur and items at random, and owns the
 * dust, background and panels around them. setup() builds the layers in a group, initLevel()
 * overwrites the level record, and destroy() lets go of the dust and the picture. The last draw is
 * kept in the shared state, so the next one can avoid it.
 */
#include "game/Classes/Manager.h"

#include "engine/backend/Engine.h"
#include "engine/core/Random.h"
#include "game/Classes/LevelDraw.h"

namespace game {

Manager::Manager(engine::Engine& engine, GlobalState& state, const GameConfig& catalogue, CollectionPanel& dinos,
                 CollectionPanel& drops, std::function<std::string(int)> dinoName, std::weak_ptr<engine::Group> group)
    : engine_(engine),
      state_(state),
      catalogue_(catalogue),
      dinoName_(std::move(dinoName)),
      group_(std::move(group)),
      background_(engine.images(), engine.content()),
      music_(engine.audio(), engine.resourceArrival()),
      dust_(engine::ParticleServices{engine.clock(), engine.random(), engine.images(), engine.content(),
                                     engine.frameListeners(), nullptr}),
      panels_(dinos, drops) {}

void Manager::initLevel() {
  setBackground();
  setMusic();
  draw();
}

void Manager::setBackground() {
  levelInfo_.level = engine::uniformInt(engine_.random(), 1, GameConfig::levels_max);
  // The level number is drawn and recorded even when there is no group or no landscape for it.
  if (group_.expired() || catalogue_.levels.size() < size_t(levelInfo_.level)) {
    background_.clear();
    return;
  }
  background_.show(catalogue_.levels[size_t(levelInfo_.level - 1)], group_);
}

void Manager::setMusic() {
  const int track = engine::uniformInt(engine_.random(), 1, GameConfig::music_max);
  // A track missing from the catalogue becomes an empty path, which stops the old music and starts
  // nothing.
  const bool known = size_t(track) <= catalogue_.music.size();
  music_.play(known ? catalogue_.music[size_t(track - 1)] : std::string(), state_.musicSetting);
}

void Manager::draw() {
  LevelDraw d = drawLevel(engine_.random(), state_.lastDino, state_.lastDrop1, state_.lastDrop2,
                          GameConfig::MaxDinoIcon, GameConfig::MaxDropIcon);
  state_.lastDino = d.dino;
  levelInfo_.dino = d.dino;
  // Points into the catalogue, whose entries must stay in place while the record is used; at()
  // throws if the drawn number has no entry.
  levelInfo_.dinoInfo = &catalogue_.dinoInfo.at(size_t(d.dino - 1));
  levelInfo_.dinoName = dinoName_(d.dino);
  levelInfo_.drop1 = d.drop1;
  levelInfo_.drop2 = d.drop2;
  state_.lastDrop1 = d.drop1;
  state_.lastDrop2 = d.drop2;
}

void Manager::setup(const engine::GroupPtr& group) {
  // Dust goes in before the panels, so that an open panel covers it.
  dust_.create(group);
  panels_.create(group);
}

void Manager::destroy() {
  dust_.remove();
  background_.forget();
}

}  // namespace game

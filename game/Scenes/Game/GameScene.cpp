#include "game/Scenes/Game/GameScene.h"

#include "engine/backend/Engine.h"
#include "engine/core/Log.h"
#include "engine/text/BitmapFonts.h"
#include "game/Classes/GlobalState.h"
#include "game/Classes/Translation.h"
#include "game/Classes/UserData.h"
#include "game/Configs/AudioChannels.h"
#include "game/Libs/GoogleAnalytics/GoogleAnalytics.h"
#include "game/Scenes/Game/Autoplay.h"
#include "game/Scenes/Game/GameScreenFiles.h"
#include "game/Scenes/Shared/LoadingText.h"
#include "game/Scenes/Shared/SceneNames.h"
#include "game/Scenes/Shared/SharedAssets.h"
#include "game/Scenes/Shared/TitleStyle.h"

namespace game {
namespace {

constexpr const char* kResetImage = "Resource/Images/Buttons/game_reset.png";
constexpr const char* kDropImage = "Resource/Images/Buttons/drop_trophy.png";
constexpr const char* kDinoImage = "Resource/Images/Buttons/dino_trophy.png";
constexpr double kButtonY = 0.7 * GameButton::kSize;
constexpr double kButtonPitch = 1.5 * GameButton::kSize;  // from the window's right edge, button by button
constexpr double kDenseCharsetScale = 0.6;  // the loading text's charset where pixels are denser than units

}  // namespace

GameScene::GameScene(Services services) : services_(services) {}

GameScene::~GameScene() { cleanUp(); }

std::shared_ptr<GameButton> GameScene::makeButton(const char* image, std::function<void()> action) {
  return GameButton::create(services_.engine.images(), services_.engine.input(), image, std::move(action));
}

void GameScene::layout() {
  const auto& c = services_.engine.content();
  // The three buttons stand against the visible area's top-right corner, so none is cut off
  // in fill mode, left in a strip in fit mode or put under a notch.
  int index = 1;
  for (const auto& b : {resetButton_, dropTrophyButton_, dinoTrophyButton_}) {
    if (b) {
      b->x = c.visibleRight() - index * kButtonPitch;
      b->y = c.visibleTop() + kButtonY;
    }
    ++index;
  }
  if (level_) level_->layout();
  // The hint comes down beside the buttons, never over them.
  if (hint_) hint_->layout(dinoTrophyButton_ ? dinoTrophyButton_->x : c.visibleRight());
  if (instructions_) instructions_->layout();
}

void GameScene::created(const engine::SceneEvent&) {
  engine::Engine& engine = services_.engine;
  buildExitHint();
  navigation_ = engine.audio().loadSound(kNavigationSound);
  keyListener_ = scope().add(engine.input().addKeyListener([this](const engine::KeyEvent& e) { return onKey(e); }));
  buildLoadingText();
  built_ = true;
  // In the browser the screen's pictures and sounds may still be on their way (they are
  // fetched after the menu's first frame): the level starts once every one has arrived, with
  // "Loading..." up until then, so no find is ever shown, counted or saved without its picture.
  // A picture one of whose twins is there already is drawn from it, the sharper one taken
  // when it comes.
  engine::io::ResourceArrival& arrival = engine.resourceArrival();
  const auto reads = [&catalogue = services_.catalogue, &arrival](const std::string& path) {
    return gameScreenReads(catalogue, path) && !arrival.twinThere(path);
  };
  if (!arrival.anyOnItsWay(reads)) {
    buildLevel();
    return;
  }
  loadingText_->visible = true;
  scope().add(arrival.whenArrived(reads, [this] {
    buildLevel();
    if (entered_) enterLevel();
  }));
}

void GameScene::buildLevel() {
  makeButtons();
  startLevel();
  showButtonsAndDock();
  level_->manager().setup(view());
  view()->toFront(loadingText_);
  loadingText_->visible = false;
  layout();
}

void GameScene::makeButtons() {
  resetButton_ = makeButton(kResetImage, [this] { onReset(); });
  resetButton_->name = "resetButton";
  dropTrophyButton_ = makeButton(kDropImage, [this] { onDrops(); });
  dropTrophyButton_->name = "dropTrophyButton";
  dinoTrophyButton_ = makeButton(kDinoImage, [this] { onDinos(); });
  dinoTrophyButton_->name = "dinoTrophyButton";
}

void GameScene::buildExitHint() {
  engine::Engine& engine = services_.engine;
  const std::string exitText = services_.translation.getString(exitHintStringId(engine.device(), StringId::ExitTwice));
  hint_ = std::make_unique<ExitHint>(engine, exitText);
  backKeys_ = BackKeyCounter{};
}

void GameScene::startLevel() {
  level_ = std::make_unique<Level>(Level::Services{.engine = services_.engine,
                                                   .state = services_.state,
                                                   .catalogue = services_.catalogue,
                                                   .userData = services_.userData,
                                                   .viewableShortSide = services_.viewableShortSide},
                                   view());
  DiggingSpots& spots = level_->spots();
  spots.loadSounds();
  level_->manager().initLevel();
  // The draw is saved as the level starts, so a kill before the next find never repeats it.
  services_.userData.save();
  spots.create(view());
  spots.setButtons(resetButton_, dinoTrophyButton_);
  spots.reset(level_->manager().levelInfo());
}

void GameScene::showButtonsAndDock() {
  view()->insert(resetButton_);
  view()->insert(dinoTrophyButton_);
  view()->insert(dropTrophyButton_);
  level_->dock().reset();
  level_->dock().create(view());
}

void GameScene::buildLoadingText() {
  engine::Engine& engine = services_.engine;
  engine::BitmapFonts& fonts = services_.bitmapFonts;
  fonts.registerCharset(kCharset, std::string(kCharset) + ".fnt");
  fonts.scaleCharset(kCharset, engine.content().contentScale() < 1 ? kDenseCharsetScale : 1);
  // The title's style, centred on the screen's middle whatever the title's own origin.
  engine::BitmapTextStyle style = titleStyle(services_.catalogue.menuText.params);
  style.originY = engine::TextVAlign::Center;
  loadingText_ = makeLoadingText(fonts, engine.fonts(),
                                 {.charset = kCharset,
                                  .text = services_.translation.getString(StringId::Loading),
                                  .x = engine.content().centerX(),
                                  .y = engine.content().centerY(),
                                  .style = style},
                                 kLoadingSystemSize);
  view()->insert(loadingText_);
  loadingText_->visible = false;
}

void GameScene::entered(const engine::SceneEvent&) {
  engine::Engine& engine = services_.engine;
  entered_ = true;
  engine.scenes().purgeScene(kMenuScene);
  scope().add(engine.onResize([this] { layout(); }));
  if (level_) enterLevel();
}

void GameScene::enterLevel() {
  engine::Engine& engine = services_.engine;
  if (services_.state.numberOfLaunches == 1) instructions_ = std::make_unique<InstructionsOverlay>(engine, view(), scope());
  if (services_.autoplay) autoplay_ = std::make_unique<Autoplay>(services_.engine, *this, scope());
}

void GameScene::exited(const engine::SceneEvent&) { cleanUp(); }

void GameScene::destroyed(const engine::SceneEvent&) { cleanUp(); }

void GameScene::cleanUp() {
  if (!built_) return;
  built_ = false;
  entered_ = false;
  autoplay_.reset();
  keyListener_.cancel();
  hint_.reset();
  engine::Audio& audio = services_.engine.audio();
  audio.stop(kMusicChannel);
  level_.reset();
  for (auto* b : {&resetButton_, &dropTrophyButton_, &dinoTrophyButton_}) {
    if (*b) (*b)->removeSelf();
    b->reset();
  }
  deleteLoadingText(loadingText_);
  loadingText_.reset();
  instructions_.reset();
  audio.release(navigation_);
}

void GameScene::enableButtons(bool enabled) {
  for (auto* b : {&resetButton_, &dropTrophyButton_, &dinoTrophyButton_}) {
    if (*b) (*b)->enabled = enabled;
  }
}

void GameScene::playNavigation() { services_.engine.audio().play(navigation_, {.firstFreeFrom = kFirstEffectChannel}); }

void GameScene::onReset() {
  // A second tap before the new level is built would draw twice and may repeat the level before.
  if (pendingLevel_.active()) return;
  playNavigation();
  if (loadingText_) {
    view()->toFront(loadingText_);
    loadingText_->visible = true;
  }
  // The old level is over the moment the child asks for a new one.
  level_->cancel();
  pendingLevel_ = scope().add(services_.engine.timers().after(kNewLevelDelayMs, [this] { newLevel(); }));
}

void GameScene::newLevel() {
  if (!level_) return;
  const LevelInfo& level = level_->next();
  services_.userData.save();
  if (services_.ga) services_.ga->screenView(level.level);
  resetButton_->setFillColor(1, 1, 1);
  engine::Tweens& tweens = services_.engine.tweens();
  for (const auto& b : {resetButton_, dinoTrophyButton_, dropTrophyButton_}) {
    level_->manager().raise(b);
    tweens.cancelAll(b.get());
    scope().add(tweens.to(b, {.xScale = 1, .yScale = 1, .durationMs = kButtonSettleMs}));
  }
  if (loadingText_) loadingText_->visible = false;
}

void GameScene::onDinos() {
  playNavigation();
  level_->manager().toggleDinos(*this);
}

void GameScene::onDrops() {
  playNavigation();
  level_->manager().toggleDrops(*this);
}

bool GameScene::onKey(const engine::KeyEvent& event) {
  if (event.phase != engine::KeyPhase::Up) return false;
  switch (backKeys_.release(services_.engine.nowMs())) {
    case BackKeyCounter::Action::ShowHint:
      if (hint_) hint_->show();
      return true;
    case BackKeyCounter::Action::LeaveToPlatform: return false;
    case BackKeyCounter::Action::Nothing: return true;
  }
  return true;
}

}  // namespace game

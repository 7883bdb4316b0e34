/*
 * Shows the settings over a background picture, in a toolkit window whose switches and sliders
 * write straight into the shared game state. Creation loads the sound, builds the window and
 * starts listening for keys; entering fits the picture to the screen and removes the other scenes.
 * The OK button and the key listener both end in the same leaving step, which starts a fade to the
 * previous scene. Once the scene has been left, the user data is saved and the sound, window and
 * listener are given up.
 */
#include "game/Scenes/settingScene.h"

#include "engine/backend/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/ScreenCover.h"
#include "engine/gui/Gui.h"
#include "game/Classes/AudioSettings.h"
#include "game/Classes/GlobalState.h"
#include "game/Classes/Translation.h"
#include "game/Classes/UserData.h"
#include "game/Configs/AudioChannels.h"
#include "game/Scenes/RatingLink.h"
#include "game/Scenes/SceneNames.h"
#include "game/Scenes/SettingsSliderText.h"

namespace game {

namespace {

constexpr const char* kNavigationSound = "Resource/Sounds/navigation.mp3";
constexpr const char* kBackground = "Resource/Images/Backgrounds/splash.jpg";
constexpr double kFadeMs = 100;
// A switch row: the switch is 40 units tall and its label as tall, so their middles line up.
constexpr double kRowHeight = 40;

using engine::gui::Dim;
using engine::gui::Placement;

// Position and width are fractions, while a height, when given, is in fixed units. Without one the
// height stays unset, as for the buttons and sliders.
Placement at(double x, double y, double width, std::optional<double> heightUnits = std::nullopt) {
  Placement p{Dim::frac(x), Dim::frac(y), Dim::frac(width), std::nullopt};
  if (heightUnits) p.height = Dim::units(*heightUnits);
  return p;
}

const char* word(bool on) { return on ? "true" : "false"; }

}  // namespace

settingScene::settingScene(Services services) : services_(services) {
  services_.gui.setAllowedOrientations(
      {engine::gui::Orientation::LandscapeRight, engine::gui::Orientation::LandscapeLeft});
}

void settingScene::created(const engine::SceneEvent&) {
  engine::Engine& engine = services_.engine;
  const auto& c = engine.content();
  // Held for the scene's whole life: leave() plays it and exited() releases it.
  navigationSound_ = engine.audio().loadStream(kNavigationSound);

  background_ = engine::screenCoveringImage(engine.images(), kBackground, c);
  background_->name = "settingsBackground";
  // High contrast hides the picture. The contrast switch changes the same flag later, so both
  // places must agree.
  background_->visible = !services_.state.cviSetting;
  view()->insert(background_);

  buildWindow();
  keyListener_ = scope().add(engine.input().addKeyListener([this](const engine::KeyEvent& e) { return onKey(e); }));
}

// Applies to the row labels beside the switches; the window's caption stays centred in either
// direction.
engine::TextAlign settingScene::labelAlign() const {
  return services_.translation.rightToLeft() ? engine::TextAlign::Right : engine::TextAlign::Left;
}

// Each row has a fixed vertical fraction: music 0, sound 0.15, the optional row 0.30, sliders from
// 0.45, rating 0.65 and OK 0.825. A row that is left out therefore leaves a gap, and the rows
// below it do not move up.
void settingScene::buildWindow() {
  const auto& c = services_.engine.content();
  const Translation& t = services_.translation;
  GlobalState& state = services_.state;

  engine::gui::WindowSpec spec;
  spec.name = kWindowName;
  spec.caption = t.getString(StringId::SettingsTitle);
  spec.captionAlign = engine::TextAlign::Center;
  // Portrait content gets the narrower window: 320 x 480 gives 300, while 480 x 320, or a square
  // area, gives 420.
  spec.width = c.contentHeight() > c.contentWidth() ? 300 : 420;
  spec.height = 300;
  spec.closeButton = false;
  spec.bringToFrontOnTap = false;
  window_ = services_.gui.createWindow(std::move(spec));

  window_->addLabel({.name = "musicSliderLabel",
                     .text = t.getString(StringId::SettingsMusic),
                     .align = labelAlign(),
                     .place = at(0.10, 0, 0.4, kRowHeight)});
  window_->addSwitch({.name = "musicSwitch",
                      .on = state.musicSetting,
                      .onChange = [this](bool on) { setMusic(on); },
                      .place = at(0.70, 0, 0.5, kRowHeight)});
  window_->addLabel({.name = "soundSliderLabel",
                     .text = t.getString(StringId::SettingsSound),
                     .align = labelAlign(),
                     .place = at(0.10, 0.15, 0.4, kRowHeight)});
  window_->addSwitch({.name = "soundSwitch",
                      .on = state.soundSetting,
                      .onChange = [this](bool on) { setSound(on); },
                      .place = at(0.70, 0.15, 0.5, kRowHeight)});
  addOptionalRow();
  // An unset option counts as false, so the sliders appear only when they are asked for.
  if (state.showSlidersOnSettingsMenu.value_or(false)) addSliders();

  window_->addButton({.name = "rateButton",
                      .caption = t.getString(StringId::SettingsRate),
                      .onRelease =
                          [this] {
                            // The flag is set by the press itself, whether or not openRating finds
                            // a page to open.
                            services_.state.rateApp = true;
                            openRating(services_.engine, services_.state);
                          },
                      .place = at(0.325, 0.65, 0.35)});
  window_->addButton({.name = "okButton", .caption = t.getString(StringId::Ok), .onRelease = [this] { leave(); },
                      .place = at(0.40, 0.825, 0.2)});
  // Laid out once, after the last widget has been added.
  window_->layout();
}

// The contrast and rewards switches share one place and the same widget names, so at most one of
// them may be built. Contrast wins when both flags are set; with neither, the row stays empty.
void settingScene::addOptionalRow() {
  const Translation& t = services_.translation;
  GlobalState& state = services_.state;
  if (state.showCVISettingsButton) {
    window_->addLabel({.name = "contrastLabel",
                       .text = t.getString(StringId::SettingsHighContrast),
                       .align = labelAlign(),
                       .place = at(0.10, 0.30, 0.4, kRowHeight)});
    window_->addSwitch({.name = "contrastButton",
                        .on = state.cviSetting,
                        .onChange =
                            [this](bool on) {
                              engine::logLine(word(on));
                              services_.state.cviSetting = on;
                              // Takes effect at once, without rebuilding the scene; the switch
                              // being on means the picture is off.
                              background_->visible = !on;
                            },
                        .place = at(0.70, 0.30, 0.5, kRowHeight)});
  } else if (state.showDisableRewardsButton) {
    window_->addLabel({.name = "contrastLabel",
                       .text = t.getString(StringId::SettingsRewards),
                       .align = labelAlign(),
                       .place = at(0.10, 0.30, 0.4, kRowHeight)});
    window_->addSwitch({.name = "contrastButton",
                        .on = state.rewardSetting,
                        .onChange =
                            [this](bool on) {
                              engine::logLine(word(on));
                              services_.state.rewardSetting = on;
                            },
                        .place = at(0.70, 0.30, 0.5, kRowHeight)});
  }
}

void settingScene::addSliders() {
  GlobalState& state = services_.state;
  window_->addLabel({.name = "speedSliderLabel", .text = "Speed:", .place = at(0.10, 0.45, 0.4)});
  // The steps allow four speeds: -100, -50, 0 and 50. The log line and the text shown for the
  // value come from the same function, so they read alike.
  window_->addSlider({.name = "speedSlider",
                      .min = -100,
                      .max = 50,
                      .step = 50,
                      .value = state.speedSetting,
                      .onChange =
                          [this](double v) {
                            engine::logLine(speedText(v));
                            services_.state.speedSetting = v;
                          },
                      .valueText = speedText,
                      .place = at(0.20, 0.47, 0.2)});
  window_->addLabel({.name = "sizeSliderLabel", .text = "Size:", .place = at(0.55, 0.45, 0.4)});
  // Five sizes, from 0.2 to 1 in steps of 0.2.
  window_->addSlider({.name = "sizeSlider",
                      .min = 0.2,
                      .max = 1,
                      .step = 0.2,
                      .value = state.sizeSetting,
                      .onChange =
                          [this](double v) {
                            engine::logLine(sizeText(v));
                            services_.state.sizeSetting = v;
                          },
                      .valueText = sizeText,
                      .place = at(0.625, 0.47, 0.2)});
}

// Stores the choice and applies it to the running audio in the same call, so the state and what is
// heard do not drift apart. setSound() does the same for the effects.
void settingScene::setMusic(bool on) {
  engine::logLine(word(on));
  services_.state.musicSetting = on;
  applyMusicSetting(services_.engine.audio(), on);
}

void settingScene::setSound(bool on) {
  engine::logLine(word(on));
  services_.state.soundSetting = on;
  applySoundSetting(services_.engine.audio(), on);
}

void settingScene::entered(const engine::SceneEvent&) {
  // Used twice, now and after each resize, because the picture's fit depends on the content area
  // at that moment.
  auto cover = [this] { engine::coverScreenWithPicture(*background_, services_.engine.content()); };
  cover();
  // Tied to the scene's scope because the callback reaches the background through this scene.
  scope().add(services_.engine.onResize(cover));
  // The menu is built afresh when the player returns.
  services_.engine.scenes().removeAllOtherScenes();
}

bool settingScene::onKey(const engine::KeyEvent& event) {
  // The key-down is taken too, so the system never sees a back press it could act on.
  if (event.phase == engine::KeyPhase::Up) leave();
  return true;
}

void settingScene::leave() {
  // A second press of OK or a key during the 100 ms fade would otherwise play the sound again and
  // ask for another scene change.
  if (leaving_) return;
  leaving_ = true;
  services_.engine.audio().play(navigationSound_, {.firstFreeFrom = kFirstEffectChannel});
  engine::SceneManager& scenes = services_.engine.scenes();
  // With no previous scene on record the menu is the way out. The name is copied, so it does not
  // depend on the scene manager's own string while the change runs.
  const std::string previous = scenes.previousSceneName().empty() ? kMenuScene : scenes.previousSceneName();
  scenes.gotoScene(previous, {.effect = engine::SceneEffect::Fade, .durationMs = kFadeMs});
}

void settingScene::exited(const engine::SceneEvent&) {
  keyListener_.cancel();
  services_.userData.save();
  services_.engine.audio().release(navigationSound_);
  // Closes every toolkit window, not just this one; the scene's own pointer is dropped straight
  // after.
  services_.gui.destroyAll();
  window_.reset();
  // Lets leave() work again should this same scene object be shown once more.
  leaving_ = false;
}

}  // namespace game

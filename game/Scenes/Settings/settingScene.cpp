/*
 * Builds the settings window over a splash picture and writes what the player changes straight
 * into GlobalState. created() makes the sound, picture, window and key listener, entered() fits
 * the picture to the screen and drops the other scenes, and exited() saves and gives the resources
 * back. The switch, slider and button callbacks run between those and reach the state through the
 * scene, so the window must not outlive it. The OK button and the key listener both end in
 * leave(), which starts the fade that leads to exited().
 */
#include "game/Scenes/Settings/settingScene.h"

#include "engine/backend/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/ScreenCover.h"
#include "engine/gui/Gui.h"
#include "game/Classes/AudioSettings.h"
#include "game/Classes/GlobalState.h"
#include "game/Classes/Translation.h"
#include "game/Classes/UserData.h"
#include "game/Configs/AudioChannels.h"
#include "game/Scenes/Settings/SettingsSliderText.h"
#include "game/Scenes/Shared/RatingLink.h"
#include "game/Scenes/Shared/SceneNames.h"
#include "game/Scenes/Shared/SharedAssets.h"

namespace game {

namespace {

constexpr double kFadeMs = 100;
constexpr double kPortraitWindowWidth = 300, kLandscapeWindowWidth = 420, kWindowHeight = 300;

// Where a widget stands in the window: its left, top and width as shares of the window's.
struct Cell {
  double x, y, width;
};
// The switch rows, one under the other: a label on the left, its switch on the right. The
// switch is 40 units tall and its label as tall, so their middles line up.
constexpr double kRowStep = 0.15, kRowHeight = 40;
constexpr double kLabelX = 0.10, kLabelWidth = 0.4, kSwitchX = 0.70, kSwitchWidth = 0.5;
// These places are fixed, so the buttons stay where they are whether or not the optional row and
// the sliders are shown.
constexpr Cell kRateButton{0.325, 0.65, 0.35}, kOkButton{0.40, 0.825, 0.2};

using engine::gui::Dim;
using engine::gui::Placement;

// Without heightUnits the height stays unset; the switch rows pass one so that label and switch
// are equally tall.
Placement at(const Cell& cell, std::optional<double> heightUnits = std::nullopt) {
  Placement p{Dim::frac(cell.x), Dim::frac(cell.y), Dim::frac(cell.width), std::nullopt};
  if (heightUnits) p.height = Dim::units(*heightUnits);
  return p;
}

// Used only for the log lines of the switches.
const char* word(bool on) { return on ? "true" : "false"; }

// A slider under its label; every move is logged as the slider reads, then stored.
struct SliderRow {
  const char* labelName;
  const char* label;
  Cell labelCell;
  const char* name;
  double min, max, step;
  Cell cell;
  // Serves both as the value text beside the slider and as the logged line, so the two can't
  // disagree.
  std::string (*text)(double value);
};
// The two sliders side by side under the switch rows.
constexpr SliderRow kSpeedSlider{
    "speedSliderLabel", "Speed:", {0.10, 0.45, 0.4}, "speedSlider", -100, 50, 50, {0.20, 0.47, 0.2}, speedText};
// The slider labels stand at 0.45, which is where a fourth switch row would begin (3 * 0.15), so
// another row would run into them.
constexpr SliderRow kSizeSlider{
    "sizeSliderLabel", "Size:", {0.55, 0.45, 0.4}, "sizeSlider", 0.2, 1, 0.2, {0.625, 0.47, 0.2}, sizeText};

// The callback keeps its own copy of the text function and of store, because it runs long after
// this call has returned.
void addSlider(engine::gui::Window& window, const SliderRow& row, double value, std::function<void(double)> store) {
  window.addLabel({.name = row.labelName, .text = row.label, .place = at(row.labelCell)});
  window.addSlider({.name = row.name,
                    .min = row.min,
                    .max = row.max,
                    .step = row.step,
                    .value = value,
                    .onChange =
                        [text = row.text, store = std::move(store)](double v) {
                          engine::logLine(text(v));
                          store(v);
                        },
                    .valueText = row.text,
                    .place = at(row.cell)});
}

}  // namespace

settingScene::settingScene(Services services) : services_(services) {
  services_.gui.setAllowedOrientations(
      {engine::gui::Orientation::LandscapeRight, engine::gui::Orientation::LandscapeLeft});
}

void settingScene::created(const engine::SceneEvent&) {
  engine::Engine& engine = services_.engine;
  const auto& c = engine.content();
  navigationSound_ = engine.audio().loadStream(kNavigationSound);

  background_ = engine::screenCoveringImage(engine.images(), kSplashPicture, c);
  background_->name = "settingsBackground";
  // The picture is inserted even when high contrast hides it, since the contrast switch only flips
  // its visibility while the screen is open.
  background_->visible = !services_.state.cviSetting;
  view()->insert(background_);

  buildWindow();
  // The handle is kept as well as being put in the scope, so that exited() can cancel the listener
  // itself.
  keyListener_ = scope().add(engine.input().addKeyListener([this](const engine::KeyEvent& e) { return onKey(e); }));
}

engine::TextAlign settingScene::labelAlign() const {
  return services_.translation.rightToLeft() ? engine::TextAlign::Right : engine::TextAlign::Left;
}

void settingScene::buildWindow() {
  const auto& c = services_.engine.content();
  const Translation& t = services_.translation;
  GlobalState& state = services_.state;

  engine::gui::WindowSpec spec;
  spec.name = kWindowName;
  spec.caption = t.getString(StringId::SettingsTitle);
  spec.captionAlign = engine::TextAlign::Center;
  // Chosen once per build: a later resize refits the background but does not pick the width again.
  // Equal sides count as landscape.
  spec.width = c.contentHeight() > c.contentWidth() ? kPortraitWindowWidth : kLandscapeWindowWidth;
  spec.height = kWindowHeight;
  spec.closeButton = false;
  spec.bringToFrontOnTap = false;
  window_ = services_.gui.createWindow(std::move(spec));

  addSwitchRow(0, {"musicSliderLabel", StringId::SettingsMusic, "musicSwitch"}, state.musicSetting,
               [this](bool on) { setMusic(on); });
  addSwitchRow(1, {"soundSliderLabel", StringId::SettingsSound, "soundSwitch"}, state.soundSetting,
               [this](bool on) { setSound(on); });
  addOptionalRow();
  // A setting that is absent counts as off, so the sliders need an explicit true.
  if (state.showSlidersOnSettingsMenu.value_or(false)) addSliders();

  window_->addButton({.name = "rateButton",
                      .caption = t.getString(StringId::SettingsRate),
                      .onRelease =
                          [this] {
                            // Set before the call, because openRating is handed the same state.
                            services_.state.rateApp = true;
                            openRating(services_.engine, services_.state);
                          },
                      .place = at(kRateButton)});
  window_->addButton({.name = "okButton", .caption = t.getString(StringId::Ok), .onRelease = [this] { leave(); },
                      .place = at(kOkButton)});
  // Runs once, after the last widget has been added.
  window_->layout();
}

// Row 2, for example, stands at 2 * 0.15 = 0.30 of the window's height. For right-to-left
// languages only the label's text alignment changes; the label and switch columns keep their
// sides.
void settingScene::addSwitchRow(int row, const SwitchRowNames& names, bool on, std::function<void(bool)> onChange) {
  const double y = row * kRowStep;
  window_->addLabel({.name = names.label,
                     .text = services_.translation.getString(names.text),
                     .align = labelAlign(),
                     .place = at({kLabelX, y, kLabelWidth}, kRowHeight)});
  window_->addSwitch({.name = names.toggle,
                      .on = on,
                      .onChange = std::move(onChange),
                      .place = at({kSwitchX, y, kSwitchWidth}, kRowHeight)});
}

void settingScene::addOptionalRow() {
  GlobalState& state = services_.state;
  // Both take the third row, under the same names, so a test finds either the same way.
  if (state.showCVISettingsButton) {
    addSwitchRow(2, {"contrastLabel", StringId::SettingsHighContrast, "contrastButton"}, state.cviSetting,
                 [this](bool on) {
                   engine::logLine(word(on));
                   services_.state.cviSetting = on;
                   // High contrast takes effect at once by hiding the picture, the same rule
                   // created() applies at the start.
                   background_->visible = !on;
                 });
  } else if (state.showDisableRewardsButton) {
    addSwitchRow(2, {"contrastLabel", StringId::SettingsRewards, "contrastButton"}, state.rewardSetting,
                 [this](bool on) {
                   engine::logLine(word(on));
                   services_.state.rewardSetting = on;
                 });
  }
}

void settingScene::addSliders() {
  GlobalState& state = services_.state;
  // Slider moves only change the state; nothing else on this screen reacts to them.
  addSlider(*window_, kSpeedSlider, state.speedSetting, [this](double v) { services_.state.speedSetting = v; });
  addSlider(*window_, kSizeSlider, state.sizeSetting, [this](double v) { services_.state.sizeSetting = v; });
}

// Both steps are needed: the state holds the choice, while applyMusicSetting makes it heard at
// once. setSound() pairs them the same way.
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
  // Runs once now and again after every resize. The scope holds the resize callback, so it ends
  // with the scene's visit and never touches a background that is gone.
  auto cover = [this] { engine::coverScreenWithPicture(*background_, services_.engine.content()); };
  cover();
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
  // A second tap on OK or a key release during the 100 ms fade would otherwise play the sound and
  // start the scene change again. exited() clears the flag for the next visit.
  if (leaving_) return;
  leaving_ = true;
  services_.engine.audio().play(navigationSound_, {.firstFreeFrom = kFirstEffectChannel});
  engine::SceneManager& scenes = services_.engine.scenes();
  // Returning goes by scene name, which works even though entered() has removed the other scenes.
  // With no previous name the menu is the target.
  const std::string previous = scenes.previousSceneName().empty() ? kMenuScene : scenes.previousSceneName();
  scenes.gotoScene(previous, {.effect = engine::SceneEffect::Fade, .durationMs = kFadeMs});
}

void settingScene::exited(const engine::SceneEvent&) {
  keyListener_.cancel();
  // The only save of a visit, so changes made on the screen are in memory alone until here.
  services_.userData.save();
  services_.engine.audio().release(navigationSound_);
  // Destroys everything the toolkit holds, not just this window; the scene's own pointer is
  // dropped right after, and created() must build a new window before another visit.
  services_.gui.destroyAll();
  window_.reset();
  leaving_ = false;
}

}  // namespace game

/*
 * Runs the menu from construction to leaving. The build settles the reduced size along with the
 * buttons, reads it for the promoted app and places the edge-bound parts last; entering starts the
 * fade, the slide and the listeners, and leaving stops them and puts the parts back for another
 * entry. Work tied to one visit goes into scope(), while the alert, the gate and the back-key
 * reset go into tasks_. The button handlers clear doAnimate, which freezes the pulse, and the
 * rating, the social page and the settings pass through openGate.
 */
#include "game/Scenes/MenuScene.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/backend/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/display/ScreenCover.h"
#include "engine/display/Shapes.h"
#include "engine/gui/Gui.h"
#include "engine/text/BitmapFonts.h"
#include "engine/text/Text.h"
#include "game/Classes/GlobalState.h"
#include "game/Classes/Translation.h"
#include "game/Configs/AudioChannels.h"
#include "game/Configs/BuildSettings.h"
#include "game/Configs/GameConfig.h"
#include "game/Promo/PromoPackage.h"
#include "game/Scenes/ExitHint.h"
#include "game/Scenes/LoadingText.h"
#include "game/Scenes/MenuPromoLink.h"
#include "game/Scenes/MenuSettings.h"
#include "game/Scenes/RatingLink.h"
#include "game/Scenes/ReducedSize.h"
#include "game/Scenes/SceneNames.h"
#include "game/Scenes/TitleStyle.h"
#include "game/Widgets/ParentLock.h"

namespace game {

namespace {

constexpr const char* kMusic = "Resource/Sounds/music1.mp3";
constexpr const char* kNavigationSound = "Resource/Sounds/navigation.mp3";
constexpr const char* kBlockedSound = "Resource/Sounds/navigationBlocked.mp3";
constexpr const char* kBackground = "Resource/Images/Backgrounds/splash.jpg";
constexpr const char* kPlayButton = "Resource/Images/Buttons/playbutton.png";
constexpr const char* kPlayButtonOn = "Resource/Images/Buttons/playbuttonon.png";
constexpr const char* kSocialButton = "Resource/Images/Buttons/facebook.png";
constexpr const char* kSettingsButton = "Resource/Images/Buttons/cogwheel.png";
constexpr const char* kHeadingFont = "KGCorneroftheSky";
constexpr double kMenuMusicVolume = 0.3;
// Serves twice: as the length of the fade into the game or the settings, and as the wait in onPlay
// between showing the loading text and changing scene.
constexpr double kSceneFadeMs = 100;
constexpr double kSocialButtonSize = 60;
constexpr double kSettingsButtonShare = 0.6;  // of the play button's width

std::shared_ptr<engine::Image> fullScreenImage(engine::Engine& engine, const std::string& path) {
  return engine::screenCoveringImage(engine.images(), path, engine.content());
}

// Both times are in seconds, so a difference of 5400 is logged as 1.5. The buffer has room to
// spare: the label takes 25 characters and %g at most 13.
void logHoursSinceFirstLaunch(const GlobalState& state, const engine::system::WallClock& clock) {
  const double hours = (clock.nowSeconds() - state.appLaunchTimeStamp) / 3600.0;
  char text[64];
  std::snprintf(text, sizeof text, "Hours since first launch\t%g", hours);
  engine::logLine(text);
}

}  // namespace

MenuScene::MenuScene(Services services) : services_(services) {
  logHoursSinceFirstLaunch(services_.state, services_.engine.wallClock());
  applyMenuSettings(services_.state);
  // A sixth of the visible rows down, so that fill mode cuts none of the title off.
  const auto& c = services_.engine.content();
  // Must come before the build, because the title and the loading text read these parameters.
  // layout leaves the title alone, so it keeps the place worked out here even after a resize.
  services_.catalogue.setTextParams(c.contentWidth(), c.viewableContentHeight(), c.viewableTop());
}

// ---- building ----

void MenuScene::created(const engine::SceneEvent&) {
  engine::Engine& engine = services_.engine;
  GlobalState& state = services_.state;

  startMusic();
  blockedSound_ = engine.audio().loadStream(kBlockedSound);
  navigationSound_ = engine.audio().loadStream(kNavigationSound);
  askForRating();
  buildBackground();
  buildButtons();
  buildTitle();
  if (state.showLoadingText) buildLoadingText();
  startPulse();
  buildPromotedApp();
  layout();
}

// Safe to repeat, as each position is worked out from the window and not from the previous
// position. The null checks cover parts a build may leave out: the settings button without its
// flag, and the promoted app when there is none to show.
void MenuScene::layout() {
  const auto& c = services_.engine.content();
  // The whole window is drawn: the pictures cover it, spare strips included.
  for (const auto& image : {background_, overlay_})
    if (image) engine::coverScreenWithPicture(*image, c);
  // The corner buttons stand against the window's edges, so none is cut off in fill mode
  // or left floating in a strip in fit mode.
  if (socialButton_) {
    // Positions are centres, hence the half side: with the window's left edge at -20 and its
    // bottom at 500, the 60-unit button is centred at 10, 470.
    socialButton_->x = c.screenOriginX() + kSocialButtonSize / 2;
    socialButton_->y = c.screenBottom() - kSocialButtonSize / 2;
  }
  if (settingsButton_) {
    // The same formula as in buildButtons. If the two differed, the button would be cut by the
    // window's edge or stand away from it.
    const double side = kSettingsButtonShare * buttonWidth;
    settingsButton_->x = c.screenOriginX() + side / 2;
    settingsButton_->y = c.screenOriginY() + side / 2;
  }
  // The promoted app's corner is the window's bottom-right one.
  if (promoCorner_) {
    // Only the difference between window and content is applied, since the group's children
    // already sit at the content's bottom-right corner. A window reaching 40 units past the
    // content's right edge moves the corner by 40; one that cuts 40 off moves it by -40.
    promoCorner_->x = c.screenRight() - c.contentWidth();
    promoCorner_->y = c.screenBottom() - c.contentHeight();
  }
}

void MenuScene::startMusic() {
  engine::Audio& audio = services_.engine.audio();
  // Set before the check below, so with music on the channel takes the menu's volume even when the
  // menu plays no music of its own.
  if (services_.state.musicSetting) audio.setVolume(kMusicChannel, kMenuMusicVolume);
  if (services_.state.disableMenuMusic.value_or(false)) return;
  // Music off leaves the music channel at volume 0 from start-up: the stream then plays unheard.
  music_ = audio.loadStream(kMusic);
  audio.play(music_, {.channel = kMusicChannel, .loops = -1});
}

void MenuScene::askForRating() {
  GlobalState& state = services_.state;
  // An exact match, so a counter already past 3 does not ask, and neither does an app already
  // marked as rated.
  if (state.numberOfLaunches != 3 || state.rateApp) return;
  const Translation& t = services_.translation;
  tasks_.add(services_.engine.showAlert(
      t.getString(StringId::RatingTitle), t.getString(StringId::RatingText),
      {t.getString(StringId::Ok), t.getString(StringId::RatingNo), t.getString(StringId::RatingLater)},
      [this](int button) { onRatingAnswer(button); }));
}

// Buttons are numbered from 1 in the order of the labels given to the alert: OK, no, later. No, or
// any other value, changes nothing here.
void MenuScene::onRatingAnswer(int button) {
  GlobalState& state = services_.state;
  if (button == 1) {
    // The store is outside the app: a grown-up answers the gate first.
    openGate([this] {
      doAnimate = false;
      // Set inside the gate's action and not on the OK itself, so a gate closed unanswered does
      // not mark the app as rated.
      services_.state.rateApp = true;
      openRating(services_.engine, services_.state);
    });
  } else if (button == 3) {
    // The prompt comes back when the launch counter reaches 3 again, two launches on.
    state.numberOfLaunches = 1;
  }
}

void MenuScene::buildBackground() {
  background_ = fullScreenImage(services_.engine, kBackground);
  background_->name = "background";
  overlay_ = fullScreenImage(services_.engine, services_.state.overlayImage);
  overlay_->name = "overlay";
  view()->insert(background_);
  view()->insert(overlay_);
}

void MenuScene::buildButtons() {
  engine::Engine& engine = services_.engine;
  GlobalState& state = services_.state;
  const auto& c = engine.content();

  buttons_ = engine::Group::create();
  buttons_->name = "buttons";
  // Starts invisible; entered fades the group in, so a button added to this group appears with the
  // others.
  buttons_->alpha = 0;

  playButton_ = engine::gui::ImageButton::create(
      engine.images(), engine.input(),
      {.defaultFile = kPlayButton,
       .overFile = kPlayButtonOn,
       .width = buttonWidth,
       .height = buttonHeight,
       .onRelease = [this](const engine::gui::ImageButtonEvent& e) {
         // A finger that slides off the button before lifting does not count as a tap.
         if (e.inside) onPlay();
       }});
  playButton_->name = "playButton";
  playButton_->x = c.centerX();
  playButton_->y = c.centerY();
  buttons_->insert(playButton_);

  auto social = socialButton_ = engine::gui::ImageButton::create(
      engine.images(), engine.input(),
      {.defaultFile = kSocialButton,
       .width = kSocialButtonSize,
       .height = kSocialButtonSize,
       .onRelease = [this](const engine::gui::ImageButtonEvent& e) {
         if (e.inside) onSocialPage();
       }});
  social->name = "socialButton";
  // The button is made even when it is hidden, and is disabled as well so that it takes no taps.
  social->visible = !state.hideFacebookButton;
  social->enabled = !state.hideFacebookButton;
  buttons_->insert(social);

  // The earlier answer is passed back in and the result kept in the shared state, so once reduced
  // the size stays reduced, and later code reads it from there.
  state.reduceSize = reducedSizeRule(state.reduceSize, engine.device().displayInches, engine.device().model);
  if (state.reduceSize) {
    buttonWidth /= 2;
    buttonHeight /= 2;
  }

  if (state.showSettingsButton) {
    const double side = kSettingsButtonShare * buttonWidth;
    auto settingsButton = settingsButton_ = engine::gui::ImageButton::create(
        engine.images(), engine.input(),
        {.defaultFile = kSettingsButton,
         .width = side,
         .height = side,
         .onRelease = [this](const engine::gui::ImageButtonEvent& e) {
           if (e.inside) onSettings();
         }});
    settingsButton->name = "settingsButton";
    // In the window's top-left corner, whole (see layout): centred on the corner, three
    // quarters of it would be off screen.
    buttons_->insert(settingsButton);
  }
  view()->insert(buttons_);
}

void MenuScene::buildTitle() {
  engine::Engine& engine = services_.engine;
  const MenuText& m = services_.catalogue.menuText;
  engine::BitmapFonts& fonts = services_.bitmapFonts;
  // More device pixels than content units: the large description, drawn smaller.
  const bool dense = engine.content().contentScale() < 1;
  // The font file and the scale go as a pair: the large file with scaleSmall on dense screens, the
  // small file with scaleLarge on the others. Changing one alone would change the title's size on
  // screen.
  fonts.registerCharset(m.params.fontName, (dense ? m.fontLarge : m.fontSmall) + ".fnt");
  fonts.scaleCharset(m.params.fontName, dense ? m.scaleSmall : m.scaleLarge);

  title_ = engine::BitmapText::create(fonts, {.charset = m.params.fontName,
                                              .text = m.params.text,
                                              .x = m.params.x,
                                              .y = m.params.y,
                                              .style = titleStyle(m.params)});
  title_->name = "MenuText";
  view()->insert(title_);

  title_->applyAnimation({.yRange = m.effects.yRange,
                          .frequency = m.effects.frequency,
                          .startNow = m.effects.startNow,
                          .restartOnChange = m.effects.restartOnChange});
  const MenuTextTransition& t = m.transition;
  // Any inMode other than "RIGHT_LEFT" runs from left to right, a misspelt one included.
  title_->applyEntrance({.inDelay = t.inDelay,
                         .inCharDelay = t.inCharDelay,
                         .inTime = t.AnimateFrom.time,
                         .inMode = t.inMode == "RIGHT_LEFT" ? engine::EntranceOrder::RightLeft
                                                            : engine::EntranceOrder::LeftRight,
                         .fromAlpha = t.AnimateFrom.alpha,
                         .hideCharsBefore = t.hideCharsBefore,
                         .hideCharsAfter = t.hideCharsAfter,
                         .loop = t.loop,
                         .restartOnChange = t.restartOnChange});
}

// Made ahead and kept hidden at the screen's centre, where the play button stands; onPlay hides
// the buttons before it shows this text.
void MenuScene::buildLoadingText() {
  const auto& c = services_.engine.content();
  const MenuTextParams& p = services_.catalogue.menuText.params;
  loadingText_ = makeLoadingText(services_.bitmapFonts, services_.engine.fonts(),
                                 {.charset = p.fontName,
                                  .text = services_.translation.getString(StringId::Loading),
                                  .x = c.centerX(),
                                  .y = c.centerY(),
                                  .style = titleStyle(p)},
                                 kLoadingSystemSize);
  loadingText_->visible = false;
  view()->insert(loadingText_);
}

// A fresh pulse begins by growing. Clearing doAnimate does not remove the listener: the button
// just stays at the scale it had reached, until exited cancels the listener.
void MenuScene::startPulse() {
  pulse_ = PlayButtonPulse{};
  pulseHandle_ = scope().add(services_.engine.frameListeners().add([this](double) {
    if (!doAnimate || !playButton_) return;
    const double s = pulse_.step(playButton_->xScale);
    playButton_->xScale = playButton_->yScale = s;
  }));
}

void MenuScene::buildPromotedApp() {
  engine::Engine& engine = services_.engine;
  GlobalState& state = services_.state;
  PromoPackage& promo = services_.promo;
  const auto& c = engine.content();

  // With no app to show the function returns before any group is made; entered, exited and layout
  // test for the groups before using them.
  auto choice = promo.selection.getNextPromoGame();
  if (!choice) {
    promo.log.promoprint("MenuScene", "Some problem with the promo images");
    return;
  }

  promoGroup_ = engine::Group::create();
  promoGroup_->name = "promoGroup";

  const Translation& strings = services_.translation;
  // The configuration's heading for the current language comes first, and the app's own More Games
  // text stands in when it has none.
  const std::string heading =
      promo.info.heading(strings.currentLocaleShort()).value_or(strings.getString(StringId::MoreGames));
  auto text = std::make_shared<engine::EmbossedText>(
      engine.fonts(), engine::TextOptions{.text = heading, .font = kHeadingFont, .size = state.reduceSize ? 12.0 : 18.0});
  text->name = "promoHeading";
  text->setFillColor(0, 0, 0);
  text->highlight = {1, 1, 1, 1};
  text->shadow = {0, 0, 0, 1};
  text->x = c.contentWidth() - text->width / 2 - 5;
  text->y = c.contentHeight() - text->height / 2 + 2;

  // A new colour for every build of the menu.
  auto channel = [&] { return static_cast<float>(std::min(1.0, 0.3 + engine::uniformUnit(engine.random()))); };
  // The extra height goes almost wholly above the heading, to make room for the picture. At full
  // size the box is 70 taller and its centre 30 higher, which leaves 5 below the text and 65 above
  // it; at reduced size 50 and 20 leave 5 and 35.
  const double boxW = text->width + (state.reduceSize ? 12 : 10);
  const double boxH = text->height + (state.reduceSize ? 50 : 70);
  auto box = std::make_shared<engine::RoundedRect>(boxW, boxH, 5);
  box->name = "promoBox";
  box->x = text->x;
  box->y = text->y - (state.reduceSize ? 20 : 30);
  box->strokeWidth = 3;
  box->stroke = {0, 0, 0, 1};
  // Each channel is 0.3 plus a random share, cut off at 1: a draw of 0.2 gives 0.5, and one of 0.7
  // or more gives 1. The floor of 0.3 keeps the box from coming out too dark behind the black
  // heading.
  const float r = channel(), g = channel(), b = channel();
  box->setFillColor(r, g, b, 0.7f);
  promoGroup_->insert(box);
  promoGroup_->insert(text);

  const double side = state.reduceSize ? 0.75 * state.promoSize : state.promoSize;
  // A bundled picture is named by its resource path as it stands; one from another directory must
  // first be turned into a full file path.
  const std::string image = choice->dir == engine::io::Dir::Resources
                                ? choice->imagePath
                                : engine.files().path(choice->dir, choice->imagePath).string();
  // Worked out once at build time. An app without a usable link is still shown, and its empty link
  // makes the release handler stop before opening anything.
  moreButton.link = menuPromoLink(choice->app, promo.info, state, promo.log).value_or("");
  moreButton.button = engine::gui::ImageButton::create(
      engine.images(), engine.input(),
      {.defaultFile = image,
       .width = side,
       .height = side,
       .onPress =
           [this](const engine::gui::ImageButtonEvent&) {
             if (moreButton.button) moreButton.button->xScale = moreButton.button->yScale = 0.9;
           },
       .onRelease = [this](const engine::gui::ImageButtonEvent&) { onPromotedAppReleased(); }});
  moreButton.button->name = "promoButton";
  moreButton.button->x = c.contentWidth() - side / 2 - 5;
  // The picture's lower edge lies 12 units above the heading's centre, whatever the side.
  moreButton.button->y = text->y - side / 2 - 12;
  promoGroup_->insert(moreButton.button);

  // The children are already at their resting places, so the group's y is purely an offset. With a
  // content height of 480 and a group 100 high it starts at 580, wholly below the screen, and
  // entered slides it to -2.
  promoGroup_->y = c.contentHeight() + promoGroup_->contentBounds().height();
  // The group's own offset slides it up; the corner under it follows the window's edge.
  promoCorner_ = engine::Group::create();
  promoCorner_->name = "promoCorner";
  promoCorner_->insert(promoGroup_);
  view()->insert(promoCorner_);
}

// ---- entering and leaving ----

void MenuScene::entered(const engine::SceneEvent&) {
  engine::Engine& engine = services_.engine;

  // Ticks once a second with no fixed count; checkPromotion ends it, or exited if the menu is left
  // first.
  promoCheck_ = scope().add(engine.timers().every(1000, 0, [this](const engine::TimerEvent& e) { checkPromotion(e); }));

  if (promoGroup_) {
    promoSlide_ = scope().add(
        engine.tweens().to(promoGroup_, {.y = -2.0, .delayMs = 500, .durationMs = 1500, .easing = engine::Easing::OutBack}));
  }
  // Undoes the alpha of 0 that exited leaves on a title it keeps.
  if (title_) title_->alpha = 1;
  if (buttons_) scope().add(engine.tweens().to(buttons_, {.alpha = 1.0, .delayMs = 750, .durationMs = 1500}));

  engine.scenes().removeAllOtherScenes();
  keyListener_ = scope().add(engine.input().addKeyListener([this](const engine::KeyEvent& e) { return onKey(e); }));
  // Placed again before listening for resizes, because the window may have changed between the
  // build and this moment.
  layout();
  scope().add(engine.onResize([this] { layout(); }));
}

void MenuScene::checkPromotion(const engine::TimerEvent& event) {
  // Runs until a downloaded configuration has been taken up.
  const bool loaded = services_.promo.loader.checkCachedfile();
  // Either a cached file taken up or the "gridinterstitial" setting being on ends the polling; an
  // unset setting counts as off.
  if (loaded || services_.promo.info.getAppConfig("gridinterstitial").value_or(false)) {
    event.handle.cancel();
    promoCheck_ = {};
  }
}

void MenuScene::exited(const engine::SceneEvent&) {
  keyListener_.cancel();
  promoSlide_.cancel();
  // Back to the offset from the build, so the next entry has the whole slide to play again.
  if (promoGroup_) promoGroup_->y = services_.engine.content().contentHeight() + promoGroup_->contentBounds().height();
  services_.promo.data.save();
  pulseHandle_.cancel();
  if (title_) {
    // On the way into the game the title is deleted for good. On any other way out it is only made
    // transparent, and entered shows it again.
    if (startingGame) {
      title_->deleteText();
      title_.reset();
    } else {
      title_->alpha = 0;
    }
  }
  promoCheck_.cancel();
  promoCheck_ = {};
}

// ---- keys ----

bool MenuScene::onKey(const engine::KeyEvent& event) {
  if (event.phase != engine::KeyPhase::Down) return false;
  // A press that closes the gate's window is used up here and does not count towards leaving the
  // app.
  if (services_.gui.destroyWindow(ParentLock::kWindowName)) return true;

  backKeyTapped += 1;
  if (backKeyTapped == 1) {
    auto toast = services_.toasts.createMessage(
        services_.translation.getString(exitHintStringId(services_.engine.device(), StringId::BackAgainToExit)), view());
    message.push_back(toast);
    toast->showDialogue();
    // Only the counter is touched, so the reset may run after the menu was left.
    tasks_.add(services_.engine.timers().after(kBackKeyWindowMs, [this] { backKeyTapped = 0; }));
    return true;
  }
  // The second press within the window is left to the system: it leaves the app.
  return false;
}

// ---- buttons ----

void MenuScene::playNavigation() { services_.engine.audio().play(navigationSound_, {.firstFreeFrom = kFirstEffectChannel}); }

// The blocked sound plays at once, before any answer. The task goes into tasks_, so the action can
// still run after the menu's views are gone; actions should therefore capture what they need and
// not lean on a view.
void MenuScene::openGate(std::function<void()> action) {
  services_.engine.audio().play(blockedSound_, {.firstFreeFrom = kFirstEffectChannel});
  tasks_.add(services_.parentLock.create(std::move(action)));
}

void MenuScene::onPlay() {
  // A second tap while the fade or the wait is running must not ask for the scene again.
  if (startingGame) return;
  playNavigation();
  doAnimate = false;
  startingGame = true;
  GlobalState& state = services_.state;
  const std::string target = state.sceneToGoToOnPlayButton.empty() ? "LevelScene" : state.sceneToGoToOnPlayButton;
  engine::SceneManager& scenes = services_.engine.scenes();
  // The target is captured by value because the timer below may call this after onPlay has
  // returned and its local string is gone.
  auto go = [&scenes, target] { scenes.gotoScene(target, {.effect = engine::SceneEffect::Fade, .durationMs = kSceneFadeMs}); };
  if (!state.showLoadingText) {
    go();
    return;
  }
  buttons_->visible = false;
  if (loadingText_) loadingText_->visible = true;
  // The wait gives the loading text time to appear before the scene change begins. Being in
  // scope(), it is dropped if the menu is left in the meantime.
  scope().add(services_.engine.timers().after(kSceneFadeMs, go));
}

void MenuScene::onSocialPage() {
  doAnimate = false;
  engine::Engine& engine = services_.engine;
  openGate([&engine] { engine.openUrl(std::string(settings::kSocialPageUrl)); });
}

void MenuScene::onSettings() {
  doAnimate = false;
  engine::SceneManager& scenes = services_.engine.scenes();
  openGate([&scenes] { scenes.gotoScene(kSettingScene, {.effect = engine::SceneEffect::Fade, .durationMs = kSceneFadeMs}); });
}

void MenuScene::onPromotedAppReleased() {
  doAnimate = false;
  // Undoes the shrink to 0.9 made by the press handler, before any of the early returns below.
  if (moreButton.button) moreButton.button->xScale = moreButton.button->yScale = 1;
  GlobalState& state = services_.state;
  engine::Engine& engine = services_.engine;
  // More Games is a scene inside the app, so it goes first and needs neither a link nor the gate.
  if (state.showMoreGamesScene == true) {
    playNavigation();
    engine.scenes().gotoScene(kMoreGamesScene, {.effect = engine::SceneEffect::SlideFromBottom, .durationMs = state.fadeTime});
    return;
  }
  if (moreButton.link.empty()) return;
  // A copy for the gate's action, which may run after a later build has put another link in
  // moreButton.
  const std::string link = moreButton.link;
  if (services_.promo.info.menuParentGate()) {
    openGate([&engine, link] { engine.openUrl(link); });
    return;
  }
  playNavigation();
  engine.openUrl(link);
}

}  // namespace game

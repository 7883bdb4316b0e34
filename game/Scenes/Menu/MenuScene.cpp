#include "game/Scenes/Menu/MenuScene.h"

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
#include "engine/text/OneLineFit.h"
#include "engine/text/Text.h"
#include "game/Classes/GlobalState.h"
#include "game/Classes/Translation.h"
#include "game/Configs/AudioChannels.h"
#include "game/Configs/BuildSettings.h"
#include "game/Configs/GameConfig.h"
#include "game/Promo/PromoPackage.h"
#include "game/Scenes/Menu/MenuPromoLink.h"
#include "game/Scenes/Menu/MenuSettings.h"
#include "game/Scenes/Menu/ReducedSize.h"
#include "game/Scenes/Shared/ExitHint.h"
#include "game/Scenes/Shared/LoadingText.h"
#include "game/Scenes/Shared/RatingLink.h"
#include "game/Scenes/Shared/SceneNames.h"
#include "game/Scenes/Shared/SharedAssets.h"
#include "game/Scenes/Shared/TitleStyle.h"
#include "game/Widgets/ParentLock.h"

namespace game {

namespace {

constexpr const char* kPlayButton = "Resource/Images/Buttons/playbutton.png";
constexpr const char* kPlayButtonOn = "Resource/Images/Buttons/playbuttonon.png";
constexpr const char* kSocialButton = "Resource/Images/Buttons/facebook.png";
constexpr const char* kSettingsButton = "Resource/Images/Buttons/cogwheel.png";
constexpr const char* kHeadingFont = "KGCorneroftheSky";
constexpr double kMenuMusicVolume = 0.3;
constexpr double kSceneFadeMs = 100;
constexpr double kSocialButtonSize = 60;
constexpr double kSettingsButtonShare = 0.6;  // of the play button's width

// The rating prompt comes on the third launch; its buttons are "OK", "No, thanks", "Later".
constexpr int kRatingLaunch = 3;
constexpr int kRateNowButton = 1, kRateLaterButton = 3;

// The promoted app's corner: a heading over a rounded box of a random colour with the app's
// picture in it, a margin in from the content's bottom-right corner. The numbers in pairs are
// for the full size and the reduced one.
struct PromoCornerSizes {
  double headingSize;
  double headingFloor;               // a longer heading shrinks no further (then it is cut)
  double boxPadWidth, boxPadHeight;  // the box is the heading's size and this much more
  double boxRise;                    // the box's centre above the heading's
  double pictureShare;               // of the configured picture size
};
constexpr PromoCornerSizes kPromoCorner{18, 12, 10, 70, 30, 1}, kReducedPromoCorner{12, 8, 12, 50, 20, 0.75};
constexpr double kPromoMargin = 5;          // from the content's right edge
constexpr double kHeadingDrop = 2;          // the heading's centre below its half height's line
constexpr double kPictureGap = 12;          // between the picture's bottom and the heading's centre
constexpr double kBoxCornerRadius = 5, kBoxStrokeWidth = 3;
constexpr double kBoxInset = 1;  // the box, its outline included, this far inside the window's edges
constexpr float kBoxAlpha = 0.7f;
constexpr double kBoxChannelFloor = 0.3;    // no channel of the box's colour is darker
constexpr double kPressedPictureScale = 0.9;
// Its slide up from below the screen, and the buttons' fade in.
constexpr double kPromoRestY = -2, kPromoSlideDelayMs = 500, kPromoSlideMs = 1500;
constexpr double kButtonsFadeDelayMs = 750, kButtonsFadeMs = 1500;
constexpr double kPromoCheckMs = 1000;      // how often a downloaded configuration is looked for

std::shared_ptr<engine::Image> fullScreenImage(engine::Engine& engine, const std::string& path) {
  return engine::screenCoveringImage(engine.images(), path, engine.content());
}

// More device pixels than content units: the title's large description, drawn smaller.
bool denseContent(const engine::Engine& engine) { return engine.content().contentScale() < 1; }

std::string titleCharset(const engine::Engine& engine, const MenuText& m) {
  return (denseContent(engine) ? m.fontLarge : m.fontSmall) + ".fnt";
}

void logHoursSinceFirstLaunch(const GlobalState& state, const engine::system::WallClock& clock) {
  constexpr double kSecondsAnHour = 3600;
  const double hours = (clock.nowSeconds() - state.appLaunchTimeStamp) / kSecondsAnHour;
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
  titleParams_ = services_.catalogue.textParamsAt(c.contentWidth(), c.viewableContentHeight(), c.viewableTop());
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

void MenuScene::layout() {
  const auto& c = services_.engine.content();
  // The whole window is drawn: the pictures cover it, spare strips included.
  for (const auto& image : {background_, overlay_})
    if (image) engine::coverScreenWithPicture(*image, c);
  // The corner buttons stand against the window's edges, so none is cut off in fill mode
  // or left floating in a strip in fit mode, and none under a notch or a home indicator.
  if (socialButton_) {
    socialButton_->x = c.visibleLeft() + kSocialButtonSize / 2;
    socialButton_->y = c.visibleBottom() - kSocialButtonSize / 2;
  }
  if (settingsButton_) {
    const double side = kSettingsButtonShare * buttonSide_;
    settingsButton_->x = c.visibleLeft() + side / 2;
    settingsButton_->y = c.visibleTop() + side / 2;
  }
  // The promoted app stands in the window's bottom-right corner, left of a notch; its heading
  // may lie over a home indicator, the picture above it stays clear of one.
  if (promoCorner_) {
    promoCorner_->x = c.visibleRight() - c.contentWidth();
    promoCorner_->y = c.screenBottom() - c.contentHeight();
    fitPromoHeading();
  }
}

void MenuScene::fitPromoHeading() {
  if (!promoHeading_) return;
  const auto& c = services_.engine.content();
  const PromoCornerSizes& sizes = services_.state.reduceSize ? kReducedPromoCorner : kPromoCorner;
  // The heading comes from the server: whatever its length, the box around it reaches no
  // further than the middle of the content's width, clear of the play and social-page
  // buttons, however far a notch pushes the corner in.
  const double pushedIn = std::max(0.0, c.contentWidth() - c.visibleRight());
  engine::TextOptions o = promoHeading_->options();
  o.text = promoHeadingText_;
  o.size = sizes.headingSize;
  promoHeading_->setOptions(o);
  engine::fitOnOneLine(*promoHeading_, c.contentWidth() / 2 - kPromoMargin - sizes.boxPadWidth / 2 - pushedIn,
                       sizes.headingFloor);
  promoBox_->width = promoHeading_->width + sizes.boxPadWidth;
  promoBox_->height = promoHeading_->height + sizes.boxPadHeight;
  // The box, its outline included, inside the corner (the window's bottom right) once it has
  // slid up to rest: its right edge in, and where its bottom would run out of the window the
  // box ends higher (its top, and the picture above, stay) and the heading rises with it.
  const double outline = kBoxStrokeWidth / 2;
  promoBox_->x = c.contentWidth() - kBoxInset - outline - promoBox_->width / 2;
  promoHeading_->x = promoBox_->x;
  const double headingY = c.contentHeight() - promoHeading_->height / 2 + kHeadingDrop;
  const double lowest = headingY - sizes.boxRise + promoBox_->height / 2 + outline + kPromoRestY;
  const double lift = std::max(0.0, lowest - (c.contentHeight() - kBoxInset));
  promoHeading_->y = headingY - lift;
  promoBox_->height -= lift;
  promoBox_->y = headingY - sizes.boxRise - lift / 2;
}

void MenuScene::startMusic() {
  engine::Audio& audio = services_.engine.audio();
  if (services_.state.musicSetting) audio.setVolume(kMusicChannel, kMenuMusicVolume);
  if (services_.state.disableMenuMusic.value_or(false)) return;
  // Music off leaves the music channel at volume 0 from start-up: the stream then plays unheard.
  // In the browser the track may still be on its way: it starts when it arrives, unless the
  // menu has been left by then.
  scope().add(services_.engine.resourceArrival().whenArrived({kMenuMusic}, [this] {
    engine::Audio& a = services_.engine.audio();
    music_ = a.loadStream(kMenuMusic);
    a.play(music_, {.channel = kMusicChannel, .loops = -1});
  }));
}

void MenuScene::askForRating() {
  GlobalState& state = services_.state;
  if (state.numberOfLaunches != kRatingLaunch || state.rateApp) return;
  const Translation& t = services_.translation;
  tasks_.add(services_.engine.showAlert(
      t.getString(StringId::RatingTitle), t.getString(StringId::RatingText),
      {t.getString(StringId::Ok), t.getString(StringId::RatingNo), t.getString(StringId::RatingLater)},
      [this](int button) { onRatingAnswer(button); }));
}

void MenuScene::onRatingAnswer(int button) {
  GlobalState& state = services_.state;
  if (button == kRateNowButton) {
    // The store is outside the app: a grown-up answers the gate first.
    openGate([this] {
      animating_ = false;
      services_.state.rateApp = true;
      openRating(services_.engine, services_.state);
    });
  } else if (button == kRateLaterButton) {
    // The prompt comes back when the launch counter reaches its launch again, two launches on.
    state.numberOfLaunches = kRatingLaunch - 2;
  }
}

void MenuScene::prefetchBackdrop(engine::Engine& engine, const GlobalState& state) {
  for (const std::string& path : {std::string(kSplashPicture), state.overlayImage})
    engine::prefetchScreenCovering(engine.images(), path, engine.content());
}

void MenuScene::prefetchControls(engine::Engine& engine, const GameConfig& catalogue, engine::BitmapFonts& fonts) {
  engine::ImageStore& images = engine.images();
  for (const char* picture : {kPlayButton, kPlayButtonOn}) images.prefetch(picture, kPlayButtonSide, kPlayButtonSide);
  images.prefetch(kSocialButton, kSocialButtonSize, kSocialButtonSize);
  fonts.prefetchPage(titleCharset(engine, catalogue.menuText));
}

void MenuScene::buildBackground() {
  background_ = fullScreenImage(services_.engine, kSplashPicture);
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
  buttons_->alpha = 0;

  buttonSide_ = kPlayButtonSide;
  playButton_ = makeButton("playButton", {kPlayButton, kPlayButtonOn}, buttonSide_, &MenuScene::onPlay);
  playButton_->x = c.centerX();
  playButton_->y = c.centerY();

  socialButton_ = makeButton("socialButton", {kSocialButton}, kSocialButtonSize, &MenuScene::onSocialPage);
  socialButton_->visible = !state.hideFacebookButton;
  socialButton_->enabled = !state.hideFacebookButton;

  state.reduceSize = reducedSizeRule(state.reduceSize, engine.device().displayInches, engine.device().model);
  if (state.reduceSize) buttonSide_ /= 2;

  // In the window's top-left corner, whole (see layout): centred on the corner, three
  // quarters of it would be off screen.
  if (state.showSettingsButton)
    settingsButton_ =
        makeButton("settingsButton", {kSettingsButton}, kSettingsButtonShare * buttonSide_, &MenuScene::onSettings);
  view()->insert(buttons_);
}

void MenuScene::buildTitle() {
  engine::Engine& engine = services_.engine;
  const MenuText& m = services_.catalogue.menuText;
  const MenuTextParams& p = titleParams_;
  engine::BitmapFonts& fonts = services_.bitmapFonts;
  fonts.registerCharset(p.fontName, titleCharset(engine, m));
  fonts.scaleCharset(p.fontName, denseContent(engine) ? m.scaleSmall : m.scaleLarge);

  title_ = engine::BitmapText::create(fonts, {.charset = p.fontName,
                                              .text = p.text,
                                              .x = p.x,
                                              .y = p.y,
                                              .style = titleStyle(p)});
  title_->name = "MenuText";
  view()->insert(title_);

  title_->applyAnimation({.yRange = m.effects.yRange,
                          .frequency = m.effects.frequency,
                          .startNow = m.effects.startNow,
                          .restartOnChange = m.effects.restartOnChange});
  const MenuTextTransition& t = m.transition;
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

void MenuScene::startPulse() {
  pulse_ = PlayButtonPulse{};
  pulseHandle_ = scope().add(services_.engine.frameListeners().add([this](double) {
    if (!animating_ || !playButton_) return;
    const double s = pulse_.step(playButton_->xScale);
    playButton_->xScale = playButton_->yScale = s;
  }));
}

void MenuScene::buildPromotedApp() {
  engine::Engine& engine = services_.engine;
  GlobalState& state = services_.state;
  PromoPackage& promo = services_.promo;
  const auto& c = engine.content();

  auto choice = promo.selection.getNextPromoGame();
  if (!choice) {
    promo.log.promoprint("MenuScene", "Some problem with the promo images");
    return;
  }

  promoGroup_ = engine::Group::create();
  promoGroup_->name = "promoGroup";

  const Translation& strings = services_.translation;
  const std::string heading =
      promo.info.heading(strings.currentLocaleShort()).value_or(strings.getString(StringId::MoreGames));
  const PromoCornerSizes& sizes = state.reduceSize ? kReducedPromoCorner : kPromoCorner;
  promoHeadingText_ = heading;
  auto text = std::make_shared<engine::EmbossedText>(
      engine.fonts(), engine::TextOptions{.text = heading, .font = kHeadingFont, .size = sizes.headingSize});
  text->name = "promoHeading";
  text->setFillColor(0, 0, 0);
  text->highlight = {1, 1, 1, 1};
  text->shadow = {0, 0, 0, 1};

  // A new colour for every build of the menu.
  auto channel = [&] {
    return static_cast<float>(std::min(1.0, kBoxChannelFloor + engine::uniformUnit(engine.random())));
  };
  auto box = std::make_shared<engine::RoundedRect>(0, 0, kBoxCornerRadius);
  box->name = "promoBox";
  box->strokeWidth = kBoxStrokeWidth;
  box->stroke = {0, 0, 0, 1};
  const float r = channel(), g = channel(), b = channel();
  box->setFillColor(r, g, b, kBoxAlpha);
  promoGroup_->insert(box);
  promoGroup_->insert(text);
  promoHeading_ = text;
  promoBox_ = box;
  fitPromoHeading();

  const double side = sizes.pictureShare * state.promoSize;
  std::string image = choice->dir == engine::io::Dir::Resources
                          ? choice->imagePath
                          : engine.files().path(choice->dir, choice->imagePath).string();
  // Decoded here, the button shares it: an icon that does not decode (a downloaded error page,
  // a cut-off file, a damaged shipped one) gets the placeholder, and a download leaves the cache.
  engine::PicturePtr picture = engine.images().load(image, side, side);
  if (!picture) {
    if (choice->dir == engine::io::Dir::Caches) promo.images.discard(choice->imagePath);
    image = state.imageDir + ImageCache::kPlaceholderIcon;
    picture = engine.images().load(image, side, side);
  }
  promoLink_ = menuPromoLink(choice->app, promo.info, state, promo.log).value_or("");
  promoButton_ = engine::gui::ImageButton::create(
      engine.images(), engine.input(),
      {.defaultFile = image,
       .width = side,
       .height = side,
       .onPress =
           [this](const engine::gui::ImageButtonEvent&) {
             if (promoButton_) promoButton_->xScale = promoButton_->yScale = kPressedPictureScale;
           },
       .onRelease = [this](const engine::gui::ImageButtonEvent&) { onPromotedAppReleased(); }});
  promoButton_->name = "promoButton";
  promoButton_->x = c.contentWidth() - side / 2 - kPromoMargin;
  promoButton_->y = c.contentHeight() + kHeadingDrop - text->height / 2 - side / 2 - kPictureGap;
  promoGroup_->insert(promoButton_);

  promoGroup_->y = c.contentHeight() + promoGroup_->contentBounds().height();
  // The group's own offset slides it up; the corner under it follows the window's edge.
  promoCorner_ = engine::Group::create();
  promoCorner_->name = "promoCorner";
  promoCorner_->insert(promoGroup_);
  view()->insert(promoCorner_);
}

std::shared_ptr<engine::gui::ImageButton> MenuScene::makeButton(const char* name, const ButtonPictures& pictures,
                                                                double side, void (MenuScene::*onTap)()) {
  engine::Engine& engine = services_.engine;
  auto button = engine::gui::ImageButton::create(engine.images(), engine.input(),
                                                 {.defaultFile = pictures.normal,
                                                  .overFile = pictures.pressed,
                                                  .width = side,
                                                  .height = side,
                                                  .onRelease = [this, onTap](const engine::gui::ImageButtonEvent& e) {
                                                    if (e.inside) (this->*onTap)();
                                                  }});
  button->name = name;
  buttons_->insert(button);
  return button;
}

// ---- entering and leaving ----

void MenuScene::entered(const engine::SceneEvent&) {
  engine::Engine& engine = services_.engine;

  promoCheck_ = scope().add(
      engine.timers().every(kPromoCheckMs, 0, [this](const engine::TimerEvent& e) { checkPromotion(e); }));

  if (promoGroup_) {
    promoSlide_ = scope().add(engine.tweens().to(promoGroup_, {.y = kPromoRestY,
                                                               .delayMs = kPromoSlideDelayMs,
                                                               .durationMs = kPromoSlideMs,
                                                               .easing = engine::Easing::OutBack}));
  }
  if (title_) title_->alpha = 1;
  if (buttons_)
    scope().add(
        engine.tweens().to(buttons_, {.alpha = 1.0, .delayMs = kButtonsFadeDelayMs, .durationMs = kButtonsFadeMs}));

  engine.scenes().removeAllOtherScenes();
  keyListener_ = scope().add(engine.input().addKeyListener([this](const engine::KeyEvent& e) { return onKey(e); }));
  layout();
  scope().add(engine.onResize([this] { layout(); }));
}

void MenuScene::checkPromotion(const engine::TimerEvent& event) {
  // Runs until a downloaded configuration has been taken up.
  const bool loaded = services_.promo.loader.checkCachedfile();
  if (loaded || services_.promo.info.getAppConfig("gridinterstitial").value_or(false)) {
    event.handle.cancel();
    promoCheck_ = {};
  }
}

void MenuScene::exited(const engine::SceneEvent&) {
  keyListener_.cancel();
  promoSlide_.cancel();
  if (promoGroup_) promoGroup_->y = services_.engine.content().contentHeight() + promoGroup_->contentBounds().height();
  services_.promo.data.save();
  pulseHandle_.cancel();
  if (title_) {
    if (startingGame_) {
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
  if (services_.gui.destroyWindow(ParentLock::kWindowName)) return true;

  backKeyPresses_ += 1;
  if (backKeyPresses_ == 1) {
    // The toast before it is gone by now (it lives shorter than the window): one is held.
    const StringId hint = exitHintStringId(services_.engine.device(), StringId::BackAgainToExit);
    backToast_ = services_.toasts.createMessage(services_.translation.getString(hint), view());
    backToast_->showDialogue();
    // Only the counter is touched, so the reset may run after the menu was left.
    tasks_.add(services_.engine.timers().after(kBackKeyWindowMs, [this] { backKeyPresses_ = 0; }));
    return true;
  }
  // The second press within the window is left to the system: it leaves the app.
  return false;
}

// ---- buttons ----

void MenuScene::playNavigation() {
  services_.engine.audio().play(navigationSound_, {.firstFreeFrom = kFirstEffectChannel});
}

void MenuScene::openGate(std::function<void()> action) {
  services_.engine.audio().play(blockedSound_, {.firstFreeFrom = kFirstEffectChannel});
  tasks_.add(services_.parentLock.create(std::move(action)));
}

void MenuScene::onPlay() {
  if (startingGame_) return;
  playNavigation();
  animating_ = false;
  startingGame_ = true;
  GlobalState& state = services_.state;
  const std::string target = state.sceneToGoToOnPlayButton.empty() ? kGameScene : state.sceneToGoToOnPlayButton;
  engine::SceneManager& scenes = services_.engine.scenes();
  auto go = [&scenes, target] { scenes.gotoScene(target, {.effect = engine::SceneEffect::Fade, .durationMs = kSceneFadeMs}); };
  if (!state.showLoadingText) {
    go();
    return;
  }
  buttons_->visible = false;
  if (loadingText_) loadingText_->visible = true;
  scope().add(services_.engine.timers().after(kSceneFadeMs, go));
}

void MenuScene::onSocialPage() {
  animating_ = false;
  engine::Engine& engine = services_.engine;
  openGate([&engine] { engine.openUrl(std::string(settings::kSocialPageUrl)); });
}

void MenuScene::onSettings() {
  animating_ = false;
  engine::SceneManager& scenes = services_.engine.scenes();
  openGate([&scenes] { scenes.gotoScene(kSettingScene, {.effect = engine::SceneEffect::Fade, .durationMs = kSceneFadeMs}); });
}

void MenuScene::onPromotedAppReleased() {
  animating_ = false;
  if (promoButton_) promoButton_->xScale = promoButton_->yScale = 1;
  GlobalState& state = services_.state;
  engine::Engine& engine = services_.engine;
  if (state.showMoreGamesScene == true) {
    playNavigation();
    engine.scenes().gotoScene(kMoreGamesScene, {.effect = engine::SceneEffect::SlideFromBottom, .durationMs = state.fadeTime});
    return;
  }
  if (promoLink_.empty()) return;
  // A store page is outside the app: a grown-up answers the gate first, whatever the
  // configuration's "parentgate" says (a server must not open a way out for a child).
  const std::string link = promoLink_;
  openGate([&engine, link] { engine.openUrl(link); });
}

}  // namespace game

#include "game/Scenes/MoreGames/MoreGamesScene.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <filesystem>

#include "engine/backend/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/gui/Gui.h"
#include "engine/text/OneLineFit.h"
#include "engine/text/Text.h"
#include "game/Classes/GlobalState.h"
#include "game/Classes/Translation.h"
#include "game/Configs/AudioChannels.h"
#include "game/Libs/GoogleAnalytics/GoogleAnalytics.h"
#include "game/Promo/Classes/BackgroundLoader.h"
#include "game/Promo/PromoPackage.h"
#include "game/Scenes/MoreGames/MoreGamesLink.h"
#include "game/Scenes/Shared/SceneNames.h"
#include "game/Scenes/Shared/SharedAssets.h"
#include "game/Widgets/ParentLock.h"

namespace game {

namespace {

constexpr std::string_view kMoreGamesLabel = "MoreGamesScene";
constexpr const char* kBackButton = "Promo/Images/close.png";
constexpr double kBackButtonSize = 40;
constexpr double kPressedScale = 0.9;
// The heading stays this far from the close control, and shrinks to this share of its size
// before it is cut.
constexpr double kHeadingGap = 4, kHeadingFloorShare = 2.0 / 3;

// A paid placement (publisher id 9) stands on a pale rounded box under a small
// "Advertisement" line; sizes in icon sizes where they follow the icon.
constexpr int kAdvertisementPublisher = 9;
constexpr double kAdBoxWidth = 1.1, kAdBoxHeight = 1.35, kAdBoxRadius = 10, kAdBoxDrop = 7;
constexpr float kAdBoxAlpha = 0.8f, kAdBoxStrokeAlpha = 0.2f;
constexpr double kAdLabelSize = 8, kAdLabelRise = 0.55;
// A name on two lines (taller than one line's height) takes the box further down under it.
constexpr double kOneLineHeight = 20, kAdBoxGrowth = 14, kAdBoxGrowthDrop = 8;
constexpr double kAdBoxOverName = 2;  // wider than the name by this much
// The icon's name: at most this many icon sizes wide, its centre this many of its own
// heights below the icon's bottom edge.
constexpr double kNameWidth = 1.3, kNameDrop = 0.55;
constexpr double kGridBottomMargin = 4;
constexpr double kPopInFromScale = 0.001;

void setScale(engine::DisplayObject& object, double scale) { object.xScale = object.yScale = scale; }

}  // namespace

MoreGamesScene::MoreGamesScene(Services services) : services_(services) {}

void MoreGamesScene::resetVisit() {
  visit_ = {};
  building_.cancel();
  unbuilt_.clear();
  cursor_.reset();
  heading_.reset();
  backButton_.reset();
  background_.reset();
  scrollView_.reset();
  leaving_ = false;
}

// ---- building ----

void MoreGamesScene::created(const engine::SceneEvent&) {
  engine::Engine& engine = services_.engine;
  PromoPackage& promo = services_.promo;
  const auto& c = engine.content();
  resetVisit();

  navigationSound_ = engine.audio().loadStream(kNavigationSound);
  blockedSound_ = engine.audio().loadStream(kBlockedSound);
  visit_.iconsPerRow = iconsPerRowFor(c.contentWidth(), c.contentHeight());

  buildBackground();
  const double headingBottom = buildHeading();
  buildBackButton();
  layout();

  if (!promo.info.moreGamesApps()) {
    promo.log.promoprint(kMoreGamesLabel, "'moregames' section not found in promo config file");
    view()->insert(heading_);
    view()->insert(backButton_);
    return;
  }

  scrollView_ = engine::gui::ScrollView::create(
      engine.input(), {.width = c.contentWidth(), .height = c.contentHeight(), .transparent = true});
  scrollView_->name = "moreGamesScroll";
  scrollView_->content()->insert(backButton_);
  scrollView_->content()->insert(heading_);
  view()->insert(scrollView_);
  buildGrid(headingBottom);
}

void MoreGamesScene::buildBackground() {
  PromoPackage& promo = services_.promo;
  const std::string name = promo.info.moreGamesBackground();
  // The search logs where it found the name; an empty name needs no search.
  if (!name.empty()) promo.images.findImage(Json(name));
  const auto dir = promo.images.getImagePath(name);
  // A downloaded background that does not decode shows the colour alone; it leaves the cache,
  // so the next prefetch fetches it again and the shipped copy stands in meanwhile.
  background_ = loadBackground(services_.engine, promo.utils, view(), name, dir, scope(), [this, name, dir] {
    if (dir == engine::io::Dir::Caches) services_.promo.images.discard(name);
  });
}

void MoreGamesScene::layout() {
  const auto& c = services_.engine.content();
  if (background_) layoutBackground(*background_, c);
  // The close control stands in the visible part of the content area's top-right corner:
  // inside the scrolled area (which is the content area), never cut off in fill mode.
  if (backButton_) {
    backButton_->x = c.viewableLeft() + c.viewableContentWidth() - kBackButtonSize / 2;
    backButton_->y = c.viewableTop() + kBackButtonSize / 2;
  }
  fitHeading();
}

void MoreGamesScene::fitHeading() {
  if (!heading_ || !backButton_) return;
  // Centred, so the room is twice the way to the close control (and so clear of the window's
  // other edge too); the heading comes from the server, whatever its length.
  const double room = 2 * (backButton_->x - kBackButtonSize / 2 - kHeadingGap - heading_->x);
  const engine::TextOptions& shown = heading_->options();
  if (shown.text != headingOptions_.text || shown.size != headingOptions_.size) heading_->setOptions(headingOptions_);
  engine::fitOnOneLine(*heading_, room, kHeadingFloorShare * headingOptions_.size);
}

double MoreGamesScene::buildHeading() {
  engine::Engine& engine = services_.engine;
  const GlobalState& state = services_.state;
  const auto& c = engine.content();
  const Translation& strings = services_.translation;
  const std::string text =
      services_.promo.info.heading(strings.currentLocaleShort()).value_or(strings.getString(StringId::MoreGames));
  headingOptions_ = {.text = text, .font = state.promoFont, .size = state.titleFontSize, .align = engine::TextAlign::Center};
  heading_ = std::make_shared<engine::EmbossedText>(engine.fonts(), headingOptions_);
  heading_->name = "moreGamesHeading";
  heading_->setFillColor(0, 0, 0);
  heading_->highlight = {1, 1, 1, 1};
  heading_->shadow = {0, 0, 0, 1};
  heading_->x = c.centerX();
  // One line at the full size, however much the heading shrinks to fit (layout): the grid
  // keeps its place below it. One line below the top of the visible part of the content, so
  // fill mode's cut-off top never cuts it (from the content's own top it would).
  const double lineHeight = heading_->height;
  heading_->y = c.viewableTop() + lineHeight;
  return heading_->y + lineHeight / 2;
}

void MoreGamesScene::buildBackButton() {
  engine::Engine& engine = services_.engine;
  backButton_ = engine::gui::ImageButton::create(
      engine.images(), engine.input(),
      {.defaultFile = kBackButton,
       .width = kBackButtonSize,
       .height = kBackButtonSize,
       .onPress = [this](const engine::gui::ImageButtonEvent&) { setScale(*backButton_, kPressedScale); },
       .onRelease =
           [this](const engine::gui::ImageButtonEvent& e) {
             setScale(*backButton_, 1);
             if (e.inside) leave(true);
           }});
  backButton_->name = "moreGamesBack";
}

void MoreGamesScene::buildGrid(double headingBottom) {
  engine::Engine& engine = services_.engine;
  PromoPackage& promo = services_.promo;
  const auto& c = engine.content();
  const double step = c.contentWidth() / (visit_.iconsPerRow + 1);
  // Twice the heading's bottom, from the visible part's top as the heading is.
  const double top = c.viewableTop();
  cursor_.emplace(visit_.iconsPerRow, step, services_.state.iconSize, top + 2 * (headingBottom - top));
  gridStartMs_ = engine.nowMs();
  // Which apps are shown is settled at once (the count of those left out is reported on
  // leaving, however soon); their icons and names are built a few rows a frame.
  const auto apps = promo.info.moreGamesApps();
  for (const GridEntry& entry : gridOrder(promo.info.getCurrentPromoGameId(), apps.value_or(Json::array()))) {
    if (auto app = shownApp(entry)) unbuilt_.push_back({entry, std::move(*app)});
  }
  buildEntries(kRowsFirstFrame * visit_.iconsPerRow);
  if (unbuilt_.empty()) return;
  // Started from the next frame: the one the screen opens in has had its share. (A listener
  // is copied before each call, so what it remembers lives here.)
  buildingStarted_ = false;
  building_ = tasks_.add(engine.frameListeners().add([this](double) {
    if (!std::exchange(buildingStarted_, true)) return;
    buildEntries(visit_.iconsPerRow);
    if (unbuilt_.empty()) building_.cancel();
  }));
}

void MoreGamesScene::buildEntries(int count) {
  for (; count > 0 && !unbuilt_.empty(); --count) {
    addApp(unbuilt_.front().entry, unbuilt_.front().app);
    unbuilt_.pop_front();
  }
  if (scrollView_) scrollView_->setScrollHeight(visit_.scrollHeight);
}

std::optional<PromoApp> MoreGamesScene::shownApp(const GridEntry& entry) {
  PromoPackage& promo = services_.promo;
  auto app = promo.info.getAppInfo(entry.id);
  if (!app) {
    promo.log.promoprint(kMoreGamesLabel, "No app info for id '" + jsonText(entry.id) + "'");
    return std::nullopt;
  }
  if (promo.selection.isExcluded(*app)) return std::nullopt;
  if (promo.selection.isInstalled(*app)) {
    ++visit_.filteredOutCount;
    promo.log.promoprint(kMoreGamesLabel, "Filtered Out " + std::to_string(visit_.filteredOutCount) + " apps");
    return std::nullopt;
  }
  return app;
}

void MoreGamesScene::addApp(const GridEntry& entry, const PromoApp& app) {
  const std::string idText = jsonText(entry.id);
  const auto at = cursor_->next();
  const double size = services_.state.iconSize;
  const engine::GroupPtr& grid = scrollView_->content();
  std::vector<engine::DisplayObjectPtr> popIns;

  auto image = iconImage(app);
  std::shared_ptr<engine::RoundedRect> adBox;
  if (app.pubid.is_number() && app.pubid.get<double>() == kAdvertisementPublisher)
    adBox = addAdvertisement(idText, at, popIns);

  image->name = "icon:" + idText;
  image->x = at.x;
  image->y = at.y;
  grid->insert(image);
  makeTappable(image, app);
  popIns.push_back(image);
  visit_.scrollHeight = at.y + size + kGridBottomMargin;

  if (app.name.is_string()) {
    auto label = addName(app, idText, at);
    popIns.push_back(label);
    if (adBox) {
      adBox->width = label->width + kAdBoxOverName;
      if (label->height > kOneLineHeight) {
        adBox->height += kAdBoxGrowth;
        adBox->y += kAdBoxGrowthDrop;
      }
    }
  }
  popIn(popIns, entry.position);
}

std::shared_ptr<engine::Image> MoreGamesScene::iconImage(const PromoApp& app) {
  engine::Engine& engine = services_.engine;
  const GlobalState& state = services_.state;
  PromoPackage& promo = services_.promo;
  const double size = state.iconSize;
  // Where the icon can be shown from; a name that is no plain file name is never looked up.
  const Json& icon = app.icon;
  std::string file;
  engine::io::Dir dir = engine::io::Dir::Resources;
  if (const auto found = promo.images.findImage(icon)) {
    file = icon.get<std::string>();
    dir = *found;
  } else {
    promo.log.promoprint(kMoreGamesLabel, "Icon " + jsonText(icon) + " not found, using placeholder");
    file = ImageCache::kPlaceholderIcon;
    promo.images.setImagePath(file, dir);
  }
  const std::string placeholder = state.imageDir + ImageCache::kPlaceholderIcon;
  // The image store reads relative paths from the resources: a download is named by its full path.
  const std::string path = dir == engine::io::Dir::Resources
                               ? state.imageDir + file
                               : std::filesystem::absolute(engine.files().path(dir, file)).string();
  // Decoded in the background: fifty icons must not hold up the frame the screen opens in. A
  // downloaded icon that turns out not to decode shows the placeholder and leaves the cache.
  auto image = std::make_shared<engine::Image>(engine.images(), path, size, size,
                                               engine::Image::InBackground{.fallback = placeholder});
  if (dir == engine::io::Dir::Caches) {
    scope().add(engine.images().loadInBackground(path, size, size, [this, file](const engine::PicturePtr& picture) {
      if (!picture) services_.promo.images.discard(file);
    }));
  }
  if (!image->loaded()) {
    promo.log.promoprint(kMoreGamesLabel, "Image '" + file + "' not found, or not downloaded yet, showing generic icon");
    image = std::make_shared<engine::Image>(engine.images(), placeholder, size, size);
    promo.images.setPlaceHolder(file, placeholder);
  }
  return image;
}

std::shared_ptr<engine::RoundedRect> MoreGamesScene::addAdvertisement(const std::string& idText, GridCursor::Point at,
                                                                      std::vector<engine::DisplayObjectPtr>& popIns) {
  const double size = services_.state.iconSize;
  const engine::GroupPtr& grid = scrollView_->content();
  auto adBox = std::make_shared<engine::RoundedRect>(kAdBoxWidth * size, kAdBoxHeight * size, kAdBoxRadius);
  adBox->name = "adBox:" + idText;
  adBox->x = at.x;
  adBox->y = at.y + kAdBoxDrop;
  adBox->fill = {1, 1, 1, kAdBoxAlpha};
  adBox->strokeWidth = 1;
  adBox->stroke = {0, 0, 0, kAdBoxStrokeAlpha};
  auto adLabel = std::make_shared<engine::Text>(
      services_.engine.fonts(), engine::TextOptions{.text = "Advertisement",
                                                    .font = std::string(engine::kSystemFont),
                                                    .size = kAdLabelSize,
                                                    .align = engine::TextAlign::Center});
  adLabel->name = "adLabel:" + idText;
  adLabel->setFillColor(0, 0, 0);
  adLabel->x = at.x;
  adLabel->y = at.y - kAdLabelRise * size;
  grid->insert(adBox);
  grid->insert(adLabel);
  popIns.push_back(adBox);
  popIns.push_back(adLabel);
  return adBox;
}

std::shared_ptr<engine::EmbossedText> MoreGamesScene::addName(const PromoApp& app, const std::string& idText,
                                                              GridCursor::Point at) {
  const double size = services_.state.iconSize;
  auto label = std::make_shared<engine::EmbossedText>(
      services_.engine.fonts(), engine::TextOptions{.text = app.name.get<std::string>(),
                                                    .font = std::string(engine::kDefaultFont),
                                                    .size = services_.state.iconFontSize,
                                                    .align = engine::TextAlign::Center,
                                                    .wrapWidth = kNameWidth * size});
  label->name = "name:" + idText;
  label->setFillColor(0, 0, 0);
  label->highlight = {1, 1, 1, 1};
  label->shadow = {0, 0, 0, 1};
  label->x = at.x;
  label->y = at.y + size / 2 + kNameDrop * label->height;
  scrollView_->content()->insert(label);
  makeTappable(label, app);
  return label;
}

void MoreGamesScene::popIn(const std::vector<engine::DisplayObjectPtr>& parts, int position) {
  engine::Engine& engine = services_.engine;
  // At its place in the order, counted from when the screen was built.
  const double delayMs = std::max(0.0, gridStartMs_ + position * kPopInDelayMs - engine.nowMs());
  for (const auto& part : parts) {
    setScale(*part, kPopInFromScale);
    scope().add(engine.tweens().to(part, {.xScale = 1.0,
                                          .yScale = 1.0,
                                          .delayMs = delayMs,
                                          .durationMs = kPopInMs,
                                          .easing = engine::Easing::OutBack}));
  }
}

// ---- touching an app ----

void MoreGamesScene::makeTappable(const engine::DisplayObjectPtr& element, const PromoApp& app) {
  // The listener lives in the element: it holds the element only weakly.
  std::weak_ptr<engine::DisplayObject> weak = element;
  element->addTouchListener([this, weak, app](const engine::TouchEvent& e) {
    auto self = weak.lock();
    return !self || onAppTouch(e, self, app);
  });
}

bool MoreGamesScene::onAppTouch(const engine::TouchEvent& e, const engine::DisplayObjectPtr& element,
                                const PromoApp& app) {
  engine::InputRouter& input = services_.engine.input();
  const bool held = input.focus(e.id) == element;
  switch (e.phase) {
    case engine::TouchPhase::Began:
      input.setFocus(element, e.id);
      setScale(*element, kPressedScale);
      break;
    case engine::TouchPhase::Moved:
      if (held && (std::abs(e.x - e.xStart) > kDragSlop || std::abs(e.y - e.yStart) > kDragSlop)) {
        // A drag, not a tap: the finger scrolls the grid from here on.
        input.releaseFocus(e.id);
        setScale(*element, 1);
        if (scrollView_) scrollView_->takeFocus(e);
      }
      break;
    case engine::TouchPhase::Ended:
      if (!held) break;
      input.releaseFocus(e.id);
      setScale(*element, 1);
      if (element->hitsLocal(element->contentToLocal({e.x, e.y}))) onAppTapped(app);
      break;
    case engine::TouchPhase::Cancelled:
      if (held) input.releaseFocus(e.id);
      setScale(*element, 1);
      break;
  }
  return true;
}

void MoreGamesScene::onAppTapped(const PromoApp& app) {
  engine::Engine& engine = services_.engine;
  GlobalState& state = services_.state;
  engine.audio().play(navigationSound_, {.firstFreeFrom = kFirstEffectChannel});
  visit_.chosen = moreGamesChoice(app, state.Market == "apple");
  if (!visit_.chosen->storeId) return;
  // The store page (or the app's own address) is outside the app: always behind the gate,
  // whatever the configuration's "parentgate" and "appleparentgate" say.
  engine.audio().play(blockedSound_, {.firstFreeFrom = kFirstEffectChannel});
  tasks_.add(services_.parentLock.create([this] { openChosenApp(); }));
}

void MoreGamesScene::openChosenApp() {
  const auto& chosen = visit_.chosen;
  if (!chosen || !chosen->storeId) return;
  GlobalState& state = services_.state;
  PromoPackage& promo = services_.promo;
  if (chosen->name) services_.promoAnalytics.screenView(*chosen->name);
  if (const auto link = moreGamesLink(*chosen, promo.info, state, promo.log)) services_.engine.openUrl(*link);
}

// ---- leaving ----

void MoreGamesScene::leave(bool withSound) {
  if (leaving_) return;
  leaving_ = true;
  engine::Engine& engine = services_.engine;
  if (withSound) engine.audio().play(navigationSound_, {.firstFreeFrom = kFirstEffectChannel});
  const std::string& from = engine.scenes().previousSceneName();
  const std::string target = from.empty() || from == sceneName() ? std::string(kMenuScene) : from;
  engine.scenes().gotoScene(target, {.effect = engine::SceneEffect::Fade, .durationMs = kBackFadeMs});
}

bool MoreGamesScene::onKey(const engine::KeyEvent& event) {
  if (event.phase != engine::KeyPhase::Down) return false;
  // An open gate is answered first: the key closes it and the screen stays.
  if (services_.gui.destroyWindow(ParentLock::kWindowName)) return true;
  leave(false);
  return true;
}

// ---- entering and leaving ----

void MoreGamesScene::aboutToEnter(const engine::SceneEvent&) {
  leaving_ = false;
  if (scrollView_) scrollView_->scrollToTop();
}

void MoreGamesScene::entered(const engine::SceneEvent&) {
  services_.promoAnalytics.customSessionControlEvent("enter");
  scope().add(services_.engine.input().addKeyListener([this](const engine::KeyEvent& e) { return onKey(e); }));
  // The window may have changed while the screen was away.
  layout();
  scope().add(services_.engine.onResize([this] { layout(); }));
}

void MoreGamesScene::exited(const engine::SceneEvent&) {
  // The pop-ins and the key listener go with the scope, right after this.
  // Sent before the screen name is cleared, so it carries the name of the app chosen last.
  services_.promoAnalytics.event("Statistics", "OtherApps", GaValue(), visit_.filteredOutCount);
  services_.promoAnalytics.resetSceneName();
  services_.promoAnalytics.customSessionControlEvent("exit");
}

}  // namespace game

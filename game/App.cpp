#include "game/App.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/display/ImageHeader.h"
#include "engine/display/PictureDecode.h"
#include "engine/io/Backups.h"
#include "game/Classes/AudioSettings.h"
#include "game/Classes/SavedState.h"
#include "game/FontChains.h"
#include "game/Scenes/Game/GameScene.h"
#include "game/Scenes/Menu/MenuScene.h"

namespace game {
namespace {

// Counters are whole numbers, stored as JSON numbers: log them without a fraction.
std::string numberText(double value) {
  char text[32];
  // Below 1e15 a whole double is exact, and its digits and sign fit the 32 bytes. 3 prints as "3";
  // 2.5, infinities and NaN take the %g branch.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    std::snprintf(text, sizeof text, "%.0f", value);
  } else {
    std::snprintf(text, sizeof text, "%g", value);
  }
  return text;
}

// The header alone: its pixels are read where the picture is drawn, and a picture that does
// not decode there gets the same fallback as one not found.
bool imageHeaderReads(const std::filesystem::path& path) {
  const auto size = engine::readHeaderPixelSize(path);
  return size && !engine::pictureSizeRefusal(*size);
}

}  // namespace

App::App(engine::Engine& e, GameFlags f)
    : catalogue(e.device().locale, e.content().contentWidth(), e.content().contentHeight()),
      engine(e),
      flags(std::move(f)),
      uuids(e.random(), e.seeded() ? UuidGenerator::Source::Replay : UuidGenerator::Source::SystemEntropy),
      userData(state, e.files(), catalogue, e.wallClock(), uuids),
      promoAnalytics(AnalyticsRole::Promotion, analyticsServices()),
      promo(PromoServices{state, e.files(), e.http(), e.device(), e.wallClock(), [&e] { return e.nowMs(); },
                          &promoAnalytics, flags.analytics, imageHeaderReads,
                          [&e](const std::string& package) { return e.installedApps().isInstalled(package); },
                          flags.promoUrl}) {}

App::~App() = default;

AnalyticsServices App::analyticsServices() {
  // Called once from the constructor and again by startAnalytics(), so each tracker gets its own
  // set. The callbacks hold `this` and must not be called once the App is gone.
  return AnalyticsServices{engine.http(),
                           [this] { return engine.nowMs(); },
                           engine.wallClock(),
                           engine.device(),
                           flags.analytics.collectUrl,
                           engine.files().dir(engine::io::Dir::Resources),
                           [this] { return engine.openWebView(); },
                           engine.userAgent(),
                           [this](double ms, std::function<void()> action) {
                             return engine.timers().after(ms, std::move(action));
                           }};
}

void App::startUp() {
  removeLeftoverTemporaryFiles();
  // Every text drawn from here on finds its font chain.
  registerFontChains(engine.fonts(), engine.files());
  engine.hideStatusBar();
  applyDefaults();
  prefetchStartScene();
  identifyStore();
  // Has to come before restoreSavedState(), whose failure alert dereferences `translation`, and
  // before buildModules(), which passes it to the parent lock.
  translation.emplace(engine.device().locale, state);
  loadToolkit();
  // The next steps read restored values: analytics takes the UUID as its client ID, audio takes
  // the two settings, and the launch count adds to the saved number. With 4 launches saved, this
  // run becomes the 5th.
  restoreSavedState();
  startAnalytics();
  promo.loader.init();
  applyAudioSettings();
  countLaunch();
  fixDigBoxes();
  buildModules();
  registerScenes();
  installHandlers();
}

void App::removeLeftoverTemporaryFiles() {
  // Temporary files older than this run were left by writes a kill cut short.
  const auto started = std::filesystem::file_time_type::clock::now();
  for (auto dir : {engine::io::Dir::Documents, engine::io::Dir::Caches}) {
    // The configuration's download lands beside the cached copy before it is handed over.
    const int removed =
        engine::io::removeStaleFiles(engine.files().dir(dir), {".tmp", ".part"}, {PromoLoader::kDownloadFile}, started);
    if (removed > 0) engine::logLine("Removed " + std::to_string(removed) + " leftover temporary file(s) in " +
                                     engine.files().dir(dir).string());
  }
}

void App::applyDefaults() {
  // The engine's generator was seeded when the engine was made: from the clock, or from
  // --seed so a run can be replayed; seeding it again here would undo the latter.
  coreConfig.applyTo(state);
  state.googleAnalyticsTestID = flags.analytics.gaTestID;
  catalogue.googleAnalyticsID = flags.analytics.gaID;
  catalogue.applySwitches(state);
  if (flags.settingsButton) state.showSettingsButton = true;
  if (flags.appleID) state.appleID = flags.appleID;
}

// True also when no start scene was given. An unregistered name gives false, so goToStartScene()
// then falls back to a menu whose pictures were not prefetched.
bool App::menuFirst() const { return !flags.startScene || *flags.startScene == kMenuScene; }

void App::prefetchStartScene() {
  // The menu's pictures decode on workers through the rest of start-up and while the window is
  // made; the menu, built after, takes them. Its backdrop's paths are settled by the defaults.
  if (menuFirst()) MenuScene::prefetchBackdrop(engine, state);
}

void App::identifyStore() {
  state.Market = coreConfig.market(engine.device().store);
  engine::logLine("Market: " + state.Market);
  state.webStoreLinks = engine.device().browser;
  state.noStoreOnDevice = engine.device().browser && engine.device().store == "none";
  state.packageName = CoreConfig::packageName(engine.device().packageName);
  engine::logLine("Package name: " + state.packageName);
}

void App::loadToolkit() {
  gui.emplace(engine::gui::GuiContext{engine.input(), engine.tweens(), engine.fonts(), engine.content(),
                                      engine.overlay()});
  engineTasks_.add(engine.onResize([this] { gui->layout(); }));
}

void App::restoreSavedState() {
  userData.setSaveFailureListener([this] {
    const Translation& t = *translation;
    engineTasks_.add(engine.showAlert(t.getString(StringId::SaveFailedTitle), t.getString(StringId::SaveFailedBody),
                                      {t.getString(StringId::Ok)}, [](int) {}));
  });
  userData.init();
}

void App::countLaunch() {
  state.numberOfLaunches += 1;
  engine::logLine("Launches: " + numberText(state.numberOfLaunches));
}

void App::fixDigBoxes() {
  const engine::ContentArea& c = engine.content();
  catalogue.customFunctionsInMain(c.viewableContentWidth(), c.viewableContentHeight(), c.viewableLeft(), c.viewableTop());
  // Measured once: later game screens get this same number even if the window has been resized
  // since. A viewable area of 570 by 320 gives 320.
  viewableShortSide_ = std::min(c.viewableContentWidth(), c.viewableContentHeight());
}

void App::buildModules() {
  // The state has settled here (saved state, analytics, promotion loader, dig boxes) and the
  // screens are not registered yet.
  bitmapFonts.emplace(engine.files(), engine.images(), engine.clock(), engine.frameListeners());
  parentLock.emplace(*gui, engine.timers(), engine.random(), *translation);
  toasts.emplace(engine, state);
  // Needs `bitmapFonts`, so it cannot run as early as prefetchStartScene().
  if (menuFirst()) MenuScene::prefetchControls(engine, catalogue, *bitmapFonts);
}

void App::installHandlers() {
  engine.setSystemListener([this](engine::SystemEvent event) { onSystemEvent(event); });
  engine.setUnhandledErrorHandler([this](const std::string& message) { return onUnhandledError(message); });
}

void App::startAnalytics() {
  // Without a production tracking ID `ga` stays null, which is why its users test it first. The
  // second condition keeps a repeated call from replacing a running tracker.
  if (catalogue.googleAnalyticsID.empty() || ga) return;
  engine::logLine("Google Analytics enabled: " + catalogue.googleAnalyticsID);
  ga = std::make_unique<GoogleAnalytics>(AnalyticsRole::Game, analyticsServices());
  GoogleAnalyticsOptions options;
  options.isLive = true;
  options.clientID = state.UUID;
  options.testTrackingID = state.googleAnalyticsTestID;
  options.productionTrackingID = catalogue.googleAnalyticsID;
  options.debug = false;
  options.appID = state.packageName;
  ga->init(options);
}

void App::applyAudioSettings() {
  applyMusicSetting(engine.audio(), state.musicSetting);
  applySoundSetting(engine.audio(), state.soundSetting);
  letMusicGiveWay(engine.audio());
}

void App::dump(nlohmann::json& out) const {
  out["globalState"] = savedStateJson(state);
  // The cast gives null when there is no game screen, and "levelInfo" is then left out, as it is
  // when the screen has no level to dump.
  if (const auto* game = dynamic_cast<const GameScene*>(engine.scenes().scene(kGameScene))) {
    nlohmann::json level = game->levelDump();
    if (!level.is_null()) out["levelInfo"] = std::move(level);
  }
}

}  // namespace game

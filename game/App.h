#pragma once
// The one App of a run: it owns GlobalState and every process-wide module of the game, and
// holds the engine context the game runs on. Production makes one through the program's
// start-up hook (GameProgram); every test makes a fresh one over a headless engine. No
// module keeps state anywhere else.
//
// Adding a process-wide module takes two lines: declare it under "screens' modules" below,
//   std::optional<toastMessagingService> toasts;
// and build it in App::buildModules() (game/App.cpp), beside the others,
//   toasts.emplace(engine, state);
// There the state has settled (saved state, analytics, promotion loader, dig boxes) and the
// scenes are not registered yet. Modules are destroyed in reverse declaration order, before
// the shell's modules they use.
// A screen is registered in App::registerScenes() (game/AppScenes.cpp) with the few
// services it uses; what lives only while a screen is shown (the game screen's level) is
// the screen's own.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/backend/Engine.h"
#include "engine/gui/Gui.h"
#include "engine/text/BitmapFonts.h"
#include "game/Classes/GlobalState.h"
#include "game/Classes/Translation.h"
#include "game/Classes/UserData.h"
#include "game/Classes/UuidGenerator.h"
#include "game/Configs/CoreConfig.h"
#include "game/Configs/GameConfig.h"
#include "game/GameFlags.h"
#include "game/Libs/GoogleAnalytics/GoogleAnalytics.h"
#include "game/Promo/PromoPackage.h"
#include "game/Scenes/Shared/SceneNames.h"
#include "game/Widgets/ParentLock.h"
#include "game/Widgets/toastMessagingService.h"

namespace game {

// The cross-fade into ErrorScene after the error alert's button.
inline constexpr double kErrorRestartFadeMs = 400;

class App {
public:
  explicit App(engine::Engine& engine, GameFlags flags = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The start-up sequence, once: defaults, catalogue, store, strings, toolkit, saved state,
  // analytics, promotion loader, audio, launch count, dig boxes, then the two handlers.
  void startUp();
  // Start-up did not complete: a failure screen instead of any other, in the player's language.
  void showStartupFailure();

  // The handlers start-up installs on the engine.
  void onSystemEvent(engine::SystemEvent event);
  // Logs and reports the error; true when the player has been offered a restart at the menu.
  bool onUnhandledError(const std::string& message);

  // The game's part of the driver's dump: "globalState" (every saved field under its key)
  // and "levelInfo" while a level exists.
  void dump(nlohmann::json& out) const;

  // What a test may look at in a run; everything else reaches the screens through their services.
  GlobalState state;
  GameConfig catalogue;
  std::optional<Translation> translation;  // chooses the locale when start-up loads it
  std::unique_ptr<GoogleAnalytics> ga;     // `ga`: only when a production tracking ID is set

private:
  engine::Engine& engine;
  const GameFlags flags;

  // ---- the shell ----
  CoreConfig coreConfig;
  UuidGenerator uuids;
  UserData userData;
  std::optional<engine::gui::Gui> gui;  // the themed toolkit, loaded by start-up

  // ---- cross-promotion ----
  GoogleAnalytics promoAnalytics;  // `PromoAnalytics`, started by the promotion loader
  PromoPackage promo;

  // ---- screens' modules ----
  std::optional<engine::BitmapFonts> bitmapFonts;  // charsets of the bitmap-font texts (the menu's "MenuFont")
  std::optional<ParentLock> parentLock;
  std::optional<toastMessagingService> toasts;

  // Listeners and alerts of the App's own on the engine, gone before the modules they call.
  engine::TaskScope engineTasks_;

  AnalyticsServices analyticsServices();
  // The steps of start-up, in their order.
  void removeLeftoverTemporaryFiles();
  void applyDefaults();
  void prefetchStartScene();
  void identifyStore();
  void loadToolkit();
  void restoreSavedState();
  void startAnalytics();
  void applyAudioSettings();
  void countLaunch();
  void fixDigBoxes();
  void buildModules();
  void registerScenes();
  void installHandlers();

  void goToStartScene();
  // Whether start-up opens the menu (the screen whose pictures it decodes ahead).
  bool menuFirst() const;

  bool startupFailed_ = false;
  // The viewable area's short side when start-up ran: the size the game shows finds at.
  double viewableShortSide_ = 0;
};

}  // namespace game

// The two process-wide handlers start-up installs: application events and unhandled errors.
#include "engine/core/Log.h"
#include "game/App.h"
#include "game/ErrorMessage.h"
#include "game/Scenes/Errors/StartupFailureScene.h"

namespace game {
namespace {

// Applies each engine event to the game's own state, picks the first screen, and handles failed
// start-ups and stray errors. An event first changes the session count or saves the user data;
// only then is it mapped here and passed to analytics, if there is any. A failed start-up sets a
// flag that keeps a Start event from opening a scene over the failure screen. An error's text is
// trimmed once, then logged and reported before the market decides whether an alert follows.
AppLifecycleEvent lifecycleEvent(engine::SystemEvent event) {
  switch (event) {
    case engine::SystemEvent::Start: return AppLifecycleEvent::Start;
    case engine::SystemEvent::Suspend: return AppLifecycleEvent::Suspend;
    case engine::SystemEvent::Resume: return AppLifecycleEvent::Resume;
    case engine::SystemEvent::Exit: return AppLifecycleEvent::Exit;
  }
  return AppLifecycleEvent::Exit;
}

}  // namespace

void App::onSystemEvent(engine::SystemEvent event) {
  engine::logLine(std::string("system event:\t") + engine::systemEventName(event));
  switch (event) {
    case engine::SystemEvent::Start:
      state.sessions += 1;
      goToStartScene();
      break;
    // Saved on suspend as well as on exit, because a mobile system may end a suspended app without
    // sending another event.
    case engine::SystemEvent::Suspend:
    case engine::SystemEvent::Exit: userData.save(); break;
    case engine::SystemEvent::Resume: state.sessions += 1; break;
  }
  if (ga) ga->onAppEvent(lifecycleEvent(event));
}

void App::goToStartScene() {
  if (startupFailed_) return;
  std::string name = flags.startScene.value_or(kMenuScene);
  if (!engine.scenes().hasScene(name)) {
    engine::logLine("--start-scene: no scene named " + name + ", opening " + kMenuScene);
    name = kMenuScene;
  }
  engine.scenes().gotoScene(name);
}

void App::showStartupFailure() {
  startupFailed_ = true;
  // Start-up may have stopped before the strings were chosen.
  if (!translation) translation.emplace(engine.device().locale, state);
  // The qualifier reaches the free function: a plain call would find this member, which takes no
  // arguments.
  game::showStartupFailure(engine, translation->getString(StringId::StartupFailure));
}

bool App::onUnhandledError(const std::string& message) {
  const std::string trimmed = trimErrorMessage(message);
  engine::logLine("LOGGED ERROR: \t" + trimmed);
  if (ga && ga->initialised()) ga->error(trimmed, false);
  // In any other market, such as the default "google", the error has been logged but raises no
  // alert, and the result is false.
  if (state.Market != "amazon" && state.Market != "apple") return false;

  engineTasks_.add(engine.showAlert(translation->getString(StringId::ErrorTitle),
                                    translation->getString(StringId::ErrorBody),
                                    {translation->getString(StringId::ErrorButton)}, [this](int) {
                                      engine.scenes().gotoScene(kErrorScene,
                                                                engine::SceneChange{engine::SceneEffect::CrossFade,
                                                                                    kErrorRestartFadeMs,
                                                                                    {{"scene", kMenuScene}}});
                                    }));
  return true;
}

}  // namespace game

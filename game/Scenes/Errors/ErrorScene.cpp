/*
 * Restarts the interface behind a full-window picture: entering clears the other scenes, takes the
 * target from the parameters or falls back to the menu, and leaving removes this scene.
 */
#include "game/Scenes/Errors/ErrorScene.h"

#include "engine/backend/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/ScreenCover.h"
#include "game/Scenes/Shared/SceneNames.h"
#include "game/Scenes/Shared/SharedAssets.h"

namespace game {

void ErrorScene::created(const engine::SceneEvent&) {
  const auto& c = engine_.content();
  background_ = engine::screenCoveringImage(engine_.images(), kSplashPicture, c);
  background_->name = "errorBackground";
  view()->insert(background_);
  scope().add(engine_.onResize([this] { engine::coverScreenWithPicture(*background_, engine_.content()); }));
}

void ErrorScene::entered(const engine::SceneEvent& event) {
  engine::SceneManager& scenes = engine_.scenes();
  scenes.removeAllOtherScenes();
  const auto target = event.params.is_object() ? event.params.find("scene") : event.params.end();
  // Restarting always ends somewhere: at the menu unless another screen is named.
  std::string name = kMenuScene;
  // The order of the tests matters: the iterator is read only once it is known not to be end(),
  // and get<std::string>() throws on a value that is not a string.
  if (target != event.params.end() && target->is_string() && scenes.hasScene(target->get<std::string>())) {
    name = target->get<std::string>();
  } else {
    engine::logLine("ErrorScene: no known scene to restart at, restarting at " + name);
  }
  scenes.gotoScene(name);
}

void ErrorScene::exited(const engine::SceneEvent&) { engine_.scenes().removeScene(sceneName()); }

}  // namespace game

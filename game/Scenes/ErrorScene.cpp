/*
 * Covers the window with a picture while the interface restarts: entering drops the other scenes
 * and passes on to the one named in the parameters, and leaving removes this scene too.
 */
#include "game/Scenes/ErrorScene.h"

#include "engine/backend/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/ScreenCover.h"

namespace game {

void ErrorScene::created(const engine::SceneEvent&) {
  const auto& c = engine_.content();
  background_ = std::make_shared<engine::Image>(engine_.images(), kBackground, c.contentWidth(), c.contentHeight());
  background_->name = "errorBackground";
  engine::coverScreenWithPicture(*background_, c);
  view()->insert(background_);
  scope().add(engine_.onResize([this] { engine::coverScreenWithPicture(*background_, engine_.content()); }));
}

void ErrorScene::entered(const engine::SceneEvent& event) {
  engine::SceneManager& scenes = engine_.scenes();
  scenes.removeAllOtherScenes();
  // Parameters that are not an object give end(), just as a missing key does, so one test below
  // catches both.
  const auto target = event.params.is_object() ? event.params.find("scene") : event.params.end();
  if (target == event.params.end() || !target->is_string()) {
    engine::logLine("ErrorScene: entered without a scene to restart at");
    return;
  }
  scenes.gotoScene(target->get<std::string>());
}

void ErrorScene::exited(const engine::SceneEvent&) { engine_.scenes().removeScene(sceneName()); }

}  // namespace game

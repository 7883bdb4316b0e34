#include "game/Scenes/ErrorScene.h"

#include "engine/core/Log.h"

namespace game {

void ErrorScene::entered(const engine::SceneEvent& event) {
  scenes_.removeAllOtherScenes();
  const auto target = event.params.is_object() ? event.params.find("scene") : event.params.end();
  if (target == event.params.end() || !target->is_string()) {
    engine::logLine("ErrorScene: entered without a scene to restart at");
    return;
  }
  scenes_.gotoScene(target->get<std::string>());
}

void ErrorScene::exited(const engine::SceneEvent&) { scenes_.removeScene(sceneName()); }

}  // namespace game

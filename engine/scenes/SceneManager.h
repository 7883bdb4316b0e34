#pragma once
// Named scenes made by factory, and the changes between them. A change:
//   new scene: created (when it has no view yet), aboutToEnter;
//   the effect runs (none, fade, crossFade, slideFromBottom) over durationMs;
//   old scene: exited (view hidden, its scope cancelled); new scene: entered.
// A change requested while another runs finishes the running one at once first.
#include <functional>
#include <map>
#include <optional>
#include <vector>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/display/Tweens.h"
#include "engine/scenes/Scene.h"

namespace engine {

enum class SceneEffect { None, Fade, CrossFade, SlideFromBottom };

struct SceneChange {
  SceneEffect effect = SceneEffect::None;
  double durationMs = 0;
  nlohmann::json params;
};

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

class SceneManager {
public:
  SceneManager(GroupPtr layer, Tweens& tweens, ErrorReporter& errors, std::function<double()> contentHeight)
      : layer_(std::move(layer)), tweens_(tweens), errors_(errors), contentHeight_(std::move(contentHeight)) {}
  ~SceneManager();

  void registerScene(const std::string& name, SceneFactory factory);
  bool hasScene(const std::string& name) const { return factories_.count(name) > 0; }

  // An unknown name logs one line and changes nothing. Going to the current scene re-enters it.
  void gotoScene(const std::string& name, const SceneChange& change = {});

  const std::string& currentSceneName() const { return current_; }
  // The scene shown before the current one (empty at first).
  const std::string& previousSceneName() const { return previous_; }
  Scene* scene(const std::string& name) const;
  Scene* currentScene() const { return scene(current_); }
  bool inTransition() const { return transition_.has_value(); }

  // destroyed event, view and scope gone, the scene object dropped (made again by the factory).
  void removeScene(const std::string& name);
  // Every scene except the current one.
  void removeAllOtherScenes();
  // destroyed event, view and scope gone, the scene object kept (created runs again on the next visit).
  void purgeScene(const std::string& name);

private:
  struct Transition {
    std::string from, to;
    SceneEvent event;
    TaskHandle tween;
  };
  void finishTransition();
  void destroyView(Scene& scene, const std::string& name);
  void callScene(const char* what, const std::function<void()>& fn);

  GroupPtr layer_;
  Tweens& tweens_;
  ErrorReporter& errors_;
  std::function<double()> contentHeight_;
  std::map<std::string, SceneFactory> factories_;
  std::map<std::string, std::unique_ptr<Scene>> scenes_;
  std::string current_, previous_;
  std::optional<Transition> transition_;
  std::vector<TaskHandle> effectTweens_;
  // A scene may remove itself from inside one of its own events; it is freed once no event runs.
  std::vector<std::unique_ptr<Scene>> graveyard_;
  int depth_ = 0;
};

}  // namespace engine

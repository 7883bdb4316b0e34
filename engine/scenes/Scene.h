#pragma once
// A screen of the game. The scene manager makes it from its registered factory, gives it
// its own view group and TaskScope, and calls its events:
//   created (view built), aboutToEnter (will show), entered (did show),
//   exited (did hide; the scope is cancelled right after), destroyed (view about to go).
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Tasks.h"
#include "engine/display/Group.h"

namespace engine {

struct SceneEvent {
  std::string sceneName;
  nlohmann::json params;  // as given to gotoScene (null when none)
};

class Scene {
public:
  virtual ~Scene() = default;

  virtual void created(const SceneEvent&) {}
  virtual void aboutToEnter(const SceneEvent&) {}
  virtual void entered(const SceneEvent&) {}
  virtual void exited(const SceneEvent&) {}
  virtual void destroyed(const SceneEvent&) {}

  const std::string& sceneName() const { return name_; }
  // Exists between created and destroyed.
  const GroupPtr& view() const { return view_; }
  // Delayed work of this screen: cancelled after exited, and when the view is destroyed.
  TaskScope& scope() { return scope_; }

private:
  friend class SceneManager;
  std::string name_;
  GroupPtr view_;
  TaskScope scope_;
};

}  // namespace engine

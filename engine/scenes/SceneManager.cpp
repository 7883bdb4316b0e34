/*
 * Switches between named scenes, running their events and the visual effect in a fixed order.
 * gotoScene makes or reuses the target, sets current_ and starts the effect; finishTransition ends
 * the change, whether the tween completed, no effect was asked for, or another gotoScene or
 * removeScene cut it short. Event handlers may call back into the manager, so scenes still needed
 * after an event are looked up again by name, and depth_ counts nested operations so that
 * graveyard_ is emptied only at zero.
 */
#include "engine/scenes/SceneManager.h"

#include "engine/core/Log.h"

namespace engine {

SceneManager::~SceneManager() {
  for (auto& [name, scene] : scenes_) scene->scope().cancelAll();
}

void SceneManager::registerScene(const std::string& name, SceneFactory factory) { factories_[name] = std::move(factory); }

Scene* SceneManager::scene(const std::string& name) const {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? nullptr : it->second.get();
}

// An event raised from inside another one, or from inside gotoScene, returns with depth_ at 1 or
// more and so leaves the graveyard alone.
void SceneManager::callScene(const char* what, const std::function<void()>& fn) {
  ++depth_;
  errors_.run(what, fn);
  if (--depth_ == 0) graveyard_.clear();
}

void SceneManager::gotoScene(const std::string& name, const SceneChange& change) {
  auto factory = factories_.find(name);
  if (factory == factories_.end()) {
    logLine("gotoScene: no scene named " + name);
    return;
  }
  if (transition_) finishTransition();
  ++depth_;

  SceneEvent event{name, change.params};
  if (!scene(name)) {
    std::unique_ptr<Scene> made;
    errors_.run("scene factory", [&] { made = factory->second(); });
    if (!made) {
      logLine("gotoScene: the factory of " + name + " made no scene");
      if (--depth_ == 0) graveyard_.clear();
      return;
    }
    made->name_ = name;
    scenes_[name] = std::move(made);
  }
  Scene* next = scene(name);
  if (!next->view_) {
    next->view_ = Group::create(layer_);
    next->view_->name = name;
    callScene("scene created", [&] { next->created(event); });
  }
  // The created event may have removed or purged the scene; the change then stops, with no view to
  // show.
  next = scene(name);
  if (!next || !next->view_) {
    if (--depth_ == 0) graveyard_.clear();
    return;
  }

  const std::string from = current_;
  // Re-entering keeps previous_: after menu, game, game it is still menu.
  if (from != name) previous_ = from;
  current_ = name;
  const GroupPtr newView = next->view_;
  layer_->toFront(newView);
  newView->visible = true;
  newView->alpha = 1;
  newView->x = 0;
  newView->y = 0;

  Scene* old = from != name ? scene(from) : nullptr;
  const GroupPtr oldView = old ? old->view_ : nullptr;
  const bool animated = change.effect != SceneEffect::None && change.durationMs > 0;
  if (animated) {
    if (change.effect == SceneEffect::SlideFromBottom) {
      newView->y = contentHeight_();
    } else {
      newView->alpha = 0;
    }
  }
  callScene("scene aboutToEnter", [&] { next->aboutToEnter(event); });

  // Set before the branch below, as finishTransition does nothing without it.
  transition_ = Transition{from, name, event, {}};
  if (!animated) {
    finishTransition();
  } else {
    const double d = change.durationMs;
    auto done = [this] { finishTransition(); };
    switch (change.effect) {
      case SceneEffect::Fade:
        // Out, then in: each half of the time.
        if (oldView) effectTweens_.push_back(tweens_.to(oldView, {.alpha = 0.0, .durationMs = d / 2}));
        // With durationMs 400 the new view waits 200 ms, then fades in over 200. Its end is the
        // end of the change, since there may be no old view to carry onComplete.
        effectTweens_.push_back(tweens_.to(newView, {.alpha = 1.0, .delayMs = d / 2, .durationMs = d / 2, .onComplete = done}));
        break;
      case SceneEffect::CrossFade:
        if (oldView) effectTweens_.push_back(tweens_.to(oldView, {.alpha = 0.0, .durationMs = d}));
        effectTweens_.push_back(tweens_.to(newView, {.alpha = 1.0, .durationMs = d, .onComplete = done}));
        break;
      case SceneEffect::SlideFromBottom:
        effectTweens_.push_back(
            tweens_.to(newView, {.y = 0.0, .durationMs = d, .easing = Easing::OutCubic, .onComplete = done}));
        break;
      case SceneEffect::None:
        break;
    }
  }
  if (--depth_ == 0) graveyard_.clear();
}

void SceneManager::finishTransition() {
  if (!transition_) return;
  Transition t = std::move(*transition_);
  // Cleared before any event runs, so that a handler calling gotoScene or removeScene does not
  // finish the same change twice.
  transition_.reset();
  for (auto& h : effectTweens_) h.cancel();
  effectTweens_.clear();

  Scene* next = scene(t.to);
  if (next && next->view_) {
    // The tweens may have been stopped halfway, so the end values are written outright.
    next->view_->alpha = 1;
    next->view_->x = 0;
    next->view_->y = 0;
    next->view_->visible = true;
  }
  if (!t.from.empty()) {
    if (Scene* old = scene(t.from)) {
      // On re-entry from equals to: the view stays visible, but exited still runs and the scope is
      // cancelled before entered.
      if (old->view_ && t.from != t.to) {
        old->view_->visible = false;
        old->view_->alpha = 1;
        old->view_->y = 0;
      }
      SceneEvent oldEvent{t.from, nullptr};
      callScene("scene exited", [&] { old->exited(oldEvent); });
      if (Scene* still = scene(t.from)) still->scope().cancelAll();
    }
  }
  // The exited event may have gone to another scene or removed this one; entered is then skipped.
  if (Scene* shown = scene(t.to); shown && current_ == t.to)
    callScene("scene entered", [&] { shown->entered(t.event); });
}

// Callers keep depth_ raised, so s outlives its own destroyed event even if that event removes the
// scene.
void SceneManager::destroyView(Scene& s, const std::string& name) {
  if (!s.view_) return;
  SceneEvent event{name, nullptr};
  callScene("scene destroyed", [&] { s.destroyed(event); });
  s.scope().cancelAll();
  if (s.view_) s.view_->removeSelf();
  s.view_.reset();
}

void SceneManager::removeScene(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return;
  if (transition_ && (transition_->from == name || transition_->to == name)) finishTransition();
  it = scenes_.find(name);
  if (it == scenes_.end()) return;
  ++depth_;
  destroyView(*it->second, name);
  it = scenes_.find(name);
  if (it != scenes_.end()) {
    graveyard_.push_back(std::move(it->second));
    scenes_.erase(it);
  }
  if (current_ == name) current_.clear();
  if (--depth_ == 0) graveyard_.clear();
}

void SceneManager::removeAllOtherScenes() {
  // Names are collected first because removeScene erases from scenes_.
  std::vector<std::string> names;
  for (const auto& [name, s] : scenes_)
    if (name != current_) names.push_back(name);
  for (const auto& n : names) removeScene(n);
}

void SceneManager::purgeScene(const std::string& name) {
  Scene* s = scene(name);
  if (!s) return;
  ++depth_;
  destroyView(*s, name);
  if (--depth_ == 0) graveyard_.clear();
}

}  // namespace engine

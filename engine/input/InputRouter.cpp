/*
 * Routes touches and keys to listeners and remembers, between events, who owns a touch or a
 * pressed key. A touch goes to its focused object or down a hit list, and reaches the stage
 * listeners only if nobody handled it and no modal layer is open. Keys run through the listeners
 * from the newest to the oldest, and whoever takes the key-down also owns the key-up. Cancelled
 * listeners are skipped and then swept out after a dispatch.
 */
#include "engine/input/InputRouter.h"

#include <algorithm>

namespace engine {
namespace {

// The flag overrides invisibility, which lets a fully transparent object catch touches. For a
// group, failing this test rules out its whole subtree.
bool receivesTouches(const DisplayObject& o) { return (o.visible && o.alpha > 0) || o.hitTestable; }

// Top-most first: a group's children from the last drawn to the first, then the group
// itself when one of them was hit.
bool collect(const DisplayObjectPtr& obj, Point content, std::vector<DisplayObjectPtr>& out) {
  if (!receivesTouches(*obj)) return false;
  if (auto g = std::dynamic_pointer_cast<Group>(obj)) {
    bool any = false;
    const auto& kids = g->children();
    // The call stands before "|| any" on purpose: the other way round, the first hit would stop
    // the remaining children from being collected.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) any = collect(*it, content, out) || any;
    if (any) out.push_back(obj);
    return any;
  }
  if (obj->hitsLocal(obj->contentToLocal(content))) {
    out.push_back(obj);
    return true;
  }
  return false;
}

}  // namespace

void InputRouter::setFocus(const DisplayObjectPtr& object, int touchId) {
  if (object)
    focus_[touchId] = object;
  else
    focus_.erase(touchId);
}

void InputRouter::releaseFocus(int touchId) { focus_.erase(touchId); }

DisplayObjectPtr InputRouter::focus(int touchId) const {
  auto it = focus_.find(touchId);
  if (it == focus_.end()) return nullptr;
  auto obj = it->second.lock();
  // Focus is held weakly, so an object that was freed or removed from the stage loses it by
  // itself.
  return obj && !obj->isRemoved() ? obj : nullptr;
}

TaskHandle InputRouter::addStageTouchListener(TouchListener listener) {
  Entry<TouchListener> e{std::make_shared<TaskState>(), std::move(listener)};
  TaskHandle h(e.state);
  stageTouch_.push_back(std::move(e));
  return h;
}

TaskHandle InputRouter::addKeyListener(KeyListener listener) {
  Entry<KeyListener> e{std::make_shared<TaskState>(), std::move(listener)};
  TaskHandle h(e.state);
  keys_.push_back(std::move(e));
  return h;
}

void InputRouter::clearListeners() {
  stageTouch_.clear();
  keys_.clear();
  focus_.clear();
}

std::vector<DisplayObjectPtr> InputRouter::hitList(double x, double y) const {
  std::vector<DisplayObjectPtr> out;
  auto modal = modal_.lock();
  // An empty modal layer counts as closed.
  if (modal && modal->numChildren() > 0) {
    collect(modal, {x, y}, out);
  } else {
    collect(root_, {x, y}, out);
  }
  return out;
}

bool InputRouter::deliver(const DisplayObjectPtr& object, TouchEvent event) {
  if (!object->hasTouchListeners()) return false;
  event.target = object;
  // Stays false unless the listener gets as far as answering.
  bool handled = false;
  errors_.run("touch listener", [&] { handled = object->dispatchTouch(event); });
  return handled;
}

bool InputRouter::touch(TouchPhase phase, double x, double y, int id, double timeMs) {
  if (phase == TouchPhase::Began) starts_[id] = {x, y};
  const auto startIt = starts_.find(id);
  // A touch whose began was never seen starts at its current position.
  const Point start = startIt != starts_.end() ? startIt->second : Point{x, y};
  TouchEvent event{phase, id, x, y, start.x, start.y, timeMs, nullptr};
  const bool last = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;

  bool handled = false;
  auto modal = modal_.lock();
  const bool modalOpen = modal && modal->numChildren() > 0;
  // An open modal layer overrides focus. A live focus is kept meanwhile and applies again if the
  // layer closes before the touch ends.
  if (auto focused = focus(id); focused && !modalOpen) {
    handled = deliver(focused, event);
  } else {
    if (!focused) focus_.erase(id);
    for (const auto& obj : hitList(x, y)) {
      if (deliver(obj, event)) {
        handled = true;
        break;
      }
    }
    // A modal layer swallows the touch whatever its objects answered.
    if (modalOpen) handled = true;
  }
  if (!handled && !modalOpen) {
    // Listeners added during this event first hear the next one.
    const size_t n = stageTouch_.size();
    for (size_t i = 0; i < n && !handled; ++i) {
      if (!stageTouch_[i].state->active()) continue;
      auto fn = stageTouch_[i].fn;
      errors_.run("touch listener", [&] { handled = fn(event); });
    }
    std::erase_if(stageTouch_, [](const auto& e) { return !e.state->active(); });
  }
  if (last) {
    starts_.erase(id);
    focus_.erase(id);
  }
  return handled;
}

bool InputRouter::key(const KeyEvent& event, bool* quit) {
  if (event.phase == KeyPhase::Up) {
    auto owner = downOwners_.find(event.key);
    if (owner != downOwners_.end()) {
      // A press whose key-down someone took (a panel it closed, a screen it left) is theirs
      // whole: the key-up goes to them alone, or to no one once they are gone, and never
      // counts anywhere else nor runs the default action.
      const std::weak_ptr<TaskState> state = owner->second;
      downOwners_.erase(owner);
      // Works on a copy, since a listener may add or cancel listeners while it runs.
      const auto listeners = keys_;
      for (const auto& l : listeners) {
        // An owner that is gone locks to null, which matches no entry, so the key-up is swallowed.
        if (l.state != state.lock() || !l.state->active()) continue;
        errors_.run("key listener", [&] { l.fn(event); });
      }
      std::erase_if(keys_, [](const auto& e) { return !e.state->active(); });
      return true;
    }
  }
  bool handled = false;
  std::shared_ptr<TaskState> by;
  // The most recent listener (the screen on top) answers first.
  const auto listeners = keys_;
  for (auto it = listeners.rbegin(); it != listeners.rend() && !handled; ++it) {
    if (!it->state->active()) continue;
    errors_.run("key listener", [&] { handled = it->fn(event); });
    if (handled) by = it->state;
  }
  std::erase_if(keys_, [](const auto& e) { return !e.state->active(); });
  // If a panel takes the back key-down and closes, the matching key-up ends in the branch above
  // and never sets *quit. A key-down nobody took clears any older owner, leaving its key-up free
  // to reach the listeners and the default action.
  if (event.phase == KeyPhase::Down) {
    if (handled)
      downOwners_[event.key] = by;
    else
      downOwners_.erase(event.key);
  } else if (event.key == Key::Back && !handled && quit) {
    *quit = true;
  }
  return handled;
}

// An empty owner matches no listener, so key() swallows the key-up.
void InputRouter::consumeKeyUp(Key key) { downOwners_[key] = std::weak_ptr<TaskState>(); }

}  // namespace engine

/*
 * Keeps callbacks with a shared cancel state: the caller's handle and the entry point at the same
 * one. Cancelling only marks it; run() skips marked entries and removes them after its loop, so
 * indexes stay valid meanwhile.
 */
#include "engine/core/FrameListeners.h"

#include <algorithm>

namespace engine {

TaskHandle FrameListeners::add(std::function<void(double)> fn) {
  return addReporting([fn = std::move(fn)](double nowMs) {
    fn(nowMs);
    return true;
  });
}

TaskHandle FrameListeners::addReporting(std::function<bool(double)> fn) {
  Entry e{std::make_shared<TaskState>(), std::move(fn)};
  TaskHandle h(e.state);
  entries_.push_back(std::move(e));
  return h;
}

bool FrameListeners::run(double nowMs) {
  bool changed = false;
  // Listeners added while running start on the next frame.
  const size_t n = entries_.size();
  // The second bound matters when a callback calls clear() and the list shrinks under the loop.
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    if (!entries_[i].state->active()) continue;
    // Copied because a callback may add or clear listeners, which would move or destroy the stored
    // function while it runs.
    auto fn = entries_[i].fn;
    // A listener that threw may have changed something before it did.
    bool moved = true;
    errors_.run(what_, [&] { moved = fn(nowMs); });
    changed = changed || moved;
  }
  std::erase_if(entries_, [](const Entry& e) { return !e.state->active(); });
  return changed;
}

void FrameListeners::clear() {
  // Marks the shared states too, so handles still held see their listeners as ended.
  for (auto& e : entries_) e.state->cancelled = true;
  entries_.clear();
}

size_t FrameListeners::count() const {
  return size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.state->active(); }));
}

}  // namespace engine

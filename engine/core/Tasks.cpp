/*
 * Handles and scopes reach a TaskState only through weak references, so work whose state has been
 * released counts as inactive.
 */
#include "engine/core/Tasks.h"

#include <algorithm>
#include <utility>

namespace engine {

void TaskHandle::cancel() const {
  auto s = state_.lock();
  if (!s || s->cancelled) return;
  const bool wasActive = s->active();
  // Set before the hook runs, so a cancel() from inside it returns early.
  s->cancelled = true;
  if (wasActive && s->onCancel) std::exchange(s->onCancel, nullptr)();
}

bool TaskHandle::active() const {
  auto s = state_.lock();
  return s && s->active();
}

HeldTask TaskScope::add(TaskHandle handle) {
  // Forget finished work now and then, so a long-lived scope does not grow without bound.
  if (handles_.size() >= 64 && handles_.size() % 64 == 0)
    std::erase_if(handles_, [](const TaskHandle& h) { return !h.active(); });
  // Copied before the move below, which would leave an empty handle to register.
  handles_.push_back(handle);
  return HeldTask(std::move(handle));
}

std::shared_ptr<TaskState> TaskScope::newTask() {
  auto task = std::make_shared<TaskState>();
  add(TaskHandle(task));
  return task;
}

void TaskScope::cancelAll() {
  // Moved out first, so a hook that adds to this scope cannot invalidate the loop.
  auto handles = std::move(handles_);
  handles_.clear();
  for (const auto& h : handles) h.cancel();
}

size_t TaskScope::pending() const {
  return size_t(std::count_if(handles_.begin(), handles_.end(), [](const TaskHandle& h) { return h.active(); }));
}

}  // namespace engine

#pragma once
// Cancellation shared by everything that calls back later: timers, tweens, touch listeners,
// alerts, HTTP, web-view and picture-decode completions. Every piece of delayed work has a
// TaskState; a TaskHandle (a weak reference to it) cancels it, and a TaskScope cancels
// everything registered with it at once, at the latest when the scope is destroyed: an
// object whose callbacks capture `this` keeps a TaskScope member for them.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct TaskState {
  bool cancelled = false;
  bool finished = false;
  // Run once by the first cancel() of active work: takes away what the work shows (an
  // alert's panel). Work that only calls back later needs none.
  std::function<void()> onCancel;
  bool active() const { return !cancelled && !finished; }
};

class TaskHandle {
public:
  TaskHandle() = default;
  explicit TaskHandle(std::weak_ptr<TaskState> state) : state_(std::move(state)) {}

  // Safe to call on an empty, finished or already cancelled handle.
  void cancel() const;
  // True while the work is still pending (not run out, not cancelled).
  bool active() const;
  // True when this handle is to the work of `state`.
  bool refersTo(const std::shared_ptr<TaskState>& state) const {
    return !state_.owner_before(state) && !state.owner_before(state_);
  }

private:
  std::weak_ptr<TaskState> state_;
};

class TaskScope {
public:
  TaskScope() = default;
  ~TaskScope() { cancelAll(); }
  TaskScope(const TaskScope&) = delete;
  TaskScope& operator=(const TaskScope&) = delete;

  // Returns the handle so a call can be written as `scope.add(timers.after(...))`.
  TaskHandle add(TaskHandle handle);
  void cancelAll();
  // Pending tasks still registered (finished ones are forgotten lazily).
  size_t pending() const;

private:
  mutable std::vector<TaskHandle> handles_;
};

}  // namespace engine

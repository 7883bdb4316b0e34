#pragma once
// Cancellation shared by everything that calls back later: timers, tweens, touch listeners,
// alerts, HTTP, web-view and picture-decode completions. Every piece of delayed work has a
// TaskState; a TaskHandle (a weak reference to it) cancels it, and a TaskScope cancels
// everything registered with it at once, at the latest when the scope is destroyed: an
// object whose callbacks capture `this` keeps a TaskScope member for them.
//
// The compiler checks the rule: a TaskHandle may not be dropped where it is returned (work
// nobody can cancel may call back into what has gone). It is kept, or given to a scope, whose
// add() returns a HeldTask, which may be dropped.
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

class [[nodiscard]] TaskHandle {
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

// A handle whose work a TaskScope holds: dropping it leaves the work to the scope.
class HeldTask : public TaskHandle {
public:
  explicit HeldTask(TaskHandle handle) : TaskHandle(std::move(handle)) {}
};

class TaskScope {
public:
  TaskScope() = default;
  ~TaskScope() { cancelAll(); }
  TaskScope(const TaskScope&) = delete;
  TaskScope& operator=(const TaskScope&) = delete;

  // The owner-bound form of any call that returns a handle: `scope.add(timers.after(...))`
  // is cancelled with the scope, and the handle is there for a caller that also keeps it.
  HeldTask add(TaskHandle handle);
  // New work of the scope's own, for a service that makes its tasks itself: active until it
  // finishes or the scope cancels it.
  std::shared_ptr<TaskState> newTask();
  void cancelAll();
  // Pending tasks still registered (finished ones are forgotten lazily).
  size_t pending() const;

private:
  mutable std::vector<TaskHandle> handles_;
};

}  // namespace engine

#pragma once
// One-shot and repeating timers on the engine clock. Run by the frame loop after queued
// completions; due timers fire in due-time order (ties: creation order).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Errors.h"
#include "engine/core/Tasks.h"

namespace engine {

struct TimerEvent {
  int count = 0;  // 1 on the first firing, 2 on the second, ...
  TaskHandle handle;  // cancel() here stops a repeating timer from inside its callback
};

using TimerCallback = std::function<void(const TimerEvent&)>;

class Timers {
public:
  Timers(const Clock& clock, ErrorReporter& errors) : clock_(clock), errors_(errors) {}

  // Fires once, delayMs from now.
  TaskHandle after(double delayMs, std::function<void()> fn);
  // Fires every intervalMs; `count` times, or forever when count <= 0.
  TaskHandle every(double intervalMs, int count, TimerCallback fn);

  // Same, but the timer does nothing (and is dropped) once `owner` is gone.
  TaskHandle after(double delayMs, std::weak_ptr<const void> owner, std::function<void()> fn);
  TaskHandle every(double intervalMs, int count, std::weak_ptr<const void> owner, TimerCallback fn);

  // Frame loop: fires every timer due at the clock's time. A timer made by a callback
  // fires no earlier than the next frame, even with a zero delay.
  // Returns how many fired.
  int update();

  size_t pending() const;
  // Clock time of the next timer due, or empty when none is waiting.
  std::optional<double> nextDueMs() const;
  void cancelAll();

private:
  struct Entry {
    double due = 0;
    double interval = 0;
    int remaining = 0;  // <= 0: forever
    int fired = 0;
    uint64_t order = 0;
    bool hasOwner = false;
    std::weak_ptr<const void> owner;
    std::shared_ptr<TaskState> state;
    TimerCallback fn;
  };
  TaskHandle add(double delayMs, double interval, int count, bool hasOwner, std::weak_ptr<const void> owner,
                 TimerCallback fn);

  const Clock& clock_;
  ErrorReporter& errors_;
  std::vector<Entry> entries_;
  uint64_t nextOrder_ = 0;
};

}  // namespace engine

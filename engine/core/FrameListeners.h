#pragma once
// Callbacks run once per frame, after tweens and before rendering, in registration order.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Tasks.h"

namespace engine {

class FrameListeners {
public:
  explicit FrameListeners(ErrorReporter& errors) : errors_(errors) {}

  // fn gets the clock time in ms. Cancel the handle (or its scope) to stop it.
  TaskHandle add(std::function<void(double nowMs)> fn);
  void run(double nowMs);
  size_t count() const;
  void clear();

private:
  struct Entry {
    std::shared_ptr<TaskState> state;
    std::function<void(double)> fn;
  };
  ErrorReporter& errors_;
  std::vector<Entry> entries_;
};

}  // namespace engine

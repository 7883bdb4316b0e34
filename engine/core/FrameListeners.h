#pragma once
// Callbacks run in registration order: once per frame, after tweens and before rendering
// (the engine's frame listeners), or on some other occasion (its resize listeners).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Tasks.h"

namespace engine {

class FrameListeners {
public:
  // `what` names the callbacks in the error report.
  explicit FrameListeners(ErrorReporter& errors, const char* what = "frame listener") : errors_(errors), what_(what) {}

  // fn gets the clock time in ms. Cancel the handle (or its scope) to stop it. Such a
  // listener may move anything, so every frame it runs in is drawn.
  TaskHandle add(std::function<void(double nowMs)> fn);
  // A listener that says whether it changed what is shown (a particle system with nothing
  // alive does not), so a still screen is not drawn again for it.
  TaskHandle addReporting(std::function<bool(double nowMs)> fn);
  // True when any listener changed what is shown.
  bool run(double nowMs);
  size_t count() const;
  void clear();

private:
  struct Entry {
    std::shared_ptr<TaskState> state;
    std::function<bool(double)> fn;
  };
  ErrorReporter& errors_;
  const char* what_;
  std::vector<Entry> entries_;
};

}  // namespace engine

#pragma once
// Tweens of a display object's x, y, xScale, yScale, rotation, width, height and alpha.
// Run by the frame loop after timers. A tween whose target is gone, or has been removed
// from the tree since the tween started, stops without a call.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Easing.h"
#include "engine/core/Errors.h"
#include "engine/core/Tasks.h"
#include "engine/display/DisplayObject.h"

namespace engine {

struct TweenSpec {
  std::optional<double> x, y, xScale, yScale, rotation, width, height, alpha;  // end values
  double delayMs = 0;
  double durationMs = 500;
  Easing easing = Easing::Linear;
  // Runs once at the end (not when cancelled, not when the target is gone).
  std::function<void()> onComplete;
};

class Tweens {
public:
  Tweens(const Clock& clock, ErrorReporter& errors) : clock_(clock), errors_(errors) {}

  // Start values are read when the delay is over.
  TaskHandle to(const DisplayObjectPtr& target, TweenSpec spec);
  // Start values given (`from`), then animates to the object's current values.
  TaskHandle from(const DisplayObjectPtr& target, TweenSpec spec);
  void cancelAll(const DisplayObject* target);
  void cancelAll();
  // New end values for the fields `ends` names of a tween still pending or under way; its
  // delay, duration and easing stay. Under way, it carries on from where it has got to, on
  // the same easing, to the new values, so a target that has moved (after a resize) is reached
  // on time. A finished or cancelled tween, or a field it does not animate, is left as it is.
  void retarget(const TaskHandle& tween, const TweenSpec& ends);

  // Frame loop.
  void update();
  size_t pending() const;

private:
  struct Prop {
    double DisplayObject::*field;
    double from = 0, to = 0;
  };
  struct Entry {
    std::weak_ptr<DisplayObject> target;
    const DisplayObject* key = nullptr;
    uint64_t generation = 0;
    double startMs = 0;
    TweenSpec spec;
    std::vector<Prop> props;
    bool started = false;
    std::shared_ptr<TaskState> state;
  };
  const Clock& clock_;
  ErrorReporter& errors_;
  std::vector<Entry> entries_;
  std::vector<Entry> added_;
  bool updating_ = false;
};

}  // namespace engine

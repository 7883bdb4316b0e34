#pragma once
// A touch as display objects see it, in content coordinates.
#include <functional>
#include <memory>

namespace engine {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
  TouchPhase phase = TouchPhase::Began;
  int id = 1;               // tells fingers apart; the same for every event of one touch
  double x = 0, y = 0;      // content coordinates
  double xStart = 0, yStart = 0;  // where this touch began
  double timeMs = 0;
  // The object whose listener is being called (empty for stage-wide listeners).
  std::shared_ptr<DisplayObject> target;
};

// Answers true when it handled the event; propagation stops there.
using TouchListener = std::function<bool(const TouchEvent&)>;

const char* touchPhaseName(TouchPhase phase);

}  // namespace engine

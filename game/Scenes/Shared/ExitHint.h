#pragma once
// Leaving the game with the back key takes two presses: the first slides a hint down from
// above the screen ("Press back twice to exit game"); a second press within 2250 ms is left
// to the platform, which leaves the app. The hint stays down for 3000 ms and takes 500 ms
// each way; while either movement is pending no new hint starts. It never comes down over
// the buttons at the window's top right: centred on the window when it fits beside them,
// moved left when it does not, and its text made smaller when even that is not enough.
#include <memory>
#include <string>

#include "engine/core/Tasks.h"
#include "engine/display/Group.h"
#include "game/Configs/StringIds.h"

namespace engine {
class Engine;
}
namespace engine::system {
struct DeviceInfo;
}

namespace game {

// `backKeyText` on a device with its own back key; where Escape is the back key (a desktop),
// the hint that names Escape, for the game screen and the menu alike.
StringId exitHintStringId(const engine::system::DeviceInfo& device, StringId backKeyText);

// The count of back-key releases and what each one asks for.
class BackKeyCounter {
public:
  static constexpr double kWindowMs = 0.75 * 3000;

  enum class Action { ShowHint, LeaveToPlatform, Nothing };

  Action release(double nowMs);
  int count() const { return count_; }

private:
  int count_ = 0;
  double firstMs_ = 0;
};

class ExitHint {
public:
  static constexpr double kSlideMs = 500;
  static constexpr double kStayMs = 3000;
  static constexpr double kShownOffset = 50;
  static constexpr double kTextMargin = 15;  // between the text and the ends of its bar
  static constexpr double kEdgeGap = 6;      // between the bar and the window's edge or a button

  // Builds the hint, hidden above the screen, in the engine's overlay (above the whole game screen).
  ExitHint(engine::Engine& engine, const std::string& text);
  ~ExitHint();
  ExitHint(const ExitHint&) = delete;
  ExitHint& operator=(const ExitHint&) = delete;

  // Slides the hint down and, 3000 ms after now, back up; ignored while a movement is pending.
  void show();
  bool moving() const;
  // Places the hint for the window's size (after a resize), wholly left of `clearOfX` (the
  // buttons' left edge; the visible area's right edge where there are none) and right of the
  // visible area's left edge.
  void layout(double clearOfX);
  const engine::GroupPtr& group() const { return group_; }

private:
  engine::Engine& engine_;
  engine::GroupPtr group_;
  engine::DisplayObjectPtr bar_, label_;
  double textWidth_ = 0;  // the label's own width, unscaled
  engine::TaskHandle down_, up_;
};

}  // namespace game

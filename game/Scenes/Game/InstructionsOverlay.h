#pragma once
// The picture that explains the game on the first launch: it slides up over the whole game
// screen and takes every touch until the first one, which fades it away.
#include <memory>

#include "engine/core/Tasks.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"

namespace engine {
class Engine;
}

namespace game {

class InstructionsOverlay {
public:
  static constexpr const char* kImage = "Resource/Images/Backgrounds/gameinstructions.jpg";
  static constexpr double kSlideMs = 1000;
  static constexpr double kFadeMs = 1000;

  // Shown on top of `parent`; its tweens belong to `scope`.
  InstructionsOverlay(engine::Engine& engine, const engine::GroupPtr& parent, engine::TaskScope& scope);
  ~InstructionsOverlay();
  InstructionsOverlay(const InstructionsOverlay&) = delete;
  InstructionsOverlay& operator=(const InstructionsOverlay&) = delete;

  // Gone: faded out and taking no touches.
  bool done() const { return done_; }
  // Covers the window again (after a resize).
  void layout();

private:
  bool onTouch(const engine::TouchEvent& e);

  engine::Engine& engine_;
  engine::TaskScope& scope_;
  engine::GroupPtr layer_;
  std::shared_ptr<engine::DisplayObject> catcher_;
  std::shared_ptr<engine::Image> image_;
  engine::TaskHandle slide_;
  bool fading_ = false, done_ = false;
};

}  // namespace game

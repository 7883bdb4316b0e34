/*
 * Follows one finger at a time by its id. The listener hooked up in create passes touches to
 * onTouch, where Began stores the id and takes the focus, and the end of that touch gives both
 * back before the action runs.
 */
#include "game/Scenes/Game/GameButton.h"

namespace game {

std::shared_ptr<GameButton> GameButton::create(engine::ImageStore& images, engine::InputRouter& input, std::string path,
                                               std::function<void()> action) {
  auto b = std::make_shared<GameButton>(images, input, std::move(path), std::move(action));
  // A shared pointer held by the button's own listener would keep the button alive for ever.
  std::weak_ptr<engine::DisplayObject> weak = b;
  b->addTouchListener([weak](const engine::TouchEvent& e) {
    auto self = std::static_pointer_cast<GameButton>(weak.lock());
    return self && self->onTouch(e);
  });
  return b;
}

GameButton::GameButton(engine::ImageStore& images, engine::InputRouter& input, std::string path,
                       std::function<void()> action)
    : engine::Image(images, std::move(path), kSize, kSize), input_(input), action_(std::move(action)) {
  anchorX = 0;
  anchorY = 0.5;
  hitTestable = true;
}

bool GameButton::onTouch(const engine::TouchEvent& e) {
  if (e.phase == engine::TouchPhase::Began) {
    if (!enabled || touch_) return true;
    touch_ = e.id;
    input_.setFocus(shared_from_this(), e.id);
    xScale = yScale = kPressedScale;
    return true;
  }
  // Other fingers are swallowed too, but leave the press as it is.
  if (!touch_ || *touch_ != e.id) return true;
  if (e.phase == engine::TouchPhase::Moved) return true;
  // Cleared before the action runs, so the action finds the button already released and at its
  // normal size.
  touch_.reset();
  input_.releaseFocus(e.id);
  xScale = yScale = 1;
  // A panel opened by another finger meanwhile switched the button off: its action waits.
  if (e.phase == engine::TouchPhase::Ended && enabled && action_) action_();
  return true;
}

void GameButton::describe(nlohmann::json& out) const {
  engine::Image::describe(out);
  out["enabled"] = enabled;
  out["pressed"] = pressed();
  out["tint"] = {fill.r, fill.g, fill.b};
}

}  // namespace game

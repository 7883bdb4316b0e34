#pragma once
// One of the game screen's three buttons: a picture whose reference point is its left edge
// at its vertical centre. A press takes the finger for the button and grows it to 1.1; the
// action runs when that finger comes up, wherever it is then, and not when the touch is
// cancelled. A disabled button swallows touches, so nothing below it is dug.
#include <functional>
#include <optional>
#include <string>

#include "engine/display/Image.h"
#include "engine/input/InputRouter.h"

namespace game {

class GameButton : public engine::Image {
public:
  static constexpr double kSize = 40;
  static constexpr double kPressedScale = 1.1;

  static std::shared_ptr<GameButton> create(engine::ImageStore& images, engine::InputRouter& input, std::string path,
                                            std::function<void()> action);
  GameButton(engine::ImageStore& images, engine::InputRouter& input, std::string path, std::function<void()> action);

  bool enabled = true;
  bool pressed() const { return touch_.has_value(); }

  void describe(nlohmann::json& out) const override;

private:
  bool onTouch(const engine::TouchEvent& e);

  engine::InputRouter& input_;
  std::function<void()> action_;
  std::optional<int> touch_;
};

}  // namespace game

#pragma once
// A picture that acts as a button: a default and a pressed picture (or one for both) at
// a stated size, centred on the button's position. A press takes the touch for the
// button until it is released; every later event of that finger comes here.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/input/InputRouter.h"

namespace engine::gui {

struct ImageButtonEvent {
  TouchPhase phase = TouchPhase::Began;
  int id = 1;
  double x = 0, y = 0;  // content coordinates
  bool inside = true;   // the finger is over the button
};

struct ImageButtonSpec {
  std::string defaultFile;
  std::string overFile;  // empty: the default picture for both states
  double width = 0, height = 0;
  std::function<void(const ImageButtonEvent&)> onPress;    // the finger went down on it
  std::function<void(const ImageButtonEvent&)> onRelease;  // that finger came up, wherever it is (see `inside`)
  std::function<void(const ImageButtonEvent&)> onEvent;    // every phase, cancellation included
};

class ImageButton : public Group {
public:
  static std::shared_ptr<ImageButton> create(ImageStore& images, InputRouter& input, ImageButtonSpec spec);
  ImageButton(ImageStore& images, InputRouter& input, ImageButtonSpec spec);

  // A disabled button lets touches pass to what lies below it.
  bool enabled = true;
  bool pressed() const { return touch_.has_value(); }
  // Shows one picture or the other without a touch (a button the game lights up).
  void showPressed(bool pressed);

  const char* typeName() const override { return "imageButton"; }
  void describe(nlohmann::json& out) const override;

private:
  bool onTouch(const TouchEvent& e);
  bool over(const TouchEvent& e) const;

  InputRouter& input_;
  ImageButtonSpec spec_;
  std::shared_ptr<Image> up_, down_;
  std::optional<int> touch_;
};

}  // namespace engine::gui

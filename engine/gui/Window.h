#pragma once
// A themed window: rounded panel with a drop shadow, a caption bar with an optional
// close button, and a client area filled by its widgets (flow layout or placed by
// fractions or units). Shown centred; a modal window swallows every touch around it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/Widgets.h"

namespace engine::gui {

struct WindowSpec {
  std::string name;
  std::string caption;
  TextAlign captionAlign = TextAlign::Center;
  double width = 300;
  std::optional<double> height;  // absent: fitted to the contents
  double minHeight = 50;
  double margin = 10;
  bool shadow = true;
  bool closeButton = true;
  double fadeInMs = 0;
  bool draggable = false;
  bool bringToFrontOnTap = true;
  bool modal = true;
  // What a modal window lays over the screen behind it; clear by default.
  Color dim{0, 0, 0, 0};
  // The close button's action; absent, it destroys the window.
  std::function<void()> onClose;
  // Touches on the window's body (not on a widget).
  std::function<void(const TouchEvent&)> onPress, onDrag, onRelease;
};

class Window : public Group {
public:
  Window(Gui& gui, WindowSpec spec);

  const WindowSpec& spec() const { return spec_; }
  std::shared_ptr<Label> addLabel(LabelSpec spec);
  std::shared_ptr<Button> addButton(ButtonSpec spec);
  std::shared_ptr<Switch> addSwitch(SwitchSpec spec);
  std::shared_ptr<Slider> addSlider(SliderSpec spec);
  // The next widget of the flow layout starts a new row.
  void newRow() { rowBreakPending_ = true; }

  // Sizes and places everything; call after adding the widgets (adding more later is fine, lay out again).
  void layout();
  // Window frame in content units (top-left and size), valid after layout().
  double left() const;
  double top() const;
  double frameWidth() const { return spec_.width; }
  double frameHeight() const { return height_; }
  void moveTo(double left, double top);
  // The window has a new size: a modal window's blocker covers all of it again, and the
  // frame is centred (and fitted) again.
  void coverWindow();

  std::shared_ptr<Widget> widget(const std::string& name) const;
  const std::vector<std::shared_ptr<Widget>>& widgets() const { return widgets_; }
  // The close button, when there is one (tests press it like a finger would).
  DisplayObjectPtr closeButton() const { return close_; }

  void destroy();

  const char* typeName() const override { return "window"; }
  void describe(nlohmann::json& out) const override;

private:
  void placeFrame();
  friend class Gui;
  void build();
  template <class W, class S>
  std::shared_ptr<W> add(S spec);
  bool bodyTouch(const TouchEvent& e);

  Gui& gui_;
  WindowSpec spec_;
  double height_ = 0;
  bool rowBreakPending_ = false;
  std::vector<std::shared_ptr<Widget>> widgets_;
  std::vector<bool> rowBreaks_;
  GroupPtr frame_, client_;
  std::shared_ptr<Rect> blocker_;
  std::shared_ptr<RoundedRect> shadow_, panel_, captionBar_;
  std::shared_ptr<Text> caption_;
  std::shared_ptr<Group> close_;
  std::optional<int> bodyTouch_;
  Point dragFrom_;
  bool faded_ = false;
  TaskScope fadeIn_;  // cancelled with the window
};

}  // namespace engine::gui

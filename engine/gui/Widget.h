#pragma once
// The base of everything inside a window. A widget is a group whose origin is its
// top-left corner; an invisible hit area on top of its visuals takes its touches.
#include <optional>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/gui/Dim.h"

namespace engine::gui {

class Gui;

// Where a widget goes in its window's client area. Without x and y it joins the flow
// layout; without a width or height it takes the theme's size for its kind.
struct Placement {
  std::optional<Dim> x, y, width, height;
};

class Widget : public Group {
public:
  const Placement& placement() const { return placement_; }
  bool inFlow() const { return !placement_.x && !placement_.y; }
  // Size chosen when the window was laid out.
  double widgetWidth() const { return w_; }
  double widgetHeight() const { return h_; }
  // The kind's default size, for a placement that gives none.
  virtual double defaultWidth(double clientWidth) const = 0;
  virtual double defaultHeight() const = 0;
  // Builds the visuals at this size (local origin at the top-left).
  void resize(double w, double h);
  // How far the widget draws (and takes touches) past each side of its box.
  virtual double overhang() const { return 0; }

  const char* typeName() const override { return "widget"; }

protected:
  Widget(Gui& gui, std::string widgetName, Placement placement);
  // Fills visuals() (emptied before each call).
  virtual void build() = 0;
  const GroupPtr& visuals() const { return visuals_; }
  virtual bool onTouch(const TouchEvent& e) {
    (void)e;
    return false;
  }
  // Takes the touch for this widget, unless another finger already holds one.
  bool grab(const TouchEvent& e);
  void letGo(const TouchEvent& e);
  bool holds(int touchId) const { return holder_ && *holder_ == touchId; }
  bool inside(const TouchEvent& e) const;

  Gui& gui_;
  Placement placement_;
  double w_ = 0, h_ = 0;
  std::shared_ptr<Rect> hit_;

private:
  GroupPtr visuals_;
  std::optional<int> holder_;
};

}  // namespace engine::gui

#pragma once
// The controls a window holds: labels, buttons, switches and horizontal sliders.
#include <functional>
#include <string>

#include "engine/gui/Widget.h"
#include "engine/text/Text.h"

namespace engine::gui {

struct LabelSpec {
  std::string name;
  std::string text;
  TextAlign align = TextAlign::Left;
  std::optional<Color> color;  // the theme's text colour when absent
  Placement place;
};

class Label : public Widget {
public:
  Label(Gui& gui, LabelSpec spec);
  void setText(std::string text);
  const std::string& text() const { return spec_.text; }
  double defaultWidth(double clientWidth) const override { return clientWidth; }
  double defaultHeight() const override;
  const char* typeName() const override { return "label"; }
  void describe(nlohmann::json& out) const override;

private:
  void build() override;
  LabelSpec spec_;
};

struct ButtonSpec {
  std::string name;
  std::string caption;
  TextAlign captionAlign = TextAlign::Center;
  std::function<void()> onRelease;  // released over the button
  Placement place;
};

class Button : public Widget {
public:
  Button(Gui& gui, ButtonSpec spec);
  const std::string& caption() const { return spec_.caption; }
  bool pressed() const { return pressed_; }
  double defaultWidth(double) const override;
  double defaultHeight() const override;
  const char* typeName() const override { return "button"; }
  void describe(nlohmann::json& out) const override;
  double overhang() const override { return overhang_; }

private:
  void build() override;
  bool onTouch(const TouchEvent& e) override;
  void show(bool pressed);
  ButtonSpec spec_;
  bool pressed_ = false;
  double overhang_ = 0;  // how far the face reaches past each side to hold its caption
  std::shared_ptr<RoundedRect> face_;
};

struct SwitchSpec {
  std::string name;
  bool on = false;
  std::function<void(bool on)> onChange;
  Placement place;
};

// An on/off toggle: a tap flips it.
class Switch : public Widget {
public:
  Switch(Gui& gui, SwitchSpec spec);
  bool on() const { return on_; }
  // Sets the state without calling onChange.
  void setOn(bool on);
  double defaultWidth(double) const override;
  double defaultHeight() const override;
  const char* typeName() const override { return "switch"; }
  void describe(nlohmann::json& out) const override;

private:
  void build() override;
  bool onTouch(const TouchEvent& e) override;
  SwitchSpec spec_;
  bool on_;
};

struct SliderSpec {
  std::string name;
  double min = 0, max = 1;
  double step = 0;  // 0: any value
  double value = 0;
  std::function<void(double value)> onChange;
  std::function<std::string(double value)> valueText;  // the caption; absent shows no caption
  Placement place;
};

// A horizontal slider; dragging anywhere on it moves the thumb to the finger.
class Slider : public Widget {
public:
  Slider(Gui& gui, SliderSpec spec);
  double value() const { return value_; }
  // Snaps to the steps and clamps; calls onChange only when the value changed.
  void setValue(double value, bool notify = false);
  std::string caption() const;
  double defaultWidth(double clientWidth) const override { return clientWidth; }
  double defaultHeight() const override;
  const char* typeName() const override { return "slider"; }
  void describe(nlohmann::json& out) const override;

  // The value `raw` snaps to (exposed for the settings' value tables).
  double snap(double raw) const;

private:
  void build() override;
  bool onTouch(const TouchEvent& e) override;
  void follow(const TouchEvent& e);
  SliderSpec spec_;
  double value_;
};

}  // namespace engine::gui
